/*
 * Sends the request on construction with the configured patience as its idle limit; storing the
 * answer ends `Finished`.
 */
#include "online/fetch.h"

#include "services/service_config.h"

Fetch::Fetch(std::string url) {
  const double patience = services::ServiceConfig::Current().timeoutSeconds;
  Http::Send({.url = std::move(url), .timeout = 0, .idleTimeout = patience}, this,
             [this](HttpResponse answer) { response = std::move(answer); });
}
