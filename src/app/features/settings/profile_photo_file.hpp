#pragma once
// A chosen picture file made into the profile's photo: 256 x 256, flattened onto white and
// stored as a JPEG data address small enough to keep in the profile.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "integrations/image_resize.hpp"

namespace quillmark::app {

inline constexpr std::uintmax_t kMaxPhotoFileBytes = 12'582'912;  // 12 MiB, itself accepted

// Every pixel over white; alpha is dropped (RGB, 3 bytes a pixel).
std::string flatten_on_white(const integrations::RgbaImage& image);
// "data:image/jpeg;base64,…" at the first quality of 82, 70, 55, 40 that fits 240,000
// characters; else the settings line that says why.
std::expected<std::string, std::string> jpeg_data_address(const integrations::RgbaImage& image);
// The file read, decoded, resized and encoded; the failure is the settings error line.
std::expected<std::string, std::string> photo_from_file(const std::filesystem::path& path);

}  // namespace quillmark::app
