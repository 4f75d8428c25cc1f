// The store panel: its list, the rows, storing and taking out, and a stored piece through a
// rebirth.
#include <gtest/gtest.h>

#include "TowerWorld.h"
#include "core/EntityPoolMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "panels/tower/UILingLongSaveItem.h"
#include "panels/tower/UILingLongSaveItemPanel.h"
#include "panels/tower/UILingLongTaItem.h"
#include "ui/UIItem.h"

namespace tower_test {
namespace {

using Panels = std::vector<std::string>;
const std::string kRowTemplate = "AddressResources/Prefabs/UI/Item/UILingLongSaveItem.prefab";

class TowerStore : public TowerWorld {
 protected:
  // Opens the store panel of a slot (unlocked first) through the tower and lets every row be built.
  void OpenStore(int slot) {
    // A locked slot would open the unlock panel instead. Tests that have already filled the slot
    // call this too, and the repeated unlock leaves the piece in place.
    tower().UnlockSlot(slot);
    OpenTower();
    // Rows are built at most one a frame, so the 30 frames of settling are what let the longest
    // list here, seven rows, be complete.
    TapAndSettle(SlotPath(slot));
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(Store(), nullptr);
  }
  // The store panel of a slot opened straight through the panel manager; `atOnce` gets the
  // number of rows present as the panel's Init returns.
  void OpenStoreDirect(int slot, size_t& atOnce) {
    tower().UnlockSlot(slot);
    // An existing scene is kept, because a test may have prepared objects in it, such as a parked
    // row.
    if (!Obj(kPanels)) Enter();
    // `atOnce` is captured by reference and written when the panel arrives, so the caller's
    // variable has to outlive the wait below.
    UIOpenPanelMgr::Instance()->OpenPanel(UILingLongSaveItemPanel::kPanelName, [&, slot](engine::GameObject* p) {
      p->GetComponent<UILingLongSaveItemPanel>()->Init(slot);
      atOnce = Rows().size();
    });
    // Steps of zero length let the panel load without advancing the clock that paces the rows. The
    // limit of 60 ends the wait if no panel comes.
    for (int i = 0; i < 60 && !Store(); ++i) h.Step(0);
  }
  // Rows share their template's name: a row's button is tapped by its object.
  void TapButton(UILingLongSaveItem* row, const engine::Ref<engine::GameObject>& button) {
    ASSERT_TRUE(button.IsLive() && button->activeInHierarchy()) << "no button to tap on " << row->txtName->text();
    ASSERT_TRUE(engine::EventSystem::Find()->AutomationTap(button.get()));
    Settle();
  }
  // Reads the panel's own list, which is the order intended, whereas RowNames reads the rows
  // actually built in the scene. Comparing both shows that the rows follow the list.
  std::vector<int> ListedIndices() {
    std::vector<int> out;
    for (const auto& r : Store()->loadList) out.push_back(r->index);
    return out;
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> out;
    for (UILingLongSaveItem* r : Rows()) out.push_back(r->txtName->text());
    return out;
  }
  // Looks at the object's own flag and ignores its parents, unlike Shown. A reference that is no
  // longer live counts as off.
  static bool On(const engine::Ref<engine::GameObject>& g) { return g.IsLive() && g->activeSelf(); }
};

TEST_F(TowerStore, StoredPiecesComeFirstThenTheBagsItemsByQualityHighestFirstInAStableOrder) {
  const int blue = AddPiece(40002), ore = AddPiece(18001), armour = AddPiece(41001), manual = AddPiece(30010);
  AddPiece(60001);  // unique: never listed
  const int red = AddPiece(40001), trinket = AddPiece(50001);
  // Added last on purpose: only being stored can bring this ore ahead of the other green pieces.
  const int ore2 = AddPiece(18001);
  JianMu(5);
  // Stored in 102 while the panel is opened for 101: the list covers the pieces of the whole
  // tower, not just those of the tapped slot.
  StoreDirect(102, ore2);
  OpenStore(101);
  // Green: the stored ore, then the bag's ore and armour in the bag's order.
  EXPECT_EQ(ListedIndices(), (std::vector<int>{red, trinket, blue, ore2, ore, armour, manual}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"<#E95353>铁剑</color>", "<#a854e9>玉佩</color>", "<#5679ff>青钢剑</color>",
                                                  "<#519d2d>铁矿</color>", "<#519d2d>铁矿</color>", "<#519d2d>布甲</color>",
                                                  "<#ffffff>流云剑法</color>"}));
  std::vector<bool> stored;
  for (UILingLongSaveItem* r : Rows()) {
    // The button for taking out and the stored mark go together, and the button for storing is
    // shown exactly when they are not.
    EXPECT_EQ(On(r->btnGet), On(r->saveFlag));
    EXPECT_NE(On(r->btnGet), On(r->btnSave));
    stored.push_back(On(r->btnGet));
  }
  // The one stored row is the fourth, `ore2`, after the red, the purple and the blue piece.
  EXPECT_EQ(stored, (std::vector<bool>{false, false, false, true, false, false, false}));
  EXPECT_EQ(Store()->slotId, 101);
}

// With nothing to list there is no first row to build at once either, and the panel still has to
// open.
TEST_F(TowerStore, ABagOfCurrenciesAndUniqueItemsBuildsNoRows) {
  AddPiece(60001);
  JianMu(4);
  OpenStore(101);
  EXPECT_TRUE(Store()->loadList.empty());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(TowerStore, TheFirstRowComesAtOnceThenOnePerHundredthOfAScaledSecond) {
  // Six pieces, more than the four rows expected at most, so a count is limited by time and not by
  // the list running out.
  for (int i = 0; i < 6; ++i) AddPiece(18001);
  struct Case {
    float scale, dt;
    int frames;
    size_t rows;
  };
  // The row present at once counts as the first. Six frames of 0.005 s make 0.03 s and so three
  // more, 4 in all. At scale 2 each such frame is worth 0.01 s, so two frames give 3 rows.
  const Case cases[] = {
      {1, 0.005f, 1, 1},  // 0.005 s: not yet
      {1, 0.005f, 2, 2},  // 0.01 s: the second row
      {1, 0.005f, 6, 4},
      {1, 0.5f, 3, 4},    // never more than one a frame
      {2, 0.005f, 2, 3},  // scaled time
      {0, 0.5f, 10, 1},   // a frozen game builds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", " + std::to_string(c.frames) + " frames of " + std::to_string(c.dt));
    size_t atOnce = 0;
    OpenStoreDirect(101, atOnce);
    ASSERT_NE(Store(), nullptr);
    EXPECT_EQ(atOnce, 1u);
    // Changed only once the panel is there and put back right after the steps, since the scale is
    // global and would distort the loading and the next case.
    engine::Time::SetTimeScale(c.scale);
    h.Step(c.dt, c.frames);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Rows().size(), c.rows);
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    // Gives the closed panel time to be destroyed. Otherwise the next case's wait could end on the
    // old panel instead of the new one.
    h.Step(kFrame, 2);
  }
}

TEST_F(TowerStore, RowsComeFromThePoolFirstAndGoWithTheirPanel) {
  AddPiece(18001);
  AddPiece(41001);
  Enter();
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(kRowTemplate);
  ASSERT_NE(tmpl, nullptr);
  engine::GameObject* parked = engine::Instantiate(*tmpl, Obj("Canvas"));
  EntityPoolMgr::Instance->Push(UILingLongSaveItemPanel::kRowPool, parked);
  // A raw pointer could not be asked later whether the object still exists; the reference can.
  engine::Ref<engine::GameObject> parkedRef(parked);
  size_t atOnce = 0;
  OpenStoreDirect(101, atOnce);
  h.Step(kFrame, 5);
  ASSERT_EQ(Rows().size(), 2u);
  // Two pieces but one parked row: the first row takes the parked object, and the second has to be
  // built from the template.
  EXPECT_EQ(Rows()[0]->gameObject(), parked);
  UIOpenPanelMgr::Instance()->ClearAllPanel();
  h.Step(kFrame, 2);
  // Closing the panel destroys its rows, the pooled one included. They do not go back to the pool,
  // so its list stays empty.
  EXPECT_FALSE(parkedRef.IsLive());
  EXPECT_TRUE(EntityPoolMgr::Instance->allPool[UILingLongSaveItemPanel::kRowPool].list.empty());
}

TEST_F(TowerStore, ARowDescribesItsPieceWithTheStarBonusAndMarksTheWornOne) {
  const int armour = AddPiece(41001), sword = AddPiece(40002), red = AddPiece(40001), trinket = AddPiece(50001),
            ore = AddPiece(18001);
  SetStars(armour, 2);
  SetStars(sword, 3);
  SetStars(trinket, 2);
  equipment().EquipHuJia(armour);
  equipment().EquipWeapon(red);
  JianMu(1);
  OpenStore(101);
  struct Case {
    int index;
    std::string desc;
    bool worn;
  };
  const Case cases[] = {
      {armour, "内力+16", true},   // 8 and two stars of 4
      {sword, "攻击+35", false},   // 20 and three stars of 5
      {red, "攻击+10", true},
      {trinket, "攻击+5", false},  // a trinket has no star bonus
      {ore, "打造用的矿石", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("piece " + std::to_string(c.index));
    // The row is looked up by its piece's index, because the list is sorted by quality and does
    // not follow the order of the cases.
    UILingLongSaveItem* row = nullptr;
    for (UILingLongSaveItem* r : Rows())
      if (r->data->index == c.index) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtDesc1->text(), c.desc);
    EXPECT_EQ(On(row->wearFlag), c.worn);
    EXPECT_EQ(row->uiItem->Index(), c.index);
  }
}

TEST_F(TowerStore, AnUnwornPieceIsStoredAtOnceIntoTheTappedSlot) {
  const int sword = AddPiece(40002);
  JianMu(1);
  OpenStore(101);
  ASSERT_EQ(Rows().size(), 1u);
  UILingLongSaveItem* row = Rows()[0];
  toasts.clear();
  TapButton(row, row->btnSave);
  EXPECT_EQ(toasts, std::vector<std::string>{"存入<#5679ff>青钢剑</color>"});
  // The piece keeps its index on the way into the tower and leaves the bag, so it exists in one
  // place only.
  EXPECT_EQ(tower().GetSlotSaveItem(101)->index, sword);
  EXPECT_EQ(purse().GetItemWithIndex(sword), nullptr);
  // The same row object switches its buttons in place; the list is not built again after storing.
  EXPECT_TRUE(On(row->btnGet) && On(row->saveFlag) && !On(row->btnSave));
  EXPECT_EQ(Obj(kDialog), nullptr);
}

TEST_F(TowerStore, AWornPieceAsksFirstCancelKeepsItAndConfirmTakesItOffAndStoresIt) {
  struct Kind {
    int item;
    bool weapon;
    std::string name;
  };
  for (const Kind& kind : {Kind{40001, true, "<#E95353>铁剑</color>"}, Kind{41001, false, "<#519d2d>布甲</color>"}}) {
    SCOPED_TRACE(kind.name);
    // The previous kind left its piece in slot 101, the one unlocked slot. Without this reset the
    // second kind would find the tower full and never be asked about.
    tower().InitData();
    const int piece = AddPiece(kind.item);
    if (kind.weapon) equipment().EquipWeapon(piece);
    else equipment().EquipHuJia(piece);
    auto worn = [&] { return kind.weapon ? equipment().GetEquipWeaponIndex() : equipment().GetEquipHuJiaIndex(); };
    JianMu(1);
    // Loads a new scene, so the store panel of the previous kind is gone and the rows belong to
    // this one.
    Enter();
    OpenStore(101);
    UILingLongSaveItem* row = nullptr;
    for (UILingLongSaveItem* r : Rows())
      if (r->data->index == piece) row = r;
    ASSERT_NE(row, nullptr);
    struct Step {
      const char* answer;
      bool stored;
    };
    // Cancel comes first because it has to leave everything as it was, which lets the confirm step
    // start from the same row and the same worn piece.
    for (const Step& step : {Step{"CancelBtn", false}, Step{"ConfirmBtn", true}}) {
      SCOPED_TRACE(step.answer);
      toasts.clear();
      TapButton(row, row->btnSave);
      ASSERT_NE(Obj(kDialog), nullptr);
      EXPECT_EQ(h.Text(std::string(kDialog) + "/Bg/Title"), "注意");
      EXPECT_EQ(h.Text(std::string(kDialog) + "/Bg/Ps"), kind.name + "穿着呢，存吗");
      // An empty slot still returns a record, so emptiness is read from its `configId`. Nothing
      // may be stored while the question is open.
      EXPECT_FALSE(tower().GetSlotSaveItem(101)->configId > 0);
      TapAndSettle(std::string(kDialog) + "/Bg/" + step.answer);
      EXPECT_EQ(Obj(kDialog), nullptr);
      EXPECT_EQ(tower().GetSlotSaveItem(101)->index == piece, step.stored);
      // An index of 0 means that nothing is worn in that place.
      EXPECT_EQ(worn(), step.stored ? 0 : piece);
      EXPECT_EQ(On(row->saveFlag), step.stored);
      EXPECT_EQ(On(row->wearFlag), !step.stored);
      // Taking the piece off toasts what the hero loses; the store's toast comes last.
      if (step.stored) {
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back(), "存入" + kind.name);
      } else {
        EXPECT_TRUE(toasts.empty());
      }
    }
  }
}

