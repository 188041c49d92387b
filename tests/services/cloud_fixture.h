// A headless engine whose service clients talk to a real backend.
#pragma once

#include "server/server.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/service_config.h"
#include "tests/support/engine_test.h"

namespace test {

class CloudFixture : public EngineTest {
 protected:
  CloudFixture() { services::ServiceConfig::Current().UseServer(server.Url()); }

  // Starts an operation that takes (owner, callback) last, and steps until it has reported.
  template <class Result, class Start>
  Result Await(Start start) {
    std::optional<Result> result;
    start(Owner::Engine(), [&](const Result& reported) { result = reported; });
    WaitUntil("the operation to end", [&] { return result.has_value(); });
    return *result;
  }

  services::AuthResult SignIn(services::CloudAuth& auth, const services::Credential& credential) {
    return Await<services::AuthResult>(std::bind_front(&services::CloudAuth::SignIn, &auth, credential));
  }

  TempDir content;
  backend::Server server{{.dataDir = folder / "server",
                          .contentDir = content.Path(),
                          .localProviders = true,
                          .calendar = calendar::UnixNow}};
};

}  // namespace test
