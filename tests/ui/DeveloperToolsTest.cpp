// The developer tools over fixture content: the developer panel's life and buttons, the martial
// -art upgrade, the attribute panel, the log console and the two small template components.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DevToolsWorld.h"
#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "battle/FightMgr.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/SDKBass.h"
#include "core/TimeTool.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerRank.h"
#include "data/Shop.h"
#include "data/Talent.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/render/ImmediateGui.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/GM.h"
#include "ui/GetPassStr.h"
#include "ui/MakeMyProject.h"
#include "ui/NorrowViewConsole.h"
#include "ui/PanelHooks.h"

namespace devtools_test {
namespace {

// Both prefixes end in a slash, so a control's name is simply appended to them.
const std::string kRoot = "Canvas/GM/root/";
const std::string kPanel = "Canvas/OpenPanelMgr/GMAttributePanel/Bg/";

mpz_class Silver() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang); }

// The silver amount of a stored currency document.
std::string SilverIn(const std::string& document) {
  // The amount is kept as text in "bigCnt". When no record has configId 1 the answer is "none",
  // which makes a failed comparison readable instead of passing as an amount.
  auto doc = nlohmann::json::parse(document);
  for (auto& rec : doc["data"])
    if (rec["configId"] == 1) return rec["bigCnt"].get<std::string>();
  return "none";
}

// Counts one bus event from the moment it is made.
struct EventCount {
  // The listener captures this object's address and the destructor removes the same bound action.
  // The counter therefore has to stay where it was made; a holder that needs to pass it around
  // keeps it by pointer.
  explicit EventCount(CV_EventType type) : type_(type) {
    action_ = EventAction::Bind(this, [this](const std::string&, const std::string&, const std::string&) { ++n; });
    EventManager::Instance().AddEventListener(type_, action_);
  }
  ~EventCount() { EventManager::Instance().RemoveEventListener(type_, action_); }
  int n = 0;

 private:
  CV_EventType type_;
  EventAction action_;
};

// ---- life of the developer panel

using DeveloperPanel = DevToolsWorld;

// The flag is cleared before Enter() because the main scene's start-up is what is being tested.
// Thirty further frames give a late load the chance to show itself. The platform scope's
// destructor sets the flag to true again for the next test.
TEST_F(DeveloperPanel, WithDeveloperModeOffNothingIsLoaded) {
  DevPlatform::developerMode = false;
  Enter();
  Frames(30);
  EXPECT_EQ(Obj("Canvas/GM"), nullptr);
  EXPECT_FALSE(NorrowViewConsole::Instance);
}

TEST_F(DeveloperPanel, SitsUnderTheCanvasUntilGIsPressedForTheRestOfTheScene) {
  Enter();
  ASSERT_NE(Comp<GM>("Canvas/GM"), nullptr);
  ASSERT_NE(Obj(kRoot + "NextLevel"), nullptr);
  // The console is a scene root beside it, closed until its key is pressed.
  ASSERT_TRUE(NorrowViewConsole::Instance);
  EXPECT_EQ(NorrowViewConsole::Instance->gameObject()->parent(), nullptr);
  EXPECT_FALSE(NorrowViewConsole::Instance->visible);

  Press(engine::KeyCode::G);
  EXPECT_EQ(Obj("Canvas/GM"), nullptr);
  // 120 frames of 1/60 s are two seconds, enough to notice a panel that is loaded again after its
  // removal.
  Frames(120);
  EXPECT_EQ(Obj("Canvas/GM"), nullptr);
  EXPECT_TRUE(NorrowViewConsole::Instance) << "G removes the panel only";
}

// The same console has to survive a second Enter(). The pointer comparison rules out a new
// instance, and the warning logged between the two entries shows that its list was not emptied
// either.
TEST_F(DeveloperPanel, ALaterEntryIntoTheMainSceneKeepsTheConsoleAndItsMessages) {
  Enter();
  ASSERT_TRUE(NorrowViewConsole::Instance);
  NorrowViewConsole* first = NorrowViewConsole::Instance.get();
  engine::Log::Warning("before the reload");
  Enter();
  ASSERT_NE(Comp<GM>("Canvas/GM"), nullptr);
  EXPECT_EQ(NorrowViewConsole::Instance.get(), first);
  bool kept = false;
  for (auto& entry : first->logs) kept = kept || entry.Message == "before the reload";
  EXPECT_TRUE(kept);
}

// ---- the buttons, one fresh player each

class DeveloperButton;
// One row of the button table. `name` becomes part of the test's name and must be unique, while
// `button` is the control under kRoot and may repeat, as NextLevel does. `before` prepares the
// state ahead of the tap and `check` judges it afterwards; both take the fixture, hence the
// forward declaration above.
struct ButtonCase {
  const char* name;
  const char* button;
  std::function<void(DeveloperButton&)> before;
  std::function<void(DeveloperButton&)> check;
};

