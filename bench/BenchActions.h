// BenchActions: each format's vectorize action as the vectorize benchmark draws with it, on its 8-inch page.
#pragma once

#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorPipelineOptions.h"

#include <memory>

namespace BenchActions {

enum Format { PS, CGM, HPGL, PDF, SVG };
const char* extension(Format format);

// PostScript in colour, binary CGM version 3 with direct colour (indexed
// with indexed), HPGL without a pen table, PDF in colour and compressed,
// SVG in colour and plain; all on an 8 inch square at 1 inch from the
// paper's corner, nominal width 0.2 mm, colours as they are.
std::unique_ptr<SoVectorizeAction> make(Format format, const VectorPipelineOptions& options,
                                        bool indexed = false);

// Draws the scene into path; "" or the output's error.
std::string write(SoVectorizeAction& action, const VectorScene& scene, const std::string& path);

// The page's drawing area in PostScript points: 72 .. 648 both ways.
constexpr double areaLeft = 72, areaSize = 576;

}  // namespace BenchActions
