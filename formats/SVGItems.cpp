// The SVG format items: colour or grey levels, and plain or gzip-compressed (.svgz) XML.
#include "formats/SVGItems.h"

#include "formats/ColorCompressionItems.h"
#include "items/PoUsageCheck.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

SoSVGVectorOutput* outputOf(PoMonitorState* monitor) {
  return svgActionOf(monitor)->getOutput();
}

using Items = ColorCompressionItems<SoSVGVectorOutput, outputOf>;
static_assert(SVG_COLOR_ITEM == Items::COLOR_ITEM &&
                  SVG_COMPRESSION_ITEM == Items::COMPRESSION_ITEM && NUM_SVG_ITEMS == Items::NUM_ITEMS,
              "the SVG items are the toggles' rows");
constexpr ItemArrays<NUM_SVG_ITEMS> arrays = itemArraysOf(Items::rows);

// The "SVG" column folds like the foldable base columns.
constexpr ColumnRow svgColumns[] = {{0x3, "SVG", true}};
static_assert(columnsCoverItems(svgColumns, NUM_SVG_ITEMS), "each SVG item in one column");

}  // namespace

const ColumnFamily svgItemFamily = columnFamilyOf(PoItemID::SVG_TYPE, arrays, svgColumns);

SoVectorizeSVGAction* svgActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizeSVGAction>(
      monitor->action(), "the action of an SVG monitor must be an SoVectorizeSVGAction");
}
