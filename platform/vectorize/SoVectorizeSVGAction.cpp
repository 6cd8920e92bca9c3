// SoVectorizeSVGAction: the SVG action, its output and its writer.
#include "vectorize/SoVectorizeSVGAction.h"

#include "vectorize/SVGWriter.h"

SoVectorizeSVGAction::SoVectorizeSVGAction() : output(std::make_unique<SoSVGVectorOutput>()) {}

SoVectorizeSVGAction::~SoVectorizeSVGAction() = default;

SoSVGVectorOutput* SoVectorizeSVGAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeSVGAction::getVectorOutput() const { return output.get(); }

SoVectorizeAction::WriterTraits SoVectorizeSVGAction::getWriterTraits() const {
  // A writer only remembers the output until its drawing begins; made and
  // dropped, it writes nothing.
  SVGWriter writer(*output, output->coloredOutput != 0, output->compressedOutput != 0);
  return traitsOf(writer, output->coloredOutput == 0);
}

std::unique_ptr<VectorWriter> SoVectorizeSVGAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<SVGWriter>(*output, output->coloredOutput != 0,
                                     output->compressedOutput != 0);
}
