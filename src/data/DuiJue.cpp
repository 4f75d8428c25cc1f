#include "data/DuiJue.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"

std::string DuiJue::InitData() {
  // The day's free and advert attempts come from the parameters; the record's own are 0.
  const CanshuHelper& params = HelperMgr::Get<CanshuHelper>();
  _Data = DuiJueData{};
  _Data.releaseDuiJueCnt = params.GetDuiJueFreeCntEveryday();
  _Data.releaseAdsDuiJueCnt = params.GetDuiJueAdsCntEveryday();
  return data_record::Write(_Data);
}
