// SoPDFVectorOutput: the PDF file of an SoVectorizePDFAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoPDFVectorOutput : public SoVectorOutput {
public:
  SoPDFVectorOutput();
  ~SoPDFVectorOutput() override;

  // 1: colours as they are (DeviceRGB); 0: grey levels by luminance (DeviceGray).
  int coloredOutput = 1;
  // 1: the page's drawing deflated (FlateDecode); 0: left as plain text.
  int compressedOutput = 1;
};
