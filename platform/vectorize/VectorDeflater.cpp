// VectorDeflater: blocks deflated side by side, each with its dictionary, inside the wrapper.
#include "vectorize/VectorDeflater.h"

#include "vectorize/SoVectorOutput.h"

#include <zlib.h>
#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// Cuts incoming text into blocks, compresses them on background threads and writes the results in
// text order between a header and a checksum trailer. write fills the last block and passes it to
// startBlocks, which pairs it with the text before it and queues a job. collectOldest takes jobs
// from the front of the queue, so output order holds whichever finishes first, and folds each
// block's checksum into the total. Queue, dictionary and total belong to the calling thread;
// finish must come last to flush the partial block and the trailer.
constexpr std::size_t blockSize = 1 << 18;
constexpr std::size_t window = 1 << 15;

// hardware_concurrency may return 0 when the count is unknown, so the lower bound keeps one
// worker; the upper one limits how many blocks are held in flight.
unsigned workers() {
  unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 8u);
}

}  // namespace

// The checksum starts at the value for empty text, 0 for CRC-32 and 1 for Adler-32, which the
// combine calls extend. One empty block is added because write and finish use blocks.back().
VectorDeflater::VectorDeflater(SoVectorOutput& output, Wrapper wrapper, int level)
    : output(output),
      wrapper(wrapper),
      level(level),
      checksum(wrapper == GZIP ? crc32(0, nullptr, 0) : adler32(0, nullptr, 0)) {
  if (wrapper == GZIP) {
    // No name, no time, from a Unix system.
    put(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10));
  } else {
    // Deflate with a 32 KiB window; the level hint as zlib gives it.
    const unsigned char hint = level <= 1 ? 0x01 : level <= 5 ? 0x5e : level == 6 ? 0x9c : 0xda;
    // Readers check that both header bytes, taken as one big-endian number, divide by 31: 0x789c
    // is 30876, or 996 times 31.
    put(std::string{'\x78', static_cast<char>(hint)});
  }
  blocks.emplace_back();
}

void VectorDeflater::put(const std::string& bytes) {
  output.write(bytes);
  produced += bytes.size();
}

// Call this before the first write, as background jobs read these values without a lock.
void VectorDeflater::tune(int goodLength, int maxLazy, int niceLength, int maxChain) {
  tuning[0] = goodLength;
  tuning[1] = maxLazy;
  tuning[2] = niceLength;
  tuning[3] = maxChain;
}

void VectorDeflater::write(std::string_view text) {
  if (failed || finished) return;
  length += text.size();
  // Given 300000 bytes and an empty block, the first pass takes 262144 and starts that block; the
  // second leaves 37856 in a new one.
  while (!text.empty()) {
    std::string& filling = blocks.back().text;
    std::size_t part = std::min(text.size(), blockSize - filling.size());
    filling.append(text.substr(0, part));
    text.remove_prefix(part);
    if (filling.size() < blockSize) break;
    startBlocks();
    if (failed) return;
    newBlock();
  }
}

void VectorDeflater::newBlock() {
  // A block written out before lends its memory, which is then touched
  // already: fresh pages of a megabyte a second cost more than they
  // hold.
  if (spare.empty()) {
    blocks.emplace_back();
    return;
  }
  blocks.push_back(std::move(spare.back()));
  spare.pop_back();
  Block& block = blocks.back();
  block.text.clear();
  block.deflated.clear();
  block.checksum = 0;
  block.last = false;
  block.error = nullptr;
}