// The table's functions are not members of the fixture, so the using-declarations make the
// protected helpers they need public. The fields below carry values from `before`, or from the
// moment just ahead of the tap, over to `check`.
class DeveloperButton : public DevToolsWorld, public ::testing::WithParamInterface<ButtonCase> {
 public:
  using DevToolsWorld::Frames;
  using DevToolsWorld::Obj;
  using DevToolsWorld::Stored;
  using DevToolsWorld::platform;
  using DevToolsWorld::toasts;
  using DevToolsWorld::log;
  mpz_class silverBefore;
  int fills = 0;
  int missionBefore = 0;
  // Held by pointer so that a case can start counting in `before`, after Enter(), and leave the
  // flushes of the start-up out of the count.
  std::unique_ptr<EventCount> attributeFlushes;
};

void Noop(DeveloperButton&) {}

// The table that OnAFreshPlayer runs through, one new world for each row. Expected values follow
// from what `before` sets: a game time of 3725 s, for example, is 3600 + 2 * 60 + 5, so
// LogGameTime has to log 01:02:05 as an error line.
std::vector<ButtonCase> ButtonCases() {
  return {
      {"AddCurrency", "AddCurrency", Noop,
       [](DeveloperButton& w) { EXPECT_EQ(Silver() - w.silverBefore, 100000000) << Silver().get_str(); }},
      {"NextLevel", "NextLevel", Noop,
       [](DeveloperButton& w) {
         // The level is compared in two places, the player's data and the running fight, because a
         // button that moved only one of them would leave the two apart.
         EXPECT_EQ(PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel(), 2);
         ASSERT_TRUE(FightMgr::Instance);
         EXPECT_EQ(FightMgr::Instance->curLevel, 2);
         EXPECT_TRUE(w.toasts.empty());
       }},
      {"NextLevelAfterTheLastLevel", "NextLevel",
       [](DeveloperButton&) { PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.isPassLv = true; },
       [](DeveloperButton& w) {
         // With isPassLv set there is no further level: the toast appears and both the stored
         // level and the fight stay at 1.
         EXPECT_EQ(w.toasts, std::vector<std::string>{"已经通关了"});
         EXPECT_EQ(PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel(), 1);
         EXPECT_EQ(FightMgr::Instance->curLevel, 1);
       }},
      {"LogGameTime", "LogGameTime",
       [](DeveloperButton&) { PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)._Data.gameTime = 3725; },
       [](DeveloperButton& w) { EXPECT_TRUE(w.log.Contains("01:02:05", engine::LogLevel::Error)); }},
      {"ResetBagLv", "ResetBagLv",
       [](DeveloperButton&) {
         auto& bag = PlayerData::GetDataForId<Bag>(DataEnum::Bag);
         bag._Data.bagLv = 4;
         bag.Save();
       },
       [](DeveloperButton& w) {
         EXPECT_EQ(PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv(), 1);
         // Stored() flushes the save cache first, so this looks at the document as written and not
         // just at the value in memory.
         EXPECT_NE(w.Stored("Bag").find("\"bagLv\":1"), std::string::npos) << w.Stored("Bag");
       }},
      {"NextBG", "NextBG", Noop,
       [](DeveloperButton& w) {
         // The background arrives some frames after the tap. The object below the background path
         // shows that it was applied, the document that the choice was saved.
         w.Frames(5);
         EXPECT_NE(w.Obj(std::string(GM::kFightBGPath) + "/BG2"), nullptr) << "applied";
         EXPECT_NE(w.Stored("Level").find("\"fightBgId\":2"), std::string::npos) << w.Stored("Level");
       }},
      {"ResetBG", "ResetBG",
       [](DeveloperButton& w) {
         auto& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
         level.NextFightBGId();
         level.NextFightBGId();
         level.Save();
         // Called for its flush, the answer is not needed. The changed level document is written
         // before the tap, so the id found by the check cannot be left over from an unsaved state.
         w.Stored("Level");
       },
       [](DeveloperButton& w) {
         w.Frames(5);
         EXPECT_NE(w.Obj(std::string(GM::kFightBGPath) + "/BG1"), nullptr) << "applied";
         EXPECT_NE(w.Stored("Level").find("\"fightBgId\":1"), std::string::npos) << w.Stored("Level");
       }},
      {"SubTalent", "SubTalent",
       [](DeveloperButton&) {
         auto& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
         // Two talents are learned and the second is the current one, so the check can tell a full
         // reset from the loss of only the last talent: the list has to be stored empty.
         talent._Data.talentIdList = {1, 2};
         talent._Data.curTalentId = 2;
       },
       [](DeveloperButton& w) {
         EXPECT_TRUE(PlayerData::GetDataForId<Talent>(DataEnum::Talent).GetCurTalent().empty());
         EXPECT_NE(w.Stored("Talent").find("\"talentIdList\":[]"), std::string::npos) << w.Stored("Talent");
       }},
      {"SetEmptyIdShop", "SetEmptyIdShop",
       [](DeveloperButton&) {
         auto& shop = PlayerData::GetDataForId<Shop>(DataEnum::Shop);
         // The preconditions matter here: the shop is filled, its first item has a real id and
         // that item is locked. Without them an id of 0 after the tap could have been there
         // before, and a lock that protects the item would go unnoticed.
         ASSERT_TRUE(shop.ExecuteRefresh());
         ASSERT_FALSE(shop.GetShopItems().empty());
         ASSERT_NE(shop.GetShopItems().front()->id, 0);
         ASSERT_TRUE(shop.AddLockItem(shop.GetShopItems().front()->index));
       },
       [](DeveloperButton&) {
         EXPECT_EQ(PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetShopItems().front()->id, 0);
       }},
      {"Add10Rank", "Add10Rank", Noop,
       [](DeveloperButton& w) {
         // One tap moves the rank by 100, and the toast has to name the same figure.
         EXPECT_EQ(PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).tempRank, 100);
         EXPECT_EQ(w.toasts, std::vector<std::string>{"当前我的排名前进100名"});
       }},
      {"SwitchID1", "SwitchID1", Noop,
       [](DeveloperButton& w) { EXPECT_EQ(w.toasts, std::vector<std::string>{"Switch ID 1 Success"}); }},
      {"SwitchID2", "SwitchID2", Noop,
       [](DeveloperButton& w) { EXPECT_EQ(w.toasts, std::vector<std::string>{"Switch ID 2 Success"}); }},
      {"SwitchRealRank", "SwitchRealRank", [](DeveloperButton& w) { w.platform().SetRankType(SDKBass::RankType::SDK); },
       [](DeveloperButton& w) { EXPECT_EQ(w.platform().GetRankType(), SDKBass::RankType::BI); }},
      {"SwitchNoTrueRank", "SwitchNoTrueRank", Noop,
       [](DeveloperButton& w) { EXPECT_EQ(w.platform().GetRankType(), SDKBass::RankType::NoTrue); }},
      {"NextMission", "NextMission",
       [](DeveloperButton& w) {
         // The hook takes the place of refilling the mission bar and only counts the calls. The
         // current mission is noted here, before the tap changes it.
         PanelHooks::FillMission.Install([&w] { ++w.fills; });
         w.missionBefore = PlayerData::GetDataForId<Mission>(DataEnum::Mission)._Data.curMissionId;
       },
       [](DeveloperButton& w) {
         const int next = HelperMgr::Get<MissionHelper>().GetNextMissionId(w.missionBefore);
         // If the helper answered the same id, the comparison below would hold even though the
         // button did nothing, so the case stops here.
         ASSERT_NE(next, w.missionBefore);
         EXPECT_EQ(PlayerData::GetDataForId<Mission>(DataEnum::Mission)._Data.curMissionId, next);
         EXPECT_EQ(w.fills, 1) << "the mission bar is filled again";
       }},
      {"OpenAttributeDebugPanel", "OpenAttributeDebugPanel", Noop,
       [](DeveloperButton& w) {
         w.Frames(5);
         EXPECT_NE(w.Obj("Canvas/OpenPanelMgr/GMAttributePanel"), nullptr);
       }},
      {"OpenZhenWuDian", "OpenZhenWuDian", Noop,
       [](DeveloperButton& w) {
         w.Frames(5);
         EXPECT_NE(w.Obj("Canvas/OpenPanelMgr/UIZhenWuDianPanel"), nullptr);
       }},
      {"LeanAllWuxue", "LeanAllWuxue", [](DeveloperButton&) { PlatformMgr::Instance().FlushSaveCache(); },
       [](DeveloperButton& w) {
         // `before` flushed the save cache, so an entry found here could only come from a save
         // made since then.
         EXPECT_TRUE(PlatformMgr::Instance()._saveCacheTime.empty()) << "nothing saved";
         EXPECT_TRUE(w.toasts.empty());
       }},
      {"AddJianYi", "AddJianYi", [](DeveloperButton& w) { w.attributeFlushes = std::make_unique<EventCount>(CV_EventType::FlushAttribute); },
       [](DeveloperButton& w) {
         EXPECT_EQ(w.attributeFlushes->n, 1);
         w.attributeFlushes.reset();
       }},
      {"ClearData", "ClearData", [](DeveloperButton&) { PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, 777, true); },
       [](DeveloperButton& w) {
         // Tap() has already let two frames pass; these two give the scene change time to finish.
         // The 777 added beforehand makes a purse that was not cleared differ from the expected 0.
         w.Frames(2);
         EXPECT_NE(w.Obj("BootMark"), nullptr) << "the boot scene is loaded";
         // The boot scene's start-up reads the cleared documents; here they are only written.
         EXPECT_EQ(SilverIn(w.Stored("Currency")), "0") << "a fresh purse is stored";
       }},
      {"MoniResetDay", "MoniResetDay",
       // The addition waits in the save cache when the button is pressed.
       [](DeveloperButton&) { PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, 777, true); },
       [](DeveloperButton& w) {
         w.Frames(2);
         EXPECT_NE(w.Obj("BootMark"), nullptr) << "the boot scene is loaded";
         // silverBefore is read after `before`, so it includes the 777 that had not yet been
         // flushed. Had the registry been rebuilt from the older stored document, the purse would
         // be 777 short.
         EXPECT_EQ(Silver(), w.silverBefore) << "the rebuilt registry read the newest purse";
       }},
  };
}

