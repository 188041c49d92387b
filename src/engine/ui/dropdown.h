// A control that shows one of several options and, when clicked, lists them in front of everything else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

inline namespace engine {

class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> value);
  int Value() const { return value; }
  // Raises `onValueChanged` when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  bool IsOpen() const;
  void Close();
  void OnPointerClick(const Pointer& pointer) override;

  Ref<Text> caption;
  float optionHeight = 96;
  // The list's look: one call dresses the panel, and one each row, giving that a button.
  std::function<void(SceneObject& panel)> buildPanel;
  std::function<Button&(SceneObject& row, const std::string& label, bool isCurrent)> buildOption;
  Event<int> onValueChanged;

 protected:
  void OnDisable() override { Close(); }

 private:
  void Open();
  void Pick(int index);

  std::vector<std::string> options;
  int value = 0;
  Ref<SceneObject> overlay;
};

}  // namespace engine
