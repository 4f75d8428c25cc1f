#pragma once
// The registry of the table readers. It owns one reader per table, loads every table from
// the merged configuration asset once during start-up, and hands a reader out by its class.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigError.h"
#include "config/HelperBase.h"

// The simple class name of T ("CanshuHelper"), under which its reader is registered.
std::string HelperClassName(const std::type_info& type);

class HelperMgr {
 public:
  // The asset that holds every table: a JSON object from table key to that table's JSON text.
  static constexpr const char* kMergedAsset = "Config/all2one/merged";
  // What a reader whose key the asset lacks loads.
  static constexpr const char* kEmptyTable = "{ \"root\":[] }";

  struct RegisteredReader {
    std::string name;
    std::unique_ptr<HelperBase> reader;
  };
  // The registered readers in registration order, each new with empty indexes.
  static std::vector<RegisteredReader> CreateReaders();

  static HelperMgr& Instance();
  // Drops the registry; the next Instance() builds a fresh one with empty readers (tests).
  static void ResetInstance();

  // Loads every table from the merged asset in registration order, then calls `finishCall`.
  // A missing or malformed asset or table raises a TableFormatError out of here: the readers
  // before the bad table keep their rows and `finishCall` is not called.
  void ConfigHelper(std::function<void()> finishCall);
  // The same from the merged asset's text.
  void ConfigHelperFromText(const std::string& mergedText, std::function<void()> finishCall);

  template <typename T>
  static T& Get() {
    return Instance().GetHelper<T>();
  }
  template <typename T>
  T& GetHelper();

  // Whether every table has loaded (the completion has been called or is being called).
  bool IsLoaded() const { return loaded_; }

  static std::string GetAutoLang(const std::string& key);
  static std::string GetLang1(const std::string& key);
  static std::string GetLang2(const std::string& key);
  static std::string GetLang3(const std::string& key);

  // Reader class name -> reader.
  std::unordered_map<std::string, std::unique_ptr<HelperBase>> config;
  // The registered class names in registration order; loading walks this list.
  std::vector<std::string> configKey;
  std::function<void()> InitFinishCall;

  HelperMgr(const HelperMgr&) = delete;
  HelperMgr& operator=(const HelperMgr&) = delete;

 private:
  HelperMgr();
  void InputHelper();
  HelperBase& Find(const std::string& className) const;

  static std::unique_ptr<HelperMgr> _instance;
  uint64_t generation_;
  bool loaded_ = false;
};

template <typename T>
T& HelperMgr::GetHelper() {
  // Every caller asks by class; the answer is cached per class for this registry.
  static uint64_t cachedGeneration = 0;
  static T* cached = nullptr;
  if (cachedGeneration == generation_ && cached) return *cached;
  static const std::string name = HelperClassName(typeid(T));
  T* helper = dynamic_cast<T*>(&Find(name));
  if (!helper) throw HelperNotFoundError("Config reader \"" + name + "\" is registered as another class");
  cached = helper;
  cachedGeneration = generation_;
  return *helper;
}
