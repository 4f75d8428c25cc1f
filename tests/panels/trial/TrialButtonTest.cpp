// The main-screen trial button: hidden before the first full clear, today's boss at full size,
// else the time until the next boss opens, counting down to the new day's boss.
#include "TrialWorld.h"
#include "engine/scene/Transform.h"
#include "panels/trial/ZJShiLianBtn.h"

namespace trial_test {
namespace {

const std::string B = kButton;

struct ButtonCase {
  const char* name;
  int day, hour, minute, second;
  int passCnt;
  bool shown;
  std::string label;  // the boss name, or the countdown
  float scale;
};

class TrialButton : public TrialWorld, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  TrialButton() : TrialWorld(WorldSetup{WeekDay(GetParam().day, GetParam().hour, GetParam().minute, GetParam().second),
                                        GetParam().passCnt}) {
    Enter();
  }
  ZJShiLianBtn* Btn() { return Obj(B)->GetComponent<ZJShiLianBtn>(); }
};

TEST_P(TrialButton, ShowsTodaysBossOrTheWaitForTheNext) {
  const ButtonCase& c = GetParam();
  ASSERT_NE(Obj(B), nullptr) << "the trial feature is open";
  EXPECT_EQ(Obj(B + "/CtrlShow") != nullptr, c.shown);
  if (!c.shown) return;
  const bool today = c.label.find(':') == std::string::npos;
  EXPECT_EQ(TextOf(today ? B + "/CtrlShow/txtName" : B + "/CtrlShow/txtTime"), c.label);
  EXPECT_EQ(Obj(B + "/CtrlShow/txtName") != nullptr, today);
  EXPECT_EQ(Obj(B + "/CtrlShow/txtTime") != nullptr, !today);
  EXPECT_EQ(Obj(B + "/CtrlShow/imgHead") != nullptr, today);
  EXPECT_EQ(Obj(B + "/CtrlShow/timeFlag") != nullptr, !today);
  EXPECT_FLOAT_EQ(Btn()->CtrlShow->transform()->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(Btn()->BG->sizeDelta.x, 315);
}

INSTANTIATE_TEST_SUITE_P(
    Days, TrialButton,
    ::testing::Values(ButtonCase{"NoFullClear", 0, 12, 0, 0, 0, false, "", 1},
                      ButtonCase{"NoFullClearOnAWaitDay", 1, 12, 0, 0, 0, false, "", 1},
                      ButtonCase{"Monday", 0, 12, 0, 0, 1, true, "剑尊", 1},
                      ButtonCase{"Wednesday", 2, 8, 0, 0, 3, true, "枪尊", 1},
                      ButtonCase{"Tuesday", 1, 18, 30, 15, 1, true, "05:29:45", 0.8f},
                      ButtonCase{"Saturday", 5, 23, 0, 0, 1, true, "25:00:00", 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

class TrialButtonCountdown : public TrialWorld {
 protected:
  TrialButtonCountdown() : TrialWorld(WorldSetup{WeekDay(1, 23, 59, 57)}) { Enter(); }
};

TEST_F(TrialButtonCountdown, CountsDownToTheNewDaysBoss) {
  const std::string time = B + "/CtrlShow/txtTime";
  const std::string first = TextOf(time);
  ASSERT_TRUE(first == "00:00:03" || first == "00:00:02") << first;  // the scene's first frames count too
  Run(1);
  EXPECT_NE(TextOf(time), first);
  // Midnight comes and the daily reset makes Wednesday's boss today's.
  SetClock(WeekDay(2, 0, 0, 2));
  trial().NextDay();
  Run(3);
  EXPECT_EQ(Obj(time), nullptr);
  EXPECT_EQ(TextOf(B + "/CtrlShow/txtName"), "枪尊");
  EXPECT_FLOAT_EQ(Obj(B + "/CtrlShow")->transform()->localScale().x, 1);
}

}  // namespace
}  // namespace trial_test
