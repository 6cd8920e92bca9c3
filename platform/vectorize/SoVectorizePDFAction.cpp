// SoVectorizePDFAction: the PDF action, its output and its writer.
#include "vectorize/SoVectorizePDFAction.h"

#include "vectorize/PDFWriter.h"

SoVectorizePDFAction::SoVectorizePDFAction() : output(std::make_unique<SoPDFVectorOutput>()) {}

SoVectorizePDFAction::~SoVectorizePDFAction() = default;

SoPDFVectorOutput* SoVectorizePDFAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizePDFAction::getVectorOutput() const { return output.get(); }

SoVectorizeAction::WriterTraits SoVectorizePDFAction::getWriterTraits() const {
  // A writer only remembers the output until its drawing begins; made and
  // dropped, it writes nothing.
  PDFWriter writer(*output, output->coloredOutput != 0, output->compressedOutput != 0);
  WriterTraits traits;
  traits.capabilities = writer.getCapabilities();
  traits.penCount = writer.getPenCount();
  traits.maximumExtent = writer.getMaximumExtent();
  traits.grey = output->coloredOutput == 0;
  return traits;
}

std::unique_ptr<VectorWriter> SoVectorizePDFAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<PDFWriter>(*output, output->coloredOutput != 0,
                                     output->compressedOutput != 0);
}
