/*
 * Decides on the red dot by comparing the length of the announcement table with a count saved as
 * decimal text. Only the number is kept, not which announcements were seen, so replacing one entry
 * with another does not bring the dot back.
 */
#include "channel/GonggaoManager.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>

#include "config/GonggaoHelper.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"

namespace corvane {
namespace {

// Created on first use. ResetInstance destroys the object, so a reference from Instance must not
// be kept across it.
std::unique_ptr<GonggaoManager>& Slot() {
  static std::unique_ptr<GonggaoManager> instance;
  return instance;
}

int AnnouncementCount() { return HelperMgr::Get<GonggaoHelper>().GetLen(); }

}  // namespace

GonggaoManager& GonggaoManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<GonggaoManager>();
  return *Slot();
}

void GonggaoManager::ResetInstance() { Slot().reset(); }

// With 5 announcements, a stored "3" shows the dot and "5" hides it; no stored text, or an empty
// one, counts as nothing seen.
bool GonggaoManager::IsHaveRed() {
  std::optional<std::string> stored = PlatformMgr::Instance().LoadData(kSaveKey);
  if (!stored || stored->empty()) return true;
  int64_t seen = 0;
  auto [end, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), seen);
  // A count that cannot be read shows the dot: the player sees the newest notice again
  // rather than miss one.
  if (ec != std::errc() || end != stored->data() + stored->size() || seen < 0) {
    engine::Log::Warning(std::string("The seen-announcement count \"") + *stored + "\" under " + kSaveKey +
                         " is no decimal count; counted as none seen");
    return true;
  }
  return seen < AnnouncementCount();
}

void GonggaoManager::MakeRedHave() {
  PlatformMgr::Instance()._CurSDKBass->SaveDataNoCloud(kSaveKey, std::to_string(AnnouncementCount()));
}

}  // namespace corvane
