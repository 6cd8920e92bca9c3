// SoHPGLVectorOutput: the HP-GL/2 file of an SoVectorizeHPGLAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoHPGLVectorOutput : public SoVectorOutput {
public:
  SoHPGLVectorOutput();
  ~SoHPGLVectorOutput() override;
};
