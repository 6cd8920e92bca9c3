// The PDF format items: colour or grey levels, and the page's drawing deflated or plain.
#include "formats/PDFItems.h"

#include "formats/ColorCompressionItems.h"
#include "items/PoUsageCheck.h"
#include "vectorize/SoVectorizePDFAction.h"

namespace {

SoPDFVectorOutput* outputOf(PoMonitorState* monitor) {
  return pdfActionOf(monitor)->getOutput();
}

using Items = ColorCompressionItems<SoPDFVectorOutput, outputOf>;
static_assert(PDF_COLOR_ITEM == Items::COLOR_ITEM &&
                  PDF_COMPRESSION_ITEM == Items::COMPRESSION_ITEM && NUM_PDF_ITEMS == Items::NUM_ITEMS,
              "the PDF items are the toggles' rows");
constexpr ItemArrays<NUM_PDF_ITEMS> arrays = itemArraysOf(Items::rows);

// The "PDF" column folds like the foldable base columns.
constexpr ColumnRow pdfColumns[] = {{0x3, "PDF", true}};
static_assert(columnsCoverItems(pdfColumns, NUM_PDF_ITEMS), "each PDF item in one column");

}  // namespace

const ColumnFamily pdfItemFamily = columnFamilyOf(PoItemID::PDF_TYPE, arrays, pdfColumns);

SoVectorizePDFAction* pdfActionOf(PoMonitorState* monitor) {
  return checkedActionCast<SoVectorizePDFAction>(
      monitor->action(), "the action of a PDF monitor must be an SoVectorizePDFAction");
}
