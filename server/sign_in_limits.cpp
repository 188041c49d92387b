/*
 * Answers each attempt with 0 to go ahead or the whole seconds to wait. Passwords are tallied by
 * address and by account, with waits that double; sign-ups and events draw from token buckets that
 * refill with time. Each public call takes the mutex once, and the private helpers rely on it
 * being held. A caller should call PasswordWasRight after a correct password, because TryPassword
 * has already counted the attempt as a failure.
 */
#include "server/sign_in_limits.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

constexpr size_t kForgetAbove = 10'000;
constexpr size_t kKnownAddressesPerAccount = 16;

int WholeSecondsUntil(SignInLimits::Clock::time_point until, SignInLimits::Clock::time_point now) {
  if (until <= now) return 0;
  // Rounds up, so 0.2 s becomes 1 and 0 is left to mean that there is no wait.
  return std::max(1, static_cast<int>(std::ceil(std::chrono::duration<double>(until - now).count())));
}

}  // namespace

SignInLimits::SignInLimits(const Limits& limits, std::function<Clock::time_point()> now)
    : limits(limits), now(now ? std::move(now) : [] { return Clock::now(); }) {}

int SignInLimits::TryPassword(std::string_view account, std::string_view address) {
  const std::scoped_lock lock(mutex);
  const Clock::time_point time = now();
  Forget(time);
  Failures& fromAddress = byAddress.try_emplace(std::string(address)).first->second;
  Failures& forAccount = byAccount.try_emplace(std::string(account)).first->second;
  const auto known = knownAddresses.find(account);
  // An address that has signed in to this account before is not held up by other people's failures
  // there, only by its own.
  const bool trusted = known != knownAddresses.end() && known->second.contains(address);

  const int wait = std::max(WholeSecondsUntil(fromAddress.heldUntil, time),
                            trusted ? 0 : WholeSecondsUntil(forAccount.heldUntil, time));
  if (wait > 0) return wait;
  // Counted before the password is checked, so that many guesses sent at once cannot all slip in
  // ahead of the first failure. An attempt that is told to wait is not counted.
  Fail(fromAddress, time);
  if (!trusted) Fail(forAccount, time);
  return 0;
}

void SignInLimits::PasswordWasRight(std::string_view account, std::string_view address) {
  const std::scoped_lock lock(mutex);
  if (const auto found = byAddress.find(address); found != byAddress.end()) byAddress.erase(found);
  if (const auto found = byAccount.find(account); found != byAccount.end()) byAccount.erase(found);
  auto& known = knownAddresses[std::string(account)];
  if (known.size() == kKnownAddressesPerAccount) known.erase(known.begin());
  known.emplace(address);
}

int SignInLimits::TrySignUp(std::string_view address) {
  const std::scoped_lock lock(mutex);
  const Clock::time_point time = now();
  Forget(time);
  return Take(signUps, address, limits.signUpBurst, limits.signUpIntervalSeconds, time);
}

int SignInLimits::TryEvent(std::string_view uid) {
  const std::scoped_lock lock(mutex);
  const Clock::time_point time = now();
  Forget(time);
  return Take(events, uid, limits.eventBurst, limits.eventIntervalSeconds, time);
}

int SignInLimits::Take(std::map<std::string, Bucket, std::less<>>& buckets, std::string_view key, double burst,
                       double interval, Clock::time_point time) {
  auto [entry, added] = buckets.try_emplace(std::string(key), Bucket{burst, time});
  Bucket& bucket = entry->second;
  // A new bucket starts full and has earned nothing yet. Refused calls keep what was earned, so
  // asking again too early does not lengthen the wait.
  const double earned = std::chrono::duration<double>(time - bucket.filled).count() / interval;
  bucket.tokens = std::min(burst, bucket.tokens + earned);
  bucket.filled = time;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  // With an interval of 2 s, an empty bucket gives a wait of 2, and one holding half a token gives
  // 1.
  const auto refill = std::chrono::duration<double>((1 - bucket.tokens) * interval);
  return WholeSecondsUntil(time + std::chrono::duration_cast<Clock::duration>(refill), time);
}

void SignInLimits::Fail(Failures& failures, Clock::time_point time) const {
  failures.last = time;
  if (++failures.count < limits.freePasswordFailures) return;
  // With 5 free failures, the fifth sets a hold of 1 s, the sixth 2 s and the fifteenth 1,024 s,
  // cut to the longest wait of 900.
  const int doublings = std::min(failures.count - limits.freePasswordFailures, 30);
  const double seconds = std::min(limits.longestPasswordWaitSeconds, std::ldexp(1.0, doublings));
  failures.heldUntil = time + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void SignInLimits::Forget(Clock::time_point time) {
  // A tally is kept for as long as the longest wait after its last failure.
  const auto longest =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.longestPasswordWaitSeconds));
  // No hold outlasts `longest` from its last failure, so an entry dropped here holds nobody any
  // more. Small tables are not scanned at all.
  for (auto* table : {&byAddress, &byAccount}) {
    if (table->size() > kForgetAbove)
      std::erase_if(*table, [&](const auto& entry) { return entry.second.last + longest < time; });
  }
  // A bucket that has filled up again is the same as none.
  if (signUps.size() > kForgetAbove) {
    // The time an empty bucket takes to fill: 60 sign-ups at 2 s each make 120 s.
    const auto full = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits.signUpBurst * limits.signUpIntervalSeconds));
    std::erase_if(signUps, [&](const auto& entry) { return entry.second.filled + full < time; });
  }
  if (events.size() > kForgetAbove) {
    const auto full = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits.eventBurst * limits.eventIntervalSeconds));
    std::erase_if(events, [&](const auto& entry) { return entry.second.filled + full < time; });
  }
}

}  // namespace backend
