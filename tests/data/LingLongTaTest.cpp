// The storage tower on the equipment fixture tables: slots 101, 102 and 201 in that order,
// unlocked with 1, 2 and 3 剑木 (currency 9).
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "support/data/EquipFixture.h"

namespace {
using E = CV_EventType;
using testing_support::EquipFixture;

// Drives the tower together with the bag and the stars, since storing moves a piece out of the bag
// and taking it out creates a new one.
class StorageTower : public EquipFixture {
 protected:
  void JianMu(int n) { Cur().AddValue(CurrencyEnum::JianMu, mpz_class(n), true); }
};

// Only the next locked slot can be red, and only when enough 剑木 is held. Unlocking by UnlockSlot
// spends nothing here: the 2 held at the start are still there for slot 102, and one more makes
// the 3 that slot 201 needs.
TEST_F(StorageTower, TheRedDotLooksOnlyAtTheNextSlotInTableOrder) {
  // True with no slot unlocked at all: the answer means that no unlocked slot is free.
  EXPECT_TRUE(Tower().CheckMax());
  EXPECT_FALSE(Tower().CheckRed("all"));  // the first slot costs 1
  JianMu(2);
  struct Case {
    std::vector<int> unlocked;
    std::vector<std::pair<std::string, bool>> answers;
  };
  // The rows build on each other, as slots stay unlocked. Unlocking 101 again in the last row has
  // no effect on the answers.
  const Case cases[] = {
      {{}, {{"all", true}, {"101", true}, {"102", false}, {"201", false}, {"", false}, {"x", false}}},
      {{101}, {{"all", true}, {"101", false}, {"102", true}, {"201", false}}},
      {{101, 102}, {{"all", false}, {"201", false}}},  // 3 needed, 2 held
  };
  for (const Case& k : cases) {
    for (int slot : k.unlocked) Tower().UnlockSlot(slot);
    for (const auto& [type, red] : k.answers) {
      SCOPED_TRACE("\"" + type + "\" after " + std::to_string(k.unlocked.size()) + " unlocked");
      EXPECT_EQ(Tower().CheckRed(type), red);
    }
  }
  JianMu(1);
  EXPECT_TRUE(Tower().CheckRed("201"));
  Tower().UnlockSlot(201);
  EXPECT_FALSE(Tower().CheckRed("all"));  // no slot left
}

// The first row has no predecessor and may always be unlocked, whereas an id missing from the
// table may not.
TEST_F(StorageTower, ASlotUnlocksAfterThePreviousRowsSlotOnly) {
  EXPECT_FALSE(Tower().CheckLastSlotUnlock(999));
  EXPECT_TRUE(Tower().CheckLastSlotUnlock(101));
  EXPECT_FALSE(Tower().CheckLastSlotUnlock(102));
  Tower().UnlockSlot(101);
  EXPECT_TRUE(Tower().CheckLastSlotUnlock(102));
  EXPECT_TRUE(Tower().isUnlock(101));
  EXPECT_TRUE(SavedAndFlush(DataEnum::LingLongTa));
  EXPECT_EQ(events.Count(E::LingLongItemStateChange), 1u);
  // An unlocked slot unlocks again without a second record, still saving and raising.
  Tower().UnlockSlot(101);
  EXPECT_EQ(Tower()._Data.list.size(), 1u);
  EXPECT_TRUE(SavedAndFlush(DataEnum::LingLongTa));
  // The recorder still holds the first event, so 2 means one more was raised.
  EXPECT_EQ(events.Count(E::LingLongItemStateChange), 2u);
  EXPECT_EQ(fake().stored["LingLongTa"],
            R"({"list":[{"slotId":101,"saveItem":{"configId":0,"index":0,"cnt":0,"bigCnt":"0","unlock":true,"isNew":false}}]})");
}

// A chosen slot that is taken does not refuse the piece: b asks for 101 and lands in 102. A piece
// leaves the bag only once a slot has accepted it.
TEST_F(StorageTower, StoringFillsTheChosenSlotElseTheFirstEmptyOneElseAnswersFalse) {
  Tower().UnlockSlot(101);
  Tower().UnlockSlot(102);
  const int a = Add(40002), b = Add(40004), c = Add(41001);
  Settle();
  EXPECT_TRUE(Tower().AddItemToSlot(101, Cur().GetItemWithIndex(a)));
  EXPECT_TRUE(Tower().AddItemToSlot(101, Cur().GetItemWithIndex(b)));
  EXPECT_EQ(Tower().GetSlotSaveItem(101)->index, a);
  EXPECT_EQ(Tower().GetSlotSaveItem(102)->index, b);
  EXPECT_EQ(Cur().GetItemWithIndex(a), nullptr);
  EXPECT_EQ(Cur().GetItemWithIndex(b), nullptr);
  EXPECT_TRUE(Tower().CheckMax());
  Settle();
  // Both slots are full, so c stays in the bag. The tower is still saved and its event raised
  // although the answer is false.
  EXPECT_FALSE(Tower().AddItemToSlot(102, Cur().GetItemWithIndex(c)));
  EXPECT_NE(Cur().GetItemWithIndex(c), nullptr);
  EXPECT_TRUE(SavedAndFlush(DataEnum::LingLongTa));
  EXPECT_EQ(TakeEvents({E::LingLongItemStateChange}), std::vector<E>{E::LingLongItemStateChange});
  // A slot not unlocked yet is unlocked by storing into it.
  EXPECT_TRUE(Tower().AddItemToSlot(201, Cur().GetItemWithIndex(c)));
  EXPECT_TRUE(Tower().isUnlock(201));
  std::vector<int> stored;
  for (const auto& rec : Tower().GetSavingItemList()) stored.push_back(rec->index);
  // The list follows the slot order 101, 102, 201.
  EXPECT_EQ(stored, (std::vector<int>{a, b, c}));
}

// The stars are kept by index, so taking the piece out has to move its record from the old index
// to the new one and leave nothing behind.
TEST_F(StorageTower, AStoredPieceComesBackUnderANewIndexWithItsStars) {
  Add(50002);  // ShouYi 10
  // Pays for three attempts at 1000 each, and the trinket above supplies the ShouYi without which
  // they would be refused.
  Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(100000), true);
  const int piece = Add(40004);
  for (int i = 0; i < 3; ++i) {
    engine::Random::SetScript({0.0f});
    ASSERT_TRUE(Eq().ExecuteStronger(piece));
  }
  Tower().UnlockSlot(101);
  ASSERT_TRUE(Tower().AddItemToSlot(101, Cur().GetItemWithIndex(piece)));
  Settle();
  // The argument is the index of the stored piece and not the slot id.
  std::shared_ptr<CurrencyItem> back = Tower().GetOutItemFromSlot(piece);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->index, piece);
  EXPECT_EQ(back->configId, 40004);
  EXPECT_EQ(Cur().GetItemIdWithIndex(back->index), 40004);
  EXPECT_EQ(Eq().GetStrongerXing(back->index), 3);
  EXPECT_EQ(Eq().GetStrongerXing(piece), 0);
  EXPECT_FALSE(Tower().CheckMax());
  EXPECT_TRUE(SavedAndFlush(DataEnum::LingLongTa));
  EXPECT_EQ(events.Count(E::LingLongItemStateChange), 1u);
  EXPECT_NE(fake().stored["Equipment"].find(R"({"itemIndex":)" + std::to_string(back->index) + R"(,"strongerXing":3})"),
            std::string::npos);
}

