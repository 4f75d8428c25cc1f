/*
 * Scores entries against a query that is lower-cased and cut into pieces just once per search.
 * Each entry then goes through Jaccard and GetEditDistance, and the weighted sum decides whether
 * it is kept. The results are pointers into the caller's list, so they hold only as long as that
 * vector does not move or drop its elements.
 */
#include "config/SearchTool.h"

#include <algorithm>

float SearchTool::Jaccard(const std::set<std::u16string>& a, const std::set<std::u16string>& b) {
  int n = 0;
  bool allSingles = true;
  for (const std::u16string& piece : a) {
    if (b.count(piece)) {
      ++n;
    } else if (piece.size() == 1) {
      allSingles = false;
    }
  }
  // Missing pairs are forgiven if all single units are present: "ab" against "axb" scores 1.
  // Against "ac" the b is missing, so one shared piece out of five gives 0.2.
  if (allSingles) return 1.0f;
  int u = static_cast<int>(a.size() + b.size()) - n;
  return u == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(u);
}

int SearchTool::GetEditDistance(const std::u16string& a, const std::u16string& b) {
  std::vector<int> rows;
  return GetEditDistance(a, b, rows);
}

int SearchTool::GetEditDistance(const std::u16string& a, const std::u16string& b, std::vector<int>& rows) {
  // Two rows of the (|a| + 1) x (|b| + 1) table are enough: each row needs only the one above.
  const size_t w = b.size() + 1;
  // Old contents need no clearing, because each cell is written before it is read.
  rows.resize(2 * w);
  int* prev = rows.data();
  int* cur = rows.data() + w;
  for (size_t j = 0; j < w; ++j) prev[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = static_cast<int>(i);
    for (size_t j = 1; j < w; ++j) {
      int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
    }
    std::swap(prev, cur);
  }
  // After the swap prev is the row just finished. With an empty a the loop never runs and prev
  // still holds the first row, giving |b|.
  return prev[w - 1];
}

std::vector<SearchTextEntry*> SearchTool::Search(const std::string& searchStr, std::vector<SearchTextEntry>& list,
                                                 float jaccardRatio, float edRatio, float filterScore) {
  const std::u16string query = SearchTextEntry::NormalizeStr(SearchTextEntry::ToUtf16(searchStr));
  const int queryLength = static_cast<int>(query.size());
  const std::set<std::u16string> pieces = SearchTextEntry::GenerateNGram(query);
  std::vector<int> rows;
  std::vector<SearchTextEntry*> kept;
  for (SearchTextEntry& entry : list) {
    float j = Jaccard(pieces, entry.Gram);
    int d = GetEditDistance(query, entry.Normalize, rows);
    int m = std::max(queryLength, entry.Length());
    // The distance never exceeds the longer length, so s stays within 0 to 1: "sword" against
    // "swords" has d = 1 and m = 6, about 0.83.
    float s = m > 0 ? 1.0f - static_cast<float>(d) / static_cast<float>(m) : 0.0f;
    entry.FinalScore = j * jaccardRatio + s * edRatio;
    if (entry.FinalScore > filterScore) kept.push_back(&entry);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const SearchTextEntry* x, const SearchTextEntry* y) { return x->FinalScore > y->FinalScore; });
  return kept;
}

std::vector<int> SearchTool::SearchExtraIndex(const std::string& searchStr, std::vector<SearchTextEntry>& list,
                                              float jsscardRatio, float edRatio, float filterScore) {
  std::vector<int> out;
  for (const SearchTextEntry* e : Search(searchStr, list, jsscardRatio, edRatio, filterScore)) out.push_back(e->ExtraIndex);
  return out;
}
