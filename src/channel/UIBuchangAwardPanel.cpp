/*
 * Fetches the platform's compensation list, shows its first entry and pays the rewards once the
 * platform confirms the claim. Init asks for the list, and OnList reads the answer through
 * ReadList and fills curId, awardyList, the text and the reward cells. GetAwardClick then sends
 * curId back, and OnClaim pays from awardyList. These two members carry the entry from one answer
 * to the next, so a claim needs a list that was taken before it. The panel can be destroyed while
 * a request is pending, so both callbacks check their Ref with IsLive before they touch it.
 */
#include "channel/UIBuchangAwardPanel.h"

#include <charconv>
#include <limits>

#include <gmpxx.h>
#include <nlohmann/json.hpp>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::UIBuchangAwardPanel, "UIBuchangAwardPanel", engine::Component) {
  type.Field("GetAwardObj", &corvane::UIBuchangAwardPanel::GetAwardObj);
  type.Field("BGObj", &corvane::UIBuchangAwardPanel::BGObj);
  type.Field("ShowDesc", &corvane::UIBuchangAwardPanel::ShowDesc);
  type.Field("awardParent", &corvane::UIBuchangAwardPanel::awardParent);
  type.Field("CloneObj", &corvane::UIBuchangAwardPanel::CloneObj);
  type.Method("Init", &corvane::UIBuchangAwardPanel::Init);
  type.Method("GetAwardClick", &corvane::UIBuchangAwardPanel::GetAwardClick);
}

namespace corvane {
namespace {

using nlohmann::json;

// An integer given as a JSON integer or as a decimal text, within 32 bits.
std::optional<int32_t> ReadInt(const json& v) {
  // This test comes first because is_number_integer is also true for unsigned values: one above
  // the int64 range would wrap in the signed branch and could pass as a small number.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    int32_t out = 0;
    // from_chars stops at the first character it can't use, so the end check refuses "12a" and
    // "12.0", while "-5" gives -5. A leading blank or plus sign is refused, and a number beyond 32
    // bits comes back as an error code.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return out;
  }
  return std::nullopt;
}

std::optional<CurrencyItem> ReadReward(const json& element, size_t at) {
  auto skip = [at](const std::string& why) {
    engine::Log::Warning("Compensation: reward " + std::to_string(at) + " is left out: " + why);
    return std::nullopt;
  };
  if (!element.is_object()) return skip("not an object");
  auto value = element.find("value");
  auto data = element.find("data");
  std::optional<int32_t> id = value == element.end() ? std::nullopt : ReadInt(*value);
  std::optional<int32_t> count = data == element.end() ? std::nullopt : ReadInt(*data);
  if (!id) return skip("\"value\" is no integer");
  if (!count) return skip("\"data\" is no integer");
  if (!HelperMgr::Get<CurrencyHelper>().ContainsItemId(*id)) return skip("no item " + std::to_string(*id));
  // A zero or negative count is dropped here, so a payment can never take from the purse.
  if (*count < 1) return skip("count " + std::to_string(*count));
  CurrencyItem item;
  item.configId = *id;
  item.cnt = *count;
  return item;
}

}  // namespace