TEST_F(TowerStore, WithEveryUnlockedSlotFullTheStoreButtonOnlyToasts) {
  const int first = AddPiece(40002);
  const int red = AddPiece(40001);
  AddPiece(18001);
  // One of the pieces left is worn, which shows that a full tower is noticed before the question
  // about worn pieces: no dialog opens for it.
  equipment().EquipWeapon(red);
  JianMu(1);
  StoreDirect(101, first);
  OpenStore(101);
  for (UILingLongSaveItem* row : Rows()) {
    // The stored piece's row has no button for storing to tap.
    if (On(row->btnGet)) continue;
    SCOPED_TRACE(row->txtName->text());
    toasts.clear();
    TapButton(row, row->btnSave);
    EXPECT_EQ(toasts, std::vector<std::string>{"塔满了"});
    EXPECT_EQ(Obj(kDialog), nullptr);
    EXPECT_TRUE(On(row->btnSave));
  }
  EXPECT_EQ(equipment().GetEquipWeaponIndex(), red);
  EXPECT_EQ(tower().GetSavingItemList().size(), 1u);
}

TEST_F(TowerStore, StoringFromATakenSlotFillsTheFirstFreeUnlockedSlot) {
  const int first = AddPiece(40002), second = AddPiece(18001);
  tower().UnlockSlot(101);
  tower().UnlockSlot(102);
  StoreDirect(101, first);
  // Opened through 101, which is already taken. The tapped slot is used when it is free; here the
  // piece has to move on to 102.
  OpenStore(101);
  for (UILingLongSaveItem* row : Rows())
    if (row->data->index == second) TapButton(row, row->btnSave);
  EXPECT_EQ(tower().GetSlotSaveItem(101)->index, first);
  EXPECT_EQ(tower().GetSlotSaveItem(102)->index, second);
}

