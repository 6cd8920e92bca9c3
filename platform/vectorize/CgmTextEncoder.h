// CgmTextEncoder: CGM elements in the clear-text encoding (ISO 8632-4).
#pragma once

#include "vectorize/CgmEncoder.h"

// One element per line: its keyword, its operands separated by spaces, and a
// closing ";". Strings are in single quotes (an inner quote doubled), points
// are "(x,y)", direct colours three integers 0..255, enumerations their
// keywords, reals in decimal notation with a point in every locale.
class CgmTextEncoder : public CgmEncoder {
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
  void addString(const std::string& text);
  void addInt(long value);
  void addReal(double value);
  void addPoint(const CgmPoint& point);
  void addColour(const CgmColour& colour);
  void addPoints(const std::vector<CgmPoint>& points);
};
