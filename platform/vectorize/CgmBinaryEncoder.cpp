// CgmBinaryEncoder: element headers, long form and partitions, padding, and the operand encodings.
#include "vectorize/CgmBinaryEncoder.h"

#include <algorithm>
#include <cmath>

namespace {

// The high octet goes first and negatives are in two's complement: 300 gives 01 2C, and -1 gives
// FF FF.
void putInt16(std::string& out, long value) {
  value = std::clamp(value, -32768L, 32767L);
  auto word = static_cast<unsigned>(value) & 0xffffu;
  out += static_cast<char>(word >> 8);
  out += static_cast<char>(word & 0xff);
}

// Unlike putInt16 this does not clamp but keeps the low 16 bits, as headers, partition lengths and
// fractions use the full unsigned range.
void putWord(std::string& out, unsigned word) {
  out += static_cast<char>((word >> 8) & 0xff);
  out += static_cast<char>(word & 0xff);
}

void putOctet(std::string& out, int value) {
  out += static_cast<char>(std::clamp(value, 0, 255));
}

}  // namespace

void CgmBinaryEncoder::beginElement(CgmElement element) {
  const CgmElementRow& row = cgmElementRow(element);
  // A polyline, class 4 and id 1, gives 0x4020. The low five bits stay clear for endElement, which
  // knows the length only when all parameters are gathered.
  head = static_cast<unsigned>(row.elementClass) << 12 | static_cast<unsigned>(row.id) << 5;
  parameters.clear();
}

void CgmBinaryEncoder::endElement() {
  std::size_t length = parameters.size();
  // Five bits hold the length, and 31 is kept as the mark of the long form. A polyline of three
  // points has 12 octets and the header 0x402C.
  if (length < 31) {
    putWord(bytes, head | static_cast<unsigned>(length));
    bytes += parameters;
  } else {
    putWord(bytes, head | 31u);
    std::size_t position = 0;
    while (position < length) {
      // For 40000 octets the first partition takes 32766 and has the top bit set; the second takes
      // the remaining 7234 without it.
      std::size_t chunk = std::min<std::size_t>(length - position, 32766);
      bool more = position + chunk < length;
      putWord(bytes, (more ? 0x8000u : 0u) | static_cast<unsigned>(chunk));
      bytes.append(parameters, position, chunk);
      position += chunk;
    }
  }
  // The pad octet is not counted in the length. Full partitions are even, so the parity of the
  // total also settles that of the last one.
  if (length % 2) bytes += '\0';
}

void CgmBinaryEncoder::putInteger(long value) { putInt16(parameters, value); }

void CgmBinaryEncoder::putReal(double value) {
  value = std::clamp(value, -32768.0, 32767.99998);
  // Rounding down keeps the fraction positive for negative values: -1.25 is stored as -2 and 49152
  // (0.75 of 65536).
  double whole = std::floor(value);
  long fraction = std::lround((value - whole) * 65536.0);
  // A fraction such as 0.999999 rounds up to 65536, which putWord would cut to 0, losing a whole
  // unit. The carry cannot pass 32767, since the upper clamp above still rounds to 65535.
  if (fraction == 65536) {
    whole += 1;
    fraction = 0;
  }
  putInt16(parameters, static_cast<long>(whole));
  putWord(parameters, static_cast<unsigned>(fraction));
}

void CgmBinaryEncoder::putString(const std::string& text) {
  // The short form holds up to 254 characters, which is all we write.
  std::size_t length = std::min<std::size_t>(text.size(), 254);
  putOctet(parameters, static_cast<int>(length));
  parameters.append(text, 0, length);
}

void CgmBinaryEncoder::putEnumerated(int value, const char*) { putInt16(parameters, value); }

// In the 8-bit width an index of 300 would be written as 255; colourIndexBits must match the
// precision the metafile has declared.
void CgmBinaryEncoder::putColourIndex(int index) {
  if (colourIndexBits == 16)
    putInt16(parameters, index);
  else
    putOctet(parameters, index);
}

void CgmBinaryEncoder::putDirectColour(int red, int green, int blue) {
  putOctet(parameters, red);
  putOctet(parameters, green);
  putOctet(parameters, blue);
}

void CgmBinaryEncoder::putPoint(const CgmPoint& point) {
  putInt16(parameters, point.x);
  putInt16(parameters, point.y);
}

void CgmBinaryEncoder::putColourIndexPrecision(int bits) { putInt16(parameters, bits); }

void CgmBinaryEncoder::putElementSet(int setCode, const char*) {
  // A list of one entry; a named set has the class -1 and its code as id.
  putInt16(parameters, 1);
  putInt16(parameters, -1);
  putInt16(parameters, setCode);
}
