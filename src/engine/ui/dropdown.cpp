/*
 * Keeps a chosen index within the option list, mirrors it in the caption and shows the list as an
 * overlay under the scene root. A click on a row goes through `Pick`, which closes the overlay and
 * sets the value; a click on the overlay's own button closes it and changes nothing. `overlay`
 * doubles as the record of whether the list is open.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"

inline namespace engine {
namespace {

constexpr float kListGap = 8;
constexpr float kMostRowsShown = 7.5f;  // the half row shows that the list scrolls

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  Close();
  options = std::move(newOptions);
  SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  if (value != before) onValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // With no options the inner bound is -1, which the outer max lifts to 0. Index 7 of 3 options
  // becomes 2.
  value = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
  if (caption) caption->SetText(options.empty() ? "" : options[value]);
}

bool Dropdown::IsOpen() const { return bool(overlay); }

void Dropdown::Close() {
  if (const Ref<SceneObject> open = std::exchange(overlay, nullptr)) {
    open->SetActive(false);
    open->Destroy();
  }
}

void Dropdown::OnPointerClick(const Pointer& /*pointer*/) {
  if (IsInteractable() && !IsOpen() && !options.empty()) Open();
}

void Dropdown::Open() {
  overlay = Scene::Root().AddChild("DropdownList");
  overlay->Add<Button>().onClick.Add(this, &Dropdown::Close);

  const Rect control = Object().ScreenRect();
  const auto rows = static_cast<float>(options.size());
  const float height = std::min(rows, kMostRowsShown) * optionHeight;
  // Ten rows of 96 show 7.5 x 96 = 720, so a control whose lower edge is at 500 gives 500 - 8 -
  // 720 = -228: past the screen's bottom edge at 0, and the list goes above the control instead.
  const float below = control.min.y - kListGap - height;
  const Vec2 corner{control.min.x, below >= 0 ? below : control.max.y + kListGap};
  SceneObject& panel = overlay->AddChild("Panel", Place::At(Anchor::BottomLeft, corner, {control.Width(), height}));
  buildPanel(panel);

  ScrollView& scroll = ScrollView::AddTo(panel.AddChild("Options"));
  scroll.Content()->SetHeight(rows * optionHeight);
  for (int i = 0; i < std::ssize(options); ++i) {
    const Place place = Place::TopStrip(optionHeight, {.top = static_cast<float>(i) * optionHeight});
    SceneObject& row = scroll.Content()->AddChild(fmt::format("Option{}", i), place);
    buildOption(row, options[i], i == value).onClick.Add(this, &Dropdown::Pick, i);
  }
  scroll.SetPosition({0, static_cast<float>(value - 3) * optionHeight});
}

void Dropdown::Pick(int index) {
  // Closed before the value changes, so a listener finds `IsOpen` false.
  Close();
  SetValue(index);
}

}  // namespace engine
