#pragma once
// The button fixture (tests/fixtures/ui/ads): a scene with each advert, share and purchase
// button and the panel manager, over the data fixture tables with the item fixture's items
// and the button fixture's texts and help tables, on a fake platform. The shipped panel
// templates (dialogs, prompts, the buy-item card and its effect) are found behind the
// fixture's own files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

namespace ads_test {

constexpr float kFrame = 1.0f / 60.0f;

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld();
  ~AdsWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static int64_t Cards() { return purse().GetValue(static_cast<int>(CurrencyEnum::NoAdsCard)); }
  static int64_t Silver() { return purse().GetValue(static_cast<int>(CurrencyEnum::YinLiang)); }
  static void SetSilver(int64_t amount) {
    purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
    purse().AddValue(CurrencyEnum::YinLiang, mpz_class(static_cast<long>(amount)), false);
  }
  FakePlatform& fake() { return platform.fake(); }
  // What the notifications of the scene's buttons wrote last.
  std::string Result() { return h.Text("Canvas/Result/Label"); }

  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
};

}  // namespace ads_test
