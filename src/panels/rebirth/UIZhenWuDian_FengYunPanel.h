#pragma once
// The hall's records page: the fastest clear and the highest Power, each with its rating and
// star bar (or the no-record look), the time of the present run and the number of clears.
#include <cstdint>

#include <string>

#include "config/ConfigEnums.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIZhenWuDian_FengYunPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FastTime;
  engine::Ref<engine::GameObject> MaxPower;
  engine::Ref<engine::Text> txtCurTime;
  engine::Ref<engine::Text> txtPassLv;
  float xingWidth = 32;
  engine::Vec2 size{0, 0};

  void Start() override { Init(); }
  void Init();

  // The fastest clear counts as a record only after a clear and below the module's
  // "no clear yet" value.
  static bool HasFastRecord(int64_t fastTime, int32_t passLvCnt);

 private:
  // One record line: its rating text in the rating's colour and its star bar.
  void ShowRating(engine::GameObject* group, const char* ratingText, const char* stars, const std::string& rating,
                  int starCount, EQuality quality);
};
