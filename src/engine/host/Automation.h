#pragma once
// What the script runner and the test harness do to the game: tap objects, type text,
// read texts, dump the object tree.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Automation {
 public:
  // Taps the object at an absolute path; false when nothing active is there.
  static bool Tap(const std::string& path);
  static bool Type(const std::string& path, const std::string& text);
  // The text of the first text element on the object or below it; empty when none.
  static std::string TextOf(const GameObject* obj);
  static std::string TextAt(const std::string& path);
  // Names, active flags, component classes and texts, indented by depth.
  static std::string Dump(const GameObject* obj);
  static std::string DumpAll();

  // A tap goes through the run's event system, which presses and releases the pointer at the
  // centre of the object's rectangle, so what covers the object takes the tap; without one
  // (and for objects outside the UI) a click goes straight to the object. A host may tap in
  // its own way instead (the window clicks with the mouse: EventSystem::SetTapper).
};

}  // namespace engine
