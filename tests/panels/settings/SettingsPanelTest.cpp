// The settings panel: the switches and the id, the hidden developer gestures, the notice and
// clear-data panels it opens, and the clear-data action.
#include <functional>

#include "config/CurrencyHelper.h"
#include "core/EventManager.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/Setup.h"
#include "engine/audio/AudioSystem.h"
#include "panels/settings/SettingsWorld.h"
#include "panels/settings/UISetupPanel.h"

namespace settings_test {
namespace {

// The panel's name, also the last part of its path below the panel manager.
const std::string kSetup = "UISetupPanel";

// Fixture for the settings panel. SettingsWorld supplies the scene and the fake platform; the
// helpers here open the panel and reach its controls under "Bg".
class SettingsPanel : public SettingsWorld {
 protected:
  ::Setup& setup() { return Module<::Setup>(DataEnum::Setup); }
  int64_t Held(CurrencyEnum id) { return PlayerData::GetCurrency().GetValue(static_cast<int>(id)); }
  // Loads the main scene anew on each call, so a test that loops over cases gets a fresh panel
  // with its tap counters at zero. Stored settings, currencies and levels stay. A failed ASSERT
  // leaves this helper, not the calling test.
  void Open() {
    Enter();
    ASSERT_TRUE(TapEntry("SetupBtn"));
    ASSERT_TRUE(Shown(PanelPath(kSetup))) << "the settings panel opens from its entry";
  }
  // False for a missing control as well as for a hidden one.
  bool ButtonShown(const std::string& name) { return Shown(PanelPath(kSetup) + "/Bg/" + name); }
  // Taps a control of the settings panel `n` times, a frame apart.
  void TapSetup(const std::string& control, int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(h.Tap(PanelPath(kSetup) + "/Bg/" + control)) << control << " tap " << i + 1;
      // The frame between two taps makes them separate presses for the input handling.
      Frames(1);
    }
  }
};

// In the first two cases sound and music differ, so a panel that mixed up the two settings would
// fail.
TEST_F(SettingsPanel, TheSwitchPairsShowTheStoredSettingsAtOpening) {
  struct Case {
    bool sound, music;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
    // Set before Open(), since this test checks what the panel reads when it opens.
    setup()._Data.sound = c.sound;
    setup()._Data.music = c.music;
    Open();
    // The button named Open is the one visible while the sound is on; tapping it switches the
    // sound off, as the next test shows.
    EXPECT_EQ(ButtonShown("OpenSoundBtn"), c.sound);
    EXPECT_EQ(ButtonShown("CloseSoundBtn"), !c.sound);
    EXPECT_EQ(ButtonShown("OpenMusicBtn"), c.music);
    EXPECT_EQ(ButtonShown("CloseMusicBtn"), !c.music);
  }
}

// The cases form a sequence on one open panel: each tap needs the button that the state before it
// left visible. Sound goes off and on again, then music does.
TEST_F(SettingsPanel, ASwitchSavesAtOnceAndSwapsItsPair) {
  struct Case {
    const char* tapped;
    const char* shownAfter;
    const char* member;
    bool valueAfter;
  };
  Open();
  for (const Case c : {Case{"OpenSoundBtn", "CloseSoundBtn", "\"sound\":false", false},
                       Case{"CloseSoundBtn", "OpenSoundBtn", "\"sound\":true", true},
                       Case{"OpenMusicBtn", "CloseMusicBtn", "\"music\":false", false},
                       Case{"CloseMusicBtn", "OpenMusicBtn", "\"music\":true", true}}) {
    SCOPED_TRACE(c.tapped);
    TapSetup(c.tapped, 1);
    EXPECT_FALSE(ButtonShown(c.tapped));
    EXPECT_TRUE(ButtonShown(c.shownAfter));
    // The changed value must be in the document waiting to be written right after the tap, without
    // closing the panel.
    EXPECT_NE(Pending(DataEnum::Setup).find(c.member), std::string::npos) << Pending(DataEnum::Setup);
    // Picks the getter by the member's name, so each case checks the live setting as well as the
    // document.
    const bool now = std::string(c.member).find("sound") != std::string::npos ? setup().IsSound() : setup().IsMuisc();
    EXPECT_EQ(now, c.valueAfter);
  }
}

// Checks the switch at the audio backend: the running voice is muted and unmuted, not ended and
// started again.
TEST_F(SettingsPanel, TheMusicSwitchStopsAndStartsTheMusic) {
  Open();
  int flushes = 0;
  // Gives the listener an owner address of its own, under which the event manager can tell it from
  // others.
  auto owner = std::make_shared<int>(0);
  EventAction counter = EventAction::Bind(owner.get(), [&flushes](const std::string&, const std::string&,
                                                                  const std::string&) { ++flushes; });
  EventManager::Instance().AddEventListener(CV_EventType::FlushSetupMusic, counter);
  MusicAndSoundManager::Instance()->PlayMusic("BGM.wav");
  Frames(2);
  // Looks the voice up again at each call, since the backend's list may change between frames. The
  // music is played as "BGM.wav" and recorded under the clip name "BGM".
  auto music = [] {
    for (auto* v : engine::AudioSystem::Current().recorder()->Playing())
      if (v->clip == "BGM") return v;
    // The cast gives both returns of the lambda the same type, which deduction requires.
    return static_cast<const engine::RecordingAudioBackend::Voice*>(nullptr);
  };
  ASSERT_NE(music(), nullptr);
  EXPECT_FALSE(music()->settings.mute);
  TapSetup("OpenMusicBtn", 1);
  // Still in the list of playing voices after switching off, so the music keeps its position.
  ASSERT_NE(music(), nullptr);
  EXPECT_TRUE(music()->settings.mute) << "music off silences the playing music";
  TapSetup("CloseMusicBtn", 1);
  EXPECT_FALSE(music()->settings.mute) << "music on lets it play again";
  // One event for each of the two switch taps; PlayMusic() itself raised none.
  EXPECT_EQ(flushes, 2);
  // The listener writes to a local counter, so it has to leave the event manager, which outlives
  // this test.
  EventManager::Instance().RemoveEventListener(CV_EventType::FlushSetupMusic, counter);
}

// With no id the label still stands alone, rather than the line being hidden or left with its
// scene text.
TEST_F(SettingsPanel, TheIdLineShowsThePlatformIdAfterItsLabel) {
  for (auto [id, shown] : std::vector<std::pair<std::string, std::string>>{{"a1b2c3", "ID:a1b2c3"}, {"", "ID:"}}) {
    SCOPED_TRACE(id);
    fake().openId = id;
    Open();
    EXPECT_EQ(TextOf(PanelPath(kSetup) + "/Bg/txtOpenId"), shown);
  }
}

TEST_F(SettingsPanel, CopyAsksThePlatformAndLogsIt) {
  Open();
  TapSetup("CopyBtn", 1);
  // The panel hands the copying to the platform, so the test counts the calls there.
  EXPECT_EQ(fake().copyOpenIds, 1);
  EXPECT_TRUE(h.log().Contains("CopyId"));
}

// ---- the developer gestures

TEST_F(SettingsPanel, TheClearGestureClearsFromThe31stTapAndWritesTheCloudCopy) {
  // The panel is open before the purse and level are filled, so clearing has to work on values
  // that changed meanwhile.
  Open();
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(777), true);
  Module<Level>(DataEnum::Level)._Data.curLevel = 3;
  Module<Level>(DataEnum::Level).Save();
  // Stops one tap short of the limit. The checks below prove that nothing has leaked out by then:
  // neither the purse nor the cloud copy nor the EnterCnt key.
  TapSetup("HiddenClear", 30);
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 777) << "the 30th tap does nothing";
  EXPECT_EQ(fake().cloudSaves, 0);
  EXPECT_EQ(fake().stored.count("EnterCnt"), 0u);
  TapSetup("HiddenClear", 1);
  // The default documents wait to be written; the next load of the boot scene reads them.
  EXPECT_NE(Pending(DataEnum::Currency).find("{\"configId\":1,\"index\":0,\"cnt\":0,\"bigCnt\":\"0\""), std::string::npos)
      << Pending(DataEnum::Currency);
  EXPECT_NE(Pending(DataEnum::Level).find("\"curLevel\":1"), std::string::npos) << Pending(DataEnum::Level);
  ASSERT_EQ(fake().stored.count("EnterCnt"), 1u);
  EXPECT_EQ(fake().stored.at("EnterCnt"), "");
  EXPECT_EQ(fake().cloudSaves, 1);
  EXPECT_TRUE(Shown(PanelPath(kSetup))) << "the scene stays";
}

