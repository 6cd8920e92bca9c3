// SoVectorizeCGMAction: the CGM action, its output and its writer.
#include "vectorize/SoVectorizeCGMAction.h"

#include "vectorize/CGMWriter.h"

SoVectorizeCGMAction::SoVectorizeCGMAction() : output(std::make_unique<SoCGMVectorOutput>()) {}

SoVectorizeCGMAction::~SoVectorizeCGMAction() = default;

SoCGMVectorOutput* SoVectorizeCGMAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeCGMAction::getVectorOutput() const { return output.get(); }

std::unique_ptr<VectorWriter> SoVectorizeCGMAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<CGMWriter>(*output, output->binaryEncoding != 0, output->cgmVersion,
                                     output->indexedColor != 0);
}
