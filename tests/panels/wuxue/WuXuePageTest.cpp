// The martial-arts page: tabs, the name list, the card and the upgrade.
#include <algorithm>

#include "WuXueWorld.h"
#include "config/HelperMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/scene/Transform.h"
#include "ui/ColorText.h"
#include "core/PlatformMgr.h"
#include "ui/PanelHooks.h"
#include "ui/UIAdsTipPanel.h"

namespace wuxue_test {
namespace {

using Names = std::vector<std::string>;

// The path is relative to the page, so callers wrap it in P() before looking it up or tapping it.
std::string Row(int id) { return "Normal/NameList/Viewport/Content/wuXue" + std::to_string(id); }

// Thousands separators as the price texts write them.
std::string Grouped(int64_t v) {
  std::string digits = std::to_string(v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is at i = 1 (six left) and i = 4 (three left), giving 1,234,567; 105 gets none. Amounts are
    // expected to be non-negative, as a minus sign would be counted as a digit.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

class WuXuePage : public WuXueWorld {
 protected:
  int SelectedTab() { return Page()->tapGroup->Index(); }
  std::string CostText() { return Text(P("btnUpgrade/Price/Num")); }
  // Compares the text's present colour with the widget's own lack colour. The last condition
  // demands that the two configured colours differ, since otherwise a match would say nothing.
  bool CostLacking() {
    auto* colour = Comp<ColorText>(P("btnUpgrade/Price/Num"));
    auto* text = Comp<engine::Text>(P("btnUpgrade/Price/Num"));
    return colour && text && text->color == colour->lackColor && !(colour->lackColor == colour->originColor);
  }
  // Reads the look from the sprite laid over the button. A page without the button counts as not
  // grey.
  bool ButtonGrey() {
    UIResumeButton* btn = Page()->resumeBtn.get();
    return btn && btn->imgBtn->overrideSprite == btn->graySprite;
  }
  int Level(int id) { return arts().GetWuXueLevel(id); }
  engine::Transform* Picture() { return Page()->imgJianYing->transform(); }
};

TEST_F(WuXuePage, TheLastTabComesBackWithinTheProcessAndAFreshProcessOpensOnSword) {
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(Text(P("TipsShow")), "剑法说明");
  ASSERT_TRUE(h.Tap(P("tapGroup/tabQingGong")));
  h.Step();
  EXPECT_EQ(arts().TapGroupIndex, 3);
  ClosePage();
  // Learnt while the page is closed, so the next opening has a lightness art to list on the
  // remembered tab.
  Learn({30410});
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(SelectedTab(), 3);
  EXPECT_EQ(Text(P("TipsShow")), "轻功说明");
  EXPECT_EQ(Text(P("Normal/Card/txtAutoUseTip")), "自动启用速度最高的武学");
  EXPECT_EQ(RowNames(), Names{"wuXue30410"});
  ClosePage();

  // A new process starts a new module, whose tab is the sword's.
  FreshPlayer();
  // Nothing has been learnt since the reset, so the single row below is the art a new player
  // starts with.
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(RowNames(), Names{"wuXue30010"});
}

TEST_F(WuXuePage, TheActiveArtComesFirstAndSelectedWhileTheOtherWeaponTabsStartOnTheirLowestId) {
  // Learnt out of id order: the list orders them.
  Learn({30011, 30012, 30101, 30100, 30200, 30400, 30410});
  // The active arts are written straight into the module's data: one weapon art, here a sword, and
  // one lightness art. The spear and blade tabs therefore have no active row and fall back to
  // ascending ids.
  arts()._Data.equipWeaponWuXueId = 30012;
  arts()._Data.equipQingGongWuXueId = 30410;
  ASSERT_NE(OpenPage(), nullptr);
  struct Case {
    const char* tab;
    Names rows;
    int selected;
    int marked;  // 0: no row shows the active marker
  };
  // The sword tab is listed twice so that the last case returns to it from another tab and must
  // find the same order and selection again.
  const Case cases[] = {
      {"tabJian", {"wuXue30012", "wuXue30010", "wuXue30011"}, 30012, 30012},
      {"tabQiang", {"wuXue30100", "wuXue30101"}, 30100, 0},
      {"tabDao", {"wuXue30200"}, 30200, 0},
      {"tabQingGong", {"wuXue30410", "wuXue30400"}, 30410, 30410},
      {"tabJian", {"wuXue30012", "wuXue30010", "wuXue30011"}, 30012, 30012},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(h.Tap(P(std::string("tapGroup/") + c.tab)));
    h.Step(kFrame, 2);
    EXPECT_EQ(RowNames(), c.rows);
    EXPECT_EQ(Page()->selectId, c.selected);
    EXPECT_TRUE(Shown(P(Row(c.selected) + "/selectFlag")));
    for (const std::string& row : c.rows) {
      // Dropping the five characters of the wuXue prefix leaves the id: wuXue30012 becomes 30012.
      const int id = std::stoi(row.substr(5));
      EXPECT_EQ(Shown(P(Row(id) + "/qiyongFlag")), id == c.marked) << row;
      // The normal look is the opposite of the selected one, so exactly one row in the list goes
      // without it.
      EXPECT_EQ(Shown(P(Row(id) + "/normalFlag")), id != c.selected) << row;
    }
  }
  // A row tapped is selected; a tab change starts again on the first art.
  ASSERT_TRUE(h.Tap(P(Row(30011))));
  EXPECT_EQ(Page()->selectId, 30011);
  ASSERT_TRUE(h.Tap(P("tapGroup/tabDao")));
  ASSERT_TRUE(h.Tap(P("tapGroup/tabJian")));
  h.Step();
  EXPECT_EQ(Page()->selectId, 30012);
}

TEST_F(WuXuePage, AKindWithoutLearntArtsShowsTheEmptyLook) {
  ASSERT_NE(OpenPage(), nullptr);
  // The test learns nothing for this kind, so its list is empty. Going back to the sword tab
  // afterwards proves that the empty look is undone and not merely switched on.
  ASSERT_TRUE(h.Tap(P("tapGroup/tabNeiGong")));
  h.Step();
  EXPECT_TRUE(Shown(P("EmptyFlag")));
  EXPECT_FALSE(Shown(P("Normal")));
  EXPECT_FALSE(Shown(P("lineObj")));
  EXPECT_TRUE(RowNames().empty());
  ASSERT_TRUE(h.Tap(P("tapGroup/tabJian")));
  h.Step();
  EXPECT_FALSE(Shown(P("EmptyFlag")));
  EXPECT_TRUE(Shown(P("Normal")));
}

TEST_F(WuXuePage, TheCardShowsOnlyTheAttributeRowsWhoseIdsArePositive) {
  Learn({30100, 30410});
  struct Case {
    const char* tab;
    int id;
    bool row2, row3;
    const char* attr1;
  };
  // Sword white: 攻击 and 剑意; spear white: no second or third id; lightness white: all three.
  const Case cases[] = {
      {"tabJian", 30010, true, false, "攻击"},
      {"tabQiang", 30100, false, false, "攻击"},
      {"tabQingGong", 30410, true, true, "速度"},
  };
  ASSERT_NE(OpenPage(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(h.Tap(P(std::string("tapGroup/") + c.tab)));
    h.Step();
    // The expected numbers come from the module's own record, so the case table needs to hold only
    // which rows show and the first attribute's name.
    const auto& rec = *arts().GetWuXue(c.id);
    EXPECT_EQ(Text(P("Normal/Card/Attr1/txtAttr1Name")), c.attr1);
    EXPECT_EQ(Text(P("Normal/Card/Attr1/txtAttr1Value")), std::to_string(rec.curAttribute1Value));
    EXPECT_EQ(Shown(P("Normal/Card/Attr2")), c.row2);
    EXPECT_EQ(Shown(P("Normal/Card/Attr3")), c.row3);
    if (c.row2) {
      // The second and third values carry a plus sign, while the first is written bare.
      EXPECT_EQ(Text(P("Normal/Card/Attr2/txtAttr2Value")), "+" + std::to_string(rec.curAttribute2Value));
    }
    if (c.row3) {
      EXPECT_EQ(Text(P("Normal/Card/Attr3/txtAttr3Value")), "+" + std::to_string(rec.curAttribute3Value));
    }
    EXPECT_EQ(Text(P("Normal/Card/txtLevel")), "等级" + std::to_string(rec.lv));
  }
}

TEST_F(WuXuePage, TheCostLineFollowsTheLevelTheSilverAndTheCap) {
  struct Case {
    int lv;
    int64_t silver;
    bool lacking;
  };
  // Level 1 costs 100 (shown 105); level 15 is on the cubic rule, well past a thousand.
  const Case cases[] = {{1, 105, false}, {1, 104, true}, {1, 100, true}, {15, 10, true}, {15, 100000000, false}};
  // The lacking colour is judged against the shown price, not the base cost: with 105 shown, 104
  // silver is already coloured as lacking. An upgrade can still go through at 100 silver, as the
  // test of affordable taps shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lv " << c.lv << " silver " << c.silver);
    SetLevel(30010, c.lv);
    SetSilver(c.silver);
    ASSERT_NE(OpenPage(), nullptr);
    const int64_t base = arts().GetUpgradeResume(30010, c.lv).get_si();
    // Repeats the label's arithmetic in double precision, then cuts off the fraction: a base of
    // 100 gives 105.
    const int64_t shown = static_cast<int64_t>(static_cast<double>(base) * 1.05);
    if (c.lv == 1) EXPECT_EQ(shown, 105);
    else EXPECT_GT(shown, 1000);
    EXPECT_EQ(CostText(), Grouped(shown));
    EXPECT_EQ(CostLacking(), c.lacking);
    EXPECT_TRUE(Shown(P("btnUpgrade")));
    EXPECT_FALSE(Shown(P("Normal/Card/maxFlag")));
    ClosePage();
  }
  // At the cap only the full-level flag shows.
  SetLevel(30010, 20);
  // With no root bone at all the need line would show below the cap, so its absence further down
  // is due to the cap alone.
  genJi = 0;
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_TRUE(Shown(P("Normal/Card/maxFlag")));
  EXPECT_FALSE(Shown(P("btnUpgrade")));
  EXPECT_FALSE(Shown(P("Normal/Card/txtNeedAttribute")));
}

TEST_F(WuXuePage, TheRootBoneLineAppliesFromTheNeedLevelOnAndGreysTheButtonWhenShort) {
  Learn({30400});
  struct Case {
    const char* tab;
    int id;
    int lv;
    int64_t genJi;
    bool line;
    bool grey;
  };
  // The white sword needs root bone from level 15; the green lightness art (need level 0) never.
  const Case cases[] = {
      {"tabJian", 30010, 14, 0, false, false},
      {"tabJian", 30010, 15, 0, true, true},
      {"tabJian", 30010, 15, 1000000, true, false},
      {"tabQingGong", 30400, 19, 0, false, false},
  };
  // Each case closes the page and opens it anew, so level and root bone are set before anything is
  // drawn.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " lv " << c.lv << " genJi " << c.genJi);
    SetLevel(c.id, c.lv);
    genJi = c.genJi;
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_TRUE(h.Tap(P(std::string("tapGroup/") + c.tab)));
    h.Step();
    EXPECT_EQ(Shown(P("Normal/Card/txtNeedAttribute")), c.line);
    EXPECT_EQ(ButtonGrey(), c.grey);
    if (c.line) {
      const std::string need = std::to_string(arts().GetGenJiNeed(c.id));
      // The number is wrapped in the red tag only when root bone is short; when it suffices, the
      // same number stands plain.
      EXPECT_EQ(Text(P("Normal/Card/txtNeedAttribute")),
                "需要根骨" + (c.grey ? "<#A30000>" + need + "</color>" : need));
    }
    ClosePage();
  }
}

TEST_F(WuXuePage, AShortRootBoneToastsTheNeedAndTheShortfallAndChangesNothing) {
  SetLevel(30010, 15);
  // Silver is plentiful, so root bone is the only thing that can refuse the upgrade.
  SetSilver(100000000);
  genJi = 7;
  ASSERT_NE(OpenPage(), nullptr);
  const int need = arts().GetGenJiNeed(30010);
  // Guards the subtraction below: the shortfall is the need less the 7 held, which must come out
  // positive.
  ASSERT_GT(need, 7);
  ASSERT_TRUE(h.Tap(P("btnUpgrade")));
  h.Step();
  // The whole list is compared, so a second toast would fail the test as well.
  EXPECT_EQ(toasts->toasts(), Names{"根骨需<color=#ffff00>" + std::to_string(need) + "</color>差<color=#459021ff>" +
                                    std::to_string(need - 7) + "</color>"});
  EXPECT_EQ(Level(30010), 15);
  EXPECT_EQ(Silver(), 100000000);
  EXPECT_TRUE(Sounds().empty());
  // Being short of root bone must not lead to the advert offer, which is for a lack of silver.
  EXPECT_EQ(Obj(std::string(kPanels) + "/UIAdsTipPanel"), nullptr);
}

TEST_F(WuXuePage, AnAffordableTapUpgradesOnTheBaseCostChargesTheModulesProductSavesAndSounds) {
  struct Case {
    int64_t silver;
    int64_t after;
  };
  // A base cost of 100 shows 105 and takes 104 (the charge is a single-precision product);
  // silver of at least the base cost is enough, and the charge stops at zero.
  const Case cases[] = {{1000, 896}, {104, 0}, {100, 0}};
  // The three amounts cover the ordinary charge (1000 - 104 = 896), a purse that holds exactly the
  // charge, and one that holds only the base cost. In the last, 100 - 104 would be negative and is
  // held at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silver);
    SetLevel(30010, 1);
    SetSilver(c.silver);
    // Removes what an earlier case saved, so the later check can pass only through this case's own
    // save.
    fake().stored.erase("WuXue");
    ASSERT_NE(OpenPage(), nullptr);
    // Sounds pile up over the cases, so each one counts from where the previous stopped.
    const size_t soundsBefore = Sounds().size();
    ASSERT_TRUE(h.Tap(P("btnUpgrade")));
    h.Step();
    EXPECT_EQ(Level(30010), 2);
    EXPECT_EQ(Silver(), c.after);
    EXPECT_EQ(Text(P("Normal/Card/txtLevel")), "等级2");
    // After the upgrade the label must already show the price of the next step, from level 2.
    EXPECT_EQ(CostText(), Grouped(static_cast<int64_t>(arts().GetUpgradeResume(30010, 2).get_si() * 1.05)));
    const auto sounds = Sounds();
    ASSERT_EQ(sounds.size(), soundsBefore + 1);
    EXPECT_EQ(sounds.back(), "AddressResources/SoundMuisc/upgrade.wav");
    // Saves wait in a cache; flushing it pushes them to the fake platform, where the next line
    // looks for the document.
    PlatformMgr::Instance().FlushSaveCache();
    ASSERT_TRUE(fake().stored.count("WuXue"));
    EXPECT_EQ(Obj(std::string(kPanels) + "/UIAdsTipPanel"), nullptr);
    ClosePage();
  }
}

TEST_F(WuXuePage, AShortTapOffersTheAdvertWhoseFinishUpgradesWithoutCost) {
  using A = FakePlatform::Answer;
  struct Case {
    A answer;
    const char* name;
    int lv;
  };
  // Only the granted answer raises the level. In the other two cases the art stays at level 1, and
  // the silver stays at 99 in all three.
  for (const Case& c : {Case{A::AtOnce, "granted", 2}, Case{A::Cancel, "cancelled", 1}, Case{A::Never, "never answered", 1}}) {
    SCOPED_TRACE(c.name);
    SetLevel(30010, 1);
    // One below the base cost of 100, so the tap cannot be paid for and brings up the prompt.
    SetSilver(99);
    fake().adsAnswer = c.answer;
    // The cases share one fake platform, so old placements would spoil the exact comparison below.
    fake().adsPlacements.clear();
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_TRUE(h.Tap(P("btnUpgrade")));
    h.Step(kFrame, 3);
    const std::string tip = std::string(kPanels) + "/UIAdsTipPanel";
    auto* prompt = Comp<UIAdsTipPanel>(tip);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->txtContent->text(), "看视频免费升级");
    EXPECT_EQ(prompt->txtTitle->text(), "免费升级");
    EXPECT_EQ(prompt->txtAdsBtn->text(), "观看");
    EXPECT_EQ(prompt->txtCancel->text(), "放弃");
    EXPECT_EQ(prompt->ads->adsName, "ads_wuxue_upgrade");
    EXPECT_EQ(prompt->ads->adsExName, "");
    // The offer alone changes nothing; the level may rise only after the advert button is tapped
    // and answered.
    EXPECT_EQ(Level(30010), 1);
    ASSERT_TRUE(h.Tap(tip + "/BG/AdsBtn"));
    h.Step(kFrame, 3);
    EXPECT_EQ(fake().adsPlacements, Names{"ads_wuxue_upgrade"});
    EXPECT_EQ(Level(30010), c.lv);
    EXPECT_EQ(Silver(), 99);
    EXPECT_EQ(Text(P("Normal/Card/txtLevel")), "等级" + std::to_string(c.lv));
    // The prompt may still be standing when the advert gave no reward. It has to go, or the next
    // case could find this one instead of its own.
    if (Obj(tip)) engine::GameObject::Destroy(Obj(tip));
    ClosePage();
  }
}

TEST_F(WuXuePage, AFinishedAdvertUpgradesTheArtSelectedWhenItEndsAndNothingOnceThePageIsGone) {
  Learn({30011});
  SetSilver(0);
  // The answer is held back until FlushAnswers, which lets the test change the selection or close
  // the page while the advert is still running.
  fake().adsAnswer = FakePlatform::Answer::Later;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(h.Tap(P(Row(30010))));
  ASSERT_TRUE(h.Tap(P("btnUpgrade")));
  h.Step(kFrame, 3);
  const std::string tip = std::string(kPanels) + "/UIAdsTipPanel";
  ASSERT_TRUE(h.Tap(tip + "/BG/AdsBtn"));
  h.Step();
  // The player moves on to another art while the advert plays.
  Page()->OnNameItemClick(Page()->nameItems[1].get());
  // The second row is 30011, because the active art 30010 heads the list. The advert was started
  // with 30010 selected, so this is the change that the levels below must reflect.
  ASSERT_EQ(Page()->selectId, 30011);
  fake().FlushAnswers();
  h.Step();
  EXPECT_EQ(Level(30011), 2);
  EXPECT_EQ(Level(30010), 1);

  // An advert that ends after the page closed upgrades nothing.
  ASSERT_TRUE(h.Tap(P("btnUpgrade")));
  h.Step(kFrame, 3);
  ASSERT_TRUE(h.Tap(tip + "/BG/AdsBtn"));
  h.Step();
  // The page goes before the answer is delivered, so the late callback meets a page that no longer
  // exists. Level 2 from the first advert must stand.
  ClosePage();
  fake().FlushAnswers();
  h.Step();
  EXPECT_EQ(Level(30011), 2);
  EXPECT_EQ(Level(30010), 1);
}

TEST_F(WuXuePage, TheActiveMarkerMovesWhenTheUpgradeMakesTheSelectedArtActive) {
  Learn({30011});
  SetSilver(100000000);
  // States the starting point: both swords are at level 1 and 30010 is the active one, so the
  // marker has somewhere to move from.
  ASSERT_EQ(arts().GetSafeQiYongWeaponWuXue(), 30010);
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Shown(P(Row(30010) + "/qiyongFlag")));
  ASSERT_TRUE(h.Tap(P(Row(30011))));
  ASSERT_TRUE(h.Tap(P("btnUpgrade")));
  h.Step();
  // One level up makes the art the strongest of the worn weapon's kind.
  ASSERT_EQ(arts().GetSafeQiYongWeaponWuXue(), 30011);
  EXPECT_TRUE(Shown(P(Row(30011) + "/qiyongFlag")));
  EXPECT_FALSE(Shown(P(Row(30010) + "/qiyongFlag")));
  // The page also remembers the marked row; it must agree with the flags, or the next move would
  // clear the wrong row.
  EXPECT_EQ(Page()->curQiyongItem.get(), Page()->GetCurSelect());
  // Upgrading the active art itself leaves the marker where it is.
  ASSERT_TRUE(h.Tap(P("btnUpgrade")));
  h.Step();
  EXPECT_TRUE(Shown(P(Row(30011) + "/qiyongFlag")));
  EXPECT_FALSE(Shown(P(Row(30010) + "/qiyongFlag")));
}

