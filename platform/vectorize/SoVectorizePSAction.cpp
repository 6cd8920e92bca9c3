// SoVectorizePSAction: the PostScript action, its output and its writer.
#include "vectorize/SoVectorizePSAction.h"

#include "vectorize/PSWriter.h"

SoVectorizePSAction::SoVectorizePSAction() : output(std::make_unique<SoPSVectorOutput>()) {}

SoVectorizePSAction::~SoVectorizePSAction() = default;

SoPSVectorOutput* SoVectorizePSAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizePSAction::getVectorOutput() const { return output.get(); }

SoVectorizeAction::WriterTraits SoVectorizePSAction::getWriterTraits() const {
  // A writer only remembers the output; made and dropped, it writes nothing.
  PSWriter writer(*output, output->coloredOutput != 0);
  return traitsOf(writer, output->coloredOutput == 0);
}

std::unique_ptr<VectorWriter> SoVectorizePSAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<PSWriter>(*output, output->coloredOutput != 0);
}
