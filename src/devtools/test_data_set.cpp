/*
 * Writes a small script straight into the chat tables. The builders share a running num, which
 * holds the id of the last row written; Add moves it on by kIdStep, links the row to the id after
 * it unless told otherwise, and stores the row with its optional Korean line. A builder states
 * what sets its row apart and leaves the rest to the defaults of Row. InitDataSet has to run
 * before them, because those defaults draw from its lists.
 */
#include "devtools/test_data_set.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/define.h"
#include "core/util.h"
#include "data/tables/table.h"
#include "engine/os/random.h"
#include "engine/scene/local.h"

namespace {

constexpr int kSpeakerName = 1000;
constexpr int kMissingChapter = 99;
constexpr int kShortDelay = 3;
constexpr const char* kBlackInk = "#000000";

// Empty until InitDataSet fills it, so no Row that draws a position or portrait may be made before
// that.
struct PickLists {
  std::vector<int> m_posList;
  std::vector<int> m_thumList;
};

int RandomPosition() { return Util::RandomPick(Local<PickLists>().m_posList); }
int RandomPortrait() { return Util::RandomPick(Local<PickLists>().m_thumList); }

// What tells one builder's row from another's.
struct Row {
  NodeType type = NodeType::Blank;
  // Drawn anew for each Row that names no position. A builder that gives one skips the draw.
  int position = RandomPosition();
  int portrait = 0;
  int name = 0;
  std::vector<int> next;  // empty: the following id
  CommandSlot first;
  CommandSlot second;
  int delay = 7;
  // Without a value the row gets no entry in the language table.
  std::optional<std::string> line;
};

// Takes the id of the previous row in num and leaves the id of this one. Starting from 0, the
// first row gets kIdStep and by default leads to 2 * kIdStep.
void Add(int& num, Row row) {
  num += TestDataSet::kIdStep;
  // Only an empty list is filled in, so gotos and selections keep their own targets.
  if (row.next.empty()) row.next = {num + TestDataSet::kIdStep};
  const ChatData data =
      TestDataSet::MakeChatData(num, row.position, row.type, row.portrait, row.name, row.next, row.first.command,
                                row.first.param, row.first.value, row.second.command, row.second.param,
                                row.second.value, Command::None, Parameter::None, "", row.delay);
  // Either table can refuse an id it already holds, and the exception makes that visible at once.
  // By then num has moved on, and the chat row may be stored without its line.
  if (!Table::ChatData().Add(data) || (row.line && !Table::ChatLanguage().Add({.num = num, .kor = *row.line})))
    throw std::invalid_argument(fmt::format("the script already has a row {}", num));
}

void AddSpoken(int& num, Row row, const char* color, const std::optional<std::string>& content = {}) {
  // Portrait and speaker are set here whatever the caller passed, and before the description
  // below, which shows the portrait.
  row.portrait = RandomPortrait();
  row.name = kSpeakerName;
  const std::string description = fmt::format("{}/{}/{}", static_cast<int>(row.type), row.position, row.portrait);
  // Add has not moved num yet, so the id shown in the text is worked out ahead. Without content
  // the line describes the row itself: position 1 and portrait 102 give a text that ends in /1/102
  // before the closing slash and tag.
  row.line = fmt::format("<color={}>:{}/{}/</color>", color, num + TestDataSet::kIdStep, content.value_or(description));
  Add(num, std::move(row));
}

void ForceId(int& num, int forceSetNum) {
  // Stops one step short, because Add steps forward before it writes. To force 5 * kIdStep, num
  // becomes 4 * kIdStep and the row lands on the wanted id. With kNextId the count simply goes on.
  if (forceSetNum != TestDataSet::kNextId) num = forceSetNum - TestDataSet::kIdStep;
}

// Slots hold their value as text, so a number such as 10 is stored as "10".
CommandSlot Slot(Command command, Parameter param, int value) { return {command, param, std::to_string(value)}; }
// When it is not wanted the slot carries Command::None, so callers can pass their flag straight
// through.
CommandSlot SnapToTop(bool wanted = true) { return {wanted ? Command::SnapToTop : Command::None}; }
CommandSlot Ending(int id) { return Slot(Command::Show, Parameter::End, id); }
CommandSlot EndingEvent() { return Slot(Command::Set, Parameter::Event, 10); }

}  // namespace

