#include "battle/FightBGMgr.h"

#include "core/GlobalFunc.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void FightBGMgr::SetLevelBG() {
  const int id = PlayerData::GetDataForId<Level>(DataEnum::Level).GetFightBGId();
  SetBGByPath("BG/BG" + std::to_string(id));
}

void FightBGMgr::SetBGByPath(const std::string& path) {
  GlobalFunc::ClearChilds(gameObject());
  const uint64_t request = ++request_;
  engine::Ref<FightBGMgr> self(this);
  GlobalFunc::LoadTemplate(path, gameObject(), [self, request](engine::GameObject* obj) {
    FightBGMgr* mgr = self.get();
    // An older request arriving after a newer one was made: two backgrounds would stay.
    if (!mgr || request != mgr->request_) {
      engine::GameObject::Destroy(obj);
      return;
    }
    obj->transform()->SetLocalPosition({0, 0, 0});
  });
}

void FightBGMgr::ShakeBG() {
  // A shake started during another would take the moved position as its rest.
  if (shake_.IsActive()) shake_.Kill(true);
  shake_ = engine::tween::ShakePosition(transform(), 0.2f, 15, 30, 110, true, true, engine::tween::ShakeRandomness::Harmonic);
}

REGISTER_COMPONENT(FightBGMgr, engine::Component) {
  type.Method("SetLevelBG", &FightBGMgr::SetLevelBG);
}
