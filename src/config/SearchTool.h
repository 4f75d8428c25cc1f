#pragma once
// The fuzzy name search: every candidate is scored against the query by a weighted sum of a
// piece-overlap score and an edit-distance similarity, both over 16-bit units. Candidates that
// score above the filter come back best first; equal scores keep the list's order, so the same
// query over the same list always answers the same.
#include <set>
#include <string>
#include <vector>

#include "config/SearchTextEntry.h"

class SearchTool {
 public:
  // The entries scoring strictly above `filterScore`, best first. Writes each entry's FinalScore.
  static std::vector<SearchTextEntry*> Search(const std::string& searchStr, std::vector<SearchTextEntry>& list,
                                              float jaccardRatio, float edRatio, float filterScore);
  // The ExtraIndex of each result of Search, in its order (an entry indexed twice comes twice).
  static std::vector<int> SearchExtraIndex(const std::string& searchStr, std::vector<SearchTextEntry>& list,
                                           float jsscardRatio, float edRatio, float filterScore);

  // Overlap of the query's pieces `a` with a candidate's `b`: 1 when every one-unit piece of
  // `a` is in `b`, otherwise intersection over union (0 for two empty sets).
  static float Jaccard(const std::set<std::u16string>& a, const std::set<std::u16string>& b);
  // Levenshtein distance over 16-bit units.
  static int GetEditDistance(const std::u16string& a, const std::u16string& b);
  // The same, with a row buffer the caller keeps from one candidate to the next.
  static int GetEditDistance(const std::u16string& a, const std::u16string& b, std::vector<int>& rows);
};
