#pragma once
// The demo harness's window snapshot: the window's image written as a 32-bit BMP, after which
// the window hides and the program quits.

#include <expected>
#include <string>

#include <QImage>

#include "app/core/handler_support.hpp"

namespace quillmark::app {

// Encodes `image` (any format) as the snapshot BMP and writes it to `path`, replacing the file
// in one step.
std::expected<void, std::string> write_bmp_file(const QImage& image, const std::string& path);

// Renders the window at its physical pixel size and writes it; "snapshot failed: {}" on
// standard error when that fails. Hides the window and ends the event loop in every case.
void write_window_snapshot(const WeakWindow& window, const std::string& path);

}  // namespace quillmark::app