void TestDataSet::SetTestData() {
  // Both tables are emptied first, since Add throws on an id that is already there.
  Table::ChatData().Clear();
  Table::ChatLanguage().Clear();
  InitDataSet();
  int num = 0;
  // These rows take the ids from kIdStep to 5 * kIdStep, and the goto takes the sixth.
  // PlayVideoPopover counts on that total, so a change here has to be matched there.
  for (int i = 0; i < 5; ++i) AddNormalDialog(num, std::nullopt, kNextId, kShortDelay);
  AddGoto(num, kMissingChapter * Define::DIGIT_VAR());
}

// Assigns the whole struct, so a repeated call replaces the lists instead of making them longer.
void TestDataSet::InitDataSet() { Local<PickLists>() = {{0, 1, 2}, {100, 102, 103, 104, 105, 109, 110, 111}}; }

TestDataSet::POS TestDataSet::RandPos() { return static_cast<POS>(Random::Range(0, 2)); }

ChatData TestDataSet::MakeChatData(int _num, int _pos, NodeType _type, int _thum, int _name,
                                   std::vector<int> _nextIndexs, Command _cmd1, Parameter _par1, std::string _var1,
                                   Command _cmd2, Parameter _par2, std::string _var2, Command _cmd3, Parameter _par3,
                                   std::string _var3, int _delay) {
  // The strings and the list are the function's own copies and are moved on. The delay needs its
  // cast, because braces do not allow an int variable to narrow to float.
  return {.num = _num,
          .position = _pos,
          .type = _type,
          .thumbnail = _thum,
          .nameCode = _name,
          .nextIndices = std::move(_nextIndexs),
          .command1 = _cmd1,
          .param1 = _par1,
          .value1 = std::move(_var1),
          .command2 = _cmd2,
          .param2 = _par2,
          .value2 = std::move(_var2),
          .command3 = _cmd3,
          .param3 = _par3,
          .value3 = std::move(_var3),
          .delay = static_cast<float>(_delay)};
}

void TestDataSet::AddNormalDialog(int& num, const std::optional<std::string>& _content, int forceSetNum, int _delay) {
  // Comes before AddSpoken, which already uses num for the id in the text.
  ForceId(num, forceSetNum);
  AddSpoken(num, {.type = NodeType::NormalDialog, .delay = _delay}, kBlackInk, _content);
}

void TestDataSet::AddNormalDialogFocused(int& num, const std::optional<std::string>& _content, int forceSetNum,
                                         int _delay) {
  ForceId(num, forceSetNum);
  AddSpoken(num, {.type = NodeType::NormalDialog_Focused, .position = static_cast<int>(POS::LEFT), .delay = _delay},
            kBlackInk, _content);
}

void TestDataSet::AddNormalDialog_Focused(int& num) {
  // Unlike the builder above, this one draws its position, keeps the default delay and has a
  // colour of its own.
  AddSpoken(num, {.type = NodeType::NormalDialog_Focused}, "#ff00ff");
}

void TestDataSet::AddVnTalkBox(int& num) {
  AddSpoken(num, {.type = NodeType::VnTalkBox, .delay = kShortDelay}, kBlackInk);
}

void TestDataSet::AddMonolog(int& num) { AddSpoken(num, {.type = NodeType::Monolog, .delay = kShortDelay}, kBlackInk); }

void TestDataSet::AddGoto(int& num, int nextNum) {
  // The target is given explicitly, so Add does not link to the following id. The text shows the
  // row's own id and the target.
  Add(num, {.type = NodeType::NormalDialog,
            .next = {nextNum},
            .first = SnapToTop(),
            .line = fmt::format("<color=#00ff00>:{}/---->Goto nextId:{}/</color>", num + kIdStep, nextNum)});
}

void TestDataSet::AddSpace(int& num, int _delay) {
  // Position 0 is set on purpose, as the default would be random. No line is given, so only the
  // chat table grows.
  Add(num, {.type = NodeType::Space, .position = 0, .name = kSpeakerName, .delay = _delay});
}

void TestDataSet::AddSelect2(int& num, POS _pos) {
  // The id this row is about to get, needed before Add has moved num. If kIdStep were 10 and num
  // 20, the id would be 30, the value "30,30" and the targets 40, 0, 50, 0. The caller still has
  // to write the two rows that these targets name.
  const int id = num + kIdStep;
  Add(num, {.type = NodeType::Select,
            .position = static_cast<int>(_pos),
            .next = {id + kIdStep, 0, id + 2 * kIdStep, 0},
            .first = {.value = fmt::format("{0},{0}", id)},
            .line = "Select1/Select2 "});
}

