// SoVectorizePSAction: the vectorize action that writes PS files.
#pragma once

#include "vectorize/SoPSVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

#include <memory>

class SoVectorizePSAction : public SoVectorizeAction {
public:
  SoVectorizePSAction();
  ~SoVectorizePSAction() override;

  SoPSVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
  // What the PS writer of the output's current settings says of itself.
  WriterTraits getWriterTraits() const override;

protected:
  // A PS writer on the output while it is open, else nullptr.
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  std::unique_ptr<SoPSVectorOutput> output;
};
