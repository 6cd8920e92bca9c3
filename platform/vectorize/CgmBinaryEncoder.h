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
// or 16 after COLOUR INDEX PRECISION.
class CgmBinaryEncoder : public CgmEncoder {
public:
  void beginMetafile(const std::string& name) override;
  void metafileVersion(int version) override;
  void metafileDescription(const std::string& text) override;
  void vdcTypeInteger() override;
  void colourIndexPrecision16() override;
  void maximumColourIndex(int index) override;
  void metafileElementList(int setCode) override;
  void beginPicture(const std::string& name) override;
  void scalingModeMetric(double millimetresPerVdc) override;
  void colourSelectionMode(bool indexed) override;
  void lineWidthSpecificationModeAbsolute() override;
  void vdcExtent(const CgmPoint& first, const CgmPoint& second) override;
  void backgroundColour(int red, int green, int blue) override;
  void beginPictureBody() override;
  void colourTable(int startIndex, int red, int green, int blue) override;
  void interiorStyleSolid() override;
  void fillColour(const CgmColour& colour) override;
  void lineColour(const CgmColour& colour) override;
  void lineWidthAbsolute(long vdc) override;
  void lineWidthScaled(double factor) override;
  void lineCap(int capIndicator) override;
  void lineJoin(int joinIndicator) override;
  void mitreLimit(double limit) override;
  void polyline(const std::vector<CgmPoint>& points) override;
  void polygon(const std::vector<CgmPoint>& points) override;
  void endPicture() override;
  void endMetafile() override;

private:
  void element(int elementClass, int id, const std::string& parameters);
  void putColourIndex(std::string& out, int index) const;
  void putColour(std::string& out, const CgmColour& colour) const;

  int colourIndexBits = 8;
};
