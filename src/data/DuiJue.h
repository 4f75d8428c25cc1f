#pragma once
// The duels: the daily attempts of three kinds, the statistics and the losing streak.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct DuiJueData {
  int32_t totalCnt = 0;
  int32_t winCnt = 0;
  int32_t releaseDuiJueCnt = 0;
  int32_t releaseAdsDuiJueCnt = 0;
  // -1: the bonus of the full clears is not computed yet.
  int32_t releaseCHAddCnt = -1;
  int32_t continueFailCnt = 0;
  DATA_FIELDS(DuiJueData, totalCnt, winCnt, releaseDuiJueCnt, releaseAdsDuiJueCnt, releaseCHAddCnt, continueFailCnt)
};

class DuiJue : public BassData {
 public:
  DuiJueData _Data;
  bool isDoubleReward = false;
  // The red dot may still show in this run of the application.
  bool isRed = true;

  DataEnum GetId() const override { return DataEnum::DuiJue; }
  std::string InitData() override;

  int32_t GetReleaseFreeDuiJueCnt() const { return _Data.releaseDuiJueCnt; }
  int32_t GetReleaseAdsDuiJueCnt() const { return _Data.releaseAdsDuiJueCnt; }
  int32_t GetTotalCnt() const { return _Data.totalCnt; }
  int32_t GetWinCnt() const { return _Data.winCnt; }
  int32_t GetContinueFailCnt() const { return _Data.continueFailCnt; }
  bool IsDoubleReward() const { return isDoubleReward; }
  // A full clear's bonus attempts (the rebirth hall calls it) and the extra advert attempts of
  // a newly drawn talent (the talents' follow-up step); their rules come with the duel rules.
  virtual void PassAllAddCnt() {}
  virtual void InitTalent() {}
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, DuiJueData{}, text, error);
  }
};