// Taps on either control add up, and six in total bring the rebirth: 2 + 4 is enough, 2 + 3 is
// not. A rebirth shows as one more ZhenWuFu and a closed panel.
TEST_F(SettingsPanel, TheRebirthGestureCountsTheTapsOfBothControls) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> taps;
    bool reborn;
  };
  const std::vector<Case> cases = {
      {"five restart taps", {{"HiddenRestart", 5}}, false},
      {"six restart taps", {{"HiddenRestart", 6}}, true},
      {"two of the other, then four", {{"HiddenAdd10Yi", 2}, {"HiddenRestart", 4}}, true},
      {"two of the other, then three", {{"HiddenAdd10Yi", 2}, {"HiddenRestart", 3}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // The currency carries over from case to case, so each one compares with its own starting
    // amount.
    const int64_t tokens = Held(CurrencyEnum::ZhenWuFu);
    for (auto [control, n] : c.taps) TapSetup(control, n);
    EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), tokens + (c.reborn ? 1 : 0));
    EXPECT_EQ(Shown(PanelPath(kSetup)), !c.reborn) << "the rebirth closes the panel";
    // A case without a rebirth leaves the panel open; it is closed by hand so the next case starts
    // alike.
    if (Shown(PanelPath(kSetup))) Obj(PanelPath(kSetup))->GetComponent<UISetupPanel>()->Close();
    Frames(2);
  }
}

