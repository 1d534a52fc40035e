/*
 * Pins the stored form of an integer list: Base64 over one tag byte 01, then four little-endian
 * bytes for each value. One table is checked in both directions, and a second one checks that
 * damaged text yields no list and the matching DecodeError.
 */
#include "progress/IntListCodec.h"

#include <gtest/gtest.h>

#include <climits>

namespace tandem {
namespace {

struct EncodingCase {
  std::vector<std::int32_t> list;
  const char* text;
};

class IntListEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IntListEncoding, MatchesTheStoredFormByteForByte) {
  const auto& c = GetParam();
  EXPECT_EQ(IntListCodec::Encode(c.list), c.text);
  IntListCodec::DecodeError error{};
  const auto decoded = IntListCodec::Decode(c.text, error);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, IntListEncoding,
    ::testing::Values(EncodingCase{{}, "AQ=="},
                      // 01 | 01 00 00 00 | 02 00 00 00
                      EncodingCase{{1, 2}, "AQEAAAACAAAA"},
                      // 01 | ff ff ff ff | 00 00 00 80 | ff ff ff 7f
                      EncodingCase{{-1, INT32_MIN, INT32_MAX}, "Af////8AAACA////fw=="},
                      EncodingCase{{3, 3, 5}, "AQMAAAADAAAABQAAAA=="}));

struct CorruptCase {
  const char* text;
  IntListCodec::DecodeError error;
};

class IntListCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(IntListCorrupt, IsReportedNotDecoded) {
  IntListCodec::DecodeError error{};
  EXPECT_FALSE(IntListCodec::Decode(GetParam().text, error).has_value());
  EXPECT_EQ(error, GetParam().error);
}

// Empty text lacks even the tag byte, hence BadLength. The tag 02 case holds five bytes, the right
// length for one value, so its tag alone is wrong. The last three fail earlier, as Base64: three
// characters instead of four, a character outside the alphabet, and padding before the end.
INSTANTIATE_TEST_SUITE_P(
    Values, IntListCorrupt,
    ::testing::Values(CorruptCase{"", IntListCodec::DecodeError::BadLength},
                      CorruptCase{"AQE=", IntListCodec::DecodeError::BadLength},      // 01 01: 1 stray byte
                      CorruptCase{"AgEAAAA=", IntListCodec::DecodeError::ForeignTag},  // tag 02
                      CorruptCase{"AQ=", IntListCodec::DecodeError::NotBase64},
                      CorruptCase{"A*==", IntListCodec::DecodeError::NotBase64},
                      CorruptCase{"A=Q=", IntListCodec::DecodeError::NotBase64}));

}  // namespace
}  // namespace tandem
