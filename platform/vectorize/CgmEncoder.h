// CgmEncoder: the CGM elements the CGM writer uses, each written once over an encoding's framing and operands.
#pragma once

#include "vectorize/CgmElements.h"

#include <string>
#include <vector>

// A colour operand: an index into the colour table, or a direct RGB colour
// with components 0..255.
struct CgmColour {
  bool indexed = false;
  int index = 0;
  int red = 0, green = 0, blue = 0;
};

struct CgmPoint {
  long x = 0, y = 0;
};

// One call per element; the encoder appends its encoding to data(). Each
// element is written here, once for both encodings: it begins its row of
// the element table (CgmElements.h), puts its operands by type in their
// order, and ends. An encoding supplies only the framing of an element and
// the encoding of each operand type. The operands keep the defaults of
// version 1 (VDC integer of 16 bits, direct colour components of 8 bits,
// reals as 32-bit fixed point); only the colour index precision can be
// raised to 16 bits.
class CgmEncoder {
public:
  virtual ~CgmEncoder();

  void beginMetafile(const std::string& name);
  void metafileVersion(int version);
  void metafileDescription(const std::string& text);
  void vdcTypeInteger();
  // Colour indexes of 16 bits, so the table can hold 256 entries; readers
  // (LibreOffice) refuse a maximum colour index above 127 at 8 bits.
  void colourIndexPrecision16();
  void maximumColourIndex(int index);
  // One of the named element sets: 1 drawing plus control, 5 version 3, 6
  // version 4; any other code is written as set 1.
  void metafileElementList(int setCode);
  void beginPicture(const std::string& name);
  void scalingModeMetric(double millimetresPerVdc);
  void colourSelectionMode(bool indexed);
  void lineWidthModeAbsolute();
  void vdcExtent(const CgmPoint& first, const CgmPoint& second);
  void backgroundColour(int red, int green, int blue);
  void beginPictureBody();
  void colourTable(int startIndex, int red, int green, int blue);
  void interiorStyleSolid();
  void fillColour(const CgmColour& colour);
  void lineColour(const CgmColour& colour);
  void lineWidthAbsolute(long vdc);
  // Line cap indicator: 2 butt, 3 round, 4 projecting square, 5 triangle;
  // the dash cap is left unspecified.
  void lineCap(int capIndicator);
  // Line join indicator: 2 mitre, 3 round, 4 bevel.
  void lineJoin(int joinIndicator);
  // 1 solid, 2 dash.
  void lineType(int type);
  void mitreLimit(double limit);
  void polyline(const std::vector<CgmPoint>& points);
  void polygon(const std::vector<CgmPoint>& points);
  void endPicture();
  void endMetafile();

  std::string& data() { return bytes; }

protected:
  // The framing: every element is one beginElement, its operands, and one
  // endElement, which completes it in bytes.
  virtual void beginElement(CgmElement element) = 0;
  virtual void endElement() = 0;

  // The operand encodings, one call per operand.
  virtual void putInteger(long value) = 0;
  virtual void putReal(double value) = 0;
  virtual void putString(const std::string& text) = 0;
  // An enumerated operand: binary writes the value, clear text the keyword.
  virtual void putEnumerated(int value, const char* keyword) = 0;
  virtual void putColourIndex(int index) = 0;
  virtual void putDirectColour(int red, int green, int blue) = 0;
  virtual void putPoint(const CgmPoint& point) = 0;
  // The precision of colour indexes, given in bits; binary writes the bits,
  // clear text the largest index they hold.
  virtual void putColourIndexPrecision(int bits) = 0;
  // An element list of one named set: binary writes its code, clear text its name.
  virtual void putElementSet(int setCode, const char* name) = 0;

  std::string bytes;
  // The colour index precision in force, as COLOUR INDEX PRECISION last set it.
  int colourIndexBits = 8;

private:
  // Indexes and VDCs have the integers' precision in both encodings here.
  void putIndex(long value) { putInteger(value); }
  void putVdc(long value) { putInteger(value); }
  void putColour(const CgmColour& colour);
  void putPoints(const std::vector<CgmPoint>& points);
};
