#pragma once
// One main-line mission while it is current: how far the player has come, how far they must
// come, and the bus events that can change that. The mission bar owns the one object and
// ends it (EndMission) before it drops it; a mission still listening when destroyed ends
// itself, so no listener outlives its object.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "core/CV_EventType.h"

class UIMissionMgr;

class MissionBase {
 public:
  MissionBase(UIMissionMgr* owner_, int id);
  virtual ~MissionBase();
  MissionBase(const MissionBase&) = delete;
  MissionBase& operator=(const MissionBase&) = delete;

  std::string goMissionPath;
  UIMissionMgr* owner = nullptr;
  int configId = 0;
  bool isFinish = false;

  virtual void StartMission() = 0;
  virtual void EndMission() = 0;
  virtual int64_t GetCurProgress() = 0;
  virtual int64_t GetTargetProgress() = 0;
  virtual void OnFoundGuidTarget() {}
  virtual void OnGuidClick() {}
  virtual void OnStopGuid() {}
  virtual bool CustomGoMission() { return false; }

  bool CheckCondition();
  std::string GetMissionDesc() const;
  std::string GetMissionFinishCnt();
  // The "done" toast, once per object.
  void TryShowFinishTip();
  void InitFinishState();
  // Kept for the chain's end test only: the chain is marked finished when the last reward is
  // claimed (Mission.NextMission), never when the last mission is merely met, so a restart
  // before the claim keeps the last reward and unlock claimable.
  void CheckAllMissionFinish();

  // The bus listener of every kind.
  void OnEvent(const std::string& a, const std::string& b, const std::string& c);
  bool IsListening() const { return !listened_.empty(); }

 protected:
  // bind_lv >= 1 and the current level beyond it: the mission counts as met.
  bool SettledByLevel() const;
  int TypeArg() const;
  int NeedValue() const;
  int ComputeType() const;
  void Listen(std::initializer_list<CV_EventType> events);
  void Unlisten();
  virtual void OnEventRefresh(const std::string& a, const std::string& b, const std::string& c);

 private:
  std::vector<CV_EventType> listened_;
};

class DefeatEnemy_Mission : public MissionBase {
 public:
  DefeatEnemy_Mission(UIMissionMgr* owner_, int id);
  int curTargetValue = 0;
  void StartMission() override { Listen({CV_EventType::EnemyDead}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }

 protected:
  void OnEventRefresh(const std::string& a, const std::string& b, const std::string& c) override;
};

class LearnWuXue_Mission : public MissionBase {
 public:
  using MissionBase::MissionBase;
  void StartMission() override { Listen({CV_EventType::WuXueLearn}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return 1; }
};

class UpgradeWuXue_Mission : public MissionBase {
 public:
  UpgradeWuXue_Mission(UIMissionMgr* owner_, int id);
  int curTargetValue = 0;
  std::vector<int> guidList;
  void StartMission() override { Listen({CV_EventType::WuXueUpgrade, CV_EventType::WuXueLearn}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
  bool CustomGoMission() override;
};

class UpgradeShop_Mission : public MissionBase {
 public:
  UpgradeShop_Mission(UIMissionMgr* owner_, int id);
  int curTargetValue = 0;
  void StartMission() override { Listen({CV_EventType::ShopUpgrade}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
};

class UpgradeBag_Mission : public MissionBase {
 public:
  UpgradeBag_Mission(UIMissionMgr* owner_, int id);
  int curTargetValue = 0;
  void StartMission() override { Listen({CV_EventType::BagUpgrade}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
};

class PromoteAttribute_Mission : public MissionBase {
 public:
  using MissionBase::MissionBase;
  void StartMission() override { Listen({CV_EventType::FlushAttribute}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
};

class UpgradeFangShi_Mission : public MissionBase {
 public:
  using MissionBase::MissionBase;
  void StartMission() override { Listen({CV_EventType::FangShiUpgrade}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
};

class WearEquipment_Mission : public MissionBase {
 public:
  WearEquipment_Mission(UIMissionMgr* owner_, int id);
  int curTarValue = 0;
  void StartMission() override { Listen({CV_EventType::WearEquipChange}); }
  void EndMission() override { Unlisten(); }
  int64_t GetCurProgress() override;
  int64_t GetTargetProgress() override { return NeedValue(); }
  void CheckEquip();

 protected:
  void OnEventRefresh(const std::string& a, const std::string& b, const std::string& c) override;
};

// The kind of `type` (1 to 8) for mission `id`; none for any other type.
std::unique_ptr<MissionBase> MakeMission(EMissionType type, UIMissionMgr* owner, int id);
