/*
 * Builds the set of table readers, fills them from one merged JSON asset and finds them by class
 * name. The constructor registers what CreateReaders returns, in a map for lookup and in configKey
 * for order. ConfigHelper fetches the asset's text and passes it to ConfigHelperFromText, which
 * checks the members, runs Init on the readers in configKey order, sets the loaded flag and then
 * calls the completion. Readers can be obtained before that, but they hold no rows yet.
 */
#include "config/HelperMgr.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "config/AttributeHelper.h"
#include "config/AutoLangHelper.h"
#include "config/BagLevelHelper.h"
#include "config/CangJingGeHelper.h"
#include "config/CanshuHelper.h"
#include "config/ChongZhiDangHelper.h"
#include "config/CriticalHelper.h"
#include "config/CurrencyHelper.h"
#include "config/DiQuHelper.h"
#include "config/DiQuRankRewardHelper.h"
#include "config/DramaHelper.h"
#include "config/EquipXingAdditiveHelper.h"
#include "config/EquipXingLvHelper.h"
#include "config/EquipmentHelper.h"
#include "config/FangshiHelper.h"
#include "config/FangshiLvHelper.h"
#include "config/GonggaoHelper.h"
#include "config/GuiBinLingHelper.h"
#include "config/GuidHelper.h"
#include "config/HpRatioHelper.h"
#include "config/HurtRankRewardHelper.h"
#include "config/ItemCombineHelper.h"
#include "config/Lang1Helper.h"
#include "config/Lang2Helper.h"
#include "config/Lang3Helper.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "config/LingLongTaHelper.h"
#include "config/MissionHelper.h"
#include "config/MissionTypeHelper.h"
#include "config/PassLvPowerPingJiaHelper.h"
#include "config/PassLvTimePingJiaHelper.h"
#include "config/QitianqiandaoHelper.h"
#include "config/RankListHelper.h"
#include "config/RankRewardHelper.h"
#include "config/ShenQiHelper.h"
#include "config/ShiLianAllPassAddHelper.h"
#include "config/ShiLianBossHelper.h"
#include "config/ShiLianDialogHelper.h"
#include "config/ShopItemFuYuanWeightHelper.h"
#include "config/ShopItemPoolHelper.h"
#include "config/ShopLvHelper.h"
#include "config/SystemHelpAllHelper.h"
#include "config/SystemHelpAppointHelper.h"
#include "config/SystemHelper.h"
#include "config/TalentHelper.h"
#include "config/TeQuanLvArgHelper.h"
#include "config/TeQuanLvExpHelper.h"
#include "config/TeQuanPackageHelper.h"
#include "config/TeQuanTypeHelper.h"
#include "config/WeakGuidHelper.h"
#include "config/WeaponHelper.h"
#include "config/WuXueFirstAttributeGrowthHelper.h"
#include "config/WuXueHelper.h"
#include "config/WuXueQualityTypeHelper.h"
#include "config/WuXueTaYinHelper.h"
#include "config/WuXueTalentHelper.h"
#include "config/XianzhiHelper.h"
#include "config/YanWuShopHelper.h"
#include "config/YaoQingRewardHelper.h"
#include "config/YuQiHelper.h"
#include "config/YuanBaoShopHelper.h"
#include "engine/platform/JsonParse.h"

std::unique_ptr<HelperMgr> HelperMgr::_instance;

namespace {
// Numbers the registries as they are built. GetHelper compares this number with the one stored
// beside its cached pointer, so a pointer into a dropped registry is not reused after
// ResetInstance.
std::atomic<uint64_t> g_generations{0};
}  // namespace

