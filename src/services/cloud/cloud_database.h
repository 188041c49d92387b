// The client of the realtime JSON database. It sends one request at a time, so operations land in the order in which
// they were made and a read sees every write before it; mirror writes that have queued up travel as one update.
#pragma once

#include <deque>
#include <string>

#include "engine/scene/callback.h"
#include "services/cloud/cloud_user.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"

namespace services {

class CloudDatabase : public Tracked {
 public:
  CloudDatabase();

  // Operations made through it keep this user's rights, whoever is signed in by the time they are sent.
  DatabaseRef Root(const CloudUser& user) { return {this, user.token}; }
  // Nothing is waiting to be sent or answered.
  bool IsIdle() const { return queue.empty(); }
  // For good: the request under way is called off, and every operation, waiting or made later, fails unsent. What
  // this device still holds must not land over the progress of a device that has taken the account over.
  void StopSending();

  // The service answered an operation, whatever it said; raised after the operations that the answer ends have heard.
  Event<> onAnswer;

 private:
  friend DatabaseRef;

  using Completion = std::function<void(const DatabaseResult&, const std::string& etag)>;

  struct Operation {
    std::string method;
    std::string path;
    std::string token;
    Json body;
    std::string ifMatch;  // set for the write of a transaction
    bool isMirror = false;
    bool lastsToQuit = false;      // still sent, and answered, in the last chance at quit
    Completion done;               // empty once called
    std::function<void()> landed;  // a mirror write's, told of its success alone
    double deadline = 0;
    bool travelsAlone = false;
  };

  static std::string UrlOf(std::string_view path);

  void Enqueue(Operation operation);
  void Tick();
  void SendNext();
  void FailUnsent();
  Json MergeMirrorWrites();
  void OnResponse(const HttpResponse& response);
  void FlushAtQuit();

  std::deque<Operation> queue;
  size_t inFlight = 0;  // how many operations at the front the open request carries
  HttpCall call;        // the open request
  Backoff backoff;
  bool isStopped = false;
};

}  // namespace services
