#pragma once
// Mapping between a table's JSON rows and plain row records. A row record lists its fields
// once with CONFIG_FIELDS; the member names are the JSON member names, matched exactly.
// Members a record does not have are ignored; a field whose member is missing keeps its zero
// value. A value of the wrong type makes the table malformed.
//
//   struct AttributeConfig {
//     int id = 0;
//     std::string name;
//     CONFIG_FIELDS(AttributeConfig, id, name)
//   };
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/ConfigError.h"

// How a column's values are written in a table.
enum class ColumnKind { Int32, Int64, Float, Double, Bool, Text, Enum };

const char* ColumnKindName(ColumnKind kind);

struct ColumnInfo {
  std::string name;
  ColumnKind kind = ColumnKind::Int32;
};

struct TableSchema {
  std::vector<ColumnInfo> columns;
  const ColumnInfo* Find(std::string_view name) const;
};

// Why `value` cannot be stored in a column of `kind`; nothing when it can.
std::optional<std::string> ColumnValueError(ColumnKind kind, const nlohmann::json& value);

template <typename T>
constexpr ColumnKind ColumnKindOf() {
  if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) <= sizeof(int32_t), "enumeration columns are 32-bit");
    return ColumnKind::Enum;
  } else if constexpr (std::is_same_v<T, bool>) {
    return ColumnKind::Bool;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return ColumnKind::Int32;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return ColumnKind::Int64;
  } else if constexpr (std::is_same_v<T, float>) {
    return ColumnKind::Float;
  } else if constexpr (std::is_same_v<T, double>) {
    return ColumnKind::Double;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ColumnKind::Text;
  } else {
    static_assert(sizeof(T) == 0, "no column kind for this field type");
  }
}

// A column value already accepted by ColumnValueError, as the type it is stored in. Out of
// line, so that a table reader compiles without the full JSON header.
int64_t ColumnValueInt64(const nlohmann::json& j);
bool ColumnValueBool(const nlohmann::json& j);
double ColumnValueDouble(const nlohmann::json& j);
std::string ColumnValueText(const nlohmann::json& j);

// Stores a value already accepted by ColumnValueError.
template <typename T>
void StoreColumnValue(const nlohmann::json& j, T& out) {
  if constexpr (std::is_enum_v<T>) out = static_cast<T>(ColumnValueInt64(j));
  else if constexpr (std::is_same_v<T, bool>) out = ColumnValueBool(j);
  else if constexpr (std::is_same_v<T, int32_t>) out = static_cast<int32_t>(ColumnValueInt64(j));
  else if constexpr (std::is_same_v<T, int64_t>) out = ColumnValueInt64(j);
  else if constexpr (std::is_same_v<T, float>) out = static_cast<float>(ColumnValueDouble(j));
  else if constexpr (std::is_same_v<T, double>) out = ColumnValueDouble(j);
  else out = ColumnValueText(j);
}

// Reads the members of `obj` (a JSON object) that `byName` knows, each checked against its
// column of `schema` and handed to `store`; answers the first problem, if any.
std::optional<std::string> ReadRowMembers(const nlohmann::json& obj, const TableSchema& schema,
                                          const std::unordered_map<std::string_view, size_t>& byName,
                                          const std::function<void(size_t, const nlohmann::json&)>& store);

// The columns of one row record and how to read a JSON row into it.
template <typename Row>
class RowCodec {
 public:
  static const RowCodec& Get() {
    static const RowCodec codec;
    return codec;
  }
  const TableSchema& schema() const { return schema_; }

  // Reads the members of `obj` (a JSON object) into `out`; answers the first problem, if any.
  std::optional<std::string> Read(const nlohmann::json& obj, Row& out) const {
    return ReadRowMembers(obj, schema_, byName_, [&](size_t i, const nlohmann::json& v) { entries_[i].store(v, out); });
  }

 private:
  struct Entry {
    std::function<void(const nlohmann::json&, Row&)> store;
  };

