// What the local stand-in for a sign-in provider needs from the screen: an account name, or a cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

class SignInPrompt {
 public:
  // None for a cancel.
  using Answer = std::function<void(std::optional<std::string> accountName)>;

  virtual ~SignInPrompt() = default;
  // `providerName` is "Google", "Facebook" or "Apple". Call `answer` once, however the dialog is left.
  virtual void AskAccountName(const std::string& providerName, Answer answer) = 0;
};

}  // namespace services
