/*
 * Builds the menu section for messages, popups, animations, small effects, the game-data client
 * and two sound players. Each Show function fills a stage with buttons whose actions run later, so
 * what those actions capture is a handle, a saved place or an object that lives under the stage.
 * EffectEntries ties the functions to their titles and marks the entries that need the lobby. The
 * two sound entries play music of their own, and start the game's again when their stage is left.
 */
#include "core/app_main.h"
#include "core/define.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "devtools/dev_entries.h"
#include "engine/motion/animator.h"
#include "engine/scene/local.h"
#include "engine/ui/layouts.h"
#include "framework/effects/click_effect.h"
#include "framework/effects/effect_lifetimes.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/notification_utility.h"
#include "framework/popups/item_buy_popup_message.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/sound_players/global_sound_component.h"
#include "framework/sound_players/sound_manager2.h"
#include "framework/theme/theme.h"
#include "framework/transitions/transition_component.h"
#include "framework/widgets/button_alpha_fade_effect.h"
#include "framework/widgets/select_cell_cost.h"
#include "online/connectivity/request_review_manager.h"
#include "online/game_data/user_game_data_storage.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/settings/setting_ui_component.h"

namespace {

using qirn::UIExtension::PopupMessageUtility;

// Both sound entries play these two clips, so the players can be compared on the same material.
constexpr const char* kSampleMusic = "bgm_festival";
constexpr const char* kSampleSound = "efm_bell";

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

// The actions look up their singletons at the press and capture nothing from the stage.
void ShowMessages(DevStage& stage) {
  using qirn::util::NotificationUtility;
  Explain(stage, "bell", "Toasts come in at the top, and alerts rise in the middle.");
  stage.AddAction("Album toast", [] { NotificationUtility::Ins()->AppendGallery(0); });
  stage.AddAction("Toast of a bare kind",
                  [] { NotificationUtility::Ins()->Append(NotificationUtility::MessageType::GalleryUnlocked); });
  stage.AddAction("Alert", [] { EffectManager::Ins()->ShowAlertText("The tide is turning."); });
  stage.AddAction("Second alert", [] { EffectManager::Ins()->ShowAlertText2("The tide has turned."); });
  stage.AddAction("Flash", [] { qirn::util::TransitionComponent::Ins()->Flash(); });
}

void ShowPopups(DevStage& stage) {
  Explain(stage, "question", "The review prompt ends by opening the store page or a support mail.");
  stage.AddAction("Purchase question", [] {
    const auto popup =
        PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::ItemBuy).As<ItemBuyPopupMessage>();
    // Both buttons get the popup's own closing callback, so neither answer starts a purchase here.
    popup->SetupElement("Buy a honey bun?", "Nothing is charged.", "Buy", popup->ThenClose(), "Cancel",
                        popup->ThenClose());
  });
  stage.AddAction("Review prompt", qirn::util::RequestReviewManager::RequestMore);
  stage.AddAction("Notice window", [] { AppMain::Ins()->SceneManager().DoShowGameLinkWindow(); });
  stage.AddAction("Notice, from the settings", [] { Hub().settingUIComponent->NoticePopOpen(); });
}

void ShowGameDataClient(DevStage& stage) {
  using namespace Orvendel::API::UserGameData;
  Explain(stage, "download",
          "Talks to the service under [game_data] in the configuration; without one, each request fails.");
  // The account is set while the stage is built, so it is in place before Save or Load can be
  // pressed.
  Local<UserGameDataContainer>().SetAccount("developer@example.com", "");
  stage.AddAction("Save", [] {
    // Goes up before the request is sent, because the reply comes through a callback.
    UserGameDataStorage::Instance().DoShowWaitingPopUp();
    Local<UserGameDataContainer>().Save(std::to_string(DataManager::Ins()->Id()), [](const ResponseData& response) {
      UserGameDataStorage::Instance().OnSaveComplete(response);
    });
  });
  stage.AddAction("Load", [] {
    UserGameDataStorage::Instance().DoShowWaitingPopUp();
    Local<UserGameDataContainer>().Load([](const ResponseData& response) {
      // The reply is handled first, then the waiting popup closes, and only then does the outcome
      // open. The outcome names the result code and adds the returned data on a second line when
      // there is any.
      UserGameDataStorage::Instance().OnLoadComplete(response);
      UserGameDataStorage::Instance().DoCloseWaitingPopUp();
      std::string outcome = "Loading: " + NameOf(response.ResultCode);
      if (!response.GameData.empty()) outcome += "\n" + response.GameData;
      PopupMessageUtility::Ins()->CreateOneButtonPopup(outcome);
    });
  });
}

