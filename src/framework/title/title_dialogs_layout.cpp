/*
 * Builds the dialogs of the title screen as trees of controls, and ties each to the component that
 * runs it. A builder makes the root, adds the component to it, stores in its fields the controls
 * it will change later, and points the clicks at its methods. Nothing is kept here: the objects
 * hang below the given parent, and the caller gets a reference to the component. The terms and
 * download dialogs come out ready to be seen, while the language dialog stays hidden.
 */
#include "core/define.h"
#include "core/text_ids.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"
#include "framework/title/agree_to_terms_popup.h"
#include "framework/title/bundle_download_panel.h"
#include "framework/title/select_language_popup.h"
#include "framework/title/title_layout.h"
#include "framework/title/title_text_ids.h"

using namespace theme;
using namespace base_texts;

namespace {

// The two controls of a card that BuildTermsPopup still has to connect, since their handlers
// differ from card to card.
struct TermsCard {
  CheckBox check;
  Ref<UiButton> read;
};

// `top` is the distance from the panel's upper edge. A card is 330 high, so the one at 184 ends at
// 514 and the next, at 538, leaves a gap of 24.
TermsCard AddTermsCard(SceneObject& panel, const std::string& name, int titleId, int summaryId, float top) {
  SceneObject& card = Panel(panel, name, Place::TopStrip(330, {.left = kMargin, .right = kMargin, .top = top}));
  Label(card, "Summary", BuiltInText{summaryId}, Place::Fill({.left = 32, .right = 32, .top = 136, .bottom = 24}),
        Aligned(Sized(Tinted(kBody, kFaintInk), 34), Anchor::TopLeft));
  // The check row stops 230 short of the right edge because the read button takes 28 + 180 = 208
  // there. Were it wider, the two would compete for the same taps.
  return {Check(card, "Check" + name, BuiltInText{titleId}, Place::TopStrip(100, {.left = 32, .right = 230, .top = 20}),
                kHeading),
          TextButton(card, "Read" + name, BuiltInText{kReadPage}, Place::At(Anchor::TopRight, {-28, -30}, {180, 80}),
                     ButtonKind::Secondary)};
}

// Takes text ids rather than finished strings. The name picks the picture: "nara" gives
// Title/card_nara.
BundleCharacterData Card(std::string_view who, int name, int profile, int tip) {
  return {Sprite::Resource(fmt::format("Title/card_{}", who)), name, profile, tip};
}

}  // namespace

Ref<AgreeToTermsPopup> BuildTermsPopup(SceneObject& parent) {
  // The window has no close control, so that the terms are answered with the buttons at the
  // bottom.
  const Frame frame =
      WindowFrame(parent, "Terms", {.size = {960, 1220}, .title = BuiltInText{kTermsTitle}, .closable = false});
  const Ref<AgreeToTermsPopup> popup = frame.root->Add<AgreeToTermsPopup>();
  SceneObject& panel = *frame.panel;

  const TermsCard service = AddTermsCard(panel, "Service", kTermsOfService, kTermsOfServiceSummary, 184);
  popup->serviceCheckImage = service.check.mark;
  service.check.button->onClick.Add(popup, &AgreeToTermsPopup::OnServiceCheckBtnClick);
  service.read->onClick.Add(popup, &AgreeToTermsPopup::ServiceUrlBtnClick);

  const TermsCard privacy = AddTermsCard(panel, "Privacy", kPrivacyPolicy, kPrivacySummary, 538);
  popup->privacyCheckImage = privacy.check.mark;
  privacy.check.button->onClick.Add(popup, &AgreeToTermsPopup::OnPrivacyCheckBtnClick);
  privacy.read->onClick.Add(popup, &AgreeToTermsPopup::PrivacyUrlBtnClick);

  const Ref<UiButton> all = TextButton(panel, "AgreeAll", BuiltInText{kAgreeToAll},
                                       Place::At(Anchor::Bottom, {0, 216}, {520, 96}), ButtonKind::Quiet);
  AddGlyph(*all, "check");
  all->onClick.Add(popup, &AgreeToTermsPopup::OnAllCheckBtnClick);

  TextButton(panel, "Refuse", BuiltInText{kRefuseTerms},
             Place::At(Anchor::BottomLeft, {kMargin, kMargin}, {420, kButtonHeight}), ButtonKind::Quiet)
      ->onClick.Add(popup, &AgreeToTermsPopup::OnRefuseBtnClick);
  TextButton(panel, "Agree", BuiltInText{kAgree},
             Place::At(Anchor::BottomRight, {-kMargin, kMargin}, {420, kButtonHeight}))
      ->onClick.Add(popup, &AgreeToTermsPopup::OnAgreeBtnClick);

  // The window frame starts out hidden. It is shown last, when the check marks and handlers are in
  // place.
  popup->SetActive(true);
  return popup;
}

