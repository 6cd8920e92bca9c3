// SoVectorizeHPGLAction: the vectorize action that writes HPGL files.
#pragma once

#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

#include <memory>

class SoVectorizeHPGLAction : public SoVectorizeAction {
public:
  SoVectorizeHPGLAction();
  ~SoVectorizeHPGLAction() override;

  SoHPGLVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
  // What the HPGL writer of the output's current settings says of itself.
  WriterTraits getWriterTraits() const override;
  // The output's hidden lines, drafter edges and plot paths.
  VectorPlotStyle getPlotStyle() const override;

protected:
  // A HPGL writer on the output while it is open, else nullptr.
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  std::unique_ptr<SoHPGLVectorOutput> output;
};