void ShowPresets(DevStage& stage) {
  SceneObject& board = stage.area->AddChild("Board", Place::Centered({960, 620}));
  // The six cards make two rows of three. They take 3 * 290 + 2 * 30 = 930 of the board's 960 in
  // width, and 2 * 290 + 30 = 610 of its 620 in height, so a larger cell or a seventh card would
  // no longer fit.
  board.Add<GridLayout>(GridOptions{.cellSize = {290, 290}, .spacing = {30, 30}, .columns = 3});
  std::vector<Ref<CanvasGroup>> cards;
  for (const char* glyph : {"bell", "letter", "clock", "heart", "star", "gift"}) {
    SceneObject& card = theme::Panel(board, "Card", Place::Centered({}));
    theme::Glyph(card, glyph, Place::Centered({150, 150}), theme::kTide);
    // The handles are collected in the order of the glyphs, and the action below keeps its own
    // copy of the list after this function returns.
    cards.emplace_back(card.Add<CanvasGroup>());
  }
  SceneObject& envelope =
      theme::Glyph(*stage.area, "mail", Place::Centered({100, 100}, {400, 420}), theme::kCoral)->Object();

  stage.AddAction("Grow in turn", [cards] { AppMain::Ins()->CanvasGroupAnimationTest(cards); });
  // Works as a toggle on the current scale. From 1 the board shrinks to 0.6; the next press finds
  // 0.6, which is below 0.8, and grows it back to 1. A press in the middle of a tween goes by the
  // scale reached so far.
  stage.AddAction(
      "Scale", [&board] { AppMain::Ins()->TweenTest(board, Ease::OutBack, board.Scale().x < 0.8f ? 1 : 0.6f, 0.5f); });
  stage.AddAction("Slide out", [&board] { Hub().SwitchTab(board, -1); });
  stage.AddAction("Slide in", [&board] { Hub().SwitchTab(board, 1); });
  // The place is stored when the button is made, before a flight can have moved the envelope. Each
  // press ends the running tween first, since it could go on moving the envelope, then restores
  // place and scale so that the flight starts from the same state.
  stage.AddAction("Mail flies in", [&envelope, home = envelope.GetPlace()] {
    tween::Kill(envelope);
    envelope.SetPlace(home);
    envelope.SetScale(1);
    AppMain::Ins()->MailImageAnim(envelope);
  });
}

// Used as a template's builder: it returns the effect, which sits on the same object as the star
// that serves as its sprite.
ClickEffect& BuildSpeck(SceneObject& parent) {
  const Ref<Image> star = theme::Glyph(parent, "sparkle", Place::Centered({400, 400}));
  auto& speck = star->Object().Add<ClickEffect>();
  speck.sprite = star;
  speck.moveSpeed = 6;
  speck.colors = {theme::kCoral, theme::kTide, theme::kBrass};
  return speck;
}

ParticleSelfDespawn& BuildFireworks(SceneObject& parent) {
  SceneObject& object = parent.AddChild("Fireworks", Place::Centered({}));
  object.SetScale(0.5f);
  auto& life = object.Add<ParticleSelfDespawn>();
  // Named once and read again when the clip is added, so the state that the component holds and
  // the one the animator knows cannot differ.
  life.state = "Burst";
  life.particle = object.Add<Animator>();
  life.particle->AddState(life.state, AnimationClip::Load("fireworks"));
  return life;
}

// Reached through Local, so repeated presses spawn from the same two templates instead of making
// new ones for each press.
struct PooledSamples {
  Template speck{"Speck", BuildSpeck};
  Template fireworks{"Fireworks", BuildFireworks};
};