// The order counts: the scene is entered before `before` runs, because the preparation works on
// loaded data and objects. The silver and the empty toast list are then taken as the starting
// point, so that only the effects of the tap reach `check`.
TEST_P(DeveloperButton, OnAFreshPlayer) {
  const ButtonCase& c = GetParam();
  Enter();
  ASSERT_NE(Obj(kRoot + c.button), nullptr);
  c.before(*this);
  silverBefore = Silver();
  toasts.clear();
  ASSERT_TRUE(Tap(kRoot + c.button));
  c.check(*this);
}

// The runs are named after the row's name and not after its button, since two rows may share a
// button.
INSTANTIATE_TEST_SUITE_P(Buttons, DeveloperButton, ::testing::ValuesIn(ButtonCases()),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// ---- the martial-art upgrade

class ArtUpgrade : public DevToolsWorld {
 protected:
  // The starting art of the fixture's hero.
  static constexpr int kArt = 30010;
  void SetUp() override {
    Enter();
    ASSERT_NE(arts().GetWuXue(kArt), nullptr);
    // The two page hooks answer for a martial-arts page that has no script of its own here.
    // `selected` is read at the time of the call, so a test can change the selection after
    // SetUp(), and the noted pages and refreshes show whether the developer panel asked at all.
    PanelHooks::GetWuXuePanelSelected.Install([this](engine::GameObject* page) {
      pages.push_back(page);
      return selected;
    });
    PanelHooks::RefreshWuXuePanel.Install([this](engine::GameObject*, bool isReset) { refreshes.push_back(isReset); });
  }
  static WuXue& arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }
  // The martial-arts page where the developer panel looks for it.
  void OpenPage() { engine::GameObject::Create("UIWuXuePanel", Obj("Canvas/RootPanel/MainPanel/TopLayer"), true); }
  // Goes the way a user does: the text is put into the field and the button is tapped, so parsing
  // and checks of the typed level are part of each test.
  void Upgrade(const std::string& typed) {
    Type(kRoot + "wuXueLevel", typed);
    ASSERT_TRUE(Tap(kRoot + "UpgradeCurSelctWuXue"));
  }
  // The art id that the hook reports; 0 stands for no selection.
  int selected = kArt;
  std::vector<engine::GameObject*> pages;
  std::vector<bool> refreshes;
};

