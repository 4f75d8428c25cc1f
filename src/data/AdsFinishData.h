#pragma once
// The number of rewarded adverts the player has finished, and the one way the game plays one.
#include <cstdint>
#include <functional>
#include <string>

#include "data/BassData.h"

struct AdsFinishDataData {
  int32_t Cnt = 0;
  DATA_FIELDS(AdsFinishDataData, Cnt)
};

class AdsFinishData : public BassData {
 public:
  AdsFinishDataData _data;

  DataEnum GetId() const override { return DataEnum::AdsFinishData; }
  std::string InitData() override {
    _data.Cnt = 0;
    return data_record::Write(_data);
  }
  int32_t GetCnt() const { return _data.Cnt; }
  // Plays a rewarded advert of the placement `adsScene`. Only when the platform reports it
  // finished: the count goes up, `call` runs (the reward) and the advert counters count it.
  // An advert closed early or failed calls nothing back.
  void PlayAds(std::function<void()> call, const std::string& adsScene, const std::string& adsSceneEx = "");
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, AdsFinishDataData{}, text, error);
  }
};
