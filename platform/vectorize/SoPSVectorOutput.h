// SoPSVectorOutput: the PostScript file of an SoVectorizePSAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoPSVectorOutput : public SoVectorOutput {
public:
  SoPSVectorOutput();
  ~SoPSVectorOutput() override;

  // 1: colours as they are; 0: grey levels by luminance.
  int coloredOutput = 1;
};
