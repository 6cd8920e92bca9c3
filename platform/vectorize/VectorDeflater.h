// VectorDeflater: deflate compression of a writer's text straight into its output.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SoVectorOutput;

// A writer hands it text as it makes it; the compressed bytes go to the
// output as they are ready, so the whole text is never held. The text is cut
// into blocks of 256 KiB, each deflated on its own with the 32 KiB before it
// as dictionary and ended on a byte boundary, the way pigz does it: the
// blocks make one deflate stream, which readers cannot tell from one made in
// one go, and they are deflated several at a time on the processor's cores:
// each one in the background as soon as it is full, while the writer fills
// the next, and written out in turn, so that at the end only the last few
// are left to wait for.
// The bytes do not depend on how many cores there are. An error of zlib is
// recorded in the output (the first error wins, as every write error does)
// and makes later writes do nothing.
class VectorDeflater {
public:
  // ZLIB: a zlib stream, what PDF's FlateDecode reads; GZIP: a gzip file.
  enum Wrapper { ZLIB, GZIP };

  // level: zlib's, 1 (fastest) to 9 (smallest).
  VectorDeflater(SoVectorOutput& output, Wrapper wrapper, int level);
  ~VectorDeflater();
  VectorDeflater(const VectorDeflater&) = delete;
  VectorDeflater& operator=(const VectorDeflater&) = delete;

  // zlib's deflateTune for every block to come: the lengths of a match that
  // is good enough to search less and that is not looked past for a longer
  // one, the longest match left for a lazy look at the next position, and
  // the longest hash chain searched.
  void tune(int goodLength, int maxLazy, int niceLength, int maxChain);

  void write(std::string_view text);
  // Ends the stream; nothing may be written after it.
  void finish();
  // The compressed bytes given to the output so far.
  std::uint64_t written() const { return produced; }

private:
  struct Block {
    std::string text, deflated;
    std::uint32_t checksum = 0;  // of the text alone
    bool last = false;
    const char* error = nullptr;
  };
  // A block deflated in the background, with the end of the text before it.
  struct Pending {
    Block block;
    std::string dictionary;
    std::future<void> done;
  };
  // Hands the full blocks to the background, each on its own, after
  // writing out the oldest ones while as many as there are workers are busy.
  void startBlocks();
  // Waits for the oldest block in the background and writes it out.
  void collectOldest();
  void compress(Block& block, std::string_view dictionary) const;
  // Appends an empty block to blocks.
  void newBlock();
  void put(const std::string& bytes);

  SoVectorOutput& output;
  const Wrapper wrapper;
  const int level;
  int tuning[4] = {0, 0, 0, 0};  // tune's, all 0 for the level's own
  std::vector<Block> blocks;  // full blocks waiting, the last one filling
  std::string dictionary;     // the 32 KiB of text before blocks[0]
  // The blocks in the background, oldest first (held by pointer: their
  // work refers to them while the queue moves).
  std::deque<std::unique_ptr<Pending>> pending;
  std::vector<Block> spare;  // written out, their memory kept for new blocks
  std::uint32_t checksum;     // of the text before blocks[0]
  std::uint64_t length = 0;   // of all the text
  std::uint64_t produced = 0;
  bool failed = false;
  bool finished = false;
};
