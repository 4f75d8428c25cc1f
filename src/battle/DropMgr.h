#pragma once
// Makes the flying item icons of the fight view: each is an instance of `pref` under this
// object, flying along an arc from one world point to another.
#include <functional>
#include <memory>

#include "core/MonoSingle.h"

namespace engine {
class TemplateAsset;
}

class DropMgr : public MonoSingle<DropMgr> {
 public:
  std::shared_ptr<engine::TemplateAsset> pref;

  void Create(int itemId, float startPosi_x, float startPosi_y, float endPosi_x, float endPosi_y, float time,
              std::function<void()> finish);
};
