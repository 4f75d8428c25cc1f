/*
 * Turns typed text into grants, a clear or a simulated server time. Every input passes through
 * TextOf and the developer parser, and an empty required input or a malformed one ends the handler
 * before any data is touched. Attribute changes go to the bag and are announced with
 * FlushAttribute; items and currencies go to the purse. A toast confirms success.
 */
#include "ui/GMAttributePanel.h"

#include <stdexcept>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "core/TimeTool.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/core/UnicodeSpace.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "ui/DeveloperInput.h"

REGISTER_COMPONENT(GMAttributePanel, engine::Component) {
  type.Field("genJiAdd", &GMAttributePanel::genJiAdd);
  type.Field("jianYiAdd", &GMAttributePanel::jianYiAdd);
  type.Field("qiangYiAdd", &GMAttributePanel::qiangYiAdd);
  type.Field("daoYiAdd", &GMAttributePanel::daoYiAdd);
  type.Field("shenFaAdd", &GMAttributePanel::shenFaAdd);
  type.Field("zhenQiAdd", &GMAttributePanel::zhenQiAdd);
  type.Field("shouYiAdd", &GMAttributePanel::shouYiAdd);
  type.Field("fuYuanAdd", &GMAttributePanel::fuYuanAdd);
  type.Field("input_itemId", &GMAttributePanel::input_itemId);
  type.Field("input_itemNum", &GMAttributePanel::input_itemNum);
  type.Field("input_month", &GMAttributePanel::input_month);
  type.Field("input_day", &GMAttributePanel::input_day);
  type.Field("input_hour", &GMAttributePanel::input_hour);
  type.Field("input_min", &GMAttributePanel::input_min);
  type.Method("OnGenJiAdd", &GMAttributePanel::OnGenJiAdd);
  type.Method("OnJianYiAdd", &GMAttributePanel::OnJianYiAdd);
  type.Method("OnQiangYiAdd", &GMAttributePanel::OnQiangYiAdd);
  type.Method("OnDaoYiAdd", &GMAttributePanel::OnDaoYiAdd);
  type.Method("OnShenFaAdd", &GMAttributePanel::OnShenFaAdd);
  type.Method("OnZhenQiAdd", &GMAttributePanel::OnZhenQiAdd);
  type.Method("OnShouYiAdd", &GMAttributePanel::OnShouYiAdd);
  type.Method("OnFuYuanAdd", &GMAttributePanel::OnFuYuanAdd);
  type.Method("OnItemAdd", &GMAttributePanel::OnItemAdd);
  type.Method("OnClear", &GMAttributePanel::OnClear);
  type.Method("OnMoniBiTime", &GMAttributePanel::OnMoniBiTime);
}

namespace {
// An input missing from the template reads as empty text, so the handlers treat it like one left
// blank.
std::string TextOf(const GMAttributePanel::Input& input) { return input ? input->text() : std::string(); }
Bag& TheBag() { return PlayerData::GetDataForId<Bag>(DataEnum::Bag); }
void FlushAttribute() { EventManager::Instance().EventTrigger(CV_EventType::FlushAttribute); }
}  // namespace

// The eight attribute handlers differ only in their input, its name and the bag method in `add`.
// The definition can stay in this source file because the template is private and used only here.
template <typename Add>
void GMAttributePanel::AddAttribute(const Input& input, const char* field, Add add) {
  const std::string text = TextOf(input);
  // An empty input ends silently, without a toast, since the buttons may be pressed with nothing
  // typed.
  if (text.empty()) return;
  std::optional<int32_t> n = developer_input::ParseInt(text, field);
  if (!n) return;
  // The grant comes before the event, so that listeners recalculate from the new value.
  add(TheBag(), *n);
  FlushAttribute();
  GlobalFunc::MorePiaoZi("添加成功");
}

void GMAttributePanel::OnGenJiAdd() { AddAttribute(genJiAdd, "genJiAdd", [](Bag& b, int n) { b.GM_AddGenJi(n); }); }
void GMAttributePanel::OnJianYiAdd() { AddAttribute(jianYiAdd, "jianYiAdd", [](Bag& b, int n) { b.GM_AddJianYi(n); }); }
void GMAttributePanel::OnQiangYiAdd() {
  AddAttribute(qiangYiAdd, "qiangYiAdd", [](Bag& b, int n) { b.GM_AddQiangYi(n); });
}
void GMAttributePanel::OnDaoYiAdd() { AddAttribute(daoYiAdd, "daoYiAdd", [](Bag& b, int n) { b.GM_AddDaoYi(n); }); }
void GMAttributePanel::OnShenFaAdd() { AddAttribute(shenFaAdd, "shenFaAdd", [](Bag& b, int n) { b.GM_AddShenFa(n); }); }
void GMAttributePanel::OnZhenQiAdd() { AddAttribute(zhenQiAdd, "zhenQiAdd", [](Bag& b, int n) { b.GM_AddZhenQi(n); }); }
void GMAttributePanel::OnShouYiAdd() { AddAttribute(shouYiAdd, "shouYiAdd", [](Bag& b, int n) { b.GM_AddShouYi(n); }); }
void GMAttributePanel::OnFuYuanAdd() { AddAttribute(fuYuanAdd, "fuYuanAdd", [](Bag& b, int n) { b.GM_AddFuYuan(n); }); }

