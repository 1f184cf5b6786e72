#pragma once
// The one open handout import, and the slot where a background PDF read leaves its outcome for
// the UI thread.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "domain/core/given_line.hpp"
#include "domain/notes/handout_analysis.hpp"

namespace quillmark::app {

struct HandoutReviewItem {
  domain::handout::Candidate candidate;  // its title is what the student edits
  std::string due_text;                  // "YYYY-MM-DD" or empty, as typed
  bool include = true;
  bool operator==(const HandoutReviewItem&) const = default;
};

struct HandoutImport {
  std::string text;
  std::string title;
  std::vector<domain::handout::HandoutPage> pages;  // the pages last analysed
  std::vector<HandoutReviewItem> items;
  std::string class_id;  // empty: no class
  std::string format;    // "hybrid", "online", "inPerson", or empty for not sure
  domain::GivenLine message;
  bool reviewing = false;
  bool format_detected = false;
  bool reading = false;  // a PDF is being read in the background
  bool operator==(const HandoutImport&) const = default;
};

// The pages of a PDF, or the sentence that says why there are none.
using PdfOutcome = std::variant<std::vector<domain::handout::HandoutPage>, std::string>;

// Shared by the UI thread and every running worker (a PDF read, or the analysis of a long text).
class PdfResultSlot {
 public:
  struct Taken {
    std::uint64_t generation = 0;
    PdfOutcome outcome;
    // The dated work in the pages, when the worker has looked for it already.
    std::optional<domain::handout::HandoutAnalysis> found;
  };
  // An outcome of an older read never displaces a newer one still waiting to be taken.
  void put(std::uint64_t generation, PdfOutcome outcome,
           std::optional<domain::handout::HandoutAnalysis> found = std::nullopt) {
    std::lock_guard lock(mutex_);
    if (value_ && value_->generation > generation) return;
    value_ = Taken{generation, std::move(outcome), std::move(found)};
  }
  std::optional<Taken> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<Taken> value_;
};

}  // namespace quillmark::app
