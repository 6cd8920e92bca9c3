// SoVectorizeCGMAction: the vectorize action that writes CGM files.
#pragma once

#include "vectorize/SoCGMVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

class SoVectorizeCGMAction : public SoVectorizeAction {
public:
  SoVectorizeCGMAction();
  ~SoVectorizeCGMAction() override;

  SoCGMVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
};
