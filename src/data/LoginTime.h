#pragma once
// Three time stamps of the game clock: the last day check, the last heartbeat of the previous
// run, and the heartbeat of this run. Its day check is the first step of the daily reset.
#include <string>

#include "core/DateTime.h"
#include "data/BassData.h"

struct LoginTimeItem {
  std::string preloginTime;
  std::string lastOnlineTime;
  std::string curTime;
  DATA_FIELDS(LoginTimeItem, preloginTime, lastOnlineTime, curTime)
};

class LoginTime : public BassData {
 public:
  LoginTimeItem _Data;
  // Whether the start-up capture has run in this process; the heartbeat writes only after it.
  bool _isSavelastOnlineTime = false;

  DataEnum GetId() const override { return DataEnum::LoginTime; }
  std::string InitData() override;
  // The start-up capture: the last heartbeat of the previous run becomes lastOnlineTime.
  void CtorLastCheck() override;

  // Whether a new day has begun since the last check (another calendar date);
  // stores this check's time and arms the midnight timer.
  virtual bool CheckNextDay();
  // Arms the one-shot timer for 2 s after the next midnight of the game clock.
  void StartTimeCheck();
  // The heartbeat, every 60 counted online seconds.
  void RefreshLastOnlineTime();
  DateTime GetLastOnlineTime() const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, LoginTimeItem{}, text, error);
  }

 private:
  // Straight through the platform layer, bypassing the save cache.
  void WriteNow();
};
