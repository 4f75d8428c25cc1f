/*
 * Registers the component classes of the dialogs, the speech bubble and the buttons, and installs
 * three hooks that carry requests to them. The hooks take plain game objects and look the
 * component up on each call, so a caller need not know these classes. The reset takes out the same
 * three hooks.
 */
#include "ui/DialogWidgets.h"

#include "battle/BattleHooks.h"
#include "core/WidgetHooks.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/DialogBox.h"
#include "ui/PurchaseButtons.h"
#include "ui/UIAdsButton.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UICommonHelpPanel.h"
#include "ui/UICommonSellTipPanel.h"
#include "ui/UIDailogPanel.h"

void RegisterDialogWidgets() {
  engine::RegisterComponents<
      // the common dialogs and the speech bubble
      UIDailogPanel, UIAdsTipPanel, UICommonBuyItemPanel, UICommonSellTipPanel, UICommonHelpPanel, SystemHelpPoint,
      DialogBox,
      // advert, share and purchase buttons
      UIAdsButton, AdsCall, GreenAdsBtn, GreenShareBtn, CheckShareOrAdsAddin, CheckShareOrAds, AdsCntBuyBtn,
      BlueJinBuyBtn, IsPayMode, TuiguangBtn, TuiguangPanel>();

  WidgetHooks::SetupDialog.Install([](engine::GameObject* dialog, const DialogRequest& request) {
    // The dialog must not be null; one without the panel component is passed over.
    if (auto* d = dialog->GetComponent<UIDailogPanel>()) d->Setup(request);
  });
  BattleHooks::SpeechShow.Install([](engine::GameObject* bubble, const std::string& text, float seconds) {
    auto* box = bubble ? bubble->GetComponent<DialogBox>() : nullptr;
    // A missing bubble costs only a debug line.
    if (!box) return engine::Log::Debug("SpeechShow: the bubble carries no DialogBox");
    // This Show also sets the hide timer, so 0 seconds keeps the bubble up until SpeechHide.
    box->Show(text, seconds);
  });
  BattleHooks::SpeechHide.Install([](engine::GameObject* bubble) {
    if (auto* box = bubble ? bubble->GetComponent<DialogBox>() : nullptr) box->Hide();
  });
}

void ResetDialogWidgets() {
  WidgetHooks::SetupDialog.Reset();
  BattleHooks::SpeechShow.Reset();
  BattleHooks::SpeechHide.Reset();
}
