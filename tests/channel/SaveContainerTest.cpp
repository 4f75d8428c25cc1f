/*
 * Pins the bytes that SaveContainer::Write produces and the input that SaveContainer::Read accepts
 * or refuses. A container is a fixed 22-byte header, a length prefix in groups of seven bits, the
 * text and a closing 0x0B. The tests first fix this layout for known lengths, then cut or alter
 * good containers and expect no value and a reason that names the damage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/SaveContainer.h"

namespace {

// Builds the string byte by byte, since one made from a plain literal would end at its first zero
// byte.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

const std::string kHeader = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

TEST(SaveContainer, HoldsAbcInTwentySevenBytes) {
  const std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x0B});
  EXPECT_EQ(SaveContainer::Write("abc"), expected);
  EXPECT_EQ(SaveContainer::Read(expected), std::optional<std::string>("abc"));
}

// The lowest seven bits come first, and 0x80 marks that another group follows. For 300 the low
// group is 44, written as 0xAC, and the rest is 2, written as 0x02. The lengths sit on both sides
// of the points where the prefix grows.
TEST(SaveContainer, LengthPrefixInGroupsOfSevenBits) {
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0x00})},
      {1, Bytes({0x01})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {300, Bytes({0xAC, 0x02})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
      {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'Q');
    const std::string file = SaveContainer::Write(text);
    ASSERT_EQ(file.size(), kHeader.size() + c.prefix.size() + c.length + 1) << c.length;
    EXPECT_EQ(file.substr(0, kHeader.size()), kHeader) << c.length;
    EXPECT_EQ(file.substr(kHeader.size(), c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(static_cast<unsigned char>(file.back()), 0x0B) << c.length;
    EXPECT_EQ(SaveContainer::Read(file), std::optional<std::string>(text)) << c.length;
  }
}

// The file has 22 + 2 + 200 + 1 = 225 bytes, so the cuts fall in the header, between the two
// prefix bytes, in the text and just before the end tag.
TEST(SaveContainer, EveryTruncationIsRefused) {
  const std::string file = SaveContainer::Write(std::string(200, 'x'));  // two-byte prefix
  for (size_t n = 0; n < file.size(); ++n) {
    std::string reason;
    EXPECT_FALSE(SaveContainer::Read(file.substr(0, n), &reason)) << n;
    EXPECT_FALSE(reason.empty()) << n;
  }
}

TEST(SaveContainer, DamagedContainersAreRefusedWithAReason) {
  const std::string good = SaveContainer::Write("abc");
  // Changes one byte in a copy of the "abc" container. Offsets 0 to 21 are the header, 22 the
  // length, 23 to 25 the text and 26 the end tag.
  auto with = [&](size_t at, int value) {
    std::string s = good;
    s[at] = static_cast<char>(value);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    // A fragment of the message. It ties each kind of damage to its own check: length 5 runs past
    // the file, 4 swallows the end tag, and 2 leaves 'c' where the tag belongs. Likewise a prefix
    // of 2^31-1 passes the limit and fails as too long for the file.
    const char* reason;
  } cases[] = {
      {"header tag", with(0, 0x01), "stream header"},
      {"root id", with(1, 0x02), "stream header"},
      {"header id", with(5, 0x00), "stream header"},
      {"major version", with(9, 0x02), "stream header"},
      {"minor version", with(13, 0x01), "stream header"},
      {"string tag", with(17, 0x07), "not a string"},
      {"object id", with(18, 0x02), "root object"},
      {"end tag", with(26, 0x0C), "end-of-stream"},
      {"trailing byte", good + Bytes({0x0B}), "after the end-of-stream"},
      {"trailing text", good + "abc", "after the end-of-stream"},
      {"length beyond the file", with(22, 0x05), "beyond the end"},
      {"length eating the end tag", with(22, 0x04), "end-of-stream tag is missing"},
      {"length short of the text", with(22, 0x02), "end-of-stream"},
      {"six-byte prefix", kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + Bytes({0x0B}), "longer than 5 bytes"},
      {"prefix over 31 bits", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + Bytes({0x0B}), "limit"},
      {"huge prefix", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + Bytes({0x0B}), "beyond the end"},
      {"prefix cut by the end", kHeader + Bytes({0x80}), "inside the length prefix"},
      {"empty file", "", "shorter"},
      {"plain text", std::string(40, 'A'), "stream header"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(SaveContainer::Read(c.bytes, &reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
  }
}

TEST(SaveContainer, NonMinimalPrefixIsStillTheFormat) {
  // A reader of the format takes a length written in more groups than needed.
  const std::string file = kHeader + Bytes({0x83, 0x00}) + "abc" + Bytes({0x0B});
  // 0x83 gives 3 with the continuation mark, and the second group adds nothing.
  EXPECT_EQ(SaveContainer::Read(file), std::optional<std::string>("abc"));
}

}  // namespace
