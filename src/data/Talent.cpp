#include "data/Talent.h"

#include "config/HelperMgr.h"
#include "config/TalentHelper.h"
#include "engine/platform/Log.h"

void Talent::AfterLoad() {
  if (_Data.curTalentId > 0) {
    _Data.talentIdList.push_back(_Data.curTalentId);
    _Data.curTalentId = 0;
    Save();
  }
}

void Talent::CtorLastCheck() {
  haveTalents.clear();
  const TalentHelper& table = HelperMgr::Get<TalentHelper>();
  for (int32_t id : _Data.talentIdList) {
    if (id <= 0) continue;
    // A talent the table no longer holds stays in the list but gives nothing.
    if (!table.dic.count(id)) {
      engine::Log::Warningf("Talent {} is not in the talent table; it has no effect", id);
      continue;
    }
    haveTalents[table.GetTalentType(id)] = table.GetTalentArgValue(id);
  }
}

int32_t Talent::GetTalentValueInt(ETalentType type) const {
  auto it = haveTalents.find(type);
  return it == haveTalents.end() ? 0 : it->second;
}

float Talent::GetTalentValueFloat(ETalentType type) const {
  auto it = haveTalents.find(type);
  return it == haveTalents.end() ? 0.0f : static_cast<float>(it->second) * 0.01f;
}
