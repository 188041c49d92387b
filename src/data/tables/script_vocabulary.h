// The words a story script is made of: what a row shows, what its command slots do, and what they act on.
// The numbers are stored in table files and never change.
#pragma once

namespace TagManager::Table::Tag {

enum class NodeType : int {
  Blank = 0,
  NormalDialog = 1,
  Monolog = 2,
  Animation = 3,
  Select = 4,
  TimeSelect = 5,
  SystemMessage = 6,
  Image = 7,
  Artifact = 8,
  Stat = 9,
  Image_ForcePopup = 10,
  Blank_Playsound = 11,
  NormalDialog_Focused = 12,
  SystemMessage2 = 13,
  Space = 14,
  AchievementImg = 15,
  Random = 16,
  Event = 17,
  VnBlank = 18,
  VnTalkBox = 19,
  VnSystemMessage = 20,
  VnSelect = 21,
  VnTimeSelect = 22,
  VnAnimation = 23,
  VnImage = 24,
  VnMonolog = 25,
  VnCharacter = 26,
  VnUpImage = 27,
  VnBlankClear = 28,
  VnEvent = 29,
  VnMonologMini = 30,
  VnImageSelect = 31,
};

enum class Command : int {
  None = 0,
  Contains = 1,
  Unlock = 2,
  Show = 3,
  Set = 4,
  Play = 5,
  Stop = 6,
  Add = 7,
  Sub = 8,
  Is = 9,
  Bigger = 10,
  BiggerOrEqual = 11,
  Less = 12,
  LessOrEqual = 13,
  Transite = 14,
  SnapToTop = 15,
  Insert = 16,
  Disable = 17,
  Param = 18,
  Clear = 19,
  In = 20,
  Out = 21,
  Move = 22,
  Shake = 23,
  Zoom = 24,
  PunchScale = 25,
};

enum class Parameter : int {
  None = 0,
  Event = 1,
  Gallery = 2,
  GalleryHint = 3,
  End = 4,
  Dream = 5,
  Death = 6,
  Route = 7,
  BGM = 8,
  EFM = 9,
  Character = 10,
  StatToStat = 11,
  Prologue = 12,
  Dream2 = 13,
  PushAlram = 14,
  CharacterInfo = 15,
  Background = 16,
  FadeIn = 17,
  FadeOut = 18,
  Lobby = 19,
  Goods1 = 20,  // tickets
  Stat = 21,
  Item = 22,
  Direct = 23,
  VnBackground = 24,
  Left = 25,
  Right = 26,
  Center = 27,
  Camera = 28,
  Vibrate = 29,
  Goods2 = 30,  // gems
  VnBackgroundEffect = 31,
  SideStory = 32,
  VnTalkBox = 33,
  All = 34,
  Vnillustration = 35,
};

// A row of the visual-novel stage, as opposed to the chat.
constexpr bool IsVnNode(NodeType type) { return type >= NodeType::VnBlank; }

constexpr bool IsChoiceNode(NodeType type) {
  return type == NodeType::Select || type == NodeType::TimeSelect || type == NodeType::VnSelect ||
         type == NodeType::VnTimeSelect || type == NodeType::VnImageSelect;
}

// A command that tests something and so picks the row's branch.
constexpr bool IsCondition(Command command) {
  return command == Command::Contains || (command >= Command::Is && command <= Command::LessOrEqual);
}

}  // namespace TagManager::Table::Tag

using TagManager::Table::Tag::Command;
using TagManager::Table::Tag::NodeType;
using TagManager::Table::Tag::Parameter;
