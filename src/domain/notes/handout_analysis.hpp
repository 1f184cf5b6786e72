#pragma once
// Reading a handout (a syllabus, an assignment sheet) for its dated work: each line that names
// work with a due date becomes a candidate task, and the class's format is told from phrases.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::handout {

struct HandoutPage {
  std::string text;
  std::uint64_t number = 1;  // counted from 1
  friend bool operator==(const HandoutPage&, const HandoutPage&) = default;
};

struct Candidate {
  std::string id;  // "p{page}-{hash of the line}": stable for one line on one page
  std::uint64_t page = 1;
  std::string line;   // the line with its white space collapsed
  std::string title;  // what the student edits
  TaskKind kind = TaskKind::Assignment;
  std::optional<Date> date;
  std::optional<TimeOfDay> time;
  bool needs_date = true;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

inline constexpr std::size_t kMaxCandidates = 60;

struct HandoutAnalysis {
  std::vector<Candidate> candidates;        // page order, then line order
  std::optional<std::string> class_format;  // "hybrid", "online" or "inPerson"
};

HandoutAnalysis analyze(const std::vector<HandoutPage>& pages, Date today);
std::optional<std::string> detect_class_format(std::string_view text);
// Exam, quiz or assignment by the work the line names; a line naming a quiz and a test is an exam.
std::optional<TaskKind> kind_of(std::string_view line);
// The lines of a page as the analysis examines them: long lines cut into sentences, white space
// collapsed, pieces of three units or fewer dropped.
std::vector<std::string> line_pieces(std::string_view page_text);
// " words of the text " in lower case, everything but ASCII letters, digits and "-" a space.
std::string normalize_words(std::string_view text);
// The text of a handout note: one page as it is, several under "Page {}" headings.
std::string note_body(const std::vector<HandoutPage>& pages);
// The longest prefix of at most `limit` UTF-16 code units.
std::string clip(std::string_view text, std::size_t limit);
// "p{page}-" and the line's 32-bit FNV-1a hash over UTF-16 units, in base 36.
std::string candidate_id(std::uint64_t page, std::string_view line);

}  // namespace quillmark::domain::handout
