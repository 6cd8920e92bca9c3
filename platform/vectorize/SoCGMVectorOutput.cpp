// SoCGMVectorOutput: the CGM output and its encoding, version and colour settings.
#include "vectorize/SoCGMVectorOutput.h"

SoCGMVectorOutput::SoCGMVectorOutput() = default;

SoCGMVectorOutput::~SoCGMVectorOutput() = default;
