/*
 * Turns the "channel" settings into a ChannelTable, or throws with the name of the setting that
 * does not fit. FromSettings looks up the row and family by name, fills the columns from the
 * default key and the chosen row, and has CheckForm compare them with the form of that row. The
 * row's index ties everything together: it is the stored channel number and the place of its form
 * in kForms. CheckSettings makes the same pass just to provoke a refusal, and skips it for the
 * offline layer.
 */
#include "channel/ChannelTable.h"

#include <array>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"

namespace corvane {
namespace {

// The position is the channel number, so a new name needs its form at the same place in kForms.
constexpr std::array<const char*, 6> kChannels = {"dygame_vrmtq", "dygame_qlln", "ostrel_yndr",
                                                  "ostrel_kstn",  "ostrel_qlln", "ostrel_tdrl"};
// The family is a setting of its own; it is not derived from the prefix of the row's name.
constexpr std::array<const char*, 2> kFamilies = {"dygame", "ostrel"};

// Where the AppKey comes from: the shared default, a repeat of RankAppKey, or a key that the row
// itself must name.
enum class KeyForm { Default, SameAsRankAppKey, Own };
enum class TitleForm { Empty, Title, CsjTitle };

// What each row's columns must look like (the values themselves belong to the build).
struct RowForm {
  KeyForm appKey;
  int appIdDigits;  // 0: empty
  TitleForm rankAppKey;
  int adsCodeIdDigits;
  int groMoreIdDigits;
  const char* privacyPath;  // nullptr: both links empty
  const char* userPath;
};

// Example: ostrel_kstn, index 3, needs its own key, a 5-digit AppId, a plain title, a 16-digit
// AdsCodeId and a 7-digit GroMoreId.
constexpr RowForm kForms[] = {
    /* dygame_vrmtq */ {KeyForm::Default, 0, TitleForm::Empty, 0, 0, nullptr, nullptr},
    /* dygame_qlln  */ {KeyForm::SameAsRankAppKey, 7, TitleForm::CsjTitle, 9, 0, "/index/content/privacy.html", "/index/content/user.html"},
    /* ostrel_yndr  */ {KeyForm::Default, 7, TitleForm::Title, 9, 0, "/app/privacy.html", "/app/user.html"},
    /* ostrel_kstn  */ {KeyForm::Own, 5, TitleForm::Title, 16, 7, "/app/privacy.html", "/app/user.html"},
    /* ostrel_qlln  */ {KeyForm::Own, 5, TitleForm::CsjTitle, 16, 0, "/app/privacy.html", "/app/user.html"},
    /* ostrel_tdrl  */ {KeyForm::Own, 5, TitleForm::CsjTitle, 16, 7, "/app/privacy.html", "/app/user.html"},
};
// Catches a missing or extra form, but not two forms in the wrong order.
static_assert(std::size(kForms) == kChannels.size());

// Never returns, so callers may use a pointer or index right after the test that refuses it. The
// message names the setting.
[[noreturn]] void Refuse(const std::string& setting, const std::string& what) {
  throw std::runtime_error("Channel settings refused: the setting " + setting + " " + what);
}

// Exact, case-sensitive match; -1 when the name is not in the list.
int IndexOf(std::string_view name, const auto& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

bool IsHexKey(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The ids stay texts, so leading zeros count: "0012345" has 7 digits.
bool IsDigits(const std::string& s, int count) {
  if (static_cast<int>(s.size()) != count) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsTitle(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// An absolute web address whose path is exactly `path`.
bool IsLink(const std::string& s, std::string_view path) {
  // After the scheme, "host:8080/app/user.html" has its first slash at 9: "host:8080" is checked
  // as the host and "/app/user.html" is compared with the path.
  std::string_view v = s;
  if (v.starts_with("https://")) v.remove_prefix(8);
  else if (v.starts_with("http://")) v.remove_prefix(7);
  else return false;
  size_t slash = v.find('/');
  // Position 0 means an empty host; npos means there is no path at all.
  if (slash == 0 || slash == std::string_view::npos) return false;
  for (char c : v.substr(0, slash))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return false;
  // The whole rest is compared, so an added query or a trailing slash is refused.
  return v.substr(slash) == path;
}

// A file address of a page: "file:///" + an absolute path, or "file:" + the address of a file
// of the installed assets (resolved when the layer is made). No ".." segment, so it stays a
// page of the game.
bool IsFileLink(const std::string& s) {
  std::string_view v = s;
  if (!v.starts_with("file:")) return false;
  v.remove_prefix(5);
  if (v.starts_with("//")) {
    v.remove_prefix(2);
    if (!v.starts_with("/")) return false;
  }
  if (v.empty() || v.back() == '/') return false;
  // The bytes are read as unsigned so that UTF-8 bytes above 0x7f pass; as negative chars they
  // would fall below 0x20.
  for (unsigned char c : v)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == '?' || c == '#') return false;
  size_t start = 0;
  // Compares whole segments: "a/../b" fails at the second one, but a name such as "..a" passes.
  // After the last segment start is size + 1, which ends the loop.
  while (start <= v.size()) {
    size_t end = v.find('/', start);
    if (end == std::string_view::npos) end = v.size();
    if (v.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// A missing member reads as empty text, which the caller's own check then refuses. The result
// refers into the settings or to the static empty text, so the settings must outlive it.
const std::string& Text(const nlohmann::json& parent, const char* member, const std::string& setting) {
  static const std::string empty;
  auto it = parent.find(member);
  if (it == parent.end()) return empty;
  if (!it->is_string()) Refuse(setting, "must be a text");
  return it->get_ref<const std::string&>();
}

void CheckForm(const RowForm& form, const ChannelColumns& c, bool namesKey, const std::string& defaultKey,
               const std::string& row) {
  const std::string base = "channel.rows." + row + ".";
  switch (form.appKey) {
    case KeyForm::Default:
      if (c.AppKey != defaultKey) Refuse(base + "AppKey", "must not be set: this row uses channel.defaultAppKey");
      break;
    case KeyForm::SameAsRankAppKey:
      if (c.AppKey != c.RankAppKey) Refuse(base + "AppKey", "must be the same text as RankAppKey");
      break;
    case KeyForm::Own:
      // namesKey is needed because AppKey already holds the default key, which would pass the
      // hexadecimal test and hide that the row names none.
      if (!namesKey) Refuse(base + "AppKey", "must be set: this row has a key of its own");
      if (!IsHexKey(c.AppKey)) Refuse(base + "AppKey", "must be 32 lower-case hexadecimal digits");
      break;
  }
  auto digits = [&](const char* name, const std::string& v, int n) {
    if (n == 0 && !v.empty()) Refuse(base + name, "must be empty for this row");
    if (n > 0 && !IsDigits(v, n)) Refuse(base + name, "must be " + std::to_string(n) + " decimal digits");
  };
  digits("AppId", c.AppId, form.appIdDigits);
  switch (form.rankAppKey) {
    case TitleForm::Empty:
      if (!c.RankAppKey.empty()) Refuse(base + "RankAppKey", "must be empty for this row");
      break;
    case TitleForm::Title:
      if (!IsTitle(c.RankAppKey)) Refuse(base + "RankAppKey", "must be a lower-case title (letters a-z)");
      break;
    case TitleForm::CsjTitle:
      // substr(3) is reached only once the prefix is known to be there. "csj" alone leaves an
      // empty title and is refused.
      if (!std::string_view(c.RankAppKey).starts_with("csj") || !IsTitle(std::string_view(c.RankAppKey).substr(3)))
        Refuse(base + "RankAppKey", "must be \"csj\" followed by a lower-case title (letters a-z)");
      break;
  }
  digits("AdsCodeId", c.AdsCodeId, form.adsCodeIdDigits);
  digits("GroMoreId", c.GroMoreId, form.groMoreIdDigits);
  // The path binds web addresses only; a file address may name any page.
  auto link = [&](const char* name, const std::string& v, const char* path) {
    if (!path && !v.empty()) Refuse(base + name, "must be empty for this row");
    if (path && !IsLink(v, path) && !IsFileLink(v))
      Refuse(base + name, std::string("must be an absolute web address with the path ") + path +
                              ", or a file address (file:///PATH or file:ASSET)");
  };
  link("privacyURL", c.privacyURL, form.privacyPath);
  link("userURL", c.userURL, form.userPath);
}

}  // namespace

// An index outside the list gives an empty text, not null.
const char* ChannelTable::ChannelName(int channel) {
  return channel >= 0 && channel < static_cast<int>(kChannels.size()) ? kChannels[channel] : "";
}
const char* ChannelTable::FamilyName(int channelBi) {
  return channelBi >= 0 && channelBi < static_cast<int>(kFamilies.size()) ? kFamilies[channelBi] : "";
}

std::string ChannelTable::PlatformLayer(const engine::Settings& settings) {
  const nlohmann::json* j = settings.Find("platform.layer");
  if (!j) return "channel";
  if (j->is_string() && (*j == "channel" || *j == "offline")) return j->get<std::string>();
  throw std::runtime_error("Platform refused: the setting platform.layer must be \"channel\" or \"offline\"");
}

// Offline skips the table, so the channel settings may then be absent or incomplete.
void ChannelTable::CheckSettings(const engine::Settings& settings) {
  if (PlatformLayer(settings) == "channel") FromSettings(settings);
}

ChannelTable ChannelTable::FromSettings(const engine::Settings& settings) {
  const nlohmann::json* root = settings.Find("channel");
  if (!root) Refuse("channel", "is missing");
  if (!root->is_object()) Refuse("channel", "must be an object");

  ChannelTable t;
  const std::string& row = Text(*root, "row", "channel.row");
  t.channel = IndexOf(row, kChannels);
  if (t.channel < 0) Refuse("channel.row", "names no known channel row");
  const std::string& family = Text(*root, "family", "channel.family");
  t.channelBi = IndexOf(family, kFamilies);
  if (t.channelBi < 0) Refuse("channel.family", "must be \"dygame\" or \"ostrel\"");

  // Required even when the chosen row has a key of its own.
  const std::string& defaultKey = Text(*root, "defaultAppKey", "channel.defaultAppKey");
  if (!IsHexKey(defaultKey)) Refuse("channel.defaultAppKey", "must be 32 lower-case hexadecimal digits");

  auto rows = root->find("rows");
  if (rows == root->end() || !rows->is_object()) Refuse("channel.rows", "must be an object with one member per row");
  // Every row must have a known name and be an object, but only the chosen row has its columns
  // checked.
  for (auto& [name, value] : rows->items()) {
    if (IndexOf(name, kChannels) < 0) Refuse("channel.rows." + name, "names no known channel row");
    if (!value.is_object()) Refuse("channel.rows." + name, "must be an object");
  }
  auto chosen = rows->find(row);
  if (chosen == rows->end()) Refuse("channel.rows." + row, "is missing");

  // Field initialisers first; the row then overwrites the columns it names.
  ChannelColumns& c = t.columns;
  c.AppKey = defaultKey;
  const std::string base = "channel.rows." + row + ".";
  struct Column {
    const char* name;
    std::string* field;
  } columns[] = {{"AppKey", &c.AppKey},       {"AppId", &c.AppId},           {"RankAppKey", &c.RankAppKey},
                 {"AdsCodeId", &c.AdsCodeId}, {"GroMoreId", &c.GroMoreId},   {"privacyURL", &c.privacyURL},
                 {"userURL", &c.userURL}};
  // An unknown column is refused, so a misspelt name cannot silently leave a column at its initial
  // value.
  for (auto& [name, value] : chosen->items()) {
    bool known = false;
    for (auto& col : columns)
      if (name == col.name) {
        if (!value.is_string()) Refuse(base + name, "must be a text");
        *col.field = value.get<std::string>();
        known = true;
      }
    if (!known) Refuse(base + name, "is not a column of the channel table");
  }
  // The index is in range: a negative one was refused above, and kForms is as long as kChannels.
  CheckForm(kForms[t.channel], c, chosen->contains("AppKey"), defaultKey, row);
  return t;
}

}  // namespace corvane
