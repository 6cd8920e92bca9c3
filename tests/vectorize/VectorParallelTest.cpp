// Tests of VectorParallel::forChunks: every chunk done once, on the threads there are.
#include "vectorize/VectorParallel.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Covers [0, count) in chunks on `threads` threads and checks that each
// item was done exactly once.
void expectEveryItemOnce(int threads, std::size_t count, std::size_t chunks) {
  std::vector<std::atomic<int>> done(count);
  VectorParallel::forChunks(threads, count, chunks,
                            [&](std::size_t, std::size_t begin, std::size_t end) {
                              for (std::size_t i = begin; i < end; ++i) ++done[i];
                            });
  for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << "item " << i;
}

TEST(VectorParallel, EveryChunkOnceOnAnyNumberOfThreads) {
  for (int threads : {1, 2, 5, 64}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    expectEveryItemOnce(threads, 1000, 16);
    expectEveryItemOnce(threads, 3, 3);
  }
}

// New threads that cannot be made (their stacks cannot be mapped, as under a
// limit on address space): the calling thread does the chunks alone, where a
// pool left half made used to end the process in std::terminate.
TEST(VectorParallel, ChunksAreDoneWhenNoThreadCanBeMade) {
  pthread_attr_t saved, huge;
  ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
  ASSERT_EQ(pthread_attr_init(&huge), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&huge, std::size_t(1) << 50), 0);  // a petabyte
  ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
  bool refused = false;
  try {
    std::thread([] {}).join();
  } catch (const std::system_error&) {
    refused = true;
  }
  if (refused) expectEveryItemOnce(8, 1000, 16);
  pthread_setattr_default_np(&saved);
  pthread_attr_destroy(&huge);
  pthread_attr_destroy(&saved);
  if (!refused) GTEST_SKIP() << "the system made a thread with a petabyte of stack";
}

}  // namespace
