// CgmTextEncoder: keywords, separators and terminators, and the operands in clear text.
#include "vectorize/CgmTextEncoder.h"

#include "vectorize/VectorNumbers.h"

// Appends each element as text to the shared bytes: the keyword from the element table, the
// operands, then the terminator. Every operand brings its own separator in front, so an element
// without operands is just its keyword and the terminator. The point counter restarts here, which
// makes putPoint count its line breaks afresh for each element.
void CgmTextEncoder::beginElement(CgmElement element) {
  bytes += cgmElementRow(element).keyword;
  pointsInElement = 0;
}

void CgmTextEncoder::endElement() { bytes += ";\n"; }

void CgmTextEncoder::putInteger(long value) {
  bytes += ' ';
  VectorNumbers::appendInt(bytes, value);
}

void CgmTextEncoder::putReal(double value) {
  bytes += ' ';
  std::string text = VectorNumbers::number(value, 5);
  // A real keeps its decimal point, so it never reads as an integer.
  if (text.find('.') == std::string::npos) text += ".0";
  bytes += text;
}

void CgmTextEncoder::putString(const std::string& text) {
  bytes += " '";
  for (char c : text) {
    if (c == '\'') bytes += '\'';
    // Works byte by byte, so a character of two bytes in UTF-8 becomes two question marks.
    bytes += (c >= 32 && c < 127) ? c : '?';
  }
  bytes += '\'';
}

void CgmTextEncoder::putEnumerated(int, const char* keyword) {
  bytes += ' ';
  bytes += keyword;
}

void CgmTextEncoder::putColourIndex(int index) { putInteger(index); }

void CgmTextEncoder::putDirectColour(int red, int green, int blue) {
  putInteger(red);
  putInteger(green);
  putInteger(blue);
}

void CgmTextEncoder::putPoint(const CgmPoint& point) {
  // Breaks before the ninth point, the seventeenth and so on, not after the eighth, so a list of
  // exactly eight gets no empty line before its terminator.
  if (pointsInElement > 0 && pointsInElement % 8 == 0) bytes += "\n ";
  ++pointsInElement;
  bytes += " (";
  VectorNumbers::appendInt(bytes, point.x);
  bytes += ',';
  VectorNumbers::appendInt(bytes, point.y);
  bytes += ')';
}

// Turns bits into the largest signed value they hold: 16 gives 2^15 - 1 = 32767, and 8 gives 127.
void CgmTextEncoder::putColourIndexPrecision(int bits) { putInteger((1L << (bits - 1)) - 1); }

void CgmTextEncoder::putElementSet(int, const char* name) { putString(name); }
