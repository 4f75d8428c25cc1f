// The attribute totals and Power, read through the global helper as every caller reads them.
#include <gtest/gtest.h>

#include <limits>

#include "config/ConfigEnums.h"
#include "core/GlobalFunc.h"
#include "data/AttributeTotals.h"
#include "data/Equipment.h"
#include "support/data/ArtsFixture.h"

namespace {
using testing_support::ArtsFixture;

int64_t Total(EAttribute a) { return GlobalFunc::GetAttributeValue(static_cast<int>(a)); }

TEST(PowerFormula, SinglePrecisionInItsOwnOrder) {
  struct Row {
    int64_t A, V, N, Z, S, Y, power;
  };
  for (Row r : {Row{0, 0, 0, 0, 0, 0, 0}, Row{100, 0, 0, 0, 0, 0, 100}, Row{1000, 2100, 800, 800, 0, 1000, 8200},
                // P1 = 10.21, P2 = 9.12375, F = 2119 / 2100: 19.508.. + 11 + 21, truncated
                Row{10, 8, 9, 11, 11, 21, 51}})
    EXPECT_EQ(AttributeTotals::Power(r.A, r.V, r.N, r.Z, r.S, r.Y), r.power)
        << r.A << " " << r.V << " " << r.N << " " << r.Z << " " << r.S << " " << r.Y;
}

class AttributeTotalsRules : public ArtsFixture {};

TEST_F(AttributeTotalsRules, EachTotalReadsItsArtsAndPowerCombinesThem) {
  Start();  // the default sword art: Atk 10, JianYi 21
  WuXue& w = Arts();
  w.AddWuXue(30410, false, false);  // lightness: Speed 8, ShenFa 11, GenJi 11
  w.AddWuXue(30500, false, false);  // inner: NeiLi 9, ZhenQi 11, GenJi 11
  w.AddWuXue(30100, false, false);  // spear: QiangYi 11; the worn sword keeps the sword art active
  struct Row {
    EAttribute a;
    int64_t total;
  };
  for (Row r : {Row{EAttribute::Atk, 10}, Row{EAttribute::Speed, 8}, Row{EAttribute::NeiLi, 9},
                Row{EAttribute::GenJi, 22}, Row{EAttribute::JianYi, 21}, Row{EAttribute::QiangYi, 11},
                Row{EAttribute::DaoYi, 0}, Row{EAttribute::ShenFa, 11}, Row{EAttribute::ZhenQi, 11},
                Row{EAttribute::ShouYi, 0}, Row{EAttribute::FuYuan, 0}, Row{EAttribute::CriticalRatio, 0},
                Row{EAttribute::None, 0}, Row{EAttribute::Power, 51}})
    EXPECT_EQ(Total(r.a), r.total) << static_cast<int>(r.a);
  EXPECT_EQ(GlobalFunc::GetAttributeValue(99), 0);
}

TEST_F(AttributeTotalsRules, PowerCountsTheIntentOfTheWornWeaponsKind) {
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40002,"index":1,"cnt":1}],"index":2})"},
         {"Equipment", R"({"equipWeaponIndex":1})"}});
  Start();
  WuXue& w = Arts();
  w.AddWuXue(30100, false, false);  // the spear art becomes active: Atk 12, QiangYi 11
  ASSERT_EQ(w.GetSafeQiYongWeaponWuXue(), 30100);
  // The spear itself adds 5 QiangYi.
  EXPECT_EQ(PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponYi(), 16);
  EXPECT_EQ(Total(EAttribute::Power), AttributeTotals::Power(12, 0, 0, 0, 0, 16));
}

