/*
 * Builds two windows out of themed controls and wires them to their classes. The builders set
 * places, texts and the pointers that the classes work through; what a click or an entry does is
 * left to AccountLinkPopup and TestSignInDialog.
 */
#include "online/sign_in/sign_in_layout.h"

#include "core/text_ids.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"
#include "framework/title/title_text_ids.h"
#include "online/sign_in/account_link_popup.h"
#include "online/sign_in/test_sign_in_dialog.h"

using namespace theme;

namespace {

constexpr size_t kLongestAccountName = 64;  // bytes

}  // namespace

Ref<AccountLinkPopup> BuildAccountLinkWindow(SceneObject& parent) {
  const auto window =
      Window<AccountLinkPopup>(parent, "AccountLink", {.size = {860, 700}, .title = GameText{texts::kLinkAccount}});
  // The top offset is the header's height plus 32, which keeps the text clear of the title.
  Label(*window->popupBg, "Explanation", BuiltInText{base_texts::kLinkExplanation},
        Place::TopStrip(170, {.left = kMargin, .right = kMargin, .top = kHeaderHeight + 32}));

  SceneObject& list = window->popupBg->AddChild("Providers", Place::At(Anchor::Bottom, {0, 64}, {620, 270}));
  list.Add<VerticalLayout>(StackOptions{.spacing = kGap, .align = Anchor::Center, .stretch = true});
  const auto addProvider = [&](const std::string& provider, void (AccountLinkPopup::*link)()) {
    const auto button =
        TextButton(list, "Link" + provider, provider, Place::TopStrip(kButtonHeight), ButtonKind::Secondary);
    AddGlyph(*button, "link");
    button->onClick.Add(window, link);
    window->linkBtns.emplace_back(button->Object());
  };
  addProvider("Google", &AccountLinkPopup::OnGoogleLinkBtnClick);
  addProvider("Facebook", &AccountLinkPopup::OnFaceBookLinkBtnClick);
  // Must stay last: AccountLinkPopup::Initialize hides the last entry of linkBtns, which fills in
  // the order of these calls.
  addProvider("Apple", &AccountLinkPopup::OnAppleLinkBtnClick);
  return window;
}

Ref<TestSignInDialog> BuildTestSignInDialog(SceneObject& parent) {
  constexpr float kWidth = 900;
  // Two buttons take 780 of the width of 900, leaving 120 for both margins and the gap between
  // them.
  constexpr Vec2 kButtonSize{390, kButtonHeight};
  const Frame frame =
      WindowFrame(parent, "TestSignIn",
                  {.size = {kWidth, 790}, .title = BuiltInText{base_texts::kTestSignInTitle}, .closable = false});
  SceneObject& panel = *frame.panel;
  const Ref<TestSignInDialog> dialog = frame.root->Add<TestSignInDialog>();
  dialog->canvasGroup = frame.group;
  dialog->backgroundImageRect = panel;
  dialog->mainTextMaxWidth = kWidth - 2 * kMargin;
  dialog->mainText =
      Label(panel, "Note", "", Place::Centered({dialog->mainTextMaxWidth, 240}, {0, 100}), Sized(kBody, 36));

  dialog->nameField =
      TextField(panel, "AccountName", "", Place::BottomStrip(112, {.left = kMargin, .right = kMargin, .bottom = 216}));
  // The limit counts bytes: 64 ASCII letters fit, but only 21 UTF-8 characters of three bytes.
  dialog->nameField->maxBytes = kLongestAccountName;
  dialog->nameField->onValueChanged.Add(dialog, &TestSignInDialog::OnNameChanged);
  // The lambda drops the submitted text, as OnConfirm is called without it.
  dialog->nameField->onSubmit.Add(dialog, [dialog](const std::string&) { dialog->OnConfirm(); });

  // Cancel comes first and Confirm second; their captions start empty, like the note and the name
  // field.
  dialog->buttons = {
      TextButton(panel, "Cancel", "", Place::At(Anchor::BottomLeft, {kMargin, kMargin}, kButtonSize),
                 ButtonKind::Quiet),
      TextButton(panel, "Confirm", "", Place::At(Anchor::BottomRight, {-kMargin, kMargin}, kButtonSize))};
  return dialog;
}
