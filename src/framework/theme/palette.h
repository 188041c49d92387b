// The game's colours, spacing and type. Windows are warm paper with ink text; what lies over the story is night glass
// with paper text.
#pragma once

#include "engine/graphics/color.h"
#include "engine/ui/text.h"

namespace theme {

inline constexpr Color kNight = Color::Hex(0x1B1F3B);
inline constexpr Color kDeepSea = Color::Hex(0x27386B);
inline constexpr Color kTide = Color::Hex(0x2F7F93);
inline constexpr Color kSeaGlass = Color::Hex(0x8FD3C8);
inline constexpr Color kDusk = Color::Hex(0x7B5EA7);
inline constexpr Color kCoral = Color::Hex(0xF2767A);
inline constexpr Color kBlush = Color::Hex(0xF9C6C0);
inline constexpr Color kLantern = Color::Hex(0xFFC563);
inline constexpr Color kBrass = Color::Hex(0xC8923B);
inline constexpr Color kPaper = Color::Hex(0xFFF6E8);
inline constexpr Color kInk = Color::Hex(0x2B2540);

inline constexpr Color kSand = Color::Hex(0xF1E2CB);      // wells and tracks on paper
inline constexpr Color kRule = Color::Hex(0xE2CDAA);      // lines on paper
inline constexpr Color kFaintInk = Color::Hex(0x756A86);  // secondary text on paper
inline constexpr Color kAccentInk = Color::Hex(0xCF4A5C);
inline constexpr Color kAlert = Color::Hex(0xFF4D5E);
inline constexpr Color kDim = Color::Hex(0x0D0F22, 0.72f);  // behind a window

inline constexpr float kGap = 24;
inline constexpr float kMargin = 48;
inline constexpr float kCardRadius = 28;
inline constexpr float kWindowRadius = 44;
inline constexpr float kPill = 64;  // a radius that rounds a button or a badge completely
inline constexpr float kButtonHeight = 116;
inline constexpr float kHeaderHeight = 140;    // of a window or a page
inline constexpr float kTitleBarHeight = 150;  // over the lobby and the story

// Each of these shrinks to fit its box.
inline constexpr TextStyle kTitle{.size = 54, .color = kPaper, .bold = true, .minSize = 32};
inline constexpr TextStyle kHeading{.size = 44, .color = kInk, .bold = true, .minSize = 26};
inline constexpr TextStyle kBody{.size = 38, .color = kInk, .lineSpacing = 1.25f, .minSize = 24};
inline constexpr TextStyle kCaption{.size = 31, .color = kFaintInk, .minSize = 22};
inline constexpr TextStyle kButtonText{.size = 42, .color = kWhite, .bold = true, .lineSpacing = 1, .minSize = 22};

// Variations, as in `theme::Left(theme::Tinted(theme::kBody, theme::kPaper))`.
constexpr TextStyle Aligned(TextStyle style, Vec2 align) {
  style.align = align;
  return style;
}
constexpr TextStyle Left(const TextStyle& style) { return Aligned(style, Anchor::Left); }
constexpr TextStyle Tinted(TextStyle style, Color color) {
  style.color = color;
  return style;
}
constexpr TextStyle Sized(TextStyle style, float size) {
  style.minSize = style.minSize * size / style.size;
  style.size = size;
  return style;
}
// Light, with a shadow, to be read over a picture.
constexpr TextStyle OverArt(TextStyle style) {
  style.color = kPaper;
  style.shadow = kNight.WithAlpha(0.7f);
  return style;
}
// Shows the text as it stands, for what comes from outside the game: no markup in it is read.
constexpr TextStyle Verbatim(TextStyle style) {
  style.richText = false;
  return style;
}
// Keeps its size and makes its box as high as it needs.
constexpr TextStyle Growing(TextStyle style) {
  style.minSize = 0;
  style.fitHeight = true;
  return style;
}

}  // namespace theme
