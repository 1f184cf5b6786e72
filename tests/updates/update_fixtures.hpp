#pragma once
// The committed minisign fixtures of tests/data/update: key.pub signed manifest.json
// (pre-hashed), legacy.minisig is the raw-bytes kind, other_key.minisig is by another key,
// tampered.json changed one byte after signing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quillmark::testing {

inline std::string update_fixture(const std::string& name) {
  const char* root = std::getenv("QUILLMARK_TEST_DATA");
  const std::filesystem::path path =
      std::filesystem::path(root != nullptr ? root : "tests/data") / "update" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The key itself: key.pub's second line, after its comment.
inline std::string update_fixture_key() {
  const std::string file = update_fixture("key.pub");
  return file.substr(file.find('\n') + 1);
}

}  // namespace quillmark::testing
