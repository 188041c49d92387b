// Reads the game's sources, and finds every text id, sprite and sound that they name in the built content.
#include <fstream>
#include <regex>

#include "data/tables/table.h"
#include "data/tables/table_load.h"
#include "engine/storage/files.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

struct SourceLine {
  std::string file;
  std::string text;
};

// Reads every file below src except the engine's, line by line. The lines of a file stay together
// and in order, which the text id test needs to follow namespaces. Only the file's name is kept,
// without its folder, and the comparison with define.h relies on that.
std::vector<SourceLine> GameSource() {
  std::vector<SourceLine> lines;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUORINEL_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file() || entry.path().string().find("/src/engine/") != std::string::npos) continue;
    std::ifstream file(entry.path());
    for (std::string text; std::getline(file, text);) lines.push_back({entry.path().filename(), text});
  }
  return lines;
}

// Returns what the first group of the pattern caught in each match, not the whole match, so a
// pattern passed in needs a group around the wanted name.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), std::sregex_token_iterator()};
}

bool Mentions(const std::string& text, std::initializer_list<const char*> words) {
  return std::ranges::any_of(words, [&](const char* word) { return text.find(word) != std::string::npos; });
}

class NamedContent : public test::EngineTest {
 protected:
  bool HasAsset(const std::string& path) const { return exists(engine->Options().assetsFolder / path); }
  // Tries the name in each place in turn. The empty place comes first and serves names that
  // already hold their path from the assets folder.
  bool HasSprite(const std::string& name) const {
    return std::ranges::any_of(
        std::array{"", "Icons/", "Atlas/UI/", "Atlas/Images/", "Atlas/Effect/", "Atlas/Thumbnail/", "Atlas/"},
        [&](const char* place) { return HasAsset(place + name + ".png"); });
  }

  template <class Row>
  static bool IsTranslated(const RowRef<Row>& row) {
    // A row that was not found counts as untranslated; testing it first keeps the empty pointer
    // from being followed.
    return row && !row->eng.empty() && !row->kor.empty() && !row->prt.empty() && !row->idn.empty();
  }

  // Misses are collected and compared at the end, so one run lists them all.
  std::vector<std::string> missing;
  // Counts the names looked up. Without it, a pattern that no longer matched the sources would let
  // a test pass with nothing checked.
  int checked = 0;
};

TEST_F(NamedContent, EveryTextIdHasItsFourTranslations) {
  for (const char* table : {"BaseDB", "LanguageKOR"}) {
    TableLoad::ReadTable(
        table, ReadFile(EngineOptions::BuildFolder("content") / "Table" / (table + std::string(".bytes"))).value());
  }
  const std::regex constant(R"(constexpr int \w+ = (\d+);)");
  // Holds the last heading seen and carries over from line to line. A closing comment such as "}
  // // namespace texts" also mentions a namespace, so it replaces the heading and ends the block.
  std::string scope;
  for (const auto& [file, text] : GameSource()) {
    // Text ids stand in their own namespaces, or in Define under these two headings.
    if (Mentions(text, {"namespace "}) || (file == "define.h" && text.starts_with("//"))) scope = text;
    const bool isBuiltIn = scope == "namespace base_texts {" || scope == "// Ids for BaseDBLang.";
    const bool isGameText = scope == "namespace texts {" || scope == "// Ids for Lang.";
    if ((!isBuiltIn && !isGameText) || Mentions(text, {"Base =", "Step ="})) continue;
    // A line "constexpr int YES = 12;" gives the id 12, looked up in the base table or the game's,
    // depending on the heading above it.
    for (const std::string& id : Matches(text, constant)) {
      ++checked;
      const bool found = isBuiltIn ? IsTranslated(Table::BaseDB().Find(std::stoi(id)))
                                   : IsTranslated(Table::Language().Find(std::stoi(id)));
      if (!found) missing.push_back(file + ": " + text);
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_THAT(missing, IsEmpty());
}

TEST_F(NamedContent, EverySoundIsBuilt) {
  // The name must follow a quote or a slash and run up to a closing quote, so "efm_x" and
  // "Sounds/efm_x" both give efm_x, while a bare "efm_" gives nothing.
  const std::regex sound(R"re(["/]((?:efm|bgm)_\w+)")re");
  for (const auto& [file, text] : GameSource()) {
    if (!Mentions(text, {"efm_", "bgm_"})) continue;
    for (const std::string& id : Matches(text, sound)) {
      ++checked;
      if (!HasAsset("Sounds/" + id + ".ogg")) missing.push_back(file + ": " + id);
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_THAT(missing, IsEmpty());
}

TEST_F(NamedContent, EverySpriteIsBuilt) {
  // Object names start with a capital, so on a line about pictures any other literal, or a path, is a sprite's name.
  const std::regex name(R"re("([a-z]\w*|\w+(?:/\w+)+)")re");
  for (const auto& [file, text] : GameSource()) {
    if (!Mentions(text, {"Sprite", "Picture", "Glyph", "IconButton", "EmptyNote", "_IMG", "THUMBNAIL_"})) continue;
    // On these lines a literal may be only a part of a name, or no sprite at all, and would be
    // reported as missing.
    if (Mentions(text, {"#include", "// ", "DEFAULT_BG_IMG", "\" +", "starts_with", "BubbleSprite("})) continue;
    for (const std::string& sprite : Matches(text, name)) {
      ++checked;
      if (!HasSprite(sprite)) missing.push_back(file + ": " + sprite);
    }
  }
  // Names that the code puts together.
  for (const auto& [stem, first, last] : {std::tuple{"cha_sticker_", 1, 5},
                                          {"monologue", 0, 2},
                                          {"minimonologue", 0, 2},
                                          {"bt_choice", 1, 3},
                                          {"lobby_body_", 0, 2},
                                          {"lobby_face_", 0, 2}}) {
    // Both ends count: cha_sticker_1 to cha_sticker_5. The scan above does not see these names
    // whole, so a further number in the code needs its range widened here. They do not add to the
    // count either, which keeps the check on it a check of the scan.
    for (int i = first; i <= last; ++i) EXPECT_TRUE(HasSprite(stem + std::to_string(i))) << stem << i;
  }
  for (const std::string kind : {"normal", "sideStory", "ending"})
    EXPECT_TRUE(HasSprite(kind + "EpisodeTitle") && HasSprite(kind + "Title")) << kind;
  EXPECT_GT(checked, 0);
  EXPECT_THAT(missing, IsEmpty());
}

}  // namespace
