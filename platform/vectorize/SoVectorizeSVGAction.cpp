// SoVectorizeSVGAction: the SVG action, its output and its writer.
#include "vectorize/SoVectorizeSVGAction.h"

#include "vectorize/SVGWriter.h"

SoVectorizeSVGAction::SoVectorizeSVGAction() : output(std::make_unique<SoSVGVectorOutput>()) {}

SoVectorizeSVGAction::~SoVectorizeSVGAction() = default;

SoSVGVectorOutput* SoVectorizeSVGAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeSVGAction::getVectorOutput() const { return output.get(); }

std::unique_ptr<VectorWriter> SoVectorizeSVGAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<SVGWriter>(*output, output->coloredOutput != 0,
                                     output->compressedOutput != 0);
}
