#include "data/Fangshi.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "core/TimeTool.h"

bool Fangshi::ReadDocument(const std::string& text, std::string& error) {
  FangshiData rec;
  if (!data_record::Read(text, rec, error)) return false;
  // Every stall is read by its place in the list: a list of another length is no stall list.
  if (rec.data.size() != static_cast<size_t>(kStallCount)) {
    error = "member \"data\": " + std::to_string(rec.data.size()) + " stalls instead of 3";
    return false;
  }
  _Data = std::move(rec);
  return true;
}

void Fangshi::AfterLoad() { get_time = TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()); }

const FangshiDataItem& Fangshi::GetDataById(int32_t id) const {
  if (id < 1 || id > kStallCount) throw std::out_of_range("No market stall " + std::to_string(id));
  return _Data.data[static_cast<size_t>(id - 1)];
}
