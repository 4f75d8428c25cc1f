// The compensation mail: what the list shows, what the claim pays, and answers that come too
// late or in a shape the panel cannot pay.
#include "PanelsWorld.h"
#include "channel/UIBuchangAwardPanel.h"
#include "data/Currency.h"

namespace panels_test {
namespace {

using corvane::UIBuchangAwardPanel;

constexpr const char* kPanel = "UIBuchangAwardPanel";
// The same toast answers both a missing or unusable list and a refused claim.
constexpr const char* kNone = "暂时没有补偿发放";

size_t WarningsAbout(const engine::LogCapture& log, const std::string& part) {
  size_t n = 0;
  // The conditions combine to a bool, which adds 1 for a matching warning and 0 otherwise.
  for (const auto& l : log.Lines()) n += l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos;
  return n;
}

// Opens the mail panel against a scripted channel whose answers a test can set or hold back. The
// pointer is not owned and refers to the channel started last, so a test that calls Start again
// must assign it anew.
class Compensation : public PanelsWorld {
 protected:
  Compensation() : channel(&Start<ScriptedChannel>()) {}

  UIBuchangAwardPanel* Mail() { return Comp<UIBuchangAwardPanel>(kRoot + std::string(kPanel)); }
  int Cells() {
    engine::GameObject* panel = Panel(kPanel);
    engine::GameObject* parent = panel ? panel->FindChild("Bg/Awards") : nullptr;
    // -1 means the panel or its list parent is absent, which keeps that apart from a list with 0
    // cells.
    return parent ? parent->childCount() : -1;
  }
  std::vector<std::pair<int, int64_t>> CellItems() {
    std::vector<std::pair<int, int64_t>> out;
    engine::GameObject* parent = engine::GameObject::Find(kRoot + std::string(kPanel) + "/Bg/Awards");
    // A missing parent gives an empty result, and children without a UIItem are skipped.
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (auto* cell = parent->GetChild(i)->GetComponent<UIItem>()) out.emplace_back(cell->Id(), cell->Cnt());
    return out;
  }
  bool Claim() {
    bool tapped = h.Tap(kRoot + std::string(kPanel) + "/Bg/ClaimBtn");
    // The frames after the tap let the panel handle the claim; they run even when the tap hit
    // nothing, and the caller learns that from the result.
    h.Step(kFrame, 2);
    return tapped;
  }