TEST_F(SettingsPanel, TheDeveloperHookGestureClosesThePanelAfter15Taps) {
  Open();
  TapSetup("HiddenAdd10Yi", 15);
  // Fifteen taps are already past the six of the rebirth, yet the panel stays: the total alone
  // does not trigger it without a tap on HiddenRestart. The sixteenth tap then closes the panel.
  EXPECT_TRUE(Shown(PanelPath(kSetup)));
  TapSetup("HiddenAdd10Yi", 1);
  EXPECT_FALSE(Shown(PanelPath(kSetup)));
}

TEST_F(SettingsPanel, OutsideDeveloperModeNoGestureChangesAnything) {
  // Set before Open(), so the panel is in ordinary mode from its start.
  fake().gm = false;
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(777), true);
  Open();
  // Writes out the 777 added above. Otherwise the second flush would write it and look like a
  // change made by a gesture.
  PlatformMgr::Instance().FlushSaveCache();
  const size_t writes = fake().writes.size();
  const auto stored = fake().stored;
  for (const char* control : {"HiddenClear", "HiddenAdd10Yi", "HiddenRestart"}) {
    SCOPED_TRACE(control);
    // Forty taps are beyond each of the limits tested above: 31 for clearing, 16 for closing and 6
    // for the rebirth.
    TapSetup(control, 40);
    EXPECT_TRUE(Shown(PanelPath(kSetup)));
  }
  // Brings out anything a gesture may have put into the save cache, so the comparison covers
  // waiting documents too.
  PlatformMgr::Instance().FlushSaveCache();
  EXPECT_EQ(fake().writes.size(), writes);
  EXPECT_EQ(fake().stored, stored);
  EXPECT_EQ(fake().cloudSaves, 0);
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 777);
}

// ---- the panels it opens

TEST_F(SettingsPanel, TheNoticeAndClearDataPanelsOpenOverItAndReleaseTheirNames) {
  struct Case {
    const char* button;
    const char* panel;
  };
  // Both panels go through the same steps: open over the settings panel, get destroyed, and give
  // their name back so they could be opened again.
  for (const Case c : {Case{"NoticeBtn", "UIAdvertPanel"}, Case{"ClearDataBtn", "UIClearDataPanel"}}) {
    SCOPED_TRACE(c.panel);
    Open();
    TapSetup(c.button, 1);
    Frames(2);
    ASSERT_TRUE(Shown(PanelPath(c.panel)));
    EXPECT_TRUE(Shown(PanelPath(kSetup))) << "the settings panel stays behind it";
    // The log line expected below must come from the destruction that follows.
    h.log().Clear();
    // Destroys the object directly instead of using its close button, so the release of the name
    // has to hang on the destruction itself.
    engine::GameObject::Destroy(Obj(PanelPath(c.panel)));
    Frames(1);
    EXPECT_TRUE(h.log().Contains(std::string("ReleaseUIPanelFromName ") + c.panel));
    Obj(PanelPath(kSetup))->GetComponent<UISetupPanel>()->Close();
    Frames(2);
  }
}