void ShowSmallEffects(DevStage& stage) {
  // Specks for one press. As a constant expression it can be used in the lambda below without
  // being captured.
  constexpr int kSpecks = 12;
  SceneObject& sky = theme::Panel(*stage.area, "Sky", Place::Fill(), {.color = theme::kNight});
  const auto pulsing = theme::TextButton(sky, "Pulsing", "A pulsing button",
                                         Place::At(Anchor::Top, {0, -60}, {560, theme::kButtonHeight}));
  pulsing->Object().Add<ButtonAlphaFadeEffect>().m_Button = pulsing;
  // The price tag is built on the button's own object, so it moves and goes with the button.
  const theme::PriceTag price =
      theme::Price(pulsing->Object(), "Cost", Place::Around(Anchor::Right, {110, 0}, {170, 70}));
  price.icon->SetSprite(DataBaseManager::GetPriceTypeSprite(PriceType::Ticket));
  price.root->Add<SelectCellCost>().SetData(0, 3);
  SceneObject& moment = theme::Glyph(sky, "hourglass", Place::Centered({200, 200}, {-240, -200}))->Object();
  moment.Add<SelfDisActive>();

  stage.AddAction("Specks", [&sky] {
    for (int i = 0; i < kSpecks; ++i) Pool::Spawn(Local<PooledSamples>().speck, sky);
  });
  stage.AddAction("Particles", [&sky] { Pool::Spawn(Local<PooledSamples>().fireworks, sky); });
  // The glyph is only hidden, so the same object can be switched on again for another run.
  stage.AddAction("Hides itself", [&moment] { moment.SetActive(true); });
  // This one is gone after its run, so each press has to build a new glyph with a new component.
  stage.AddAction("Destroys itself", [&sky] {
    theme::Glyph(sky, "heart", Place::Centered({200, 200}, {240, -200}), theme::kCoral)->Object().Add<SelfRelase>();
  });
}

void ShowSoundManager2(DevStage& stage) {
  using qirn::media::SoundManager2;
  Explain(stage, "sound", "Makes its items on demand, and caps how many sounds play at once.");
  // The calls below are static and name no player, so one is created and woken before the first of
  // them. As a child of the stage it is destroyed together with it.
  stage.Object().AddChild("Player").Add<SoundManager2>().Object().Wake();
  SoundManager2::AddRandomSoundGroup("harbor", {"efm_wave", "efm_splash", "efm_horn"});
  stage.AddAction("Music", [] { SoundManager2::PlayMusic(kSampleMusic); });
  stage.AddAction("Stop the music", [] { SoundManager2::StopMusic(1); });
  stage.AddAction("Sound", [] { SoundManager2::PlaySound(kSampleSound); });
  stage.AddAction("One of a group", [] { SoundManager2::PlayRandomSoundGroup("harbor"); });
  stage.AddAction("Pause all", [] { SoundManager2::PauseAll(0.3f); });
  stage.AddAction("Resume all", [] { SoundManager2::UnPauseAll(0.3f); });
  // LeaveStage raises this event before it destroys the stage, so the player is still there for
  // these calls. A pause that was left on is lifted without a fade, and the game's music starts
  // last.
  stage.onLeave.Add(stage, [] {
    SoundManager2::UnPauseAll(0);
    SoundManager2::TotalLimitSoundPlay(0);
    Hub().DoInitBgm();
  });
}

void ShowGlobalSound(DevStage& stage) {
  Explain(stage, "music", "Plays through three sources of its own.");
  // The game's music is stopped first, or it would play on under the sample. The handler at the
  // end of this function starts it again.
  qirn::media::SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  const auto player = qirn::util::BuildGlobalSound(stage.Object());
  stage.AddAction("Music", [player] { player->PlayBackgroundMusic(kSampleMusic, true, false, false); });
  stage.AddAction("Stop the music", [player] { player->StopBackgroundMusic(false, false); });
  stage.AddAction("Sound", [player] { player->PlayEffectSound(kSampleSound); });
  stage.AddAction("Click", [player] { player->PlayButtonClick(); });
  stage.onLeave.Add(stage, [] { Hub().DoInitBgm(); });
}

}  // namespace

// An entry with just a title and a function fills show and leaves handOver empty, which is how
// Choose knows that it needs a stage. The lobby entrance uses handOver instead, so no stage covers
// the lobby while it animates. Its action uses the lobby without a test and therefore relies on
// needsLobby.
DevSection EffectEntries() {
  return {
      "Effects, popups and sound",
      {{"Toasts and alerts", ShowMessages},
       {"Popups", ShowPopups},
       {"Animation presets", ShowPresets},
       {"Small effects", ShowSmallEffects},
       {.title = "Lobby entrance", .handOver = [] { Hub().lobbyUIComponent->PlayUIAnimation(); }, .needsLobby = true},
       {"Game-data client", ShowGameDataClient},
       {.title = "Sound pool", .show = ShowSoundManager2, .needsLobby = true},
       {.title = "Global sound", .show = ShowGlobalSound, .needsLobby = true}}};
}
