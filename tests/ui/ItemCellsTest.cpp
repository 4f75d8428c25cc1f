/*
 * Checks what item cells, the item card, icons, currency boxes, cost lines, prices and grey
 * buttons show for given items and holdings. A cell is filled through Init, from a bare id or from
 * a bag record, and a tap then opens the card at kPanel. The card, templates and effects need some
 * frames to arrive, so tests step the harness and assert that the object exists before reading it.
 * Tables of cases run through fixtures that join Cells with one case struct. Pieces, the worn
 * weapon and the purse are shared data, set up before the display that reads them is opened or
 * refreshed.
 */
#include <gtest/gtest.h>

#include "ItemWorld.h"
#include "core/GlobalFunc.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/ColorUtility.h"
#include "engine/host/Automation.h"
#include "engine/ui/Button.h"
#include "data/Bag.h"
#include "ui/ColorText.h"
#include "ui/CurrencyBox.h"
#include "ui/FontIcon.h"
#include "ui/ItemIcon.h"
#include "ui/UIItem.h"
#include "ui/UIItemDetailPanel.h"
#include "ui/UIItemResumeState.h"
#include "ui/UIResumeButton.h"

namespace item_test {
namespace {

using engine::Color;
using engine::GameObject;

// Where an open card sits in the scene. Looking this path up gives null while no card is open,
// which is how a refused tap is recognised.
const char* kPanel = "Canvas/OpenPanelMgr/UIItemDetailPanel";

// The parser's result flag is dropped, so a mistyped colour here would not be reported as such;
// pass well-formed text.
Color Hex(const char* text) {
  Color c;
  engine::ColorUtility::TryParseHtmlString(text, c);
  return c;
}

class Cells : public ItemWorld {
 protected:
  UIItem* Cell(const std::string& name) { return Comp<UIItem>("Canvas/Hud/Cells/" + name); }
  // Looks the card up again at each call. Do not keep the pointer across a Close, since the next
  // opening may bring another object.
  UIItemDetailPanel* Panel() { return Comp<UIItemDetailPanel>(kPanel); }
  // Opens the item card as a tap on a cell opens it.
  UIItemDetailPanel* OpenCard(int itemId, int index) {
    UIItem* cell = Cell("Sword");
    CurrencyItem rec;
    rec.configId = itemId;
    rec.index = index;
    // An index of 0 or more fills the cell from a record, with the flag that hands the piece on to
    // the card. With -1 the cell gets the bare id, so the card knows the kind of item but no
    // particular piece.
    if (index >= 0) cell->Init(&rec, true);
    else cell->Init(itemId);
    cell->OnClick();
    // The card needs a few frames to appear; if it has not, the result is null, which callers
    // assert against.
    h.Step(kFrame, 3);
    return Panel();
  }
};

// --- Icon placement by item kind ---

struct Placement {
  int before;  // what the cell showed first (0: nothing)
  int id;
  float scale;
  // Expected turn about z in degrees: -30 for the swords and the spear, 0 for everything else in
  // the table.
  float turn;
  engine::Vec2 pos;
  // Padding and softness belong to the mask around the icon; only the spear's row has values other
  // than zero.
  engine::Vec4 padding;
  engine::Vec2 softness;
};

class IconPlacement : public Cells, public ::testing::WithParamInterface<Placement> {};

TEST_P(IconPlacement, FollowsTheKindOfItem) {
  const Placement& c = GetParam();
  UIItem* cell = Cell("Spear");
  // A first item puts the cell into another layout, so the second Init has to reset whatever the
  // first one changed.
  if (c.before) cell->Init(c.before);
  cell->Init(c.id);
  engine::RectTransform* icon = cell->imgIcon->rectTransform();
  EXPECT_FLOAT_EQ(icon->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(icon->localScale().y, c.scale);
  EXPECT_FLOAT_EQ(icon->localRotationZ(), c.turn);
  EXPECT_EQ(icon->anchoredPosition, c.pos);
  EXPECT_EQ(cell->iconMask->padding, c.padding);
  EXPECT_EQ(cell->iconMask->softness, c.softness);
}

// The icon position shared by every row but the one that ends on the spear.
const engine::Vec2 kNormal{0, 10};
// The last three rows start from the spear, which changes the most. With silver after it, the
// scale must go from 0.7 to 1.2, the turn from -30 to 0, the position from (-27, -37) to (0, 10),
// and the mask's padding and softness back to zero.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IconPlacement,
    ::testing::Values(Placement{0, 1, 1.2f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},           // silver
                      Placement{0, 12, 1.2f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},          // ingots
                      Placement{0, 2, 0.45f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},          // another currency
                      Placement{0, 18001, 0.45f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},      // material
                      Placement{0, 30020, 0.45f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},      // manual
                      Placement{0, 40001, 0.45f, -30, kNormal, {0, 0, 0, 0}, {0, 0}},    // sword
                      Placement{0, 10100, 0.45f, -30, kNormal, {0, 0, 0, 0}, {0, 0}},    // red sword
                      Placement{0, 40002, 0.7f, -30, {-27, -37}, {0, 35, 0, -50}, {0, 35}},  // spear
                      Placement{0, 41001, 0.45f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},      // armour
                      Placement{40002, 1, 1.2f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},       // spear, then silver
                      Placement{40002, 41001, 0.45f, 0, kNormal, {0, 0, 0, 0}, {0, 0}},  // spear, then armour
                      Placement{40002, 40001, 0.45f, -30, kNormal, {0, 0, 0, 0}, {0, 0}}));  // spear, then sword

TEST_F(Cells, AnEmptyCellShowsNoIconFrameNameOrCount) {
  UIItem* cell = Cell("Empty");
  // Filled first, so that the blanks below come from clearing the cell and not from a cell that
  // was never used.
  cell->Init(40002, 3);
  // With id 0 the count of 5 must not show either.
  cell->Init(0, 5);
  // Icon and frame are hidden by shrinking them to nothing, so this checks the size and not the
  // active flag.
  EXPECT_EQ(cell->imgIcon->rectTransform()->sizeDelta, engine::Vec2(0, 0));
  EXPECT_EQ(cell->imgIcon->sprite, nullptr);
  EXPECT_EQ(cell->imgQuality->rectTransform()->sizeDelta, engine::Vec2(0, 0));
  EXPECT_EQ(cell->txtName->text(), "");
  EXPECT_EQ(cell->txtCnt->text(), "");
}

TEST_F(Cells, ABagPieceCountsOnceWithItsRunningIndex) {
  CurrencyItem rec;
  rec.configId = 40002;
  rec.index = 21;
  // The record claims 7, yet a piece of equipment counts as a single one, both in Cnt and in the
  // text.
  rec.cnt = 7;
  UIItem* cell = Cell("Spear");
  cell->Init(&rec, false);
  EXPECT_EQ(cell->Cnt(), 1);
  EXPECT_EQ(cell->Index(), 21);
  EXPECT_EQ(cell->txtCnt->text(), "1");
  // A null record is allowed and empties the cell.
  cell->Init(nullptr, false);
  EXPECT_EQ(cell->Id(), 0);
  EXPECT_EQ(cell->Cnt(), 0);
}

TEST_F(Cells, ACountShowsInMyriadUnits) {
  UIItem* cell = Cell("Silver");
  cell->Init(1, 123456);
  EXPECT_EQ(cell->txtCnt->text(), GlobalFunc::FormatNum(int64_t{123456}));
  // 123456 / 10000 is 12.3456, rounded to two decimals. The literal pins the format down, which
  // the comparison with FormatNum alone would not do.
  EXPECT_EQ(cell->txtCnt->text(), "12.35万");
}

TEST_F(Cells, AWhiteItemHasAFaintBlackFrameAndABlackName) {
  UIItem* cell = Cell("Sword");
  cell->Init(40001);
  // The white frame is black at 0.4 opacity while the name is full black. The spear below uses one
  // and the same colour for both.
  EXPECT_EQ(cell->imgQuality->color, Color(0, 0, 0, 0.4f));
  EXPECT_EQ(cell->txtName->text(), "<#000000>铁剑</color>");
  cell->Init(40002);
  EXPECT_EQ(cell->imgQuality->color, Hex("#5679ff"));
  EXPECT_EQ(cell->txtName->text(), "<#5679ff>长枪</color>");
}

TEST_F(Cells, AMissingPictureShowsAPlaceholderNamedByItsAddress) {
  UIItem* cell = Cell("Spear");
  cell->Init(40002);
  // No frame is stepped: the placeholder is there as soon as Init returns. It carries the address
  // as its name, which lets other tests tell which picture was asked for.
  ASSERT_NE(cell->imgIcon->sprite, nullptr);
  EXPECT_TRUE(cell->imgIcon->sprite->placeholder);
  EXPECT_EQ(cell->imgIcon->sprite->name, "Item/40002.png");
}

// The fixture's ore picture is there but is no picture.
TEST_F(Cells, APictureThatFailsToLoadLeavesTheIconAsItWas) {
  UIItem* cell = Cell("Material");
  // Gives the icon a known picture first, so that "as it was" can be checked. The failed load
  // leaves that picture alone, while the name still changes to the new item.
  cell->Init(40002);
  cell->Init(18001);
  h.Step(kFrame, 3);
  ASSERT_NE(cell->imgIcon->sprite, nullptr);
  EXPECT_EQ(cell->imgIcon->sprite->name, "Item/40002.png");
  EXPECT_EQ(cell->txtName->text(), "<#519d2d>铁矿</color>");
}

TEST_F(Cells, ATapOpensTheCardUnlessTheCellRefusesIt) {
  UIItem* cell = Cell("Spear");
  cell->Init(40002);
  cell->isCanShowItemDetail = false;
  cell->OnClick();
  h.Step(kFrame, 3);
  // The frames above would have been enough for a card to open, so null here means that the tap
  // was refused.
  EXPECT_EQ(Obj(kPanel), nullptr);
  cell->isCanShowItemDetail = true;
  cell->OnClick();
  h.Step(kFrame, 3);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->itemId, 40002);
  // The cell was filled from a bare id, so there is no piece to pass on.
  EXPECT_EQ(Panel()->itemIndex, -1);
}

// The flag goes in as Init's second argument; shown is the index the card must then report. Both
// rows use a record with index 33, so the flag alone decides between 33 and -1.
struct IndexCase {
  bool special;
  int shown;
};
class CardIndex : public Cells, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(CardIndex, TheCardGetsThePieceOnlyWhenTheCellSaysSo) {
  CurrencyItem rec;
  rec.configId = 40001;
  rec.index = 33;
  Cell("Sword")->Init(&rec, GetParam().special);
  Cell("Sword")->OnClick();
  h.Step(kFrame, 3);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->itemIndex, GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Both, CardIndex, ::testing::Values(IndexCase{true, 33}, IndexCase{false, -1}));

// The fixture scene end to end: a tap on the spear's cell, then the card in the dump.
TEST_F(Cells, TappingTheSpearCellShowsItsCardWithTheRequirement) {
  Cell("Spear")->Init(40002);
  h.Step(kFrame, 1);
  // Goes through the harness's tap on a scene path, where the other tests call OnClick on the cell
  // themselves.
  ASSERT_TRUE(h.Tap("Canvas/Hud/Cells/Spear"));
  h.Step(kFrame, 4);
  GameObject* panel = Obj(kPanel);
  ASSERT_NE(panel, nullptr);
  const std::string dump = engine::Automation::Dump(panel);
  EXPECT_NE(dump.find("Name [Text] \"长枪\""), std::string::npos) << dump;
  // The number is the spear art required; it is red because the fixture hero has none.
  EXPECT_NE(dump.find("Need [Text] \"需要枪意<#A30000>30</color>\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("FromTips [Text] \"商店购买\""), std::string::npos) << dump;
}

// --- The red-equipment effect keeps to one ---

int LiveChildren(GameObject* g) {
  int n = 0;
  // An effect that was replaced but is still waiting for its destruction does not count.
  for (int i = 0; i < g->childCount(); ++i) n += g->GetChild(i)->IsDestroyPending() ? 0 : 1;
  return n;
}

TEST_F(Cells, ARedCellRedrawnHoldsOneEffectInItsColour) {
  UIItem* cell = Cell("Red");
  cell->Init(10100);
  // The second Init comes before the first effect has arrived, so two requests are under way and
  // only one effect may stay.
  cell->Init(10100);
  h.Step(kFrame, 3);
  GameObject* holder = cell->effectRoot.get();
  EXPECT_TRUE(holder->activeSelf());
  ASSERT_EQ(LiveChildren(holder), 1);
  // Asks the cell for its effect at each call, because a redraw may put a new object in its place.
  auto tint = [&] { return cell->Effect()->GetComponentInChildren<engine::SkeletonGraphic>(true)->color; };
  EXPECT_EQ(tint(), Hex("#8EE7EA"));
  cell->Init(11100);
  h.Step(kFrame, 3);
  EXPECT_EQ(LiveChildren(holder), 1);
  EXPECT_EQ(tint(), Hex("#FF963E"));
  cell->Init(40001);
  h.Step(kFrame, 2);
  // Counts all children, pending ones too: after two frames the old effect must be gone
  // altogether, not merely marked.
  EXPECT_EQ(holder->childCount(), 0);
  EXPECT_EQ(cell->Effect(), nullptr);
}

TEST_F(Cells, AnEffectThatArrivesAfterTheCellChangedIsDropped) {
  UIItem* cell = Cell("Red");
  cell->Init(10100);
  cell->Init(40002);  // before the effect has arrived
  h.Step(kFrame, 3);
  EXPECT_EQ(cell->effectRoot->childCount(), 0);
}

// --- The item card ---

struct StarCase {
  int stars;
  bool shown;
  // Each star is 32 units wide and the count starts over after every fifth: 5 stars give 160, 6
  // give 32, 10 give 160 again.
  float width;
  const char* colour;
};
class CardStars : public Cells, public ::testing::WithParamInterface<StarCase> {};

TEST_P(CardStars, ShowOneToFiveStarsInTheColourOfTheirBand) {
  const StarCase& c = GetParam();
  const int piece = AddPiece(40001);
  // With zero stars the piece stays as AddPiece made it, which covers a piece that was never
  // strengthened.
  if (c.stars) SetStars(piece, c.stars);
  UIItemDetailPanel* card = OpenCard(40001, piece);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->equipXing->gameObject()->activeSelf(), c.shown);
  // A hidden row has no width or colour worth checking, so the 0 and the empty colour of that case
  // are not used.
  if (!c.shown) return;
  EXPECT_FLOAT_EQ(card->equipXing->sizeDelta.x, c.width);
  EXPECT_EQ(card->equipXing->GetComponent<engine::Image>()->color, Hex(c.colour));
}
// The cases sit on the edges of the bands: 5 is the last black star, 6 and 10 are the first and
// last of the next colour, and 11 and 26 each open a band with a single star.
INSTANTIATE_TEST_SUITE_P(Counts, CardStars,
                         ::testing::Values(StarCase{0, false, 0, ""}, StarCase{5, true, 160, "#000000"},
                                           StarCase{6, true, 32, "#519d2d"}, StarCase{10, true, 160, "#519d2d"},
                                           StarCase{11, true, 32, "#5679ff"}, StarCase{26, true, 32, "#E95353"}));


