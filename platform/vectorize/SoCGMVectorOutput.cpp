// SoCGMVectorOutput: the CGM output and its encoding, version and colour settings.
#include "vectorize/SoCGMVectorOutput.h"

#include "vectorize/CGMWriter.h"

SoCGMVectorOutput::SoCGMVectorOutput() = default;

SoCGMVectorOutput::~SoCGMVectorOutput() = default;

int SoCGMVectorOutput::getWrittenVersion() const { return CGMWriter::writtenVersion(cgmVersion); }
