// An account that the authentication service has vouched for.
#pragma once

#include <string>

namespace services {

struct CloudUser {
  std::string uid;
  std::string token;  // a secret: never logged or shown
  std::string email;  // staff only
  bool isGuest = false;

  bool operator==(const CloudUser&) const = default;
};

}  // namespace services
