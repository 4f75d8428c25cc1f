#pragma once
// Rich text: parsing the tags of a text into styled runs, and laying runs out in lines with a
// metrics model. Tags: <b> <i> (and their closing tags), colours "<#RRGGBB>", "<#RRGGBBAA>",
// "<color=#RRGGBBAA>" or "<color=red>" closed by "</color>", "<size=40>" (also "150%",
// "+10", "-10") closed by "</size>", "<br>", and inline sprites "<sprite="ASSET" name="N">",
// "<sprite=3>" or "<sprite name="N">". A tag that is not one of these stays in the text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct RichRun {
  std::string text;  // UTF-8; empty for a sprite
  Color color;
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool isSprite = false;
  std::string spriteAsset;  // as written; empty when the tag names none
  std::string spriteName;   // the name, or the index as decimal text
};

struct RichTextStyle {
  Color color = Color::White();
  float size = 36;
  bool bold = false;
  bool italic = false;
};

// With richText off the whole text is one run.
std::vector<RichRun> ParseRichText(const std::string& text, const RichTextStyle& base, bool richText);
// The text without its tags (an inline sprite is left out).
std::string StripRichText(const std::string& text);

// Widths and heights of characters. The default is a fixed model, the same on every machine:
// CJK and full-width characters 1.0 x size wide, a space 0.25, every other character 0.5; an
// inline sprite as wide as the size (times its aspect when it has a picture); a line 1.2 x
// the largest size on it. A window host may install a model that measures its font.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Advance(char32_t codepoint, float size, bool bold) const;
  virtual float LineHeight(float size) const { return size * 1.2f; }
  virtual float SpriteWidth(float size, const Sprite* sprite) const;

  static const TextMetrics& Current();
  // Null restores the default model.
  static void SetCurrent(std::shared_ptr<TextMetrics> metrics);
  // Changes each time the model is replaced, so cached layouts are made again.
  static int version();
};

struct TextRun {
  std::string text;
  float x = 0;  // from the line's left edge
  float width = 0;
  Color color;
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool isSprite = false;
  std::string spriteAsset;
  std::string spriteName;
  std::shared_ptr<Sprite> sprite;  // the inline sprite (a placeholder when it has no picture)
};

struct TextLine {
  float x = 0;       // left edge (after alignment, in the text's local space)
  float top = 0;     // upper edge
  float height = 0;
  float width = 0;   // trailing spaces not counted
  std::vector<TextRun> runs;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

// Lines of `runs` no wider than `wrapWidth` (no limit when it is 0 or less); breaks after
// spaces and around CJK characters, inside a word only when the word alone is too wide.
// Lines start at x = 0 and top = 0 going down (top of line n = -sum of the heights above).
TextLayout LayoutRichText(const std::vector<RichRun>& runs, float wrapWidth, float lineSpacing, const TextMetrics& metrics,
                          const std::function<std::shared_ptr<Sprite>(const std::string&, const std::string&)>& spriteOf);

// Decodes UTF-8 (a malformed byte counts as U+FFFD).
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(char32_t cp);

}  // namespace engine
