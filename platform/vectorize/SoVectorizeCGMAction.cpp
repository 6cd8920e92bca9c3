// SoVectorizeCGMAction: the CGM action, its output and its writer.
#include "vectorize/SoVectorizeCGMAction.h"

#include "vectorize/CGMWriter.h"

SoVectorizeCGMAction::SoVectorizeCGMAction() : output(std::make_unique<SoCGMVectorOutput>()) {}

SoVectorizeCGMAction::~SoVectorizeCGMAction() = default;

SoCGMVectorOutput* SoVectorizeCGMAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeCGMAction::getVectorOutput() const { return output.get(); }

SoVectorizeAction::WriterTraits SoVectorizeCGMAction::getWriterTraits() const {
  // A writer only remembers the output; made and dropped, it writes nothing.
  CGMWriter writer(*output, output->binaryEncoding != 0, output->cgmVersion,
                   output->indexedColor != 0);
  return traitsOf(writer, false);
}

std::unique_ptr<VectorWriter> SoVectorizeCGMAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<CGMWriter>(*output, output->binaryEncoding != 0, output->cgmVersion,
                                     output->indexedColor != 0);
}
