#pragma once
// Calls of the core into the shared widgets of the interface layer: the components the panel
// manager attaches to its panels and backdrops, the stacked toast, the marquee, the floating
// text and the confirm dialog. The interface layer installs its own answers from its
// registration function. The defaults do nothing (the messages are dropped, a dialog stays
// unfilled).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Hook.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

// One marquee entry: the text that scrolls across the top.
class PMDShowData {
 public:
  PMDShowData() = default;
  explicit PMDShowData(std::string text) : showText(std::move(text)) {}
  std::string showText;
};

// What the confirm dialog is opened with.
struct DialogRequest {
  std::string Title;
  std::string Ps;
  std::function<void()> finishCall;
  std::string querenShow;
  std::string canelShow;
  std::function<void()> CancelCall;
  bool isShowCancel = true;
  bool isSwitchBtnBG = false;
};

struct WidgetHooks {
  using Obj = engine::GameObject;
  using ObjList = std::vector<engine::Ref<engine::GameObject>>;

  // --- Panel manager ---
  // Raises the open and close events of a panel (OpenPanelEventAddin).
  static engine::Hook<void(Obj* panel)> AttachOpenPanelEvent;
  // Hides the listed objects while the panel lives (OpenPanelCloseAddin).
  static engine::Hook<void(Obj* panel, const ObjList& hideObj)> AttachOpenPanelClose;
  // Destroys `backdrop` together with the panel (GrabDelete).
  static engine::Hook<void(Obj* panel, Obj* backdrop)> AttachGrabDelete;
  // Keeps the panel's backdrop and destroys the panel (GrabDelete.NoDestroyCallDes); false
  // when the panel carries no backdrop link.
  static engine::Hook<bool(Obj* panel)> KeepBackdropAndClose;
  // Gives the backdrop its finish call and its hide list (UIGrabPass).
  static engine::Hook<void(Obj* backdrop, std::function<void()> finishCall, const ObjList& hideList)> PrepareBackdrop;
  // Hands an extra value to a panel opened by the pop-up queue (AddExValueAddin).
  static engine::Hook<void(Obj* panel, const std::string& value)> AttachExValue;

  // --- Toasts, marquee, floating text, dialog ---
  // Whether the object carries the stacked-toast widget.
  static engine::Hook<bool(Obj* widget)> IsToastWidget;
  static engine::Hook<void(Obj* widget, const std::string& tip)> InserTip;
  // Toast texts queued and not yet shown.
  static engine::Hook<int(Obj* widget)> ReleaseTip;
  // Hands a marquee entry to the marquee; false when the object carries no marquee.
  static engine::Hook<bool(Obj* marquee, const PMDShowData& entry)> InserShow;
  // Sets the text of a floating-text object.
  static engine::Hook<void(Obj* piaozi, const std::string& text)> ResetPiaoziText;
  // Fills an opened confirm dialog.
  static engine::Hook<void(Obj* dialog, const DialogRequest& request)> SetupDialog;

  // Every hook back to its default.
  static void Reset();
};
