// The preview's drawing thread: a picture that a newer request replaces is given up and never shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>
#include <thread>

#include "formats/PoPrintPSMonitor.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPreviewWorker.h"

namespace {

// A grid of 60 x 60 squares under an orthographic camera: enough faces that
// a picture takes a while, few enough for a quick test.
SoSeparator* gridScene() {
  auto* root = new SoSeparator;
  auto* camera = new SoOrthographicCamera;
  camera->position = SbVec3f(0, 0, 5);
  camera->height = 2.2f;
  root->addChild(camera);
  auto* coords = new SoCoordinate3;
  auto* faces = new SoIndexedFaceSet;
  const int n = 60;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x)
      coords->point.push_back(SbVec3f(2.0f * x / n - 1, 2.0f * y / n - 1, 0.1f * ((x + y) % 3)));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int corner = y * (n + 1) + x;
      for (int index : {corner, corner + 1, corner + n + 2, corner + n + 1, -1})
        faces->coordIndex.push_back(index);
    }
  root->addChild(coords);
  root->addChild(faces);
  return root;
}

TEST(PreviewWorker, APictureANewerRequestReplacesIsGivenUpAndNeverShown) {
  SoSeparator* root = gridScene();
  root->ref();
  PoPrintPSMonitor monitor;
  monitor.setApply(root);
  {
    PoPreviewWorker worker(&monitor);
    QSignalSpy pictures(&worker, &PoPreviewWorker::pictureReady);
    monitor.getAction()->setDrawingDimensions(100, 100);
    worker.request(1);
    // The thread takes the first at once and works on it for far longer
    // than this when the second comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    monitor.getAction()->setDrawingDimensions(150, 100);
    worker.request(1);
    QElapsedTimer clock;
    clock.start();
    while (worker.isBusy() && clock.elapsed() < 60000) QCoreApplication::processEvents();
    ASSERT_FALSE(worker.isBusy());
    QCoreApplication::processEvents();
    ASSERT_EQ(pictures.count(), 1);
    // The newest: a sheet of 150 + 2 x 10 mm at one pixel a millimetre.
    EXPECT_EQ(pictures.first().at(0).value<QImage>().width(), 170);

    // Given up halfway too when the worker goes: it does not wait for it.
    worker.request(1);
  }
  root->unref();
}

}  // namespace
