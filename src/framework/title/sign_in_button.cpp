/*
 * Turns a blank button into one way of signing in. The value of the SignType picks handler and
 * icon by position, so both lists must keep the order of the enum.
 */
#include "framework/title/sign_in_button.h"

#include <array>

#include "data/tables/enum_names.h"
#include "engine/ui/image.h"
#include "framework/title/loading_ui_component.h"
#include "framework/widgets/button.h"
#include "online/sign_in/sign_in_manager.h"

void SignInButton::SetData(SignType signInType) {
  // By SignType.
  constexpr std::array kHandlers{&SignInManager::OnGuestPopupBtnClick, &SignInManager::SignInWithGoogle,
                                 &SignInManager::SignInWithFacebook, &SignInManager::SignInWithApple};
  // Checked before the cast, so that the index fits the handlers.
  if (signInType < SignType::Guest || signInType > SignType::Apple) return;
  const auto index = static_cast<size_t>(signInType);

  Object().SetName(fmt::format("SignIn{}", EnumName(signInType)));
  button->text->SetText(fmt::format("Sign in with {}", EnumName(signInType)));
  iconImage->SetSprite(qirn::ui::LoadingUIComponent::Ins()->signInIconSprite.at(index));
  // Without this, a second call would leave the earlier handler attached too.
  button->onClick.Clear();
  button->onClick.Add(SignInManager::Ins(), kHandlers.at(index));
}