TEST_F(Cells, TheCardWithoutAPieceShowsNoStarsAndNoBonus) {
  const int piece = AddPiece(40001);
  // The hero's own sword has six stars, but the card is opened for the kind of item and must not
  // pick that piece up. The line stays at the base value of 10 instead of the 50 such a piece
  // would show.
  SetStars(piece, 6);
  UIItemDetailPanel* card = OpenCard(40001, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->equipXing->gameObject()->activeSelf());
  EXPECT_EQ(card->txtDesc1->text(), "攻击+10");
}

struct BonusCase {
  int itemId;
  int stars;
  const char* line;
};
class CardBonus : public Cells, public ::testing::WithParamInterface<BonusCase> {};

// Sword bands: 5 a star up to 5 stars, 15 a star from the sixth; armour: 4 a star.
TEST_P(CardBonus, TheAttributeLineAddsThePiecesStrengthening) {
  const BonusCase& c = GetParam();
  const int piece = AddPiece(c.itemId);
  // Zero stars are written explicitly here, while the star test leaves them unset.
  SetStars(piece, c.stars);
  UIItemDetailPanel* card = OpenCard(c.itemId, piece);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtDesc1->text(), c.line);
}
// The sword starts at 10: three stars add 3 x 5 for 25, and six add 5 x 5 + 15 for 50. The armour
// starts at 8, and 3 x 4 brings it to 20.
INSTANTIATE_TEST_SUITE_P(Pieces, CardBonus,
                         ::testing::Values(BonusCase{40001, 0, "攻击+10"}, BonusCase{40001, 3, "攻击+25"},
                                           BonusCase{40001, 6, "攻击+50"}, BonusCase{41001, 3, "内力+20"}));

