// The installed fonts, opened as they are first needed, and the choice among them for each character.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_face.h"

inline namespace engine {

// A typeface in one weight, with the fonts that fill its gaps.
class FontChain {
 public:
  explicit FontChain(std::vector<std::string_view> files) : files(std::move(files)), faces(this->files.size()) {}

  // The first font that has `character`, else the first that is installed. Throws when none is.
  FontFace& FaceFor(char32_t character);
  // The first font of colour pictures that has `character`, for one that asks to be drawn as an emoji; else none.
  FontFace* EmojiFaceFor(char32_t character);

 private:
  size_t Choose(char32_t character);
  FontFace* Face(size_t index);

  std::vector<std::string_view> files;
  std::vector<FontFace*> faces;
  std::array<std::uint8_t, 0x10000> chosen{};  // by character: an index plus one, or 0 when not yet known
};

class FontLibrary {
 public:
  FontChain& Chain(Font font, bool bold);
  // `file` is relative to the system's font folder; none when it is not installed.
  FontFace* Face(std::string_view file);
  // The file of the default typeface's Latin letters.
  static std::filesystem::path LatinFile();

 private:
  std::map<std::pair<const FontData*, bool>, FontChain> chains;
  std::map<std::string_view, std::unique_ptr<FontFace>> faces;
};

}  // namespace engine
