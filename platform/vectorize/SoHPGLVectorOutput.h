// SoHPGLVectorOutput: the HP-GL/2 file of an SoVectorizeHPGLAction.
#pragma once

#include "vectorize/SoVectorOutput.h"

class SoHPGLVectorOutput : public SoVectorOutput {
public:
  SoHPGLVectorOutput();
  ~SoHPGLVectorOutput() override;

  // The face edges drawn, as a drafter draws them: outlines, silhouettes,
  // sides between faces of different colours, and folds where the faces'
  // normals part by more than foldAngle degrees. 0 or less: every side of
  // every face.
  float foldAngle = 20;
  // 1: lines joined end to end, each segment drawn once, each pen's
  // drawing in one pass, pens in order, paths ordered to cut pen-up
  // travel; 0: the lines as the drawing gives them.
  int plotPaths = 1;
  // 1: long lines in HP-GL/2's polyline encoding (PE), about a third of
  // the size; 0: plain PU and PD.
  int polylineEncoding = 1;
};
