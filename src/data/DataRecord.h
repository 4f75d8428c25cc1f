#pragma once
// Mapping between the data modules' documents and their plain records. A record lists its
// fields once with DATA_FIELDS, in declaration order; the member names are the JSON keys.
//
//   struct LevelData {
//     int32_t curLevel = 1;
//     bool isPassLv = false;
//     DATA_FIELDS(LevelData, curLevel, isPassLv)
//   };
//
// Writing gives one compact JSON object in field order. Reading starts from a record the
// caller supplies (its defaults), sets every field found by name and ignores unknown keys; a
// member of the wrong type or beyond its field's range makes the whole text unreadable, so a
// half-read document never reaches a module.
//
// Field types: bool, int32_t, int64_t, float, std::string, nested records, std::vector of any
// of these, and std::shared_ptr of a record: records that a module also reaches through its
// lookup maps (a null field is written as a default record and read back as null; a null list
// element reads as a default record, so lists hold no empty references). A null string,
// list or nested record reads as its empty or default value, as the object mapper writes a
// missing reference.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonParse.h"

namespace data_record {

template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(T::VisitFields(std::declval<int (*)(const char*, int T::*)>()))>>
    : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// --- Writing ---

void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, int64_t value);
// The shortest text that reads back to the same single-precision value, always with a fraction.
void AppendFloat(std::string& out, float value);

template <typename T>
void AppendValue(std::string& out, const T& value);

template <typename R>
void AppendRecord(std::string& out, const R& rec) {
  out += '{';
  bool first = true;
  R::VisitFields([&](const char* name, auto member) {
    if (!first) out += ',';
    first = false;
    AppendString(out, name);
    out += ':';
    AppendValue(out, rec.*member);
  });
  out += '}';
}

template <typename T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    AppendInt(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : value) {
      if (!first) out += ',';
      first = false;
      AppendValue(out, static_cast<const typename T::value_type&>(e));
    }
    out += ']';
  } else if constexpr (IsShared<T>::value) {
    if (value) AppendRecord(out, *value);
    else AppendRecord(out, typename T::element_type{});
  } else {
    static_assert(IsRecord<T>::value, "no document form for this field type");
    AppendRecord(out, value);
  }
}

template <typename R>
std::string Write(const R& rec) {
  std::string out;
  out.reserve(256);
  AppendRecord(out, rec);
  return out;
}

// --- Reading ---

// Why `j` is no int of that range; empty when it is.
std::string IntError(const nlohmann::json& j, int64_t lo, int64_t hi);

template <typename T>
bool ReadValue(const nlohmann::json& j, T& out, std::string& err);

template <typename R>
bool ReadRecord(const nlohmann::json& j, R& out, std::string& err) {
  if (j.is_null()) {
    out = R{};
    return true;
  }
  if (!j.is_object()) {
    err = "not an object";
    return false;
  }
  bool ok = true;
  R::VisitFields([&](const char* name, auto member) {
    if (!ok) return;
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string inner;
    if (!ReadValue(*it, out.*member, inner)) {
      err = std::string("member \"") + name + "\": " + inner;
      ok = false;
    }
  });
  return ok;
}

template <typename T>
bool ReadValue(const nlohmann::json& j, T& out, std::string& err) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) {
      err = "not a bool";
      return false;
    }
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    err = IntError(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!err.empty()) return false;
    out = static_cast<T>(j.get<int64_t>());
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) {
      err = "not a number";
      return false;
    }
    double d = j.get<double>();
    // Beyond this a value no longer rounds to the largest float but to infinity.
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    if (!(d > -limit && d < limit)) {
      err = "beyond the range of a float";
      return false;
    }
    out = static_cast<float>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null()) out.clear();
    else if (!j.is_string()) {
      err = "not a text";
      return false;
    } else
      out = j.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    T list;
    if (!j.is_null()) {
      if (!j.is_array()) {
        err = "not a list";
        return false;
      }
      list.reserve(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type e{};
        // A list holds no empty references: a null element is a default record.
        if constexpr (IsShared<typename T::value_type>::value) {
          if (j[i].is_null()) {
            list.push_back(std::make_shared<typename T::value_type::element_type>());
            continue;
          }
        }
        std::string inner;
        if (!ReadValue(j[i], e, inner)) {
          err = "element " + std::to_string(i) + ": " + inner;
          return false;
        }
        list.push_back(std::move(e));
      }
    }
    out = std::move(list);
  } else if constexpr (IsShared<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    auto rec = std::make_shared<typename T::element_type>();
    if (!ReadRecord(j, *rec, err)) return false;
    out = std::move(rec);
  } else {
    static_assert(IsRecord<T>::value, "no document form for this field type");
    T rec{};
    if (!ReadRecord(j, rec, err)) return false;
    out = std::move(rec);
  }
  return true;
}

// Reads a document text into `out`, which holds the defaults to keep for missing keys. On
// failure `out` is unchanged and `err` says why.
template <typename R>
bool Read(const std::string& text, R& out, std::string& err) {
  std::string parseError;
  std::optional<nlohmann::json> parsed = engine::ParseJson(text, &parseError);
  if (!parsed) {
    err = "not JSON (" + parseError + ")";
    return false;
  }
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    err = "not a JSON object";
    return false;
  }
  R rec = out;
  if (!ReadRecord(j, rec, err)) return false;
  out = std::move(rec);
  return true;
}

