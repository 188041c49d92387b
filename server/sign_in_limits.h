// Holds off guessing at passwords and mass sign-ups: per address, and per account from the addresses that have not
// signed in to it before, so that an attack from elsewhere does not lock staff out; and a flood of one player's
// analytics events. Safe on any thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "server/limits.h"

namespace backend {

class SignInLimits {
 public:
  using Clock = std::chrono::steady_clock;

  SignInLimits(const Limits& limits, std::function<Clock::time_point()> now);

  // Each returns 0 when the attempt may go ahead, and otherwise the whole seconds to wait before the next one.
  // A password attempt counts as wrong until PasswordWasRight says otherwise, so that attempts at once are held too.
  int TryPassword(std::string_view account, std::string_view address);
  void PasswordWasRight(std::string_view account, std::string_view address);
  int TrySignUp(std::string_view address);
  int TryEvent(std::string_view uid);

 private:
  struct Failures {
    int count = 0;
    Clock::time_point heldUntil;
    Clock::time_point last;
  };
  struct Bucket {
    double tokens;
    Clock::time_point filled;
  };

  void Fail(Failures& failures, Clock::time_point now) const;
  // Takes one from the bucket of `key`, which holds `burst` and gains one each `interval` seconds.
  int Take(std::map<std::string, Bucket, std::less<>>& buckets, std::string_view key, double burst, double interval,
           Clock::time_point time);
  // Drops what no longer holds anything off once a table has grown large.
  void Forget(Clock::time_point now);

  Limits limits;
  std::function<Clock::time_point()> now;
  std::mutex mutex;
  std::map<std::string, Failures, std::less<>> byAddress, byAccount;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> knownAddresses;  // by account
  std::map<std::string, Bucket, std::less<>> signUps;                                     // by address
  std::map<std::string, Bucket, std::less<>> events;                                      // by player
};

}  // namespace backend
