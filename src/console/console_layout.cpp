/*
 * Builds the operator console's screen: the sign-in panel, a desk with a mail form and a player
 * form, a status line and the pop-up windows. BuildConsole adds the console component first, and
 * the builders then store the controls it needs in its fields and bind the buttons to its
 * handlers. Positions are written from the parent's top left with y growing downward, and Box
 * converts them for the anchor. Both forms must stand before the desk's input fields are
 * collected.
 */
#include "console/console_layout.h"

#include "console/management_scene_manager.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"

namespace Management {
namespace {

using Console = ManagementSceneManager;
using theme::ButtonKind;

// A control of this height needs another 38 free above it for its caption: a field at y 136 has
// its caption from 98 to 136.
constexpr float kRowHeight = 68;
constexpr float kCaptionHeight = 38;
constexpr TextStyle kFieldText = theme::Sized(theme::kBody, 30);
constexpr TextStyle kCaptionText = theme::Left(theme::Sized(theme::kCaption, 26));

// From the top left of the parent.
Place Box(float x, float y, float width, float height = kRowHeight) {
  // The anchor's y grows upward, hence the minus: Box(40, 136, 640) gives position {40, -136} and
  // size {640, 68}.
  return Place::At(Anchor::TopLeft, {x, -y}, {width, height});
}

// `x` and `y` are the corner of the control being captioned, not of the caption, which is put
// above it and 6 further in.
void Caption(SceneObject& parent, const std::string& words, float x, float y, float width) {
  theme::Label(parent, "Caption", words, Box(x + 6, y - kCaptionHeight, width, kCaptionHeight), kCaptionText);
}

Ref<InputField> Field(SceneObject& parent, std::string name, const std::string& caption, const Place& place,
                      InputField::Content content = InputField::Content::Any, std::string hint = {}) {
  // The minus undoes the one in Box, so `place` has to come from Box or be anchored at the top
  // left in the same way; with another anchor the caption would land away from its field.
  Caption(parent, caption, place.position.x, -place.position.y, place.sizeDelta.x);
  const Ref<InputField> field = theme::TextField(parent, std::move(name), std::move(hint), place, kFieldText);
  field->content = content;
  return field;
}

Ref<theme::UiButton> Command(Console& console, SceneObject& parent, std::string name, const std::string& label,
                             const Place& place, ButtonKind kind, void (Console::*handler)()) {
  const auto button = theme::TextButton(parent, std::move(name), label, place, kind);
  button->onClick.Add(&console, handler);
  return button;
}

// The console colours these itself, to mark the chosen one.
Ref<theme::UiButton> Choice(SceneObject& parent, std::string name, const std::string& label, const Place& place) {
  const auto button = theme::TextButton(parent, std::move(name), label, place, ButtonKind::Quiet);
  // A transition by scale leaves the button's colour free for that mark.
  button->transitionType = qirn::UIExtension::TransitionType::Scale;
  return button;
}

// `cell` decides the number of columns together with the spacing of 10: in the item list two cells
// of 304 and one gap take 618 of 640, while a package cell of 332 fills its 360 alone.
Ref<ScrollView> ChoiceList(SceneObject& parent, std::string name, const std::string& caption, const Place& place,
                           Vec2 cell) {
  Caption(parent, caption, place.position.x, -place.position.y, place.sizeDelta.x);
  const Ref<ScrollView> list =
      theme::ScrollGrid(theme::Panel(parent, std::move(name), place, theme::kWellPlate), "List", Place::Fill(), cell);
  list->Content()->Get<GridLayout>()->options.spacing = {10, 10};
  return list;
}

// The heading takes y 18 to 78, so contents start below that; for a captioned field this means a y
// of at least 116.
SceneObject& Section(SceneObject& parent, std::string name, const std::string& heading, const Place& place) {
  SceneObject& section = theme::Panel(parent, std::move(name), place, {.color = theme::kPaper, .shadow = 16});
  theme::Label(section, "Heading", heading, Box(40, 18, 600, 60), theme::Left(theme::Sized(theme::kHeading, 38)));
  return section;
}

void BuildLogin(Console& console) {
  SceneObject& panel = Section(console.Object(), "Login", "Staff sign-in", Place::Centered({720, 560}));
  console.loginPanel = panel;
  console.idInputfield = Field(panel, "Email", "E-mail address", Box(40, 136, 640));
  console.pwInputfield = Field(panel, "Password", "Password", Box(40, 262, 640), InputField::Content::Password);
  console.loginBtn = Command(console, panel, "SignIn", "Sign in", Box(40, 374, 640, 84), ButtonKind::Primary,
                             &Console::OnLoginBtnClick);
  // Starts empty; the console fills it in when there is something to say about signing in.
  console.signInAgainText = theme::Label(panel, "Why", "", Box(40, 476, 640, 60),
                                         theme::Tinted(theme::Sized(theme::kCaption, 28), theme::kAccentInk));
  panel.Add<FocusController>();
}

void BuildMailForm(Console& console, SceneObject& parent) {
  using enum InputField::Content;
  SceneObject& form = Section(parent, "Mail", "Send a reward mail", Box(0, 0, 1100, 860));
  // Four buttons of 243 with gaps of 16 start at 40, 299, 558 and 817, and the last ends at 1060,
  // level with the right edge of the fields below. Their order is also the order of changeTypeBtns
  // and matches the type names in GetTypeStr, so code that goes by position depends on it.
  for (float x = 40; const char* type : {"Tickets", "Gems", "Item", "Package"}) {
    console.changeTypeBtns.push_back(Choice(form, type, type, Box(x, 96, 243)));
    x += 259;
  }
  console.itemScrollRect = ChoiceList(form, "Items", "Items", Box(40, 218, 640, 270), {304, 53});
  console.packageScrollRect = ChoiceList(form, "Packages", "Packages", Box(700, 218, 360, 270), {332, 53});

  console.countInputfield = Field(form, "Count", "Count", Box(40, 542, 170));
  // The lambda drops the new text, as OnCountChanged takes no argument. Its captured reference is
  // to the component in the scene, not to a local of this function.
  console.countInputfield->onValueChanged.Add(&console, [&console](const std::string&) { console.OnCountChanged(); });
  // IsSendable demands an existing row only for items and packages; for other mails
  // GetMailDictionary turns an empty field into 0.
  console.itemBuffIndexInputfield = Field(form, "Index", "Row", Box(230, 542, 150));
  // The hint states what an empty field does: ExpiryIn reads it as DateTime::Min, which stands for
  // no expiry.
  console.timeInputfield = Field(form, "Expiry", "Expires (YYYY-MM-DD HH:MM)", Box(400, 542, 440), Any, "never");
  Command(console, form, "InAWeek", "In 7 days", Box(860, 542, 200), ButtonKind::Quiet, &Console::CopyTimeStr);
  console.titleInputfield = Field(form, "Title", "Title", Box(40, 660, 400));
  console.descriptionInputfield = Field(form, "Description", "Description", Box(460, 660, 600));

  // Both send buttons read this one form, but this one serves tickets and gems only:
  // OnAllSendBtnClick turns items and packages away.
  console.allSendBtn = Command(console, form, "SendToAll", "Send to all players", Box(40, 756, 500, 78),
                               ButtonKind::Reward, &Console::OnAllSendBtnClick);
  Command(console, form, "Send", "Send to this player", Box(560, 756, 500, 78), ButtonKind::Primary,
          &Console::OnSendBtnClick);
}

// `name` serves as the caption and as the panel's object name. The dash stands until the console
// sets an amount, so that an unknown balance does not look like zero.
Ref<Text> Amount(SceneObject& parent, const std::string& name, const Place& place) {
  Caption(parent, name, place.position.x, -place.position.y, place.sizeDelta.x);
  return theme::Label(theme::Panel(parent, name, place, {.color = theme::kSand, .radius = 20}), "Amount", "–",
                      Place::Fill({20, 20, 0, 0}), theme::Sized(theme::kHeading, 32));
}

void BuildPlayerForm(Console& console, SceneObject& parent) {
  using enum InputField::Content;
  SceneObject& form = Section(parent, "Player", "Player", Box(1130, 0, 730, 860));
  console.uidInputfield = Field(form, "UserId", "User id, from the player's settings", Box(40, 120, 650));

  Command(console, form, "Check", "Look up", Box(40, 238, 190), ButtonKind::Secondary, &Console::OnCheckMoneyBtnClick);
  // Groups the two balances so that they can be shown or hidden together. They are placed with the
  // form's own coordinates, so this child has to share the form's top left corner.
  console.checkMoneyPanel = form.AddChild("Balances");
  console.haveTicketText = Amount(*console.checkMoneyPanel, "Tickets held", Box(250, 238, 210));
  console.haveGemText = Amount(*console.checkMoneyPanel, "Gems held", Box(480, 238, 210));
  Command(console, form, "Change", "Change", Box(40, 356, 190), ButtonKind::Primary,
          &Console::OnUserDataChangeBtnClick);
  // An amount to add to the balance, not the new balance.
  console.changeTicketInputField = Field(form, "TicketChange", "Tickets + / −", Box(250, 356, 210), Any, "0");
  console.changeGemInputField = Field(form, "GemChange", "Gems + / −", Box(480, 356, 210), Any, "0");

  console.itemBuffScrollRect = ChoiceList(form, "Inventory", "The player's items", Box(40, 478, 650, 176), {308, 53});
  console.currentItemBuffNameText = theme::Label(form, "Chosen", "No item chosen", Box(46, 666, 640, 52),
                                                 theme::Left(theme::Sized(theme::kHeading, 30)));
  Command(console, form, "ChangeItem", "Change", Box(40, 762, 190), ButtonKind::Primary,
          &Console::OnItemBuffChangeBtnClick);
  console.haveItemBuffCntText = Amount(form, "Held", Box(250, 762, 210));
  console.changeitemBuffInputField = Field(form, "ItemChange", "Count + / −", Box(480, 762, 210), Any, "0");
}

// Returns the window's root, which is the object to activate to show it. OK only deactivates that
// root, so the same window serves again.
Ref<SceneObject> Confirmation(SceneObject& parent, std::string name, const std::string& title,
                              const std::string& words) {
  const theme::Frame frame =
      theme::WindowFrame(parent, std::move(name), {.size = {820, 470}, .title = title, .closable = false});
  // The 140 left free at the bottom clears the button, which reaches up to 40 + 84 = 124.
  theme::Label(*frame.panel, "Words", words, Place::Fill({48, 48, theme::kHeaderHeight + 20, 140}),
               theme::Sized(theme::kBody, 34));
  const auto ok = theme::TextButton(*frame.panel, "Close", "OK", Place::At(Anchor::Bottom, {0, 40}, {280, 84}),
                                    ButtonKind::Secondary);
  ok->onClick.Add(frame.root, &SceneObject::SetActive, false);
  ok->Object().Add<FocusController>();
  return frame.root;
}

}  // namespace

Ref<ManagementSceneManager> BuildConsole(SceneObject& parent) {
  Console& console = parent.AddChild("Console").Add<Console>();
  SceneObject& root = console.Object();
  theme::Scrim(root, "Sea", Place::Fill(), theme::kDeepSea, theme::kNight);
  theme::Glyph(root, "bell", Place::At(Anchor::TopLeft, {40, -24}, {56, 56}), theme::kLantern);
  theme::Label(root, "Name", "Quorinel operator console", Box(112, 18, 900),
               theme::Left(theme::Sized(theme::kTitle, 40)));

  BuildLogin(console);
  // The desk's width is the sum of its forms: 1100, a gap of 30 and 730 make 1860, which leaves 30
  // on either side of the 1920 reference canvas.
  console.sendPanel = root.AddChild("Desk", Place::Centered({1860, 860}, {0, 6}));
  BuildMailForm(console, *console.sendPanel);
  BuildPlayerForm(console, *console.sendPanel);
  // Collected by walking the desk, so a field added to either form joins without further work. The
  // sign-in fields lie outside the desk and stay out of the list.
  for (const Ref<InputField>& field : console.sendPanel->GetAllInChildren<InputField>())
    console.sendPanelFields.Add(field);

  // Room for the three lines of what a start may have to settle.
  console.statusText =
      theme::Badge(root, "Status", "", Place::At(Anchor::Bottom, {0, 14}, {1500, 88}), theme::kAccentInk);
  console.sendCompletePanel =
      Confirmation(root, "Sent", "Mail sent", "It arrives when the player next enters the lobby.");
  console.changeCompletePanel =
      Confirmation(root, "Changed", "Changed", "The player sees a new balance at their next start.");

  // Not made with Confirmation, as it offers a choice and its words change: CheckUnreleasedMail
  // fills them in before it shows the window.
  const theme::Frame unreleased =
      theme::WindowFrame(root, "Unreleased", {.size = {900, 620}, .title = "Unreleased mail", .closable = false});
  console.unreleasedPanel = unreleased.root;
  console.unreleasedText =
      theme::Label(*unreleased.panel, "Words", "", Place::Fill({48, 48, theme::kHeaderHeight + 20, 150}),
                   theme::Sized(theme::kBody, 32));
  // Neither button hides the window by itself. AdoptUnreleasedMail does so once the mail is in the
  // journal; if the journal cannot be kept, the window stays open for another try.
  Command(console, *unreleased.panel, "SendItOut", "Send it out", Place::At(Anchor::Bottom, {-200, 40}, {360, 84}),
          ButtonKind::Primary, &Console::OnSendUnreleasedBtnClick);
  Command(console, *unreleased.panel, "TakeItBack", "Take it back", Place::At(Anchor::Bottom, {200, 40}, {360, 84}),
          ButtonKind::Secondary, &Console::OnTakeBackUnreleasedBtnClick);

  console.objectBtnPrefab =
      Template("Choice", [](SceneObject& list) { return Choice(list, "Choice", "", Place::Centered({300, 53})); });
  // The return type is spelled out because a lambda would otherwise deduce a plain value from
  // `entry` and return a copy instead of the component in the scene.
  console.itemBuffPrefab = Template("Entry", [](SceneObject& list) -> Component& {
    const auto button = Choice(list, "Entry", "", Place::Centered({300, 53}));
    auto& entry = button->Object().Add<ItemBuffManagementPrefab>();
    entry.button = button;
    // The button's own label, not a second one, so text set through the entry shows on the button.
    entry.text = button->text;
    return entry;
  });
  return console;
}

}  // namespace Management
