// The reply reader: what it refuses, and how members of the wrong type read.
#include <gtest/gtest.h>

#include "channel/WebReply.h"

namespace {
namespace reply = corvane::reply;

TEST(WebReply, RefusesWhatIsNotAnObjectWithinTheNestingLimit) {
  std::string deep = std::string(65, '[') + std::string(65, ']');
  // The object and 62 arrays make 63 levels, which must still parse.
  std::string nested = "{\"a\":" + std::string(62, '[') + std::string(62, ']') + "}";
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {{"{}", true}, {"[]", false}, {"5", false}, {"\"x\"", false}, {"", false}, {"{\"a\":", false},
               {"{\"a\":1}{", false}, {deep, false}, {nested, true}};
  for (const Case& c : cases) {
    std::string why;
    // The text is cut to 20 characters so that a failure on the deep input stays readable.
    EXPECT_EQ(reply::ParseObject(c.text, &why).has_value(), c.ok) << c.text.substr(0, 20);
    if (!c.ok) {
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(WebReply, AMemberOfTheWrongTypeCountsAsMissing) {
  // "over" is one above the largest int64 and "neg" one below the smallest int32, so each must be
  // refused rather than wrapped or clamped.
  auto j = reply::ParseObject(
      R"({"i":7,"big":9223372036854775807,"over":9223372036854775808,"frac":2.5,"s":"t","b":true,"neg":-2147483649})", nullptr);
  ASSERT_TRUE(j);
  int32_t i = -1;
  int64_t l = -1;
  std::string s = "keep";
  bool b = false;
  EXPECT_TRUE(reply::Read(*j, "i", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(reply::Read(*j, "big", l));
  EXPECT_EQ(l, 9223372036854775807LL);  // exact, not through a double
  // Back to the marker value, so the check after the refused reads shows that they leave their
  // target untouched.
  i = -1;
  EXPECT_FALSE(reply::Read(*j, "big", i));
  EXPECT_FALSE(reply::Read(*j, "neg", i));
  EXPECT_EQ(i, -1);
  l = -1;
  EXPECT_FALSE(reply::Read(*j, "over", l));
  EXPECT_FALSE(reply::Read(*j, "frac", l));
  EXPECT_FALSE(reply::Read(*j, "s", l));
  EXPECT_FALSE(reply::Read(*j, "missing", l));
  EXPECT_EQ(l, -1);
  EXPECT_FALSE(reply::Read(*j, "i", s));
  EXPECT_EQ(s, "keep");
  EXPECT_TRUE(reply::Read(*j, "b", b));
  EXPECT_FALSE(reply::Read(*j, "i", b));
  // A member that exists but is not an object gives a null pointer.
  EXPECT_EQ(reply::Object(*j, "s"), nullptr);
}

TEST(WebReply, ALogLineQuotesAtMostTheFirstKibibyte) {
  EXPECT_EQ(reply::Quote("short"), "short");
  std::string big(2000, 'x');
  std::string q = reply::Quote(big);
  EXPECT_EQ(q.substr(0, 1024), big.substr(0, 1024));
  // Leaves room for a short mark after the 1024 quoted bytes.
  EXPECT_LT(q.size(), 1100u);
  // Never half a character: 1023 bytes and a three-byte character across the cut.
  std::string cn = std::string(1023, 'a') + "中" + std::string(100, 'b');
  // The character fills bytes 1023 to 1025, so a cut at 1024 would keep its first byte alone. The
  // quote drops it whole, and the mark's first "." takes byte 1023.
  EXPECT_EQ(reply::Quote(cn).substr(0, 1024), std::string(1023, 'a') + ".");
}

}  // namespace
