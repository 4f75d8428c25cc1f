/*
 * Writes a rank as a badge sprite or as text with the cap of the given style, and shows the
 * matching one of a row's two elements.
 */
#include "panels/common/RankText.h"

#include "core/GlobalFunc.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rank_text {

std::string BadgeSprite(int64_t rank) { return "Atlas/ui_common.spriteatlas[rank" + std::to_string(rank) + "].sprite"; }

std::string Text(int64_t rank, RankTextStyle style) {
  switch (style) {
    case RankTextStyle::Row:
      // A rank below 1 is no place at all: it reads as off the board.
      return rank >= 1 && rank < 10000 ? std::to_string(rank) : "9999+";
    case RankTextStyle::Uncapped:
      return rank >= 1 ? std::to_string(rank) : "9999+";
    case RankTextStyle::Capped:
      return rank >= 1 && rank <= 9999 ? std::to_string(rank) : "9999+";
    case RankTextStyle::PlatformList:
      // 99 is still written out, 100 already reads "999+".
      return rank >= 1 && rank < 100 ? std::to_string(rank) : "999+";
  }
  // Reached only by a value that is none of the named styles.
  return std::to_string(rank);
}

void Show(engine::Image* img, engine::Text* txt, int64_t rank, RankTextStyle style) {
  const bool badge = HasBadge(rank);
  if (badge && img) GlobalFunc::LoadSpriteToImage(BadgeSprite(rank), img, nullptr, false);
  if (!badge && txt) txt->SetText(Text(rank, style));
  // Both are switched on each call, so a row drawn again with another rank changes over between
  // badge and digits.
  if (img) img->gameObject()->SetActive(badge);
  if (txt) txt->gameObject()->SetActive(!badge);
}

}  // namespace rank_text
