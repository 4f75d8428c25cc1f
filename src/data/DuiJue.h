#pragma once
// The duels: the daily attempts of three kinds, the statistics and the losing streak, the win
// reward, and the duel exchange shop (YanWu), paid in YanWuLing.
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
  // The last finished win paid double (the duel result panel reads it).
  bool isDoubleReward = false;
  // The red dot may still show in this run of the application.
  bool isRed = true;

  DataEnum GetId() const override { return DataEnum::DuiJue; }
  std::string InitData() override;
  // The daily refill, then FlushRed.
  void NextDay() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  int32_t GetReleaseFreeDuiJueCnt() const { return _Data.releaseDuiJueCnt; }
  int32_t GetReleaseAdsDuiJueCnt() const { return _Data.releaseAdsDuiJueCnt; }
  // Computes the bonus of the full clears on first use (not saved until the next change).
  int32_t GetReleaseCHAddCnt();
  bool IsNoAnyCnt();
  int32_t GetTotalCnt() const { return _Data.totalCnt; }
  int32_t GetWinCnt() const { return _Data.winCnt; }
  int32_t GetContinueFailCnt() const { return _Data.continueFailCnt; }
  bool IsDoubleReward() const { return isDoubleReward; }

  // Spends one attempt (free, then bonus, then advert); false when none is left.
  bool ExecuteDuiJue();
  // Records the outcome of a started duel and pays a win.
  void FinishOnceDuiJue(bool isWin);
  // Won / fought, 0 before the first duel; in percent with one decimal for display.
  float GetWinRatio() const;
  std::string GetWinRatioShowNumber() const;

  // A full clear's bonus attempts (the rebirth hall calls it after counting the clear) and the
  // extra advert attempts of a newly drawn talent (the talents' follow-up step).
  virtual void PassAllAddCnt();
  virtual void InitTalent();
  void ReverDuiJueCnt();
  void Save() { SaveRecord(_Data); }

  // ---- exchange shop
  // The item of the shop row is held (a currency amount or pieces above 0).
  bool ContainYanWuId(int32_t shopId) const;
  bool BuyShop(int32_t itemId, int32_t shopId);
  // Hands one piece back (taking it off first when worn); pays nothing itself. Answers
  // whether a piece went (false, and nothing changed, when none is held).
  bool HuiShouYanWuShop(int32_t shopId);
  void AddYanWuShopItem(int32_t shopId);
  // A prized shop item came back from storage with a new running index.
  void RebackYanWuShopItem(int32_t itemId, int32_t itemIndex);

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, DuiJueData{}, text, error);
  }

 private:
  int32_t FullClearBonus() const;
};
