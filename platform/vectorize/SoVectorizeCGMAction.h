// SoVectorizeCGMAction: the vectorize action that writes CGM files.
#pragma once

#include "vectorize/SoCGMVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

#include <memory>

class SoVectorizeCGMAction : public SoVectorizeAction {
public:
  SoVectorizeCGMAction();
  ~SoVectorizeCGMAction() override;

  SoCGMVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
  // What the CGM writer of the output's current settings says of itself.
  WriterTraits getWriterTraits() const override;

protected:
  // A CGM writer on the output while it is open, else nullptr.
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  std::unique_ptr<SoCGMVectorOutput> output;
};
