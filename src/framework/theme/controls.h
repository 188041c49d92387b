// Form controls in the game's look, for use on paper.
#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "framework/theme/theme.h"

namespace theme {

Ref<Slider> SliderControl(SceneObject& parent, std::string name, const Place& place);
Ref<Dropdown> DropdownControl(SceneObject& parent, std::string name, const Place& place);
Ref<InputField> TextField(SceneObject& parent, std::string name, std::string placeholder, const Place& place,
                          const TextStyle& style = kBody);

// A box with a label beside it; all of `place` takes the tap. The caller shows and hides `mark`, which starts hidden.
struct CheckBox {
  Ref<UiButton> button;
  Ref<SceneObject> mark;
};
CheckBox Check(SceneObject& parent, std::string name, const Wording& label, const Place& place,
               const TextStyle& style = kBody);

}  // namespace theme
