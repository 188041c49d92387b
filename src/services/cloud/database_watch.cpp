/*
 * Keeps an HTTP event stream open to one address and passes each changed root value to a listener.
 * Chunks from the network go through `Receive`, which cuts them into lines, to `HandleLine`, which
 * acts on `put` events. When a request ends, its answer sets `wantsConnection`, and the frame
 * handler connects again once the pause in `backoff` is over.
 */
#include "services/cloud/database_watch.h"

#include "engine/engine.h"

namespace services {
namespace {

// The service sends a sign of life far more often; this much silence means a dead connection.
constexpr double kSilenceSeconds = 60;

}  // namespace

DatabaseWatch::DatabaseWatch(std::string url, std::string token, std::function<void(const nlohmann::json&)> onValue)
    : url(std::move(url)), token(std::move(token)), onValue(std::move(onValue)) {
  Connect();
  Engine::Current().onFrame.Add(this, [this] {
    if (wantsConnection && backoff.IsOver()) Connect();
  });
}

void DatabaseWatch::Connect() {
  // Stays false while a request is under way, or the frame handler would open a second stream
  // beside it.
  wantsConnection = false;
  // Half a line from a broken connection must not become the start of the new one's first line.
  unfinishedLine.clear();
  HttpRequest request = JsonRequest("GET", url, token);
  request.headers.emplace_back("Accept", "text/event-stream");
  request.idleTimeout = kSilenceSeconds;
  request.onChunk = [this](std::string_view chunk) { Receive(chunk); };
  Http::Send(std::move(request), this, [this](const HttpResponse& response) {
    wantsConnection = response.Ok() || IsWorthRetrying(response);
    if (!wantsConnection) LogWarning("The cloud database refused a watch ({})", response.status);
    // A stream that ended well waits too. Without a `put` in between, the pauses run 0.25, 0.5, 1,
    // 2 and then 4 seconds.
    backoff.Failed();
  });
}

void DatabaseWatch::Receive(std::string_view chunk) {
  const Owner self(this);  // the listener may end the watch
  for (size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
    // The exchange empties `unfinishedLine` first, so the kept piece joins just the first line of
    // this chunk: "da" and then "ta: 1\n" give "data: 1".
    HandleLine(std::exchange(unfinishedLine, {}).append(chunk.substr(0, end)));
    if (!self.Exists()) return;
    chunk.remove_prefix(end + 1);
  }
  unfinishedLine += chunk;
}

void DatabaseWatch::HandleLine(std::string_view line) {
  constexpr std::string_view kEvent = "event: ", kData = "data: ";
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with(kEvent)) eventName = line.substr(kEvent.size());
  if (!line.starts_with(kData) || eventName != "put") return;

  nlohmann::json event = ParseJson(line.substr(kData.size()));
  if (!event.is_object() || event["path"] != "/") return;
  // Comes before the comparison, since a repeated value also proves that the connection works.
  backoff.Reset();
  const nlohmann::json& value = event["data"];
  // Each new connection starts with the present value, which need not be news.
  if (lastValue && *lastValue == value) return;
  lastValue.emplace(value);
  // A copy, because a listener that ends the watch destroys `onValue` while it is still running.
  const auto listener = onValue;
  Guarded("a database watch", [&] { listener(value); });
}

}  // namespace services