// The line is compared only where shown is true, so the other rows leave it empty.
struct NeedCase {
  int itemId;
  bool shown;
  const char* line;
};
class CardNeed : public Cells, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(CardNeed, TheRequirementLineShowsForEquipmentWithANeedAndForEveryManual) {
  const NeedCase& c = GetParam();
  UIItemDetailPanel* card = OpenCard(c.itemId, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtNeed->gameObject()->activeSelf(), c.shown);
  if (c.shown) {
    // The number in the line is the requirement, not what the hero has; the comparison shows in
    // the colour alone. Having exactly enough counts, so 0 against a need of 0 is green, while 0
    // against 30 is red.
    EXPECT_EQ(card->txtNeed->text(), c.line);
  }
}
// The fixture hero has no spear art (0 against 30), far less than 5000 root bone, and at
// least 0 of anything.
INSTANTIATE_TEST_SUITE_P(Items, CardNeed,
                         ::testing::Values(NeedCase{40002, true, "需要枪意<#A30000>30</color>"},
                                           NeedCase{40001, false, ""},   // equipment without a need
                                           NeedCase{41001, false, ""},   // armour without a need
                                           NeedCase{30010, true, "需要根骨<#5D9343>0</color>"},  // a manual at 0
                                           NeedCase{30020, true, "需要根骨<#A30000>5000</color>"},
                                           NeedCase{30011, false, ""},   // a page that teaches nothing
                                           NeedCase{18001, false, ""},
                                           NeedCase{1, false, ""}));

