/*
 * Lets scripts and tests act on the object tree by path and read it back as text. Tap and Type
 * look the object up, then hand the action to the event system or to a component. The text and
 * dump calls walk the tree depth first, parents before children.
 */
#include "engine/host/Automation.h"

#include <sstream>

#include "engine/scene/PointerEvents.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
void DumpInto(std::ostringstream& out, const GameObject* g, int depth) {
  out << std::string(depth * 2, ' ') << g->name() << (g->activeSelf() ? "" : " (inactive)");
  bool first = true;
  for (auto& c : g->components()) {
    // Left out, so an object with nothing but its transform prints no brackets.
    if (c.get() == g->transform()) continue;
    out << (first ? " [" : ", ") << c->ClassName();
    first = false;
  }
  if (!first) out << "]";
  for (auto& c : g->components())
    if (auto* tv = dynamic_cast<const ITextView*>(c.get())) out << " \"" << tv->ViewText() << "\"";
  out << "\n";
  for (int i = 0; i < g->childCount(); ++i) DumpInto(out, g->GetChild(i), depth + 1);
}
}  // namespace


bool Automation::Tap(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  if (!g) return false;
  // The event system's answer is passed on, so a tap can fail although the object was found.
  if (EventSystem* events = EventSystem::Find()) return events->AutomationTap(g);
  EventSystem::DirectClick(g);
  return true;
}

bool Automation::Type(const std::string& path, const std::string& text) {
  GameObject* g = GameObject::Find(path);
  if (!g) return false;
  for (auto& c : g->components())
    if (auto* t = dynamic_cast<ITextEntry*>(c.get())) {
      Component* comp = c.get();
      Guard("EnterText", comp, [&] { t->EnterText(text); });
      // True means a field was found, not that it kept the text.
      return true;
    }
  return false;
}

std::string Automation::TextOf(const GameObject* obj) {
  if (!obj) return {};
  // A text view on the object itself ends the search even when its text is empty; among the
  // children an empty answer moves on to the next child.
  for (auto& c : obj->components())
    if (auto* tv = dynamic_cast<const ITextView*>(c.get())) return tv->ViewText();
  for (int i = 0; i < obj->childCount(); ++i) {
    std::string t = TextOf(obj->GetChild(i));
    if (!t.empty()) return t;
  }
  return {};
}

std::string Automation::TextAt(const std::string& path) { return TextOf(GameObject::Find(path)); }

std::string Automation::Dump(const GameObject* obj) {
  std::ostringstream out;
  if (obj) DumpInto(out, obj, 0);
  return out.str();
}

std::string Automation::DumpAll() {
  std::ostringstream out;
  for (auto& r : World::Current().roots()) DumpInto(out, r.get(), 0);
  return out.str();
}

}  // namespace engine