TEST_F(TowerStore, TakingOutNeedsRoomInTheBagAndGivesTheRowThePiecesNewIndex) {
  const int sword = AddPiece(40002);
  StoreDirect(101, sword);
  // Comes after the sword has left for the tower, so the ores alone fill the bag and the sword has
  // no place to return to.
  for (int i = 0; i < 4; ++i) AddPiece(18001);  // the bag's 4 places
  OpenStore(101);
  UILingLongSaveItem* row = nullptr;
  for (UILingLongSaveItem* r : Rows())
    if (r->data->index == sword) row = r;
  ASSERT_NE(row, nullptr);
  toasts.clear();
  TapButton(row, row->btnGet);
  EXPECT_EQ(toasts, std::vector<std::string>{"包满了"});
  // A refused take-out leaves the piece in its slot under its old index, and the row keeps its
  // button for another try.
  EXPECT_EQ(tower().GetSlotSaveItem(101)->index, sword);
  EXPECT_TRUE(On(row->btnGet));
  // One place freed: the piece comes back under a new running index.
  purse().SubValue(18001, 1, true);
  toasts.clear();
  TapButton(row, row->btnGet);
  EXPECT_EQ(toasts, std::vector<std::string>{"取出<#5679ff>青钢剑</color>"});
  EXPECT_FALSE(tower().GetSlotSaveItem(101)->configId > 0);
  ASSERT_NE(row->data, nullptr);
  EXPECT_NE(row->data->index, sword);
  // The row now has to hold the bag's own record; the one it showed before belonged to the tower.
  EXPECT_EQ(purse().GetItemWithIndex(row->data->index), row->data);
  EXPECT_EQ(row->uiItem->Index(), row->data->index);
  EXPECT_TRUE(On(row->btnSave) && !On(row->btnGet) && !On(row->saveFlag));
  EXPECT_TRUE(Store()->saveItemIndexList.empty());
}