TEST_F(Cells, TheRequirementTurnsGreenOnceTheHeroHasIt) {
  // The red sword needs 50 attack: more than the starting art gives, less than with the
  // red sword's own 100 on top.
  UIItemDetailPanel* card = OpenCard(10100, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtNeed->text(), "需要攻击<#A30000>50</color>");
  // The first card is closed and given two frames to go, so that the next lookup at the same path
  // finds the newly opened one.
  Obj(kPanel)->GetComponent<UIItemDetailPanel>()->Close();
  h.Step(kFrame, 2);
  const int piece = AddPiece(10100);
  // Owning the sword is not what the test is after: it is worn, so that its 100 attack goes into
  // the hero's total.
  equipment().EquipWeapon(piece);
  card = OpenCard(10100, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtNeed->text(), "需要攻击<#5D9343>50</color>");
}

TEST_F(Cells, TheCardShowsTypeUniquenessLearningOwnedAmountAndSource) {
  // Two copies, so that the owned amount of 2 differs from a plain yes or no.
  AddPiece(30020);
  AddPiece(30020);
  UIItemDetailPanel* card = OpenCard(30020, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtName->text(), "太极剑法");
  EXPECT_EQ(card->txtlittleType->text(), "秘籍（唯一）");
  EXPECT_EQ(card->txtHaveCnt->text(), "2");
  EXPECT_EQ(card->fromtips->text(), "合成获得");
  // Two copies are in the bag, yet the flag stays off: it follows what has been learned, not what
  // is owned.
  EXPECT_FALSE(card->learnFlag->activeSelf());
  EXPECT_TRUE(card->talentObj->activeSelf());
  card->Close();
  h.Step(kFrame, 2);
  // The starting art is learned; silver shows in myriad units.
  card = OpenCard(30010, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->learnFlag->activeSelf());
  EXPECT_EQ(card->txtlittleType->text(), "秘籍");
  card->Close();
  h.Step(kFrame, 2);
  // Takes out whatever the purse holds before adding the exact amount, so the fixture's starting
  // silver plays no part.
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class(250000), false);
  card = OpenCard(1, -1);
  ASSERT_NE(card, nullptr);
  // 250000 / 10000 is exactly 25, and no decimals are shown then.
  EXPECT_EQ(card->txtHaveCnt->text(), "25万");
  EXPECT_FALSE(card->talentObj->activeSelf());
  EXPECT_FALSE(card->txtNeed->gameObject()->activeSelf());
}