TEST_F(ArtUpgrade, RaisesTheSelectedArtExactlyToTheTypedLevelAndRefreshesThePage) {
  OpenPage();
  const int lv = arts().GetWuXueLevel(kArt);
  const mpz_class silver = Silver();
  // The typed number is the target level and not an addition. From level lv, typing lv + 3 must
  // end at exactly lv + 3, with the silver untouched and one refresh that does not ask for a
  // reset.
  Upgrade(std::to_string(lv + 3));
  EXPECT_EQ(arts().GetWuXueLevel(kArt), lv + 3);
  EXPECT_EQ(Silver(), silver) << "without cost";
  EXPECT_EQ(refreshes, std::vector<bool>{false});
  ASSERT_EQ(pages.size(), 1u);
  // The hook has to be handed the very object that OpenPage() made at the path the panel searches.
  EXPECT_EQ(pages[0], Obj(GM::kWuXuePanelPath));
}

TEST_F(ArtUpgrade, TypedLevelsThatChangeNothing) {
  OpenPage();
  const int lv = arts().GetWuXueLevel(kArt);
  struct Case {
    std::string typed;
    const char* warning;  // a line the attempt logs, or null
  };
  // Three kinds of text leave the level alone: a valid number that is not above the present level,
  // an empty field, and text that is not a plain whole number. The last kind also has to log a
  // warning that names the field. Blanks are not trimmed here, so " 5" counts as malformed.
  const Case cases[] = {
      {std::to_string(lv), nullptr},      // the art's own level
      {std::to_string(lv - 1), nullptr},  // below it
      {"", nullptr},
      {"3a", "wuXueLevel"},
      {" 5", "wuXueLevel"},
      {"1e3", "wuXueLevel"},
      {"-3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    // Cleared for each case, or the warning of an earlier text would satisfy a later one. The
    // level and the refresh list need no reset, because no case may change them.
    log.Clear();
    Upgrade(c.typed);
    EXPECT_EQ(arts().GetWuXueLevel(kArt), lv);
    EXPECT_TRUE(refreshes.empty());
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
    }
  }
}

