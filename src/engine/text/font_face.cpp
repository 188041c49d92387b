/*
 * Open loads the file into one block of memory that HarfBuzz and FreeType both read, so the glyph
 * ids that Shape gets from the one are good for Image to draw with the other. Shape measures in
 * fractions of the font size, so one result serves every size, while Image keeps a picture for
 * each size, phase and slant. Pictures live in texture pages shared through Local, and Image draws
 * one again when its cell is gone. Both stores are emptied whole when they are full, which is why
 * a returned reference must not be kept past the next call.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include <hb.h>

#include <unordered_map>

#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/scene/local.h"

inline namespace engine {
namespace {

constexpr size_t kMostWords = 16384;
constexpr size_t kMostImages = 32768;
// Sizes are rounded to an eighth of a pixel before they become part of a key: 20.3 gives 162
// steps, which is drawn at 20.25.
constexpr float kSizeSteps = 8;  // per pixel
// In 16.16 fixed point, 0x3400 is about 0.2, so a point 10 pixels above the baseline moves 2
// pixels to the right and the baseline stays put.
constexpr FT_Matrix kSlant{0x10000, 0x3400, 0, 0x10000};
// A ligature would hide the place between its letters from carets and colour tags.
constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

// Lets the map be searched with a view, so a word already known costs no string. Stored strings
// and views must hash alike, hence the one function for both.
struct WordHash {
  using is_transparent = void;
  size_t operator()(std::u32string_view word) const { return std::hash<std::u32string_view>()(word); }
};

// Blending ignores gamma, which thins strokes that are a pixel or so wide; this gives some of the weight back.
std::uint8_t Thickened(unsigned coverage) {
  // The ends stay as they are and the middle gains most: 0 and 255 are unchanged, 128 becomes 149.
  // The sum cannot pass 255.
  return static_cast<std::uint8_t>(coverage + coverage * (255 - coverage) / 768);
}

}  // namespace

// The handles are raw and freed by the destructor; those that Open did not reach are still null.
struct FontFace::State {
  hb_blob_t* file = nullptr;
  hb_font_t* shaper = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
  float unitsPerEm = 1;
  FT_Library library = nullptr;
  FT_Face outlines = nullptr;
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>, WordHash, std::equal_to<>> words;
  std::unordered_map<std::uint64_t, GlyphImage> images;

  ~State() {
    // This also frees `outlines`, which reads from the bytes of `file`, so the blob must be let go
    // after it.
    if (library) FT_Done_FreeType(library);
    hb_buffer_destroy(buffer);
    hb_font_destroy(shaper);
    hb_blob_destroy(file);
  }

  // An empty image stands for a blank glyph and for a failure alike.
  GlyphImage Rasterise(std::uint32_t glyph, float pixelSize, int phase, bool slanted) const {
    if (FT_HAS_COLOR(outlines) && !FT_IS_SCALABLE(outlines)) return RasteriseColor(glyph, pixelSize);
    // FreeType counts in 64ths of a point, and at 72 dots per inch a point is a pixel. Hinting is
    // off because it would bend the outline to the pixel grid, against the phases.
    if (FT_Set_Char_Size(outlines, 0, std::lround(pixelSize * 64), 72, 72) != 0 ||
        FT_Load_Glyph(outlines, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
      return {};
    }
    const FT_GlyphSlot slot = outlines->glyph;
    if (slanted) FT_Outline_Transform(&slot->outline, &kSlant);
    // Phases 0, 1 and 2 move the outline by 0, 21 and 42 64ths of a pixel. This must come before
    // rendering, which fixes the coverage of each pixel.
    FT_Outline_Translate(&slot->outline, phase * 64 / kPhases, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
    const int width = static_cast<int>(slot->bitmap.width);
    const int height = static_cast<int>(slot->bitmap.rows);
    // A space ends here with an empty rectangle. The 2 is the margin of one pixel on each side,
    // which has to fit in the cell too.
    if (std::min(width, height) == 0 || std::max(width, height) + 2 > TexturePages::kLargestCell) return {};

    // A clear margin keeps the edge soft when the glyph is scaled or turned.
    Bitmap bitmap(width + 2, height + 2, {255, 255, 255, 0});
    for (int y = 0; y < height; ++y) {
      // Rows are `pitch` bytes apart, which can be more than the width.
      const unsigned char* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
      for (int x = 0; x < width; ++x) bitmap.At(x + 1, y + 1).a = Thickened(row[x]);
    }
    // `bitmap_top` counts upwards from the baseline but the rectangle runs downwards, and the
    // margin takes one more pixel: left 2 and top 10 give the corner (1, -11).
    const Vec2 corner{static_cast<float>(slot->bitmap_left - 1), static_cast<float>(-slot->bitmap_top - 1)};
    return {Local<TexturePages>().Place(bitmap), {corner, corner + bitmap.Size()}};
  }

  // From the strike nearest above `pixelSize` (or the largest), each pixel the mean of the ones it covers. A picture
  // is neither slanted nor moved by a fraction of a pixel.
  GlyphImage RasteriseColor(std::uint32_t glyph, float pixelSize) const {
    const auto ppem = [this](int strike) { return static_cast<float>(outlines->available_sizes[strike].y_ppem) / 64; };
    int strike = -1;
    for (int i = 0; i < outlines->num_fixed_sizes; ++i) {
      // A strike that is large enough wins over none, over one that is too small and over a larger
      // one; a small one wins only over a smaller. With strikes of 20, 40 and 109, a size of 32
      // takes 40 and a size of 128 takes 109.
      if (ppem(i) >= pixelSize ? strike < 0 || ppem(strike) < pixelSize || ppem(i) < ppem(strike)
                               : strike < 0 || (ppem(strike) < pixelSize && ppem(i) > ppem(strike))) {
        strike = i;
      }
    }
    if (strike < 0 || FT_Select_Size(outlines, strike) != 0 || FT_Load_Glyph(outlines, glyph, FT_LOAD_COLOR) != 0) {
      return {};
    }
    const FT_GlyphSlot slot = outlines->glyph;
    const FT_Bitmap& source = slot->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_BGRA || source.width == 0 || source.rows == 0) return {};
    const float scale = pixelSize / ppem(strike);
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.rows) * scale)));
    if (std::max(width, height) + 2 > TexturePages::kLargestCell) return {};

    Bitmap bitmap(width + 2, height + 2, {255, 255, 255, 0});
    const auto sourceWidth = static_cast<int>(source.width);
    const auto sourceHeight = static_cast<int>(source.rows);
    for (int y = 0; y < height; ++y) {
      // The ranges are half open and meet without gaps: 5 rows shrunk to 2 are read as 0-1 and
      // 2-4. When the picture is enlarged a range could be empty, so it takes at least one row.
      const int top = y * sourceHeight / height;
      const int bottom = std::max(top + 1, (y + 1) * sourceHeight / height);
      for (int x = 0; x < width; ++x) {
        const int left = x * sourceWidth / width;
        const int right = std::max(left + 1, (x + 1) * sourceWidth / width);
        // FreeType's colour is premultiplied; ours is straight.
        unsigned b = 0, g = 0, r = 0, a = 0, count = 0;
        for (int sy = top; sy < bottom; ++sy) {
          const unsigned char* row = source.buffer + static_cast<ptrdiff_t>(sy) * source.pitch;
          for (int sx = left; sx < right; ++sx, ++count) {
            b += row[sx * 4];
            g += row[sx * 4 + 1];
            r += row[sx * 4 + 2];
            a += row[sx * 4 + 3];
          }
        }
        // Nothing to show, and the division below needs an alpha above zero.
        if (a == 0) continue;
        // Both sums cover the same pixels, so their count cancels out; half of `a` is added to
        // round. Sums of 100 for the colour and 200 for alpha give 128.
        const auto straight = [a](unsigned premultiplied) {
          return static_cast<std::uint8_t>(std::min(255U, (premultiplied * 255 + a / 2) / a));
        };
        bitmap.At(x + 1, y + 1) = {straight(r), straight(g), straight(b), static_cast<std::uint8_t>(a / count)};
      }
    }
    // The offsets belong to the strike and are scaled with it; the margin is in final pixels and
    // is not.
    const Vec2 corner{static_cast<float>(slot->bitmap_left) * scale - 1,
                      -static_cast<float>(slot->bitmap_top) * scale - 1};
    return {Local<TexturePages>().Place(bitmap), {corner, corner + bitmap.Size()}};
  }
};

FontFace::FontFace() : state(std::make_unique<State>()) {}

// The destructor stands here because the header only declares State, and unique_ptr needs the
// whole type to delete it.
FontFace::~FontFace() = default;

// On an early return the State destructor frees whatever was already made.
std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file) {
  std::unique_ptr<FontFace> font(new FontFace());
  State& state = *font->state;
  state.file = hb_blob_create_from_file_or_fail(file.c_str());
  if (!state.file || FT_Init_FreeType(&state.library) != 0) return nullptr;
  unsigned length = 0;
  // FreeType does not copy these bytes, so the blob has to outlive the face.
  const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(state.file, &length));
  if (FT_New_Memory_Face(state.library, bytes, length, 0, &state.outlines) != 0) return nullptr;

  hb_face_t* face = hb_face_create(state.file, 0);
  // A new HarfBuzz font is scaled to its units per em, so dividing its positions by this number
  // gives fractions of the font size.
  state.unitsPerEm = static_cast<float>(hb_face_get_upem(face));
  state.shaper = hb_font_create(face);
  // The shaper holds its own reference to the face; this gives up only ours.
  hb_face_destroy(face);
  return font;
}

bool FontFace::Has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(state->shaper, character, &glyph) || glyph == 0) return false;
  const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), character);
  // A space is blank by nature, so it must not face the test for ink below.
  if (category == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR) return true;
  // Some Korean fonts list every syllable but leave the rare ones blank.
  hb_glyph_extents_t extents;
  return hb_font_get_glyph_extents(state->shaper, glyph, &extents) && extents.width != 0;
}

bool FontFace::IsColored() const { return FT_HAS_COLOR(state->outlines); }

const std::vector<ShapedGlyph>& FontFace::Shape(std::u32string_view word) {
  if (const auto found = state->words.find(word); found != state->words.end()) return found->second;
  // Cleared before the new word goes in, so the reference returned below stays valid.
  if (state->words.size() >= kMostWords) state->words.clear();

  hb_buffer_t* buffer = state->buffer;
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // The index becomes the cluster, which leads from a glyph back to its character.
  for (unsigned i = 0; i < word.size(); ++i) hb_buffer_add(buffer, word[i], i);
  // Set before the guess, which fills in only what is still unset, here the script and language.
  // Text is thus laid out left to right whatever its script.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(state->shaper, buffer, &kNoLigatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const auto inEms = [&](hb_position_t units) { return static_cast<float>(units) / state->unitsPerEm; };
  std::vector<ShapedGlyph>& glyphs = state->words[std::u32string(word)];
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const hb_glyph_position_t& at = positions[i];
    glyphs.push_back(
        {infos[i].codepoint, infos[i].cluster, inEms(at.x_advance), {inEms(at.x_offset), inEms(at.y_offset)}});
  }
  return glyphs;
}

const GlyphImage& FontFace::Image(std::uint32_t glyph, float pixelSize, int phase, bool slanted) {
  if (state->images.size() >= kMostImages) state->images.clear();
  const auto size = static_cast<std::uint64_t>(std::lround(pixelSize * kSizeSteps));
  // From the lowest bit: slant in bit 0, phase from bit 1, glyph from bit 8, size from bit 40.
  // More phases must still fit in their seven bits.
  const std::uint64_t key = size << 40 | std::uint64_t{glyph} << 8 | static_cast<unsigned>(phase) << 1 | slanted;
  const auto [entry, isNew] = state->images.try_emplace(key);
  GlyphImage& image = entry->second;
  // A picture whose cell is no longer placed is drawn again. Blank and failed glyphs have an empty
  // rectangle, so they are not tried each time.
  if (isNew || (!image.rect.IsEmpty() && !image.cell.IsPlaced())) {
    image = state->Rasterise(glyph, static_cast<float>(size) / kSizeSteps, phase, slanted);
  }
  return image;
}

}  // namespace engine
