// HPGLPrintSession: builds the HPGL monitor and gives it the session's action.
#include "HPGLPrintSession.h"

HPGLPrintSession::HPGLPrintSession() { monitor.setAction(&action, 0); }

// The monitor does not own the action; it must be gone before the action is.
HPGLPrintSession::~HPGLPrintSession() = default;

SoVectorOutput& HPGLPrintSession::getOutput() { return *action.getOutput(); }

// The HPGL output has no settings of its own beyond the file name.
void HPGLPrintSession::addOutputSettings(Settings&) const {}
