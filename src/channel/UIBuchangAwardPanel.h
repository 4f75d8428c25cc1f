#pragma once
// The compensation mail: the first entry of the platform's compensation list with its
// rewards, paid when the player claims it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

namespace corvane {

class UIBuchangAwardPanel : public engine::Component {
 public:
  static constexpr const char* kNoAwardTip = "暂时没有补偿发放";

  engine::Ref<engine::GameObject> GetAwardObj;  // template
  engine::Ref<engine::GameObject> BGObj;        // template
  engine::Ref<engine::Text> ShowDesc;           // template
  engine::Ref<engine::GameObject> awardParent;  // template
  engine::Ref<UIItem> CloneObj;                 // template: an inactive cell
  int32_t curId = 0;
  std::vector<CurrencyItem> awardyList;

  void Start() override { Init(); }
  void Init();
  void GetAwardClick();

  // One entry of the list as the panel takes it: its id, text and the rewards that can be
  // paid. An element that cannot be paid is left out with a log line; none when the entry
  // itself has no usable id.
  struct Entry {
    int32_t id = 0;
    std::string desc;
    std::vector<CurrencyItem> rewards;
  };
  enum class ListShape { Empty, NotAList, Entries };
  // The shape of an answer and, for a list, its first entry.
  static ListShape ReadList(const std::string& answer, std::optional<Entry>& first);

 private:
  void OnList(const std::string& answer);
  void OnClaim(bool ok);
  void Close();
};

}  // namespace corvane
