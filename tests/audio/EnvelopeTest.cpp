#include "audio/Envelope.h"

#include <gtest/gtest.h>

namespace tandem {
namespace {

constexpr double kRate = 1000.0;  // one sample per millisecond keeps the counts readable

TEST(Envelope, RisesDecaysToSustainAndReleasesToSilence) {
  Envelope envelope({0.010, 0.050, 0.6, 0.020}, kRate);
  envelope.NoteOn();
  float level = 0.0f;
  for (int i = 0; i < 10; ++i) level = envelope.Next();
  EXPECT_FLOAT_EQ(level, 1.0f);
  for (int i = 0; i < 50; ++i) level = envelope.Next();
  EXPECT_NEAR(level, 0.6f + 0.01f * 0.4f, 1e-3);
  for (int i = 0; i < 500; ++i) level = envelope.Next();
  EXPECT_NEAR(level, 0.6f, 1e-4);
  envelope.NoteOff();
  float previous = level;
  for (int i = 0; i < 20; ++i) {
    level = envelope.Next();
    EXPECT_LE(level, previous);
    previous = level;
  }
  EXPECT_EQ(level, 0.0f);
  EXPECT_TRUE(envelope.Finished());
}

// A note released during its attack must fade from where it got to; jumping to full or
// sustain level first would click.
TEST(Envelope, ReleaseDuringTheAttackFadesFromTheLevelReached) {
  Envelope envelope({0.010, 0.050, 0.6, 0.020}, kRate);
  envelope.NoteOn();
  float level = 0.0f;
  for (int i = 0; i < 4; ++i) level = envelope.Next();
  ASSERT_FLOAT_EQ(level, 0.4f);
  envelope.NoteOff();
  const float first = envelope.Next();
  EXPECT_LT(first, 0.4f);
  EXPECT_GT(first, 0.3f);
}

TEST(Envelope, IsSilentAndFinishedBeforeTheFirstNote) {
  Envelope envelope({}, kRate);
  EXPECT_TRUE(envelope.Finished());
  envelope.NoteOff();
  EXPECT_EQ(envelope.Next(), 0.0f);
}

}  // namespace
}  // namespace tandem
