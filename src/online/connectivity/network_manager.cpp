/*
 * Probes the page in an endless loop started at creation, and once more on each return from a
 * pause; both write their result to `isConnect`.
 */
#include "online/connectivity/network_manager.h"

#include "online/fetch.h"
#include "services/service_config.h"

namespace {

constexpr double kProbePauseSeconds = 3;

}  // namespace

void NetworkManager::OnCreate() {
  if (networkUrl.empty()) networkUrl = services::ServiceConfig::Current().connectivityUrl;
  StartRoutine(CheckCor());
}

void NetworkManager::OnApplicationPause(bool isPaused) {
  if (!isPaused) StartRoutine(CheckNetwork());
}

Routine NetworkManager::CheckCor() {
  while (true) {
    co_await CheckNetwork();
    // Counted from the end of a probe, so a slow answer delays the loop's next one.
    co_await Seconds(kProbePauseSeconds);
  }
}

Routine NetworkManager::CheckNetwork() {
  const Fetch probe(networkUrl);
  co_await probe.Finished();
  isConnect = probe.Response().Ok();
}
