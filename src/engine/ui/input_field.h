// One line of editable UTF-8 text.
#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

inline namespace engine {

class InputField : public Selectable {
 public:
  enum class Content { Any, Integer, Password };

  // Builds the text, the placeholder and the caret inside `area`, which is this object or a child of it.
  void Build(SceneObject& area, const TextStyle& style, std::string placeholderText);

  const std::string& GetText() const { return text; }
  // Raises `onValueChanged` when the text changes.
  void SetText(std::string_view value);
  Ref<Text> Placeholder() const { return placeholder; }

  void OnPointerDown(const Pointer& pointer) override;

  Content content = Content::Any;
  size_t maxBytes = 1000;
  Event<const std::string&> onValueChanged;
  // The Enter key.
  Event<const std::string&> onSubmit;

 protected:
  void OnSelect() override;
  void OnDeselect() override;
  void OnKeyboard(const InputEvent& event) override;
  void OnUpdate() override;

 private:
  void HandleKey(Key key);
  void Insert(std::string_view typed);
  void Replace(size_t from, size_t to, std::string_view with);
  std::string Masked(std::string_view plain) const;
  void Refresh();

  std::string text;
  std::string composition;
  size_t caret = 0;  // a byte index
  double lastEdit = 0;
  Ref<Text> label;
  Ref<Text> placeholder;
  Ref<SceneObject> caretBar;
};

}  // namespace engine
