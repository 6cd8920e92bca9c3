// VectorKeySort: a stable radix sort of records by a 44-bit key, for grouping what shares a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VectorKeySort {

// The bits of a record's key that count.
constexpr int keyBits = 44;

// Sorts records (each with a std::uint64_t key) by the low keyBits bits of
// their key, keeping the order of those with equal keys: by the top 11 bits
// into buckets, then each bucket, small enough to stay in the cache, by the
// rest in passes of 11 bits.
template <class Record>
void sort(std::vector<Record>& records) {
  constexpr int digit = 11, top = keyBits - digit;
  constexpr std::size_t radix = std::size_t{1} << digit;
  static_assert(top == 3 * digit, "three passes within a bucket");
  std::vector<Record> other(records.size());
  std::vector<std::size_t> starts(radix + 1, 0);
  for (const Record& r : records) ++starts[((r.key >> top) & (radix - 1)) + 1];
  for (std::size_t d = 0; d < radix; ++d) starts[d + 1] += starts[d];
  {
    std::vector<std::size_t> at(starts.begin(), starts.end() - 1);
    for (const Record& r : records) other[at[(r.key >> top) & (radix - 1)]++] = r;
  }
  std::vector<Record> scratch;
  for (std::size_t d = 0; d < radix; ++d) {
    const std::size_t begin = starts[d], count = starts[d + 1] - begin;
    if (count == 0) continue;
    scratch.resize(count);
    Record* bucket = other.data() + begin;
    Record* passes[4] = {bucket, scratch.data(), bucket, records.data() + begin};
    for (int pass = 0; pass < 3; ++pass) {
      const int shift = pass * digit;
      std::size_t counts[radix] = {};
      for (std::size_t i = 0; i < count; ++i) ++counts[(passes[pass][i].key >> shift) & (radix - 1)];
      std::size_t sum = 0;
      for (std::size_t& c : counts) {
        std::size_t here = c;
        c = sum;
        sum += here;
      }
      for (std::size_t i = 0; i < count; ++i) {
        const Record& r = passes[pass][i];
        passes[pass + 1][counts[(r.key >> shift) & (radix - 1)]++] = r;
      }
    }
  }
}

}  // namespace VectorKeySort
