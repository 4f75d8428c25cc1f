#pragma once
// Buttons that count adverts towards a goal or pay a fixed amount of a currency, and the
// platform-dependent switches: the pay-mode switch and the promotion entry and panel.
#include <cstdint>
#include <string>

#include "data/BassData.h"
#include "data/Currency.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// Counts finished adverts under `adsCntId` (index + dataTag x 100) of the advert-count module;
// the advert itself is played by an advert button whose notification calls AdsFinish.
class AdsCntBuyBtn : public engine::Component {
 public:
  engine::Ref<engine::Text> show;
  DataEnum dataTag = DataEnum::Bass;
  int index = 0;
  int Need = 0;
  engine::BoundEvent finishCall;
  int adsCntId = 0;

  // A button placed with its tag and index in the template counts under them from the start.
  void Start() override { SetIndex(index, Need); }
  void SetIndex(int setIndex, int SetNeed);
  void ResetInit();
  bool IsFull() const;
  void AdsFinish();

 private:
  int32_t Count() const;
};

// Pays `_cnt` of `_enum`; `_cnt` is 0 until SetCurrCnt sets it.
class BlueJinBuyBtn : public engine::Component {
 public:
  CurrencyEnum _enum = CurrencyEnum::YinLiang;
  engine::Ref<engine::Text> cntShow;
  engine::BoundEvent BuyFinish;
  int _cnt = 0;

  void Start() override { ResetCnt(); }
  void ResetCnt();
  void SetCurrCnt(int cnt_) { _cnt = cnt_; }
  void ClickBtn();
  void FinishOk() { BuyFinish.Invoke(); }
};

// Shows its object only while the platform is in pay mode.
class IsPayMode : public engine::Component {
 public:
  engine::BoundEvent Call;  // never fired

  void Start() override;
};

// The platform's promotion entry: it goes when the promotion box is not allowed.
class TuiguangBtn : public engine::Component {
 public:
  void Start() override;
  void ClickBtn();
};

class TuiguangPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GotoGameBtn;
  engine::Ref<engine::GameObject> GetAwardBtn;

  void Start() override;
  void SkipToGame();
  void GetAward() {}
  // The close control of the template.
  void Close();
};
