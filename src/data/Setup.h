#pragma once
// The player's settings: sound, music, vibration, performance level and the ranking access.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct SetupItem {
  bool sound = false;
  bool music = false;
  bool zhenping = false;
  int32_t xingneng = 0;
  bool is_rank_sq = false;
  bool isAwardTG = false;
  bool ispe = false;
  int32_t isKeep = 2;
  DATA_FIELDS(SetupItem, sound, music, zhenping, xingneng, is_rank_sq, isAwardTG, ispe, isKeep)
};

class Setup : public BassData {
 public:
  SetupItem _Data;

  DataEnum GetId() const override { return DataEnum::Setup; }
  std::string InitData() override;

  bool IsSound() const { return _Data.sound; }
  bool IsMuisc() const { return _Data.music; }
  bool IsZhenping() const { return _Data.zhenping; }
  int32_t GetXingneng() const { return _Data.xingneng; }
  bool GetRankSq() const { return _Data.is_rank_sq; }
  void SetSound(bool isTrue);
  // Also raises FlushSetupMusic: the music starts or stops.
  void SetMuisc(bool isTrue);
  // The player allowed the ranking (user-info) access.
  void SetRankSq();
  // Whether the platform may show its promotion box.
  bool IsShowTgBox() const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, SetupItem{}, text, error);
  }
};
