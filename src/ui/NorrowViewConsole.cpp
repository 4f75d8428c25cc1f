/*
 * Two registrations feed the console while it is enabled: the log subscription appends entries to
 * `logs`, and the drawer reads them back to draw the window when `visible` is set. Update changes
 * only `visible`, so messages are collected while the window is closed too. Disabling and
 * destroying both end in Unlisten, which releases the two registrations.
 */
#include "ui/NorrowViewConsole.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImmediateGui.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

REGISTER_COMPONENT(NorrowViewConsole, engine::Component) {
  type.Field("ShortcutKey", &NorrowViewConsole::ShortcutKey);
  type.Field("ShakeToOpen", &NorrowViewConsole::ShakeToOpen);
  type.Field("shakeAcceleration", &NorrowViewConsole::shakeAcceleration);
  type.Field("restrictLogCount", &NorrowViewConsole::restrictLogCount);
  type.Field("maxLogs", &NorrowViewConsole::maxLogs);
  type.Field("showOnAwake", &NorrowViewConsole::showOnAwake);
  type.Field("windowRect", &NorrowViewConsole::windowRect);
}

const std::map<engine::LogType, engine::Color> NorrowViewConsole::logTypeColors{
    {engine::LogType::Assert, engine::Color::White()},
    {engine::LogType::Error, {1, 0, 0, 1}},
    {engine::LogType::Exception, {1, 0, 0, 1}},
    {engine::LogType::Log, engine::Color::White()},
    {engine::LogType::Warning, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
};

void NorrowViewConsole::Awake() {
  MonoSingle<NorrowViewConsole>::Awake();
  // A rect without area counts as unset. On a 1920 x 1080 screen the default is then x 20, y 20,
  // 1880 wide and 1040 high.
  if (windowRect.width <= 0 || windowRect.height <= 0)
    windowRect = {static_cast<float>(Edge), static_cast<float>(Edge), static_cast<float>(engine::Screen::width() - 2 * Edge),
                  static_cast<float>(engine::Screen::height() - 2 * Edge)};
  if (showOnAwake) visible = true;
}

void NorrowViewConsole::OnEnable() {
  // The callbacks capture a handle instead of `this` and test it on each call, so a message or a
  // draw that comes after the component is gone does nothing.
  engine::Ref<NorrowViewConsole> self(this);
  logSubscription_ = engine::LogMessages::Subscribe(
      [self](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        if (NorrowViewConsole* c = self.get()) c->HandleLog(message, stackTrace, type);
      });
  drawer_ = engine::ImmediateGui::AddDrawer([self] {
    if (NorrowViewConsole* c = self.get()) c->OnGUI();
  });
}

void NorrowViewConsole::OnDisable() { Unlisten(); }
void NorrowViewConsole::OnDestroy() { Unlisten(); }

// Zeroing the ids makes a second call do nothing, as when OnDestroy follows OnDisable. The drawer
// is removed only while the immediate GUI still exists.
void NorrowViewConsole::Unlisten() {
  if (logSubscription_) engine::LogMessages::Unsubscribe(logSubscription_);
  if (drawer_ && engine::ImmediateGui::Find()) engine::ImmediateGui::RemoveDrawer(drawer_);
  logSubscription_ = drawer_ = 0;
}

void NorrowViewConsole::Update() {
  if (engine::Input::GetKeyDown(ShortcutKey)) visible = !visible;
  engine::Vec3 a = engine::Input::acceleration();
  // The threshold is held against the squared length, so the default 3 is passed at a length of
  // about 1.73. A shake only opens the window; closing it takes the key.
  if (ShakeToOpen && a.x * a.x + a.y * a.y + a.z * a.z > shakeAcceleration) visible = true;
}

void NorrowViewConsole::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  logs.push_back({message, stackTrace, type});
  DeleteExcessLogs();
}

void NorrowViewConsole::DeleteExcessLogs() {
  if (!restrictLogCount) return;
  // A negative maxLogs counts as 0 and empties the list; cast directly to size_t it would become a
  // huge cap. With 1000, the 1001st entry pushes out the oldest.
  const size_t cap = maxLogs > 0 ? static_cast<size_t>(maxLogs) : 0;
  while (logs.size() > cap) logs.pop_front();
}

bool NorrowViewConsole::IsShown(size_t index) const {
  // Merging hides repeats: a run of one message shows once, at its first entry.
  if (!collapse || index == 0) return true;
  // Messages A, A, B, A show entries 0, 2 and 3, because only neighbours are compared. Index 0 has
  // returned above, so `index - 1` cannot wrap round.
  return logs[index].Message != logs[index - 1].Message;
}

void NorrowViewConsole::OnGUI() {
  if (visible) DrawConsoleWindow();
}

void NorrowViewConsole::DrawConsoleWindow() {
  // The returned rect is stored and passed in again at the next draw, which is how a drag lasts.
  windowRect = engine::ImmediateGui::Window(WindowId, windowRect, NorrowWindowTitle, [this] {
    DrawLogsList();
    DrawToolbar();
    engine::ImmediateGui::DragWindow(titleBarRect);
  });
}

void NorrowViewConsole::DrawLogsList() {
  // Room below the list for the toolbar's row.
  constexpr float kToolbarHeight = 32;
  scrollPosition = engine::ImmediateGui::ScrollView(scrollPosition, kToolbarHeight, [this] {
    for (size_t i = 0; i < logs.size(); ++i) {
      if (!IsShown(i)) continue;
      auto colour = logTypeColors.find(logs[i].LogType);
      engine::ImmediateGui::Label(logs[i].Message,
                                  colour == logTypeColors.end() ? engine::Color::White() : colour->second);
    }
  });
}

void NorrowViewConsole::DrawToolbar() {
  // The toolbar is drawn after the list, so clearing does not shorten `logs` under the loop that
  // draws it.
  if (engine::ImmediateGui::Button(clearLabel.text, clearLabel.tooltip)) logs.clear();
  engine::ImmediateGui::SameLine();
  collapse = engine::ImmediateGui::Toggle(collapse, hiddenLabel.text, hiddenLabel.tooltip);
}