// --- The object mapper: the same document as a JSON tree (the currency module writes with it) ---

template <typename T>
nlohmann::ordered_json ToJson(const T& value);

template <typename R>
nlohmann::ordered_json RecordToJson(const R& rec) {
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  R::VisitFields([&](const char* name, auto member) { obj[name] = ToJson(rec.*member); });
  return obj;
}

template <typename T>
nlohmann::ordered_json ToJson(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, std::string>) {
    return nlohmann::ordered_json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    static_assert(sizeof(T) == 0, "the object mapper writes no float fields");
  } else if constexpr (IsVector<T>::value) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& e : value) arr.push_back(ToJson(static_cast<const typename T::value_type&>(e)));
    return arr;
  } else if constexpr (IsShared<T>::value) {
    return value ? RecordToJson(*value) : nlohmann::ordered_json(nullptr);
  } else {
    return RecordToJson(value);
  }
}

}  // namespace data_record

// DATA_FIELDS(Record, field, field, ...): the record's document fields, in declaration order.
#define DATA_FIELDS(RecordType, ...)                                    \
  template <typename WuxiaDataVisitor>                                  \
  static void VisitFields(WuxiaDataVisitor&& wuxiaDataVisit) {          \
    using WuxiaDataSelf = RecordType;                                   \
    WUXIA_DATA_FOR_EACH(WUXIA_DATA_VISIT_ONE, __VA_ARGS__)              \
  }
#define WUXIA_DATA_VISIT_ONE(f) wuxiaDataVisit(#f, &WuxiaDataSelf::f);
#define WUXIA_DATA_CAT2(a, b) a##b
#define WUXIA_DATA_CAT(a, b) WUXIA_DATA_CAT2(a, b)
#define WUXIA_DATA_FOR_EACH(m, ...) WUXIA_DATA_CAT(WUXIA_DATA_FE_, WUXIA_DATA_NARGS(__VA_ARGS__))(m, __VA_ARGS__)
#define WUXIA_DATA_NARGS(...) \
  WUXIA_DATA_NARGS_(__VA_ARGS__, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define WUXIA_DATA_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                          _20, N, ...)                                                                        \
  N
#define WUXIA_DATA_FE_1(m, x) m(x)
#define WUXIA_DATA_FE_2(m, x, ...) m(x) WUXIA_DATA_FE_1(m, __VA_ARGS__)
#define WUXIA_DATA_FE_3(m, x, ...) m(x) WUXIA_DATA_FE_2(m, __VA_ARGS__)
#define WUXIA_DATA_FE_4(m, x, ...) m(x) WUXIA_DATA_FE_3(m, __VA_ARGS__)
#define WUXIA_DATA_FE_5(m, x, ...) m(x) WUXIA_DATA_FE_4(m, __VA_ARGS__)
#define WUXIA_DATA_FE_6(m, x, ...) m(x) WUXIA_DATA_FE_5(m, __VA_ARGS__)
#define WUXIA_DATA_FE_7(m, x, ...) m(x) WUXIA_DATA_FE_6(m, __VA_ARGS__)
#define WUXIA_DATA_FE_8(m, x, ...) m(x) WUXIA_DATA_FE_7(m, __VA_ARGS__)
#define WUXIA_DATA_FE_9(m, x, ...) m(x) WUXIA_DATA_FE_8(m, __VA_ARGS__)
#define WUXIA_DATA_FE_10(m, x, ...) m(x) WUXIA_DATA_FE_9(m, __VA_ARGS__)
#define WUXIA_DATA_FE_11(m, x, ...) m(x) WUXIA_DATA_FE_10(m, __VA_ARGS__)
#define WUXIA_DATA_FE_12(m, x, ...) m(x) WUXIA_DATA_FE_11(m, __VA_ARGS__)
#define WUXIA_DATA_FE_13(m, x, ...) m(x) WUXIA_DATA_FE_12(m, __VA_ARGS__)
#define WUXIA_DATA_FE_14(m, x, ...) m(x) WUXIA_DATA_FE_13(m, __VA_ARGS__)
#define WUXIA_DATA_FE_15(m, x, ...) m(x) WUXIA_DATA_FE_14(m, __VA_ARGS__)
#define WUXIA_DATA_FE_16(m, x, ...) m(x) WUXIA_DATA_FE_15(m, __VA_ARGS__)
#define WUXIA_DATA_FE_17(m, x, ...) m(x) WUXIA_DATA_FE_16(m, __VA_ARGS__)
#define WUXIA_DATA_FE_18(m, x, ...) m(x) WUXIA_DATA_FE_17(m, __VA_ARGS__)
#define WUXIA_DATA_FE_19(m, x, ...) m(x) WUXIA_DATA_FE_18(m, __VA_ARGS__)
#define WUXIA_DATA_FE_20(m, x, ...) m(x) WUXIA_DATA_FE_19(m, __VA_ARGS__)