void TestDataSet::AddSetBackGround(int& num, const std::string& _param) {
  // The same text serves as the command's value and as the row's line.
  Add(num, {.first = {Command::Set, Parameter::Background, _param}, .line = _param});
}

void TestDataSet::AddDream(int& num, int dream_id, int delay) {
  Add(num, {.first = Slot(Command::Show, Parameter::Dream, dream_id), .delay = delay});
}

void TestDataSet::AddDream2(int& num, int dream2_id, int delay) {
  Add(num, {.first = Slot(Command::Show, Parameter::Dream2, dream2_id), .delay = delay});
}

void TestDataSet::AddTransite(int& num, bool _out, bool _in, int delay) {
  // With both flags the fade out comes first and num moves on by two steps; with neither, no row
  // is written and num stays as it is.
  if (_out) Add(num, {.first = Slot(Command::Transite, Parameter::FadeOut, 1), .delay = delay});
  if (_in) Add(num, {.first = Slot(Command::Transite, Parameter::FadeIn, 1), .delay = delay});
}

void TestDataSet::AddSnapToTop(int& num) { Add(num, {.first = SnapToTop(), .delay = 1}); }

void TestDataSet::AddImage(int& num, const std::string& _param, bool _snaptotop) {
  Add(num, {.type = NodeType::Image, .first = SnapToTop(_snaptotop), .line = _param});
}

void TestDataSet::AddAcheviementImg(int& num, const std::string& _param, bool _snaptotop) {
  Add(num, {.type = NodeType::AchievementImg, .first = SnapToTop(_snaptotop), .line = _param});
}

void TestDataSet::AddForcePop(int& num, const std::string& _param) {
  Add(num, {.type = NodeType::Image_ForcePopup, .line = _param});
}

void TestDataSet::AddAni(int& num, const std::string& _ani) { Add(num, {.type = NodeType::Animation, .line = _ani}); }

void TestDataSet::AddUnlockChar(int& num, int _charID) {
  Add(num, {.type = NodeType::NormalDialog,
            .first = Slot(Command::Unlock, Parameter::Character, _charID),
            .line = fmt::format("Unlock Character : {}", _charID)});
}

void TestDataSet::AddDisableChar(int& num, int _charID) {
  Add(num, {.type = NodeType::NormalDialog,
            .first = Slot(Command::Disable, Parameter::Character, _charID),
            .line = fmt::format("reLock Character : {}", _charID)});
}

void TestDataSet::AddUnlockRoute(int& num, int _route) {
  Add(num, {.type = NodeType::NormalDialog,
            .first = Slot(Command::Unlock, Parameter::Route, _route),
            .line = fmt::format("Unlock Route : {}", _route)});
}

void TestDataSet::AddStatChange(int& num, int _char, int _value) {
  // Two numbers share one value, split by a comma: character 3 and value -5 become "3,-5".
  Add(num, {.type = NodeType::NormalDialog,
            .first = {Command::Add, Parameter::Character, fmt::format("{},{}", _char, _value)},
            .line = fmt::format("add State : {}/{}", _char, _value)});
}

void TestDataSet::AddShowPushAlarm(int& num, int msgID) {
  // Goes to Add directly and picks its own portrait, because AddSpoken would wrap the line in a
  // colour tag and an id. The semicolon keeps the two sentences apart within one line.
  Add(num, {.type = NodeType::NormalDialog,
            .portrait = RandomPortrait(),
            .name = kSpeakerName,
            .first = Slot(Command::Show, Parameter::PushAlram, msgID),
            .delay = kShortDelay,
            .line = "호감도 목표에 닿지 못했어요.;다음 기회를 노려 보세요."});
}

void TestDataSet::AddEnd(int& num, int end_id) { Add(num, {.first = Ending(end_id)}); }

// Differs from AddEnd by its second slot, which also sets an event on the same row.
void TestDataSet::AddNormalEnd(int& num, int end_id) { Add(num, {.first = Ending(end_id), .second = EndingEvent()}); }

void TestDataSet::AddVNTalk(int& num, int end_id) {
  // Carries the same two slots as AddNormalEnd, but on a talk box row, and has no line.
  Add(num, {.type = NodeType::VnTalkBox, .first = Ending(end_id), .second = EndingEvent()});
}
