// VectorKeySort: a stable radix sort of records by a key of whole 11-bit digits, for grouping what shares a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VectorKeySort {

// Sorts records[0, size) (each with a std::uint64_t key) by keyBits bits of
// their key from bit shift up, keeping the order of those with equal keys:
// by the top 11 bits into buckets, then each bucket, small enough to stay
// in the cache, by the rest in passes of 11 bits. keyBits: a multiple of 11,
// at least 22.
template <int keyBits, int shift = 0, class Record>
void sort(Record* records, std::size_t size) {
  constexpr int digit = 11, top = shift + keyBits - digit, passes = (keyBits - digit) / digit;
  constexpr std::size_t radix = std::size_t{1} << digit;
  static_assert(keyBits % digit == 0 && passes >= 1, "whole passes of 11 bits");
  // Left as allocated: every record of it is written before it is read.
  std::unique_ptr<Record[]> other(new Record[size]);
  std::vector<std::size_t> starts(radix + 1, 0);
  for (std::size_t i = 0; i < size; ++i) ++starts[((records[i].key >> top) & (radix - 1)) + 1];
  for (std::size_t d = 0; d < radix; ++d) starts[d + 1] += starts[d];
  {
    std::vector<std::size_t> at(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < size; ++i) other[at[(records[i].key >> top) & (radix - 1)]++] = records[i];
  }
  std::vector<Record> scratch;
  for (std::size_t d = 0; d < radix; ++d) {
    const std::size_t begin = starts[d], count = starts[d + 1] - begin;
    if (count == 0) continue;
    scratch.resize(count);
    // From the bucket, through the scratch and the bucket by turns, the last
    // pass into the records.
    const Record* from = other.get() + begin;
    for (int pass = 0; pass < passes; ++pass) {
      Record* to = pass == passes - 1 ? records + begin
                   : pass % 2 == 0    ? scratch.data()
                                      : other.get() + begin;
      const int low = shift + pass * digit;
      std::size_t counts[radix] = {};
      for (std::size_t i = 0; i < count; ++i) ++counts[(from[i].key >> low) & (radix - 1)];
      std::size_t sum = 0;
      for (std::size_t& c : counts) {
        std::size_t here = c;
        c = sum;
        sum += here;
      }
      for (std::size_t i = 0; i < count; ++i) to[counts[(from[i].key >> low) & (radix - 1)]++] = from[i];
      from = to;
    }
  }
}

}  // namespace VectorKeySort
