/*
 * Turns the cards by timer or by button; both ways end in `SetData`, which also restarts the
 * timer.
 */
#include "framework/title/bundle_download_panel.h"

#include "core/string_table.h"
#include "engine/os/time.h"

void BundleDownloadPanel::OnEnable() {
  currentIndex = 0;
  SetData();
}

void BundleDownloadPanel::OnUpdate() {
  currentTime += Time::Delta();
  if (currentTime >= targetTime) OnRightBtnClick();
}

void BundleDownloadPanel::SetData() {
  currentTime = 0;
  const BundleCharacterData& card = bundleCharacterDatas.at(currentIndex);
  image->SetSprite(card.sprite);
  profileText->SetText(BaseDBLang(card.desc));
  descText->SetText(BaseDBLang(card.desc2));
  descText2->SetText(BaseDBLang(card.desc3));
  for (const BundleCharacterData& each : bundleCharacterDatas) each.sprite.Preload();
}

void BundleDownloadPanel::Turn(int step) {
  const int count = static_cast<int>(bundleCharacterDatas.size());
  // Adding `count` keeps a step to the left from going negative: with 4 cards, 0 - 1 + 4 gives 3,
  // and 3 + 1 + 4 wraps to 0.
  if (count > 0) currentIndex = (currentIndex + step + count) % count;
  SetData();
}
