// VectorParallel: the threads of a setting and the chunks of a count.
#include "vectorize/VectorParallel.h"

#include <algorithm>

namespace VectorParallel {

int threadsFor(int setting) {
  if (setting > 0) return setting;
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

std::size_t chunksFor(std::size_t count, std::size_t perChunk, std::size_t maxChunks) {
  if (count == 0) return 0;
  return std::clamp<std::size_t>(count / std::max<std::size_t>(1, perChunk), 1, maxChunks);
}

}  // namespace VectorParallel
