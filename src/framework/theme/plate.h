// A rounded surface with an optional outline and shadow: the stuff of panels, cards, bubbles and buttons.
#pragma once

#include "engine/ui/image.h"
#include "framework/theme/palette.h"

namespace theme {

struct PlateStyle {
  Color color = kWhite;
  float radius = kCardRadius;
  std::optional<Gradient> gradient;
  Color outline = kClear;
  float outlineWidth = 3;
  float shadow = 0;  // how far it reaches
};

inline constexpr PlateStyle kWindowPlate{.color = kPaper, .radius = kWindowRadius, .shadow = 40};
inline constexpr PlateStyle kCardPlate{.color = kWhite, .outline = kRule, .shadow = 8};
inline constexpr PlateStyle kWellPlate{.color = kSand};
inline constexpr PlateStyle kGlassPlate{.color = kNight.WithAlpha(0.84f), .outline = kLantern.WithAlpha(0.45f)};

class Plate : public Image {
 public:
  explicit Plate(const PlateStyle& style) { SetStyle(style); }
  void SetStyle(const PlateStyle& value);

 protected:
  void Draw(DrawList& list, const DrawState& state) override;

 private:
  PlateStyle style;
  Sprite outline;
  Sprite shadow;
};

}  // namespace theme
