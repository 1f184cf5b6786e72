#pragma once
// A row's column and a document's member, or a stand-in that tells an absent one apart from null.

#include <string_view>

#include <nlohmann/json.hpp>

#include "sync/row.hpp"

namespace quillmark::sync::map::row_lookup {

using nlohmann::json;

inline const json kAbsent = "<absent>";

inline json column(const row::Row& r, std::string_view name) {
  const json* v = r.find(name);
  return v == nullptr ? kAbsent : *v;
}

inline json key(const json& doc, const char* name) {
  return doc.contains(name) ? doc[name] : kAbsent;
}

}  // namespace quillmark::sync::map::row_lookup