TEST_F(WuXuePage, ARowThatIsClickedOrDisabledMarksItsArtSeen) {
  Learn({30011, 30012, 30100}, true);
  // Looks in the module's own list of unseen arts, so the test checks the data as well as the red
  // dot on the row.
  auto marked = [](int id) {
    const auto& reds = arts()._Data.wuXueReds;
    return std::find(reds.begin(), reds.end(), id) != reds.end();
  };
  // Confirms that learning with the second argument true left all three arts marked; otherwise the
  // later checks for unmarked arts would prove nothing.
  ASSERT_TRUE(marked(30011) && marked(30012) && marked(30100));
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_TRUE(Shown(P(Row(30012) + "/Red")));
  ASSERT_TRUE(h.Tap(P(Row(30012))));
  h.Step();
  EXPECT_FALSE(marked(30012));
  EXPECT_FALSE(Shown(P(Row(30012) + "/Red")));
  EXPECT_TRUE(marked(30011));
  EXPECT_TRUE(marked(30100));
  // The sword rows go with the tab change; the spear row with the page.
  ASSERT_TRUE(h.Tap(P("tapGroup/tabQiang")));
  h.Step();
  // This row was never clicked. It loses its mark because the tab change took it off the list.
  EXPECT_FALSE(marked(30011));
  // The spear row is on show now but has been neither clicked nor disabled, so its mark must
  // remain until the page closes.
  EXPECT_TRUE(marked(30100));
  ClosePage();
  EXPECT_FALSE(marked(30100));
}

