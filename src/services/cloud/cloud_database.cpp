/*
 * Sends queued database operations over HTTP and hands each answer to the callbacks of the
 * operations it ends. Enqueue and Tick lead to SendNext, which opens a request for the front of
 * the queue; OnResponse removes what that request carried, or leaves it to be sent again. They
 * share inFlight, which is both the busy flag and the number of operations at the front that the
 * open request covers, so those must keep their places until it is answered or called off.
 */
#include "services/cloud/cloud_database.h"

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/os/encoding.h"
#include "engine/os/main_queue.h"
#include "services/service_config.h"

namespace services {
namespace {

constexpr int kUnauthorized = 401, kConflict = 412;
constexpr size_t kMaxMergedWrites = 500;
constexpr std::chrono::milliseconds kLastChance(1500);

// The database refuses an update in which one path lies inside another.
bool Overlaps(const Json::object_t& update, const std::string& path) {
  // The map is sorted, so if any key lies below the path, the first key not less than path + "/"
  // is one. The loop then looks up the parents: for "a/b/c" these are "a" and "a/b". An equal path
  // is no overlap.
  const auto below = update.lower_bound(path + '/');
  if (below != update.end() && below->first.starts_with(path + '/')) return true;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (update.contains(path.substr(0, slash))) return true;
  }
  return false;
}

DatabaseResult ResultOf(const HttpResponse& response) {
  if (IsWorthRetrying(response)) return {DatabaseStatus::Unreachable};
  if (response.status == kUnauthorized) return {DatabaseStatus::NotSignedIn};
  if (!response.Ok() && response.status != kConflict) return {DatabaseStatus::Refused};
  // The body is parsed for a conflict too, because a transaction makes its next try from the value
  // in it.
  Json value = ParseJson(response.body);
  if (value.is_discarded()) return {DatabaseStatus::Unreachable};  // something else answered, such as a hotspot's page
  return {response.Ok() ? DatabaseStatus::Ok : DatabaseStatus::Aborted, std::move(value)};
}

}  // namespace

CloudDatabase::CloudDatabase() {
  Engine::Current().onFrame.Add(this, &CloudDatabase::Tick);
  Engine::Current().onQuit.Add(this, &CloudDatabase::FlushAtQuit);
}

std::string CloudDatabase::UrlOf(std::string_view path) {
  std::string url = ServiceConfig::Current().databaseUrl;
  for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
    url += EscapeUrl(path.substr(0, slash)) + '/';
    path.remove_prefix(slash + 1);
  }
  return url + EscapeUrl(path) + ".json";
}

void CloudDatabase::Enqueue(Operation operation) {
  operation.deadline = Time::RealNow() + ServiceConfig::Current().timeoutSeconds;
  // Mirror writes wait out the backoff; any other operation ends it, so that its caller gets an
  // attempt at once if no request is open.
  if (!operation.isMirror) backoff.Reset();
  queue.push_back(std::move(operation));
  SendNext();
}

void CloudDatabase::StopSending() {
  // The queue is left for the next Tick to fail, so no callback runs inside this call.
  isStopped = true;
  call.Cancel();
}

