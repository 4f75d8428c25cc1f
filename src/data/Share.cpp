/*
 * Counts completed shares and tells the rest of the game about them. The count is changed and
 * saved before the caller's function and the FlushShare listeners run, so both already see the new
 * value.
 */
#include "data/Share.h"

#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/PlayerData.h"

void Share::GotoShare(std::function<void()> call, bool isShowTip) {
  // The answer may come later, after the modules were replaced: it finds the module then.
  PlatformMgr::Instance().GotoShare([call = std::move(call), isShowTip] {
    // Without a registry the answer is dropped: nothing is counted and `call` does not run.
    if (!PlayerData::HasInstance()) return;
    Share& self = PlayerData::GetDataForId<Share>(DataEnum::Share);
    self._data.Cnt += 1;
    self.curShareTime = TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime());
    self.Save();
    if (call) call();
    EventManager::Instance().EventTrigger(CV_EventType::FlushShare);
    if (isShowTip) GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("fenxiangchenggong"));
    PlayerData::FinishiXianzhi(XianZhiEnum::ShareCnt, 1);
  });
}

bool Share::IsShareOrAdsWithSharePoint(ISharePoint* sharePoint, int type) const {
  // A null place, or a platform that cannot share, answers false before the place is asked.
  if (!sharePoint || !PlatformMgr::Instance()._CurSDKBass->IsCanShare()) return false;
  return sharePoint->CheckShare(type);
}
