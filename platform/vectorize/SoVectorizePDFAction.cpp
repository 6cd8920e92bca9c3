// SoVectorizePDFAction: the PDF action, its output and its writer.
#include "vectorize/SoVectorizePDFAction.h"

#include "vectorize/PDFWriter.h"

SoVectorizePDFAction::SoVectorizePDFAction() : output(std::make_unique<SoPDFVectorOutput>()) {}

SoVectorizePDFAction::~SoVectorizePDFAction() = default;

SoPDFVectorOutput* SoVectorizePDFAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizePDFAction::getVectorOutput() const { return output.get(); }

std::unique_ptr<VectorWriter> SoVectorizePDFAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<PDFWriter>(*output, output->coloredOutput != 0,
                                     output->compressedOutput != 0);
}
