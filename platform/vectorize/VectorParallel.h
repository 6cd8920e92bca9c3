// VectorParallel: work cut into fixed chunks and run on a number of threads, so that what it makes does not depend on how many.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace VectorParallel {

// The threads for a setting: the setting when above 0, else the cores this
// process may run on.
int threadsFor(int setting);

// The chunks [0, count) is cut into: a number that depends on count only
// (about perChunk items each, at most maxChunks), never on the threads.
std::size_t chunksFor(std::size_t count, std::size_t perChunk, std::size_t maxChunks = 256);

// Calls work(chunk, begin, end) for chunk 0 .. chunks - 1 of [0, count),
// consecutive ranges of near equal size, on up to threads threads (the
// calling one among them; fewer when the system gives no more), and returns
// when all are done. A chunk's work must write only what is its own; an
// exception thrown by one is thrown again here, after the others have
// finished.
template <class Work>
void forChunks(int threads, std::size_t count, std::size_t chunks, Work&& work) {
  if (chunks == 0) return;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto run = [&] {
    for (std::size_t chunk; (chunk = next.fetch_add(1)) < chunks;) {
      try {
        work(chunk, count * chunk / chunks, count * (chunk + 1) / chunks);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::size_t helpers = threads > 1 ? std::min<std::size_t>(static_cast<std::size_t>(threads), chunks) - 1 : 0;
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (std::size_t i = 0; i < helpers; ++i) {
    try {
      pool.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had (a limit on them or on memory): fewer do the chunks
    }
  }
  run();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

// Sorts [begin, end) by less, by chunks on the threads and then merging
// them in pairs. less must tell any two elements that differ apart (a
// total order, ties broken by what sets them apart), so that the result is
// the one order whatever the threads.
template <class Iterator, class Less>
void sort(int threads, Iterator begin, Iterator end, Less less) {
  std::size_t count = static_cast<std::size_t>(end - begin);
  std::size_t chunks = chunksFor(count, 8192, 64);
  auto bound = [&](std::size_t c) { return begin + static_cast<std::ptrdiff_t>(count * c / chunks); };
  forChunks(threads, count, chunks, [&](std::size_t c, std::size_t, std::size_t) {
    std::sort(bound(c), bound(c + 1), less);
  });
  for (std::size_t width = 1; width < chunks; width *= 2) {
    std::size_t pairs = (chunks + 2 * width - 1) / (2 * width);
    forChunks(threads, pairs, pairs, [&](std::size_t p, std::size_t, std::size_t) {
      std::size_t first = p * 2 * width, middle = std::min(chunks, first + width),
                  last = std::min(chunks, first + 2 * width);
      if (middle < last) std::inplace_merge(bound(first), bound(middle), bound(last), less);
    });
  }
}

}  // namespace VectorParallel
