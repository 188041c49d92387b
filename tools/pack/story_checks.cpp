/*
 * Checks the story scripts row by row: where a row leads, what its line says, which pictures it
 * shows and what its commands refer to. CheckStories drives the rest and passes each row with its
 * place and its language line. Command values go through Numbers, which reports a malformed value
 * itself and returns an empty list, so callers just skip the lookup. Problems are reported and
 * checking goes on with the next row.
 */
#include <algorithm>

#include "core/text_parsing.h"
#include "data/tables/enum_names.h"
#include "data/tables/portrait_code.h"
#include "tools/pack/checker.h"

namespace pack {
namespace {

// Options are separated by "/", except in the tag that ends italics.
std::vector<std::string> SplitOptions(const std::string& line) { return Split(ReplaceAll(line, "</i>", ""), '/'); }

// Lists the types that may go without a text, so a newly added node type needs one until it is
// named here.
bool NeedsLine(NodeType type) {
  using enum NodeType;
  return type != Blank && type != Stat && type != Blank_Playsound && type != Space && type != Random && type != Event &&
         type != VnBlank && type != VnCharacter && type != VnBlankClear && type != VnEvent;
}

// Position 0, written Center in the sheet, shows no name line whatever the type.
bool ShowsNameLine(const ChatData& row) {
  using enum NodeType;
  const NodeType type = row.type;
  return row.position != 0 && (type == NormalDialog || type == Monolog || type == Image || type == Artifact ||
                               type == Stat || type == Image_ForcePopup || type == NormalDialog_Focused);
}

}  // namespace

void Checker::CheckStories() {
  for (const Story& story : content.stories) {
    if (!story.exists) {
      // Story numbers start at 1 and the keys of sideSetting at 0: side story 3 is reported as
      // missing only if row 2 exists there. An absent main story is always reported.
      if (!story.isSide || content.sideSetting.Contains(story.number - 1))
        report.Missing({story.file}, "the story is not written yet");
      continue;
    }
    if (!story.script.Contains(story.number * story.Span() + table_files::kFirstRow))
      report.Error({story.file}, "there is no row {}, where the story starts", table_files::kFirstRow);

    // The script entries and the lines are parallel lists: index i must mean the same row in both.
    for (std::size_t i = 0; i < story.lines.size(); ++i) {
      const auto& [row, place] = story.script.entries[i];
      CheckFlow(place, story, row);
      CheckLine(place, row, story.lines[i]);
      CheckPortrait(place, row, story.lines[i]);
      NeedTexts(place, {row.nameCode});
      for (const CommandSlot& slot : row.Slots()) {
        // On a choice row these parameters hold the price of an option, in another format than the
        // same parameters have as commands elsewhere.
        const bool isCost = slot.param == Parameter::Goods1 || slot.param == Parameter::Goods2 ||
                            slot.param == Parameter::Stat || slot.param == Parameter::Item;
        if (IsChoiceNode(row.type) && isCost)
          CheckOptionCost(place, slot);
        else
          CheckSlot(place, slot);
      }
    }
  }
}

// A next id of 0 leads nowhere and is skipped. The cases are ordered so that each id gets one
// message: an option that leaves its file is reported as that, even if it also crosses between
// main and side story.
void Checker::CheckFlow(const Place& place, const Story& story, const ChatData& row) {
  for (int next : row.nextIndices) {
    if (next == 0) continue;
    const Story* target = content.StoryOf(next);
    if (target && target != &story && IsChoiceNode(row.type))
      report.Error(place, "next id {} is in another file, which an option cannot reach", next);
    else if (target && target->isSide != story.isSide)
      report.Error(place, "next id {} crosses between the main story and a side story", next);
    else
      NeedScriptRow(place, "next id", next);
  }

  const auto slots = row.Slots();
  // A Random row is tested only for having some positive next id, so the rule for conditions below
  // does not apply to it.
  if (row.type == NodeType::Random) {
    if (std::none_of(row.nextIndices.begin(), row.nextIndices.end(), [](int next) { return next > 0; }))
      report.Error(place, "a Random row needs a next id");
  } else if (!IsChoiceNode(row.type) && !row.selectIndexRandom && row.nextIndices.size() < 2 &&
             std::any_of(slots.begin(), slots.end(), [](const CommandSlot& s) { return IsCondition(s.command); })) {
    report.Error(place, "a row with a condition needs a second next id, taken when it fails");
  }
}

// The English text decides whether the row has a line at all. When it is empty, the options and
// asset names of the other languages are not looked at.
void Checker::CheckLine(const Place& place, const ChatData& row, const ChatLanguage& line) {
  NeedTranslations(place, line);
  if (line.eng.empty()) {
    if (NeedsLine(row.type)) report.Missing(place, "a {} row needs a text", EnumName(row.type));
    return;
  }

  if (IsChoiceNode(row.type)) return CheckOptions(place, row, line);
  if (!LineIsAssetName(row.type)) return;
  // The set merges equal names, so a picture shared by all four languages is looked up once.
  for (const std::string& name : std::set{line.eng, line.kor, line.prt, line.idn}) {
    if (row.type == NodeType::Animation || row.type == NodeType::VnAnimation)
      Need(place, clips, name);
    else
      Need(place, sprites, row.type == NodeType::Space ? "Images/" + name : name);
  }
}

// The number of options must match the number of next ids in each language: "Yes/No" needs two.
// Starting with "" in the set passes over empty translations, and a text equal to an earlier
// column's is not checked again.
void Checker::CheckOptions(const Place& place, const ChatData& row, const ChatLanguage& line) {
  std::set<std::string_view> seen = {""};
  for (auto [column, text] :
       {std::pair{"eng", &line.eng}, {"kor", &line.kor}, {"prt", &line.prt}, {"idn", &line.idn}}) {
    if (!seen.insert(*text).second) continue;
    std::vector<std::string> options = SplitOptions(*text);
    // The first part is the title, not an option. "120/cat/dog" has title text 120 and two
    // pictures, so it needs two next ids; "/cat/dog" is the same without a title.
    if (row.type == NodeType::VnImageSelect) {
      const std::optional<int> title = ParseInt(options.front());
      if (title)
        NeedTexts(place, {*title});
      else if (!options.front().empty())
        report.Error(place, "a picture choice starts with its title's text id, or with \"/\"");
      options.erase(options.begin());
      for (const std::string& picture : options) Need(place, sprites, picture);
    }
    if (options.size() != row.nextIndices.size())
      report.Error(place, "{} has {} options for {} next ids", column, options.size(), row.nextIndices.size());
  }
}

void Checker::CheckPortrait(const Place& place, const ChatData& row, const ChatLanguage& line) {
  if (row.type == NodeType::NormalDialog_Focused && row.command1 == Command::Param) {
    // The sprite goes by the last part of the path: an Image of "a/b/cat" needs the sprite "cat".
    for (int assetId : Numbers(place, row.Slot(0), 1, 1)) {
      NeedRow(place, content.sourceList, assetId);
      if (const SourceList* picture = content.sourceList.Find(assetId))
        Need(place, sprites, Split(picture->Image, '/').back());
    }
  }

  // Smaller codes get none of the checks below, neither figure nor small picture.
  if (row.thumbnail < portrait::kCharacterSpan) return;
  const bool isFigure = row.type == NodeType::VnTalkBox || row.type == NodeType::VnCharacter;
  if (isFigure) {
    const int bodyId = portrait::BodyId(row.thumbnail);
    NeedRow(place, content.sourceList, bodyId);
    // NeedRow has already dealt with an absent row; Find guards the access to its Image.
    if (const SourceList* body = content.sourceList.Find(bodyId)) Need(place, bodies, body->Image);
    // A figure may be drawn whole, with no separate head.
    const int headId = portrait::HeadId(row.thumbnail);
    if (const SourceList* head = content.sourceList.Find(headId); head && headId != bodyId)
      Need(place, heads, head->Image);
  }

  // The whole code names the small picture beside a chat message or a line of the backlog.
  if (row.nameCode != 0 && (ShowsNameLine(row) || (isFigure && !line.eng.empty())))
    NeedAssetIds(place, {row.thumbnail});
}

// Parts that do not parse are left out, so a shorter list betrays them: "3,x" gives one number for
// two parts and is reported. A wrong count fails the same way.
std::vector<int> Checker::Numbers(const Place& place, const CommandSlot& slot, std::size_t fewest, std::size_t most) {
  const std::vector<std::string> parts = Split(slot.value, ',');
  std::vector<int> numbers;
  for (const std::string& part : parts)
    if (const std::optional<int> number = ParseInt(part)) numbers.push_back(*number);
  if (numbers.size() == parts.size() && numbers.size() >= fewest && numbers.size() <= most) return numbers;

  // The wording covers just the ranges in use, 1 to 1, 1 to 2 and 2 to 2. A call with another
  // range needs its own words.
  const char* expected = most == 1 ? "a number" : fewest == 2 ? "two numbers" : "one or two numbers";
  report.Error(place, "{} {} takes {}, not \"{}\"", EnumName(slot.command), EnumName(slot.param), expected, slot.value);
  return {};
}

// The value is "cost" or "index,cost".
void Checker::CheckOptionCost(const Place& place, const CommandSlot& slot) {
  if (slot.value.empty()) return;
  const std::vector<int> numbers = Numbers(place, slot, 1, 2);
  // A lone number is a cost with nothing to look up. In "3,50" the 3 must be a row of the stat or
  // item table.
  if (numbers.size() != 2) return;
  if (slot.param == Parameter::Stat) NeedRow(place, content.stat, numbers[0]);
  if (slot.param == Parameter::Item) NeedRow(place, content.item, numbers[0]);
}

void Checker::CheckSlot(const Place& place, const CommandSlot& slot) {
  // The value's first number is a key of the table.
  auto needKey = [&](const auto& table, std::size_t fewest = 1, std::size_t most = 1) {
    const std::vector<int> numbers = Numbers(place, slot, fewest, most);
    if (!numbers.empty()) NeedRow(place, table, numbers[0]);
  };
  // The value is an asset's name only under the given command, so other commands pass unchecked,
  // as does an empty value.
  auto needOn = [&](Command command, const Assets& assets) {
    if (slot.command == command && !slot.value.empty()) Need(place, assets, slot.value);
  };

  if (slot.command == Command::None || slot.command == Command::Param) return;
  switch (slot.param) {
    // A number that belongs to a story needs no row in events; other numbers do. Without a number
    // only a condition goes on to needKey, where Numbers reports the value.
    case Parameter::Event:
      // Without a number, an effect flags the row's own id.
      if (const std::optional<int> id = ParseInt(slot.value); id ? !content.StoryOf(*id) : IsCondition(slot.command))
        needKey(content.events);
      break;
    case Parameter::Gallery:
    case Parameter::GalleryHint:
      needKey(content.gallery);
      break;
    case Parameter::Character:
      if (slot.command == Command::Contains || slot.command == Command::Unlock || slot.command == Command::Disable)
        needKey(content.character);
      break;
    case Parameter::CharacterInfo:
      needKey(content.information);
      break;
    case Parameter::SideStory:
      needKey(content.sideSetting);
      break;
    case Parameter::Stat:
      // Two numbers are required but only the first is a stat: "2,10" looks up row 2. StatToStat
      // below looks up both.
      needKey(content.stat, 2, 2);
      break;
    case Parameter::StatToStat:
      for (int stat : Numbers(place, slot, 2, 2)) NeedRow(place, content.stat, stat);
      break;
    case Parameter::Item:
      needKey(content.item, 1, 2);
      break;
    case Parameter::End:
    case Parameter::Dream:
    case Parameter::Dream2:
    case Parameter::Death:
      needKey(content.end);
      break;
    case Parameter::Prologue:
      needKey(content.prologue);
      break;
    case Parameter::PushAlram:
      needKey(content.language);
      break;
    case Parameter::BGM:
    case Parameter::EFM:
      needOn(Command::Play, sounds);
      break;
    case Parameter::Background:
    case Parameter::VnBackground:
      needOn(Command::Set, backgrounds);
      break;
    case Parameter::VnBackgroundEffect:
      needOn(Command::Set, clips);
      break;
    case Parameter::Vnillustration:
      needOn(Command::Set, sprites);
      break;
    // A parameter not listed above is accepted with any value, so a new one that refers to a table
    // or asset needs a case.
    default:
      break;
  }
}

}  // namespace pack
