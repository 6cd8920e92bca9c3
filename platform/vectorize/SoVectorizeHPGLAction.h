// SoVectorizeHPGLAction: the vectorize action that writes HPGL files.
#pragma once

#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

class SoVectorizeHPGLAction : public SoVectorizeAction {
public:
  SoVectorizeHPGLAction();
  ~SoVectorizeHPGLAction() override;

  SoHPGLVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
};
