#pragma once
// Drawing rendered text runs: a run's picture placed along two axes, so rotated and scaled
// UI text draws too.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Renderer;

// Draws `image` (one pixel per unit along the axes) with its top-left corner at `topLeft`;
// `xAxis` points right and `yAxis` up, both of unit length on screen. Only the first
// `maxWidth` units are shown (the rest is cut off) when maxWidth > 0.
void DrawRunImage(Renderer& renderer, const PixelImage& image, Vec2 topLeft, Vec2 xAxis, Vec2 yAxis, Color color,
                  float maxWidth = 0);

// One line of text at pixel size `px`; `pivot` is the point of the line's box placed at `at`
// ((0, 0) lower left, (0.5, 0.5) centre, (0, 1) upper left).
void DrawTextLine(Renderer& renderer, const std::string& utf8, int px, Vec2 at, Vec2 xAxis, Vec2 yAxis, Color color,
                  Vec2 pivot, float maxWidth = 0);

}  // namespace engine
