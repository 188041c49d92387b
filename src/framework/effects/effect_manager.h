// Shows the game's short-lived feedback: tap bursts, focus rings, short messages, currency floaters, stat badges, the
// buff panel and the loading overlay.
#pragma once

#include <string>

#include "data/tables/row_enums.h"
#include "engine/scene/template.h"

class BuffEffectPanel;
struct Item;

class EffectManager : public Component {
 public:
  static Ref<EffectManager> Ins();

  // The ring is the caller's, to give back with `Pool::Recycle`. At scale 1 it is 240 units across.
  Ref<SceneObject> ShowCicleFocusEffect(SceneObject& parent, Vec2 pos, Vec2 scale);
  void ShowAdLoadFailText();
  void ShowAlertText(const std::string& str);
  void ShowAlertText2(const std::string& str);
  void ShowBuffEffect(const Item& item);
  // `cost` is the signed change.
  void ShowMoneyEffect(PriceType priceType, int cost, bool isNoti);
  void LoadingEffectSetActive(bool flag);
  void ShowVnSelectAddStat(int charId, int increase, Vec2 pos);

  Template clickEffect2;
  float defaultTime = 0.05f;  // the shortest time between two tap bursts
  Template alertMessagePanel;
  Template alertMessagePanel2;
  Ref<BuffEffectPanel> buffEffectPanel;
  Template moneyEffect;
  Ref<SceneObject> moneyEffectTr;
  Ref<SceneObject> loadingEffectPanel;
  Template addStatEffect;
  Template circleFocusPrefab;
  Ref<SceneObject> targetRectTr;  // holds the tap bursts

 protected:
  void OnUpdate() override;

 private:
  float spawnsTime = 0;
};
