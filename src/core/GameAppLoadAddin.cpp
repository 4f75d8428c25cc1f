#include "core/GameAppLoadAddin.h"

#include "core/CoreHooks.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(GameAppLoadAddin, engine::Component) {
  type.Field("randomArray", &GameAppLoadAddin::randomArray);
  type.Field("randomTips", &GameAppLoadAddin::randomTips);
  type.Field("randomImage", &GameAppLoadAddin::randomImage);
  type.Field("TextShow", &GameAppLoadAddin::TextShow);
  type.Method("DeleteMy", &GameAppLoadAddin::DeleteMy);
}

namespace {
// The text tables arrive with the platform start, a moment after the tip is picked.
bool TextsLoaded() { return PlatformMgr::HasInstance() && PlatformMgr::Instance().IsInit; }
}  // namespace

void GameAppLoadAddin::Start() {
  if (randomArray.empty()) return;
  const int i = engine::Random::Range(0, static_cast<int>(randomArray.size()));
  // The three lists are scene data of the same length; a shorter one leaves its part out.
  if (TextShow && i < static_cast<int>(randomTips.size())) {
    TextShow->SetText(CoreHooks::GetLang1(randomTips[i]));
    if (!TextsLoaded()) StartCoroutine(ShowTipWhenLoaded(TextShow, randomTips[i]));
  }
  for (auto* img : randomImage)
    if (img) img->gameObject()->SetActive(false);
  if (i < static_cast<int>(randomImage.size()) && randomImage[i]) randomImage[i]->gameObject()->SetActive(true);
}

engine::Routine GameAppLoadAddin::ShowTipWhenLoaded(engine::Ref<engine::Text> text, std::string key) {
  co_await engine::WaitUntil{TextsLoaded};
  if (text) text->SetText(CoreHooks::GetLang1(key));
}

void GameAppLoadAddin::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
