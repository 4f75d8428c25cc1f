/*
 * Shared lookups for the attribute views: filled language texts, the line that sums up active
 * talents, artifact icons and child objects by path.
 */
#include "panels/attribute/AttributeAccess.h"

#include "core/GlobalFunc.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/ItemIcon.h"

namespace attribute_view {

std::string Lang1With(const std::string& key, const std::string& arg0) {
  std::string text = HelperMgr::GetLang1(key);
  // Fills {0} in the local copy, so the table's own text stays unchanged.
  GlobalFunc::FillBuilder(text, 0, arg0);
  return text;
}

std::string TalentLine(const std::vector<int32_t>& talents) {
  if (talents.empty()) return "";
  // One talent is shown by name; from two on only the number appears, so three talents put "3"
  // into the text.
  if (talents.size() == 1) return TalentTable().GetColorName(talents.front()) + HelperMgr::GetLang1("already_valid");
  return Lang1With("multi_talent_valid_desc", std::to_string(talents.size()));
}

void LoadArtifactIcon(int shenqiId, engine::Image* image) {
  if (image) ItemIcon::LoadPicture(Artifacts().GetIcon(shenqiId), image, nullptr);
}

engine::GameObject* ChildAt(engine::GameObject* root, const std::string& path) {
  // Accepting a null root lets calls be nested, with one null check on the final result.
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace attribute_view
