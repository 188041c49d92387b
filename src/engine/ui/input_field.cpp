/*
 * Edits one line of UTF-8 text and shows it with a caret, a placeholder and a slide that follows
 * the caret. Typed and pasted text is filtered by Insert, and edits end in Replace, which moves
 * the caret, redraws through Refresh and reports a change. The caret is a byte index into the
 * plain text, while the label may hold dots or a composition besides. A composition is shown at
 * the caret but stays out of the text until a text event replaces it or the field loses the
 * keyboard.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/os/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"

inline namespace engine {
namespace {

constexpr float kCaretWidth = 3;
constexpr double kBlinkSeconds = 1;

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

// Steps back one byte, then on over continuation bytes. In "é", which has two bytes, index 2 goes
// to 1, a continuation, and on to 0. At 0 it stays.
size_t PreviousCharacter(std::string_view text, size_t index) {
  while (index > 0 && IsContinuation(text[--index])) {
  }
  return index;
}

size_t NextCharacter(std::string_view text, size_t index) {
  while (index < text.size() && ++index < text.size() && IsContinuation(text[index])) {
  }
  return index;
}

// The minus and dash signs that keyboards and input methods give, all taken as a minus by a field of whole numbers.
bool IsMinusSign(std::string_view character) {
  constexpr std::string_view kMinusSigns[] = {"-",      "\u2010", "\u2011", "\u2012", "\u2013",
                                              "\u2014", "\u2212", "\uFE63", "\uFF0D"};
  return std::ranges::find(kMinusSigns, character) != std::end(kMinusSigns);
}

}  // namespace

void InputField::Build(SceneObject& area, const TextStyle& style, std::string placeholderText) {
  TextStyle line = style;
  line.align = Anchor::Left;
  line.wrap = false;
  line.richText = false;
  line.minSize = 0;
  // The copy is taken before fitWidth is set, so the placeholder goes without it.
  TextStyle faint = line;
  faint.color.a *= 0.4f;
  faint.minSize = line.size / 2;
  line.fitWidth = true;

  area.Add<Mask>();
  placeholder = area.AddChild("Placeholder").Add<Text>(std::move(placeholderText), faint);
  label = area.AddChild("Text", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = Anchor::Left}).Add<Text>("", line);
  caretBar = area.AddChild("Caret", Place::At(Anchor::Left, {}, {kCaretWidth, style.size * 1.2f}));
  caretBar->Add<Image>(style.color);
  caretBar->SetActive(false);
  Refresh();
}

void InputField::SetText(std::string_view value) { Replace(0, text.size(), value); }

void InputField::OnPointerDown(const Pointer& pointer) {
  if (!label) return;
  // The label itself is moved when the line slides, so its local space already accounts for the
  // slide.
  const float x = label->Object().ScreenToLocal(pointer.position).x;
  // A password's label holds dots, whose byte indices do not match those of the text, so the caret
  // just goes to the end.
  caret = content == Content::Password ? text.size() : std::min(label->Layout().IndexAt(x), text.size());
  Refresh();
}

void InputField::OnSelect() {
  Engine& engine = Engine::Current();
  engine.GetDisplay().StartTextInput(engine.CanvasToPixels().Bounds(Object().ScreenRect()));
  caret = text.size();
  Refresh();
  Selectable::OnSelect();
}

void InputField::OnDeselect() {
  Engine::Current().GetDisplay().StopTextInput();
  // The composition is emptied before Insert runs, or the Refresh inside would show it a second
  // time beside the inserted text.
  Insert(std::exchange(composition, {}));
  Selectable::OnDeselect();
}

void InputField::OnKeyboard(const InputEvent& event) {
  if (event.type == InputEvent::Type::Text) {
    composition.clear();
    Insert(event.text);
  } else if (event.type == InputEvent::Type::Composition) {
    composition = event.text;
  } else if (event.type == InputEvent::Type::KeyDown && composition.empty()) {
    // Keys count only while nothing is being composed, so that Backspace or an arrow meant for the
    // composition does not also act on the text.
    HandleKey(event.key);
  }
  Refresh();
}

void InputField::HandleKey(Key key) {
  switch (key) {
    case Key::Backspace:
      return Replace(PreviousCharacter(text, caret), caret, "");
    case Key::Delete:
      return Replace(caret, NextCharacter(text, caret), "");
    case Key::Paste:
      return Insert(Engine::Current().GetDisplay().Clipboard());
    case Key::Enter:
      // A handler gets a copy, so it may clear or replace the text while it still reads the
      // submitted one.
      return onSubmit.Raise(std::string(text));
    case Key::Left:
      caret = PreviousCharacter(text, caret);
      return;
    case Key::Right:
      caret = NextCharacter(text, caret);
      return;
    case Key::Home:
      caret = 0;
      return;
    case Key::End:
      caret = text.size();
      return;
    default:
      return;
  }
}

void InputField::Insert(std::string_view typed) {
  std::string accepted;
  for (size_t at = 0, next = 0; at < typed.size(); at = next) {
    next = NextCharacter(typed, at);
    const std::string_view character = typed.substr(at, next - at);
    const char first = character[0];
    if (content == Content::Integer) {
      // A sign is taken only in front of the number, and the field holds it as "-".
      const bool isSign = IsMinusSign(character) && caret == 0 && accepted.empty() && !text.starts_with('-');
      if (text.size() + accepted.size() + 1 > maxBytes) break;
      if (isSign) accepted += '-';
      if (first >= '0' && first <= '9') accepted += first;
      continue;
    }
    // Whole characters are taken or none, so the limit never splits one. With maxBytes 5 and
    // "abcd" in the field, "é" would make 6 bytes and ends the loop.
    if (text.size() + accepted.size() + character.size() > maxBytes) break;
    // Control characters such as a pasted line break are dropped. The cast keeps lead bytes of
    // 0x80 and above from comparing as negative where char is signed.
    if (static_cast<unsigned char>(first) >= ' ') accepted += character;
  }
  Replace(caret, caret, accepted);
}

// Needs from <= to <= text.size(). An insertion has from equal to to: "XY" at 2 in "abcd" gives
// "abXYcd" and the caret at 4.
void InputField::Replace(size_t from, size_t to, std::string_view with) {
  std::string edited = text.substr(0, from) + std::string(with) + text.substr(to);
  caret = from + with.size();
  const bool changed = edited != text;
  text = edited;
  Refresh();
  // The local copy is passed on, so a handler that calls SetText does not alter the string it was
  // given. Setting an equal text raises nothing.
  if (changed) onValueChanged.Raise(edited);
}

std::string InputField::Masked(std::string_view plain) const {
  if (content != Content::Password) return std::string(plain);
  std::string dots;
  for (const char byte : plain) {
    // Counting only the bytes that begin a character gives "é1", three bytes long, two dots.
    if (!IsContinuation(byte)) dots += "•";
  }
  return dots;
}

void InputField::Refresh() {
  lastEdit = Time::RealNow();
  if (!label) return;
  // The composition goes before the caret, and its size in the label's own bytes, dots included,
  // is what CaretX needs.
  const std::string beforeCaret = Masked(text.substr(0, caret) + composition);
  label->SetText(beforeCaret + Masked(text.substr(caret)));
  placeholder->SetEnabled(label->GetText().empty());

  // The line slides just far enough to keep the caret in view.
  const float caretX = label->Layout().CaretX(beforeCaret.size());
  const float room = std::max(0.0f, label->Object().Parent()->Size().x - kCaretWidth);
  const float mostShift = std::max(0.0f, label->PreferredWidth() - room);
  // The present shift is kept unless the caret leaves the view or the end of the line would leave
  // a gap. With room 200, shift 0 and a caret at 250 ending the line, the lower bound 50 wins and
  // the bar is drawn at 200. Cut to a width of 120, the line allows no shift and returns to 0.
  // Room is never negative, so the bounds stay in order.
  const float shift = std::clamp(std::min(-label->Object().AnchoredPosition().x, mostShift), caretX - room, caretX);
  label->Object().SetAnchoredPosition({-shift, 0});
  caretBar->SetAnchoredPosition({caretX - shift, 0});
}

void InputField::OnUpdate() {
  if (!caretBar) return;
  // Time runs from the last refresh, so the caret stays lit while typing. It shows at 1.2 seconds
  // and is hidden at 1.7.
  caretBar->SetActive(IsSelected() && std::fmod(Time::RealNow() - lastEdit, kBlinkSeconds) < kBlinkSeconds / 2);
}

}  // namespace engine
