/*
 * Posts a single named event as JSON under the user's token, with no callback, so the caller
 * learns nothing of the outcome.
 */
#include "services/cloud/analytics.h"

#include "services/cloud/wire.h"
#include "services/service_config.h"

namespace services {

void LogAnalyticsEvent(const CloudUser& user, const std::string& name) {
  HttpRequest request = JsonRequest("POST", ServiceConfig::Current().analyticsUrl, user.token);
  request.body = Serialize({{"name", name}});
  Http::Send(std::move(request), Owner::Engine(), {});
}

}  // namespace services
