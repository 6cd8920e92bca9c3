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
  return traitsOf(writer, output->coloredOutput == 0);
}

std::unique_ptr<VectorWriter> SoVectorizePDFAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<PDFWriter>(*output, output->coloredOutput != 0,
                                     output->compressedOutput != 0);
}
