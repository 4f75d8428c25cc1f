/*
 * Turns tagged UTF-8 text into styled runs and places those runs in lines. ParseRichText scans the
 * text with a Parser, which gathers characters in a buffer and emits a run when a tag is about to
 * change the style. LayoutRichText breaks the runs into one item per character or sprite, fills
 * lines with item indices, then builds positioned runs from each line. Widths come from the
 * TextMetrics passed in. The installed model and its version counter are shared by the whole
 * program, and SetCurrent changes both.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>

#include "engine/ui/ColorUtility.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The lead byte gives the length, and each following byte adds six bits. A bad or cut-off sequence
// yields U+FFFD and skips a single byte, so decoding resumes at the next one: E4 B8 41 gives
// U+FFFD twice, then 'A'.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The size of the value picks one to four bytes, with six bits in each byte after the first:
// U+20AC becomes E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

namespace {

// The length is kept, so offsets found in the lowered tag also fit the raw one. The unsigned char
// parameter matters because tolower is undefined for most negative values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Unquote(std::string v) {
  // Two characters are needed, so a lone quote is left as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Succeeds only when the whole string is a number, so "12a" is refused. The plus is skipped by
// hand because from_chars does not accept one.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

// key=value pairs of a tag, split at spaces outside quotes.
std::vector<std::pair<std::string, std::string>> Attributes(const std::string& tag) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size()) break;
    size_t start = i;
    char quote = 0;
    // A space inside quotes does not end the token, so name="big coin" stays one pair.
    while (i < tag.size() && (quote || tag[i] != ' ')) {
      if (quote && tag[i] == quote) quote = 0;
      else if (!quote && (tag[i] == '"' || tag[i] == '\'')) quote = tag[i];
      ++i;
    }
    std::string token = tag.substr(start, i - start);
    size_t eq = token.find('=');
    if (eq == std::string::npos) out.push_back({Lower(token), ""});
    else out.push_back({Lower(token.substr(0, eq)), Unquote(token.substr(eq + 1))});
  }
  return out;
}

bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Keeps the open tags while the text is scanned: colours and sizes as stacks, bold and italic as
// counts, so a closing tag returns to the enclosing style. The base style is held by reference and
// must outlive the parser.
class Parser {
 public:
  Parser(const RichTextStyle& base) : base_(base) {}

  std::vector<RichRun> Run(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        size_t close = text.find('>', i + 1);
        // When Tag refuses, only the '<' is taken as text and the scan goes on right after it, so
        // a tag that follows a stray '<' is still found.
        if (close != std::string::npos && Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      buffer_ += text[i];
      ++i;
    }
    Flush();
    return std::move(runs_);
  }

 private:
  const RichTextStyle& base_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0, italic_ = 0;
  std::string buffer_;
  std::vector<RichRun> runs_;

  // The innermost open colour and size replace those of the base, while bold and italic add to it:
  // a bold base stays bold whatever the tags say.
  RichRun Styled() const {
    RichRun r;
    if (colors_.empty()) {
      r.color = base_.color;
    } else {
      r.color = colors_.back();
      // A tag's colour never shows through a text that is faded out.
      r.color.a = std::min(r.color.a, base_.color.a);
    }
    r.size = sizes_.empty() ? base_.size : sizes_.back();
    r.bold = base_.bold || bold_ > 0;
    r.italic = base_.italic || italic_ > 0;
    return r;
  }

  // Ends the run in the style still in force, so it has to come before a tag alters the stacks. An
  // empty buffer adds nothing, which keeps back-to-back tags from producing empty runs.
  void Flush() {
    if (buffer_.empty()) return;
    RichRun r = Styled();
    r.text = std::move(buffer_);
    buffer_.clear();
    runs_.push_back(std::move(r));
  }

  float CurrentSize() const { return sizes_.empty() ? base_.size : sizes_.back(); }

  // Returns true when the tag was understood and is to vanish from the text. A refusal comes
  // before any flush or style change, so the refused text simply joins the current run.
  bool Tag(const std::string& raw) {
    if (raw.empty()) return false;
    std::string lower = Lower(raw);
    auto change = [&](auto&& apply) {
      Flush();
      apply();
      return true;
    };
    if (lower == "b") return change([&] { ++bold_; });
    // Clamped at zero, so a stray closing tag cannot cancel a later opening one.
    if (lower == "/b") return change([&] { bold_ = std::max(0, bold_ - 1); });
    if (lower == "i") return change([&] { ++italic_; });
    if (lower == "/i") return change([&] { italic_ = std::max(0, italic_ - 1); });
    if (lower == "br") {
      // A line break leaves the style alone, so it joins the buffer without ending the run.
      buffer_ += '\n';
      return true;
    }
    if (lower == "/color") return change([&] {
      if (!colors_.empty()) colors_.pop_back();
    });
    if (lower == "/size") return change([&] {
      if (!sizes_.empty()) sizes_.pop_back();
    });
    Color c;
    if (raw[0] == '#') {
      if (!ColorUtility::TryParseHtmlString(raw, c)) return false;
      return change([&] { colors_.push_back(c); });
    }
    if (lower.rfind("color=", 0) == 0) {
      if (!ColorUtility::TryParseHtmlString(Unquote(raw.substr(6)), c)) return false;
      return change([&] { colors_.push_back(c); });
    }
    if (lower.rfind("size=", 0) == 0) {
      // Relative sizes start from the enclosing size, not from the base: inside size 40, "150%"
      // gives 60 and "+10" gives 50. A trailing "px" is dropped before the other forms are tested.
      std::string v = Unquote(lower.substr(5));
      float size = 0;
      if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v = v.substr(0, v.size() - 2);
      if (!v.empty() && v.back() == '%') {
        float pct;
        if (!ParseFloat(v.substr(0, v.size() - 1), pct)) return false;
        size = CurrentSize() * pct / 100.0f;
      } else if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        float d;
        if (!ParseFloat(v.substr(1), d)) return false;
        size = CurrentSize() + (v[0] == '+' ? d : -d);
      } else if (!ParseFloat(v, size)) {
        return false;
      }
      if (size < 0) size = 0;
      return change([&] { sizes_.push_back(size); });
    }
    if (lower == "sprite" || lower.rfind("sprite=", 0) == 0 || lower.rfind("sprite ", 0) == 0) {
      RichRun r = Styled();
      r.isSprite = true;
      bool named = false;
      for (auto& [key, value] : Attributes(raw)) {
        if (key == "sprite" && !value.empty()) {
          // A bare number such as sprite=3 is an index and goes to spriteName; other text names
          // the asset.
          if (IsDigits(value)) r.spriteName = value;
          else r.spriteAsset = value;
        } else if (key == "name" || key == "index") {
          r.spriteName = value;
          named = true;
        }
      }
      // An asset alone does not say which sprite to draw, so such a tag stays in the text.
      if (!named && r.spriteName.empty()) return false;
      Flush();
      runs_.push_back(std::move(r));
      return true;
    }
    return false;
  }
};

// Characters matched here are one full size wide in the default model, and a line may break on
// either side of them.
bool IsCjk(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

std::shared_ptr<TextMetrics>& MetricsSlot() {
  // A function-local static is built on first use, so a model can be installed even during static
  // initialisation.
  static std::shared_ptr<TextMetrics> m;
  return m;
}
std::atomic<int> g_metricsVersion{1};

}  // namespace

std::vector<RichRun> ParseRichText(const std::string& text, const RichTextStyle& base, bool richText) {
  if (!richText) {
    RichRun r;
    r.text = text;
    r.color = base.color;
    r.size = base.size;
    r.bold = base.bold;
    r.italic = base.italic;
    // Agrees with the parser, which also yields no runs for empty text.
    if (text.empty()) return {};
    return {r};
  }
  Parser p(base);
  return p.Run(text);
}

// The styles are thrown away, so a default base will do. A br tag survives as a newline.
std::string StripRichText(const std::string& text) {
  std::string out;
  for (auto& r : ParseRichText(text, {}, true))
    if (!r.isSprite) out += r.text;
  return out;
}

// At size 36 a letter takes 18 and a space 9. Bold is ignored, so bold text takes the same room.
// The no-break space 0xA0 is as narrow as a space, yet the layout treats it as part of a word.
float TextMetrics::Advance(char32_t cp, float size, bool) const {
  if (cp == ' ' || cp == 0xA0) return 0.25f * size;
  if (cp == '\t') return 1.0f * size;
  if (cp == 0x3000 || IsCjk(cp)) return 1.0f * size;
  return 0.5f * size;
}

// The picture is scaled to the text size in height: 64 by 32 at size 40 is 80 wide. The height
// test keeps the division valid.
float TextMetrics::SpriteWidth(float size, const Sprite* sprite) const {
  if (sprite && !sprite->placeholder && sprite->rect.height > 0) return size * sprite->rect.width / sprite->rect.height;
  return size;
}

// The reference must not be kept across a SetCurrent, which may destroy the model it points to.
const TextMetrics& TextMetrics::Current() {
  static TextMetrics fallback;
  auto& m = MetricsSlot();
  return m ? *m : fallback;
}

void TextMetrics::SetCurrent(std::shared_ptr<TextMetrics> metrics) {
  MetricsSlot() = std::move(metrics);
  ++g_metricsVersion;
}

int TextMetrics::version() { return g_metricsVersion.load(); }

namespace {

// One character or inline sprite, with the index of its run as the way back to its style.
struct Item {
  char32_t cp;
  int run;
  float advance;
  std::shared_ptr<Sprite> sprite;
};

// How an item behaves when lines are filled: a word is kept whole where it can be, a single may be
// parted from its neighbours, and a space does not cause a wrap.
enum class AtomKind { Word, Space, Single, Newline };

}  // namespace

// The first pass measures items and spreads their indices over lines; the second builds the
// positioned runs. With width 100 and size 20 in the default model, "hello world" measures 50, 5
// and 50. The sum of 105 is too wide, so "world" opens a second line and the first reports a width
// of 50.
TextLayout LayoutRichText(const std::vector<RichRun>& runs, float wrapWidth, float lineSpacing, const TextMetrics& metrics,
                          const std::function<std::shared_ptr<Sprite>(const std::string&, const std::string&)>& spriteOf) {
  std::vector<Item> items;
  for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
    const RichRun& r = runs[ri];
    if (r.isSprite) {
      auto sp = spriteOf ? spriteOf(r.spriteAsset, r.spriteName) : nullptr;
      items.push_back({0xFFFC, ri, metrics.SpriteWidth(r.size, sp.get()), sp});
      continue;
    }
    for (char32_t cp : DecodeUtf8(r.text)) {
      // Dropping the carriage return makes CR LF a single line break.
      if (cp == '\r') continue;
      items.push_back({cp, ri, cp == '\n' ? 0.0f : metrics.Advance(cp, r.size, r.bold), nullptr});
    }
  }

  auto kindOf = [&](const Item& it) {
    if (it.cp == '\n') return AtomKind::Newline;
    // Tested before IsCjk, because 0x3000 falls in both groups and has to act as a space.
    if (it.cp == ' ' || it.cp == '\t' || it.cp == 0x3000) return AtomKind::Space;
    if (runs[it.run].isSprite || IsCjk(it.cp)) return AtomKind::Single;
    return AtomKind::Word;
  };

  std::vector<std::vector<int>> lines(1);
  // For each line, the run that gives it a height if it stays empty; -1 when there are no runs.
  std::vector<int> lineEndRun(1, runs.empty() ? -1 : 0);
  bool softBreak = false;  // the current line began where the previous one was wrapped
  float cur = 0;
  bool wrap = wrapWidth > 0;
  // Absorbs rounding in the summed widths, so text that fits exactly is not wrapped.
  const float eps = 1e-4f;
  // A line of nothing but spaces counts as empty, so a visible atom that is too wide does not
  // leave a blank line behind it.
  auto hasContent = [&](const std::vector<int>& line) {
    for (int k : line)
      if (kindOf(items[k]) != AtomKind::Space) return true;
    return false;
  };
  auto newLine = [&](int run, bool soft) {
    lines.emplace_back();
    lineEndRun.push_back(run);
    softBreak = soft;
    cur = 0;
  };

  size_t i = 0;
  while (i < items.size()) {
    AtomKind kind = kindOf(items[i]);
    size_t end = i + 1;
    // The word goes on across run borders, so a style change inside a word is no place to break.
    if (kind == AtomKind::Word)
      while (end < items.size() && kindOf(items[end]) == AtomKind::Word) ++end;
    if (kind == AtomKind::Newline) {
      lineEndRun.back() = items[i].run;
      newLine(items[i].run, false);
      i = end;
      continue;
    }
    float w = 0;
    for (size_t k = i; k < end; ++k) w += items[k].advance;
    if (kind == AtomKind::Space) {
      // Spaces never break a line; those that would open a wrapped line are dropped.
      if (!(softBreak && lines.back().empty())) {
        lines.back().push_back(static_cast<int>(i));
        cur += w;
      }
      i = end;
      continue;
    }
    if (wrap && cur + w > wrapWidth + eps && hasContent(lines.back())) newLine(items[i].run, true);
    // With letters 10 wide and a limit of 40, a six-letter word splits into four and two; the text
    // after it continues behind the last piece.
    if (wrap && kind == AtomKind::Word && w > wrapWidth + eps) {
      // A word wider than the line is broken between its characters.
      for (size_t k = i; k < end; ++k) {
        if (cur + items[k].advance > wrapWidth + eps && hasContent(lines.back())) newLine(items[k].run, true);
        lines.back().push_back(static_cast<int>(k));
        cur += items[k].advance;
      }
    } else {
      for (size_t k = i; k < end; ++k) lines.back().push_back(static_cast<int>(k));
      cur += w;
    }
    i = end;
  }

  TextLayout out;
  float top = 0;
  float baseSize = runs.empty() ? 0 : runs.front().size;
  for (size_t li = 0; li < lines.size(); ++li) {
    TextLine line;
    float maxSize = 0;
    for (int k : lines[li]) maxSize = std::max(maxSize, runs[items[k].run].size);
    // An empty line has no items to measure, so it takes the size of the run that holds its
    // newline.
    if (lines[li].empty()) {
      int r = lineEndRun[li];
      maxSize = r >= 0 && r < static_cast<int>(runs.size()) ? runs[r].size : baseSize;
    }
    line.height = metrics.LineHeight(maxSize) * lineSpacing;
    line.top = top;
    float x = 0, contentEnd = 0;
    for (int k : lines[li]) {
      const Item& it = items[k];
      const RichRun& r = runs[it.run];
      // Neighbours of equal style are merged even when they come from different source runs.
      // Sprites stay separate.
      bool join = !line.runs.empty() && !r.isSprite && !line.runs.back().isSprite && line.runs.back().size == r.size &&
                  line.runs.back().color == r.color && line.runs.back().bold == r.bold && line.runs.back().italic == r.italic;
      if (join) {
        line.runs.back().text += EncodeUtf8(it.cp);
        line.runs.back().width += it.advance;
      } else {
        TextRun tr;
        tr.x = x;
        tr.width = it.advance;
        tr.color = r.color;
        tr.size = r.size;
        tr.bold = r.bold;
        tr.italic = r.italic;
        tr.isSprite = r.isSprite;
        if (r.isSprite) {
          tr.spriteAsset = r.spriteAsset;
          tr.spriteName = r.spriteName;
          tr.sprite = it.sprite;
        } else {
          tr.text = EncodeUtf8(it.cp);
        }
        line.runs.push_back(std::move(tr));
      }
      x += it.advance;
      // Trailing spaces are left out of the line's width but still count in the widths of their
      // runs.
      if (kindOf(it) != AtomKind::Space) contentEnd = x;
    }
    line.width = contentEnd;
    out.width = std::max(out.width, line.width);
    top -= line.height;
    out.lines.push_back(std::move(line));
  }
  out.height = -top;
  // The line list starts with one entry, so text without items would otherwise report a blank
  // line.
  if (items.empty()) {
    out.lines.clear();
    out.height = 0;
  }
  return out;
}

}  // namespace engine
