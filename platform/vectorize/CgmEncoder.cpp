// CgmEncoder: each element as its row of the table, its operands in order, and its end.
#include "vectorize/CgmEncoder.h"

namespace {

// The named element sets the metafile element list can give.
struct ElementSet {
  int code;
  const char* name;
};

// The first row doubles as the fallback of elementSet, so DRAWINGPLUS has to stay in front and the
// table must not become empty.
constexpr ElementSet elementSets[] = {
    {1, "DRAWINGPLUS"},
    {5, "VERSION3"},
    {6, "VERSION4"},
};

// A code without a row, say 4, gets the first row instead of an error, so the result can be used
// without a check and refers to static storage.
const ElementSet& elementSet(int code) {
  for (const ElementSet& set : elementSets)
    if (set.code == code) return set;
  return elementSets[0];
}

}  // namespace

CgmEncoder::~CgmEncoder() = default;

// Reads only the fields of the form that indexed selects. The form has to agree with the colour
// selection mode written earlier, because a reader decodes the operand by that mode and nothing
// here compares the two.
void CgmEncoder::putColour(const CgmColour& colour) {
  if (colour.indexed)
    putColourIndex(colour.index);
  else
    putDirectColour(colour.red, colour.green, colour.blue);
}

// No count is put before the points, so a reader learns their number from where the element ends.
void CgmEncoder::putPoints(const std::vector<CgmPoint>& points) {
  for (const CgmPoint& point : points) putPoint(point);
}

void CgmEncoder::beginMetafile(const std::string& name) {
  beginElement(CgmElement::BeginMetafile);
  putString(name);
  endElement();
}

void CgmEncoder::metafileVersion(int version) {
  beginElement(CgmElement::MetafileVersion);
  putInteger(version);
  endElement();
}

void CgmEncoder::metafileDescription(const std::string& text) {
  beginElement(CgmElement::MetafileDescription);
  putString(text);
  endElement();
}

void CgmEncoder::vdcTypeInteger() {
  beginElement(CgmElement::VdcType);
  putEnumerated(0, "INTEGER");
  endElement();
}

void CgmEncoder::colourIndexPrecision16() {
  beginElement(CgmElement::ColourIndexPrecision);
  putColourIndexPrecision(16);
  endElement();
  // Recorded only after the element has ended, so the field still holds the old precision while
  // this element is being put.
  colourIndexBits = 16;
}

void CgmEncoder::maximumColourIndex(int index) {
  beginElement(CgmElement::MaximumColourIndex);
  // Put as a colour index and not as an integer, so where the encoding depends on the index
  // precision, that has to be raised before this call.
  putColourIndex(index);
  endElement();
}

void CgmEncoder::metafileElementList(int setCode) {
  const ElementSet& set = elementSet(setCode);
  beginElement(CgmElement::MetafileElementList);
  // Passes the code of the row found, not setCode, so number and name agree even when the fallback
  // was taken.
  putElementSet(set.code, set.name);
  endElement();
}

void CgmEncoder::beginPicture(const std::string& name) {
  beginElement(CgmElement::BeginPicture);
  putString(name);
  endElement();
}

void CgmEncoder::scalingModeMetric(double millimetresPerVdc) {
  beginElement(CgmElement::ScalingMode);
  putEnumerated(1, "METRIC");
  // The factor is a real: at 0.01 mm per VDC, an extent 21000 wide comes out 210 mm wide.
  putReal(millimetresPerVdc);
  endElement();
}

void CgmEncoder::colourSelectionMode(bool indexed) {
  beginElement(CgmElement::ColourSelectionMode);
  if (indexed)
    putEnumerated(0, "INDEXED");
  else
    putEnumerated(1, "DIRECT");
  endElement();
}

void CgmEncoder::lineWidthModeAbsolute() {
  // Clear text calls the absolute mode "abstract".
  beginElement(CgmElement::LineWidthMode);
  putEnumerated(0, "ABSTRACT");
  endElement();
}

// The order of the corners carries meaning in CGM: it sets which way x and y grow, so exchanging
// them would mirror the picture.
void CgmEncoder::vdcExtent(const CgmPoint& first, const CgmPoint& second) {
  beginElement(CgmElement::VdcExtent);
  putPoint(first);
  putPoint(second);
  endElement();
}

// Takes plain RGB, since the CGM background is a direct colour whichever selection mode is in
// force.
void CgmEncoder::backgroundColour(int red, int green, int blue) {
  beginElement(CgmElement::BackgroundColour);
  putDirectColour(red, green, blue);
  endElement();
}

void CgmEncoder::beginPictureBody() {
  beginElement(CgmElement::BeginPictureBody);
  endElement();
}

// Writes one table entry per call. The entry is addressed by index but its value is direct, also
// in indexed mode.
void CgmEncoder::colourTable(int startIndex, int red, int green, int blue) {
  beginElement(CgmElement::ColourTable);
  putColourIndex(startIndex);
  putDirectColour(red, green, blue);
  endElement();
}

void CgmEncoder::interiorStyleSolid() {
  beginElement(CgmElement::InteriorStyle);
  putEnumerated(1, "SOLID");
  endElement();
}

void CgmEncoder::fillColour(const CgmColour& colour) {
  beginElement(CgmElement::FillColour);
  putColour(colour);
  endElement();
}

void CgmEncoder::lineColour(const CgmColour& colour) {
  beginElement(CgmElement::LineColour);
  putColour(colour);
  endElement();
}

// The width counts as VDC units only once lineWidthModeAbsolute has been written; in scaled mode a
// reader expects a real factor here.
void CgmEncoder::lineWidthAbsolute(long vdc) {
  beginElement(CgmElement::LineWidth);
  putVdc(vdc);
  endElement();
}

void CgmEncoder::lineCap(int capIndicator) {
  beginElement(CgmElement::LineCap);
  // Caps are index operands, not enumerations, so clear text writes numbers too: cap 3 gives " 3
  // 1" with the dash cap.
  putIndex(capIndicator);
  putIndex(1);  // dash cap: unspecified
  endElement();
}

void CgmEncoder::lineJoin(int joinIndicator) {
  beginElement(CgmElement::LineJoin);
  putIndex(joinIndicator);
  endElement();
}

void CgmEncoder::lineType(int type) {
  beginElement(CgmElement::LineType);
  putIndex(type);
  endElement();
}

void CgmEncoder::mitreLimit(double limit) {
  beginElement(CgmElement::MitreLimit);
  putReal(limit);
  endElement();
}

void CgmEncoder::polyline(const std::vector<CgmPoint>& points) {
  beginElement(CgmElement::Polyline);
  putPoints(points);
  endElement();
}

// A CGM polygon closes itself, so the first point need not be repeated at the end.
void CgmEncoder::polygon(const std::vector<CgmPoint>& points) {
  beginElement(CgmElement::Polygon);
  putPoints(points);
  endElement();
}

void CgmEncoder::endPicture() {
  beginElement(CgmElement::EndPicture);
  endElement();
}

void CgmEncoder::endMetafile() {
  beginElement(CgmElement::EndMetafile);
  endElement();
}
