/*
 * Reads the table and story sheets into a Content, and turns a Content into the bytes of the
 * packed files. LoadContent fills the tables, then the stories, and last looks for files that
 * neither step took. Problems go to the report while loading goes on, so one run can show many of
 * them. Loading, the search for stray files and encoding share ForEachTable as their one list of
 * tables.
 */
#include "tools/pack/content.h"

#include "data/tables/table_format.h"
#include "tools/pack/files.h"
#include "tools/pack/sheet.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

// In a story file, a smaller id means a row of that file.
constexpr int kLocalIdLimit = 10'000;

// The template parameter lets one list serve a const and a mutable Content, and the fold calls the
// visitor once for each table, in order. A table left out here is neither loaded nor packed, and
// its files are reported as unknown.
template <class AnyContent, class Visitor>
void ForEachTable(AnyContent& c, Visitor visit) {
  [&](auto&... table) { (visit(table), ...); }(
      c.attendance, c.baseDB, c.character, c.credit, c.end, c.events, c.gallery, c.information, c.item, c.language,
      c.lobby, c.notification, c.prologue, c.settingValue, c.sideSetting, c.sourceList, c.stat, c.storeProduct);
}

Sheet OpenSheet(const fs::path& sourceDir, const std::string& file, Report& report) {
  const std::optional<std::string> text = ReadFile(sourceDir / file);
  if (!text) report.Error({file}, "the file cannot be read");
  // An unreadable file gives an empty sheet, so the caller can go on after the error.
  return Sheet(text.value_or(""), file, report);
}

// A sheet writes a line break as a backslash and an n; only string fields are rewritten.
void ExpandLineBreaks(TextRow& row) {
  ForEachField(row, []<class Field>(std::string_view, Field& field) {
    if constexpr (std::is_same_v<Field, std::string>) field = ReplaceAll(std::move(field), "\\n", "\n");
  });
}

// A table may come from one file, a folder of files, or both. The single file's rows go in first,
// then the folder's in sorted order, so of two rows with the same key the earlier in that order
// stays.
template <class Row>
void LoadTable(const fs::path& sourceDir, SourceTable<Row>& table, Report& report) {
  const std::string single = "tables/" + table.name + ".csv";
  std::vector<std::string> files;
  if (fs::exists(sourceDir / single)) files.push_back(single);
  for (const fs::path& file : ListFiles(sourceDir / "tables" / table.name, ".csv"))
    files.push_back(file.lexically_relative(sourceDir).generic_string());
  if (files.empty()) report.Missing({single}, "the table is missing");

  for (const std::string& file : files) {
    const Sheet sheet = OpenSheet(sourceDir, file, report);
    sheet.CheckColumns<Row>();
    for (const Record& record : sheet.Records()) {
      Row row = sheet.ToRow<Row>(record);
      if constexpr (std::is_same_v<Row, TextRow>) ExpandLineBreaks(row);
      table.Add(std::move(row), record.place, report);
    }
  }
}

void LoadStory(const fs::path& sourceDir, Story& story, Report& report) {
  const Sheet sheet = OpenSheet(sourceDir, story.file, report);
  sheet.CheckColumns<ChatData, ChatLanguage>();
  // Local id 12 in story 3 becomes 3 * Span() + 12. Ids from 10'000 up are taken as full already,
  // and 0 and negative ones stay as they are.
  auto fullId = [&](int id) { return id > 0 && id < kLocalIdLimit ? story.number * story.Span() + id : id; };

  for (const Record& record : sheet.Records()) {
    ChatData row = sheet.ToRow<ChatData>(record);
    // The id is made full before the ownership test, which divides it by the span.
    if (row.num = fullId(row.num); !story.Owns(row.num)) {
      report.Error(record.place, "num {} is not a row of this file", row.num);
      continue;
    }
    for (int& next : row.nextIndices) next = fullId(next);

    ChatLanguage line = sheet.ToRow<ChatLanguage>(record);
    line.num = row.num;
    // An asset name serves all languages, so empty translations take the English one; a name given
    // for a language stays.
    if (LineIsAssetName(row.type))
      for (std::string* translation : {&line.kor, &line.prt, &line.idn})
        if (translation->empty()) *translation = line.eng;

    // Add keeps only the first row of a duplicate key. Asking before it runs keeps the lines in
    // step with the script's entries, one for each.
    if (!story.script.Contains(row.num)) story.lines.push_back(std::move(line));
    story.script.Add(std::move(row), record.place, report);
  }

  // A row with no next index leads to the entry after it, and the last entry to 0. This waits
  // until the rows are all in, since the following one must be known.
  auto& entries = story.script.entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].row.nextIndices.empty())
      entries[i].row.nextIndices = {i + 1 < entries.size() ? entries[i + 1].row.num : 0};
}