TEST_F(WuXuePage, ReselectingTheSameRowRedrawsTheCardWithoutThePictureAnimation) {
  Learn({30011});
  ASSERT_NE(OpenPage(), nullptr);
  // Lets the animation from opening the page run out, so the values below are its resting scale
  // and position.
  h.Run(0.5);
  EXPECT_FLOAT_EQ(Picture()->localScale().x, 1.6f);
  EXPECT_FLOAT_EQ(Picture()->localPosition().x, 108.0f);
  struct Case {
    int id;
    bool animates;
  };
  // The order matters, as each case starts from the selection the last one left: 30010 again, a
  // change to 30011, 30011 again, then back to 30010.
  for (const Case& c : {Case{30010, false}, Case{30011, true}, Case{30011, false}, Case{30010, true}}) {
    SCOPED_TRACE(c.id);
    // Scale 1 and an empty level text are values the page would not leave itself. If the text
    // returns but the scale stays at 1, the card was redrawn without the animation.
    Picture()->SetLocalScale(engine::Vec3{1, 1, 1});
    Page()->txtLevel->SetText("");
    ASSERT_TRUE(h.Tap(P(Row(c.id))));
    h.Step(kFrame, 3);
    EXPECT_EQ(Text(P("Normal/Card/txtLevel")), "等级1");  // the card is drawn either way
    EXPECT_FLOAT_EQ(Picture()->localScale().x, c.animates ? 1.6f : 1.0f);
    if (c.animates) {
      // After three frames a running animation is still short of its resting place at 108, which
      // tells it apart from a picture simply put there.
      EXPECT_LT(Picture()->localPosition().x, 108.0f);
    }
    h.Run(0.3);
    EXPECT_FLOAT_EQ(Picture()->localPosition().x, 108.0f);
  }
}

TEST_F(WuXuePage, TheDeveloperToolsReadTheSelectionAndRefreshThePage) {
  Learn({30011});
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(h.Tap(P(Row(30011))));
  EXPECT_EQ(PanelHooks::GetWuXuePanelSelected(Obj(kPage)), 30011);
  // The module is changed behind the page's back, so the new level can reach the card only through
  // the refresh hook on the next line.
  arts().Upgrade(30011, false);
  PanelHooks::RefreshWuXuePanel(Obj(kPage), false);
  EXPECT_EQ(Text(P("Normal/Card/txtLevel")), "等级2");
  // Without a page object the hook answers 0, which is no art's id.
  EXPECT_EQ(PanelHooks::GetWuXuePanelSelected(nullptr), 0);
}

}  // namespace
}  // namespace wuxue_test
