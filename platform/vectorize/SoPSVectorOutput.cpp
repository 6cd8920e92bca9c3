// SoPSVectorOutput: the PostScript output and its colour setting.
#include "vectorize/SoPSVectorOutput.h"

SoPSVectorOutput::SoPSVectorOutput() = default;

SoPSVectorOutput::~SoPSVectorOutput() = default;
