// One of the title screen's sign-in buttons.
#pragma once

#include "data/save/save_types.h"
#include "engine/scene/component.h"

inline namespace engine {
class Image;
}
namespace qirn::UIExtension {
class Button;
}

class SignInButton : public Component {
 public:
  Ref<qirn::UIExtension::Button> button;
  Ref<Image> iconImage;

  // Gives the button the name, label, icon and action of that way of signing in. Any other value changes nothing.
  void SetData(SignType signInType);
};
