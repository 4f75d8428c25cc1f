/*
 * Fills the records page in one pass from the hall module. The time and the Power block take the
 * same path: decide whether a record exists, swap the no-record flag with the record group, write
 * the value, then look up a rating row and hand its text, stars and quality to ShowRating. The run
 * time and the clear count are written whether or not there is a record. Nothing here listens for
 * changes, so the page shows the values as they were when Init ran.
 */
#include "panels/rebirth/UIZhenWuDian_FengYunPanel.h"

#include <limits>

#include "config/PassLvPowerPingJiaHelper.h"
#include "config/PassLvTimePingJiaHelper.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "panels/attribute/AttributeAccess.h"

REGISTER_COMPONENT(UIZhenWuDian_FengYunPanel, engine::Component) {
  type.Field("FastTime", &UIZhenWuDian_FengYunPanel::FastTime);
  type.Field("MaxPower", &UIZhenWuDian_FengYunPanel::MaxPower);
  type.Field("txtCurTime", &UIZhenWuDian_FengYunPanel::txtCurTime);
  type.Field("txtPassLv", &UIZhenWuDian_FengYunPanel::txtPassLv);
  type.Field("xingWidth", &UIZhenWuDian_FengYunPanel::xingWidth);
}

namespace {
// Gives null both for a missing child and for a child without a text, so callers need a single
// test.
engine::Text* TextAt(engine::GameObject* root, const char* path) {
  engine::GameObject* g = attribute_view::ChildAt(root, path);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}

void ShowAt(engine::GameObject* root, const char* path, bool shown) {
  if (engine::GameObject* g = attribute_view::ChildAt(root, path)) g->SetActive(shown);
}
}  // namespace

bool UIZhenWuDian_FengYunPanel::HasFastRecord(int64_t fastTime, int32_t passLvCnt) {
  // All three conditions must hold. With 2 clears, a time of 95 is a record, while the int64
  // maximum is not; with 0 clears, 95 is not one either.
  return passLvCnt > 0 && fastTime > 0 && fastTime != std::numeric_limits<int64_t>::max();
}

void UIZhenWuDian_FengYunPanel::ShowRating(engine::GameObject* group, const char* ratingText, const char* stars,
                                           const std::string& rating, int starCount, EQuality quality) {
  // A white rating shows white, not in the black of white item names.
  if (engine::Text* t = TextAt(group, ratingText)) t->SetText(GlobalFunc::GetColorName(rating, quality, true));
  engine::GameObject* bar = attribute_view::ChildAt(group, stars);
  if (!bar) return;
  if (engine::RectTransform* rect = bar->rectTransform()) {
    // The width carries the star count: 3 stars at the default 32 give 96, and 0 stars give a bar
    // of no width. The height stays as the template set it. Both bars write to size, so it holds
    // only the latest one.
    size = {xingWidth * static_cast<float>(starCount), rect->sizeDelta.y};
    rect->sizeDelta = size;
  }
  if (auto* img = bar->GetComponent<engine::Image>()) img->SetColor(GlobalFunc::GetColorObj(quality));
}

void UIZhenWuDian_FengYunPanel::Init() {
  const ZhenWuDian& hall = attribute_view::Hall();
  engine::GameObject* self = gameObject();

  // Before the first clear the module holds its "no clear yet" value, which is no time to rate:
  // the page shows the no-record look for it as for 0.
  const int64_t t = hall.GetFastTime();
  const bool timed = HasFastRecord(t, hall.GetPassLvCnt());
  ShowAt(self, "TimeNoPassFlag", !timed);
  if (FastTime.IsLive()) FastTime->SetActive(timed);
  if (timed && FastTime.IsLive()) {
    if (engine::Text* text = TextAt(FastTime.get(), "txtFastTime")) text->SetText(TimeTool::GetFormatTime(t));
    const auto& table = HelperMgr::Get<PassLvTimePingJiaHelper>();
    const int row = table.GetConfigIdWithTime(t);
    // A row id of 0 or below counts as no rating: the time still shows, but the rating text and
    // star bar keep their template look.
    if (row > 0)
      ShowRating(FastTime.get(), "txtFastTimePingJia", "FastTimeXing", table.GetPingJia(row), table.GetXingCnt(row),
                 table.GetQuality(row));
  }

  const int64_t p = hall.GetMaxPower();
  // Unlike the time, Power is not tied to the clear count: a value above 0 is a record, and 0 or
  // less shows the flag.
  ShowAt(self, "PowerNoPassFlag", p <= 0);
  if (MaxPower.IsLive()) MaxPower->SetActive(p > 0);
  if (p > 0 && MaxPower.IsLive()) {
    if (engine::Text* text = TextAt(MaxPower.get(), "txtMaxPower")) text->SetText(std::to_string(p));
    const auto& table = HelperMgr::Get<PassLvPowerPingJiaHelper>();
    const int row = table.GetConfigIdWithPower(p);
    if (row > 0)
      ShowRating(MaxPower.get(), "txtMaxPowerPingJia", "MaxPowerXing", table.GetPingJia(row), table.GetXingCnt(row),
                 table.GetQuality(row));
  }

  if (txtCurTime.IsLive()) txtCurTime->SetText(TimeTool::GetFormatTime(hall.GetGameTime()));
  if (txtPassLv.IsLive()) txtPassLv->SetText(std::to_string(hall.GetPassLvCnt()));
}
