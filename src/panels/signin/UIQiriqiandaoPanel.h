#pragma once
// The seven-day sign-in panel (opened as "UIQitiandengluPanel"): the loop's seven days, the
// claim button or the claimed mark, the busy indicator while the server clock is asked, and
// the reminder subscription. A claim pays once per calendar day of the server's clock.
// Besides the greeting at start, a main-screen entry with a red dot opens it: a player who
// closed it unclaimed expects to find the day again.
#include <vector>

#include "engine/scene/GameObject.h"
#include "panels/common/ServerTimeGuard.h"

class UIQiriItem;

class UIQiriqiandaoPanel : public engine::Component {
 public:
  static constexpr const char* kSubscribedPanel = "UIDingyueLoginPanel";

  std::vector<engine::Ref<UIQiriItem>> itemList;
  engine::Ref<engine::GameObject> normalBtn;
  engine::Ref<engine::GameObject> yilingquBtn;
  // Only an indicator: it leaves the claim button tappable, and a second tap before the answer
  // is refused by the day rule once its answer comes.
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::GameObject> DingyueBtn;
  // The server clock has answered since the last claim tap.
  bool isCheckWebTime = false;

  void Start() override { ResetInit(); }

  void ResetInit();
  void ResetBtn();
  // The claim button.
  void GetAward();
  // Pays today's cell and records today as the last claimed day; `cnt` is not used.
  void RunAward(int cnt);
  void DingyueBtnClick();
  void DeleteMy();

  // The claim on the server's answer: refused on the date of the last claim, else paid.
  void OnServerTime();

 private:
  UIQiriItem* CurrentDayItem() const;
  ServerTimeGuard timeGuard_;
};
