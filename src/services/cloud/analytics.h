// The client of the analytics log.
#pragma once

#include <string>

#include "services/cloud/cloud_user.h"

namespace services {

// Sent once; an event that does not arrive is dropped.
void LogAnalyticsEvent(const CloudUser& user, const std::string& name);

}  // namespace services
