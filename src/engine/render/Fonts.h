#pragma once
// The font the game's text is drawn with: the CJK font of fonts-wqy-microhei, found through
// fontconfig or at its Debian path, unless the setting "render.font" names another file.
// Metrics come from SDL_ttf, which needs no display, so headless layout measures exactly
// what the window draws. Rendered runs are cached; the cache forgets what is not used.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/PixelImage.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontLocation {
  std::string file;
  long index = 0;  // face within a collection (.ttc)
};

// Style bits of a run.
enum FontStyleBits : int { kFontRegular = 0, kFontBold = 1, kFontItalic = 2 };

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  static FontLibrary& Instance();

  // Where the font is: the setting, else fontconfig's match of the CJK family, else the
  // Debian path. Empty file when none exists.
  static FontLocation Locate();
  bool available();
  const FontLocation& location();

  // Metrics at a pixel size (pixels per em). Sizes are whole pixels, at least 1.
  int Ascent(int px);
  int Descent(int px);  // negative, below the baseline
  int LineHeight(int px);
  // Horizontal advance of one code point; 0 when the font is missing.
  int Advance(uint32_t codepoint, int px);
  // Width of a run of UTF-8 text as drawn (kerning included).
  int MeasureWidth(const std::string& utf8, int px, int style = kFontRegular);

  // The run drawn in white with coverage in alpha (tint it when drawing); null for an empty
  // run or without a font. The picture is LineHeight(px) tall and MeasureWidth wide.
  std::shared_ptr<PixelImage> RenderRun(const std::string& utf8, int px, int style = kFontRegular);

  // Marks a frame boundary: runs unused for kIdleFrames frames are dropped.
  void EndFrame();
  size_t cachedRuns() const { return runs_.size(); }
  size_t cachedBytes() const { return bytes_; }
  static constexpr int kIdleFrames = 300;
  static constexpr size_t kMaxBytes = 64u << 20;

 private:
  TTF_Font* FontAt(int px, int style = kFontRegular);
  void Open();

  bool opened_ = false;
  bool ttfReady_ = false;
  FontLocation location_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (px, style)
  struct Run {
    std::shared_ptr<PixelImage> image;
    int64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Run> runs_;
  std::unordered_map<uint64_t, int> advances_;  // (px << 32 | codepoint) -> advance
  size_t bytes_ = 0;
  int64_t frame_ = 0;
};

// Decodes one code point from UTF-8 at `i` and advances `i`; invalid bytes give U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace engine
