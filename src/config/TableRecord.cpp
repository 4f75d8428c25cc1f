/*
 * Turns table text into checked values. ReadTableRows parses the document and hands each row to a
 * callback; ReadRowMembers, which a row codec calls from there, tests each known member with
 * ColumnValueError before storing it. Member problems travel up as optional strings, and
 * ReadTableRows adds the table key and row number and throws them as a TableFormatError.
 */
#include "config/TableRecord.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/platform/JsonParse.h"

const char* ColumnKindName(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Int32: return "32-bit integer";
    case ColumnKind::Int64: return "64-bit integer";
    case ColumnKind::Float: return "number";
    case ColumnKind::Double: return "number";
    case ColumnKind::Bool: return "true or false";
    case ColumnKind::Text: return "text";
    case ColumnKind::Enum: return "enumeration value";
  }
  return "?";
}

// The pointer leads into columns and lasts only until that vector changes.
const ColumnInfo* TableSchema::Find(std::string_view name) const {
  for (auto& c : columns)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {
// The integer of a JSON integer, when it fits in 64 signed bits.
std::optional<int64_t> JsonInteger(const nlohmann::json& j) {
  // Unsigned goes first because is_number_integer is also true for unsigned values.
  // 9223372036854775808, one above the signed maximum, answers nothing here instead of wrapping to
  // a negative number.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<int64_t>();
  return std::nullopt;
}

std::string Shown(const nlohmann::json& j) {
  std::string s = j.dump();
  // Keeps messages short: a dump of 41 bytes or more becomes 37 plus three dots, 40 in all.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}
}  // namespace

std::optional<std::string> ColumnValueError(ColumnKind kind, const nlohmann::json& j) {
  switch (kind) {
    case ColumnKind::Int32:
    case ColumnKind::Enum: {
      // A number written as 1.0 is a float in JSON and is refused, though its value is whole. For
      // an enumeration only the 32-bit range is checked, not whether the number matches an
      // enumerator.
      auto v = JsonInteger(j);
      if (!v) return "expected a " + std::string(ColumnKindName(kind)) + ", found " + Shown(j);
      // StoreColumnValue later narrows with a plain cast, so 2147483648 has to be stopped here.
      if (*v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return Shown(j) + " does not fit in 32 bits";
      return std::nullopt;
    }
    case ColumnKind::Int64:
      if (JsonInteger(j)) return std::nullopt;
      // JsonInteger has already refused the value, so an unsigned number here can only be too
      // large.
      if (j.is_number_unsigned()) return Shown(j) + " does not fit in 64 signed bits";
      return "expected a 64-bit integer, found " + Shown(j);
    case ColumnKind::Float:
      if (!j.is_number()) return "expected a number, found " + Shown(j);
      // The negated comparison also refuses NaN. Integers skip the test, as any 64-bit value lies
      // far below FLT_MAX.
      if (j.is_number_float() && !(std::fabs(j.get<double>()) <= FLT_MAX)) return Shown(j) + " is out of single-precision range";
      return std::nullopt;
    case ColumnKind::Double:
      if (!j.is_number()) return "expected a number, found " + Shown(j);
      return std::nullopt;
    case ColumnKind::Bool:
      if (!j.is_boolean()) return "expected true or false, found " + Shown(j);
      return std::nullopt;
    case ColumnKind::Text:
      if (!j.is_string()) return "expected a text, found " + Shown(j);
      return std::nullopt;
  }
  return std::nullopt;
}

nlohmann::json ParseTableDocument(const std::string& text, const std::string& tableKey) {
  std::string why;
  std::optional<nlohmann::json> parsed = engine::ParseJson(text, &why);
  if (!parsed) throw TableFormatError("Config table \"" + tableKey + "\" is not valid JSON: " + why);
  nlohmann::json doc = std::move(*parsed);
  if (!doc.is_object()) throw TableFormatError("Config table \"" + tableKey + "\" is malformed: not a JSON object");
  auto it = doc.find("root");
  // After this check callers can index "root" and rely on an array, which may be empty.
  if (it == doc.end() || !it->is_array())
    throw TableFormatError("Config table \"" + tableKey + "\" is malformed: no \"root\" array");
  return doc;
}

// These getters do no range check of their own; the value must have passed ColumnValueError for
// its column first.
int64_t ColumnValueInt64(const nlohmann::json& j) { return j.get<int64_t>(); }
bool ColumnValueBool(const nlohmann::json& j) { return j.get<bool>(); }
double ColumnValueDouble(const nlohmann::json& j) { return j.get<double>(); }
std::string ColumnValueText(const nlohmann::json& j) { return j.get<std::string>(); }

std::optional<std::string> ReadRowMembers(const nlohmann::json& obj, const TableSchema& schema,
                                          const std::unordered_map<std::string_view, size_t>& byName,
                                          const std::function<void(size_t, const nlohmann::json&)>& store) {
  // The default nlohmann object iterates in key order, so the first problem reported is the first
  // by name, not by place in the text.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    auto f = byName.find(std::string_view(it.key()));
    if (f == byName.end()) continue;
    // Members stored before a failure stay in the record, so the caller has to discard it, as
    // ParseTable does.
    if (auto err = ColumnValueError(schema.columns[f->second].kind, it.value()))
      return "member \"" + it.key() + "\": " + *err;
    store(f->second, it.value());
  }
  return std::nullopt;
}

void ReadTableRows(const std::string& text, const std::string& tableKey, const std::function<void(size_t)>& reserve,
                   const std::function<std::optional<std::string>(const nlohmann::json&)>& read) {
  nlohmann::json doc = ParseTableDocument(text, tableKey);
  // This refers into doc, which must therefore outlive the loop.
  const nlohmann::json& rows = doc["root"];
  reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].is_object())
      throw TableFormatError("Config table \"" + tableKey + "\" is malformed: row " + std::to_string(i + 1) +
                             " is not an object");
    // The first refused row ends the read, after earlier rows were already handed over. Index 0 is
    // reported as row 1.
    if (auto err = read(rows[i]))
      throw TableFormatError("Config table \"" + tableKey + "\" is malformed: row " + std::to_string(i + 1) + ", " + *err);
  }
}
