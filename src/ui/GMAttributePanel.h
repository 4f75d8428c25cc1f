#pragma once
// The developer attribute panel "GMAttributePanel": grants any currency or item by id and
// count, attribute inputs, the bag's developer clear and a simulated server time. Every
// handler is bound in the template.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class InputField;
}

class GMAttributePanel : public engine::Component {
 public:
  using Input = engine::Ref<engine::InputField>;
  Input genJiAdd, jianYiAdd, qiangYiAdd, daoYiAdd, shenFaAdd, zhenQiAdd, shouYiAdd, fuYuanAdd;  // template
  Input input_itemId, input_itemNum;                                                            // template
  Input input_month, input_day, input_hour, input_min;                                          // template

  void OnGenJiAdd();
  void OnJianYiAdd();
  void OnQiangYiAdd();
  void OnDaoYiAdd();
  void OnShenFaAdd();
  void OnZhenQiAdd();
  void OnShouYiAdd();
  void OnFuYuanAdd();
  void OnItemAdd();
  void OnClear();
  void OnMoniBiTime();

  // The year of every simulated server time.
  static constexpr int kMoniYear = 2026;

 private:
  // One attribute input: parsed and handed to `add`, then FlushAttribute and the toast.
  template <typename Add>
  void AddAttribute(const Input& input, const char* field, Add add);
};
