// Every input kept beside the fuzz corpora is read by its reader again: under the sanitizers a
// fault found once, and mended, stays mended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/targets.hpp"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryReaderReadsEachOfItsInputs) {
  const fs::path root = QUILLMARK_FUZZ_CORPUS;
  for (const auto& target : quillmark::fuzz::targets()) {
    const fs::path dir = root / target.name;
    SCOPED_TRACE(dir.string());
    ASSERT_TRUE(fs::is_directory(dir));
    std::size_t read = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      target.run(bytes.str());
      ++read;
    }
    EXPECT_GT(read, 0u);
  }
}

}  // namespace
