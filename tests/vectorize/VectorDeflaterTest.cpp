// Tests of the deflater: text of many blocks, each deflated in the background, inflates to what was written.
#include "VectorizeTestSupport.h"

#include "vectorize/SoPDFVectorOutput.h"
#include "vectorize/VectorDeflater.h"

#include <gtest/gtest.h>

#include <random>

using namespace vectorizetest;

namespace {

// Text like a content stream's, some 5 MB: more than twice as many blocks of
// 256 KiB as there are workers at most, so that blocks are deflated in the
// background, each with the end of the one before as dictionary, wait for
// the oldest to be written out, and use their memory again. It is
// written in pieces of odd sizes, some larger than a block.
TEST(VectorDeflater, ManyBlocksInflateToTheTextInBothWrappers) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> number(0, 999), piece(1, 400000);
  std::string text;
  while (text.size() < 5'000'000) {
    text += std::to_string(number(random)) + ' ' + std::to_string(number(random) / 10) + " l\n";
    if (number(random) < 5) text += "f\n";
  }
  struct Case {
    VectorDeflater::Wrapper wrapper;
    int level;
    bool tuned;
  };
  for (const Case& c : {Case{VectorDeflater::ZLIB, 4, true}, Case{VectorDeflater::ZLIB, 1, false},
                        Case{VectorDeflater::GZIP, 6, false}}) {
    SCOPED_TRACE(c.wrapper == VectorDeflater::GZIP ? "gzip" : "zlib");
    TempDir dir;
    SoPDFVectorOutput output;
    ASSERT_TRUE(output.openOutputFile(dir.file("text.z").c_str()));
    std::uint64_t written = 0;
    {
      VectorDeflater deflater(output, c.wrapper, c.level);
      if (c.tuned) deflater.tune(4, 8, 16, 8);
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = std::min<std::size_t>(piece(random), text.size() - at);
        deflater.write(std::string_view(text).substr(at, size));
        at += size;
      }
      deflater.finish();
      written = deflater.written();
    }
    output.closeOutputFile();
    EXPECT_FALSE(output.hadError()) << output.getErrorMessage();
    const std::string file = readFile(dir.file("text.z"));
    EXPECT_EQ(file.size(), written);
    EXPECT_LT(file.size(), text.size() / 2);
    bool ok = false;
    EXPECT_TRUE(inflate(file, c.wrapper == VectorDeflater::GZIP, &ok) == text);
    EXPECT_TRUE(ok);
  }
}

}  // namespace
