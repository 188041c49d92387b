/*
 * Asks for an account name and hands it to whoever requested the sign-in. AskAccountName opens the
 * dialog and passes the callback to Ask; confirming stores the name and closes, and the closing
 * callback reports what was stored. A cancelled dialog therefore answers with an empty optional.
 */
#include "online/sign_in/test_sign_in_dialog.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/text_parsing.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/title/title_text_ids.h"
#include "framework/widgets/button.h"

void TestSignInDialog::Ask(const std::string& providerName, services::SignInPrompt::Answer answer) {
  // Without this, a cancel could report the name confirmed at an earlier showing.
  confirmedName.reset();
  SetupElement(Format(BaseDBLang(base_texts::kTestSignInNote), providerName), BaseDBLang(base_texts::kCancel),
               ThenClose(), BaseDBLang(base_texts::kTestSignInConfirm), Tie(this, &TestSignInDialog::OnConfirm),
               Tie(this, [this, answer = std::move(answer)] { answer(confirmedName); }));
  nameField->Placeholder()->SetText(BaseDBLang(base_texts::kTestSignInHint));
  nameField->SetText("");
  nameField->Select();
  // The field starts empty, so this disables the confirm button, which is the last in buttons.
  OnNameChanged("");
}

void TestSignInDialog::OnNameChanged(const std::string& name) { buttons.back()->SetInteractable(!Trim(name).empty()); }

void TestSignInDialog::OnConfirm() {
  if (Trim(nameField->GetText()).empty()) return;
  confirmedName = nameField->GetText();
  Dispose();
}

void TestSignInPrompt::AskAccountName(const std::string& providerName, Answer answer) {
  qirn::UIExtension::PopupMessageUtility::Ins()->Show(dialog).As<TestSignInDialog>()->Ask(providerName,
                                                                                          std::move(answer));
}