std::string HelperClassName(const std::type_info& type) {
  int status = 0;
  // With a null buffer, __cxa_demangle allocates the result with malloc, so it must be released
  // with std::free and not delete. On failure the result is null, which free accepts, and the raw
  // type name is used instead.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

HelperMgr& HelperMgr::Instance() {
  // The constructor is private, so std::make_unique could not call it. If construction throws,
  // _instance stays empty and the next call tries again.
  if (!_instance) _instance.reset(new HelperMgr());
  return *_instance;
}

// Destroys the readers too, so references obtained earlier from Get or GetHelper must not be used
// afterwards. The next registry starts unloaded and needs ConfigHelper again.
void HelperMgr::ResetInstance() { _instance.reset(); }

// The increment comes first, so the first registry is number 1 and cannot match the 0 with which
// GetHelper's cache starts.
HelperMgr::HelperMgr() : generation_(++g_generations) { InputHelper(); }

namespace {
template <typename T>
void Add(std::vector<HelperMgr::RegisteredReader>& out) {
  // The name is derived from T exactly as GetHelper derives it; if the two differed, the lookup
  // would miss the reader.
  out.push_back({HelperClassName(typeid(T)), std::make_unique<T>()});
}
}  // namespace

void HelperMgr::InputHelper() {
  for (auto& r : CreateReaders()) {
    // Only the pointer is moved; the name is copied into the map, so it is still intact for the
    // message and for configKey. A duplicate stops the construction, since emplace would keep the
    // first reader and drop the second.
    if (!config.emplace(r.name, std::move(r.reader)).second)
      throw ConfigError("Config reader \"" + r.name + "\" is registered twice");
    configKey.push_back(r.name);
  }
}

// A new table reader needs a line here, or Find will not know its class. The order of the lines is
// the order of loading, so it also decides which readers are already filled when a bad table stops
// the load.
std::vector<HelperMgr::RegisteredReader> HelperMgr::CreateReaders() {
  std::vector<RegisteredReader> out;
  Add<AutoLangHelper>(out);
  Add<Lang1Helper>(out);
  Add<Lang2Helper>(out);
  Add<Lang3Helper>(out);
  Add<CanshuHelper>(out);
  Add<XianzhiHelper>(out);
  Add<WeaponHelper>(out);
  Add<CurrencyHelper>(out);
  Add<LevelHelper>(out);
  Add<LevelEnemyHelper>(out);
  Add<WuXueHelper>(out);
  Add<WuXueQualityTypeHelper>(out);
  Add<WuXueTalentHelper>(out);
  Add<WuXueFirstAttributeGrowthHelper>(out);
  Add<AttributeHelper>(out);
  Add<YuQiHelper>(out);
  Add<BagLevelHelper>(out);
  Add<ItemCombineHelper>(out);
  Add<EquipmentHelper>(out);
  Add<CriticalHelper>(out);
  Add<ShopLvHelper>(out);
  Add<ShopItemPoolHelper>(out);
  Add<ShopItemFuYuanWeightHelper>(out);
  Add<GuiBinLingHelper>(out);
  Add<MissionHelper>(out);
  Add<MissionTypeHelper>(out);
  Add<GonggaoHelper>(out);
  Add<GuidHelper>(out);
  Add<SystemHelper>(out);
  Add<WeakGuidHelper>(out);
  Add<SystemHelpAllHelper>(out);
  Add<SystemHelpAppointHelper>(out);
  Add<FangshiLvHelper>(out);
  Add<FangshiHelper>(out);
  Add<PassLvTimePingJiaHelper>(out);
  Add<PassLvPowerPingJiaHelper>(out);
  Add<ShenQiHelper>(out);
  Add<QitianqiandaoHelper>(out);
  Add<EquipXingLvHelper>(out);
  Add<EquipXingAdditiveHelper>(out);
  Add<RankListHelper>(out);
  Add<YanWuShopHelper>(out);
  Add<RankRewardHelper>(out);
  Add<YaoQingRewardHelper>(out);
  Add<TalentHelper>(out);
  Add<DiQuHelper>(out);
  Add<DiQuRankRewardHelper>(out);
  Add<HurtRankRewardHelper>(out);
  Add<CangJingGeHelper>(out);
  Add<ShiLianAllPassAddHelper>(out);
  Add<ShiLianBossHelper>(out);
  Add<ShiLianDialogHelper>(out);
  Add<HpRatioHelper>(out);
  Add<LingLongTaHelper>(out);
  Add<TeQuanLvExpHelper>(out);
  Add<TeQuanLvArgHelper>(out);
  Add<TeQuanTypeHelper>(out);
  Add<TeQuanPackageHelper>(out);
  Add<ChongZhiDangHelper>(out);
  Add<YuanBaoShopHelper>(out);
  Add<WuXueTaYinHelper>(out);
  Add<DramaHelper>(out);
  return out;
}

// The map owns the readers through pointers, so the returned reference stays good even if the map
// rehashes; it ends with the registry.
HelperBase& HelperMgr::Find(const std::string& className) const {
  auto it = config.find(className);
  if (it == config.end()) throw HelperNotFoundError("No config reader is registered as \"" + className + "\"");
  return *it->second;
}

void HelperMgr::ConfigHelper(std::function<void()> finishCall) {
  // Copied rather than moved, because finishCall is still needed for the call below, which stores
  // it again.
  InitFinishCall = finishCall;
  // A store that does not exist raises ConfigError, while a store without the asset raises
  // TableFormatError, so a caller can tell a start-up order problem from a content problem.
  if (!engine::AssetStore::Exists()) throw ConfigError("No asset store to load \"" + std::string(kMergedAsset) + "\" from");
  auto text = engine::AssetStore::Current().LoadText(kMergedAsset);
  if (!text) throw TableFormatError("The configuration asset \"" + std::string(kMergedAsset) + "\" is missing");
  ConfigHelperFromText(*text, std::move(finishCall));
}

void HelperMgr::ConfigHelperFromText(const std::string& mergedText, std::function<void()> finishCall) {
  // Stored before parsing, so the callback is replaced even when this load fails.
  InitFinishCall = std::move(finishCall);
  std::string why;
  std::optional<nlohmann::json> parsed = engine::ParseJson(mergedText, &why);
  if (!parsed)
    throw TableFormatError("The configuration asset \"" + std::string(kMergedAsset) + "\" is not valid JSON: " + why);
  nlohmann::json merged = std::move(*parsed);
  // The member lookups below rely on an object; an array or a bare value is turned away first.
  if (!merged.is_object())
    throw TableFormatError("The configuration asset \"" + std::string(kMergedAsset) + "\" is not a JSON object");
  // Only the members that a reader asks for must be table texts; any other member is ignored,
  // whatever it holds. They are checked before the first reader loads, so a bad member loads none.
  for (const std::string& name : configKey) {
    // The key comes from the reader itself, so asset members are matched by GetJsonPath and not by
    // class name.
    const std::string key = config.at(name)->GetJsonPath();
    auto it = merged.find(key);
    if (it != merged.end() && !it->is_string())
      throw TableFormatError("The configuration asset \"" + std::string(kMergedAsset) + "\" holds no text under \"" +
                             key + "\"");
  }

  // A second pass, because Init changes the readers: the first pass has to finish without an error
  // before any of them is touched.
  for (const std::string& name : configKey) {
    HelperBase& reader = *config.at(name);
    auto table = merged.find(reader.GetJsonPath());
    try {
      // get_ref lends the string without copying the table's text. It requires a string member,
      // which the pass above has established.
      if (table != merged.end()) reader.Init(table->get_ref<const std::string&>());
      else reader.Init(kEmptyTable);
    } catch (const TableFormatError&) {
      // Already the documented error type, so it goes on unchanged and keeps its own message.
      throw;
    } catch (const std::exception& e) {
      // Other standard exceptions, such as one thrown while indexes are built, are turned into the
      // same type, with the table key and reader name added.
      throw TableFormatError("Config table \"" + reader.GetJsonPath() + "\" could not be loaded by " + name + ": " + e.what());
    }
  }
  // Set before the callback, so code run from it already sees IsLoaded() as true. An exception
  // above skips both steps.
  loaded_ = true;
  // A caller may pass no callback; invoking an empty std::function would throw
  // std::bad_function_call.
  if (InitFinishCall) InitFinishCall();
}

// These shortcuts create the registry if there is none, and before loading they ask a reader
// without rows. That is why LangConfigSetStr waits for IsLoaded().
std::string HelperMgr::GetAutoLang(const std::string& key) { return Get<AutoLangHelper>().GetLang(key); }
std::string HelperMgr::GetLang1(const std::string& key) { return Get<Lang1Helper>().GetLang(key); }
std::string HelperMgr::GetLang2(const std::string& key) { return Get<Lang2Helper>().GetLang(key); }
std::string HelperMgr::GetLang3(const std::string& key) { return Get<Lang3Helper>().GetLang(key); }
