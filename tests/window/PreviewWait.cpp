// waitUntilDrawn: the event loop run until the preview's thread has delivered.
#include "PreviewWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include "window/PoPreviewWidget.h"

bool waitUntilDrawn(PoPreviewWidget* preview, qint64 before) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QImage& shown = preview->getPicture();
    if (!preview->isBusy() && !shown.isNull() && shown.cacheKey() != before) return true;
  } while (clock.elapsed() < 20000);
  return false;
}
