#pragma once
// One candidate of the fuzzy name search: the text as given, the caller's integer for it, and
// the pieces the search scores against, computed once when the entry is made. Texts are
// measured in 16-bit units, as the search counts them.
#include <set>
#include <string>

class SearchTextEntry {
 public:
  SearchTextEntry(std::string target, int extraIndex);

  std::string TargetStr;             // UTF-8, as given
  int ExtraIndex = 0;
  std::set<std::u16string> Gram;     // every single unit of the target and every adjacent pair
  std::u16string Normalize;          // the target in lower case
  float FinalScore = 0;

  int Length() const { return static_cast<int>(target16_.size()); }
  const std::u16string& Target16() const { return target16_; }

  static std::set<std::u16string> GenerateNGram(const std::u16string& target);
  // Lower case that does not depend on the device's language.
  static std::u16string NormalizeStr(const std::u16string& target);

  static std::u16string ToUtf16(const std::string& utf8);
  static std::string ToUtf8(const std::u16string& utf16);

 private:
  std::u16string target16_;
};
