#pragma once
// Root record of the game's managers and data modules. No rule reads its fields; they are
// not part of any document.
#include <string>

class CV_Data_Bass {
 public:
  CV_Data_Bass() : Path(""), mainKey("Quellbrook_TarsenVoyd") {}
  virtual ~CV_Data_Bass() = default;

  int Bass_Data_Guid = 0;
  std::string Path;
  std::string mainKey;
};
