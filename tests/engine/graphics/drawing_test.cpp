/*
 * Draws scenes and checks the resulting pixels, along with the loading of the pictures and atlases
 * behind them. Most tests build objects under the scene root, let time pass, and capture a bitmap
 * through Look. Pictures are written as real PNG files in the test's folder and come back through
 * the engine's own loader. Positions in a bitmap are in pixels, so layout sizes have to be halved
 * when the two are compared.
 */
#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/graphics/atlas.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/picture_cache.h"
#include "engine/scene/local.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/picture_transition.h"
#include "engine/ui/screen_fade.h"
#include "tests/support/engine_test.h"

namespace {

constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};

// The window is 540 x 960, so a pixel is two layout units.
class DrawingTest : public test::EngineTest {
 protected:
  static SceneObject& AtTopLeft(Vec2 size) {
    return Scene::Root().AddChild("Thing", Place::At(Anchor::TopLeft, {}, size));
  }

  // Draws the scene twice with frames in between: a picture that is not in memory is asked for
  // when it is drawn, and can then be there for the drawing that is captured.
  Bitmap Look() {
    test::StepFrames();
    engine->DrawScene();
    test::StepFrames();
    return engine->GetDisplay().Capture(engine->DrawScene());
  }

  // Gives the encoded bytes, not a path, so that a test can cut them short or hand them out as a
  // source.
  std::string Png(const Bitmap& bitmap) {
    bitmap.SavePng(folder / "picture.png");
    return (std::stringstream() << std::ifstream(folder / "picture.png").rdbuf()).str();
  }

  static Sprite Load(Sprite::Source source) {
    // The optional tells a finished load that gave an empty sprite from one still under way, so a
    // failed load also ends the wait.
    std::optional<Sprite> loaded;
    Sprite::Load("picture", std::move(source), Owner::Engine(), [&](Sprite sprite) { loaded = sprite; });
    test::WaitUntil("the picture", [&] { return loaded.has_value(); });
    return *loaded;
  }
  static Sprite Load(const std::string& file) {
    return Load([file] { return file; });
  }
};

TEST_F(DrawingTest, OnlyAWholePictureLoads) {
  const std::string file = Png(Bitmap(30, 20, kRedPixel));
  EXPECT_EQ(Load(file).Size(), (Vec2{30, 20}));
  // No data, data that is not a picture, and a PNG that lacks its last 20 bytes.
  for (const std::string& broken : {std::string(), std::string("<html>"), file.substr(0, file.size() - 20)}) {
    EXPECT_FALSE(Load(broken));
  }
}

TEST_F(DrawingTest, AnAtlasNamesSpritesByTheirPathAndReadsTheirBorders) {
  std::filesystem::create_directories(folder / "UI" / "Badges");
  Bitmap(30, 20, kRedPixel).SavePng(folder / "UI" / "Badges" / "gold.png");
  std::ofstream(folder / "UI" / "Badges" / "gold.border") << "1 2 3 4";
  Atlas atlas, absent;
  Atlas::Load(folder / "UI", Owner::Engine(), [&](Atlas loaded) { atlas = loaded; });
  Atlas::Load(folder / "None", Owner::Engine(), [&](Atlas loaded) { absent = loaded; });
  test::StepFrames();
  EXPECT_EQ(atlas.Name(), "UI");
  // The four numbers are read as left, bottom, right and top.
  EXPECT_EQ(atlas.Find("Badges/gold").Border(), (Insets{.left = 1, .right = 3, .top = 4, .bottom = 2}));
  EXPECT_FALSE(atlas.Find("gold"));
  EXPECT_FALSE(absent);
}

TEST_F(DrawingTest, APictureIsUprightAndItsClearPartsLeaveNoDarkFringe) {
  Bitmap picture(8, 8);
  // Half of the 64 pixels are red. Rows run from the top, so red fills the upper half, and a
  // flipped picture would fail the two checks below.
  std::fill_n(picture.pixels.begin(), 32, kRedPixel);
  Scene::Root().Add<Image>(kWhite);
  AtTopLeft({200, 200}).Add<Image>(Load(Png(picture)));
  const Bitmap shot = Look();
  EXPECT_EQ(shot.At(50, 10), kRedPixel);
  EXPECT_EQ(shot.At(50, 90), kWhitePixel);
  // Red and white both have a full red channel, so a lower value down this column could only come
  // from the colour of clear pixels bleeding into the edge.
  for (int y = 0; y < 100; ++y) EXPECT_GE(shot.At(50, y).r, 250) << y;
}

TEST_F(DrawingTest, MasksFillsAndRoundCornersHideWhatTheyShould) {
  SceneObject& mask = AtTopLeft({400, 300});
  mask.Add<Mask>();
  Image& image = mask.AddChild("Dial", Place::At(Anchor::TopLeft, {}, {400, 400})).Add<Image>(kWhite);
  image.SetCornerRadius(60).SetFillMethod(FillMethod::Clockwise).SetFillAmount(0.75f);
  const Bitmap shot = Look();
  // In pixels the image is 200 x 200 around (100, 100) and the mask ends at y 150. Three quarters
  // clockwise from the top cover these three quadrants.
  for (const auto& [x, y] : {std::pair{150, 50}, {150, 140}, {50, 140}})
    EXPECT_EQ(shot.At(x, y), kWhitePixel) << x << ' ' << y;
  // In turn: the quadrant left unfilled, a corner cut off by the radius of 30 pixels, and a point
  // below the mask.
  for (const auto& [x, y] : {std::pair{50, 50}, {197, 2}, {150, 160}})
    EXPECT_EQ(shot.At(x, y), kBlackPixel) << x << ' ' << y;
}