TEST_F(Cells, CombinationMaterialsAreGreenWhenOwned) {
  AddPiece(30012);
  UIItemDetailPanel* card = OpenCard(30011, -1);
  ASSERT_NE(card, nullptr);
  // The three material texts share a parent, and the list is shown or hidden by switching that
  // parent.
  EXPECT_TRUE(card->txtJuan1->gameObject()->parent()->activeSelf());
  EXPECT_EQ(card->txtJuan1->color, Color(1, 1, 1, 1));
  // The second material is the one just added. The first stays white because the card was opened
  // without a piece of 30011 in the bag.
  EXPECT_EQ(card->txtJuan2->color, Hex("#5D9343"));
  EXPECT_EQ(card->txtJuan3->color, Color(1, 1, 1, 1));
  card->Close();
  h.Step(kFrame, 2);
  // Ore is a material of the recipe but no manual: no list, the colours still follow.
  AddPiece(18001);
  card = OpenCard(18001, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->txtJuan1->gameObject()->parent()->activeSelf());
  EXPECT_EQ(card->txtJuan3->color, Hex("#5D9343"));
}

TEST_F(Cells, RedEquipmentShowsItsTipAndEffectOnTheCard) {
  UIItemDetailPanel* card = OpenCard(10100, -1);
  ASSERT_NE(card, nullptr);
  // The card is open by now, but its effect is loaded separately and needs further frames.
  h.Step(kFrame, 3);
  EXPECT_TRUE(Obj(std::string(kPanel) + "/animaNode/BG/tips") != nullptr);
  EXPECT_TRUE(card->effectRoot->activeSelf());
  EXPECT_EQ(LiveChildren(card->effectRoot.get()), 1);
  // The animation sits on the icon's parent, not on the icon itself.
  auto* anim = card->imgIcon->gameObject()->parent()->GetComponent<engine::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying());
  card->Close();
  h.Step(kFrame, 2);
  // A plain item straight after the red one shows that tip, effect and animation do not carry over
  // to the next card.
  card = OpenCard(40002, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Obj(std::string(kPanel) + "/animaNode/BG/tips"), nullptr);  // inactive
  EXPECT_FALSE(card->effectRoot->activeSelf());
  EXPECT_FALSE(card->imgIcon->gameObject()->parent()->GetComponent<engine::Animation>()->isPlaying());
}