TEST_F(SettingsPanel, TheNoticeShowsTheRowTheParameterNames) {
  Open();
  TapSetup("NoticeBtn", 1);
  Frames(2);
  // The fixture sets the advert_id parameter to 2, which selects the second notice of the table.
  EXPECT_EQ(TextOf(PanelPath("UIAdvertPanel") + "/Bg/Txt"), "notice two");
}

TEST_F(SettingsPanel, TheClearDataCancelClosesWithoutClearing) {
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(777), true);
  Open();
  TapSetup("ClearDataBtn", 1);
  Frames(2);
  ASSERT_TRUE(TapIn("UIClearDataPanel", "Bg/CancelBtn"));
  EXPECT_FALSE(Shown(PanelPath("UIClearDataPanel")));
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 777);
  // Clearing would have uploaded a tournament reset, so an empty list shows that the action was
  // not started at all.
  EXPECT_TRUE(fake().rankUploads.empty());
}

// The dangerous stretch is between the confirming tap and the new scene, when old modules are
// still alive and may save. The test saves in that gap and then checks that nothing old reached
// the storage.
TEST_F(SettingsPanel, TheClearDataConfirmClearsResetsTheTournamentAndLoadsTheBootScene) {
  // Marks the present registry as ready, so that the false near the end can only belong to a new
  // one.
  PlayerData::Instance().CtorLastCheck();
  ASSERT_TRUE(PlayerData::Instance().IsAllReady());
  Open();
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(777), true);
  Module<Level>(DataEnum::Level)._Data.curLevel = 3;
  Module<Level>(DataEnum::Level).Save();
  TapSetup("ClearDataBtn", 1);
  Frames(2);
  ASSERT_TRUE(Shown(PanelPath("UIClearDataPanel")));
  // Writes before the confirmation may rightly contain the old values; the loop below starts after
  // them.
  const size_t writesBefore = fake().writes.size();
  // Taps through the harness and not TapIn(), which would step three frames and let the scene
  // change before the checks that follow.
  ASSERT_TRUE(h.Tap(PanelPath("UIClearDataPanel") + "/Bg/ConfirmBtn"));
  // Still in the frame of the tap: the main scene runs on and a module saves.
  EXPECT_EQ(fake().rankUploads, std::vector<std::string>{"SetWuLinDaHuiRank true"});
  EXPECT_EQ(fake().cloudSaves, 1);
  EXPECT_EQ(fake().stored.at("EnterCnt"), "");
  // Saves from modules of the old run, as the main scene could do before it is unloaded.
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(5), true);
  Module<Level>(DataEnum::Level).Save();
  Frames(2);
  EXPECT_TRUE(Shown("BootMark")) << "the boot scene replaced the main screen";
  // Forces out what still waits, so a late document with old values would show up among the
  // writes.
  PlatformMgr::Instance().FlushSaveCache();
  // The old purse and level are never written again, and the new run does not hold them.
  for (size_t i = writesBefore; i < fake().writes.size(); ++i) {
    // 777 and level 3 are values the cleared game cannot have, which makes them markers for old
    // documents.
    EXPECT_EQ(fake().writes[i].data.find("\"bigCnt\":\"777\""), std::string::npos) << fake().writes[i].key;
    EXPECT_EQ(fake().writes[i].data.find("\"curLevel\":3"), std::string::npos) << fake().writes[i].key;
  }
  // The boot finds a registry built from the cleared documents, not yet through its start-up.
  EXPECT_FALSE(PlayerData::Instance().IsAllReady());
  EXPECT_NE(Held(CurrencyEnum::YinLiang), 777);
  // Whether the 5 added in the gap survives is left open; the old 777 must not.
  EXPECT_LE(Held(CurrencyEnum::YinLiang), 5);
  EXPECT_EQ(Module<Level>(DataEnum::Level)._Data.curLevel, 1);
}

}  // namespace
}  // namespace settings_test