TEST_F(ArtUpgrade, WithoutASelectionItWarnsAndWithoutThePageItDoesNothing) {
  const int lv = arts().GetWuXueLevel(kArt);
  // No page has been opened yet, so a typed level that would otherwise be accepted has no effect
  // and no selection warning is logged either.
  Upgrade(std::to_string(lv + 2));
  EXPECT_TRUE(pages.empty()) << "no page: the selection is not even asked for";
  EXPECT_FALSE(log.Contains("当前选择的武学为空"));

  OpenPage();
  // Now the page exists but reports nothing selected: this time the panel asks, warns and stops
  // before any upgrade or refresh.
  selected = 0;
  Upgrade(std::to_string(lv + 2));
  EXPECT_TRUE(log.Contains("当前选择的武学为空", engine::LogLevel::Warning));
  EXPECT_EQ(arts().GetWuXueLevel(kArt), lv);
  EXPECT_TRUE(refreshes.empty());
}

// ---- the attribute panel

class AttributePanel : public DevToolsWorld {
 protected:
  // The panel is opened by its button, as in use, and the five frames let its template load before
  // the path is looked up.
  void SetUp() override {
    Enter();
    ASSERT_TRUE(Tap(kRoot + "OpenAttributeDebugPanel"));
    Frames(5);
    ASSERT_NE(Obj("Canvas/OpenPanelMgr/GMAttributePanel"), nullptr);
  }
  // This hides the fixture's Press() for keys: within this suite the name means tapping a button
  // of the attribute panel.
  void Press(const std::string& button) { ASSERT_TRUE(Tap(kPanel + button)) << button; }
};

// Runs eight input and button pairs through the same three steps. One counter spans the steps of a
// pair, so it must still be 0 after the empty and the malformed text and exactly 1 after the valid
// one.
TEST_F(AttributePanel, EachAttributeInputFlushesAttributesAndToastsAndAnEmptyOneDoesNothing) {
  const std::pair<const char*, const char*> inputs[] = {
      {"genJiAdd", "OnGenJiAdd"},   {"jianYiAdd", "OnJianYiAdd"}, {"qiangYiAdd", "OnQiangYiAdd"},
      {"daoYiAdd", "OnDaoYiAdd"},   {"shenFaAdd", "OnShenFaAdd"}, {"zhenQiAdd", "OnZhenQiAdd"},
      {"shouYiAdd", "OnShouYiAdd"}, {"fuYuanAdd", "OnFuYuanAdd"},
  };
  for (auto [input, button] : inputs) {
    SCOPED_TRACE(button);
    EventCount flushes(CV_EventType::FlushAttribute);
    toasts.clear();
    Press(button);
    EXPECT_EQ(flushes.n, 0) << "empty";
    EXPECT_TRUE(toasts.empty());
    // The whole text has to be a number. A parser that stopped at the first bad character would
    // read 12 from this and flush the attributes.
    Type(kPanel + input, "12x");
    Press(button);
    EXPECT_EQ(flushes.n, 0) << "malformed";
    EXPECT_TRUE(toasts.empty());
    Type(kPanel + input, "12");
    Press(button);
    EXPECT_EQ(flushes.n, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"添加成功"});
  }
}

TEST_F(AttributePanel, ItemAddGivesCurrenciesAsLargeAmountsAndItemsAsCounts) {
  const mpz_class silver = Silver();
  Type(kPanel + "input_itemId", "1");
  // Thirty digits are far beyond 64 bits, whose signed maximum has 19 digits. The amount arrives
  // unchanged only if no step on the way narrows it to a machine integer.
  Type(kPanel + "input_itemNum", "123456789012345678901234567890");
  Press("OnItemAdd");
  EXPECT_EQ(Silver() - silver, mpz_class("123456789012345678901234567890"));
  EXPECT_EQ(toasts, std::vector<std::string>{"添加成功"});

  // Item 18001 is counted in an int64_t, unlike the silver above. The difference to the earlier
  // count is checked, so the fixture may start with any number of pieces.
  const int64_t pieces = PlayerData::GetCurrency().GetValue(18001);
  Type(kPanel + "input_itemId", "18001");
  Type(kPanel + "input_itemNum", "3");
  Press("OnItemAdd");
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(18001), pieces + 3);
  EXPECT_NE(Stored("Currency").find("18001"), std::string::npos) << "saved";
}

