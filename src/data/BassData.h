#pragma once
// The base of every data module. A module keeps its whole persistent state in one record, its
// document, saved as one JSON text under its save key (the name of its DataEnum id) through
// the save cache of the platform facade.
//
// Construction has two steps, so that a module's own InitData is reachable when nothing is
// stored: the registry constructs the module, then calls Load(), then registers it.
#include <string>

#include "core/CV_Data_Bass.h"
#include "core/DataEnum.h"
#include "data/DataRecord.h"

class BassData : public CV_Data_Bass {
 public:
  ~BassData() override = default;

  // Makes a fresh default document the live record and answers its JSON text.
  virtual std::string InitData() { return ""; }
  virtual DataEnum GetId() const { return DataEnum::Bass; }
  // The daily reset, run by the registry's daily fan-out.
  virtual void NextDay() {}
  virtual bool CheckRed(const std::string& type) {
    (void)type;
    return false;
  }
  virtual bool RunRed(const std::string& type) {
    (void)type;
    return false;
  }
  // The post-load step, run by the registry once every module exists.
  virtual void CtorLastCheck() {}

  // isSaveNow false: through the save cache (the cloud flag is not passed on this path);
  // true: straight to the platform layer.
  void SaveData(const std::string& DataJson, bool isSaveNow, bool isNeedSaveToCloud);
  // The stored text; when nothing is stored, the default document, saved first.
  std::string LoadData();
  void ClearData();

  // The live record as the module writes it.
  virtual std::string DocumentText() const = 0;

  // The save key: the member name of GetId().
  std::string Key() const { return DataEnumName(GetId()); }

  // Second step of construction: the live record becomes the stored document. A stored text
  // that cannot be read as this module's document is kept under the first free key
  // KEY_unreadable_N, logged, and the module starts from its default document.
  void Load();

  // The save key under which the n-th unreadable text of `key` is kept.
  static std::string UnreadableKey(const std::string& key, int n);

 protected:
  // Reads a stored text into the live record; false (record untouched) when it cannot.
  virtual bool ReadDocument(const std::string& text, std::string& error) = 0;
  // Module-specific work on the loaded record (index maps, ...).
  virtual void AfterLoad() {}

  // Reads `text` over a copy of `defaults` into `live`.
  template <typename R>
  static bool ReadInto(R& live, const R& defaults, const std::string& text, std::string& error) {
    R rec = defaults;
    if (!data_record::Read(text, rec, error)) return false;
    live = std::move(rec);
    return true;
  }
  // Saves a whole record through the save cache, as every change does.
  template <typename R>
  void SaveRecord(const R& rec) {
    SaveData(data_record::Write(rec), false, true);
  }
  // Keeps a stored text under the first free key KEY_unreadable_N and answers that key; empty
  // when no key is free. For a document that loads only in part, so nothing is lost unseen.
  std::string KeepCopy(const std::string& text);

 private:
  void KeepUnreadable(const std::string& text, const std::string& reason);
};
