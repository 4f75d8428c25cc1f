#pragma once
// The share counter: shares the player completed through the platform. Kept through the
// rebirth, no daily reset.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/BassData.h"

struct ShareData {
  int32_t Cnt = 0;
  bool isNewDay = false;
  std::vector<bool> awardList;
  DATA_FIELDS(ShareData, Cnt, isNewDay, awardList)
};

// A place that offers a share answers whether it has one to offer.
class ISharePoint {
 public:
  virtual ~ISharePoint() = default;
  virtual bool CheckShare(int type) = 0;
};

class Share : public BassData {
 public:
  ShareData _data;
  // The last completed share, in seconds since 1970 (universal time); for the process only.
  int64_t curShareTime = 0;

  DataEnum GetId() const override { return DataEnum::Share; }
  std::string InitData() override {
    _data = ShareData{};
    return data_record::Write(_data);
  }
  // Asks the platform to share. Only when it reports the share done: the count goes up, `call`
  // runs, FlushShare is raised, the tip shows when asked, and the counter ShareCnt counts it.
  void GotoShare(std::function<void()> call, bool isShowTip);
  bool IsShareOrAdsWithSharePoint(ISharePoint* sharePoint, int type) const;
  int32_t GetCnt() const { return _data.Cnt; }
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, ShareData{}, text, error);
  }
};
