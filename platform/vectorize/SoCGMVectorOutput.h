// SoCGMVectorOutput: the CGM file of an SoVectorizeCGMAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoCGMVectorOutput : public SoVectorOutput {
public:
  SoCGMVectorOutput();
  ~SoCGMVectorOutput() override;

  // 1: binary encoding; 0: clear text.
  int binaryEncoding = 1;
  // The METAFILE VERSION written; a value outside 1..4 is written as the
  // nearest of them, the setting itself keeps what was set.
  int cgmVersion = 1;
  // The METAFILE VERSION that cgmVersion gives in the file.
  int getWrittenVersion() const;
  // 1: indexed colour with a colour table; 0: direct colour.
  int indexedColor = 0;
};
