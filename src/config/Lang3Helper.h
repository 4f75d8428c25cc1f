/*
 * Binds the common text-table reader to LangRoot, adding just a key.
 */
#pragma once
#include <string>

#include "config/LangItem.h"
#include "config/TextMapHelper.h"

class Lang3Helper : public LangTableHelper<LangRoot> {
 public:
  std::string GetJsonPath() const override;
};
