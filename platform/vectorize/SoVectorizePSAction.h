// SoVectorizePSAction: the vectorize action that writes PS files.
#pragma once

#include "vectorize/SoPSVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

class SoVectorizePSAction : public SoVectorizeAction {
public:
  SoVectorizePSAction();
  ~SoVectorizePSAction() override;

  SoPSVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
};
