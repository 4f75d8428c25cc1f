#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct SystemItem {
  int id = 0;
  std::string name;
  int xianzhi_id = 0;
  int xianzhi_value = 0;
  int xianzhi_id2 = 0;
  int xianzhi_value2 = 0;
  std::string open_show;
  int noopen_xianzhi_id = 0;
  int noopen_xianzhi_value = 0;
  std::string noopen_show;
  std::string icon;
  std::string font_name;
  int is_fly = 0;
  int is_show_windows = 0;
  CONFIG_FIELDS(SystemItem, id, name, xianzhi_id, xianzhi_value, xianzhi_id2, xianzhi_value2, open_show,
               noopen_xianzhi_id, noopen_xianzhi_value, noopen_show, icon, font_name, is_fly,
               is_show_windows)
};

struct SystemRoot {
  std::vector<SystemItem> root;
};

class SystemHelper : public TableHelper<SystemRoot> {
 public:
  std::string GetJsonPath() const override;

  int GetLen() const;
  // Row id - 1; a feature outside 1..row count is an error unless stated.
  int GetXianZhiId(int id) const;
  // Whether the feature's opening conditions hold now; false past the table.
  bool IsOpen(int id) const;
  // Whether the feature is shown while locked; false past the table.
  bool IsShowButNoOpen(ESystemType idType) const;
  bool IsShowButNoOpen(int id) const;
  std::string GetIconPath(int id) const;
  std::string GetName(int id) const;
  std::string GetNoOpenShow(int id) const;
  bool IsFly(int id) const;
  bool IsShowWindows(int id) const;
};
