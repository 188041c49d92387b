// Steps of working the operator console.
#pragma once

#include "engine/ui/selectable.h"
#include "tests/support/driver.h"

namespace test {

inline void Fill(std::string_view field, std::string_view text) {
  Tap(field);
  Type(text);
}

// As staff do, once the form takes a sign-in: it does when the tables are in, which on a slow machine or after a failed
// fetch takes longer. Also waits for the item and package buttons, which follow the form by a second.
inline void SignInToConsole(std::string_view email, std::string_view password) {
  StepFrames();  // the form is closed from the console's first frame until the tables are in
  WaitUntil("the sign-in form", [] {
    const Ref<SceneObject> button = FindVisible("SignIn");
    const Ref<Selectable> control = button ? button->Get<Selectable>() : nullptr;
    return control && control->IsInteractable();
  });
  Wait(1.1f);
  Fill("Email", email);
  Fill("Password", password);
  Tap("SignIn");
  WaitUntil("the console's desk", [] { return !FindVisible("Login"); });
}

}  // namespace test
