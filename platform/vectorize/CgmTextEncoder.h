// CgmTextEncoder: CGM elements in the clear-text encoding (ISO 8632-4).
#pragma once

#include "vectorize/CgmEncoder.h"

// One element per line: its keyword, its operands each after a space, and a
// closing ";"; a list of points goes on to a new line after every eight.
// Strings are in single quotes (an inner quote doubled, anything not
// printable ASCII written as "?"), points are "(x,y)", direct colours three
// integers, enumerations their keywords, reals in decimal notation with a
// point in every locale. Numbers are written as given, with no clamping.
class CgmTextEncoder : public CgmEncoder {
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
  int pointsInElement = 0;
};
