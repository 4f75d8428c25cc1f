/*
 * Finds one font file, opens it on demand per size and style, and serves text metrics and white
 * rendered runs from caches. The metric and drawing calls reach the font through FontAt, which
 * triggers the one-time Open, so no start-up call is needed. Without a font they return fallback
 * values or null. EndFrame advances the frame count by which cached runs age, so it has to be
 * called once per frame.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool Exists(const std::string& f) {
  // The error_code overload does not throw for an unreadable path; the check simply gives false.
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

FontLocation FromFontconfig() {
  FontLocation out;
  if (!FcInit()) return out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (!pat) return out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // fontconfig always answers with something; only the CJK family itself will do.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::strstr(reinterpret_cast<const char*>(family), "WenQuanYi") &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
      out.file = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return out;
}
}  // namespace

// The caller must keep i below s.size(). The bytes E4 B8 AD show the steps: the lead byte gives
// length 3 and the bits 4, the next gives 0x138, and the last gives U+4E2D, with i moved by 3.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    uint8_t cc = b(i + k);
    if ((cc >> 6) != 2) {
      // Only one byte is skipped, so a valid character after a broken sequence is kept: E4 41
      // gives U+FFFD and then "A".
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
  // SDL_ttf needs its fonts closed before TTF_Quit.
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary lib;
  return lib;
}

FontLocation FontLibrary::Locate() {
  if (Settings::Exists()) {
    std::string over = Settings::Current().GetString("render.font");
    if (!over.empty()) {
      // A configured path that is missing only causes a warning; the search then goes on as if it
      // were not set.
      if (Exists(over)) return {over, Settings::Current().GetInt("render.fontIndex", 0)};
      Log::Warning("The font of the setting render.font does not exist: " + over);
    }
  }
  FontLocation fc = FromFontconfig();
  if (Exists(fc.file)) return fc;
  if (Exists(kDebianPath)) return {kDebianPath, 0};
  return {};
}

void FontLibrary::Open() {
  if (opened_) return;
  // Set before the attempt, so a failure is logged once and not retried, and a later change of
  // render.font has no effect on this library.
  opened_ = true;
  location_ = Locate();
  if (location_.file.empty()) {
    Log::Error("No font for text: install fonts-wqy-microhei or set render.font");
    return;
  }
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    // Cleared so that location() also reports no font when SDL_ttf did not start.
    location_ = {};
    return;
  }
  ttfReady_ = true;
  Log::Debug("Text font: " + location_.file);
}

bool FontLibrary::available() {
  Open();
  return ttfReady_ && !location_.file.empty();
}

const FontLocation& FontLibrary::location() {
  Open();
  return location_;
}

TTF_Font* FontLibrary::FontAt(int px, int style) {
  if (!available()) return nullptr;
  // Size and style are brought into range before the lookup, so sizes 0 and 1 share one handle.
  px = std::clamp(px, 1, 1000);
  style &= kFontBold | kFontItalic;
  auto it = fonts_.find({px, style});
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(location_.file.c_str(), px, location_.index);
  if (!f) {
    Log::Error(std::string("Cannot open the font: ") + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontKerning(f, 1);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // The font has no bold or italic faces: SDL_ttf emboldens and slants the regular one.
  TTF_SetFontStyle(f, ((style & kFontBold) ? TTF_STYLE_BOLD : 0) | ((style & kFontItalic) ? TTF_STYLE_ITALIC : 0));
  fonts_[{px, style}] = f;
  return f;
}

int FontLibrary::Ascent(int px) {
  TTF_Font* f = FontAt(px);
  // Without a font, an ascent of px and a descent of 0 still add up to the fallback line height.
  return f ? TTF_FontAscent(f) : px;
}

int FontLibrary::Descent(int px) {
  TTF_Font* f = FontAt(px);
  return f ? TTF_FontDescent(f) : 0;
}

int FontLibrary::LineHeight(int px) {
  TTF_Font* f = FontAt(px);
  return f ? TTF_FontHeight(f) : px;
}

int FontLibrary::Advance(uint32_t cp, int px) {
  // Size and code point share one 64-bit key without overlapping. The result covers the regular
  // style without kerning, and a failed lookup is remembered as 0.
  uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  TTF_Font* f = FontAt(px);
  int adv = 0;
  if (f && TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
  advances_[key] = adv;
  return adv;
}

int FontLibrary::MeasureWidth(const std::string& utf8, int px, int style) {
  if (utf8.empty()) return 0;
  TTF_Font* f = FontAt(px, style);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::shared_ptr<PixelImage> FontLibrary::RenderRun(const std::string& utf8, int px, int style) {
  if (utf8.empty()) return nullptr;
  // Both numbers come before the line break, so the text may contain commas or line breaks without
  // two runs sharing a key.
  std::string key = std::to_string(px) + ',' + std::to_string(style) + '\n' + utf8;
  auto it = runs_.find(key);
  if (it != runs_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TTF_Font* f = FontAt(px, style);
  if (!f) return nullptr;
  auto img = PixelImage::FromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!img) return nullptr;
  bytes_ += img->byteSize();
  runs_[key] = {img, frame_};
  // The caller shares this picture with the cache, so changing its pixels would change later uses
  // of the same run.
  return img;
}

void FontLibrary::EndFrame() {
  ++frame_;
  bool over = bytes_ > kMaxBytes;
  for (auto it = runs_.begin(); it != runs_.end();) {
    // A run used in the frame just ended has idle 1, because frame_ was raised first. If the cache
    // was over kMaxBytes at the start, every run with a higher idle goes, not just enough of them
    // to get below the limit.
    int64_t idle = frame_ - it->second.lastUsed;
    if (idle > kIdleFrames || (over && idle > 1)) {
      bytes_ -= it->second.image->byteSize();
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