// `first` is filled only together with Entries, and OnList relies on this when it dereferences it.
// Empty also stands for answers that can't be used, such as broken JSON, a missing id or no
// payable reward.
UIBuchangAwardPanel::ListShape UIBuchangAwardPanel::ReadList(const std::string& answer, std::optional<Entry>& first) {
  first.reset();
  // With exceptions turned off, bad text gives a discarded value, which is no object, so the next
  // check covers it too.
  json doc = json::parse(answer, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Warning("Compensation: the list is no JSON object");
    return ListShape::Empty;
  }
  auto list = doc.find("data");
  if (list == doc.end()) return ListShape::Empty;
  // A "data" of null lands here as well: only a missing member or an empty array counts as Empty.
  if (!list->is_array()) return ListShape::NotAList;
  if (list->empty()) return ListShape::Empty;
  const json& entry = list->front();
  std::optional<int32_t> id;
  if (entry.is_object())
    if (auto it = entry.find("id"); it != entry.end()) id = ReadInt(*it);
  // Without its id the entry could not be claimed: nothing would say what was paid.
  if (!id) {
    engine::Log::Warning("Compensation: the first entry has no integer \"id\"");
    return ListShape::Empty;
  }
  Entry e;
  e.id = *id;
  if (auto it = entry.find("desc"); it != entry.end() && it->is_string()) e.desc = it->get<std::string>();
  // The index runs over the whole array, so the position in a log line matches the answer even
  // after earlier elements were left out.
  if (auto it = entry.find("content"); it != entry.end() && it->is_array())
    for (size_t i = 0; i < it->size(); ++i)
      if (auto reward = ReadReward((*it)[i], i)) e.rewards.push_back(*reward);
  if (e.rewards.empty()) {
    engine::Log::Warning("Compensation: entry " + std::to_string(e.id) + " holds no reward that can be paid");
    return ListShape::Empty;
  }
  first = std::move(e);
  return ListShape::Entries;
}

void UIBuchangAwardPanel::Init() {
  engine::Ref<UIBuchangAwardPanel> self(this);
  PlatformMgr::Instance()._CurSDKBass->RequstBuChang([self](const std::string& answer) {
    if (self.IsLive()) self->OnList(answer);
  });
}

void UIBuchangAwardPanel::OnList(const std::string& answer) {
  std::optional<Entry> first;
  switch (ReadList(answer, first)) {
    case ListShape::Empty:
      GlobalFunc::MorePiaoZi(kNoAwardTip);
      Close();
      return;
    case ListShape::NotAList:
      return;
    case ListShape::Entries:
      break;
  }
  if (BGObj) BGObj->SetActive(true);
  if (GetAwardObj) GetAwardObj->SetActive(false);
  curId = first->id;
  if (ShowDesc) ShowDesc->SetText(first->desc);
  // The list is emptied first, so a second Init replaces the rewards to be paid and doesn't add to
  // them.
  awardyList.clear();
  for (const CurrencyItem& reward : first->rewards) {
    // The reward is recorded before its cell is made: a missing template or parent costs only the
    // display, not the payment.
    awardyList.push_back(reward);
    if (!CloneObj || !awardParent) continue;
    engine::GameObject* cell = engine::Instantiate(CloneObj->gameObject(), awardParent.get());
    if (!cell) continue;
    cell->SetActive(true);
    if (auto* item = cell->GetComponent<UIItem>()) item->Init(reward.configId, reward.cnt);
  }
}

void UIBuchangAwardPanel::GetAwardClick() {
  if (GetAwardObj) GetAwardObj->SetActive(true);
  engine::Ref<UIBuchangAwardPanel> self(this);
  PlatformMgr::Instance()._CurSDKBass->GetBuChang(curId, [self](bool ok) {
    if (self.IsLive()) self->OnClaim(ok);
  });
}

void UIBuchangAwardPanel::OnClaim(bool ok) {
  // A refused claim pays nothing: the platform did not hand the entry out.
  if (!ok) {
    GlobalFunc::MorePiaoZi(kNoAwardTip);
    Close();
    return;
  }
  Currency& purse = PlayerData::GetCurrency();
  // The platform's answer carries only success or failure; the amounts are those kept by OnList.
  for (const CurrencyItem& reward : awardyList) {
    purse.AddValue(reward.configId, static_cast<int>(reward.cnt), true);
    GlobalFunc::ShowGetCurrencyPz(reward.configId, mpz_class(static_cast<long>(reward.cnt)), true);
  }
  // Emptied after paying, so a further successful answer that still finds the panel live pays
  // nothing.
  awardyList.clear();
  Close();
}

void UIBuchangAwardPanel::Close() { engine::GameObject::Destroy(gameObject()); }

}  // namespace corvane
