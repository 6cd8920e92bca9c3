// SoVectorizeHPGLAction: the HPGL action, its output and its writer.
#include "vectorize/SoVectorizeHPGLAction.h"

#include "vectorize/HPGLWriter.h"

SoVectorizeHPGLAction::SoVectorizeHPGLAction() : output(std::make_unique<SoHPGLVectorOutput>()) {}

SoVectorizeHPGLAction::~SoVectorizeHPGLAction() = default;

SoHPGLVectorOutput* SoVectorizeHPGLAction::getOutput() const { return output.get(); }

SoVectorOutput* SoVectorizeHPGLAction::getVectorOutput() const { return output.get(); }

std::unique_ptr<VectorWriter> SoVectorizeHPGLAction::createWriter() {
  if (!output->isOpen()) return nullptr;
  output->restartContent();
  return std::make_unique<HPGLWriter>(*output);
}
