#pragma once
// Plain-text views of a note (title, preview, marker-free text, day label, search) and the small
// line functions the editor and the handout analysis share.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/text/truncate.hpp"

namespace quillmark::domain::notes {

using quillmark::domain::truncate_js;

inline constexpr std::size_t kTitleUnits = 80;

std::string note_title(const Note& note);
std::string note_preview(std::string_view body, std::size_t max_units);
std::string strip_markers(std::string_view line);
std::string note_text(std::string_view body);
bool matches_search(const Note& note, std::string_view query);
// A note's title and text as searches compare them, made once for any number of searches.
struct SearchText {
  std::string title;
  std::string text;
};
SearchText search_text(const Note& note);
// The typed query as searches compare it: trimmed and lower-cased.
std::string search_query(std::string_view typed);
// Whether the note holds a query made by search_query; an empty one matches every note.
bool matches_search(const SearchText& note, std::string_view query);
// "Today", "Yesterday", "Mon, Jan 5", or the date text unchanged when it is not YYYY-MM-DD.
std::string day_label(std::string_view date_text, Date today);
// The byte length of the line's leading block marker; 0 when it has none.
std::size_t marker_len(std::string_view line);
std::string wrap_line(std::string_view line, std::string_view open, std::string_view close);
std::optional<std::string> first_meaningful_line(const std::vector<std::string>& lines);

}  // namespace quillmark::domain::notes