// A misspelt file name would otherwise leave its rows out without a word.
void ReportStrayFiles(const fs::path& sourceDir, const Content& content, Report& report) {
  for (const fs::path& path : ListFiles(sourceDir / "story", ".csv")) {
    const std::string file = path.lexically_relative(sourceDir).generic_string();
    if (std::none_of(content.stories.begin(), content.stories.end(), [&](const Story& s) { return s.file == file; }))
      report.Error({file}, "a story file is named chapter-01.csv to chapter-{}.csv or side-01.csv to side-{}.csv",
                   table_files::kChapterCount, table_files::kSideStoryCount);
  }
  for (const fs::path& path : ListFiles(sourceDir / "tables", ".csv")) {
    // The first part of the path names the table: Language.csv and Language/menu.csv both give
    // "Language".
    const std::string name = path.lexically_relative(sourceDir / "tables").begin()->stem().string();
    bool known = false;
    ForEachTable(content, [&](const auto& table) { known |= table.name == name; });
    if (!known) report.Error({path.lexically_relative(sourceDir).generic_string()}, "unknown table \"{}\"", name);
  }
}

template <class Row>
std::string Encode(const SourceTable<Row>& table) {
  TableWriter writer;
  for (const auto& entry : table.entries) writer.Write(entry.row);
  return writer.Bytes();
}

}  // namespace

const Story* Content::StoryOf(int rowId) const {
  for (const Story& story : stories)
    if (story.Owns(rowId)) return &story;
  return nullptr;
}

bool LineIsAssetName(NodeType type) {
  using enum NodeType;
  return type == Animation || type == Image || type == Artifact || type == Image_ForcePopup || type == Space ||
         type == AchievementImg || type == VnAnimation || type == VnImage || type == VnUpImage || type == VnImageSelect;
}

Content LoadContent(const fs::path& sourceDir, Report& report) {
  Content content;
  ForEachTable(content, [&](auto& table) { LoadTable(sourceDir, table, report); });

  for (bool isSide : {false, true}) {
    for (int number = 1; number <= (isSide ? table_files::kSideStoryCount : table_files::kChapterCount); ++number) {
      Story story{number, isSide, fmt::format("story/{}-{:02}.csv", isSide ? "side" : "chapter", number)};
      story.exists = fs::exists(sourceDir / story.file);
      if (story.exists) LoadStory(sourceDir, story, report);
      // A story without a file is kept too, with `exists` false and an empty script.
      content.stories.push_back(std::move(story));
    }
  }
  // Needs the full story list, or the files of stories not yet added would count as strays.
  ReportStrayFiles(sourceDir, content, report);
  return content;
}

std::map<std::string, std::string> EncodeContent(const Content& content) {
  std::map<std::string, std::string> files;
  ForEachTable(content, [&](const auto& table) {
    // The language table alone is packed under a name other than its own.
    files[table.name == content.language.name ? "LanguageKOR" : table.name] = Encode(table);
  });
  // Each story becomes two files, its script and its lines; a story without a source file gets
  // both with no rows.
  for (const Story& story : content.stories) {
    files[table_files::Script(story.number, story.isSide)] = Encode(story.script);
    files[table_files::Lines(story.number, story.isSide)] = WriteRows(story.lines);
  }
  return files;
}

}  // namespace pack
