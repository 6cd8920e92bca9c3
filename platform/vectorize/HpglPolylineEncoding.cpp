// HpglPolylineEncoding: the sign in the lowest bit, base-64 digits low first, the last one marked.
#include "vectorize/HpglPolylineEncoding.h"

namespace HpglPolylineEncoding {

void appendNumber(std::string& out, long long value) {
  unsigned long long v = value >= 0 ? 2ull * static_cast<unsigned long long>(value)
                                    : 2ull * static_cast<unsigned long long>(-(value + 1)) + 3;
  while (v >= 64) {
    out += static_cast<char>(63 + (v & 63));
    v >>= 6;
  }
  out += static_cast<char>(191 + v);
}

}  // namespace HpglPolylineEncoding