// Adds a currency or an item, depending on the id. Both texts must be present before either is
// parsed, and the missing one is named in a toast, the id first.
void GMAttributePanel::OnItemAdd() {
  const std::string idText = TextOf(input_itemId);
  const std::string countText = TextOf(input_itemNum);
  if (idText.empty()) {
    GlobalFunc::MorePiaoZi("需要填写道具ID");
    return;
  }
  if (countText.empty()) {
    GlobalFunc::MorePiaoZi("需要填写道具数量");
    return;
  }
  std::optional<int32_t> id = developer_input::ParseInt(idText, "input_itemId");
  if (!id) return;
  Currency& purse = PlayerData::GetCurrency();
  // Currency amounts are parsed as big integers, item counts as 32-bit ones. An amount of
  // 5000000000 fits an mpz_class but is above the int32_t limit of 2147483647, so it can be given
  // for a currency and not for an item.
  if (GlobalFunc::IsCurrencyType(*id)) {
    std::optional<mpz_class> amount = developer_input::ParseBig(countText, "input_itemNum");
    if (!amount) return;
    // The cast selects the AddValue overload for currencies; the plain id below goes to the one
    // for items.
    purse.AddValue(static_cast<CurrencyEnum>(*id), *amount, true);
  } else {
    std::optional<int32_t> count = developer_input::ParseInt(countText, "input_itemNum");
    if (!count) return;
    purse.AddValue(*id, *count, true);
  }
  GlobalFunc::MorePiaoZi("添加成功");
}

void GMAttributePanel::OnClear() {
  TheBag().ClearGM();
  // Listeners still show the cleared bonuses until this event reaches them.
  FlushAttribute();
  GlobalFunc::MorePiaoZi("清除成功");
}

// Sets the simulated server time from month, day and an optional hour and minute; year and seconds
// are fixed.
void GMAttributePanel::OnMoniBiTime() {
  // Trimmed before the empty test, so an input holding only spaces counts as blank.
  const std::string monthText = engine::TrimUnicodeSpace(TextOf(input_month));
  const std::string dayText = engine::TrimUnicodeSpace(TextOf(input_day));
  if (monthText.empty() || dayText.empty()) {
    GlobalFunc::MorePiaoZi("请输入完整时间");
    return;
  }
  const std::string hourText = engine::TrimUnicodeSpace(TextOf(input_hour));
  const std::string minText = engine::TrimUnicodeSpace(TextOf(input_min));
  std::optional<int32_t> month = developer_input::ParseInt(monthText, "input_month");
  std::optional<int32_t> day = developer_input::ParseInt(dayText, "input_day");
  // A blank hour or minute means 0, while a malformed one gives no value and stops the handler
  // below. Month 3 and day 5 alone give the 5th of March, 00:00:00.
  std::optional<int32_t> hour = hourText.empty() ? 0 : developer_input::ParseInt(hourText, "input_hour");
  std::optional<int32_t> minute = minText.empty() ? 0 : developer_input::ParseInt(minText, "input_min");
  if (!month || !day || !hour || !minute) return;
  // Declared outside the try block because it is used after it; the constructor throws when the
  // parts form no real date.
  DateTime time;
  try {
    time = DateTime(kMoniYear, *month, *day, *hour, *minute, 0);
  } catch (const std::out_of_range&) {
    // A 31st of April is a typing slip like a malformed number.
    engine::Log::Warningf("The developer time {}-{}-{} {}:{} does not exist; nothing was done", kMoniYear, *month,
                          *day, *hour, *minute);
    return;
  }
  PlatformMgr::Instance()._CurSDKBass->MoNiBiTime(time);
  GlobalFunc::MorePiaoZi("成功设置模拟服务器时间：" + TimeTool::TimeToStr(time));
  std::string line = "模拟服务器时间戳{0}";
  // Read back from the platform clock, not from `time`, so the log shows what the game now takes
  // as the current time. It therefore has to follow the MoNiBiTime call.
  GlobalFunc::FillBuilder(line, 0, std::to_string(TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime())));
  engine::Log::Warning(line);
}
