// Steps of working the operator console.
#pragma once

#include "tests/support/driver.h"

namespace test {

inline void Fill(std::string_view field, std::string_view text) {
  Tap(field);
  Type(text);
}

// Also waits for the item and package buttons.
inline void SignInToConsole(std::string_view email, std::string_view password) {
  Wait(4);
  Fill("Email", email);
  Fill("Password", password);
  Tap("SignIn");
  WaitUntil("the console's desk", [] { return !FindVisible("Login"); });
}

}  // namespace test