TEST_F(AttributeTotalsRules, TheWornPiecesAndEveryTrinketAddTheirShare) {
  // Worn: the sword (Atk 10) and the armour (NeiLi 8); owned: two toolboxes (ShouYi 10 each),
  // a lucky bag (FuYuan 3), and an unworn spear (QiangYi 5) that counts for nothing.
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40001,"index":1,"cnt":1},)"
                      R"({"configId":41001,"index":2,"cnt":1},{"configId":50002,"index":3,"cnt":1},)"
                      R"({"configId":50002,"index":4,"cnt":1},{"configId":50003,"index":5,"cnt":1},)"
                      R"({"configId":40002,"index":6,"cnt":1}],"index":7})"},
         {"Equipment", R"({"equipWeaponIndex":1,"equipHuJiaIndex":2})"},
         {"TeQuan", R"({"teQuanLv":1})"}});
  Start();  // the default sword art: Atk 10, JianYi 21
  struct Row {
    EAttribute a;
    int64_t total;
  };
  for (Row r : {Row{EAttribute::Atk, 20}, Row{EAttribute::NeiLi, 8}, Row{EAttribute::JianYi, 21},
                Row{EAttribute::QiangYi, 0}, Row{EAttribute::GenJi, 0},
                Row{EAttribute::ShouYi, 22},  // 2 x 10 + the privilege's 2
                Row{EAttribute::FuYuan, 4},   // 3 + the privilege's 1
                Row{EAttribute::Power, AttributeTotals::Power(20, 0, 8, 0, 0, 21)}})
    EXPECT_EQ(Total(r.a), r.total) << static_cast<int>(r.a);
}

TEST_F(AttributeTotalsRules, TheArtAndEquipmentSumStopsAtThe32BitBoundBeforeTheArtifact) {
  struct Case {
    const char* shenQi;
    int64_t atk;
  };
  // The sword's 2147483640 Atk and the art's 10 stop at the bound; the artifact's 100 comes on
  // top as a 64-bit sum.
  const int64_t max32 = std::numeric_limits<int32_t>::max();
  for (Case c : {Case{"[]", max32}, Case{"[2]", max32 + 100}}) {
    SCOPED_TRACE(c.shenQi);
    PlayerData::ResetInstance();
    Flush();
    Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40003,"index":1,"cnt":1}],"index":2})"},
           {"Equipment", R"({"equipWeaponIndex":1})"},
           {"ZhenWuDian", std::string(R"({"shenQiList":)") + c.shenQi + "}"}});
    Start();
    EXPECT_EQ(Total(EAttribute::Atk), c.atk);
  }
}

TEST_F(AttributeTotalsRules, ArtifactAndPrivilegeBonusesEnterTruncated) {
  struct Case {
    const char* shenQi;
    int64_t atk;
  };
  // Artifact 2 adds 100 Atk; artifact 3 adds 50 in hundredths, and with both the ratio of the
  // last slot makes the sum 1.5.
  for (Case c : {Case{"[3]", 10}, Case{"[2]", 110}, Case{"[2,3]", 11}}) {
    SCOPED_TRACE(c.shenQi);
    PlayerData::ResetInstance();
    Flush();
    Plant({{"ZhenWuDian", std::string(R"({"shenQiList":)") + c.shenQi + "}"}, {"TeQuan", R"({"teQuanLv":1})"}});
    Start();
    EXPECT_EQ(Total(EAttribute::Atk), c.atk);
    EXPECT_EQ(Total(EAttribute::ShouYi), 2);  // 250 hundredths
    EXPECT_EQ(Total(EAttribute::FuYuan), 1);  // 199 hundredths
  }
}

TEST_F(AttributeTotalsRules, ArtSumsStopAtThe32BitBound) {
  Start();
  WuXue& w = Arts();
  w.AddWuXue(30410, false, false);
  w.AddWuXue(30400, false, false);
  const int32_t big = std::numeric_limits<int32_t>::max() - 5;
  w.GetWuXue(30410)->curAttribute3Value = big;
  w.GetWuXue(30400)->curAttribute3Value = big;
  w.GetWuXue(30410)->curAttribute2Value = big;
  w.GetWuXue(30400)->curAttribute2Value = big;
  EXPECT_EQ(w.GetAllWuXueAttribute(EAttribute::GenJi), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Total(EAttribute::GenJi), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Total(EAttribute::ShenFa), std::numeric_limits<int32_t>::max());
  // Inside the bounds the sums are the plain ones.
  w.GetWuXue(30400)->curAttribute3Value = 4;
  EXPECT_EQ(Total(EAttribute::GenJi), std::numeric_limits<int32_t>::max() - 1);
}

TEST_F(AttributeTotalsRules, AnUpgradeToastsTheTotalsThatMoved) {
  Start();
  toasts.Clear();
  Arts().Upgrade(30010, false);  // Atk 10 -> 18, JianYi 21 -> 42
  int64_t power = Total(EAttribute::Power);
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"战力<#5D9343>+" + std::to_string(power - 31) + "</color>",
                                                       "攻击<#5D9343>+8</color>", "剑意<#5D9343>+21</color>"}));
}

}  // namespace
