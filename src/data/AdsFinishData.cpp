#include "data/AdsFinishData.h"

#include "core/PlatformMgr.h"
#include "data/PlayerData.h"

void AdsFinishData::PlayAds(std::function<void()> call, const std::string& adsScene, const std::string& adsSceneEx) {
  // The answer may come frames later, after the modules were replaced: it finds the module
  // that is there then.
  PlatformMgr::Instance().PlayAds(
      [call = std::move(call)] {
        if (!PlayerData::HasInstance()) return;
        AdsFinishData& self = PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData);
        self._data.Cnt += 1;
        self.Save();
        if (call) call();
        PlayerData::FinishiXianzhi(XianZhiEnum::AdsCntAll, 1);
        PlayerData::FinishiXianzhi(XianZhiEnum::AdsCntEveryday, 1);
      },
      adsScene, adsSceneEx);
}
