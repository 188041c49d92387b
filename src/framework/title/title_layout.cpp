/*
 * Builds the title screen and the splash, and fills the fields through which their components
 * reach the controls. BuildTitleScreen creates the LoadingUIComponent first and passes it to the
 * helpers, each of which adds one part below it and stores the references. Parts that must wait
 * for their moment, such as the message box and the sign-in buttons, are built hidden. The order
 * of creation matters, because later children lie over earlier ones.
 */
#include "framework/title/title_layout.h"

#include "core/version_info.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "framework/theme/theme.h"
#include "framework/title/agree_to_terms_popup.h"
#include "framework/title/bundle_download_panel.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/select_language_popup.h"
#include "framework/title/sign_in_button.h"
#include "framework/title/splash_logo_animation.h"
#include "framework/title/title_widgets.h"

using namespace theme;
using qirn::ui::LoadingUIComponent;
namespace Title = qirn::ui::Title;

namespace {

constexpr int kSignInButtonCount = 4;  // the most that any platform offers

// Fades its text down and up again for as long as it is shown.
class Breathing : public Component {
 protected:
  void OnEnable() override {
    text = Object().Get<Text>();
    // A fade that was stopped halfway leaves the text dim, and the next one would swing between
    // that value and 0.62. Starting at 1 restores the full range; down and up again takes 2.2
    // seconds.
    text->SetAlpha(1);
    tween::Fade(*text, 0.62f, 1.1f).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, LoopType::Yoyo);
  }
  // The fade has no end of its own, so without this each showing would add another one to the same
  // text.
  void OnDisable() override { tween::Kill(text); }

 private:
  Ref<Text> text;
};

void AddPicture(LoadingUIComponent& title) {
  title.titleImage = Picture(title.Object(), "Picture", Place::Fill(), SpriteFit::Cover);
  // A wide window cuts off the sea rather than the logo.
  title.titleImage->Object().SetPivot({0.5f, 0.8f});
  auto& picture = title.titleImage->Object().Add<Title::TitleImage>();
  picture.image = title.titleImage;
  picture.kor = Sprite::Resource("Title/title_kor");
  picture.eng = Sprite::Resource("Title/title_eng");
}

void AddLoadingLine(LoadingUIComponent& title) {
  SceneObject& line = title.Object().AddChild("Progress", Place::At(Anchor::Bottom, {0, 90}, {420, 70}));
  const Ref<Image> magnifier = Glyph(line, "magnifier", Place::Around(Anchor::Left, {50, 0}, {56, 56}), kLantern);
  title.magnifierIcon = magnifier->Object().Add<Animator>();
  title.magnifierIcon->AddState(LoadingUIComponent::kMagnifierState, AnimationClip::Load("magnifier"));

  // The insets keep the text clear of the magnifier on the left and the hourglass on the right.
  const Ref<Text> text = Label(line, "LoadingText", "", Place::Fill({.left = 120, .right = 80}), Left(OverArt(kBody)));
  title.loadingText = text->Object().Add<Title::LoadingText>();
  title.loadingText->loadingText = text;

  const Ref<Image> hourglass = Glyph(line, "hourglass", Place::Around(Anchor::Right, {-50, 0}, {48, 48}), kLantern);
  title.loadingIcon = hourglass->Object().Add<Title::SandGlass>();
  title.loadingIcon->icon = hourglass;
  // Needs `icon`, so it comes after it. The hourglass runs from here until the start-up sequence
  // calls End.
  title.loadingIcon->Begin();
}

void AddMessageBox(LoadingUIComponent& title) {
  SceneObject& box = title.Object().AddChild("MessageBox", Place::At(Anchor::Bottom, {0, 170}, {920, 220}));
  // Hidden before the text gets its Breathing, whose fade therefore starts when the box is shown.
  box.SetActive(false);
  title.continueText = Label(box, "Continue", "", Place::TopStrip(100), OverArt(kTitle));
  // Must sit on the same object as the text, since Breathing looks for it there.
  title.continueText->Object().Add<Breathing>();
  Divider(box, Place::Centered({520, 20}, {0, -10}));
  title.soundText = Label(box, "Sound", "", Place::BottomStrip(70), Tinted(Sized(kBody, 34), kSeaGlass));
}

void AddSignInButtons(LoadingUIComponent& title) {
  SceneObject& group = title.Object().AddChild("SignInButtons", Place::At(Anchor::Bottom, {0, 200}, {720, 560}));
  group.SetActive(false);
  group.Add<VerticalLayout>(StackOptions{.spacing = kGap, .align = Anchor::Bottom, .stretch = true});
  // These buttons are blanks, with no label and no action until SignInButton::SetData gives them a
  // way of signing in.
  for (int i = 0; i < kSignInButtonCount; ++i) {
    const Ref<UiButton> button = TextButton(group, "SignIn", "", Place::TopStrip(kButtonHeight), ButtonKind::Quiet);
    SignInButton& signIn = button->Object().Add<SignInButton>();
    signIn.button = button;
    signIn.iconImage = AddGlyph(*button, "account");
    title.signinBtns.emplace_back(signIn);
  }
  title.signInBtnObj = group;
  const Sprite account = GlyphSprite("account");
  // One entry for each handler in SignInButton::SetData, in the same order: guest, then the three
  // account services, which share a picture. A shorter list would make its `at` throw.
  title.signInIconSprite = {GlyphSprite("guest"), account, account, account};
}

}  // namespace

Ref<LoadingUIComponent> BuildTitleScreen(SceneObject& mainCanvas) {
  SceneObject& screen = mainCanvas.AddChild("Title");
  screen.Add<Image>(kNight);
  auto& title = screen.Add<LoadingUIComponent>();
  AddPicture(title);
  Scrim(screen, "Shade", Place::BottomStrip(640), kNight.WithAlpha(0), kNight);
  AddLoadingLine(title);
  AddMessageBox(title);
  AddSignInButtons(title);
  Label(screen, "Version", fmt::format("v{}", CoreSystem::VersionInfo::version),
        Place::At(Anchor::BottomRight, {-36, 24}, {240, 44}),
        Aligned(Tinted(Sized(kCaption, 26), kPaper.WithAlpha(0.5f)), Anchor::Right));

  // Added last, so that the dialogs opened in it cover the rest of the title.
  title.popupParent = screen.AddChild("Dialogs");
  // Built at once because the title refers to it directly; the two below are templates, from which
  // a dialog is made when it is needed.
  title.selectLanguagePopup = BuildLanguagePopup(*title.popupParent);
  title.agreeToTermsPopupPrefab = Template("AgreeToTermsPopup", BuildTermsPopup);
  title.bundleDownloadPanelPrefab = Template("BundleDownloadPanel", BuildDownloadPanel);
  return title;
}

Ref<SplashLogoAnimation> BuildSplash(SceneObject& parent) {
  SceneObject& screen = parent.AddChild("Splash");
  auto& splash = screen.Add<SplashLogoAnimation>();
  // On the root, so that fading it takes the backdrop along with the logo. The logo's own alpha is
  // used for the fade-in, during which the backdrop must stay solid.
  splash.canvasGroup = screen.Add<CanvasGroup>();
  Backdrop(screen, kNight);
  splash.iconImage = Picture(screen, "Logo", Place::Centered({720, 720}, {0, 60}));
  splash.iconImage->SetSprite(Sprite::Resource("Title/splash_logo"));
  return splash;
}
