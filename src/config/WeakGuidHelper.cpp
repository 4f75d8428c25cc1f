/*
 * Reads weak-guide rows by id, which is a position counted from 1: id 3 is the third row. The
 * index column is not consulted, so reordering the rows changes what an id means.
 */
#include "config/WeakGuidHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/weak_guid_cf.json";
}

std::string WeakGuidHelper::GetJsonPath() const { return kKey; }

EGuidArrowDir WeakGuidHelper::GetArrowDir(int id) const { return RowById(config.root, id, kKey).arrow_dir; }
bool WeakGuidHelper::IsUsePath(int id) const { return RowById(config.root, id, kKey).is_use_target_path; }
std::string WeakGuidHelper::GetTargetPath(int id) const { return RowById(config.root, id, kKey).target_path; }
