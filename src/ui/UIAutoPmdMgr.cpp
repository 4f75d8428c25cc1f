/*
 * Counts down and, at zero, sends a line of random kind to the marquee. ComposeLine takes the
 * template for the kind from the text tables and fills its numbered slots. Kinds 1, 3, 4 and 5
 * need a name from LeaderName, and an empty name at any step there turns the line into kind 2,
 * which needs none.
 */
#include "ui/UIAutoPmdMgr.h"

#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/WidgetHooks.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/RichText.h"

REGISTER_COMPONENT(UIAutoPmdMgr, engine::Component) {}

namespace {
// The leader of today's trial boss, when today is that boss's opening day.
std::string TrialLeader(const SDKBass& sdk) {
  const int boss = PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).bossIdToday;
  // An id other than these three has no name, which leads to kind 2.
  const std::string* name = boss == 10010   ? &sdk.PiaoZiShiLian10010Name
                            : boss == 20010 ? &sdk.PiaoZiShiLian20010Name
                            : boss == 30010 ? &sdk.PiaoZiShiLian30010Name
                                            : nullptr;
  if (!name) return "";
  // The name counts only on the weekday on which the boss opens.
  if (HelperMgr::Get<ShiLianBossHelper>().GetOpenWeek(boss) != PlatformMgr::NowTime().DayOfWeek()) return "";
  return *name;
}

std::string LeaderName(int k) {
  const SDKBass* sdk = PlatformMgr::Instance()._CurSDKBass.get();
  // Without a platform layer no leader is known, so the name kinds fall back to kind 2.
  if (!sdk) return "";
  switch (k) {
    case 1: return sdk->PiaoZiRankName;
    case 3: return sdk->PiaoZiShiliName;
    case 4: return TrialLeader(*sdk);
    case 5: return sdk->PiaoZiWuLinName;
    default: return "";
  }
}
}  // namespace

// The upper bound is left out: 13 to 21 times 10 gives 130, 140 and so on up to 210 s.
void UIAutoPmdMgr::ResetTime() { nextTime = static_cast<float>(engine::Random::Range(13, 22) * 10); }

void UIAutoPmdMgr::Update() {
  nextTime -= engine::Time::deltaTime();
  if (nextTime > 0) return;
  // Set again before the line is composed, so that an error there costs one announcement and is
  // not repeated each frame.
  ResetTime();
  GlobalFunc::Paomadeng(PMDShowData(ComposeLine(engine::Random::Range(1, 7))));
}

std::string UIAutoPmdMgr::ComposeLine(int k) {
  std::string name;
  if (k == 1 || k == 3 || k == 4 || k == 5) {
    // Names come from other players through the downloaded rankings: without their tags they
    // cannot restyle, resize or break the announcement.
    name = engine::StripRichText(LeaderName(k));
    // A line break becomes a space, which keeps the announcement on one line.
    for (char& c : name)
      if (c == '\n' || c == '\r') c = ' ';
    // Tested after the tags are gone, since a name made only of tags is empty by now. It must come
    // before the key is built: kind 4 without a leader then reads "piaozi2".
    if (name.empty()) k = 2;
  }
  std::string line = HelperMgr::GetLang2("piaozi" + std::to_string(k));
  if (k == 2) {
    // One draw from 1 to 4 serves both texts, so they belong together: 3 picks "piaoziwqly3" and
    // "piaoziwq3".
    const std::string j = std::to_string(engine::Random::Range(1, 5));
    GlobalFunc::FillBuilder(line, 0, HelperMgr::GetLang1("no_shou_quan_player"));
    GlobalFunc::FillBuilder(line, 1, HelperMgr::GetLang3("piaoziwqly" + j));
    GlobalFunc::FillBuilder(line, 2, HelperMgr::GetLang3("piaoziwq" + j));
  } else if (k != 6) {
    // The name kinds have one slot to fill; kind 6 is used as it stands.
    GlobalFunc::FillBuilder(line, 0, name);
  }
  return line;
}