TEST_F(DrawingTest, WidgetsShareABatchAndSurviveTheSharedPagesFillingUp) {
  AtTopLeft({300, 100}).Add<Image>(Sprite::Rounded(20), kGray);
  AtTopLeft({40, 40}).Add<Image>(Load(Png(Bitmap(40, 40, kRedPixel))));
  AtTopLeft({300, 4}).Add<Image>(kWhite);
  AtTopLeft({300, 100}).Add<Text>("Ação 별빛");
  const Bitmap before = Look();
  // Rounded shape, loaded picture, plain colour and text must draw from the same texture to fit in
  // one batch.
  EXPECT_EQ(engine->DrawScene().Batches().size(), 1u);

  // These bitmaps crowd the shared pages; what was placed there earlier must still draw the same,
  // pixel for pixel.
  for (int i = 0; i < 30; ++i) Local<TexturePages>().Place(Bitmap(500, 500));
  EXPECT_TRUE(Look().pixels == before.pixels);
}

TEST_F(DrawingTest, PicturesOffScreenGoOverBudgetAndComeBackWhenDrawn) {
  // With no budget, a picture is kept only as long as it is being drawn.
  Local<PictureCache>().budget = 0;
  const std::string file = Png(Bitmap(600, 600, kRedPixel));
  std::atomic<int> reads = 0;
  const Sprite first = Load([&] { return ++reads, file; });
  Image& image = AtTopLeft({600, 600}).Add<Image>(first);
  Look();
  // The picture is 600 wide but covers 300 pixels, and its texture is held at the size drawn.
  EXPECT_EQ(engine->DrawScene().Batches().front().texture->width, 300);
  reads = 0;

  // Showing other pictures takes the first off the screen, so it is dropped and has to be read
  // once more, and only once, when it returns.
  for (const Sprite& other : {Load(file), Load(file)}) {
    image.SetSprite(other);
    Look();
  }
  image.SetSprite(first);
  EXPECT_EQ(Look().At(100, 100), kRedPixel);
  EXPECT_EQ(reads, 1);
}

TEST_F(DrawingTest, APictureTransitionWipesItsImageInAndOut) {
  SceneObject& object = AtTopLeft({400, 400});
  object.Add<Image>(kWhite);
  auto& transition = object.Add<PictureTransition>();
  transition.Show();
  // Slightly less than half the time, as Look steps further frames before it captures.
  test::Wait(0.47f);
  const Bitmap half = Look();
  EXPECT_EQ(half.At(2, 2), kWhitePixel);
  EXPECT_EQ(half.At(197, 197), kBlackPixel);
  transition.Hide();
  test::Wait(1.1f);
  EXPECT_EQ(Look().At(2, 2), kBlackPixel);
}

TEST_F(DrawingTest, EveryFadePatternIsPartWayAtHalfTime) {
  auto& fade = Scene::Root().AddChild("Fade").Add<ScreenFade>();
  fade.color = kWhite;
  for (size_t index = 0; index < kFadePatternNames.size(); ++index) {
    fade.slots[0] = FadeSlot{static_cast<FadePattern>(index), {.angle = 30}};
    fade.duration = 1;
    fade.Cover();
    test::Wait(0.47f);
    double sum = 0;
    // White covers black, so the average red is the share of the screen covered. Of 518400 pixels
    // about half should be white; 0.35 to 0.65 passes, as patterns differ in pace.
    for (const Pixel pixel : Look().pixels) sum += pixel.r / 255.0;
    EXPECT_NEAR(sum / (540 * 960), 0.5, 0.15) << kFadePatternNames[index];
    // With no duration the screen clears at once, so the next pattern starts from nothing.
    fade.duration = 0;
    fade.Uncover();
  }
}

TEST_F(DrawingTest, AFadeAlwaysCallsBackOnceAndNeverFromWithinTheCall) {
  auto& fade = Scene::Root().AddChild("Fade").Add<ScreenFade>();
  std::string calls;
  // This fade is cut short by the next Cover, yet its callback still has to come, and before that
  // of its successor.
  fade.Cover([&] { calls += "replaced "; });
  test::Wait(0.5f);
  fade.duration = 0;
  fade.Cover([&] {
    calls += "covered ";
    fade.duration = 1;
    fade.Uncover([&] { calls += "uncovered"; });
  });
  // With no duration the cover is complete at once, but both callbacks wait for a later frame. One
  // of them starts another fade, which must work from inside a callback.
  EXPECT_EQ(fade.Coverage(), 1);
  EXPECT_EQ(calls, "");
  test::Wait(2);
  EXPECT_EQ(calls, "replaced covered uncovered");
  EXPECT_EQ(fade.Coverage(), 0);
}

}  // namespace
