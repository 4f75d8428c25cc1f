/*
 * Groups dialogue rows by dialog_id and answers a group with one of its lines, picked at random
 * and passed through HelperMgr::GetAutoLang.
 */
#include "config/ShiLianDialogHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "engine/platform/Random.h"

namespace {
constexpr const char* kKey = "Config/shi_lian_dialog_cf.json";
}

std::string ShiLianDialogHelper::GetJsonPath() const { return kKey; }

void ShiLianDialogHelper::BuildIndexes() {
  dic.clear();
  BuildGroupedIndex(dic, config.root, &ShiLianDialogConfig::dialog_id);
}

std::string ShiLianDialogHelper::GetDialog(int sayId) const {
  const std::vector<int>* lines = FindGroup(dic, sayId);
  // Leaves before the draw, which needs at least one line to pick from.
  if (!lines || lines->empty()) return "";
  int pick = engine::Random::Range(0, static_cast<int>(lines->size()));
  return HelperMgr::GetAutoLang(config.root[static_cast<size_t>((*lines)[static_cast<size_t>(pick)])].dialog);
}