TEST_F(StorageTower, TakingOutAnIndexNoSlotHoldsChangesNothing) {
  Tower().UnlockSlot(101);
  Settle();
  EXPECT_EQ(Tower().GetOutItemFromSlot(12345), nullptr);
  EXPECT_FALSE(SavedAndFlush(DataEnum::LingLongTa));
  EXPECT_EQ(events.Count(E::LingLongItemStateChange), 0u);
}

// The slot may be emptied only after the bag has really taken the piece. Here the count of 0 makes
// the bag add nothing, so the record must stay, null is answered and nothing is saved, or the
// piece would be lost.
TEST_F(StorageTower, APieceTheBagDoesNotTakeBackStaysStored) {
  // A stored record of no pieces: the bag adds nothing for it.
  fake().stored["LingLongTa"] =
      R"({"list":[{"slotId":101,"saveItem":{"configId":40002,"index":77,"cnt":0,"bigCnt":"0","unlock":true,"isNew":false}}]})";
  // Rebuilds the modules so that the planted document is loaded in place of the tower built by the
  // fixture.
  PlayerData::ResetInstance();
  Build().CtorLastCheck();
  Settle();
  // Compared afterwards to show that no half-made record was left in the bag.
  const auto itemsBefore = Cur().GetAllItems().size();
  EXPECT_EQ(Tower().GetOutItemFromSlot(77), nullptr);
  EXPECT_EQ(Tower().GetSlotSaveItem(101)->index, 77);
  EXPECT_EQ(Tower().GetSavingItemList().size(), 1u);
  EXPECT_EQ(Cur().GetAllItems().size(), itemsBefore);
  EXPECT_TRUE(log.Contains("could not put the piece of index 77"));
  EXPECT_FALSE(SavedAndFlush(DataEnum::LingLongTa));
}

// A save may describe an empty slot in three ways: a null item, no item member, or a record with
// configId 0. All three must load as an unlocked slot with a non-null record, so callers can read
// configId without a null check.
TEST_F(StorageTower, AnEmptySlotReadsFromADefaultRecordNullOrNoMember) {
  fake().stored["LingLongTa"] = R"({"list":[{"slotId":101,"saveItem":null},{"slotId":102},)"
                                R"({"slotId":201,"saveItem":{"configId":0,"index":0,"cnt":0}}]})";
  PlayerData::ResetInstance();
  Build().CtorLastCheck();
  for (int slot : {101, 102, 201}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(Tower().isUnlock(slot));
    ASSERT_NE(Tower().GetSlotSaveItem(slot), nullptr);
    EXPECT_EQ(Tower().GetSlotSaveItem(slot)->configId, 0);
  }
  EXPECT_FALSE(Tower().CheckMax());
  EXPECT_TRUE(Tower().GetSavingItemList().empty());
  const int piece = Add(40002);
  // Slot 102 had no item member in the save, so this shows that such a slot can also be filled.
  EXPECT_TRUE(Tower().AddItemToSlot(102, Cur().GetItemWithIndex(piece)));
  EXPECT_EQ(Tower().GetSlotSaveItem(102)->index, piece);
}

}  // namespace
