// The PDF format items and their column: "Color :" and "Compression :" in the "PDF" column.
#pragma once

#include "items/ColumnFamily.h"

class SoVectorizePDFAction;

enum PDFItem { PDF_COLOR_ITEM = 0, PDF_COMPRESSION_ITEM, NUM_PDF_ITEMS };

// The PDF family: two items in one foldable column, "PDF".
extern const ColumnFamily pdfItemFamily;

// The monitor's action, which must be a PDF action.
SoVectorizePDFAction* pdfActionOf(PoMonitorState* monitor);
