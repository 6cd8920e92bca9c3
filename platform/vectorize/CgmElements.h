// CgmElements: the table of the CGM elements we write, each with its class, id and clear-text keyword.
#pragma once

#include <cstddef>
#include <iterator>

// The element classes, numbered as the binary header numbers them.
enum class CgmElementClass {
  Delimiter = 0,
  MetafileDescriptor = 1,
  PictureDescriptor = 2,
  Control = 3,
  GraphicalPrimitive = 4,
  Attribute = 5,
};

// The elements written, in the order of their rows below.
enum class CgmElement {
  BeginMetafile,
  EndMetafile,
  BeginPicture,
  BeginPictureBody,
  EndPicture,
  MetafileVersion,
  MetafileDescription,
  VdcType,
  ColourIndexPrecision,
  MaximumColourIndex,
  MetafileElementList,
  ScalingMode,
  ColourSelectionMode,
  LineWidthMode,
  VdcExtent,
  BackgroundColour,
  MitreLimit,
  Polyline,
  Polygon,
  LineType,
  LineWidth,
  LineColour,
  InteriorStyle,
  FillColour,
  ColourTable,
  LineCap,
  LineJoin,
  Count
};

// One element: the class and id that the binary header carries, and the
// keyword that opens it in clear text.
struct CgmElementRow {
  CgmElement element;
  CgmElementClass elementClass;
  int id;
  const char* keyword;
};

inline constexpr CgmElementRow cgmElementRows[] = {
    {CgmElement::BeginMetafile, CgmElementClass::Delimiter, 1, "BEGMF"},
    {CgmElement::EndMetafile, CgmElementClass::Delimiter, 2, "ENDMF"},
    {CgmElement::BeginPicture, CgmElementClass::Delimiter, 3, "BEGPIC"},
    {CgmElement::BeginPictureBody, CgmElementClass::Delimiter, 4, "BEGPICBODY"},
    {CgmElement::EndPicture, CgmElementClass::Delimiter, 5, "ENDPIC"},
    {CgmElement::MetafileVersion, CgmElementClass::MetafileDescriptor, 1, "MFVERSION"},
    {CgmElement::MetafileDescription, CgmElementClass::MetafileDescriptor, 2, "MFDESC"},
    {CgmElement::VdcType, CgmElementClass::MetafileDescriptor, 3, "VDCTYPE"},
    {CgmElement::ColourIndexPrecision, CgmElementClass::MetafileDescriptor, 8, "COLRINDEXPREC"},
    {CgmElement::MaximumColourIndex, CgmElementClass::MetafileDescriptor, 9, "MAXCOLRINDEX"},
    {CgmElement::MetafileElementList, CgmElementClass::MetafileDescriptor, 11, "MFELEMLIST"},
    {CgmElement::ScalingMode, CgmElementClass::PictureDescriptor, 1, "SCALEMODE"},
    {CgmElement::ColourSelectionMode, CgmElementClass::PictureDescriptor, 2, "COLRMODE"},
    {CgmElement::LineWidthMode, CgmElementClass::PictureDescriptor, 3, "LINEWIDTHMODE"},
    {CgmElement::VdcExtent, CgmElementClass::PictureDescriptor, 6, "VDCEXT"},
    {CgmElement::BackgroundColour, CgmElementClass::PictureDescriptor, 7, "BACKCOLR"},
    {CgmElement::MitreLimit, CgmElementClass::Control, 19, "MITRELIMIT"},
    {CgmElement::Polyline, CgmElementClass::GraphicalPrimitive, 1, "LINE"},
    {CgmElement::Polygon, CgmElementClass::GraphicalPrimitive, 7, "POLYGON"},
    {CgmElement::LineType, CgmElementClass::Attribute, 2, "LINETYPE"},
    {CgmElement::LineWidth, CgmElementClass::Attribute, 3, "LINEWIDTH"},
    {CgmElement::LineColour, CgmElementClass::Attribute, 4, "LINECOLR"},
    {CgmElement::InteriorStyle, CgmElementClass::Attribute, 22, "INTSTYLE"},
    {CgmElement::FillColour, CgmElementClass::Attribute, 23, "FILLCOLR"},
    {CgmElement::ColourTable, CgmElementClass::Attribute, 34, "COLRTABLE"},
    {CgmElement::LineCap, CgmElementClass::Attribute, 37, "LINECAP"},
    {CgmElement::LineJoin, CgmElementClass::Attribute, 38, "LINEJOIN"},
};

static_assert(std::size(cgmElementRows) == static_cast<std::size_t>(CgmElement::Count),
              "one row per element");

// Row k is the row of element k, ids fit the header's seven bits, and no two
// rows share a class and id.
constexpr bool cgmElementRowsAreSound() {
  constexpr std::size_t count = std::size(cgmElementRows);
  for (std::size_t k = 0; k < count; ++k) {
    const CgmElementRow& row = cgmElementRows[k];
    if (row.element != static_cast<CgmElement>(k) || row.id < 1 || row.id > 127) return false;
    for (std::size_t j = 0; j < k; ++j)
      if (cgmElementRows[j].elementClass == row.elementClass && cgmElementRows[j].id == row.id)
        return false;
  }
  return true;
}
static_assert(cgmElementRowsAreSound(), "CGM element rows out of order, or a class and id twice");

constexpr const CgmElementRow& cgmElementRow(CgmElement element) {
  return cgmElementRows[static_cast<std::size_t>(element)];
}
