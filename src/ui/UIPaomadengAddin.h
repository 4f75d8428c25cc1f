#pragma once
// The marquee, the child "Paomadeng" of "Canvas/PaomadengPanel": one line of text scrolls
// across the strip in 12 s, then the next waiting entry; the marquee hides when none waits.
#include <memory>
#include <optional>
#include <vector>

#include "core/WidgetHooks.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class UIPaomadengAddin : public engine::Component {
 public:
  static constexpr float kScrollSeconds = 12;

  engine::Text* show = nullptr;
  engine::RectTransform* _curShowRect = nullptr;
  int ShowCnt = 1;
  float fWidth = 0;
  std::vector<PMDShowData> _showList;
  std::optional<PMDShowData> curData;
  bool isRun = false;

  void InserShow(const PMDShowData& showData);
  void Show(const PMDShowData& showData);
  void Show(const std::string& showData) { Show(PMDShowData(showData)); }

 private:
  void EndShow();
};
