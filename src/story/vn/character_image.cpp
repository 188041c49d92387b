/*
 * Builds a figure from a portrait code through table lookups, then lights or dims it as the
 * speaker changes. SetData has to run first, since SetOrderLayer compares the speaker with the
 * charId stored there and saves the thumbnail.
 */
#include "story/vn/character_image.h"

#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/scene/scene_object.h"
#include "online/assets/addressable_manager.h"

void CharacterImage::SetData(int portraitCode) {
  thumbnail = portraitCode;
  charId = DataBaseManager::GetCharacterID(thumbnail);
  const int bodyId = DataBaseManager::GetBodyId(thumbnail);
  yOffSet = DataBaseManager::GetCharacterYOffSet(charId, bodyId);
  Object().SetScale(DataBaseManager::GetCharacterScale(charId));
  charImage->Object().SetLocalPosition(DataBaseManager::GetBodyPos(charId, bodyId));

  AddressableManager& assets = *AddressableManager::Ins();
  // Sizing is handed over as a callback instead of being called here, so that it can follow the
  // new sprite.
  assets.SetBodySprite(DataBaseManager::GetSourceList(bodyId)->Image, charImage, Tie(charImage, &Image::SetNativeSize));
  if (!headImage) return;
  const RowRef<SourceList> head = Table::SourceList().Find(DataBaseManager::GetHeadId(thumbnail));
  // A code without a head row switches the head off, so the previous figure's head does not stay
  // on the new body.
  headImage->SetEnabled(bool(head));
  if (head) assets.SetHeadSprite(head->Image, headImage, Tie(headImage, &Image::SetNativeSize));
}

void CharacterImage::SetLastLayer() {
  canvasGroup->SetAlpha(1);
  ChangeColor(kWhite);
  Object().BringToFront();
}

void CharacterImage::ChangeColor(Color color) {
  charImage->SetColor(color);
  if (headImage) headImage->SetColor(color);
}

void CharacterImage::SetOrderLayer(int speakerId) {
  if (speakerId != charId) {
    Object().SendToBack();
    return ChangeColor(kGray);
  }
  SetLastLayer();
  DataManager::Ins()->SetSkipCharacterThumbnail(posId, thumbnail);
  DataManager::Ins()->SetLastCharacterThumbnail(thumbnail);
}

void CharacterImage::OnDisable() {
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (!IsActive()) charId = 0;
}
