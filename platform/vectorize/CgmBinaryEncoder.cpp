// CgmBinaryEncoder: element headers, long form and partitions, padding, and the operand encodings.
#include "vectorize/CgmBinaryEncoder.h"

#include <algorithm>
#include <cmath>

namespace {

void putInt16(std::string& out, long value) {
  value = std::clamp(value, -32768L, 32767L);
  auto word = static_cast<unsigned>(value) & 0xffffu;
  out += static_cast<char>(word >> 8);
  out += static_cast<char>(word & 0xff);
}

void putWord(std::string& out, unsigned word) {
  out += static_cast<char>((word >> 8) & 0xff);
  out += static_cast<char>(word & 0xff);
}

void putOctet(std::string& out, int value) {
  out += static_cast<char>(std::clamp(value, 0, 255));
}

void putString(std::string& out, const std::string& text) {
  // The short form holds up to 254 characters, which is all we write.
  std::string clipped = text.substr(0, 254);
  putOctet(out, static_cast<int>(clipped.size()));
  out += clipped;
}

void putFixedReal(std::string& out, double value) {
  value = std::clamp(value, -32768.0, 32767.99998);
  double whole = std::floor(value);
  long fraction = std::lround((value - whole) * 65536.0);
  if (fraction == 65536) {
    whole += 1;
    fraction = 0;
  }
  putInt16(out, static_cast<long>(whole));
  putWord(out, static_cast<unsigned>(fraction));
}

void putPoint(std::string& out, const CgmPoint& point) {
  putInt16(out, point.x);
  putInt16(out, point.y);
}

}  // namespace

void CgmBinaryEncoder::putColourIndex(std::string& out, int index) const {
  if (colourIndexBits == 16)
    putInt16(out, index);
  else
    putOctet(out, index);
}

void CgmBinaryEncoder::putColour(std::string& out, const CgmColour& colour) const {
  if (colour.indexed) {
    putColourIndex(out, colour.index);
  } else {
    putOctet(out, colour.red);
    putOctet(out, colour.green);
    putOctet(out, colour.blue);
  }
}

void CgmBinaryEncoder::element(int elementClass, int id, const std::string& parameters) {
  unsigned head = static_cast<unsigned>(elementClass) << 12 | static_cast<unsigned>(id) << 5;
  std::size_t length = parameters.size();
  if (length < 31) {
    putWord(bytes, head | static_cast<unsigned>(length));
    bytes += parameters;
  } else {
    putWord(bytes, head | 31u);
    std::size_t position = 0;
    while (position < length) {
      std::size_t chunk = std::min<std::size_t>(length - position, 32766);
      bool more = position + chunk < length;
      putWord(bytes, (more ? 0x8000u : 0u) | static_cast<unsigned>(chunk));
      bytes.append(parameters, position, chunk);
      position += chunk;
    }
  }
  if (length % 2) bytes += '\0';
}

void CgmBinaryEncoder::beginMetafile(const std::string& name) {
  std::string p;
  putString(p, name);
  element(0, 1, p);
}

void CgmBinaryEncoder::metafileVersion(int version) {
  std::string p;
  putInt16(p, version);
  element(1, 1, p);
}

void CgmBinaryEncoder::metafileDescription(const std::string& text) {
  std::string p;
  putString(p, text);
  element(1, 2, p);
}

void CgmBinaryEncoder::vdcTypeInteger() {
  std::string p;
  putInt16(p, 0);
  element(1, 3, p);
}

void CgmBinaryEncoder::colourIndexPrecision16() {
  std::string p;
  putInt16(p, 16);
  element(1, 8, p);
  colourIndexBits = 16;
}

void CgmBinaryEncoder::maximumColourIndex(int index) {
  std::string p;
  putColourIndex(p, index);
  element(1, 9, p);
}

void CgmBinaryEncoder::metafileElementList(int setCode) {
  std::string p;
  putInt16(p, 1);
  putInt16(p, -1);
  putInt16(p, setCode);
  element(1, 11, p);
}

void CgmBinaryEncoder::beginPicture(const std::string& name) {
  std::string p;
  putString(p, name);
  element(0, 3, p);
}

void CgmBinaryEncoder::scalingModeMetric(double millimetresPerVdc) {
  std::string p;
  putInt16(p, 1);
  putFixedReal(p, millimetresPerVdc);
  element(2, 1, p);
}

void CgmBinaryEncoder::colourSelectionMode(bool indexed) {
  std::string p;
  putInt16(p, indexed ? 0 : 1);
  element(2, 2, p);
}

void CgmBinaryEncoder::lineWidthSpecificationModeAbsolute() {
  std::string p;
  putInt16(p, 0);
  element(2, 3, p);
}

void CgmBinaryEncoder::vdcExtent(const CgmPoint& first, const CgmPoint& second) {
  std::string p;
  putPoint(p, first);
  putPoint(p, second);
  element(2, 6, p);
}

void CgmBinaryEncoder::backgroundColour(int red, int green, int blue) {
  std::string p;
  putOctet(p, red);
  putOctet(p, green);
  putOctet(p, blue);
  element(2, 7, p);
}

void CgmBinaryEncoder::beginPictureBody() { element(0, 4, ""); }

void CgmBinaryEncoder::colourTable(int startIndex, int red, int green, int blue) {
  std::string p;
  putColourIndex(p, startIndex);
  putOctet(p, red);
  putOctet(p, green);
  putOctet(p, blue);
  element(5, 34, p);
}

void CgmBinaryEncoder::interiorStyleSolid() {
  std::string p;
  putInt16(p, 1);
  element(5, 22, p);
}

void CgmBinaryEncoder::fillColour(const CgmColour& colour) {
  std::string p;
  putColour(p, colour);
  element(5, 23, p);
}

void CgmBinaryEncoder::lineColour(const CgmColour& colour) {
  std::string p;
  putColour(p, colour);
  element(5, 4, p);
}

void CgmBinaryEncoder::lineWidthAbsolute(long vdc) {
  std::string p;
  putInt16(p, vdc);
  element(5, 3, p);
}

void CgmBinaryEncoder::lineWidthScaled(double factor) {
  std::string p;
  putFixedReal(p, factor);
  element(5, 3, p);
}

void CgmBinaryEncoder::lineCap(int capIndicator) {
  std::string p;
  putInt16(p, capIndicator);
  putInt16(p, 1);
  element(5, 37, p);
}

void CgmBinaryEncoder::lineJoin(int joinIndicator) {
  std::string p;
  putInt16(p, joinIndicator);
  element(5, 38, p);
}

void CgmBinaryEncoder::mitreLimit(double limit) {
  std::string p;
  putFixedReal(p, limit);
  element(3, 19, p);
}

void CgmBinaryEncoder::polyline(const std::vector<CgmPoint>& points) {
  std::string p;
  for (const CgmPoint& point : points) putPoint(p, point);
  element(4, 1, p);
}

void CgmBinaryEncoder::polygon(const std::vector<CgmPoint>& points) {
  std::string p;
  for (const CgmPoint& point : points) putPoint(p, point);
  element(4, 7, p);
}

void CgmBinaryEncoder::endPicture() { element(0, 5, ""); }

void CgmBinaryEncoder::endMetafile() { element(0, 2, ""); }
