#pragma once
// The in-game log console: a draggable immediate-mode window that lists the engine's log
// messages in their type's colour, with a clear button and a merge toggle. The back-quote key
// toggles it. It keeps its entries in memory only and listens to the log while enabled.
#include <deque>
#include <map>
#include <string>

#include "core/MonoSingle.h"
#include "engine/core/Math.h"
#include "engine/scene/LogMessages.h"
#include "engine/ui/Input.h"

class NorrowViewConsole : public MonoSingle<NorrowViewConsole> {
 public:
  struct Log {
    std::string Message;
    std::string StackTrace;
    engine::LogType LogType = engine::LogType::Log;
  };
  struct LabelWithTip {
    std::string text;
    std::string tooltip;
  };

  engine::KeyCode ShortcutKey = engine::KeyCode::BackQuote;  // template
  bool ShakeToOpen = true;                                    // template
  float shakeAcceleration = 3;                                // template
  bool restrictLogCount = false;                              // template
  int maxLogs = 1000;                                         // template
  std::deque<Log> logs;
  Log log;
  engine::Vec2 scrollPosition;
  bool visible = false;
  bool collapse = false;
  bool showOnAwake = true;  // template
  LabelWithTip clearLabel{"清空", "清空控制台内容"};
  LabelWithTip hiddenLabel{"合并信息", "隐藏重复信息"};
  engine::Rect titleBarRect{0, 0, 10000, 20};
  // The screen less an edge of 20 on each side, unless the template sets one.
  engine::Rect windowRect;  // template

  static const std::map<engine::LogType, engine::Color> logTypeColors;
  static constexpr const char* NorrowWindowTitle = "Norrow-控制台";
  static constexpr int Edge = 20;
  static constexpr int WindowId = 666;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
  // Whether entry `index` of `logs` is drawn: every entry, or with merging on only those
  // whose message differs from the previous entry's.
  bool IsShown(size_t index) const;

 private:
  void OnGUI();
  void DrawConsoleWindow();
  void DrawLogsList();
  void DrawToolbar();
  void DeleteExcessLogs();
  void Unlisten();

  int logSubscription_ = 0;
  int drawer_ = 0;
};
