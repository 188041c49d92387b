/*
 * Turns a typeface and a weight into an ordered list of font files, and finds for each character
 * the first file that has it. FontLibrary::Chain builds the list: the Latin font, the font of the
 * script, then the shared fallbacks. A FontChain opens its files only as a search reaches them,
 * through the library, so chains that name the same file share one FontFace. The library keeps
 * chains and faces in maps from which nothing here is erased, so chains may hold plain pointers to
 * faces.
 */
#include "engine/text/font_library.h"

#include <stdexcept>

#include "engine/os/log.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

struct Family {
  std::string_view regular;
  std::string_view bold;
};

constexpr std::string_view kFontFolder = "/usr/share/fonts/truetype";

constexpr Family kOpenSans{"open-sans/OpenSans-Regular.ttf", "open-sans/OpenSans-Bold.ttf"};
constexpr Family kNotoSans{"noto/NotoSans-Regular.ttf", "noto/NotoSans-Bold.ttf"};
constexpr Family kNotoThai{"noto/NotoSansThai-Regular.ttf", "noto/NotoSansThai-Bold.ttf"};
constexpr Family kRobotoCondensed{"roboto/unhinted/RobotoCondensed-Regular.ttf",
                                  "roboto/unhinted/RobotoCondensed-Bold.ttf"};
constexpr Family kNanumRound{"nanum/NanumSquareRoundR.ttf", "nanum/NanumSquareRoundB.ttf"};
constexpr Family kNanumGothic{"nanum/NanumBarunGothic.ttf", "nanum/NanumBarunGothicBold.ttf"};
constexpr Family kDroid{"droid/DroidSansFallbackFull.ttf", "droid/DroidSansFallbackFull.ttf"};

// The order is the order of preference. A chain may list a file twice, as the default typeface
// does with kNanumRound; the second is the same face and changes no choice.
constexpr Family kFallbacks[] = {kNanumRound,
                                 kNotoSans,
                                 kNanumGothic,
                                 // After the Latin fonts, which draw its digits, # and * as text.
                                 {"noto/NotoColorEmoji.ttf", "noto/NotoColorEmoji.ttf"},
                                 {"noto/NotoSansSymbols-Regular.ttf", "noto/NotoSansSymbols-Bold.ttf"},
                                 {"noto/NotoSansSymbols2-Regular.ttf", "noto/NotoSansSymbols2-Regular.ttf"},
                                 {"noto/NotoSansMath-Regular.ttf", "noto/NotoSansMath-Regular.ttf"},
                                 kNotoThai,
                                 kDroid};

}  // namespace

// The Korean and Japanese fonts lack accented letters, so every Latin letter comes from a Latin font: a Portuguese word
// is then of one piece.
struct FontData {
  std::string_view path;
  Family latin;
  Family script;
};

namespace {

// Its path is not among the others, so Load gives null data for it as for an unknown path. The
// default typeface thus has one form, and comparing fonts by pointer works.
constexpr FontData kDefaultFont{"Fonts/NanumSquareNeo-bRg", kOpenSans, kNanumRound};
constexpr FontData kOtherFonts[] = {
    {"Fonts/NotoSansKR-Medium", kNotoSans, kNanumGothic},
    {"Fonts/Boku2-Bold", kNotoSans, kDroid},
    {"Fonts/NotoSansThai-Bold", {kNotoSans.bold, kNotoSans.bold}, {kNotoThai.bold, kNotoThai.bold}},
    {"Fonts/RobotoCondensed-Regular", kRobotoCondensed, kNanumGothic},
    {"Fonts/OpenSans-Regular", kOpenSans, kNanumGothic},
};

}  // namespace

Font Font::Load(std::string_view path) {
  Font font;
  for (const FontData& known : kOtherFonts) {
    // The table lasts as long as the program, so the pointer can be copied freely.
    if (known.path == path) font.data = &known;
  }
  return font;
}

FontFace& FontChain::FaceFor(char32_t character) {
  // Characters past U+FFFF, many emoji among them, have no place in the table and are searched for
  // each time.
  if (character >= chosen.size()) return *faces[Choose(character)];
  // The stored index is one higher, as 0 means not yet known. A chain has 11 files, well within a
  // byte.
  if (chosen[character] == 0) chosen[character] = static_cast<std::uint8_t>(Choose(character) + 1);
  return *faces[chosen[character] - 1];
}

// Unlike FaceFor this passes over a text font that has the character earlier in the chain, and
// remembers nothing.
FontFace* FontChain::EmojiFaceFor(char32_t character) {
  for (size_t index = 0; index < files.size(); ++index) {
    if (Face(index) && Face(index)->IsColored() && Face(index)->Has(character)) return Face(index);
  }
  return nullptr;
}

size_t FontChain::Choose(char32_t character) {
  for (size_t index = 0; index < files.size(); ++index) {
    if (Face(index) && Face(index)->Has(character)) return index;
  }
  // No font has it, so the first that opens draws its glyph for a missing character.
  for (size_t index = 0; index < files.size(); ++index) {
    if (Face(index)) return index;
  }
  throw std::runtime_error("no font is installed; see packages.txt");
}

FontFace* FontChain::Face(size_t index) {
  // A missing file stays null here and is asked for again, but the library remembers the failure,
  // so that costs only a lookup.
  if (!faces[index]) faces[index] = Local<FontLibrary>().Face(files[index]);
  return faces[index];
}

FontChain& FontLibrary::Chain(Font font, bool bold) {
  const std::pair key{font.Data(), bold};
  if (const auto found = chains.find(key); found != chains.end()) return found->second;

  const FontData& data = font.Data() ? *font.Data() : kDefaultFont;
  // A pointer to a member, so that one choice of weight applies to every family below.
  const auto weight = bold ? &Family::bold : &Family::regular;
  std::vector files{data.latin.*weight, data.script.*weight};
  for (const Family& family : kFallbacks) files.push_back(family.*weight);
  // The chain is built in place in its map node, which does not move when others are added, so the
  // reference stays good.
  return chains.try_emplace(key, std::move(files)).first->second;
}

std::filesystem::path FontLibrary::LatinFile() {
  return std::filesystem::path(kFontFolder) / kDefaultFont.latin.regular;
}

FontFace* FontLibrary::Face(std::string_view file) {
  // The entry goes in before the file is opened, so a missing font is tried and logged once. The
  // key is a view and does not own its text: a name passed in must outlive the library, as the
  // literals above do.
  const auto [entry, isNew] = faces.try_emplace(file);
  if (isNew) {
    entry->second = FontFace::Open(std::filesystem::path(kFontFolder) / file);
    if (!entry->second) LogWarning("The font {}/{} is not installed.", kFontFolder, file);
  }
  return entry->second.get();
}

}  // namespace engine
