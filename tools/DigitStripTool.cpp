// Draws the digit glyphs of the damage numbers from the game's font, white on transparent:
//
//   wuxia-digits --strip FILE.png [--atlas DIR] [--cell WIDTH HEIGHT]
//
// writes the strip, one row of twelve cells (0 to 9, "-", "+") for the batched and
// single-mesh numbers, and with --atlas the inline sprites of the text toolkit, DIR/0.png ..
// 9.png and -.png, one cell each. Cells are 60 x 100 unless given: the batch draws a glyph
// 0.6 times as wide as it is tall. The shipped pictures were made with
//
//   wuxia-digits --strip assets/AddressResources/Texture/Number/number_strip.png
//                --atlas assets/Atlas/Number.spriteatlas
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/PixelImage.h"

namespace {

const char* const kGlyphs[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+"};
constexpr int kGlyphCount = 12;
constexpr int kSpriteGlyphs = 11;  // the inline atlas has no "+"

struct Ink {
  int x0, x1, y0, y1;  // half-open; empty when x0 >= x1
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Ink InkOf(const engine::PixelImage& img) {
  Ink ink{img.width(), 0, img.height(), 0};
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.At(x, y)[3] > 8) {
        ink.x0 = std::min(ink.x0, x);
        ink.x1 = std::max(ink.x1, x + 1);
        ink.y0 = std::min(ink.y0, y);
        ink.y1 = std::max(ink.y1, y + 1);
      }
  return ink;
}

std::shared_ptr<engine::PixelImage> Crop(const engine::PixelImage& img, int x0, int y0, int w, int h) {
  auto out = std::make_shared<engine::PixelImage>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x0 + x, sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
      std::copy_n(img.At(sx, sy), 4, out->At(x, y));
    }
  return out;
}

void Blit(const engine::PixelImage& src, engine::PixelImage& dst, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      int tx = dx + x, ty = dy + y;
      if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
      std::copy_n(src.At(x, y), 4, dst.At(tx, ty));
    }
}

bool ParseInt(const char* s, int& out) {
  auto r = std::from_chars(s, s + std::char_traits<char>::length(s), out);
  return r.ec == std::errc() && *r.ptr == '\0' && out > 0;
}

}  // namespace

int Usage() {
  std::fprintf(stderr, "usage: wuxia-digits --strip FILE.png [--atlas DIR] [--cell WIDTH HEIGHT]\n");
  return 2;
}

int main(int argc, char** argv) {
  int cellW = 60, cellH = 100;
  std::filesystem::path stripFile, atlasDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--strip" && i + 1 < argc) stripFile = argv[++i];
    else if (a == "--atlas" && i + 1 < argc) atlasDir = argv[++i];
    else if (a == "--cell" && i + 2 < argc && ParseInt(argv[i + 1], cellW) && ParseInt(argv[i + 2], cellH)) i += 2;
    else return Usage();
  }
  if (stripFile.empty()) return Usage();
  auto& fonts = engine::FontLibrary::Instance();
  if (!fonts.available()) {
    std::fprintf(stderr, "wuxia-digits: no font (install fonts-wqy-microhei or set render.font)\n");
    return 1;
  }
  // Drawn large, then shrunk into the cells, so the edges are smooth at any cell size.
  int px = cellH * 4;
  std::vector<std::shared_ptr<engine::PixelImage>> runs;
  std::vector<Ink> inks;
  for (const char* g : kGlyphs) {
    auto img = fonts.RenderRun(g, px, engine::kFontBold);
    if (!img) {
      std::fprintf(stderr, "wuxia-digits: the font draws no \"%s\"\n", g);
      return 1;
    }
    runs.push_back(img);
    inks.push_back(InkOf(*img));
  }
  // One band of rows for every glyph (the digits' ink from top to bottom), so "-" and "+"
  // keep their height on the line; each glyph keeps its own width.
  int top = runs[0]->height(), bottom = 0, widest = 1;
  for (int i = 0; i < kGlyphCount; ++i) {
    if (inks[static_cast<size_t>(i)].empty()) continue;
    widest = std::max(widest, inks[static_cast<size_t>(i)].x1 - inks[static_cast<size_t>(i)].x0);
    if (i < 10) {
      top = std::min(top, inks[static_cast<size_t>(i)].y0);
      bottom = std::max(bottom, inks[static_cast<size_t>(i)].y1);
    }
  }
  int band = std::max(1, bottom - top);
  float scale = std::min(0.9f * static_cast<float>(cellH) / static_cast<float>(band),
                         0.92f * static_cast<float>(cellW) / static_cast<float>(widest));
  int bandH = std::max(1, static_cast<int>(static_cast<float>(band) * scale + 0.5f));

  engine::PixelImage strip(cellW * kGlyphCount, cellH, engine::Color{1, 1, 1, 0});
  std::error_code ec;
  if (stripFile.has_parent_path()) std::filesystem::create_directories(stripFile.parent_path(), ec);
  if (!atlasDir.empty()) std::filesystem::create_directories(atlasDir, ec);
  for (int i = 0; i < kGlyphCount; ++i) {
    engine::PixelImage cell(cellW, cellH, engine::Color{1, 1, 1, 0});
    const Ink& ink = inks[static_cast<size_t>(i)];
    if (!ink.empty()) {
      int w = ink.x1 - ink.x0;
      auto cropped = Crop(*runs[static_cast<size_t>(i)], ink.x0, top, w, band);
      int cw = std::max(1, static_cast<int>(static_cast<float>(w) * scale + 0.5f));
      auto small = cropped->Resized(cw, bandH);
      Blit(*small, cell, (cellW - cw) / 2, (cellH - bandH) / 2);
    }
    Blit(cell, strip, i * cellW, 0);
    if (!atlasDir.empty() && i < kSpriteGlyphs) {
      auto file = atlasDir / (std::string(kGlyphs[i]) + ".png");
      if (!cell.SavePng(file.string())) {
        std::fprintf(stderr, "wuxia-digits: cannot write %s\n", file.string().c_str());
        return 1;
      }
    }
  }
  if (!strip.SavePng(stripFile.string())) {
    std::fprintf(stderr, "wuxia-digits: cannot write %s\n", stripFile.string().c_str());
    return 1;
  }
  return 0;
}