Ref<BundleDownloadPanel> BuildDownloadPanel(SceneObject& parent) {
  SceneObject& screen = parent.AddChild("Download");
  const Ref<BundleDownloadPanel> panel = screen.Add<BundleDownloadPanel>();
  Backdrop(screen, kNight);
  Scrim(screen, "Sky", Place::Fill(), kDeepSea, kNight);

  // The card reaches from 740 above the middle of the screen (150 + 590) to 440 below it, which
  // leaves the space underneath for the bar and the percentage.
  SceneObject& card = Panel(screen, "Card", Place::Centered({888, 1180}, {0, 150}), kWindowPlate);
  panel->image = Picture(card, "Portrait", Place::At(Anchor::Top, {0, -kGap}, {840, 720}), SpriteFit::Cover);
  panel->image->SetCornerRadius(kCardRadius);
  // Places a text row by its distance from the card's top and its height. The rows must not run
  // into each other: the name ends at 768 + 76 = 844 and the profile starts at 848.
  const auto line = [](float top, float height) {
    return Place::TopStrip(height, {.left = kMargin, .right = kMargin, .top = top});
  };
  panel->profileText = Label(card, "Name", "", line(768, 76), Sized(kHeading, 54));
  panel->descText = Label(card, "Profile", "", line(848, 152), Sized(kBody, 35));
  Divider(card, Place::At(Anchor::Top, {0, -1018}, {560, 20}));
  panel->descText2 = Label(card, "Tip", "", line(1050, 100), Tinted(Sized(kCaption, 33), kTide));
  panel->bundleCharacterDatas = {Card("nara", kNaraCardName, kNaraCardProfile, kNaraCardTip),
                                 Card("ilan", kIlanCardName, kIlanCardProfile, kIlanCardTip),
                                 Card("teo", kTeoCardName, kTeoCardProfile, kTeoCardTip),
                                 Card("soren", kSorenCardName, kSorenCardProfile, kSorenCardTip),
                                 Card("jun", kJunCardName, kJunCardProfile, kJunCardTip)};

  // The arrows sit 200 above the card's middle, which is 390 below its top, so they are level with
  // the portrait and clear of the texts that start at 768.
  IconButton(card, "PreviousCard", "back", Place::Around(Anchor::Left, {0, 200}, {104, 104}))
      ->onClick.Add(panel, &BundleDownloadPanel::OnLeftBtnClick);
  IconButton(card, "NextCard", "next", Place::Around(Anchor::Right, {0, 200}, {104, 104}))
      ->onClick.Add(panel, &BundleDownloadPanel::OnRightBtnClick);

  panel->percentImage =
      ProgressBar(screen, "Bar", Place::Centered({888, 32}, {0, -580}), kLantern, kWhite.WithAlpha(0.16f));
  // Empty from the start, so that no progress is shown before there is some.
  panel->percentImage->SetFillAmount(0);
  panel->percentText = Label(screen, "Percent", "", Place::Centered({888, 60}, {0, -650}), Tinted(kBody, kPaper));
  return panel;
}

Ref<SelectLanguagePopup> BuildLanguagePopup(SceneObject& parent) {
  const Frame frame = WindowFrame(parent, "SelectLanguage",
                                  {.size = {820, 580}, .title = BuiltInText{kChooseLanguage}, .closable = false});
  const Ref<SelectLanguagePopup> popup = frame.root->Add<SelectLanguagePopup>();
  Glyph(*frame.panel, "language", Place::At(Anchor::Left, {70, 10}, {76, 76}), kTide);
  popup->languageDropdown = DropdownControl(*frame.panel, "Languages", Place::At(Anchor::Right, {-70, 10}, {570, 108}));
  // A choice in the list is stored through this handler; the confirm button does not pass the
  // language on.
  popup->languageDropdown->onValueChanged.Add(popup, &SelectLanguagePopup::OnLanguageChosen);

  const Ref<UiButton> confirm = TextButton(*frame.panel, "ConfirmLanguage", BuiltInText{Define::BTN_OK},
                                           Place::At(Anchor::Bottom, {0, kMargin}, {420, kButtonHeight}));
  confirm->onClick.Add(popup, &SelectLanguagePopup::OnLanguageBtnClick);
  // A tap beside the window confirms too.
  SceneObject& beside = frame.root->AddChild("Beside");
  // PointerTest reaches the popup through the title's `selectLanguagePopup` and not through
  // `popup`, so the title must hold this popup before a tap can arrive.
  beside.Add<PointerTest>();
  // Keeps a tap on the bare parts of the window from counting as one beside it.
  frame.panel->Add<InputBlocker>();
  // "Beside" was added after the panel and would lie over it, taking the taps meant for the list
  // and the button.
  frame.panel->BringToFront();

  popup->checkImage = Glyph(confirm->Object(), "check", Place::At(Anchor::Left, {30, 0}, {54, 54}), kWhite);
  // Hidden until OnLanguageBtnClick shows it as the sign that the choice is confirmed.
  popup->checkImage->SetActive(false);
  return popup;
}
