// The dialog of the local stand-ins for the sign-in providers: it takes an account name, or is cancelled.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/input_field.h"
#include "framework/popups/popup_message.h"
#include "services/providers/sign_in_prompt.h"

class TestSignInDialog : public qirn::UIExtension::PopupMessage {
 public:
  Ref<InputField> nameField;

  // Answers once, when the dialog closes.
  void Ask(const std::string& providerName, services::SignInPrompt::Answer answer);
  void OnConfirm();
  void OnNameChanged(const std::string& name);

 private:
  std::optional<std::string> confirmedName;
};

class TestSignInPrompt final : public services::SignInPrompt {
 public:
  explicit TestSignInPrompt(Template dialog) : dialog(std::move(dialog)) {}

  void AskAccountName(const std::string& providerName, Answer answer) override;

 private:
  Template dialog;
};
