// SoVectorizePDFAction: the vectorize action that writes PDF files.
#pragma once

#include "vectorize/SoPDFVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"

#include <memory>

class SoVectorizePDFAction : public SoVectorizeAction {
public:
  SoVectorizePDFAction();
  ~SoVectorizePDFAction() override;

  SoPDFVectorOutput* getOutput() const;
  SoVectorOutput* getVectorOutput() const override;
  // What the PDF writer of the output's current settings says of itself.
  WriterTraits getWriterTraits() const override;

protected:
  // A PDF writer on the output while it is open, else nullptr.
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  std::unique_ptr<SoPDFVectorOutput> output;
};
