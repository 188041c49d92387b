/*
 * Keeps the main thread's record of who waits for which transfer, and runs their callbacks. `Send`
 * files a `Caller` and passes the transfer to the network thread; that thread announces news,
 * which is posted to the main queue and ends in `Deliver`. The two threads share the transfer's
 * `news` and `inFlight` under its mutex, while `callers` stays on the main thread.
 */
#include "engine/net/http.h"

#include <strings.h>

#include <map>

#include "engine/engine.h"
#include "engine/net/http_thread.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

// The main thread's side: who is waiting for which transfer.
class HttpClient : public Tracked {
 public:
  using Transfer = HttpThread::Transfer;

  HttpClient() {
    Engine::Current().onFrame.Add(this, &HttpClient::CancelOrphans);
    queue->onBeforeWait.Add(this, &HttpClient::CancelOrphans);
  }

  HttpCall Send(HttpRequest request, const Owner& owner, std::function<void(HttpResponse)> done) {
    auto transfer = std::make_shared<HttpTransfer>();
    // Must be read before `onChunk` is moved out of the request below.
    transfer->isStream = request.onChunk != nullptr;
    transfer->inFlight = queue->BeginWork();
    // The callbacks stay out of the transfer, so their captures are not destroyed on the network
    // thread. The caller is filed before `thread.Add`, since `Deliver` ignores a transfer it
    // cannot find.
    callers[transfer] = std::make_shared<Caller>(owner, std::exchange(request.onProgress, nullptr),
                                                 std::exchange(request.onChunk, nullptr), std::move(done));
    transfer->request = std::move(request);
    thread.Add(transfer);
    return HttpCall(transfer);
  }

  void Cancel(const Transfer& transfer) {
    transfer->abandoned = true;
    callers.erase(transfer);
    thread.Wake();
    // The network thread resets `inFlight` too, so both sides do it under the mutex.
    const std::lock_guard lock(transfer->mutex);
    transfer->inFlight.reset();
  }

 private:
  struct Caller {
    Owner owner;
    decltype(HttpRequest::onProgress) onProgress;
    decltype(HttpRequest::onChunk) onChunk;
    std::function<void(HttpResponse)> done;
  };

  void CancelOrphans() {
    // `Cancel` erases from `callers`, which would break a loop that is still walking the map, so
    // the orphans are copied out first.
    std::vector<Transfer> orphans;
    for (const auto& [transfer, caller] : callers) {
      if (!caller->owner.Exists() && !transfer->request.finishAtQuit) orphans.push_back(transfer);
    }
    for (const Transfer& orphan : orphans) Cancel(orphan);
  }

  void Deliver(const Transfer& transfer) {
    const auto found = callers.find(transfer);
    if (found == callers.end()) return;
    // This copy keeps the callbacks alive when one of them cancels the request and so erases the
    // map entry.
    const std::shared_ptr<Caller> caller = found->second;
    HttpTransfer::News news;
    {
      const std::lock_guard lock(transfer->mutex);
      // Swapping in fresh news also clears `announced`, so the next bytes are posted again. The
      // lock ends before the callbacks, because one that cancels takes the same mutex.
      std::swap(news, transfer->news);
    }

    // Each callback may cancel the request or destroy its owner.
    const auto isWanted = [&] { return !transfer->abandoned && caller->owner.Exists(); };
    if (news.received > 0 && isWanted()) {
      Guarded("a progress handler", [&] { Call(caller->onProgress, news.received, news.total); });
    }
    if (!news.chunks.empty() && isWanted()) Guarded("a stream handler", [&] { caller->onChunk(news.chunks); });
    if (!news.response) return;
    // Read before `abandoned` is set, as `isWanted` looks at that flag. With the flag set, the
    // handle already reads as none inside `done`.
    const bool wanted = isWanted();
    transfer->abandoned = true;
    callers.erase(transfer);
    if (wanted) Call(caller->done, std::move(*news.response));
  }

  std::shared_ptr<MainQueue> queue = MainQueue::Current();
  std::map<Transfer, std::shared_ptr<Caller>> callers;
  // Declared last and so destroyed first: the thread is joined while the other members still
  // exist.
  HttpThread thread{[queue = queue, self = Ref<HttpClient>(this)](const Transfer& transfer) {
    queue->Post([self, transfer] {
      if (self) self->Deliver(transfer);
    });
  }};
};

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The sizes are compared first because a `string_view` need not end in a null character.
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return {};
}

HttpCall::operator bool() const {
  const auto pending = transfer.lock();
  return pending && !pending->abandoned;
}

void HttpCall::Cancel() const {
  const auto pending = transfer.lock();
  if (pending && !pending->abandoned) Local<HttpClient>().Cancel(pending);
}

HttpCall Http::Send(HttpRequest request, const Owner& owner, std::function<void(HttpResponse)> done) {
  return Local<HttpClient>().Send(std::move(request), owner, std::move(done));
}

}  // namespace engine
