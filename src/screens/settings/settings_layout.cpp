/*
 * Builds the scene trees for the settings window, the credits window and the ending's credits, and
 * hands the parts that change later to the fields of their components. The three Build functions
 * at the end are the entry points; the helpers above them each add one kind of row, card or button
 * to a parent they are given. In the settings, the page must exist before its cards, because
 * AddOptions, AddAccount and AddHelp all hang their parts on the window's settingObj. Clicks and
 * value changes go straight to methods of the component, so no state is kept here.
 */
#include "screens/settings/settings_layout.h"

#include "core/define.h"
#include "core/text_ids.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"
#include "online/connectivity/email_sender.h"
#include "screens/settings/credit_ui_component.h"
#include "screens/settings/ending_credit_ui_component.h"
#include "screens/settings/setting_ui_component.h"

using namespace theme;
using qirn::ui::CreditUIComponent;
using qirn::ui::EndingCreditUIComponent;
using qirn::ui::SettingUIComponent;

namespace {

constexpr Vec2 kWindowSize{980, 1540};
constexpr float kInnerWidth = kWindowSize.x - 2 * kMargin;
constexpr float kRowHeight = 108;
constexpr float kControlLeft = 400;
constexpr float kSmallButtonHeight = 96;
// Two of these and one kGap between them fill the inner width exactly, so a pair can be anchored
// to the left and right ends of a row without measuring.
constexpr Vec2 kHalfButton{(kInnerWidth - kGap) / 2, kSmallButtonHeight};
constexpr float kSlowestText = 0.5f;
constexpr TextStyle kCreditsText{.size = 40, .color = kPaper, .lineSpacing = 1.3f};

// A tab's page: its own tab bar with that tab selected, over a stack of rows.
SceneObject& AddTabPage(SettingUIComponent& window, std::string name, int tab, Ref<Text>& firstLabel,
                        Ref<Text>& secondLabel) {
  // The bottom inset of 80 keeps the page clear of the version line, which BuildSettingsWindow
  // puts 22 from the bottom with a height of 44, so it ends at 66.
  SceneObject& page =
      window.popupBg->AddChild(std::move(name), Place::Fill({kMargin, kMargin, kHeaderHeight + 30, 80}));
  page.Add<VerticalLayout>(StackOptions{.spacing = kGap, .stretch = true});
  SceneObject& bar = TabBar(page, Place::TopStrip(100));
  const auto addTab = [&](const char* tabName, int id) {
    const Ref<UiButton> button = Tab(bar, tabName, "");
    // The selected look is fixed when the page is built. Switching pages therefore needs no
    // repainting: the other page brings its own bar, on which the other tab is selected.
    SetTabSelected(*button, id == tab);
    // The id travels with the click, so one handler serves the tabs of both pages: 0 stands for
    // the general page and 1 for the terms.
    button->onClick.Add(&window, &SettingUIComponent::OnChangeTabBtnClick, id);
    return button->text;
  };
  firstLabel = addTab("GeneralTab", 0);
  secondLabel = addTab("TermsTab", 1);
  return page;
}

// A glyph and a label, with room for a control on the right.
SceneObject& AddRow(SceneObject& list, const std::string& name, std::string_view glyph, Ref<Text>& label) {
  SceneObject& row = list.AddChild(name + "Row", Place::TopStrip(kRowHeight));
  Glyph(row, glyph, Place::At(Anchor::Left, {28, 0}, {52, 52}), kTide);
  // The label starts at 100 and is 292 wide, so it ends at 392, 8 short of where the controls
  // begin. A longer translation has to fit into that width.
  label = Label(row, "Label", "", Place::At(Anchor::Left, {100, 0}, {kControlLeft - 108, 60}), Left(Sized(kBody, 36)));
  return row;
}

Ref<Slider> AddSliderRow(SceneObject& list, const std::string& name, std::string_view glyph, Ref<Text>& label,
                         Ref<Text>& value) {
  SceneObject& row = AddRow(list, name, glyph, label);
  // The value takes the strip from 24 to 104 off the right edge, and the slider's right inset of
  // 108 stops just before it. Change the two together.
  value = Label(row, "Value", "", Place::At(Anchor::Right, {-24, 0}, {80, 60}), Sized(kHeading, 36));
  return SliderControl(row, name, Place::Fill({kControlLeft - 6, 108, 8, 8}));
}

// A switch whose "on" face covers its "off" face; the whole row takes the tap.
void AddVibrationRow(SettingUIComponent& window, SceneObject& list) {
  SceneObject& row = AddRow(list, "Vibration", "vibration", window.vibrationOnOffText);
  SceneObject& tap = row.AddChild("Vibration");
  // The button sits on a child of the row and not on the row itself, and the two faces are added
  // to that same child.
  const Ref<UiButton> button = MakePressable(tap);
  button->transitionType = qirn::UIExtension::TransitionType::Sound;
  button->onClick.Add(&window, &SettingUIComponent::VibrationOnOffBtnClick);
  // The knob is 54 high in a face of 68, which leaves 7 above and below; a knobX of 7 or -7 gives
  // the same gap at the side.
  const auto addFace = [&](const char* name, Color color, Vec2 side, float knobX) {
    SceneObject& face =
        Panel(tap, name, Place::At(Anchor::Right, {-28, 0}, {128, 68}), {.color = color, .radius = kPill});
    Panel(face, "Knob", Place::At(side, {knobX, 0}, {54, 54}), {.radius = kPill, .shadow = 4});
    return face.Get<Image>();
  };
  // "Off" must be added first, so that "On" is drawn over it. The window keeps just the "On"
  // image, and hiding or showing that one is enough to turn the switch.
  addFace("Off", kRule, Anchor::Left, 7);
  window.vibrationOnOffImage = addFace("On", kTide, Anchor::Right, -7);
}

void AddOptions(SettingUIComponent& window) {
  SceneObject& card = Panel(*window.settingObj, "Options", Place::TopStrip(0));
  // The card is created with a height of 0 and takes its real height from its rows: five rows of
  // 108 with the padding of 16 and 24 come to 580, before any spacing.
  card.Add<VerticalLayout>(StackOptions{.padding = {.top = 16, .bottom = 24}, .stretch = true, .fit = true});
  window.backgroundMusicVolumeSlider =
      AddSliderRow(card, "Music", "music", window.backgroundMusicVolumeText, window.backgroundMusicCurrentVolumeText);
  window.backgroundMusicVolumeSlider->onValueChanged.Add(&window, &SettingUIComponent::ApplyBackgroundMusicVolume);
  window.effectSoundVolumeSlider =
      AddSliderRow(card, "Effects", "sound", window.effectSoundVolumeText, window.effectSoundCurrentVolumeText);
  window.effectSoundVolumeSlider->onValueChanged.Add(&window, &SettingUIComponent::ApplyEffectSoundVolume);
  window.chatAppearingSpeedSlider =
      AddSliderRow(card, "TextSpeed", "speed", window.chatAppearingSpeedText, window.chatScrollCurrentSpeedText);
  // The range is set before the listener is attached, so a change of value that the new limits may
  // cause is not reported to the window as the player's choice.
  window.chatAppearingSpeedSlider->minValue = kSlowestText;
  window.chatAppearingSpeedSlider->maxValue = SettingUIComponent::MAX_CHAT_SCROLL_SPEED_FOR_UI;
  window.chatAppearingSpeedSlider->onValueChanged.Add(&window, &SettingUIComponent::ApplyChatAppearingSpeed);
  AddVibrationRow(window, card);
  window.languageDropdown = DropdownControl(AddRow(card, "Language", "language", window.languageText), "Language",
                                            Place::Fill({kControlLeft, 28, 8, 8}));
  window.languageDropdown->onValueChanged.Add(&window, &SettingUIComponent::OnLanguageDropBoxChanged);
}

Ref<UiButton> GlyphButton(SceneObject& parent, std::string name, const Wording& label, std::string_view glyph,
                          const Place& place, ButtonKind kind = ButtonKind::Quiet) {
  // The kind decides the text colour when the button is made. SetStyle replaces the whole style,
  // so that colour is read back and put into the smaller style; otherwise the kinds would lose
  // their own colours.
  const Ref<UiButton> button = TextButton(parent, std::move(name), label, place, kind);
  button->text->SetStyle(Tinted(Sized(kButtonText, 36), button->text->GetColor()));
  AddGlyph(*button, glyph);
  return button;
}

void AddAccount(SettingUIComponent& window) {
  // The height is the sum of fixed parts, measured from the top: the sign-in type from 24 to 76,
  // the user id to 124, the link button from 152 to 248, and the lower pair from 276 to 372, with
  // 36 left below. A taller part means moving those under it and raising 408.
  SceneObject& card = Panel(*window.settingObj, "Account", Place::TopStrip(408));
  Glyph(card, "account", Place::At(Anchor::TopLeft, {28, -46}, {60, 60}), kTide);
  window.signTypeText =
      Label(card, "AccountType", "", Place::TopStrip(52, {108, 28, 24, 0}), Left(Sized(kHeading, 36)));
  window.userIdText =
      Label(card, "UserId", "", Place::TopStrip(48, {108, 20, 76, 0}), Verbatim(Left(Tinted(kCaption, kInk))));

  window.accountLinkBtn = GlyphButton(card, "LinkAccount", "", "link",
                                      Place::TopStrip(kSmallButtonHeight, {28, 28, 152, 0}), ButtonKind::Secondary);
  window.accountLinkBtn->onClick.Add(&window, &SettingUIComponent::OnAccountLinkBtnClick);
  // The lower pair stands 28 in from the card's sides. Taking 28 off each button makes up for that
  // and keeps the gap between them at kGap.
  const Vec2 size = kHalfButton - Vec2{28, 0};
  window.signOutBtn = GlyphButton(card, "SignOut", "", "logout", Place::At(Anchor::BottomLeft, {28, 36}, size));
  window.signOutBtn->onClick.Add(&window, &SettingUIComponent::OnSignOutBtnClick);
  window.accountResetBtn =
      GlyphButton(card, "ResetAccount", "", "reset", Place::At(Anchor::BottomRight, {-28, 36}, size));
  window.accountResetBtn->text->SetColor(kAccentInk);
  window.accountResetBtn->onClick.Add(&window, &SettingUIComponent::OnAccountResetBtnClick);
}

Ref<UiButton> AddContactButton(SceneObject& row, const Wording& label) {
  const auto button = GlyphButton(row, "Contact", label, "mail", Place::At(Anchor::Right, {}, kHalfButton));
  // The sender is added to the button's own object, so the target of the click lives as long as
  // the button does. Each contact button gets a sender of its own.
  button->onClick.Add(&button->Object().Add<EmailSender>(), &EmailSender::OnClickEvent);
  return button;
}

void AddHelp(SettingUIComponent& window) {
  SceneObject& row = window.settingObj->AddChild("Help", Place::TopStrip(kSmallButtonHeight));
  const auto credits = GlyphButton(row, "Credits", "", "star", Place::At(Anchor::Left, {}, kHalfButton));
  credits->onClick.Add(&window, &SettingUIComponent::OnCreditBtnClick);
  window.creditText = credits->text;
  const auto contact = AddContactButton(row, "");
  window.emailSenderText = contact->text;
  // Both contact buttons have the same place in the row and are left active here, so the second
  // lies over the first until androidObj or iosObj is hidden. Only the first one's text is kept
  // for later changes; the second has its wording from the start.
  window.androidObj = contact->Object();
  window.iosObj = AddContactButton(row, GameText{texts::kContactSupport})->Object();
}

// Adds a card with a title, a summary and a button, and returns the button without a click
// handler. The title goes out through the reference for the window to fill, while the summary is
// set here for good. The summary ends 140 above the card's bottom, just over the button, whose top
// is at 126.
Ref<UiButton> AddPageLink(SceneObject& page, const std::string& name, std::string_view glyph, int summaryId,
                          Ref<Text>& title) {
  SceneObject& card = Panel(page, name, Place::TopStrip(380));
  Glyph(card, glyph, Place::At(Anchor::TopLeft, {36, -36}, {60, 60}), kTide);
  title = Label(card, "Title", "", Place::TopStrip(68, {120, 36, 32, 0}), Left(kHeading));
  Label(card, "Summary", BuiltInText{summaryId}, Place::Fill({36, 36, 112, 140}), Left(Sized(kBody, 34)));
  return GlyphButton(card, "Open" + name, "", "link",
                     Place::At(Anchor::BottomRight, {-32, 30}, {280, kSmallButtonHeight}), ButtonKind::Secondary);
}

// The text is the list's content, so its height is the length of the scroll.
Ref<ScrollView> CreditsList(SceneObject& parent, const Place& place, Ref<Text>& text) {
  ScrollView& list = ScrollView::AddTo(parent.AddChild("Roll", place));
  text = list.Content()->Add<Text>("", kCreditsText);
  return list;
}

}  // namespace

