#pragma once
// The seven-day sign-in: a calendar of seven days in reward loops, one reward a day.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct QitiandengluDataRoot {
  std::string prelogin;
  int32_t day = 0;
  int32_t award_cnt = 0;
  int32_t loopid = 0;
  std::string lastGetRewardDateTime;
  int32_t lastDay = -1;
  DATA_FIELDS(QitiandengluDataRoot, prelogin, day, award_cnt, loopid, lastGetRewardDateTime, lastDay)
};

class Qitiandenglu : public BassData {
 public:
  QitiandengluDataRoot _Data;
  // True when this run of the application made a fresh document.
  bool isNewPlayer = false;

  DataEnum GetId() const override { return DataEnum::Qitiandenglu; }
  std::string InitData() override;

  bool IsTan() const { return !isNewPlayer; }
  int32_t GetCurDay() const { return _Data.day; }
  int32_t GetAwardCnt() const { return _Data.award_cnt; }
  const std::string& GetLastGetRewardDateTime() const { return _Data.lastGetRewardDateTime; }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, QitiandengluDataRoot{}, text, error);
  }
};
