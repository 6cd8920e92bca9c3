// SoPDFVectorOutput: the PDF output and its colour and compression settings.
#include "vectorize/SoPDFVectorOutput.h"

SoPDFVectorOutput::SoPDFVectorOutput() = default;

SoPDFVectorOutput::~SoPDFVectorOutput() = default;
