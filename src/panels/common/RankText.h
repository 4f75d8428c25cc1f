#pragma once
// How every ranking screen writes a rank: ranks 1 to 3 as the badge sprites, larger ones as
// digits up to the screen's cap. The screens differ only in the cap and in what a rank below 1
// reads, so each names its style.
#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

enum class RankTextStyle {
  // World and trial rows: digits below 10000, else "9999+"; a rank below 1 (no place) "9999+".
  Row,
  // The world reward panel's own rank: digits with no upper cap; below 1 "9999+".
  Uncapped,
  // Tournament and regional own ranks: "9999+" for 0 or less and above 9999.
  Capped,
  // The platform list: digits below 100, else (and below 1) "999+".
  PlatformList,
};

namespace rank_text {
// Ranks 1 to 3 show the badge instead of digits.
inline bool HasBadge(int64_t rank) { return rank >= 1 && rank <= 3; }
// "Atlas/ui_common.spriteatlas[rankN].sprite" of a badge rank.
std::string BadgeSprite(int64_t rank);
// The digits (or the cap text) of a rank in that style.
std::string Text(int64_t rank, RankTextStyle style);
// Draws a rank into a row or card: the badge on `img` for ranks 1 to 3, else the text on `txt`;
// only the one in use is shown. Either may be missing.
void Show(engine::Image* img, engine::Text* txt, int64_t rank, RankTextStyle style);
}  // namespace rank_text
