// A GET that a routine waits for. It is cancelled when the object goes, and fails when the server falls silent.
//
//   const Fetch page(url);
//   co_await page.Finished();
#pragma once

#include <optional>
#include <string>

#include "engine/motion/routine.h"
#include "engine/net/http.h"

class Fetch : public Tracked {
 public:
  explicit Fetch(std::string url);

  Wait Finished() const {
    return Until([this] { return response.has_value(); });
  }
  const HttpResponse& Response() const { return response.value(); }

 private:
  mutable std::optional<HttpResponse> response;  // arrives by itself, also for a const Fetch
};
