/*
 * Moves the selection on Tab in two ways. InputFieldTabManager looks up the focused field before
 * each step, so a field picked by other means is the new starting point. FocusController keeps its
 * own index into the controls that it collected at creation, and passes over those that cannot be
 * used.
 */
#include "framework/widgets/keyboard_focus.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"

void InputFieldTabManager::SetFocus(int idx) {
  if (idx < 0 || idx >= std::ssize(list)) return;
  curPos = idx;
  list[idx]->Select();
}

int InputFieldTabManager::GetCurerntPos() {
  const auto focused = std::ranges::find_if(list, [](const Ref<InputField>& field) { return field->IsSelected(); });
  if (focused != list.end()) curPos = static_cast<int>(focused - list.begin());
  return curPos;
}

void InputFieldTabManager::CheckFocus() {
  if (!Input::KeyPressed(Key::Tab)) return;
  if (Input::KeyHeld(Key::Shift)) {
    MovePrev();
  } else {
    MoveNext();
  }
}

void FocusController::OnCreate() { selectables = Object().GetAllInChildren<Selectable>(); }

void FocusController::OnEnable() { StartRoutine(SelectFirstCor()); }

Routine FocusController::SelectFirstCor() {
  co_await EndOfFrame();
  for (int i = 0; i < std::ssize(selectables); ++i) {
    if (TrySelect(i)) break;
  }
}

void FocusController::OnUpdate() {
  // Returns in either case, so an Enter pressed in the same frame as Tab is ignored.
  if (Input::KeyPressed(Key::Tab)) return Input::KeyHeld(Key::Shift) ? SelectPrevious() : SelectNext();
  if (!Input::KeyPressed(Key::Enter)) return;
  if (const Ref<Button> button = Object().GetInChildren<Button>()) button->onClick.Raise();
}

bool FocusController::TrySelect(int index) {
  const Ref<Selectable>& control = selectables.at(index);
  // The index moves only on success, so a failed try leaves the position as it was.
  if (!control || !control->IsActiveInScene() || !control->IsInteractable()) return false;
  selectedIdx = index;
  control->Select();
  return true;
}

void FocusController::SelectNext() {
  const int count = static_cast<int>(selectables.size());
  for (int i = selectedIdx + 1 < count ? selectedIdx + 1 : 0; i < count; ++i) {
    if (TrySelect(i)) return;
  }
}

void FocusController::SelectPrevious() {
  const int count = static_cast<int>(selectables.size());
  // Adding the count keeps the index from going negative: with 4 controls and index 0, the first
  // try is (0 - 1 + 4) % 4 = 3. The last try is the current control itself.
  for (int back = 1; back <= count; ++back) {
    if (TrySelect((selectedIdx - back + count) % count)) return;
  }
}
