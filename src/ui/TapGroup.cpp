/*
 * Keeps one tab of a group selected and fires bound event lists as the selection moves. Start, or
 * a click that comes earlier, runs InitMenul, which tells each tab its group and number and fires
 * the selected tab's click list. Switches by path, by number or by text are turned into a tab item
 * and end in ClickItem, which alone does the change-over. The lists run in step with `_tapArray`:
 * entry i belongs to tab i.
 */
#include "ui/TapGroup.h"

#include <charconv>
#include <stdexcept>

#include "ui/SystemCheckAddin.h"

REGISTER_COMPONENT(TapGroup, engine::Component) {
  type.Field("_tapArray", &TapGroup::_tapArray);
  type.Field("_tapClickArray", &TapGroup::_tapClickArray);
  type.Field("_tapExitArray", &TapGroup::_tapExitArray);
  type.Field("index", &TapGroup::index);
  type.Method("InitMenul", &TapGroup::InitMenul);
  // The two bindings that take text go to the text-taking variants, which look the tab up and then
  // call the typed methods.
  type.Method("ClickItem", &TapGroup::ClickItemAt);
  type.Method("ChangeTapToIndex", &TapGroup::ChangeTapToIndexText);
}

void TapGroup::CheckLists() const {
  const size_t n = _tapArray.size();
  const std::string where = "Tab group " + gameObject()->Path();
  if (_tapClickArray.size() != n)
    throw std::invalid_argument(where + " has " + std::to_string(_tapClickArray.size()) + " click lists for " +
                                std::to_string(n) + " tabs");
  // Leave lists are optional as a whole: a group of three tabs needs 3 click lists, and either 0
  // or 3 leave lists.
  if (!_tapExitArray.empty() && _tapExitArray.size() != n)
    throw std::invalid_argument(where + " has " + std::to_string(_tapExitArray.size()) + " leave lists for " +
                                std::to_string(n) + " tabs");
  // With no tabs no index passes, so an empty group throws here.
  if (index < 0 || static_cast<size_t>(index) >= n)
    throw std::out_of_range(where + ": selected tab " + std::to_string(index) + " is not one of its tabs");
  for (size_t i = 0; i < n; ++i)
    if (!_tapArray[i].IsLive()) throw std::invalid_argument(where + ": tab " + std::to_string(i) + " is missing");
}

void TapGroup::InitMenul() {
  if (isInit) return;
  CheckLists();
  // Set after the checks, so that a group that failed them can be started again, and before the
  // loop, because a click list fired there may call ClickItem, which calls back into InitMenul.
  isInit = true;
  for (size_t i = 0; i < _tapArray.size(); ++i) {
    TapItemBase* tab = _tapArray[i].get();
    if (!tab) continue;
    tab->SetTapInfo(this, static_cast<int>(i));
    if (static_cast<int>(i) == index) {
      tab->ResetState(true);
      _tapClickArray[i].Invoke();
    } else {
      tab->ResetState(false);
    }
  }
}

void TapGroup::ClickItem(TapItemBase* item) {
  if (!item) throw std::invalid_argument("Tab group " + gameObject()->Path() + ": click without a tab");
  // Panels may switch tabs before the group has started; the group then starts first.
  InitMenul();
  // The tab's link to its group is written by InitMenul, so this test would refuse the group's own
  // tabs if it ran before it.
  if (item->_tapArray.get() != this)
    throw std::invalid_argument("Tab group " + gameObject()->Path() + ": " + item->gameObject()->name() +
                                " is not one of its tabs");
  // Only state 1 stops the click; a tab without a gate, or with a gate in another state, goes on.
  if (auto* gate = item->gameObject()->GetComponent<SystemCheckAddin>(); gate && gate->IsCheckOpen() == 1) {
    gate->ShowNoOpen();
    return;
  }
  // A click on the selected tab ends here, so its click list does not fire twice.
  if (item->_index == index) return;
  // The lists are public and may have changed since the start; checking before the first change
  // keeps the old selection if this throws.
  CheckLists();
  const int old = index;
  if (TapItemBase* cur = _tapArray[static_cast<size_t>(old)].get()) cur->ResetState(false);
  // The leave list runs while `index` still names the old tab, and the click list runs once it
  // names the new one. From tab 0 to tab 2: tab 0 is reset, leave list 0 fires, `index` becomes 2,
  // tab 2 is set, click list 2 fires. TapItemBase::CreateNext compares `index` with its own
  // number, so the move must come before the click list.
  if (!_tapExitArray.empty()) _tapExitArray[static_cast<size_t>(old)].Invoke();
  index = item->_index;
  item->ResetState(true);
  _tapClickArray[static_cast<size_t>(index)].Invoke();
}

void TapGroup::ClickItemAt(const std::string& tabPath) {
  engine::Transform* t = transform()->Find(tabPath);
  TapItemBase* item = t ? t->gameObject()->GetComponent<TapItemBase>() : nullptr;
  // A path that leads nowhere and an object without a tab item end in the same error.
  if (!item)
    throw std::invalid_argument("Tab group " + gameObject()->Path() + ": no tab at \"" + tabPath + "\"");
  ClickItem(item);
}

void TapGroup::ChangeTapToIndex(int ToIndex) {
  if (ToIndex < 0 || ToIndex >= GetTapNum())
    throw std::out_of_range("Tab group " + gameObject()->Path() + ": no tab " + std::to_string(ToIndex) + " of " +
                            std::to_string(GetTapNum()));
  ClickItem(GetTapItem(ToIndex));
}

void TapGroup::ChangeTapToIndexText(const std::string& ToIndex) {
  int value = 0;
  const char* end = ToIndex.data() + ToIndex.size();
  auto [ptr, ec] = std::from_chars(ToIndex.data(), end, value);
  // The whole text must be used up: "2" gives 2, while "2a" and an empty text throw. "-1" parses
  // and is then refused by ChangeTapToIndex.
  if (ToIndex.empty() || ec != std::errc() || ptr != end)
    throw std::invalid_argument("Tab group " + gameObject()->Path() + ": tab index \"" + ToIndex +
                                "\" is not a whole number");
  ChangeTapToIndex(value);
}

// Throws for a destroyed tab as well as a wrong number, so callers need no null test.
TapItemBase* TapGroup::GetTapItem(int i) const {
  if (i < 0 || i >= GetTapNum() || !_tapArray[static_cast<size_t>(i)].IsLive())
    throw std::out_of_range("Tab group " + gameObject()->Path() + ": no tab " + std::to_string(i));
  return _tapArray[static_cast<size_t>(i)].get();
}

// A group that was never started fires nothing, and an index without a leave list is passed over
// instead of throwing during teardown.
void TapGroup::OnDestroy() {
  // The selected tab's leave list tears its sub-panel down with the group.
  if (isInit && !_tapExitArray.empty() && index >= 0 && static_cast<size_t>(index) < _tapExitArray.size())
    _tapExitArray[static_cast<size_t>(index)].Invoke();
}
