// SoHPGLVectorOutput: the HP-GL/2 output.
#include "vectorize/SoHPGLVectorOutput.h"

SoHPGLVectorOutput::SoHPGLVectorOutput() = default;

SoHPGLVectorOutput::~SoHPGLVectorOutput() = default;