TEST_F(Cells, TheCombinationDotFollowsTheBagForThePieceShown) {
  Bag& bag = PlayerData::GetDataForId<Bag>(DataEnum::Bag);
  CurrencyItem rec;
  rec.configId = 30011;
  rec.index = AddPiece(30011);
  UIItem* cell = Cell("Manual");
  cell->Init(&rec, false);
  // Obj does not find inactive objects and the dot may be hidden, so it is reached through its
  // holder.
  GameObject* dot = Obj("Canvas/Hud/Cells/Manual/RedPoint")->FindChild("Dot");
  // The list holds item ids, whereas the dot is keyed by the piece's bag index written as text, as
  // the check below shows.
  bag.canCombineMateriaIdlList = {30011};
  cell->SetRedState();
  EXPECT_EQ(cell->combineRedPoint->type_, std::to_string(rec.index));
  EXPECT_TRUE(dot->activeSelf());
  bag.canCombineMateriaIdlList.clear();
  // Called again after the list changed, so that the dot is worked out from the emptied list.
  cell->SetRedState();
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(Cells, ResetEmptiesTheCellAndPutsTheIconBack) {
  UIItem* cell = Cell("Spear");
  // The spear turns the icon, shifts it and pads its mask, so it leaves the most for ResetUI to
  // undo.
  cell->Init(40002);
  cell->ResetUI();
  EXPECT_EQ(cell->Id(), 0);
  EXPECT_EQ(cell->txtName->text(), "");
  EXPECT_EQ(cell->imgIcon->rectTransform()->sizeDelta, engine::Vec2(0, 0));
  EXPECT_EQ(cell->imgQuality->rectTransform()->sizeDelta, engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(cell->imgIcon->transform()->localRotationZ(), 0);
  EXPECT_EQ(cell->imgIcon->rectTransform()->anchoredPosition, engine::Vec2(0, 10));
  EXPECT_EQ(cell->iconMask->padding, engine::Vec4(0, 0, 0, 0));
}

// The limit is the width the icon has to fit. With -1 there is no limit and the scale stays at 1.
struct IconCase {
  int id;
  float limit;
  float scale;
  float turn;
};
class Icons : public Cells, public ::testing::WithParamInterface<IconCase> {};

// Pictures the fixture lacks come as 100-unit placeholders.
TEST_P(Icons, AnIconFitsItsWidthAndTurnsWeapons) {
  const IconCase& c = GetParam();
  GameObject* g = GameObject::Create("Icon", Obj("Canvas/Hud"), true);
  // The Image goes on first, so that it is already there when ItemIcon is added.
  g->AddComponent<engine::Image>();
  auto* icon = g->AddComponent<ItemIcon>();
  // A turned weapon comes first, so the rows for armour, manual and silver prove that the turn is
  // taken back.
  icon->Refresh(40001, -1);
  icon->Refresh(c.id, c.limit);
  h.Step(kFrame, 2);
  EXPECT_EQ(icon->imgIcon->sprite->name, "Item/" + std::to_string(c.id) + ".png");
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(g->transform()->localRotationZ(), c.turn);
  icon->ZeroSize();
  EXPECT_EQ(g->rectTransform()->sizeDelta, engine::Vec2(0, 0));
}
// On a picture 100 units wide the scale is limit / 100: 50 gives 0.5 and 25 gives 0.25. A limit of
// 200 gives 2, so small pictures are enlarged as well.
INSTANTIATE_TEST_SUITE_P(Items, Icons,
                         ::testing::Values(IconCase{40002, 50, 0.5f, -30}, IconCase{10100, -1, 1, -30},
                                           IconCase{41001, 200, 2, 0}, IconCase{30020, 25, 0.25f, 0},
                                           IconCase{1, -1, 1, 0}));

TEST_F(Cells, ACurrencyBoxShowsAmountsWithSeparatorsAndOpensTheCard) {
  GameObject* made = nullptr;
  GlobalFunc::LoadTemplate("Common/CurrencyBox", Obj("Canvas/Hud"), [&made](GameObject* g) { made = g; });
  // The template was requested above but arrives only in the frames below, so the box must come up
  // with the amount set here.
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  // Passed as text because the number does not fit into a 32-bit long.
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class("1234567890123"), false);
  h.Step(kFrame, 3);
  ASSERT_NE(made, nullptr);
  auto* box = made->GetComponent<CurrencyBox>();
  EXPECT_EQ(box->cntShow->text(), "1,234,567,890,123");
  EXPECT_EQ(box->Icon->sprite->name, "Item/1.png");
  // It does not follow the purse by itself.
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class(1), false);
  EXPECT_EQ(box->cntShow->text(), "1,234,567,890,123");
  // Reads the purse anew, which picks up the one silver added since.
  box->ResetMyData();
  EXPECT_EQ(box->cntShow->text(), "1,234,567,890,124");
  // Shows the amount and prefix it is given, not what the purse holds, and switches the box to
  // another currency.
  box->ResetCurrencyBox(CurrencyEnum::JinYuanBao, 25000, "X");
  EXPECT_EQ(box->cntShow->text(), "X25,000");
  EXPECT_EQ(box->Icon->sprite->name, "Item/12.png");
  box->OnBoxClick();
  h.Step(kFrame, 3);
  ASSERT_NE(Panel(), nullptr);
  // The card follows the currency the box shows now, not the silver it started with.
  EXPECT_EQ(Panel()->itemId, 12);
  EXPECT_EQ(Panel()->txtName->text(), "金元宝");
}

