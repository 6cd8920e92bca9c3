// CgmBinaryEncoder: CGM elements in the binary encoding (ISO 8632-3).
#pragma once

#include "vectorize/CgmEncoder.h"

// Each element is a 16-bit big-endian header word (class << 12 | id << 5 |
// length); a parameter list of 31 octets or more uses the long form, a second
// word with the length, split into partitions of at most 32766 octets (bit
// 15 set on all but the last). An odd parameter length gets one pad octet,
// so every element starts at an even offset. Operands use the version 1
// default precisions: 16-bit integers, indexes, enumerations and VDCs; 8-bit
// colour components; 32-bit fixed-point reals (16-bit signed whole part,
// 16-bit fraction); strings with a length octet. Colour indexes take 8 bits,
// or 16 after COLOUR INDEX PRECISION. A value beyond its operand's range is
// clamped to it.
class CgmBinaryEncoder : public CgmEncoder {
protected:
  void beginElement(CgmElement element) override;
  void endElement() override;

  void putInteger(long value) override;
  void putReal(double value) override;
  void putString(const std::string& text) override;
  void putEnumerated(int value, const char* keyword) override;
  void putColourIndex(int index) override;
  void putDirectColour(int red, int green, int blue) override;
  void putPoint(const CgmPoint& point) override;
  void putColourIndexPrecision(int bits) override;
  void putElementSet(int setCode, const char* name) override;

private:
  // The header word of the element begun, without its length, and its
  // parameters gathered until the element ends.
  unsigned head = 0;
  std::string parameters;
};
