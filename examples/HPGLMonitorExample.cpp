// An application that prints its scene with an HPGL monitor: it builds the
// monitor, sets the target and the file, shows it, and (being headless here)
// makes the user's edits and presses "* Accept *" itself.
#include <cstdio>
#include <cstring>

#include "formats/PoPrintHPGLMonitor.h"
#include "scene/SoGroup.h"
#include "scene/SoSeparator.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtToggleButtonData.h"
#include "vectorize/SoVectorizeHPGLAction.h"

// The index of the element with this label or button text, or -1.
static int findElement(PoXtDialog* dialog, const char* name) {
  for (int i = 0; i < dialog->getNum(); ++i)
    if (std::strcmp(dialog->get1Value(i)->getShownName(), name) == 0) return i;
  return -1;
}

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : "example.hpgl";

  SoSeparator* scene = new SoSeparator;
  scene->ref();
  scene->addChild(new SoGroup);

  // The application keeps its own action to read the result afterwards.
  SoVectorizeHPGLAction* action = new SoVectorizeHPGLAction;
  int status = 0;
  {
    PoPrintHPGLMonitor monitor;
    monitor.setAction(action, 0);
    monitor.setApply(scene);
    monitor.setFileName(file);
    monitor.show();

    // What a user does in the window: turn the page to landscape, accept.
    PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
    int orientation = findElement(dialog, "Orientation :");
    static_cast<PoXtToggleButtonData*>(dialog->get1Value(orientation))->setState(1);
    dialog->valueChangedByUser(orientation);
    dialog->valueChangedByUser(findElement(dialog, "* Accept *"));

    if (action->getOutput()->hadError()) {
      std::fprintf(stderr, "%s\n", action->getOutput()->getErrorMessage());
      status = 1;
    } else {
      std::printf("wrote %s, %s\n", file,
                  action->getOrientation() == SoVectorizeAction::LANDSCAPE ? "landscape"
                                                                           : "portrait");
    }
  }
  delete action;
  scene->unref();
  return status;
}
