// Tests of ModelImportStack: the body on a stack as large as asked, its exceptions carried back, the caller's thread when no thread can be made.
#include "scene/ModelImportStack.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>
#include <stdexcept>

namespace {

// Recurses `levels` deep with a kilobyte of its own on each level: 64
// megabytes for 64k levels, eight times a thread's default stack.
int deepSum(int levels) {
  volatile char frame[1024];
  std::memset(const_cast<char*>(frame), levels & 0x7f, sizeof frame);
  if (levels == 0) return 0;
  return deepSum(levels - 1) + frame[levels % sizeof frame];
}

TEST(ModelImportStack, TheBodyHasTheStackItAsksFor) {
  int sum = -1;
  ModelImportStack::run([&] { sum = deepSum(64 * 1024); });
  EXPECT_GT(sum, 0);
}

TEST(ModelImportStack, AnExceptionOfTheBodyIsThrownInTheCaller) {
  EXPECT_THROW(ModelImportStack::run([] { throw std::runtime_error("read failed"); }),
               std::runtime_error);
}

TEST(ModelImportStack, WithoutAThreadTheBodyRunsOnTheCallers) {
  pthread_t ranOn{};
  ModelImportStack::run([&] { ranOn = pthread_self(); }, std::size_t(1) << 50);  // a petabyte
  EXPECT_TRUE(pthread_equal(ranOn, pthread_self()));
}

}  // namespace
