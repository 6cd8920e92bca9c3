// VectorParallel: the threads of a setting and the chunks of a count.
#include "vectorize/VectorParallel.h"

#include <algorithm>

#include <sched.h>

namespace VectorParallel {

int threadsFor(int setting) {
  if (setting > 0) return setting;
  // The cores this process may run on (taskset, a container's share), not
  // all the machine has: threads beyond them only take turns.
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    int cores = CPU_COUNT(&allowed);
    if (cores > 0) return cores;
  }
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

std::size_t chunksFor(std::size_t count, std::size_t perChunk, std::size_t maxChunks) {
  if (count == 0) return 0;
  return std::clamp<std::size_t>(count / std::max<std::size_t>(1, perChunk), 1, maxChunks);
}

}  // namespace VectorParallel