TEST_F(AttributePanel, ItemAddWithMissingOrMalformedInputsAddsNothing) {
  struct Case {
    const char* id;
    const char* count;
    std::vector<std::string> toasts;
  };
  // A missing field is told to the user, and a missing id comes first: with both empty only the id
  // is asked for. Malformed text gives no toast and adds nothing, whether the id is a currency or
  // a counted item.
  const Case cases[] = {
      {"", "5", {"需要填写道具ID"}},
      {"", "", {"需要填写道具ID"}},
      {"1", "", {"需要填写道具数量"}},
      {"1x", "5", {}},
      {"1", "5 000", {}},   // a big amount is digits only
      {"1", "+5", {}},
      {"18001", "2.5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.count);
    // The amounts are read again for each row, and both are compared whichever id was typed, so an
    // addition booked to the wrong one would show as well.
    const mpz_class silver = Silver();
    const int64_t pieces = PlayerData::GetCurrency().GetValue(18001);
    toasts.clear();
    Type(kPanel + "input_itemId", c.id);
    Type(kPanel + "input_itemNum", c.count);
    Press("OnItemAdd");
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(Silver(), silver);
    EXPECT_EQ(PlayerData::GetCurrency().GetValue(18001), pieces);
  }
}

TEST_F(AttributePanel, ClearFlushesAttributesAndToasts) {
  // The counter is made after the panel has opened, so the single flush it must see belongs to the
  // button.
  EventCount flushes(CV_EventType::FlushAttribute);
  Press("OnClear");
  EXPECT_EQ(flushes.n, 1);
  EXPECT_EQ(toasts, std::vector<std::string>{"清除成功"});
}

TEST_F(AttributePanel, SimulatedServerTimeIsBuiltInTheYear2026) {
  Type(kPanel + "input_month", "3");
  // Hour and minute are left empty here, unlike month and day, which must be given. They count as
  // 0, which is why the toast ends in 12:00:00 AM.
  Type(kPanel + "input_day", " 5 ");  // trimmed
  Press("OnMoniBiTime");
  ASSERT_EQ(platform().moniTimes.size(), 1u);
  const DateTime& t = platform().moniTimes[0];
  EXPECT_EQ((std::vector<int>{t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()}),
            (std::vector<int>{2026, 3, 5, 0, 0, 0}));
  EXPECT_EQ(toasts, std::vector<std::string>{"成功设置模拟服务器时间：3/5/2026 12:00:00 AM"});
  // The fake platform only notes the simulated date and does not move its clock. The expected
  // stamp is therefore taken from PlatformMgr::NowTime() and not from the date typed above.
  const std::string stamp = std::to_string(TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()));
  EXPECT_TRUE(log.Contains("模拟服务器时间戳" + stamp, engine::LogLevel::Warning));

  toasts.clear();
  // Month and day are still in their fields from the first press, so only the time is added: 13
  // and 7 become 1:07:00 PM on the same day.
  Type(kPanel + "input_hour", "13");
  Type(kPanel + "input_min", "7");
  Press("OnMoniBiTime");
  ASSERT_EQ(platform().moniTimes.size(), 2u);
  EXPECT_EQ(platform().moniTimes[1].Hour(), 13);
  EXPECT_EQ(platform().moniTimes[1].Minute(), 7);
  EXPECT_EQ(toasts, std::vector<std::string>{"成功设置模拟服务器时间：3/5/2026 1:07:00 PM"});
}

TEST_F(AttributePanel, SimulatedServerTimeRefusesIncompleteMalformedAndImpossibleDates) {
  struct Case {
    const char* month;
    const char* day;
    const char* hour;
    std::vector<std::string> toasts;
  };
  // The rows fall into two groups. A blank month or day gets the toast that asks for the full
  // time. Text that is not a number, a day the month does not have, or an hour beyond 23 is
  // refused without a toast.
  const Case cases[] = {
      {"3", "", "", {"请输入完整时间"}},
      {"", "5", "", {"请输入完整时间"}},
      {"3", "5a", "", {}},
      {"3", "5", "x", {}},
      {"2", "30", "", {}},  // no such day
      {"3", "5", "24", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + "/" + c.day + " " + c.hour);
    toasts.clear();
    // All three fields are written in each pass, the empty ones too, so that nothing stays behind
    // from the row before. The list of simulated times is not cleared between rows and has to stay
    // empty to the end.
    Type(kPanel + "input_month", c.month);
    Type(kPanel + "input_day", c.day);
    Type(kPanel + "input_hour", c.hour);
    Press("OnMoniBiTime");
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_TRUE(platform().moniTimes.empty());
  }
}

// ---- the log console

