// An application with a Qt window that prints its scene: a PostScript monitor in a window, and
// how the user ended it.
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "formats/PoPrintPSMonitor.h"
#include "qt/PoQtApplication.h"
#include "qt/PoQtView.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoSeparator.h"
#include "window/PoPrintMonitorWindow.h"

int main(int argc, char** argv) {
  PoQtApplication application(argc, argv);  // a QApplication with numbers kept in "C"

  SoSeparator* scene = new SoSeparator;     // the application's scene: a triangle
  scene->ref();
  SoCoordinate3* corners = new SoCoordinate3;
  corners->point = {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}};
  scene->addChild(corners);
  SoIndexedFaceSet* triangle = new SoIndexedFaceSet;
  triangle->coordIndex = {0, 1, 2, -1};
  scene->addChild(triangle);

  int status = 0;
  {
    PoQtView view;                          // windows for the monitor and its editors
    PoPrintPSMonitor monitor;
    monitor.setApply(scene);
    monitor.setFileName("scene.ps");
    PoPrintMonitorWindow window(&monitor, &view);  // a third argument: the parent window

    // The tests have no one at the window: --accept presses "* Accept *"
    // once it shows, as a user would.
    if (argc > 1 && std::strcmp(argv[1], "--accept") == 0)
      QTimer::singleShot(0, &window, [&window] {
        for (QPushButton* button : window.findChildren<QPushButton*>())
          if (button->text() == "* Accept *") button->click();
      });

    PoPrintMonitorWindow::Outcome outcome = window.exec();
    if (outcome.result == PoPrintMonitorWindow::ACCEPTED)
      std::printf("wrote %s\n", outcome.fileName.c_str());
    else if (outcome.result == PoPrintMonitorWindow::FAILED)
      std::fprintf(stderr, "nothing was written: %s\n", outcome.reason.c_str()), status = 1;
    else
      std::printf("cancelled\n");
  }
  scene->unref();
  return status;
}