// Runs on several threads at once, so it changes only its own block and reports errors there
// instead of to the output.
void VectorDeflater::compress(Block& block, std::string_view before) const {
  block.checksum = wrapper == GZIP ? crc32(0, reinterpret_cast<const Bytef*>(block.text.data()),
                                           static_cast<uInt>(block.text.size()))
                                   : adler32(1, reinterpret_cast<const Bytef*>(block.text.data()),
                                             static_cast<uInt>(block.text.size()));
  z_stream z{};
  // A raw deflate stream: the wrapper is written around all the blocks.
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    block.error = "cannot start compressing";
    return;
  }
  if (tuning[0] > 0) deflateTune(&z, tuning[0], tuning[1], tuning[2], tuning[3]);
  if (!before.empty())
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(before.data()),
                         static_cast<uInt>(before.size()));
  block.deflated.resize(deflateBound(&z, static_cast<uLong>(block.text.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(block.text.data());
  z.avail_in = static_cast<uInt>(block.text.size());
  z.next_out = reinterpret_cast<Bytef*>(block.deflated.data());
  z.avail_out = static_cast<uInt>(block.deflated.size());
  // A block that is not the last ends on a byte boundary and leaves the
  // stream open for the next.
  int status = deflate(&z, block.last ? Z_FINISH : Z_SYNC_FLUSH);
  if (status == Z_STREAM_ERROR || z.avail_in != 0 || (block.last && status != Z_STREAM_END))
    block.error = "cannot compress";
  // Cuts the buffer to the bytes deflate produced, since put writes the whole string.
  block.deflated.resize(block.deflated.size() - z.avail_out);
  deflateEnd(&z);
}

void VectorDeflater::startBlocks() {
  for (Block& block : blocks) {
    while (!failed && pending.size() >= workers()) collectOldest();
    if (failed) return;
    auto job = std::make_unique<Pending>();
    job->block = std::move(block);
    // The job gets its own copy before the lines below move the dictionary on to the end of this
    // block's text.
    job->dictionary = dictionary;
    const std::string& text = job->block.text;
    if (text.size() >= window) {
      dictionary.assign(text, text.size() - window, window);
    } else {
      dictionary += text;
      if (dictionary.size() > window) dictionary.erase(0, dictionary.size() - window);
    }
    Pending* work = job.get();
    try {
      // If no thread starts, done keeps no shared state, which is why collectOldest and the
      // destructor test valid() first.
      work->done = std::async(std::launch::async,
                              [this, work] { compress(work->block, work->dictionary); });
    } catch (const std::system_error&) {
      compress(work->block, work->dictionary);  // no thread to be had: here, then
    }
    pending.push_back(std::move(job));
  }
  blocks.clear();
}

// Needs a non-empty queue. After a failure it still waits for and removes the job, but writes
// nothing.
void VectorDeflater::collectOldest() {
  std::unique_ptr<Pending> job = std::move(pending.front());
  pending.pop_front();
  if (job->done.valid()) job->done.get();
  Block& block = job->block;
  if (!failed && block.error) {
    failed = true;
    output.setError(std::string(block.error) + " '" + output.getFileName() + "'");
  }
  if (!failed) {
    put(block.deflated);
    checksum =
        wrapper == GZIP
            ? crc32_combine(checksum, block.checksum, static_cast<z_off_t>(block.text.size()))
            : adler32_combine(checksum, block.checksum, static_cast<z_off_t>(block.text.size()));
  }
  spare.push_back(std::move(block));
}

// Jobs use this object's settings, so they must end before it goes. Text not yet flushed by finish
// is not written here.
VectorDeflater::~VectorDeflater() {
  for (const std::unique_ptr<Pending>& job : pending)
    if (job->done.valid()) job->done.wait();
}

void VectorDeflater::finish() {
  if (failed || finished) return;
  finished = true;
  // This block may be empty, yet it must still be compressed, as Z_FINISH on it ends the deflate
  // stream.
  blocks.back().last = true;
  startBlocks();
  while (!pending.empty()) collectOldest();
  if (failed) return;
  std::string trailer;
  // For 0x12345678, big-endian gives 12 34 56 78 and little-endian 78 56 34 12; zlib's trailer
  // uses the first, gzip's the second.
  auto add = [&](std::uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i)
      trailer += static_cast<char>(value >> (bigEndian ? 24 - 8 * i : 8 * i) & 0xff);
  };
  if (wrapper == GZIP) {
    add(checksum, false);
    add(static_cast<std::uint32_t>(length), false);  // the length modulo 2^32
  } else {
    add(checksum, true);
  }
  put(trailer);
}
