// SoSVGVectorOutput: the SVG output and its colour and compression settings.
#include "vectorize/SoSVGVectorOutput.h"

SoSVGVectorOutput::SoSVGVectorOutput() = default;

SoSVGVectorOutput::~SoSVGVectorOutput() = default;