class LogConsole : public DevToolsWorld {
 protected:
  void SetUp() override {
    Enter();
    ASSERT_TRUE(NorrowViewConsole::Instance);
    console = NorrowViewConsole::Instance.get();
  }
  // The labels of the console's last frame, in order, as (text, colour).
  static std::vector<std::pair<std::string, engine::Color>> Labels() {
    // The items are those drawn in the last frame, so a line logged just now shows up here only
    // after another frame has run.
    std::vector<std::pair<std::string, engine::Color>> out;
    for (auto& item : engine::ImmediateGui::lastFrameItems())
      if (item.kind == "label") out.emplace_back(item.text, item.color);
    return out;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto& [text, colour] : Labels()) out.push_back(text);
    return out;
  }
  // The first `n` of a list (lines logged by the frames after the test's own come after them).
  template <typename T>
  static std::vector<T> First(const std::vector<T>& all, size_t n) {
    // The count is limited to the list's size, so a list that is too short gives a failed
    // comparison and not a read past its end.
    return std::vector<T>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
  }
  // Clicks a widget of the last frame by its text.
  void Click(const std::string& text) {
    const engine::ImmediateGui::Item* hit = nullptr;
    // The loop runs on after a match, so if several widgets carry the same text the one drawn last
    // is clicked.
    for (auto& item : engine::ImmediateGui::lastFrameItems())
      if (item.text == text) hit = &item;
    ASSERT_NE(hit, nullptr) << text;
    engine::Vec2 at{hit->rect.x + hit->rect.width / 2, hit->rect.y + hit->rect.height / 2};
    // An immediate-mode GUI sees the pointer once per frame, so moving there, pressing and
    // releasing each get a frame of their own. Done within one frame, the press would never be
    // seen.
    engine::ImmediateGui::SetPointer(at, false);
    Frames(1);
    engine::ImmediateGui::SetPointer(at, true);
    Frames(1);
    engine::ImmediateGui::SetPointer(at, false);
    Frames(1);
  }
  void Open() {
    // The key toggles, so pressing it while the console is open would close it. The frame after
    // the check makes sure there are drawn items to read.
    if (!console->visible) Press(engine::KeyCode::BackQuote);
    ASSERT_TRUE(console->visible);
    Frames(1);
  }
  NorrowViewConsole* console = nullptr;
};

TEST_F(LogConsole, TheBackQuoteKeyTogglesItAndOnlyAnOpenConsoleDraws) {
  // Logged while the console is still closed: it has to collect lines all the time, although it
  // draws none until it is opened.
  engine::Log::Warning("drawn when open");
  Frames(1);
  EXPECT_TRUE(Labels().empty());
  Press(engine::KeyCode::BackQuote);
  EXPECT_TRUE(console->visible);
  Frames(1);
  auto texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "drawn when open"), texts.end());
  Press(engine::KeyCode::BackQuote);
  EXPECT_FALSE(console->visible);
  Frames(1);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(LogConsole, KeepsEachLineInItsTypesColourAndClears) {
  Open();
  // The start-up has logged lines of its own. With the list emptied first, the test's three
  // messages are the first three labels.
  Click("清空");
  ASSERT_TRUE(console->logs.empty());
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  engine::Log::Debug("a note");
  Frames(1);
  const engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  EXPECT_EQ(First(Labels(), 3), (std::vector<std::pair<std::string, engine::Color>>{
                          {"a warning", yellow}, {"an error", {1, 0, 0, 1}}, {"a note", engine::Color::White()}}));
  Click("清空");
  EXPECT_TRUE(console->logs.empty());
  Frames(1);
  // Other lines may have been logged in the meantime, so the labels are not expected to be empty,
  // only free of the three cleared messages.
  for (auto& text : Texts()) EXPECT_TRUE(text != "a warning" && text != "an error" && text != "a note") << text;
}

TEST_F(LogConsole, MergingShowsARunOfOneMessageOnceAndDifferentMessagesEach) {
  Open();
  Click("合并信息");
  ASSERT_TRUE(console->collapse);
  Click("清空");
  ASSERT_TRUE(console->logs.empty());
  // Merging joins only neighbours. The first three "same" become one label, while the last one
  // follows "other" and is shown again, so six entries give four labels.
  for (const char* m : {"same", "same", "same", "one", "other", "same"}) engine::Log::Warning(m);
  Frames(1);
  EXPECT_EQ(First(Texts(), 4), (std::vector<std::string>{"same", "one", "other", "same"}));
  EXPECT_GE(console->logs.size(), 6u) << "merging hides, it keeps every entry";

  // Switching back has to bring all six labels out of the same list, which proves that merging
  // affected only the drawing.
  Click("合并信息");
  EXPECT_FALSE(console->collapse);
  Frames(1);
  EXPECT_EQ(First(Texts(), 6), (std::vector<std::string>{"same", "same", "same", "one", "other", "same"}));
}

TEST_F(LogConsole, KeepsNoMoreThanItsCapDroppingTheOldest) {
  EXPECT_TRUE(console->restrictLogCount);
  EXPECT_EQ(console->maxLogs, 1000);
  console->maxLogs = 3;
  for (int i = 0; i < 5; ++i) engine::Log::Warning("line " + std::to_string(i));
  ASSERT_EQ(console->logs.size(), 3u);
  EXPECT_EQ(console->logs.front().Message, "line 2");
  EXPECT_EQ(console->logs.back().Message, "line 4");
}

TEST_F(LogConsole, ADisabledConsoleHearsNothing) {
  // The second line, logged after the console is enabled again, shows that it resumes listening;
  // without it the test would also pass for a console that had stopped for good.
  console->SetEnabled(false);
  engine::Log::Warning("while disabled");
  console->SetEnabled(true);
  engine::Log::Warning("after");
  ASSERT_FALSE(console->logs.empty());
  EXPECT_EQ(console->logs.back().Message, "after");
  for (auto& entry : console->logs) EXPECT_NE(entry.Message, "while disabled");
}

