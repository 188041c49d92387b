// The script fixture, with short ways to write visual-novel rows and to reach the layer's parts.
#pragma once

#include "engine/scene/scene_object.h"
#include "story/vn/character_image.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"
#include "tests/support/driver.h"
#include "tests/support/game/script_test.h"

namespace test {

constexpr int kNara = 10101, kIlan = 20101, kTeo = 30101, kSoren = 40101;

// Later arguments are optional, so Talk(5, "Hi") gives a row with no portrait, no slots and name
// code 0.
inline ScriptRow Talk(int num, std::string line, int portrait = 0, std::vector<CommandSlot> slots = {}) {
  // The portrait's leading digit picks the name code: 10101 / 10000 is 1, which gives 1000, and
  // 40101 gives 1003. A portrait below kNara, the default 0 among them, gets name code 0.
  const int nameCode = portrait >= kNara ? 999 + portrait / 10000 : 0;
  return {.num = num,
          .type = NodeType::VnTalkBox,
          .line = std::move(line),
          .slots = std::move(slots),
          .nameCode = nameCode,
          .thumbnail = portrait};
}

inline ScriptRow Figure(int num, int portrait, CommandSlot slot, float delay = 0.2f, std::string line = {}) {
  return {.num = num,
          .type = NodeType::VnCharacter,
          .line = std::move(line),
          .slots = {std::move(slot)},
          .delay = delay,
          .thumbnail = portrait};
}

inline ScriptRow StageEvent(int num, CommandSlot slot, float delay = 0) {
  return {.num = num, .type = NodeType::VnEvent, .slots = {std::move(slot)}, .delay = delay};
}

inline ScriptRow Silent(int num, std::vector<CommandSlot> slots, std::vector<int> next = {}) {
  return {.num = num, .type = NodeType::VnBlank, .next = std::move(next), .slots = std::move(slots)};
}

// Both entries of `next` are 9000, so the row names the same target twice.
inline ScriptRow Choice(int num) {
  return {.num = num, .type = NodeType::VnSelect, .line = "Stay/Go", .next = {9000, 9000}};
}

class VnTest : public ScriptTest {
 protected:
  using C = Command;
  using P = Parameter;

  static VNUIComponent& Vn() { return *Player().vnUIComponent; }
  static VnImageUIComponent& Stage() { return *Vn().vNImageUIComponent; }
  static VNTalkBoxUIComponent& TalkBox() { return *Vn().vNTalkBoxUIComponent; }
  static std::string Line() { return TalkBox().talkBoxText->GetText(); }

  // Late enough not to be taken for the last tap.
  static void TapStage() {
    Wait(0.15f);
    // Points count from the bottom left in layout units, so x = 8 lies close to the left edge.
    TapAt({8, 1000});
  }

  // By slot; 0 for an empty one.
  static std::array<int, 3> ShownPortraits() {
    // Hidden figures are skipped, so their slots stay 0. Should two active figures share a slot,
    // the later one in the list wins here, while FigureIn returns the first. A slot outside 0 to 2
    // makes `at` throw.
    std::array<int, 3> portraits{};
    for (const Ref<CharacterImage>& figure : Stage().characterImages) {
      if (figure->IsActive()) portraits.at(figure->posId) = figure->thumbnail;
    }
    return portraits;
  }

  // Throws when the slot is empty, so that a test fails with a reason instead of reading a missing
  // figure. The reference does not keep the figure alive.
  static CharacterImage& FigureIn(int slot) {
    for (const Ref<CharacterImage>& figure : Stage().characterImages) {
      if (figure->IsActive() && figure->posId == slot) return *figure;
    }
    throw StepFailed(fmt::format("no figure stands in slot {}", slot));
  }

  // Joins the saved staging into one string, so that a single comparison covers it. It reads the
  // save and not the screen, so it may differ from ShownPortraits.
  static std::string SavedStage() {
    const DataManager& save = Save();
    return fmt::format("{} {} {} last {} | {} | {} | {} | {} | zoom {} {} {} at {}", save.GetSkipCharacterThumbnail(0),
                       save.GetSkipCharacterThumbnail(1), save.GetSkipCharacterThumbnail(2),
                       save.LastCharacterThumbnail(), save.SkipBackGroundStr(), save.SkipBackGroundEffectStr(),
                       save.SkipVnillustrationStr(), save.SkipBgmStr(), save.GetSkipZoomScale(0),
                       save.GetSkipZoomScale(1), save.GetSkipZoomScale(2), save.SkipZoomYpos());
  }

  static std::vector<int> BacklogRows() {
    std::vector<int> rows;
    // The remainder drops whole multiples of the span from the id: with a span of 10000, an id of
    // 30012 would give 12.
    for (const SavedChatData& entry : Player().m_VnLogDataList) rows.push_back(entry.id % Save().RowIdSpan());
    return rows;
  }
};

}  // namespace test
