// The support button: opens the player's mail client on a message that names the build, the device and the account.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

class EmailSender : public Component {
 public:
  void OnClickEvent();

  static std::string EscapeURL(std::string_view url);
  // Opens a mail to the support address. Both texts go into the link as they are.
  static void OpenSupportMail(std::string_view subject, std::string_view body);
};