  RowCodec() {
    Row::VisitFields([this](const char* name, auto member) {
      using Field = std::remove_reference_t<decltype(std::declval<Row&>().*member)>;
      schema_.columns.push_back({name, ColumnKindOf<Field>()});
      entries_.push_back({[member](const nlohmann::json& j, Row& r) { StoreColumnValue(j, r.*member); }});
    });
    for (size_t i = 0; i < schema_.columns.size(); ++i) byName_.emplace(schema_.columns[i].name, i);
  }

  TableSchema schema_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, size_t> byName_;  // views into schema_, which no longer changes
};

// The rows of a table document {"root":[rows]}; `tableKey` names the table in the error.
// Throws TableFormatError when the text is not such a document.
nlohmann::json ParseTableDocument(const std::string& text, const std::string& tableKey);

// Parses a table document and hands `read` each row in order, after `reserve` got their
// count; throws TableFormatError for a row that is not an object or that `read` refuses.
void ReadTableRows(const std::string& text, const std::string& tableKey, const std::function<void(size_t)>& reserve,
                   const std::function<std::optional<std::string>(const nlohmann::json&)>& read);

template <typename Row>
std::vector<Row> ParseTable(const std::string& text, const std::string& tableKey) {
  std::vector<Row> out;
  ReadTableRows(
      text, tableKey, [&](size_t n) { out.reserve(n); },
      [&](const nlohmann::json& j) -> std::optional<std::string> {
        Row row{};
        if (auto err = RowCodec<Row>::Get().Read(j, row)) return err;
        out.push_back(std::move(row));
        return std::nullopt;
      });
  return out;
}

// CONFIG_FIELDS(Row, field, field, ...): declares the row record's columns, in order.
#define CONFIG_FIELDS(RowType, ...)                                        \
  template <typename WuxiaCfgVisitor>                                      \
  static void VisitFields(WuxiaCfgVisitor&& wuxiaCfgVisit) {               \
    using WuxiaCfgSelf = RowType;                                          \
    WUXIA_CFG_FOR_EACH(WUXIA_CFG_VISIT_ONE, __VA_ARGS__)                   \
  }
