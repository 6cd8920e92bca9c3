// CgmTextEncoder: keywords and operands of the clear-text elements.
#include "vectorize/CgmTextEncoder.h"

#include "vectorize/VectorNumbers.h"

void CgmTextEncoder::addString(const std::string& text) {
  bytes += " '";
  for (char c : text) {
    if (c == '\'') bytes += '\'';
    bytes += (c >= 32 && c < 127) ? c : '?';
  }
  bytes += '\'';
}

void CgmTextEncoder::addInt(long value) {
  bytes += ' ';
  VectorNumbers::appendInt(bytes, value);
}

void CgmTextEncoder::addReal(double value) {
  bytes += ' ';
  std::string text = VectorNumbers::number(value, 5);
  // A real keeps its decimal point, so it never reads as an integer.
  if (text.find('.') == std::string::npos) text += ".0";
  bytes += text;
}

void CgmTextEncoder::addPoint(const CgmPoint& point) {
  bytes += " (";
  VectorNumbers::appendInt(bytes, point.x);
  bytes += ',';
  VectorNumbers::appendInt(bytes, point.y);
  bytes += ')';
}

void CgmTextEncoder::addColour(const CgmColour& colour) {
  if (colour.indexed) {
    addInt(colour.index);
  } else {
    addInt(colour.red);
    addInt(colour.green);
    addInt(colour.blue);
  }
}

void CgmTextEncoder::addPoints(const std::vector<CgmPoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && i % 8 == 0) bytes += "\n ";
    addPoint(points[i]);
  }
}

void CgmTextEncoder::beginMetafile(const std::string& name) {
  bytes += "BEGMF";
  addString(name);
  bytes += ";\n";
}

void CgmTextEncoder::metafileVersion(int version) {
  bytes += "MFVERSION";
  addInt(version);
  bytes += ";\n";
}

void CgmTextEncoder::metafileDescription(const std::string& text) {
  bytes += "MFDESC";
  addString(text);
  bytes += ";\n";
}

void CgmTextEncoder::vdcTypeInteger() { bytes += "VDCTYPE INTEGER;\n"; }

void CgmTextEncoder::colourIndexPrecision16() { bytes += "COLRINDEXPREC 32767;\n"; }

void CgmTextEncoder::maximumColourIndex(int index) {
  bytes += "MAXCOLRINDEX";
  addInt(index);
  bytes += ";\n";
}

void CgmTextEncoder::metafileElementList(int setCode) {
  const char* name = setCode == 6 ? "VERSION4" : setCode == 5 ? "VERSION3" : "DRAWINGPLUS";
  bytes += "MFELEMLIST";
  addString(name);
  bytes += ";\n";
}

void CgmTextEncoder::beginPicture(const std::string& name) {
  bytes += "BEGPIC";
  addString(name);
  bytes += ";\n";
}

void CgmTextEncoder::scalingModeMetric(double millimetresPerVdc) {
  bytes += "SCALEMODE METRIC";
  addReal(millimetresPerVdc);
  bytes += ";\n";
}

void CgmTextEncoder::colourSelectionMode(bool indexed) {
  bytes += indexed ? "COLRMODE INDEXED;\n" : "COLRMODE DIRECT;\n";
}

void CgmTextEncoder::lineWidthSpecificationModeAbsolute() { bytes += "LINEWIDTHMODE ABSTRACT;\n"; }

void CgmTextEncoder::vdcExtent(const CgmPoint& first, const CgmPoint& second) {
  bytes += "VDCEXT";
  addPoint(first);
  addPoint(second);
  bytes += ";\n";
}

void CgmTextEncoder::backgroundColour(int red, int green, int blue) {
  bytes += "BACKCOLR";
  addInt(red);
  addInt(green);
  addInt(blue);
  bytes += ";\n";
}

void CgmTextEncoder::beginPictureBody() { bytes += "BEGPICBODY;\n"; }

void CgmTextEncoder::colourTable(int startIndex, int red, int green, int blue) {
  bytes += "COLRTABLE";
  addInt(startIndex);
  addInt(red);
  addInt(green);
  addInt(blue);
  bytes += ";\n";
}

void CgmTextEncoder::interiorStyleSolid() { bytes += "INTSTYLE SOLID;\n"; }

void CgmTextEncoder::fillColour(const CgmColour& colour) {
  bytes += "FILLCOLR";
  addColour(colour);
  bytes += ";\n";
}

void CgmTextEncoder::lineColour(const CgmColour& colour) {
  bytes += "LINECOLR";
  addColour(colour);
  bytes += ";\n";
}

void CgmTextEncoder::lineWidthAbsolute(long vdc) {
  bytes += "LINEWIDTH";
  addInt(vdc);
  bytes += ";\n";
}

void CgmTextEncoder::lineWidthScaled(double factor) {
  bytes += "LINEWIDTH";
  addReal(factor);
  bytes += ";\n";
}

void CgmTextEncoder::lineCap(int capIndicator) {
  bytes += "LINECAP";
  addInt(capIndicator);
  addInt(1);
  bytes += ";\n";
}

void CgmTextEncoder::lineJoin(int joinIndicator) {
  bytes += "LINEJOIN";
  addInt(joinIndicator);
  bytes += ";\n";
}

void CgmTextEncoder::mitreLimit(double limit) {
  bytes += "MITRELIMIT";
  addReal(limit);
  bytes += ";\n";
}

void CgmTextEncoder::polyline(const std::vector<CgmPoint>& points) {
  bytes += "LINE";
  addPoints(points);
  bytes += ";\n";
}

void CgmTextEncoder::polygon(const std::vector<CgmPoint>& points) {
  bytes += "POLYGON";
  addPoints(points);
  bytes += ";\n";
}

void CgmTextEncoder::endPicture() { bytes += "ENDPIC;\n"; }

void CgmTextEncoder::endMetafile() { bytes += "ENDMF;\n"; }
