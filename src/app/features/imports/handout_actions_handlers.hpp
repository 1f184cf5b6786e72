#pragma once
// Importing a handout: the open import, the analysis of its text or file, and the save of ticked
// work, note and class format in one write.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"
#include "domain/notes/handout_analysis.hpp"

namespace quillmark::app::handout {

inline constexpr std::uint64_t kHandoutFileLimit = 1'048'576;  // bytes of a text handout
inline constexpr std::size_t kNoteLimit = 400;                 // notes a planner may hold
inline constexpr std::size_t kNoteBodyLimit = 20'000;          // UTF-16 units of a note's body
// Longer texts are analysed on a worker so that the window stays responsive.
inline constexpr std::size_t kAnalyseInBackground = 65'536;  // bytes

void open_import(MainWindow& window, AppState& state);
void analyze_text(MainWindow& window, AppState& state);
// Finds the dated work of `text` (the typed text or an opened file's), on a worker when it is long.
void analyze(MainWindow& window, AppState& state, std::string text);
// Puts the dated work of `pages` in the review: `analysed` when a worker found it already.
void find_dated_work(AppState& state, std::vector<domain::handout::HandoutPage> pages,
                     std::optional<domain::handout::HandoutAnalysis> analysed = std::nullopt);
void save_import(MainWindow& window, AppState& state);
void demo_sample_handout(MainWindow& window, AppState& state);

// The worker's body: read_pdf with the program itself, then the outcome into `slot` under
// `generation`, then the PDF-result callback raised on the UI thread if the window still exists.
void read_pdf_in_background(std::filesystem::path file, std::shared_ptr<PdfResultSlot> slot,
                            WeakWindow window, std::uint64_t generation);

// How a chosen PDF is handed to its worker; a detached thread running read_pdf_in_background
// unless a test replaces it.
using PdfStarter = std::function<void(std::filesystem::path, std::shared_ptr<PdfResultSlot>,
                                      WeakWindow, std::uint64_t)>;
void start_pdf_thread(std::filesystem::path file, std::shared_ptr<PdfResultSlot> slot,
                      WeakWindow window, std::uint64_t generation);

void on_choose_file(MainWindow& window, AppState& state,
                    const PdfStarter& start_pdf = start_pdf_thread);
void on_find_work(MainWindow& window, AppState& state);
void on_back_to_text(MainWindow& window, AppState& state);
void on_edit_text(AppState& state, std::string text);
void on_set_choice(MainWindow& window, AppState& state, const std::string& key, std::string value);
void on_toggle_item(MainWindow& window, AppState& state, int index);
void on_edit_item(AppState& state, const std::string& key, int index, std::string value);
// Takes a finished PDF read from the slot; applied only to the read the open import waits for.
void apply_pdf_result(MainWindow& window, AppState& state);

// Closing a sheet or opening another discards the import.
void reset_handout_drafts(AppState& state);

}  // namespace quillmark::app::handout
