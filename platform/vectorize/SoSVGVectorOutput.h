// SoSVGVectorOutput: the SVG file of an SoVectorizeSVGAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoSVGVectorOutput : public SoVectorOutput {
public:
  SoSVGVectorOutput();
  ~SoSVGVectorOutput() override;

  // 1: colours as they are; 0: grey levels by luminance.
  int coloredOutput = 1;
  // 1: the document gzip-compressed, as a .svgz file; 0: plain XML.
  int compressedOutput = 0;
};
