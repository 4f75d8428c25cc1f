// The record mapping of the documents: the text it writes, what it reads back, and what it
// refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Currency.h"
#include "data/DataRecord.h"
#include "data/LingLongTa.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"

namespace {

// The defaults are neither zero nor empty, so a test can tell a member left at its default from
// one that was cleared.
struct Inner {
  int32_t a = 7;
  std::string s = "x";
  DATA_FIELDS(Inner, a, s)
};

// One member per kind of field the tests cover. ref starts out null, and ints starts with two
// elements so that keeping and emptying the list look different.
struct Sample {
  bool flag = true;
  int32_t i = -1;
  int64_t big = 5;
  float f = 0.5f;
  std::string text = "def";
  std::vector<int32_t> ints{1, 2};
  std::vector<bool> bools;
  Inner inner;
  std::vector<Inner> inners;
  std::shared_ptr<Inner> ref;
  std::vector<std::shared_ptr<Inner>> refs;
  DATA_FIELDS(Sample, flag, i, big, f, text, ints, bools, inner, inners, ref, refs)
};

// A null ref is written as a default Inner instead of null, so a reader finds an object there.
TEST(DataRecord, WritesCompactInDeclarationOrderWithDefaultsForEmptyReferences) {
  EXPECT_EQ(data_record::Write(Sample{}),
            R"({"flag":true,"i":-1,"big":5,"f":0.5,"text":"def","ints":[1,2],"bools":[],"inner":{"a":7,"s":"x"},)"
            R"("inners":[],"ref":{"a":7,"s":"x"},"refs":[]})");
}

TEST(DataRecord, FloatsAreTheShortestTextThatReadsBackWithAFraction) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is the shortest for a float, not for a double: 1.3f widened would print as
  // 1.2999999523162842. Whole numbers gain ".0", also before an exponent, as in 1.0e+20.
  const Case cases[] = {
      {1.3f, "1.3"},     {1.0f, "1.0"},         {0.0f, "0.0"},         {-2.0f, "-2.0"},
      {1.1f, "1.1"},     {1.5f, "1.5"},         {0.1f, "0.1"},         {16777216.0f, "16777216.0"},
      {1e20f, "1.0e+20"}, {1.25e-7f, "1.25e-07"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    std::string out;
    data_record::AppendFloat(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
    // And the text reads back to the very same single-precision value.
    Sample s;
    std::string err;
    ASSERT_TRUE(data_record::Read(std::string("{\"f\":") + out + "}", s, err)) << err;
    EXPECT_EQ(s.f, c.value) << out;
  }
}

TEST(DataRecord, SixtyFourBitIntegersAreExact) {
  ZhenWuDianData d;
  std::string text = data_record::Write(d);
  EXPECT_NE(text.find("\"fastPassTime\":9223372036854775807"), std::string::npos) << text;
  ZhenWuDianData back;
  // Zeroed first, because the default is already the 64-bit maximum and the check would pass
  // without reading anything. Passing through a double would round this number to
  // 9223372036854775808.
  back.fastPassTime = 0;
  std::string err;
  ASSERT_TRUE(data_record::Read(text, back, err)) << err;
  EXPECT_EQ(back.fastPassTime, std::numeric_limits<int64_t>::max());
  ASSERT_TRUE(data_record::Read(R"({"maxPower":-9223372036854775808})", back, err)) << err;
  EXPECT_EQ(back.maxPower, std::numeric_limits<int64_t>::min());
}

TEST(DataRecord, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
  Sample s;
  s.i = 42;  // the caller's starting record holds the defaults
  std::string err;
  ASSERT_TRUE(data_record::Read(R"({"text":"new","unknown":[1,{"x":2}],"inner":{"s":"y","zz":1}})", s, err)) << err;
  EXPECT_EQ(s.i, 42);
  EXPECT_EQ(s.text, "new");
  EXPECT_EQ(s.inner.a, 7);  // missing in the nested record: the record's own default
  EXPECT_EQ(s.inner.s, "y");
  EXPECT_EQ(s.ints, (std::vector<int32_t>{1, 2}));
}

// What null does depends on the kind: a text or list is emptied, a nested record reads as its
// defaults, a single reference stays null, and a list element turns into a default record.
TEST(DataRecord, NullReferencesReadAsEmpty) {
  Sample s;
  std::string err;
  ASSERT_TRUE(data_record::Read(R"({"text":null,"ints":null,"inner":null,"ref":null,"refs":[null,{"a":3}]})", s, err))
      << err;
  EXPECT_EQ(s.text, "");
  EXPECT_TRUE(s.ints.empty());
  EXPECT_EQ(s.inner.a, 7);
  EXPECT_EQ(s.ref, nullptr);
  ASSERT_EQ(s.refs.size(), 2u);
  ASSERT_NE(s.refs[0], nullptr);  // a list holds no empty references
  EXPECT_EQ(s.refs[0]->a, 7);
  EXPECT_EQ(s.refs[1]->a, 3);
}

TEST(DataRecord, RefusesWrongTypesAndOutOfRangeValuesAndLeavesTheRecordUnchanged) {
  const char* bad[] = {
      "",                              // empty
      "not json",                      // not JSON
      "[1,2]",                         // no object
      "\"text\"",                      //
      "42",                            //
      R"({"flag":1})",                 // an int for a bool
      R"({"flag":null})",              // a value field holds no null
      R"({"i":"3"})",                  // a text for an int
      R"({"i":2147483648})",           // beyond 32 bits
      R"({"i":-2147483649})",          //
      R"({"i":1.5})",                  // a fraction for an int
      R"({"big":9223372036854775808})",  // beyond 64 bits
      R"({"big":1e30})",               //
      R"({"f":"0.5"})",                // a text for a float
      R"({"f":1e39})",                 // beyond a float
      R"({"text":5})",                 // a number for a text
      R"({"ints":{}})",                // an object for a list
      R"({"ints":[1,"2"]})",           // a wrong element
      R"({"inner":[]})",               // a list for a record
      R"({"inner":{"a":true}})",       // a wrong nested member
      R"({"refs":[{"a":"x"}]})",       //
      R"({"bools":[true,0]})",         //
      R"({"i":1)",                     // cut short
  };
  for (const char* text : bad) {
    Sample s;
    // 99 differs from the default -1, so both a changed member and a reset record would show. The
    // last row carries a readable i before the text breaks off, and even that must not reach the
    // record.
    s.i = 99;
    std::string err;
    EXPECT_FALSE(data_record::Read(text, s, err)) << text;
    EXPECT_FALSE(err.empty()) << text;
    EXPECT_EQ(s.i, 99) << text;
    EXPECT_EQ(s.text, "def") << text;
  }
}

TEST(DataRecord, TextsAreEscapedAsTheObjectMapperEscapesThem) {
  CurrencyData d;
  auto rec = std::make_shared<CurrencyItem>();
  // The space after \x1f ends the hex escape; a hex digit there would be taken into it.
  rec->bigCnt = "q\"b\\s/\b\f\n\r\t\x01\x1f 中文 \x7f";
  d.data.push_back(rec);
  // Write and the JSON library's dump of the same record must agree byte for byte, so both ways of
  // producing a document escape alike.
  EXPECT_EQ(data_record::Write(d), data_record::RecordToJson(d).dump());
  CurrencyData back;
  std::string err;
  ASSERT_TRUE(data_record::Read(data_record::Write(d), back, err)) << err;
  EXPECT_EQ(back.data.at(0)->bigCnt, rec->bigCnt);
}

TEST(DataRecord, AnEmptyTowerSlotIsWrittenAsADefaultItemAndReadInEveryForm) {
  LingLongTaData d;
  d.list.push_back(std::make_shared<LingLongTaItem>());
  d.list.back()->slotId = 1;
  // Since an empty slot is stored as an item with configId 0, a reader cannot rely on null. A
  // missing item, a null one and one with id 0 all have to count as empty.
  EXPECT_EQ(data_record::Write(d),
            R"({"list":[{"slotId":1,"saveItem":{"configId":0,"index":0,"cnt":0,"bigCnt":"0","unlock":true,"isNew":false}}]})");
  for (const char* text : {R"({"list":[{"slotId":1}]})", R"({"list":[{"slotId":1,"saveItem":null}]})",
                           R"({"list":[{"slotId":1,"saveItem":{"configId":0}}]})"}) {
    LingLongTaData back;
    std::string err;
    ASSERT_TRUE(data_record::Read(text, back, err)) << text << ": " << err;
    ASSERT_EQ(back.list.size(), 1u);
    EXPECT_TRUE(back.list[0]->IsEmpty()) << text;
  }
}

TEST(DataRecord, TheChallengerFactorIsWrittenAsItsShortestFloatText) {
  ZJShiLianData d;
  // 1.1 + 0.4 * 0.5 comes to 1.3 in single precision. The whole document is compared, so a longer
  // text for the same value would fail.
  d.challengePersonRandValue = 1.1f + (1.5f - 1.1f) * 0.5f;
  EXPECT_EQ(data_record::Write(d), R"({"challengePersonRandValue":1.3,"bossHurt":[],"isGetRankReward":false,"rewardLookRed":false})");
}

}  // namespace
