// A few threads for work that is too slow for a frame, such as decoding a picture or checking a download.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/callback.h"

inline namespace engine {

// Runs `work` on a worker, where it must not touch the scene or `Local` state, then `done` on the main thread if
// `owner` still exists. When `work` fails, that is logged and `done` is called all the same.
void RunOnWorker(Action work, const Owner& owner, Action done);

// The same for work with a result, which is handed to `done`; failed work hands over a default value.
template <class Work, class Done>
void ComputeOnWorker(Work work, const Owner& owner, Done done) {
  auto result = std::make_shared<std::invoke_result_t<Work&>>();
  RunOnWorker([result, work = std::move(work)]() mutable { *result = work(); }, owner,
              [result, done = std::move(done)]() mutable { done(std::move(*result)); });
}

}  // namespace engine
