#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/SearchTool.h"

namespace {

constexpr float kJaccard = 0.7f, kEd = 0.3f, kFilter = 0.5f;

struct ScoreCase {
  const char* what;
  std::string query;
  std::string candidate;
  float score;
  bool kept;
};

class SearchScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(SearchScore, OneCandidateScoresAndIsKeptOrDropped) {
  const ScoreCase& c = GetParam();
  std::vector<SearchTextEntry> list{{c.candidate, 5}};
  auto found = SearchTool::Search(c.query, list, kJaccard, kEd, kFilter);
  EXPECT_NEAR(list[0].FinalScore, c.score, 1e-6) << c.what;
  EXPECT_EQ(found.size(), c.kept ? 1u : 0u) << c.what;
  EXPECT_EQ(SearchTool::SearchExtraIndex(c.query, list, kJaccard, kEd, kFilter),
            c.kept ? std::vector<int>{5} : std::vector<int>{})
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchScore,
    ::testing::Values(
        ScoreCase{"equal texts", "长生剑诀", "长生剑诀", 1.0f, true},
        // Both characters in order, each followed by another: overlap 1, distance 2 of 4.
        ScoreCase{"two of four", "长剑", "长生剑诀", 0.85f, true},
        ScoreCase{"nothing shared, same length", "火云", "冰霜", 0.0f, false},
        ScoreCase{"empty query", "", "长生剑诀", 0.7f, true},
        ScoreCase{"empty query, one character", "", "剑", 0.7f, true},
        // The query is lowered; the candidate's pieces keep their case, its edit copy does not.
        ScoreCase{"lower-case candidate", "SWORD", "sword", 1.0f, true},
        ScoreCase{"upper-case candidate", "SWORD", "Sword", 0.7f * 7.0f / 11.0f + 0.3f, true},
        ScoreCase{"upper-case letters only", "ab", "AB", 0.3f, false},
        // Characters found but in the wrong order: full overlap, no similarity.
        ScoreCase{"reversed", "长剑", "剑长", 0.7f, true},
        // A character outside the basic plane is two units.
        ScoreCase{"surrogate pair", "\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80剑", 0.7f + 0.3f * (1.0f - 1.0f / 3.0f), true}),
    [](const auto& info) {
      std::string n;
      for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(SearchTool, ResultsComeBestFirstAndEqualScoresInListOrder) {
  std::vector<SearchTextEntry> list{{"冰霜", 10}, {"长生剑诀", 11}, {"长剑", 12},
                                    {"长生剑诀", 13}, {"剑长", 14}, {"长生剑诀", 11}};
  auto found = SearchTool::Search("长剑", list, kJaccard, kEd, kFilter);
  std::vector<const SearchTextEntry*> expected{&list[2], &list[1], &list[3], &list[5], &list[4]};
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], expected[i]) << i;
  // The item indexed twice comes twice.
  EXPECT_EQ(SearchTool::SearchExtraIndex("长剑", list, kJaccard, kEd, kFilter), (std::vector<int>{12, 11, 13, 11, 14}));
  // The same query again answers the same.
  EXPECT_EQ(SearchTool::SearchExtraIndex("长剑", list, kJaccard, kEd, kFilter), (std::vector<int>{12, 11, 13, 11, 14}));
}

TEST(SearchTool, ALongListOfEqualScoresKeepsItsOrder) {
  // Long enough that a sort without a stable order would shuffle the ties.
  std::vector<SearchTextEntry> list;
  std::vector<int> best, next;
  for (int i = 0; i < 60; ++i) {
    bool exact = i % 4 == 1;
    list.emplace_back(exact ? "长剑" : "长生剑诀", 100 + i);
    (exact ? best : next).push_back(100 + i);
  }
  std::vector<int> expected = best;
  expected.insert(expected.end(), next.begin(), next.end());
  EXPECT_EQ(SearchTool::SearchExtraIndex("长剑", list, kJaccard, kEd, kFilter), expected);
}

TEST(SearchTool, AnEmptyListOrAHighFilterAnswersNothing) {
  std::vector<SearchTextEntry> none;
  EXPECT_TRUE(SearchTool::SearchExtraIndex("剑", none, kJaccard, kEd, kFilter).empty());
  std::vector<SearchTextEntry> list{{"剑", 1}};
  // A score equal to the filter is not above it.
  EXPECT_TRUE(SearchTool::SearchExtraIndex("剑", list, kJaccard, kEd, 1.0f).empty());
  EXPECT_FLOAT_EQ(list[0].FinalScore, 1.0f);
}

struct DistanceCase {
  std::string a, b;
  int distance;
};

TEST(SearchTool, EditDistanceCountsSixteenBitUnits) {
  const DistanceCase cases[] = {
      {"", "", 0},          {"", "abc", 3},        {"abc", "", 3},          {"kitten", "sitting", 3},
      {"长剑", "长生剑诀", 2}, {"剑长", "长剑", 2}, {"长生剑诀", "长生剑诀", 0}, {"\xF0\xA0\x80\x80", "剑", 2},
  };
  std::vector<int> rows;  // one buffer for every pair, as the search keeps it
  for (const auto& c : cases) {
    auto a = SearchTextEntry::ToUtf16(c.a), b = SearchTextEntry::ToUtf16(c.b);
    EXPECT_EQ(SearchTool::GetEditDistance(a, b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(SearchTool::GetEditDistance(a, b, rows), c.distance) << c.a << " / " << c.b;
  }
}

TEST(SearchTool, OverlapIsFullWhenEverySingleIsFoundElseIntersectionOverUnion) {
  auto grams = [](const char* s) { return SearchTextEntry::GenerateNGram(SearchTextEntry::ToUtf16(s)); };
  EXPECT_FLOAT_EQ(SearchTool::Jaccard(grams("剑长"), grams("长生剑诀")), 1.0f);
  EXPECT_FLOAT_EQ(SearchTool::Jaccard(grams(""), grams("")), 1.0f);
  // {长, 火, 长火} against {长, 生, 长生}: one shared of five.
  EXPECT_FLOAT_EQ(SearchTool::Jaccard(grams("长火"), grams("长生")), 0.2f);
  EXPECT_FLOAT_EQ(SearchTool::Jaccard(grams("火"), grams("")), 0.0f);
}

}  // namespace
