/*
 * Opens the common dialogs the way the game does, taps their controls and checks texts, callbacks,
 * money and closing. Most tests share one rhythm: request a panel, step frames while it loads, tap
 * by path, step again so that destruction takes effect, then look the path up anew. Some panels
 * are gone after the next step, while others enable a DelayDelete and stay until their closing
 * animation has played. The speech bubble is built by hand and tested through its alpha over
 * scaled time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AdsWorld.h"
#include "battle/BattleHooks.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/AdsFinishData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/CurrencyBox.h"
#include "ui/DelayDelete.h"
#include "ui/DialogBox.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UICommonHelpPanel.h"
#include "ui/UICommonSellTipPanel.h"
#include "ui/UIDailogPanel.h"

namespace ads_test {
namespace {

using engine::GameObject;

const char* kDialog = "Canvas/DailogPanel";

// --- The confirm dialog ---

class ConfirmDialog : public AdsWorld {
 protected:
  // Requests the dialog through GlobalFunc and steps two frames so that it can load. The result
  // points into the scene and must not be used once the dialog has been destroyed.
  UIDailogPanel* Open(const std::string& title, const std::string& ps, std::function<void()> ok,
                      const std::string& q = "", const std::string& c = "", std::function<void()> cancel = {},
                      bool showCancel = true, bool switchBg = false) {
    GlobalFunc::ShowDialogPanel(title, ps, std::move(ok), q, c, std::move(cancel), showCancel, switchBg);
    h.Step(kFrame, 2);
    return Comp<UIDailogPanel>(kDialog);
  }
  // Reads the override sprite, which is null while the button keeps its own face; that is how the
  // Look value None is recognised.
  static std::shared_ptr<engine::Sprite> Face(GameObject* btn) {
    return btn->GetComponent<engine::Image>()->overrideSprite;
  }
};

// Each row gives a request and the look it must lead to. With a cancel button and no switch the
// confirm face is red and cancel has no override; without a cancel button confirm is yellow.
TEST_F(ConfirmDialog, TextsAndButtonFacesFollowTheRequest) {
  enum Look { None, Red, Yellow };
  struct Case {
    const char* title;
    const char* q;
    const char* c;
    bool showCancel;
    bool switchBg;
    const char* titleShown;
    const char* qShown;
    const char* cShown;
    Look confirm;
    Look cancel;
  };
  const Case cases[] = {
      // Empty texts read the default keys; the cancel button shown makes the confirm red.
      {"", "", "", true, false, "提示", "确定", "取消", Red, None},
      {"", "", "", false, false, "提示", "确定", "取消", Yellow, None},
      // The switch: cancel red, confirm yellow.
      {"", "", "", true, true, "提示", "确定", "取消", Yellow, Red},
      {"放弃挑战", "是", "否", true, false, "放弃挑战", "是", "否", Red, None},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.title) + "/" + k.q + " cancel " + std::to_string(k.showCancel) + " switch " +
                 std::to_string(k.switchBg));
    UIDailogPanel* d = Open(k.title, "要放弃吗？", [] {}, k.q, k.c, {}, k.showCancel, k.switchBg);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(h.Text(std::string(kDialog) + "/Bg/Title"), k.titleShown);
    EXPECT_EQ(h.Text(std::string(kDialog) + "/Bg/Ps"), "要放弃吗？");
    EXPECT_EQ(d->QuerenShow->text(), k.qShown);
    EXPECT_EQ(d->CancelShow->text(), k.cShown);
    EXPECT_EQ(d->CancelBtn->activeSelf(), k.showCancel);
    auto face = [d](Look f) { return f == Red ? d->redSprite : f == Yellow ? d->yellowSprite : std::shared_ptr<engine::Sprite>{}; };
    ASSERT_NE(d->redSprite, nullptr);
    // The two faces must differ, or a mix-up of red and yellow would pass the comparisons below.
    ASSERT_NE(d->yellowSprite, d->redSprite);
    EXPECT_EQ(Face(d->ConfirmBtn), face(k.confirm));
    EXPECT_EQ(Face(d->CancelBtn), face(k.cancel));
    // A request made while a dialog is open shows nothing, so each row has to clear its dialog
    // before the next one.
    GameObject::Destroy(d->gameObject());
    h.Step();
  }
}

// Calls OkCall directly instead of tapping, which allows two confirms within one frame, before the
// destruction takes effect.
TEST_F(ConfirmDialog, ConfirmRunsTheActionOnceAndTheDialogGoesAtOnce) {
  int confirmed = 0, cancelled = 0;
  UIDailogPanel* d = Open("", "确定吗？", [&] { ++confirmed; }, "", "", [&] { ++cancelled; });
  ASSERT_NE(d, nullptr);
  // Two taps in the same frame: the dialog is still there for the second, which adds nothing.
  d->OkCall();
  d->OkCall();
  EXPECT_EQ(confirmed, 1);
  h.Step();
  EXPECT_EQ(Obj(kDialog), nullptr);
  EXPECT_EQ(cancelled, 0);
  // The log line shows that closing also released the panel by its name and did not merely destroy
  // the object.
  EXPECT_TRUE(h.log().Contains("ReleaseUIPanelFromName DailogPanel"));
}

TEST_F(ConfirmDialog, CancelRunsItsOwnActionOrOnlyCloses) {
  for (bool withAction : {true, false}) {
    SCOPED_TRACE(withAction ? "with a cancel action" : "without one");
    int confirmed = 0, cancelled = 0;
    // Left empty in the second round. The dialog must test for that before calling, since calling
    // an empty std::function throws.
    std::function<void()> cancel;
    if (withAction) cancel = [&] { ++cancelled; };
    Open("", "确定吗？", [&] { ++confirmed; }, "", "", cancel);
    ASSERT_TRUE(h.Tap(std::string(kDialog) + "/Bg/CancelBtn"));
    h.Step();
    EXPECT_EQ(Obj(kDialog), nullptr);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(cancelled, withAction ? 1 : 0);
  }
}

// The second request is dropped, not queued or merged: the first text stays, the tap runs the
// first action only, and nothing opens after the first dialog has closed.
TEST_F(ConfirmDialog, ASecondRequestWhileOneIsOpenShowsAndRunsNothing) {
  int first = 0, second = 0, secondCancel = 0;
  Open("", "第一个", [&] { ++first; });
  GlobalFunc::ShowDialogPanel("另一个", "第二个", [&] { ++second; }, "", "", [&] { ++secondCancel; });
  h.Step(kFrame, 2);
  EXPECT_EQ(h.Text(std::string(kDialog) + "/Bg/Ps"), "第一个");
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "/Bg/ConfirmBtn"));
  h.Step(kFrame, 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(secondCancel, 0);
  EXPECT_EQ(Obj(kDialog), nullptr);
}

TEST_F(ConfirmDialog, AConfirmWithoutAnActionIsAnErrorAndTheDialogStays) {
  // The missing action is refused in the call itself. The frames stepped afterwards show that no
  // dialog was left loading.
  EXPECT_THROW(GlobalFunc::ShowDialogPanel("", "没有确认", {}), std::invalid_argument);
  h.Step(kFrame, 2);
  EXPECT_EQ(Obj(kDialog), nullptr);
  // An action taken away after the opening: the tap is logged as an error, the dialog stays.
  UIDailogPanel* d = Open("", "确认被清掉", [] {});
  // Replaces the confirm action with an empty one while the dialog is open, a state that the check
  // at opening cannot catch.
  d->SetFinishCall({});
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "/Bg/ConfirmBtn"));
  h.Step();
  EXPECT_NE(Obj(kDialog), nullptr);
  EXPECT_TRUE(h.log().Contains("no confirm action"));
}

// --- Panels opened by name ---

class OpenedPanels : public AdsWorld {
 protected:
  // Opens a panel without a backdrop and lets init fill it from the opening callback. The callback
  // holds its own copy of init, but whatever init captured by reference must still exist when the
  // panel arrives. Returns the component found under the manager after three frames.
  template <typename T>
  T* OpenPanel(const std::string& name, const std::function<void(T*)>& init) {
    UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(name, [init](GameObject* panel) { init(panel->GetComponent<T>()); });
    h.Step(kFrame, 3);
    return Comp<T>("Canvas/OpenPanelMgr/" + name);
  }
  // Runs frames of scaled time until the object is gone; false when it is still there.
  bool GoneWithin(const std::string& path, double seconds) {
    // Looks before every step, so it stops at the first frame without the object, and looks once
    // more when the time is up. It searches by path because a pointer to the panel would be dead
    // by then.
    for (double t = 0; t < seconds; t += kFrame) {
      if (!Obj(path)) return true;
      h.Step(kFrame);
    }
    return Obj(path) == nullptr;
  }
};

const char* kAdsTip = "Canvas/OpenPanelMgr/UIAdsTipPanel";

// The four empty strings passed to Init are the extra name, title, cancel text and button text.
// The last three fall back to default texts, while an empty extra name stays empty.
TEST_F(OpenedPanels, TheAdvertPromptFallsBackToItsKeysAndHandsThePlacementToItsButton) {
  UIAdsTipPanel* p = OpenPanel<UIAdsTipPanel>("UIAdsTipPanel", [](UIAdsTipPanel* tip) {
    tip->Init("看广告升级？", "ads_wuxue_upgrade", "", "", "", "", {}, [] {});
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtTitle->text(), "提示");
  EXPECT_EQ(p->txtContent->text(), "看广告升级？");
  EXPECT_EQ(p->txtCancel->text(), "放弃");
  EXPECT_EQ(p->txtAdsBtn->text(), "确定");
  EXPECT_EQ(p->ads->adsName, "ads_wuxue_upgrade");
  EXPECT_EQ(p->ads->adsExName, "");
  // Without a card the prompt's button shows the advert mark.
  EXPECT_NE(Obj(std::string(kAdsTip) + "/BG/AdsBtn/GG"), nullptr);
  EXPECT_EQ(Obj(std::string(kAdsTip) + "/BG/AdsBtn/NoAdsCard"), nullptr);
  // Given texts stand as they are.
  p->Init("c", "ads_duiJue", "ex", "标题", "不要", "看", {}, {});
  // A second Init on the open panel overwrites the default texts, so the panel can be filled again
  // without being reopened.
  EXPECT_EQ(p->txtTitle->text(), "标题");
  EXPECT_EQ(p->txtCancel->text(), "不要");
  EXPECT_EQ(p->txtAdsBtn->text(), "看");
  EXPECT_EQ(p->ads->adsExName, "ex");
}

// The cancel action runs within the tap, before the closing animation, and must not run again when
// the object finally goes. No advert may have been requested on the way.
TEST_F(OpenedPanels, CancellingTheAdvertPromptRunsItsActionAndClosesThroughDelayDelete) {
  int cancelled = 0, rewarded = 0;
  UIAdsTipPanel* p = OpenPanel<UIAdsTipPanel>("UIAdsTipPanel", [&](UIAdsTipPanel* tip) {
    tip->Init("看广告？", "ads_shop_upgrade", "", "", "", "", [&] { ++cancelled; }, [&] { ++rewarded; });
  });
  ASSERT_NE(p, nullptr);
  auto* close = p->GetComponent<DelayDelete>();
  ASSERT_NE(close, nullptr);
  // The component sits on the panel disabled; enabling it is what starts the delayed close.
  EXPECT_FALSE(close->enabled());
  ASSERT_TRUE(h.Tap(std::string(kAdsTip) + "/BG/CancelBtn"));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(close->enabled());
  h.Step();
  EXPECT_NE(Obj(kAdsTip), nullptr);  // the closing animation plays first
  EXPECT_TRUE(GoneWithin(kAdsTip, 2));
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(fake().adsPlacements.empty());
}

// Goes through the platform's four answers. Only a grant, at once or delayed, may run the reward,
// count the advert and close the prompt; after a cancel or failure the prompt stays open.
TEST_F(OpenedPanels, OnlyAGrantedAdvertRewardsAndClosesThePrompt) {
  using A = FakePlatform::Answer;
  struct Case {
    A answer;
    const char* name;
  };
  for (const Case& k : {Case{A::AtOnce, "granted"}, Case{A::Cancel, "cancelled"}, Case{A::Fail, "failed"},
                        Case{A::Later, "delayed"}}) {
    SCOPED_TRACE(k.name);
    fake().adsAnswer = k.answer;
    // One fixture serves all four rounds, so the requested placements are cleared and the advert
    // count is compared with its value at the start of the round.
    fake().adsPlacements.clear();
    const int advertsBefore = PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData).GetCnt();
    int rewarded = 0;
    UIAdsTipPanel* p = OpenPanel<UIAdsTipPanel>("UIAdsTipPanel", [&](UIAdsTipPanel* tip) {
      tip->Init("看广告？", "ads_shop_add_refresh_cnt", "", "", "", "", {}, [&] { ++rewarded; });
    });
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(h.Tap(std::string(kAdsTip) + "/BG/AdsBtn"));
    h.Step();
    EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_shop_add_refresh_cnt"});
    const int adverts = PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData).GetCnt();
    if (k.answer == A::AtOnce) {
      EXPECT_EQ(rewarded, 1);
      // Gone after a single step: a granted advert closes the prompt without the animation that
      // cancelling plays.
      EXPECT_EQ(Obj(kAdsTip), nullptr);
      EXPECT_EQ(adverts, advertsBefore + 1);
      continue;
    }
    // Not (yet) granted: open, nothing run, nothing counted.
    h.Step(kFrame, 120);
    // The long wait rules out a close that merely comes late.
    EXPECT_NE(Obj(kAdsTip), nullptr);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(adverts, advertsBefore);
    if (k.answer == A::Later) {
      // Delivers the answer held back since the tap; the prompt has to be alive still to receive
      // it.
      fake().FlushAnswers();
      h.Step();
      EXPECT_EQ(rewarded, 1);
      EXPECT_EQ(Obj(kAdsTip), nullptr);
    } else {
      // Removed by hand, so that the next round's lookup by path cannot find this prompt.
      GameObject::Destroy(Obj(kAdsTip));
      h.Step();
    }
  }
}

// --- The buy-item panel ---

const char* kBuy = "Canvas/OpenPanelMgr/UICommonBuyItemPanel";

// The callback's answer decides. The first tap gets false and changes nothing, the second gets
// true and starts the closing.
TEST_F(OpenedPanels, TheBuyPanelClosesOnlyWhenItsCallbackBuys) {
  // Adds more than the 300 asked, so a lack of money plays no part in the outcome.
  purse().AddValue(CurrencyEnum::YanWuLing, mpz_class(1000), false);
  // Each call takes the next answer, and there are just two, so the callback may run no more than
  // twice.
  std::vector<bool> answers{false, true};
  size_t calls = 0;
  UICommonBuyItemPanel* p = OpenPanel<UICommonBuyItemPanel>("UICommonBuyItemPanel", [&](UICommonBuyItemPanel* buy) {
    buy->Init(40002, CurrencyEnum::YanWuLing, 300, [&] { return answers[calls++]; });
  });
  ASSERT_NE(p, nullptr);
  auto* icon = p->resumeBtn->transform()->Find("Resume/icon")->gameObject()->GetComponent<CurrencyIconShow>();
  EXPECT_EQ(icon->itemType, CurrencyEnum::YanWuLing);
  // txtResume is a reference that may be unset, so it is checked before its text is read.
  ASSERT_TRUE(p->resumeBtn->txtResume.IsLive());
  EXPECT_EQ(p->resumeBtn->txtResume->text(), "300");
  const std::string name = p->txtName->text();
  auto* close = p->GetComponent<DelayDelete>();
  ASSERT_TRUE(h.Tap(std::string(kBuy) + "/animaNode/BG/ResumeBtn"));
  h.Step(kFrame, 90);
  EXPECT_EQ(calls, 1u);
  EXPECT_NE(Obj(kBuy), nullptr);
  // After 90 frames neither the panel has gone nor the delayed close begun, so a refused purchase
  // leaves it ready for another try.
  EXPECT_FALSE(close->enabled());
  EXPECT_EQ(p->txtName->text(), name);
  ASSERT_TRUE(h.Tap(std::string(kBuy) + "/animaNode/BG/ResumeBtn"));
  EXPECT_EQ(calls, 2u);
  EXPECT_TRUE(close->enabled());
  // During the closing animation a further tap buys nothing more.
  p->OnBuyClick();
  EXPECT_EQ(calls, 2u);
  EXPECT_TRUE(GoneWithin(kBuy, 2));
}

// The balance is read before the tap and compared afterwards: without a callback nothing is
// bought, and the panel takes no money by itself.
TEST_F(OpenedPanels, ABuyPanelWithoutACallbackIsAnErrorAndStays) {
  purse().AddValue(CurrencyEnum::YanWuLing, mpz_class(1000), false);
  UICommonBuyItemPanel* p = OpenPanel<UICommonBuyItemPanel>(
      "UICommonBuyItemPanel", [](UICommonBuyItemPanel* buy) { buy->Init(40002, CurrencyEnum::YanWuLing, 300, {}); });
  ASSERT_NE(p, nullptr);
  const int64_t before = purse().GetValue(static_cast<int>(CurrencyEnum::YanWuLing));
  ASSERT_TRUE(h.Tap(std::string(kBuy) + "/animaNode/BG/ResumeBtn"));
  h.Step(kFrame, 90);
  EXPECT_TRUE(h.log().Contains("has no buy callback"));
  EXPECT_NE(Obj(kBuy), nullptr);
  EXPECT_FALSE(p->GetComponent<DelayDelete>()->enabled());
  EXPECT_EQ(purse().GetValue(static_cast<int>(CurrencyEnum::YanWuLing)), before);
}

// The three parts vary independently. The tips appear for the red equipment but not for the red
// manual, the effect for both, and the requirement line only for items that have one: 10100 shows
// all three, 11100 has no requirement line, 40001 shows none.
TEST_F(OpenedPanels, TheBuyCardShowsTipsEffectAndRequirementByItem) {
  struct Case {
    int item;
    const char* what;
    bool tips;
    bool effect;
    const char* need;  // nullptr: the line is hidden
  };
  const Case cases[] = {
      {10100, "red equipment with a requirement", true, true, "需要攻击<#A30000>50</color>"},
      {11100, "red equipment without a requirement", true, true, nullptr},
      {30020, "red manual", false, true, "需要根骨<#A30000>5000</color>"},
      {30010, "manual without a requirement", false, false, nullptr},
      {40001, "plain equipment", false, false, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UICommonBuyItemPanel* p = OpenPanel<UICommonBuyItemPanel>(
        "UICommonBuyItemPanel", [&](UICommonBuyItemPanel* buy) { buy->Init(k.item, CurrencyEnum::YinLiang, 10, [] { return false; }); });
    ASSERT_NE(p, nullptr);
    h.Step(kFrame, 3);  // the effect arrives
    EXPECT_EQ(p->transform()->Find("animaNode/BG/tips")->gameObject()->activeSelf(), k.tips);
    auto* graphic = p->effectRoot->GetComponentInChildren<engine::SkeletonGraphic>(true);
    EXPECT_EQ(graphic != nullptr, k.effect);
    // Finding the graphic is not enough: its root must be switched on and its colour must be the
    // one for this item.
    if (graphic) {
      EXPECT_TRUE(p->effectRoot->activeSelf());
      EXPECT_EQ(graphic->color, GlobalFunc::GetEquipEffectColor(k.item));
    }
    EXPECT_EQ(p->txtNeed->gameObject()->activeSelf(), k.need != nullptr);
    if (k.need) {
      EXPECT_EQ(p->txtNeed->text(), k.need);
    }
    // Every row opens a panel of the same name, so the old one must be gone before the next lookup
    // by path.
    GameObject::Destroy(p->gameObject());
    h.Step();
  }
}

// --- The give-back prompt ---

TEST_F(OpenedPanels, TheGiveBackPromptPaysOnlyWhenItsActionTookAPieceBack) {
  // Starting from 100 silver, a price of 35000 gives 35100 and a toast shortened to 3.5万. A price
  // of 0 still counts as a payment and shows +0, whereas an action answering false pays nothing
  // and shows no toast.
  struct Case {
    int64_t price;
    bool taken;  // what the opener's action answers
    int64_t silverAfter;
    std::vector<std::string> toasts;
  };
  for (const Case& k : {Case{35000, true, 35100, {"获得银两+3.5万"}}, Case{0, true, 100, {"获得银两+0"}},
                        Case{35000, false, 100, {}}}) {
    SCOPED_TRACE(std::to_string(k.price) + (k.taken ? " taken" : " nothing taken"));
    // Balance and toasts are reset for every row, since the fixture keeps both between rounds.
    SetSilver(100);
    toasts->Clear();
    std::vector<std::string> order;
    UICommonSellTipPanel* p = OpenPanel<UICommonSellTipPanel>("UICommonSellTipPanel", [&](UICommonSellTipPanel* sell) {
      sell->Init(CurrencyEnum::YinLiang, k.price, "回收吗？", [&] {
        // Notes the balance at the moment the action runs. Reading 100 shows that the piece is
        // taken back before the silver is paid.
        order.push_back("taken back at " + std::to_string(Silver()));
        return k.taken;
      });
    });
    ASSERT_NE(p, nullptr);
    // The panel shows the price in plain digits; only the toast uses the short form.
    EXPECT_EQ(p->txtPrice->text(), std::to_string(k.price));
    EXPECT_EQ(p->txtPs->text(), "回收吗？");
    EXPECT_EQ(p->iconShow->itemType, CurrencyEnum::YinLiang);
    ASSERT_TRUE(h.Tap("Canvas/OpenPanelMgr/UICommonSellTipPanel/BG/ConfirmBtn"));
    h.Step();
    // A single entry also proves that one tap runs the action once.
    EXPECT_EQ(order, std::vector<std::string>{"taken back at 100"});
    EXPECT_EQ(Silver(), k.silverAfter);
    EXPECT_EQ(toasts->toasts(), k.toasts);
    // The prompt goes whether or not anything was paid.
    EXPECT_EQ(Obj("Canvas/OpenPanelMgr/UICommonSellTipPanel"), nullptr);
  }
}

TEST_F(OpenedPanels, TheGiveBackPromptsCloseControlPaysNothing) {
  SetSilver(7);
  int taken = 0;
  OpenPanel<UICommonSellTipPanel>("UICommonSellTipPanel", [&](UICommonSellTipPanel* sell) {
    // Answers true whenever it is called, so if the close control ran it by mistake the balance
    // would become 507 and taken would be 1.
    sell->Init(CurrencyEnum::YinLiang, 500, "回收吗？", [&] { return ++taken > 0; });
  });
  ASSERT_TRUE(h.Tap("Canvas/OpenPanelMgr/UICommonSellTipPanel/BG/CloseBtn"));
  h.Step();
  EXPECT_EQ(Obj("Canvas/OpenPanelMgr/UICommonSellTipPanel"), nullptr);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(Silver(), 7);
}

// --- Help ---

TEST_F(OpenedPanels, AHelpPointShowsTheStoredTitleAndTheTranslatedText) {
  // The title is shown exactly as stored, even when it looks like a key, as help_title_zj does,
  // while the text is translated. The type None opens no panel at all.
  struct Case {
    ESystemHelpType type;
    const char* title;  // nullptr: nothing opens
    const char* text;
  };
  const Case cases[] = {
      {ESystemHelpType::None, nullptr, nullptr},
      {ESystemHelpType::ZJShiLian, "help_title_zj", "试炼的说明"},
      {ESystemHelpType::Attribute, "属性说明", "属性的说明"},
  };
  const std::string kHelp = "Canvas/OpenPanelMgr/UICommonHelpPanel";
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto* obj = GameObject::Create("Help", Obj("Canvas"), true);
    auto* point = obj->AddComponent<SystemHelpPoint>();
    point->type = k.type;
    // Called directly, so the point needs no button or image of its own.
    point->OnHelpClick();
    h.Step(kFrame, 3);
    auto* panel = Comp<UICommonHelpPanel>(kHelp);
    EXPECT_EQ(panel != nullptr, k.title != nullptr);
    if (panel) {
      EXPECT_EQ(panel->txtTitle->text(), k.title);
      EXPECT_EQ(panel->txt->text(), k.text);
      // Cleared so that the release line can only come from this tap and not from an earlier row.
      h.log().Clear();
      ASSERT_TRUE(h.Tap(kHelp + "/BG/CloseBtn"));
      h.Step();
      EXPECT_EQ(Obj(kHelp), nullptr);
      EXPECT_TRUE(h.log().Contains("ReleaseUIPanelFromName UICommonHelpPanel"));
    }
    GameObject::Destroy(obj);
    h.Step();
  }
}

// --- The speech bubble ---

class SpeechBubble : public AdsWorld {
 protected:
  // Builds the smallest bubble that works: a canvas group for the alpha, starting at 0 so it is
  // hidden, and a label for the text. The label is linked before the first step, so it is there
  // when the component starts.
  SpeechBubble() {
    bubble = GameObject::Create("Bubble", Obj("Canvas"), true);
    group = bubble->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* label = GameObject::Create("Say", bubble, true);
    box = bubble->AddComponent<DialogBox>();
    box->txtDialog = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
    h.Step();
  }
  // Alpha after `seconds` of frames of scaled time.
  float AlphaAfter(double seconds) {
    // Counts frames and not scaled time, so the loop also ends while time is frozen. The small
    // margin keeps rounding in the sum from adding a frame: at 1/60 s a frame, 0.3 s is 18 steps.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.Step(kFrame);
    return group->alpha;
  }
  GameObject* bubble = nullptr;
  engine::CanvasGroup* group = nullptr;
  DialogBox* box = nullptr;
};

TEST_F(SpeechBubble, ShownWithoutATimerTheBubbleStaysUntilHidden) {
  // A timer of 0 must act like no timer at all, and not like one that runs out at once.
  for (float timer : {-1.0f, 0.0f}) {  // -1: Show(say) without a timer
    SCOPED_TRACE(timer);
    if (timer < 0) box->Show("看招！");
    else box->Show("看招！", timer);
    EXPECT_EQ(box->txtDialog->text(), "看招！");
    EXPECT_FLOAT_EQ(AlphaAfter(0.3), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAfter(10), 1.0f);
    // With no timer running, only this call ends the display; the 0.3 s that follow leave room for
    // the fade.
    box->Hide();
    EXPECT_FLOAT_EQ(AlphaAfter(0.3), 0.0f);
  }
}

// The second Show comes 0.6 s after the first. The first timer would have ended at 1.0 s, yet at
// 1.4 s the bubble is still full, so the new second counts from the second Show.
TEST_F(SpeechBubble, ASecondTimedShowRestartsTheTimer) {
  box->Show("第一句", 1);
  AlphaAfter(0.6);
  box->Show("第二句", 1);
  EXPECT_FLOAT_EQ(AlphaAfter(0.8), 1.0f);  // 1.4 s after the first: still up
  EXPECT_EQ(box->txtDialog->text(), "第二句");
  // By now 1.3 s have passed since the second Show: one second of timer, and 0.3 s for the fade.
  EXPECT_FLOAT_EQ(AlphaAfter(0.5), 0.0f);  // the second's second has run out, faded
}

// Time is frozen with about 0.2 s of the timer left. Three seconds' worth of frames must neither
// use up that rest nor start the fade.
TEST_F(SpeechBubble, TheTimerAndTheFadesStandStillOnFrozenTime) {
  box->Show("看招！", 0.5f);
  AlphaAfter(0.3);
  engine::Time::SetTimeScale(0);
  EXPECT_FLOAT_EQ(AlphaAfter(3), 1.0f);
  EXPECT_GT(box->hideTimer, 0.0f);
  engine::Time::SetTimeScale(1);
  // The 0.6 s cover the remaining 0.2 s of the timer and leave 0.4 s for fading out.
  EXPECT_FLOAT_EQ(AlphaAfter(0.6), 0.0f);
}

TEST_F(SpeechBubble, TheBattleSpeaksThroughItsHooks) {
  // The hook is handed the bubble's game object and not its DialogBox, so battle code needs no
  // knowledge of the component.
  BattleHooks::SpeechShow(bubble, "受死吧", 0.5f);
  EXPECT_EQ(box->txtDialog->text(), "受死吧");
  EXPECT_FLOAT_EQ(AlphaAfter(0.3), 1.0f);
  BattleHooks::SpeechHide(bubble);
  // The timer's own Hide comes 0.2 s later and fades again from where the first left it.
  EXPECT_FLOAT_EQ(AlphaAfter(0.5), 0.0f);
}

}  // namespace
}  // namespace ads_test