  ScriptedChannel* channel;
};

TEST_F(Compensation, TheListShowsTheFirstEntryAndTheClaimPaysItsRewards) {
  // The built-in sample pays three rewards of the same currency, 1 + 40020 + 3 = 40024, with one
  // toast per reward and large counts shortened (40020 shows as 4万). Amounts are not carried over
  // between cases: after 40024 the next one expects 5.
  struct Case {
    const char* what;
    std::optional<std::string> list;  // none: the interface's built-in sample
    std::optional<bool> claim;        // none: the interface's answer (granted)
    std::string desc;
    std::vector<std::pair<int, int64_t>> cells;
    std::string silverAfter;
    std::vector<std::string> toasts;
    int64_t oreAfter = 0;
  } cases[] = {
      {"the built-in sample", {}, {}, "系统bug", {{1, 1}, {1, 40020}, {1, 3}}, "40024",
       {"获得银两+1", "获得银两+4万", "获得银两+3"}},
      {"numbers as texts", R"({"data":[{"id":7,"desc":"d","content":[{"value":"1","data":"5"}]}]})", {}, "d", {{1, 5}}, "5",
       {"获得银两+5"}},
      {"two entries: the first only",
       R"({"data":[{"id":1,"desc":"one","content":[{"value":1,"data":2}]},{"id":2,"desc":"two","content":[{"value":1,"data":900}]}]})",
       {}, "one", {{1, 2}}, "2", {"获得银两+2"}},
      // An item is toasted like a currency, with its name and the count.
      {"an item", R"({"data":[{"id":3,"desc":"ore","content":[{"value":18001,"data":2}]}]})", {}, "ore", {{18001, 2}}, "0",
       {"获得铁矿+2"}, 2},
      {"a refused claim", R"({"data":[{"id":4,"desc":"no","content":[{"value":1,"data":8}]}]})", false, "no", {{1, 8}}, "0",
       {kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    channel = &Start<ScriptedChannel>();
    channel->list = c.list;
    channel->claim = c.claim;
    ASSERT_NE(Open(kPanel), nullptr);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Bg"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/GetAwardObj"));
    EXPECT_EQ(h.Text(kRoot + std::string(kPanel) + "/Bg/Desc"), c.desc);
    EXPECT_EQ(CellItems(), c.cells);
    EXPECT_TRUE(toasts->toasts().empty());
    // Read before the claim, because the panel is gone afterwards.
    int32_t shownId = Mail()->curId;

    ASSERT_TRUE(Claim());
    EXPECT_EQ(channel->claimedIds, std::vector<int32_t>{shownId});
    EXPECT_EQ(Silver(), c.silverAfter);
    EXPECT_EQ(PlayerData::GetCurrency().GetValue(18001), c.oreAfter);
    EXPECT_EQ(toasts->toasts(), c.toasts);
    // The panel closes after a refused claim as well as after a paid one.
    EXPECT_EQ(Panel(kPanel), nullptr);
  }
}

TEST_F(Compensation, NoListOrAnEmptyOneToastsAndClosesAndALeftShapeKeepsTheTemplate) {
  // An empty or unusable list toasts and closes the panel. The one exception is "data" given as an
  // object instead of an array, which leaves the panel open on its waiting cover without a toast.
  struct Case {
    const char* what;
    std::string list;
    bool closes;
  } cases[] = {
      {"no list", "{}", true},
      {"an empty list", R"({"data":[]})", true},
      {"not JSON", "not json", true},
      {"an entry without rewards", R"({"data":[{"id":1,"desc":"x","content":[]}]})", true},
      {"an entry whose content is no list", R"({"data":[{"id":1,"desc":"x","content":{"value":1,"data":1}}]})", true},
      {"an entry without an id", R"({"data":[{"desc":"x","content":[{"value":1,"data":1}]}]})", true},
      {"a list that is no array", R"({"data":{"id":1,"desc":"x","content":[{"value":1,"data":1}]}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    channel = &Start<ScriptedChannel>();
    channel->list = c.list;
    UIOpenPanelMgr::Instance()->OpenPanel(kPanel, nullptr);
    h.Step(kFrame, 3);
    EXPECT_EQ(Panel(kPanel) == nullptr, c.closes);
    EXPECT_EQ(toasts->toasts(), c.closes ? std::vector<std::string>{kNone} : std::vector<std::string>{});
    EXPECT_EQ(Silver(), "0");
    if (!c.closes) {
      // As the template shows it: the waiting cover, no list.
      EXPECT_FALSE(Shown(std::string(kPanel) + "/Bg"));
      EXPECT_TRUE(Shown(std::string(kPanel) + "/GetAwardObj"));
      // 0 rather than -1: the panel and its list parent exist, but no cell was made.
      EXPECT_EQ(Cells(), 0);
    }
  }
}

TEST_F(Compensation, RewardsThatCannotBePaidAreLeftOutWithALogLine) {
  // Two of the twelve entries can be paid, the first and the last. The others fail on a value or
  // count that is missing, not a whole number, not positive, unknown or out of range. 4294967297
  // is 2^32 + 1 and would turn into 1 if cut to 32 bits, and "1e3" is not read as 1000.
  channel->list = R"({"data":[{"id":9,"desc":"mixed","content":[
      {"value":1,"data":2}, {"value":"x","data":1}, {"value":1.5,"data":1}, {"value":99999,"data":1},
      {"value":1,"data":0}, {"value":1,"data":-3}, {"data":1}, "text", {"value":1,"data":"1e3"},
      {"value":1,"data":4294967297}, {"value":" 1","data":1}, {"value":1,"data":"7"}]}]})";
  ASSERT_NE(Open(kPanel), nullptr);
  EXPECT_EQ(CellItems(), (std::vector<std::pair<int, int64_t>>{{1, 2}, {1, 7}}));
  // One warning for each entry dropped: 12 - 2 = 10.
  EXPECT_EQ(WarningsAbout(h.log(), "is left out"), 10u);
  ASSERT_TRUE(Claim());
  EXPECT_EQ(Silver(), "9");
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{"获得银两+2", "获得银两+7"}));
}

TEST_F(Compensation, AnswersAfterThePanelIsGoneChangeNothing) {
  // The list arrives after the panel closed.
  channel->holdList = true;
  ASSERT_NE(Open(kPanel), nullptr);
  // Makes sure the panel asked for the list and the answer is held, since it is called by hand
  // below.
  ASSERT_TRUE(channel->heldList);
  engine::GameObject::Destroy(Panel(kPanel));
  h.Step(kFrame);
  // An open panel would answer "{}" with a toast, so silence shows that the late answer no longer
  // reaches it.
  channel->heldList("{}");
  h.Step(kFrame);
  EXPECT_TRUE(toasts->toasts().empty());

  // The claim's answer arrives after the panel closed.
  channel->holdList = false;
  channel->holdClaim = true;
  ASSERT_NE(Open(kPanel), nullptr);
  ASSERT_TRUE(Claim());
  // The waiting cover is shown again while the claim has no answer.
  EXPECT_TRUE(Shown(std::string(kPanel) + "/GetAwardObj"));
  ASSERT_TRUE(channel->heldClaim);
  engine::GameObject::Destroy(Panel(kPanel));
  h.Step(kFrame);
  // The claim is granted, but with the panel gone nothing is paid, so the silver stays at 0.
  channel->heldClaim(true);
  h.Step(kFrame);
  EXPECT_EQ(Silver(), "0");
  EXPECT_TRUE(toasts->toasts().empty());
}

TEST_F(Compensation, TheClaimSavesTheCurrency) {
  ASSERT_NE(Open(kPanel), nullptr);
  ASSERT_TRUE(Claim());
  PlatformMgr::Instance().FlushSaveCache();
  std::optional<std::string> saved = layer().LoadData("Currency");
  ASSERT_TRUE(saved);
  // No list was scripted, so the built-in sample is paid: 1 + 40020 + 3 = 40024, which the saved
  // document holds as text.
  EXPECT_NE(saved->find(R"("bigCnt":"40024")"), std::string::npos) << *saved;
}

}  // namespace
}  // namespace panels_test
