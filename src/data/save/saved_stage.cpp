// The visual-novel stage as the player left it.
#include "data/save/data_manager.h"
#include "data/save/save_keys.h"

using namespace save_keys;

namespace qirn::util {
namespace {

// Also the fallback when a portrait key was never written, so a fresh save and a reset one read
// the same.
constexpr int kNoPortrait = -1;

}  // namespace

// Puts the side story's stage under keys of its own, so playing one leaves the main story's stage
// intact. The music key, for example, becomes "sideskipBgmStr". The result follows isSideStory at
// the moment of the call, so that flag must be right before any getter or setter here is used.
std::string DataManager::StageKey(std::string_view key) const {
  return (isSideStory ? kSidePrefix : "") + std::string(key);
}

int DataManager::GetSkipCharacterThumbnail(int slot) const {
  // The slot number ends the key: slot 2 reads "skipCharacterThumbnail2", or
  // "sideskipCharacterThumbnail2" in a side story.
  return Preferences().GetInt(StageKey(kStagePortrait) + std::to_string(slot), kNoPortrait);
}

void DataManager::SetSkipCharacterThumbnail(int slot, int thumbnail) {
  Preferences().SetInt(StageKey(kStagePortrait) + std::to_string(slot), thumbnail);
}

int DataManager::LastCharacterThumbnail() const { return Preferences().GetInt(StageKey(kStageSpeaker), kNoPortrait); }

void DataManager::SetLastCharacterThumbnail(int thumbnail) { Preferences().SetInt(StageKey(kStageSpeaker), thumbnail); }

std::string DataManager::SkipBackGroundStr() const { return Preferences().GetString(StageKey(kStageBackground)); }

void DataManager::SetSkipBackGroundStr(const std::string& name) {
  Preferences().SetString(StageKey(kStageBackground), name);
}

std::string DataManager::SkipVnillustrationStr() const { return Preferences().GetString(StageKey(kStageIllustration)); }

void DataManager::SetSkipVnillustrationStr(const std::string& name) {
  Preferences().SetString(StageKey(kStageIllustration), name);
}

std::string DataManager::SkipBackGroundEffectStr() const { return Preferences().GetString(StageKey(kStageEffect)); }

void DataManager::SetSkipBackGroundEffectStr(const std::string& name) {
  Preferences().SetString(StageKey(kStageEffect), name);
}

std::string DataManager::SkipBgmStr() const { return Preferences().GetString(StageKey(kStageMusic)); }

void DataManager::SetSkipBgmStr(const std::string& name) { Preferences().SetString(StageKey(kStageMusic), name); }

float DataManager::GetSkipZoomScale(int slot) const {
  // A slot that was never saved reads as scale 1, the same value that ResetVnSkipData writes.
  return Preferences().GetFloat(StageKey(kStageZoom) + std::to_string(slot), 1);
}

void DataManager::SetSkipZoomScale(int slot, float scale) {
  Preferences().SetFloat(StageKey(kStageZoom) + std::to_string(slot), scale);
}

float DataManager::SkipZoomYpos() const { return Preferences().GetFloat(StageKey(kStageZoomY)); }

void DataManager::SetSkipZoomYpos(float y) { Preferences().SetFloat(StageKey(kStageZoomY), y); }

// Works through the setters, so it resets the stage of whichever story isSideStory selects and
// leaves the other one's portraits, pictures and zoom alone.
void DataManager::ResetVnSkipData() {
  const SaveBatch batch;
  for (int slot = 0; slot < skipCharacterCnt; ++slot) SetSkipCharacterThumbnail(slot, kNoPortrait);
  SetLastCharacterThumbnail(kNoPortrait);
  SetSkipBackGroundStr("");
  SetSkipVnillustrationStr("");
  SetSkipBackGroundEffectStr("");
  SetSkipBgmStr("");
  for (int slot = 0; slot < skipZoomCnt; ++slot) SetSkipZoomScale(slot, 1);
  SetSkipZoomYpos(0);
  // The side story's music is the exception: it is cleared from the main story too, where the
  // setter above reaches the main key alone.
  Preferences().SetString(std::string(kSidePrefix) + kStageMusic, "");
}

}  // namespace qirn::util
