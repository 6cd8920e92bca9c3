// SoVectorizeSVGAction: the vectorize action that writes SVG files.
#pragma once

#include "vectorize/SoSVGVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

#include <memory>

class SoVectorizeSVGAction : public SoVectorizeAction {
public:
  SoVectorizeSVGAction();
  ~SoVectorizeSVGAction() override;

  SoSVGVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
  // What the SVG writer of the output's current settings says of itself.
  WriterTraits getWriterTraits() const override;

protected:
  // A SVG writer on the output while it is open, else nullptr.
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  std::unique_ptr<SoSVGVectorOutput> output;
};
