// One row of the story script.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/tables/row_fields.h"
#include "data/tables/script_vocabulary.h"

// A copy of one of a row's four command slots.
struct CommandSlot {
  Command command = Command::None;
  Parameter param = Parameter::None;
  std::string value;
};

struct ChatData {
  static constexpr int kSlotCount = 4;

  int num = 0;       // chapter * Define::DIGIT_VAR() + row number
  int position = 0;  // 0 centre, 1 left, 2 right
  NodeType type = NodeType::Blank;
  int thumbnail = 0;  // portrait code: character id + body * 100 + head; 0 none
  int nameCode = 0;   // text id of the speaker's name; 0 none
  bool selectIndexRandom = false;
  std::vector<int> nextIndices;  // [0] next, [1] when a condition fails, [k] option k; an id of 0 ends the flow
  Command command1 = Command::None;
  Parameter param1 = Parameter::None;
  std::string value1;
  Command command2 = Command::None;
  Parameter param2 = Parameter::None;
  std::string value2;
  Command command3 = Command::None;
  Parameter param3 = Parameter::None;
  std::string value3;
  Command command4 = Command::None;
  Parameter param4 = Parameter::None;
  std::string value4;
  float delay = 0;  // seconds before the row shows

  ROW_FIELDS(num, position, type, thumbnail, nameCode, selectIndexRandom, nextIndices, command1, param1, value1,
             command2, param2, value2, command3, param3, value3, command4, param4, value4, delay);

  int Num() const { return num; }

  // `index` counts from 0; outside the four slots the result is an empty slot.
  CommandSlot Slot(int index) const {
    switch (index) {
      case 0:
        return {command1, param1, value1};
      case 1:
        return {command2, param2, value2};
      case 2:
        return {command3, param3, value3};
      case 3:
        return {command4, param4, value4};
      default:
        return {};
    }
  }
  std::array<CommandSlot, kSlotCount> Slots() const { return {Slot(0), Slot(1), Slot(2), Slot(3)}; }
};