Ref<SettingUIComponent> BuildSettingsWindow(SceneObject& parent) {
  const auto window = Window<SettingUIComponent>(parent, "SettingsWindow", {.size = kWindowSize});
  window->titleText = TitleOf(*window);
  // Two fields share one object here: whatever is done through graphicRaycaster also affects
  // canvasGroup.
  window->graphicRaycaster = window->canvasGroup;
  // The image is found by name and used without a check, so the window's frame has to contain a
  // child called "Backdrop" that carries an Image.
  window->bg = window->Object().Find("Backdrop")->Get<Image>();
  window->versionInfoText = Label(*window->popupBg, "Version", "", Place::BottomStrip(44, {.bottom = 22}), kCaption);

  // Sets settingObj, which the next three calls use as their parent. Their order is also the order
  // from top to bottom, since the page stacks its children.
  window->settingObj = AddTabPage(*window, "General", 0, window->settingText1, window->settingText2);
  AddOptions(*window);
  AddAccount(*window);
  AddHelp(*window);

  // This page covers the same area as the general one. Neither is hidden here, so which of them is
  // seen is up to the component.
  SceneObject& terms = AddTabPage(*window, "Legal", 1, window->settingTxt1, window->settingTxt2);
  window->privacyObj = terms;
  window->serviceUrlBtn = AddPageLink(terms, "Terms", "book", base_texts::kTermsOfServiceSummary, window->servicesText);
  window->privacyUrlBtn = AddPageLink(terms, "Privacy", "lock", base_texts::kPrivacySummary, window->privacyText);
  return window;
}

