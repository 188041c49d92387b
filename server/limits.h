// What the backend allows one client, one address and everyone together, so that no client can take the service away
// from the others. Each is a setting of quorinel-server; docs/operating.md says what each guards against.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace backend {

struct Limits {
  // Connections.
  size_t connections = 16'384;  // waiting ones hold no thread
  size_t connectionsPerAddress = 256;
  double requestSeconds = 10;  // for a request's whole head and body, from its first byte
  double idleSeconds = 30;     // for an open connection between requests
  double sendSeconds = 30;     // for each 64 KiB of an answer to drain to its reader

  // The threads that carry out requests to the database and sign-ins, and the requests that may wait for one.
  size_t workers = std::max(4U, 2 * std::thread::hardware_concurrency());
  size_t waitingRequests = 4096;  // past it, a request is answered 503 with Retry-After, not carried out

  // The database.
  size_t valuesPerRecord = 20'000;  // in one player's record, Users/UID
  size_t streamsPerPlayer = 8;
  size_t bytesPerRecord = 2 << 20;  // of its values and their paths, so that each read of it has a bounded size

  // The analytics log.
  int eventBurst = 60;                    // events of one player at once
  double eventIntervalSeconds = 1;        // after which one more is allowed
  size_t analyticsLogBytes = 1ULL << 30;  // past it, events are turned away until the log is moved aside

  // Sign-ins. A wrong password is held off once this many have come from one address, or for one account from
  // addresses that have not signed in to it: 1 s, then twice as long after each further one, up to the longest.
  int freePasswordFailures = 5;
  double longestPasswordWaitSeconds = 900;
  // Anonymous sign-ups from one address: this many at once, and one more for each interval that passes.
  int signUpBurst = 60;
  double signUpIntervalSeconds = 2;
};

}  // namespace backend