TEST_F(LogConsole, ItsTitleBarDragsTheWindow) {
  Open();
  const engine::Rect before = console->windowRect;
  // A point 10 below the window's top edge, inside the title bar. The pointer rests there for a
  // frame before the press, so that the press begins on the bar.
  engine::Vec2 grab{before.x + 200, before.y + 10};
  engine::ImmediateGui::SetPointer(grab, false);
  Frames(1);
  engine::ImmediateGui::SetPointer(grab, true);
  Frames(1);
  // The button stays down while the pointer moves by (30, 40), which makes this a drag. The window
  // has to follow by the same amount and keep its width.
  engine::ImmediateGui::SetPointer({grab.x + 30, grab.y + 40}, true);
  Frames(2);
  engine::ImmediateGui::SetPointer({grab.x + 30, grab.y + 40}, false);
  Frames(1);
  EXPECT_FLOAT_EQ(console->windowRect.x, before.x + 30);
  EXPECT_FLOAT_EQ(console->windowRect.y, before.y + 40);
  EXPECT_FLOAT_EQ(console->windowRect.width, before.width);

  // A press inside the list, below the drag area, moves nothing.
  const engine::Rect moved = console->windowRect;
  engine::Vec2 inside{moved.x + 200, moved.y + 200};
  engine::ImmediateGui::SetPointer(inside, false);
  Frames(1);
  engine::ImmediateGui::SetPointer(inside, true);
  Frames(1);
  engine::ImmediateGui::SetPointer({inside.x + 50, inside.y + 50}, true);
  Frames(2);
  engine::ImmediateGui::SetPointer({inside.x + 50, inside.y + 50}, false);
  Frames(1);
  EXPECT_FLOAT_EQ(console->windowRect.x, moved.x);
  EXPECT_FLOAT_EQ(console->windowRect.y, moved.y);
}

// ---- the small template components

TEST_F(DeveloperPanel, TenTapsUnderTwoSecondsApartRevealTheNoteAndALongerGapStartsAgain) {
  Enter();
  const std::string tapper = kRoot + "MakeMyProject";
  ASSERT_NE(Obj(tapper), nullptr);
  // The note is reached by its path below the panel's transform; it is still inactive at this
  // time.
  auto* note = Obj("Canvas/GM")->transform()->Find("root/PassStr");
  ASSERT_NE(note, nullptr);
  // The tap window runs on unscaled time: a stopped game still forgets old taps.
  engine::Time::SetTimeScale(0);
  // Five taps that must be forgotten later. The harness is tapped directly because the fixture's
  // Tap() would add two frames to each gap of 1.9 s.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(h.Tap(tapper));
    h.Run(1.9);
  }
  h.Run(0.2);  // 2.1 s since the fifth tap
  // Nine taps, each within two seconds of the last. Were the first five still counted, the total
  // would be fourteen and the note would already show; after a restart it is one short of ten.
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(h.Tap(tapper));
    h.Run(1.9);
  }
  EXPECT_FALSE(note->gameObject()->activeSelf()) << "nine taps since the count started again";
  // The tenth tap comes 1.9 s after the ninth, still within the window, and completes the run.
  ASSERT_TRUE(h.Tap(tapper));
  Frames(2);
  EXPECT_TRUE(note->gameObject()->activeSelf());
  // The scale is set through a static call and not on this world, so it goes back to 1 before the
  // test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(DeveloperPanel, TheNoteShowsItsDecipheredTextThreeTimes) {
  Enter();
  auto* note = Obj("Canvas/GM")->transform()->Find("root/PassStr");
  ASSERT_NE(note, nullptr);
  // Activated directly, without the ten taps, since only the text is tested here. The two frames
  // let the component fill it in.
  note->gameObject()->SetActive(true);
  Frames(2);
  const std::string plain = "武林秘录：勤练不辍";
  // Each of the three copies is followed by a line break, a blank and another line break, the last
  // copy included.
  EXPECT_EQ(note->gameObject()->GetComponent<engine::Text>()->text(), plain + "\n \n" + plain + "\n \n" + plain + "\n \n");
}

TEST_F(DeveloperPanel, ANoteThatCannotBeDecipheredShowsNothingAndSaysSo) {
  Enter();
  // A note of its own, apart from the template's, so that the test can choose the cipher text. The
  // label is given a known text first; finding it unchanged shows that a failed attempt writes
  // nothing, not even an empty string.
  engine::GameObject* obj = engine::GameObject::Create("Note", Obj("Canvas"), true);
  auto* text = obj->AddComponent<engine::Text>();
  text->SetText("untouched");
  obj->AddComponent<GetPassStr>()->miwen = "not a cipher";
  Frames(2);
  EXPECT_EQ(text->text(), "untouched");
  EXPECT_TRUE(log.Contains("GetPassStr", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace devtools_test
