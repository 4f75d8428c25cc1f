#pragma once
// The registry of the data modules that hold all of the player's progress. Created on first
// use; its constructor builds the modules in one fixed order, each loading its document. It
// answers modules by id and owns the whole-game sequences: the post-load pass, the daily
// fan-out, the once-a-second call, clearing all data and the rebirth.
//
// ResetAllInit replaces every module: anything that answers later (adverts, shares,
// rankings, payments, timers) looks its module up here when the answer arrives and never
// keeps a pointer to one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "core/DataEnum.h"
#include "data/BassData.h"

class Currency;

// An id without a registered module.
class DataNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A module asked for as a class it is not.
class DataInvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PlayerData {
 public:
  using ModuleFactory = std::function<std::unique_ptr<BassData>()>;

  static PlayerData& Instance();
  static bool HasInstance();
  // A new registry: every module built again from the stored documents.
  static PlayerData& ResetAllInit();
  // Drops the registry; the next Instance() builds a new one (tests, the end of a run).
  static void ResetInstance();
  // The module classes the registry builds, in registration order (tests replace them with
  // recording modules); an empty list restores the game's own.
  static void UseModules(std::vector<ModuleFactory> modules);
  static std::vector<ModuleFactory> GameModules();

  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;
  ~PlayerData();

  // The module under an id; an id without a module is a DataNotFoundError, never null.
  BassData& GetDataForId(DataEnum dataEnum);
  // The module under an id as class T; another class is a DataInvalidCastError.
  template <typename T>
  static T& GetDataForId(DataEnum dataEnum);
  static Currency& GetCurrency();
  // Adds to an unlock-condition counter.
  static void FinishiXianzhi(XianZhiEnum id, int amount);

  void CtorLastCheck();
  void CheckNextDay();
  void TimeSToCall();
  void ClearData();
  void Restart();

  // Every module in registration order.
  const std::vector<std::unique_ptr<BassData>>& Modules() const { return modules_; }
  bool IsAllReady() const { return isAllReady; }

  // The modules that the rebirth resets to their default documents.
  const std::vector<DataEnum> restartFilters{DataEnum::Xianzhi,       DataEnum::Bag,     DataEnum::Shop,
                                             DataEnum::OfflineReward, DataEnum::Mission, DataEnum::Fangshi,
                                             DataEnum::LoginTime};

 private:
  explicit PlayerData(const std::vector<ModuleFactory>& modules);
  void AddData(std::unique_ptr<BassData> data);
  bool IsRestartFiltered(DataEnum id) const;

  std::vector<std::unique_ptr<BassData>> modules_;
  std::unordered_map<DataEnum, BassData*> _dataDis;
  bool isAllReady = false;
};

template <typename T>
T& PlayerData::GetDataForId(DataEnum dataEnum) {
  BassData& data = Instance().GetDataForId(dataEnum);
  T* typed = dynamic_cast<T*>(&data);
  if (!typed)
    throw DataInvalidCastError("The data module \"" + DataEnumName(dataEnum) + "\" is not of the class asked for");
  return *typed;
}