#define WUXIA_CFG_VISIT_ONE(f) wuxiaCfgVisit(#f, &WuxiaCfgSelf::f);
#define WUXIA_CFG_CAT2(a, b) a##b
#define WUXIA_CFG_CAT(a, b) WUXIA_CFG_CAT2(a, b)
#define WUXIA_CFG_FOR_EACH(m, ...) WUXIA_CFG_CAT(WUXIA_CFG_FE_, WUXIA_CFG_NARGS(__VA_ARGS__))(m, __VA_ARGS__)
#define WUXIA_CFG_NARGS(...) WUXIA_CFG_NARGS_(__VA_ARGS__, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define WUXIA_CFG_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, N, ...) N
#define WUXIA_CFG_FE_1(m, x) m(x)
#define WUXIA_CFG_FE_2(m, x, ...) m(x) WUXIA_CFG_FE_1(m, __VA_ARGS__)
#define WUXIA_CFG_FE_3(m, x, ...) m(x) WUXIA_CFG_FE_2(m, __VA_ARGS__)
#define WUXIA_CFG_FE_4(m, x, ...) m(x) WUXIA_CFG_FE_3(m, __VA_ARGS__)
#define WUXIA_CFG_FE_5(m, x, ...) m(x) WUXIA_CFG_FE_4(m, __VA_ARGS__)
#define WUXIA_CFG_FE_6(m, x, ...) m(x) WUXIA_CFG_FE_5(m, __VA_ARGS__)
#define WUXIA_CFG_FE_7(m, x, ...) m(x) WUXIA_CFG_FE_6(m, __VA_ARGS__)
#define WUXIA_CFG_FE_8(m, x, ...) m(x) WUXIA_CFG_FE_7(m, __VA_ARGS__)
#define WUXIA_CFG_FE_9(m, x, ...) m(x) WUXIA_CFG_FE_8(m, __VA_ARGS__)
#define WUXIA_CFG_FE_10(m, x, ...) m(x) WUXIA_CFG_FE_9(m, __VA_ARGS__)
#define WUXIA_CFG_FE_11(m, x, ...) m(x) WUXIA_CFG_FE_10(m, __VA_ARGS__)
#define WUXIA_CFG_FE_12(m, x, ...) m(x) WUXIA_CFG_FE_11(m, __VA_ARGS__)
#define WUXIA_CFG_FE_13(m, x, ...) m(x) WUXIA_CFG_FE_12(m, __VA_ARGS__)
#define WUXIA_CFG_FE_14(m, x, ...) m(x) WUXIA_CFG_FE_13(m, __VA_ARGS__)
#define WUXIA_CFG_FE_15(m, x, ...) m(x) WUXIA_CFG_FE_14(m, __VA_ARGS__)
#define WUXIA_CFG_FE_16(m, x, ...) m(x) WUXIA_CFG_FE_15(m, __VA_ARGS__)
#define WUXIA_CFG_FE_17(m, x, ...) m(x) WUXIA_CFG_FE_16(m, __VA_ARGS__)
#define WUXIA_CFG_FE_18(m, x, ...) m(x) WUXIA_CFG_FE_17(m, __VA_ARGS__)
#define WUXIA_CFG_FE_19(m, x, ...) m(x) WUXIA_CFG_FE_18(m, __VA_ARGS__)
#define WUXIA_CFG_FE_20(m, x, ...) m(x) WUXIA_CFG_FE_19(m, __VA_ARGS__)
#define WUXIA_CFG_FE_21(m, x, ...) m(x) WUXIA_CFG_FE_20(m, __VA_ARGS__)
#define WUXIA_CFG_FE_22(m, x, ...) m(x) WUXIA_CFG_FE_21(m, __VA_ARGS__)
#define WUXIA_CFG_FE_23(m, x, ...) m(x) WUXIA_CFG_FE_22(m, __VA_ARGS__)
#define WUXIA_CFG_FE_24(m, x, ...) m(x) WUXIA_CFG_FE_23(m, __VA_ARGS__)
#define WUXIA_CFG_FE_25(m, x, ...) m(x) WUXIA_CFG_FE_24(m, __VA_ARGS__)
#define WUXIA_CFG_FE_26(m, x, ...) m(x) WUXIA_CFG_FE_25(m, __VA_ARGS__)
#define WUXIA_CFG_FE_27(m, x, ...) m(x) WUXIA_CFG_FE_26(m, __VA_ARGS__)
#define WUXIA_CFG_FE_28(m, x, ...) m(x) WUXIA_CFG_FE_27(m, __VA_ARGS__)
#define WUXIA_CFG_FE_29(m, x, ...) m(x) WUXIA_CFG_FE_28(m, __VA_ARGS__)
#define WUXIA_CFG_FE_30(m, x, ...) m(x) WUXIA_CFG_FE_29(m, __VA_ARGS__)
#define WUXIA_CFG_FE_31(m, x, ...) m(x) WUXIA_CFG_FE_30(m, __VA_ARGS__)
#define WUXIA_CFG_FE_32(m, x, ...) m(x) WUXIA_CFG_FE_31(m, __VA_ARGS__)
#define WUXIA_CFG_FE_33(m, x, ...) m(x) WUXIA_CFG_FE_32(m, __VA_ARGS__)
#define WUXIA_CFG_FE_34(m, x, ...) m(x) WUXIA_CFG_FE_33(m, __VA_ARGS__)
#define WUXIA_CFG_FE_35(m, x, ...) m(x) WUXIA_CFG_FE_34(m, __VA_ARGS__)
#define WUXIA_CFG_FE_36(m, x, ...) m(x) WUXIA_CFG_FE_35(m, __VA_ARGS__)
#define WUXIA_CFG_FE_37(m, x, ...) m(x) WUXIA_CFG_FE_36(m, __VA_ARGS__)
#define WUXIA_CFG_FE_38(m, x, ...) m(x) WUXIA_CFG_FE_37(m, __VA_ARGS__)
#define WUXIA_CFG_FE_39(m, x, ...) m(x) WUXIA_CFG_FE_38(m, __VA_ARGS__)
#define WUXIA_CFG_FE_40(m, x, ...) m(x) WUXIA_CFG_FE_39(m, __VA_ARGS__)