TEST_F(TowerStore, RowsDoNotFollowTheTowersChangesWhileOpen) {
  const int sword = AddPiece(40002);
  JianMu(1);
  OpenStore(101);
  ASSERT_EQ(Rows().size(), 1u);
  // Asserted to succeed, so the unchanged row below cannot be explained by a store that failed.
  ASSERT_TRUE(tower().AddItemToSlot(101, purse().GetItemWithIndex(sword)));
  Settle(5);
  EXPECT_TRUE(On(Rows()[0]->btnSave));
  EXPECT_FALSE(On(Rows()[0]->saveFlag));
}

TEST_F(TowerStore, AStoredPieceOutlivesARebirthAndComesBackWithItsStars) {
  const int sword = AddPiece(40002);
  SetStars(sword, 3);
  JianMu(1);
  OpenStore(101);
  TapButton(Rows()[0], Rows()[0]->btnSave);
  ASSERT_EQ(tower().GetSlotSaveItem(101)->index, sword);
  PlayerData::Instance().Restart();
  EXPECT_EQ(tower().GetSlotSaveItem(101)->index, sword);
  EXPECT_EQ(tower().GetSlotSaveItem(101)->configId, 40002);
  // Star records are kept by piece index, so the stored sword's record has to survive the rebirth
  // under the old index for the stars to be found again.
  EXPECT_EQ(equipment().GetStrongerXing(sword), 3);
  // The scene still shows the panels of the life before, so it is loaded anew.
  Enter();
  OpenTower();
  EXPECT_EQ(Slot(101)->uiItem->Index(), sword);
  TapAndSettle(SlotPath(101));
  ASSERT_EQ(Rows().size(), 1u);
  TapButton(Rows()[0], Rows()[0]->btnGet);
  // Read only after the tap, since taking the piece out replaces the row's data.
  const int back = Rows()[0]->data->index;
  EXPECT_NE(back, sword);
  EXPECT_EQ(purse().GetItemIdWithIndex(back), 40002);
  // The stars have to move from the old index to the new one; a record left under the old index
  // would make this piece plain.
  EXPECT_EQ(equipment().GetStrongerXing(back), 3);
}

}  // namespace
}  // namespace tower_test