TEST_F(Cells, ACurrencyIconShowsItsCurrency) {
  GameObject* g = GameObject::Create("Icon", Obj("Canvas/Hud"), true);
  auto* img = g->AddComponent<engine::Image>();
  auto* show = g->AddComponent<CurrencyIconShow>();
  h.Step(kFrame, 2);
  // Nothing has been set yet, so this is the picture of the currency the component starts with.
  EXPECT_EQ(img->sprite->name, "Item/1.png");
  show->SetIcon(CurrencyEnum::ShengWang);
  h.Step(kFrame, 2);
  EXPECT_EQ(img->sprite->name, "Item/2.png");
}

// --- Owned against needed, prices, grey buttons and text colours ---

class Prices : public ItemWorld {
 protected:
  GameObject* Make(const std::string& templ) {
    GameObject* made = nullptr;
    // The callback stores the object in a local through a reference, so the frames must be stepped
    // before Make returns. If the template has not arrived by then, the result is null.
    GlobalFunc::LoadTemplate("Common/" + templ, Obj("Canvas/Hud"), [&made](GameObject* g) { made = g; });
    h.Step(kFrame, 3);
    return made;
  }
};

TEST_F(Prices, TheCostLineIsGreenWithExactlyEnoughAndRedOneShort) {
  GameObject* g = Make("UIItemResumeState");
  ASSERT_NE(g, nullptr);
  auto* cost = g->GetComponent<UIItemResumeState>();
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class(5), false);
  cost->Init(1, 5);
  // The text reads held/needed, and holding exactly the needed amount is enough for green.
  EXPECT_EQ(cost->txtNum->text(), "(<#5D9343>5/5</color>)");
  cost->Init(1, 6);
  EXPECT_EQ(cost->txtNum->text(), "(<#A30000>5/6</color>)");
  // For items other than currencies the held amount comes from the bag: two pieces added give 2.
  AddPiece(18001);
  AddPiece(18001);
  cost->Init(18001, 2);
  EXPECT_EQ(cost->txtNum->text(), "(<#5D9343>2/2</color>)");
  EXPECT_EQ(cost->item->Id(), 18001);
  cost->Init(18001, 3);
  EXPECT_EQ(cost->txtNum->text(), "(<#A30000>2/3</color>)");
  cost->HideItem();
  EXPECT_FALSE(cost->item->gameObject()->activeSelf());
  // Hiding also covers the amount, by switching off the parent of its text.
  EXPECT_FALSE(cost->txtNum->gameObject()->parent()->activeSelf());
  cost->ShowItem();
  EXPECT_TRUE(cost->txtNum->gameObject()->parent()->activeSelf());
}

TEST_F(Prices, ThePriceShowsSeparatorsInTheColourOfWhatIsHeld) {
  GameObject* g = Make("UIResumeButton");
  ASSERT_NE(g, nullptr);
  auto* price = g->GetComponent<UIResumeButton>();
  // Taken from the template before the first InitResume, since that call may recolour the text.
  const Color start = price->txtResume->color;
  price->InitResume(mpz_class("1234567"), mpz_class("1234567"));
  EXPECT_EQ(price->txtResume->text(), "1,234,567");
  EXPECT_EQ(price->txtResume->color, start);
  // The price comes first and the holding second: one short turns the text red, while the number
  // shown is still the price.
  price->InitResume(mpz_class("1234567"), mpz_class("1234566"));
  EXPECT_EQ(price->txtResume->color, Hex("#A30000"));
  // Twenty digits exceed 64 bits, so the comparison has to be made on the big numbers themselves.
  price->InitResume(mpz_class("1234567"), mpz_class("99999999999999999999"));
  EXPECT_EQ(price->txtResume->color, start);
}

TEST_F(Prices, GreyingSwapsSpriteLabelAndInteractability) {
  GameObject* g = Make("UIResumeButton");
  ASSERT_NE(g, nullptr);
  auto* price = g->GetComponent<UIResumeButton>();
  auto* text = price->txtBtn->GetComponent<engine::Text>();
  // The label's own colour has to be noted before greying, as the button must return to it.
  const Color label = text->color;
  // Here false means grey and true means normal, the reverse of Refresh on UIGrayButton below. The
  // second argument says whether the button's interactability changes too.
  price->SetGray(false, true);
  EXPECT_EQ(price->imgBtn->overrideSprite, price->graySprite);
  EXPECT_FALSE(price->btn->interactable);
  EXPECT_EQ(text->color, Hex("#323437"));
  price->SetGray(true, true);
  EXPECT_EQ(price->imgBtn->overrideSprite, price->normalSprite);
  EXPECT_TRUE(price->btn->interactable);
  EXPECT_EQ(text->color, label);
  // Without control of the button only the looks change.
  price->SetGray(false, false);
  EXPECT_TRUE(price->btn->interactable);
  EXPECT_EQ(price->imgBtn->overrideSprite, price->graySprite);
  price->SetBtnText("购买");
  EXPECT_EQ(text->text(), "购买");
}

