// The automatic marquee over the interface fixture's text tables and a fake platform layer
// that holds the ranking leaders' names.
#include <set>

#include "UiWorld.h"
#include "data/ZJShiLian.h"
#include "engine/platform/Random.h"
#include "ui/UIAutoPmdMgr.h"

namespace ui_test {
namespace {

class AutoMarquee : public UiWorld {
 protected:
  FakePlatform& fake() { return platform.fake(); }
  // Kind 2 with the j-th gain (the draw of j scripted).
  static std::string KindTwo(int j) {
    engine::Random::SetScript({(static_cast<float>(j) - 1 + 0.5f) / 4});
    return UIAutoPmdMgr::ComposeLine(2);
  }
};

TEST_F(AutoMarquee, EveryDelayIsOneOfTheNineSteps) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::Seed(seed);
    auto* obj = engine::GameObject::Create("Auto" + std::to_string(seed));
    auto* mgr = obj->AddComponent<UIAutoPmdMgr>();
    h.Step();
    const int delay = static_cast<int>(mgr->nextTime + 0.5f);
    EXPECT_EQ(delay % 10, 0) << delay;
    EXPECT_GE(delay, 130);
    EXPECT_LE(delay, 210);
    seen.insert(delay);
    engine::GameObject::Destroy(obj);
  }
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(AutoMarquee, WithoutLeadersEveryNamedKindBecomesKindTwo) {
  EXPECT_EQ(KindTwo(1), "无名侠在邀请得神兵");
  EXPECT_EQ(KindTwo(4), "无名侠在试炼场得奇珍");
  for (int k : {1, 3, 4, 5}) {
    engine::Random::SetScript({0.1f});
    EXPECT_EQ(UIAutoPmdMgr::ComposeLine(k), "无名侠在邀请得神兵") << k;
  }
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(6), "江湖告示");
}

TEST_F(AutoMarquee, LeadersFillTheirKinds) {
  fake().PiaoZiRankName = "甲";
  fake().PiaoZiShiliName = "乙";
  fake().PiaoZiWuLinName = "丙";
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(1), "榜首甲");
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(3), "势力乙");
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(5), "大会丙");
}

// Boss 10010 opens on Mondays (weekday 1) in the fixture table.
TEST_F(AutoMarquee, TheTrialLeaderOnlyOnTheBossesWeekday) {
  fake().PiaoZiShiLian10010Name = "丁";
  PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).bossIdToday = 10010;
  fake().now = DateTime(2024, 1, 1, 12);  // a Monday
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(4), "试炼丁");
  fake().now = DateTime(2024, 1, 2, 12);
  engine::Random::SetScript({0.1f});
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(4), "无名侠在邀请得神兵");
  PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).bossIdToday = 40010;
  fake().now = DateTime(2024, 1, 1, 12);
  engine::Random::SetScript({0.1f});
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(4), "无名侠在邀请得神兵");
}

// A leader's name comes from other players: its tags and line breaks are taken out.
TEST_F(AutoMarquee, ANameCannotRestyleTheLine) {
  fake().PiaoZiRankName = "<size=200>侠</size>";
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(1), "榜首侠");
  fake().PiaoZiRankName = "<color=#FF0000>红\n字";
  EXPECT_EQ(UIAutoPmdMgr::ComposeLine(1), "榜首红 字");
}

}  // namespace
}  // namespace ui_test
