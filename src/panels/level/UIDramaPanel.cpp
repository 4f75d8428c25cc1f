/*
 * Plays the opening story line by line and then waits for the player. Start fills the texts and
 * shows the first line, Update counts down and reveals the rest, and the button shown at the end
 * is there to continue through Next. The panel is opened by name, and OnDestroy releases it under
 * that same name.
 */
#include "panels/level/UIDramaPanel.h"

#include "config/DramaHelper.h"
#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Guid.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIDramaPanel, engine::Component) {
  type.Field("gameList", &UIDramaPanel::gameList);
  type.Field("btn", &UIDramaPanel::btn);
  type.Method("Next", &UIDramaPanel::Next);
  type.Method("DeleteMy", &UIDramaPanel::DeleteMy);
}

void UIDramaPanel::Start() {
  const DramaHelper& story = HelperMgr::Get<DramaHelper>();
  const int rows = static_cast<int>(story.RowCount());
  for (int i = 0; i < static_cast<int>(gameList.size()); ++i) {
    engine::GameObject* line = gameList[i].get();
    if (!line) continue;
    line->SetActive(i == index);
    engine::GameObject* ps = line->FindChild("ps");
    engine::Text* text = ps ? ps->GetComponent<engine::Text>() : nullptr;
    if (!text) continue;
    if (i < rows) text->SetText(story.GetShow(i));
    else engine::Log::Errorf("DramaPanel: line {} has no row in the story table; it stays empty", i + 1);
  }
  if (btn) btn->SetActive(false);
  fdt = 1;
}

void UIDramaPanel::Update() {
  // Zero means the story has run out, so later frames do nothing.
  if (!(fdt > 0)) return;
  fdt -= engine::Time::deltaTime();
  if (fdt > 0) return;
  fdt = 0;
  index += 1;
  // With three lines, the first shows at once, the second after one second and the third after
  // two; after three seconds the index reaches 3 and the button appears. The timer then stays at
  // 0.
  if (index >= static_cast<int>(gameList.size())) {
    if (btn) btn->SetActive(true);
    return;
  }
  if (engine::GameObject* line = gameList[index].get()) line->SetActive(true);
  fdt = 1;
}

void UIDramaPanel::Next() {
  if (finished_) return;
  finished_ = true;
  // Recorded before the event goes out, so listeners to FlushNewDrama run after FinishNew.
  PlayerData::GetDataForId<Guid>(DataEnum::Guid).FinishNew();
  DeleteMy();
  EventManager::Instance().EventTrigger(CV_EventType::FlushNewDrama);
}

void UIDramaPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }

void UIDramaPanel::OnDestroy() { PlatformMgr::Instance().ReleaseUIPanelFromName(kPanelName); }

void UIDramaPanel::OfferAtFirstStart() {
  if (!PlayerData::GetDataForId<Guid>(DataEnum::Guid).TakeFreshDocument()) return;
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall(kPanelName, nullptr);
}
