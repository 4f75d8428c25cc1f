/*
 * Places a text run's picture as a quad along two axes; DrawTextLine turns a pivot into the
 * top-left corner that DrawRunImage expects.
 */
#include "engine/render/TextDrawing.h"

#include <algorithm>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

namespace engine {

void DrawRunImage(Renderer& r, const PixelImage& img, Vec2 topLeft, Vec2 xAxis, Vec2 yAxis, Color color,
                  float maxWidth) {
  if (img.empty() || color.a <= 0) return;
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  float shown = maxWidth > 0 ? std::min(w, maxWidth) : w;
  Vec2 c[4] = {topLeft - yAxis * h, topLeft, topLeft + xAxis * shown, topLeft + xAxis * shown - yAxis * h};
  // Cutting the texture width with the quad avoids squeezing: 50 shown of 200 pixels uses u from 0
  // to 0.25.
  r.DrawQuad(&img, c, {0, 0, shown / w, 1}, color);
}

void DrawTextLine(Renderer& r, const std::string& utf8, int px, Vec2 at, Vec2 xAxis, Vec2 yAxis, Color color,
                  Vec2 pivot, float maxWidth) {
  auto img = FontLibrary::Instance().RenderRun(utf8, px);
  if (!img) return;
  float w = static_cast<float>(img->width());
  if (maxWidth > 0) w = std::min(w, maxWidth);
  float h = static_cast<float>(img->height());
  // A 100 by 20 line with pivot (0.5, 0.5) starts 50 left of and 10 above the point.
  Vec2 topLeft = at - xAxis * (w * pivot.x) + yAxis * (h * (1 - pivot.y));
  DrawRunImage(r, *img, topLeft, xAxis, yAxis, color, maxWidth);
}

}  // namespace engine
