// Two ways to move the keyboard between controls with Tab and Shift+Tab.
#pragma once

#include <vector>

#include "engine/ui/input_field.h"

// Steps through a list of fields, and stops at its ends.
class InputFieldTabManager {
 public:
  void Add(Ref<InputField> inputField) { list.push_back(std::move(inputField)); }
  // An index outside the list is ignored.
  void SetFocus(int idx);
  // The field that has the keyboard; the one that last had it when none does.
  int GetCurerntPos();
  void MoveNext() { SetFocus(GetCurerntPos() + 1); }
  void MovePrev() { SetFocus(GetCurerntPos() - 1); }
  // To be called once a frame.
  void CheckFocus();

 private:
  std::vector<Ref<InputField>> list;
  int curPos = 0;
};

// Steps through every control under its object, and lets Enter click the first button among them.
class FocusController : public Component {
 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Routine SelectFirstCor();
  bool TrySelect(int index);
  void SelectNext();
  void SelectPrevious();

  std::vector<Ref<Selectable>> selectables;
  int selectedIdx = 0;
};
