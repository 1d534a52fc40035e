/*
 * Draws text through one SdlText onto a 400 x 200 software surface and judges it by the pixels
 * drawn, the bounds it reports and its counts of renders and cached texts. The fixture opens the
 * font before each of its tests, and a test that reads pixels clears the surface to black first.
 * The last two tests stand apart: one opens a font path that does not exist, the other strips
 * markup from plain strings.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/PlainText.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(text_.Open("", error)) << error;
  }

  void Clear() {
    SDL_SetRenderDrawColor(target_.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target_.Renderer());
  }
  /// Columns, left to right, holding any drawn pixel.
  [[nodiscard]] std::pair<int, int> InkColumns() const {
    int first = -1;
    int last = -1;
    // Only the red channel is read, against a black ground, so faint edge pixels up to 64 do not
    // count; the break ends a column's scan at its first hit.
    for (int x = 0; x < target_.Width(); ++x)
      for (int y = 0; y < target_.Height(); ++y)
        if (target_.Pixel(x, y).r > 64) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  // Declared before the text so that it is built first and destroyed last, because the text draws
  // through its renderer.
  testing::SoftwareTarget target_{400, 200};
  SdlText text_{target_.Renderer(), 4};
};

TEST_F(TextDrawing, CacheStaysWithinItsBoundAndReusesTexts) {
  for (int i = 0; i < 10; ++i)
    text_.Draw("hint " + std::to_string(i), {0, 0, 400, 50}, 20.0f, TextAlignment::UpperLeft, Color::White());
  EXPECT_EQ(text_.CachedCount(), 4u);
  // Ten different texts have passed through a bound of 4; "hint 9" is the newest, so it must still
  // be held.
  const int renders = text_.Renders();
  text_.Draw("hint 9", {0, 0, 400, 50}, 20.0f, TextAlignment::UpperLeft, Color::White());
  text_.Draw("hint 9", {0, 0, 400, 50}, 20.0f, TextAlignment::UpperLeft, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(text_.Renders(), renders) << "a colour or fade reuses the rendered text";
}

TEST_F(TextDrawing, LongTextWrapsAndShrinksInsideItsRectangle) {
  Clear();
  text_.Draw("A long line of words that cannot fit on one line", {100, 20, 120, 160}, 40.0f,
             TextAlignment::UpperLeft, Color::White());
  const auto [first, last] = InkColumns();
  ASSERT_GE(first, 0) << "something was drawn";
  EXPECT_GE(first, 100);
  // The rectangle covers columns 100 to 219, so this leaves two columns of slack.
  EXPECT_LE(last, 221);
}

// Fault pinned: a text drawn half as big again (the player's text size) that then fitted
// its rectangle only on more lines shrank until it came out smaller than laid out.
TEST_F(TextDrawing, AGrownTextNeverEndsSmallerThanLaidOut) {
  const std::string words = "Design, code, art and music by the Tandem team";
  const ScreenRect rect{0, 0, 300, 64};
  const auto laidOut = text_.Bounds(words, rect, 24.0f, TextAlignment::MiddleCenter);
  const auto shrunk = text_.Bounds(words, rect, 36.0f, TextAlignment::MiddleCenter);
  // The last argument is the size the text was laid out at: shrinking from 36 must not end below
  // what 24 gave.
  const auto grown = text_.Bounds(words, rect, 36.0f, TextAlignment::MiddleCenter, 24.0f);
  ASSERT_TRUE(laidOut && shrunk && grown);
  ASSERT_LT(shrunk->height, laidOut->height) << "the case: plain shrinking ends smaller";
  EXPECT_GE(grown->height, laidOut->height);
  EXPECT_LE(grown->height, rect.height);
  // Where the larger size fits, it is drawn larger.
  const ScreenRect roomy{0, 0, 400, 200};
  const auto small = text_.Bounds("Hi", roomy, 24.0f, TextAlignment::MiddleCenter);
  const auto large = text_.Bounds("Hi", roomy, 36.0f, TextAlignment::MiddleCenter, 24.0f);
  ASSERT_TRUE(small && large);
  // The sizes stand at 36 / 24 = 1.5; asking for 1.4 leaves room for rounding.
  EXPECT_GT(large->height, small->height * 1.4f);
}

TEST_F(TextDrawing, AlignmentPlacesTheTextInItsRectangle) {
  Clear();
  text_.Draw("Hi", {0, 0, 400, 200}, 30.0f, TextAlignment::MiddleRight, Color::White());
  const auto [first, last] = InkColumns();
  EXPECT_GT(first, 300);
  EXPECT_LE(last, 400);
}

TEST(TextFont, MissingFontNamesThePackageAndTheOption) {
  testing::SoftwareTarget target(8, 8);
  SdlText text(target.Renderer());
  std::string error;
  EXPECT_FALSE(text.Open("/no/such/font.ttf", error));
  EXPECT_NE(error.find("--font PATH"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_FALSE(text.IsOpen());
}

TEST(PlainTextOf, DropsMarkupOnlyForRichText) {
  EXPECT_EQ(PlainText::Of("<color=#ff0000>LEVEL</color> <b>5</b>", true), "LEVEL 5");
  // A < followed by a space or a digit starts no tag, even though a > comes later.
  EXPECT_EQ(PlainText::Of("a < b and 3<4 >", true), "a < b and 3<4 >");
  EXPECT_EQ(PlainText::Of("<b>bold</b>", false), "<b>bold</b>");
  EXPECT_EQ(PlainText::Of("open <b never closed", true), "open <b never closed");
}

}  // namespace
}  // namespace tandem::platform
