// HpglPolylineEncoding: the sign in the lowest bit, base-64 digits low first, the last one marked.
#include "vectorize/HpglPolylineEncoding.h"

namespace HpglPolylineEncoding {

void appendNumber(std::string& out, long long value) {
  // A negative value ends up as twice its size plus one: -5 gives 2 * 4 + 3 = 11.
  unsigned long long v = value >= 0 ? 2ull * static_cast<unsigned long long>(value)
                                    : 2ull * static_cast<unsigned long long>(-(value + 1)) + 3;
  // 100 is doubled to 200, so digit 8 goes out as 71 and the closing 3 as 194; zero skips the loop
  // and is the single character 191.
  while (v >= 64) {
    out += static_cast<char>(63 + (v & 63));
    v >>= 6;
  }
  out += static_cast<char>(191 + v);
}

bool readNumber(std::string_view text, std::size_t& at, bool sevenBit, long long& value) {
  const int base = sevenBit ? 32 : 64;
  const int lastFrom = sevenBit ? 95 : 191;
  unsigned long long v = 0, scale = 1;
  while (at < text.size()) {
    const int c = static_cast<unsigned char>(text[at]);
    // The two ranges never overlap (63-126 and 191-254, or 63-94 and 95-126 with sevenBit), so a
    // character alone tells whether it ends the number.
    const bool last = c >= lastFrom && c < lastFrom + base;
    if (!last && !(c >= 63 && c < 63 + base)) return false;
    ++at;
    v += static_cast<unsigned long long>(c - (last ? lastFrom : 63)) * scale;
    scale *= static_cast<unsigned long long>(base);
    if (last) {
      // Halving drops the sign bit: 11 gives -5.
      value = v % 2 ? -static_cast<long long>(v / 2) : static_cast<long long>(v / 2);
      return true;
    }
  }
  // The text ran out before a last digit; value is left unset.
  return false;
}

}  // namespace HpglPolylineEncoding
