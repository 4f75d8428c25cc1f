#pragma once
// The seven-day sign-in: a calendar of seven days in reward loops, one reward a day.
#include <cstdint>
#include <string>

#include "core/DateTime.h"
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

  // The day step: one day on per day change, however many days passed.
  void NextDay() override { CheckDay(); }
  // Today's reward is open.
  bool CheckRed(const std::string& type) override;

  // Whether the sign-in may pop up by itself: not in the run that made the document.
  bool IsTan() const { return !isNewPlayer; }
  int32_t GetCurDay() const { return _Data.day; }
  int32_t GetAwardCnt() const { return _Data.award_cnt; }
  // Takes today's reward (the caller pays it); false when it was taken.
  bool GetAward();
  // day + 1 with its reward open; after day 7 day 1 of the next loop (the last loop repeats).
  void CheckDay();
  // The rewards of a day of the current loop.
  std::string GetName(int day) const;
  int GetAwardId1(int day) const;
  int GetAwardCnt1(int day) const;
  int GetAwardId2(int day) const;
  int GetAwardCnt2(int day) const;
  const std::string& GetLastGetRewardDateTime() const { return _Data.lastGetRewardDateTime; }
  void SetLastGetRewardDateTime(const DateTime& dateTime);
  void SetLastDay();
  // A claim on the date of the last one: today's reward is gone and the calendar goes back to
  // the last claimed day.
  void ResetNormalRewardState();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, QitiandengluDataRoot{}, text, error);
  }
};
