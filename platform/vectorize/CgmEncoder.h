// CgmEncoder: the CGM elements the CGM writer uses, encoded by the binary or the clear-text encoder.
#pragma once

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

// One call per element; the encoder appends its encoding to data(). The
// encodings keep the defaults of version 1 (VDC integer of 16 bits, direct
// colour components of 8 bits, reals as 32-bit fixed point); only the colour
// index precision can be raised to 16 bits.
class CgmEncoder {
public:
  virtual ~CgmEncoder();

  virtual void beginMetafile(const std::string& name) = 0;
  virtual void metafileVersion(int version) = 0;
  virtual void metafileDescription(const std::string& text) = 0;
  virtual void vdcTypeInteger() = 0;
  // Colour indexes of 16 bits, so the table can hold 256 entries; readers
  // (LibreOffice) refuse a maximum colour index above 127 at 8 bits.
  virtual void colourIndexPrecision16() = 0;
  virtual void maximumColourIndex(int index) = 0;
  // One of the named element sets: 1 drawing plus control, 5 version 3, 6 version 4.
  virtual void metafileElementList(int setCode) = 0;
  virtual void beginPicture(const std::string& name) = 0;
  virtual void scalingModeMetric(double millimetresPerVdc) = 0;
  virtual void colourSelectionMode(bool indexed) = 0;
  virtual void lineWidthSpecificationModeAbsolute() = 0;
  virtual void vdcExtent(const CgmPoint& first, const CgmPoint& second) = 0;
  virtual void backgroundColour(int red, int green, int blue) = 0;
  virtual void beginPictureBody() = 0;
  virtual void colourTable(int startIndex, int red, int green, int blue) = 0;
  virtual void interiorStyleSolid() = 0;
  virtual void fillColour(const CgmColour& colour) = 0;
  virtual void lineColour(const CgmColour& colour) = 0;
  virtual void lineWidthAbsolute(long vdc) = 0;
  virtual void lineWidthScaled(double factor) = 0;
  // Line cap indicator: 2 butt, 3 round, 4 projecting square, 5 triangle;
  // the dash cap is left unspecified.
  virtual void lineCap(int capIndicator) = 0;
  // Line join indicator: 2 mitre, 3 round, 4 bevel.
  virtual void lineJoin(int joinIndicator) = 0;
  virtual void mitreLimit(double limit) = 0;
  virtual void polyline(const std::vector<CgmPoint>& points) = 0;
  virtual void polygon(const std::vector<CgmPoint>& points) = 0;
  virtual void endPicture() = 0;
  virtual void endMetafile() = 0;

  std::string& data() { return bytes; }

protected:
  std::string bytes;
};
