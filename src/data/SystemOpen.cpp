#include "data/SystemOpen.h"

#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "core/EventManager.h"

std::string SystemOpen::InitData() {
  isPushWindowsDic.clear();
  _data.data.assign(static_cast<size_t>(HelperMgr::Get<SystemHelper>().GetLen()), false);
  return data_record::Write(_data);
}

void SystemOpen::AfterLoad() {
  // Features the table gained since the document was written join closed.
  const size_t n = static_cast<size_t>(HelperMgr::Get<SystemHelper>().GetLen());
  if (_data.data.size() < n) _data.data.resize(n, false);
}

bool SystemOpen::IsOpen(ESystemType systemType) const {
  const int id = static_cast<int>(systemType);
  if (id < 1 || static_cast<size_t>(id - 1) >= _data.data.size()) return true;
  return _data.data[static_cast<size_t>(id - 1)];
}

bool SystemOpen::IsPushWindows(ESystemType type) const {
  auto it = isPushWindowsDic.find(static_cast<int>(type));
  return it != isPushWindowsDic.end() && it->second;
}

void SystemOpen::OpenSystem(ESystemType type) {
  const int id = static_cast<int>(type);
  if (id < 1 || static_cast<size_t>(id - 1) >= _data.data.size()) return;
  _data.data[static_cast<size_t>(id - 1)] = true;
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone, std::to_string(id));
}

void SystemOpen::InputCheckObj(ESystemType type, engine::GameObject* obj) {
  auto it = checkObjDic.find(static_cast<int>(type));
  if (it != checkObjDic.end() && it->second.IsLive()) return;
  checkObjDic[static_cast<int>(type)] = engine::Ref<engine::GameObject>(obj);
}

engine::GameObject* SystemOpen::GetIconObj(ESystemType type) const {
  auto it = checkObjDic.find(static_cast<int>(type));
  return it != checkObjDic.end() && it->second.IsLive() ? it->second.get() : nullptr;
}
