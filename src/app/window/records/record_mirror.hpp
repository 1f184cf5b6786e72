#pragma once
// Records that mirror a domain record field by field: the record's rows (X(Type, qmlName,
// cpp_name[, initial value])) name the domain fields too, so the conversion is generated from
// them. After the record, QM_RECORD_MIRRORS(Record, ROWS) declares
// `fill_from_domain(Record&, const From&)`, which sets each row's field from the field of the same
// name of any domain record that has them all; `from_domain<Record>(from)` makes a new one. A
// domain field renamed or retyped stops the build instead of leaving a field unset.

#include <QList>
#include <QString>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmark::app {

// One field's value: texts from UTF-8, numbers and enumerations converted, lists element by
// element, anything else copied as it is.
template <class To, class From>
To mirrored_value(const From& from) {
  if constexpr (std::is_same_v<To, QString> && std::is_convertible_v<From, std::string_view>) {
    const std::string_view text(from);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  } else if constexpr ((std::is_arithmetic_v<To> ||
                        std::is_enum_v<To>)&&(std::is_arithmetic_v<From> || std::is_enum_v<From>)) {
    return static_cast<To>(from);
  } else if constexpr (
      requires { typename To::value_type; } && !std::is_same_v<To, From> &&
      requires { from.begin(); }) {
    To out;
    out.reserve(static_cast<qsizetype>(from.size()));
    for (const auto& item : from) {
      out.push_back(mirrored_value<typename To::value_type>(item));
    }
    return out;
  } else {
    return from;
  }
}

// A new record from its domain record (found by argument-dependent lookup of the record's
// fill_from_domain).
template <class Record, class From>
Record from_domain(const From& from) {
  Record to;
  fill_from_domain(to, from);
  return to;
}

// A list of records from a list of domain records, in order.
template <class Record, class From>
std::vector<Record> from_domain_all(const std::vector<From>& from) {
  std::vector<Record> out;
  out.reserve(from.size());
  for (const From& item : from) out.push_back(from_domain<Record>(item));
  return out;
}

}  // namespace quillmark::app

#define QM_MIRROR_FIELD(Type, camel, snake, ...) \
  to.snake = ::quillmark::app::mirrored_value<Type>(from.snake);
#define QM_RECORD_MIRRORS(Record, ROWS)                 \
  template <class From>                                 \
  void fill_from_domain(Record& to, const From& from) { \
    ROWS(QM_MIRROR_FIELD)                               \
  }
