#pragma once

enum class FontIconType : int { ZH_CN = 0, ZH_TW = 1, English = 2 };

// The inline-icon registry: the device language that icon addresses are built for. No text
// lookup depends on it.
class FontIconManager {
 public:
  static FontIconManager& instance();

  // Reads the device's system language (the boot scene calls it once when it starts).
  void Init();

  FontIconType language = FontIconType::ZH_CN;

 private:
  FontIconManager() = default;
};