TEST_F(Prices, TheGreyButtonLoadsTheCommonGreySpriteAndPutsItsOwnBack) {
  GameObject* g = Make("UIGrayButton");
  ASSERT_NE(g, nullptr);
  auto* button = g->GetComponent<UIGrayButton>();
  auto* img = g->GetComponent<engine::Image>();
  auto* btn = g->GetComponent<engine::Button>();
  // Keeps the button's own sprite for comparison, because greying replaces it in the Image itself.
  const auto normal = img->sprite;
  ASSERT_NE(normal, nullptr);
  button->Refresh(true, true);
  // The grey sprite is loaded on request and takes some frames to arrive; going back to the
  // button's own sprite below needs none.
  h.Step(kFrame, 3);
  ASSERT_NE(img->sprite, nullptr);
  EXPECT_EQ(img->sprite->name, "anniu-hui");
  EXPECT_FALSE(btn->interactable);
  EXPECT_EQ(button->colorText->TXT->color, Hex("#323437"));
  button->Refresh(false, true);
  EXPECT_EQ(img->sprite, normal);
  EXPECT_TRUE(btn->interactable);
  // Grey, then normal again before the grey sprite arrives: it stays normal.
  button->Refresh(true, false);
  button->Refresh(false, false);
  h.Step(kFrame, 3);
  EXPECT_EQ(img->sprite, normal);
  // The second argument was false in both calls, so the button was never locked.
  EXPECT_TRUE(btn->interactable);
}

// One call on the colourer and the colour the text must have straight after it; what names the
// case when a check fails.
struct ColourCase {
  const char* what;
  std::function<void(ColorText&)> act;
  Color expected;  // alpha 0: the text's starting colour
};

TEST_F(Prices, TheTextColourerKeepsItsStartingColourAndTheThreeShared) {
  GameObject* g = GameObject::Create("Label", Obj("Canvas/Hud"), true);
  auto* text = g->AddComponent<engine::Text>();
  const Color start = Hex("#123456");
  // Coloured before ColorText is added, so that this is the colour it finds and later returns to.
  text->SetColor(start);
  auto* colour = g->AddComponent<ColorText>();
  const std::vector<ColourCase> cases = {
      {"short", [](ColorText& c) { c.SetNumberColor(4, 5); }, Hex("#A30000")},
      {"enough", [](ColorText& c) { c.SetNumberColor(5, 5); }, start},
      {"gain", [](ColorText& c) { c.SetAdditiveColor(); }, Hex("#5D9343")},
      {"grey", [](ColorText& c) { c.SetBtnTextGray(true); }, Hex("#323437")},
      {"not grey", [](ColorText& c) { c.SetBtnTextGray(false); }, start},
      {"white name", [](ColorText& c) { c.SetNameQualityColor(EQuality::White); }, Color(0, 0, 0, 1)},
      {"red name", [](ColorText& c) { c.SetNameQualityColor(EQuality::Red); }, Color(0, 0, 0, 1)},
      {"purple name", [](ColorText& c) { c.SetNameQualityColor(EQuality::Purple); }, Color(0, 0, 0, 1)},
  };
  // One colourer goes through all the cases in order, so the state carries over. "enough" follows
  // the red of "short" and "not grey" follows the grey, which proves that the starting colour
  // really comes back.
  for (const auto& c : cases) {
    c.act(*colour);
    EXPECT_EQ(text->color, c.expected) << c.what;
  }
  colour->SetBtnText("确定");
  EXPECT_EQ(text->text(), "确定");
}

TEST_F(Prices, AColourerWithoutATextDoesNothing) {
  GameObject* g = GameObject::Create("Bare", Obj("Canvas/Hud"), true);
  auto* colour = g->AddComponent<ColorText>();
  colour->SetBtnText("x");
  // Both calls have to return quietly although there is no text for them to work on.
  colour->SetNumberColor(false);
  EXPECT_FALSE(colour->TXT.IsLive());
}

// --- The currency-and-amount holder ---

// It has no behaviour of its own: what matters is that a template's two references reach
// the icon and the text its owner fills.
TEST_F(Cells, TheCurrencyTextHolderReachesTheIconAndTheTextOfItsTemplate) {
  auto* holder = Comp<UICurrencyTextAddin>("Canvas/Hud/Price");
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->fontIcon.IsLive());
  ASSERT_TRUE(holder->cntShow.IsLive());
  // Compared with the objects at the holder's own path, so a reference to some other icon or text
  // would fail.
  EXPECT_EQ(holder->fontIcon.get(), Comp<FontIcon>("Canvas/Hud/Price/Icon"));
  EXPECT_EQ(holder->cntShow.get(), Comp<engine::Text>("Canvas/Hud/Price/Cnt"));
  EXPECT_EQ(holder->fontIcon->icon_name, "weaponTypeIcon1");
}

}  // namespace
}  // namespace item_test
