// PoPreviewWorker: the request slot, the drawing thread and the signals back.
#include "window/PoPreviewWorker.h"

#include "monitor/PoPrintMonitor.h"
#include "window/PoPreviewAction.h"

PoPreviewWorker::PoPreviewWorker(const PoPrintMonitor* monitor, QObject* parent)
    : QObject(parent), monitor(monitor), thread([this] { run(); }) {}

// The flags change under the mutex because run tests stopping and clears cancelling under it: it
// can neither miss the wake-up nor clear this cancel. The join comes before the members the thread
// uses are destroyed.
PoPreviewWorker::~PoPreviewWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    waiting.reset();
    cancelling = true;  // the picture being drawn is not wanted either
  }
  wake.notify_one();
  thread.join();
}

void PoPreviewWorker::request(double pixelsPerMillimetre) {
  if (!monitor->getAction()) return;
  auto action = std::make_unique<PoPreviewAction>();
  // Copied here, on the caller's thread, so the drawing thread never reads the monitor's changing
  // settings.
  action->takeSettings(*monitor->getAction());
  action->setPixelsPerMillimetre(pixelsPerMillimetre);
  {
    std::lock_guard<std::mutex> lock(mutex);
    waiting = std::move(action);
    // Numbered with the action it belongs to: after requests 1, 2 and 3 in a burst, run may take
    // only number 3.
    waitingNumber = ++requested;
    cancelling = true;
  }
  wake.notify_one();
  if (!busy) {
    busy = true;
    emit busyChanged(true);
  }
}

void PoPreviewWorker::sceneChanged() {
  std::lock_guard<std::mutex> lock(mutex);
  regather = true;
}

void PoPreviewWorker::run() {
  std::shared_ptr<const VectorScene> scene;
  for (;;) {
    std::unique_ptr<PoPreviewAction> action;
    long number = 0;
    bool gather = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || waiting; });
      if (stopping) return;
      action = std::move(waiting);
      number = waitingNumber;
      gather = regather;
      regather = false;
      // Cleared in the same lock that takes the request: a later request sets it again and so
      // cancels this drawing, not its own.
      cancelling = false;
    }
    VectorPipelineOptions options;
    options.cancel = &cancelling;
    action->setPipelineOptions(options);
    // A null scene is not kept as an answer: the next request gathers again even without
    // sceneChanged.
    if (gather || !scene) scene = PoPreviewAction::gather(*monitor);
    QImage picture;
    std::string error = "the monitor has nothing to print";
    if (scene) picture = action->draw(*scene, &error);
    if (action->getPipelineStatistics().cancelled) continue;  // a newer one is waiting
    deliver(std::move(picture), std::move(error), number);
  }
}

void PoPreviewWorker::deliver(QImage picture, std::string error, long number) {
  // Queued to the worker's own thread; dropped by Qt if the worker is gone.
  QMetaObject::invokeMethod(
      this,
      [this, picture = std::move(picture), error = QString::fromStdString(error), number] {
        emit pictureReady(picture, error);
        // An older picture is still shown, but only the newest request's ends the busy state: with
        // 3 requested, the arrival of 2 leaves it on.
        if (busy && number == requested) {
          busy = false;
          emit busyChanged(false);
        }
      },
      Qt::QueuedConnection);
}
