#pragma once
// The item fixture with the equipment tables of tests/fixtures/data/equip laid over it:
// swords (the default 木剑, 铁剑 red, 青钢剑 and 紫电剑 all providing Atk), a spear 长枪
// providing Speed, armour 布甲 and 皮甲 (NeiLi) and 护心镜 (GenJi), trinkets 工具箱 (ShouYi 10)
// and 福袋 (FuYuan), three critical levels (5%, 5.25%, 5.35%), three tower slots (101, 102,
// 201 costing 1, 2, 3 剑木) and three artifacts (4: critical
// ratio +0.01; 5 and 6: no star loss at 100 and 99).
// The registry starts from the golden documents; the weapon switches of the fight are noted.
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/Equipment.h"
#include "data/LingLongTa.h"
#include "support/data/ItemsFixture.h"

namespace testing_support {

class EquipFixture : public ItemsFixture {
 protected:
  // `artifacts`: the artifact ids the rebirth hall owns.
  EquipFixture();
  // The rebirth hall owns exactly these artifacts from now on.
  void OwnArtifacts(const std::vector<int>& ids);

  Equipment& Eq() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
  LingLongTa& Tower() { return PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa); }
  // One piece of the item; its running index.
  int Add(int itemId) { return Cur().AddValue(itemId, 1, true); }
  void Silver(int n) { Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(n), true); }
  // Flushes the saves and forgets the recorded events, toasts and weapon switches.
  void Settle();

  std::vector<int> switchedTo;
};

}  // namespace testing_support