void CloudDatabase::Tick() {
  if (isStopped) return FailUnsent();
  const double now = Time::RealNow();
  std::vector<Completion> overdue;
  // Deadlines are set on joining the back of the queue, so with an unchanged timeout they never
  // decrease and the scan can stop at the first one not yet due.
  for (size_t i = 0; i < queue.size() && queue[i].deadline <= now;) {
    // Taking the callback out leaves it empty, so a later answer cannot report to the same caller
    // twice.
    if (queue[i].done) overdue.push_back(std::exchange(queue[i].done, nullptr));
    // Mirror writes stay to be retried, and operations under way stay because inFlight counts
    // them. After an erase the next operation moves to i, so i advances only here.
    if (queue[i].isMirror || i < inFlight) {
      ++i;
    } else {
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  SendNext();
  // Called after the scan, since a callback may enqueue and so change the queue.
  for (const Completion& done : overdue)
    Guarded("a database callback", [&] { done({DatabaseStatus::Unreachable}, ""); });
}

// The request that was under way may have landed; the others were never sent.
void CloudDatabase::FailUnsent() {
  const size_t sent = std::exchange(inFlight, 0);
  // Moved out first, so that an operation enqueued by a callback joins an empty queue and fails on
  // a later Tick.
  std::vector<Operation> failed(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
  queue.clear();
  for (size_t i = 0; i < failed.size(); ++i) {
    const DatabaseResult result{i < sent ? DatabaseStatus::Unreachable : DatabaseStatus::Refused};
    Guarded("a database callback", [&] { Call(failed[i].done, result, ""); });
  }
}

void CloudDatabase::SendNext() {
  if (isStopped || inFlight > 0 || queue.empty() || !backoff.IsOver()) return;
  const Operation& first = queue.front();
  // Set before the body is built, as MergeMirrorWrites counts on from 1.
  inFlight = 1;
  HttpRequest request = JsonRequest(first.method, UrlOf(first.path), first.token);
  if (first.method == "PUT" || first.method == "PATCH")
    request.body = Serialize(first.isMirror ? MergeMirrorWrites() : first.body);
  if (!first.ifMatch.empty()) request.headers.emplace_back("If-Match", first.ifMatch);
  call = Http::Send(std::move(request), this, [this](const HttpResponse& response) { OnResponse(response); });
}

Json CloudDatabase::MergeMirrorWrites() {
  const Operation& first = queue.front();
  Json::object_t update = first.body;
  // Stops at the first write that does not fit instead of skipping it, which keeps the order and
  // keeps the carried writes together at the front. With one token, writes to a/x, b/y and a/x
  // leave as one update with the last a/x value and inFlight at 3; a fourth to "a" has to wait.
  for (; !first.travelsAlone && inFlight < std::min(queue.size(), kMaxMergedWrites); ++inFlight) {
    const Operation& next = queue[inFlight];
    if (!next.isMirror || next.token != first.token) break;
    const auto& entries = next.body.get_ref<const Json::object_t&>();
    if (std::ranges::any_of(entries, [&](const auto& entry) { return Overlaps(update, entry.first); })) break;
    for (const auto& [path, value] : entries) update[path] = value;
  }
  return update;
}

void CloudDatabase::OnResponse(const HttpResponse& response) {
  const size_t count = std::exchange(inFlight, 0);
  const auto end = queue.begin() + static_cast<std::ptrdiff_t>(count);
  const DatabaseResult result = ResultOf(response);

  if (result.status == DatabaseStatus::Unreachable) {
    // Operations left at the front go again from Tick once the backoff is over.
    backoff.Failed();
    // A transaction's write may have been made with only its answer lost; trying again could make it twice.
    if (queue.front().ifMatch.empty()) return;
  } else {
    backoff.Reset();
  }
  // If one of three merged writes is bad, all three are sent again singly, and the good ones can
  // still land.
  if (result.status == DatabaseStatus::Refused && count > 1) {
    // One bad write must not take its neighbours with it.
    std::for_each(queue.begin(), end, [](Operation& operation) { operation.travelsAlone = true; });
    return SendNext();
  }
  if (!result && queue.front().isMirror)
    LogWarning("The cloud database refused a write to {} ({})", queue.front().body.begin().key(), response.status);

  // Taken off the queue, with the next request opened, before any callback runs, because callbacks
  // may enqueue.
  const std::vector<Operation> finished(std::make_move_iterator(queue.begin()), std::make_move_iterator(end));
  queue.erase(queue.begin(), end);
  SendNext();
  const std::string etag = response.Header("ETag");
  for (const Operation& operation : finished) {
    Guarded("a database callback", [&] { Call(operation.done, result, etag); });
    if (result && operation.landed) Guarded("a database callback", operation.landed);
  }
  if (result.status != DatabaseStatus::Unreachable) onAnswer.Raise();
}

// No further frame will come, so the answers are collected here.
void CloudDatabase::FlushAtQuit() {
  if (isStopped) return queue.clear();
  const auto isKept = [](const Operation& operation) { return operation.isMirror || operation.lastsToQuit; };
  const auto unsent = queue.begin() + static_cast<std::ptrdiff_t>(inFlight);
  // Only what lies beyond inFlight may be erased, or OnResponse would remove the wrong operations.
  queue.erase(std::remove_if(unsent, queue.end(), [&](const Operation& operation) { return !isKept(operation); }),
              queue.end());
  for (Operation& operation : queue) {
    if (!operation.lastsToQuit) operation.done = nullptr;
  }
  const auto hasWrites = [&] { return std::ranges::any_of(queue, isKept); };

  backoff.Reset();
  SendNext();
  const auto giveUpAt = std::chrono::steady_clock::now() + kLastChance;
  // Answers arrive through the main queue, so it is run here. An answer that leaves nothing under
  // way, as when the service is unreachable, ends the wait before the 1.5 seconds are up.
  while (inFlight > 0 && hasWrites() && std::chrono::steady_clock::now() < giveUpAt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MainQueue::Current()->RunPosted();
  }
  if (hasWrites()) LogWarning("The last changes did not reach the cloud before quitting");
}

}  // namespace services
