/*
 * Prepares texts for the fuzzy name search by decoding UTF-8 into 16-bit units and deriving the
 * pieces and the lower-case form from them. The constructor does this once per entry: the UTF-8
 * string is stored, decoded into target16_, and Gram and Normalize are built from that. The static
 * helpers hold no state, so a query can be put through the same steps and compared unit by unit
 * with an entry.
 */
#include "config/SearchTextEntry.h"

#include <cstdint>
#include <utility>

// Members are initialised in declaration order, so TargetStr is already filled when target16_ is
// decoded from it. The parameter has been moved from by then and must not be read.
SearchTextEntry::SearchTextEntry(std::string target, int extraIndex)
    : TargetStr(std::move(target)), ExtraIndex(extraIndex), target16_(ToUtf16(TargetStr)) {
  Gram = GenerateNGram(target16_);
  Normalize = NormalizeStr(target16_);
}

std::set<std::u16string> SearchTextEntry::GenerateNGram(const std::u16string& target) {
  std::set<std::u16string> grams;
  // The set drops repeats and the last unit starts no pair: "aba" gives a, ab, b and ba. An empty
  // text gives no pieces.
  for (size_t i = 0; i < target.size(); ++i) {
    grams.insert(target.substr(i, 1));
    if (i + 1 < target.size()) grams.insert(target.substr(i, 2));
  }
  return grams;
}

namespace {
// Maps one unit to exactly one unit, so lower-casing never changes a text's length and Length()
// also holds for Normalize. The excluded 0x00D7 is the multiplication sign, which has no lower
// case.
char16_t LowerUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return static_cast<char16_t>(c + 32);  // Latin-1
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<char16_t>(c + 32);   // Greek
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 32);                  // Cyrillic
  // These capitals lie 80 below their small forms, not 32: 0x0401 becomes 0x0451.
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);                  // full-width
  return c;
}
}  // namespace

std::u16string SearchTextEntry::NormalizeStr(const std::u16string& target) {
  std::u16string out = target;
  for (char16_t& c : out) c = LowerUnit(c);
  return out;
}

std::u16string SearchTextEntry::ToUtf16(const std::string& utf8) {
  std::u16string out;
  // No sequence yields more units than it has bytes (four bytes give two units), so the byte count
  // is enough room.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp;
    size_t len;
    if (b < 0x80) cp = b, len = 1;
    else if ((b >> 5) == 0x6) cp = b & 0x1F, len = 2;
    else if ((b >> 4) == 0xE) cp = b & 0x0F, len = 3;
    else if ((b >> 3) == 0x1E) cp = b & 0x07, len = 4;
    else cp = 0xFFFD, len = 1;  // a stray byte stands for itself as the replacement character
    if (len > 1) {
      if (i + len > utf8.size()) {
        // A sequence cut off by the end of the text turns the remaining bytes into one replacement
        // character and ends the loop.
        cp = 0xFFFD, len = utf8.size() - i;
      } else {
        for (size_t k = 1; k < len; ++k) {
          unsigned char c = static_cast<unsigned char>(utf8[i + k]);
          if ((c & 0xC0) != 0x80) {
            // Only the bytes before the offending one are consumed, so that one is decoded afresh:
            // E4 41 42 gives U+FFFD, A, B.
            cp = 0xFFFD, len = k;
            break;
          }
          cp = (cp << 6) | (c & 0x3F);
        }
      }
    }
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      // Characters above 0xFFFF take a surrogate pair: 0x1F600 leaves 0xF600, which splits into
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
    }
    i += len;
  }
  return out;
}

std::string SearchTextEntry::ToUtf8(const std::u16string& utf16) {
  std::string out;
  for (size_t i = 0; i < utf16.size(); ++i) {
    uint32_t cp = utf16[i];
    // The bounds test comes before the read of the next unit. A joined pair uses two units, hence
    // the extra step of i below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
