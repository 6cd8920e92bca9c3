// PoPreviewWorker: draws the preview pictures of a monitor on a thread of its own, the last request winning.
#pragma once

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "vectorize/VectorScene.h"

class PoPreviewAction;
class PoPrintMonitor;

// request takes a snapshot of the monitor's settings (cheap, on the caller's
// thread) and returns at once; the thread draws it. A request made while a
// picture is being drawn replaces the one waiting, if any, so after a burst
// of edits only the newest is drawn next, and the picture being drawn is
// given up at the pipeline's next stage (its picture is never shown). The
// thread gathers the monitor's
// scene once, at its first request, and again after sceneChanged; the
// application must not change the scene while a picture is being drawn.
//
// Signals arrive on the thread the worker lives in: busyChanged(true) when a
// request finds the thread idle, pictureReady for each picture drawn (a null
// picture with the reason when nothing could be drawn), busyChanged(false)
// when no request is left.
class PoPreviewWorker : public QObject {
  Q_OBJECT

public:
  explicit PoPreviewWorker(const PoPrintMonitor* monitor, QObject* parent = nullptr);
  ~PoPreviewWorker() override;

  void request(double pixelsPerMillimetre);
  // The scene is traversed again at the next request.
  void sceneChanged();
  bool isBusy() const { return busy; }

signals:
  void pictureReady(const QImage& picture, const QString& error);
  void busyChanged(bool busy);

private:
  void run();
  void deliver(QImage picture, std::string error, long number);

  const PoPrintMonitor* monitor;
  // On the worker's own thread: requests are numbered from 1; busy until the
  // picture of the newest one arrives.
  long requested = 0;
  bool busy = false;

  std::mutex mutex;
  std::condition_variable wake;
  std::unique_ptr<PoPreviewAction> waiting;  // the newest request not yet taken
  long waitingNumber = 0;
  bool regather = true;
  // Set by a request while a picture is drawn, read by its pipeline.
  std::atomic<bool> cancelling{false};
  bool stopping = false;
  std::thread thread;  // last: started when everything else is ready
};