Ref<CreditUIComponent> BuildCreditsWindow(SceneObject& parent) {
  const auto window = Window<CreditUIComponent>(parent, "CreditsWindow", {.size = kWindowSize});
  window->titleText = TitleOf(*window);
  SceneObject& well =
      Panel(*window->popupBg, "Well", Place::Fill({28, 28, kHeaderHeight + 28, 28}), {.color = kDim.WithAlpha(1)});
  window->scrollview = CreditsList(well, Place::Fill(Insets::All(kGap)), window->contentText);
  return window;
}

Ref<EndingCreditUIComponent> BuildEndingCredits(SceneObject& parent) {
  SceneObject& root = parent.AddChild("EndingCredits");
  // Switched off before anything is added, so the credits stay out of sight until something
  // activates the root.
  root.SetActive(false);
  EndingCreditUIComponent& credits = root.Add<EndingCreditUIComponent>();
  // The order of the children is the order of the layers: an opaque ground, the faint picture at
  // 0.09, the roll, the closing words, and the input blocker over them all.
  Backdrop(root, kDim.WithAlpha(1));
  AtlasPicture(root, "Harbour", "th_harbor_night", Place::Fill(), SpriteFit::Cover)->SetAlpha(0.09f);
  credits.scrollRect = CreditsList(root, Place::Fill({.left = kMargin, .right = kMargin}), credits.developerListText);
  // The closing label is a child of the root and not of the roll's content, so scrolling does not
  // carry it along. Its object is kept, not its text, for code that has to move it.
  credits.endListRectTransform =
      Label(root, "Thanks", GameText{Define::ENDING_CREDIT_UI_MAIN_TXT}, Place::Centered({900, 120}), kTitle)->Object();
  // The roll is not the player's to drag.
  root.AddChild("Glass").Add<InputBlocker>();
  return credits;
}
