// The preview benchmark: what the window's live preview costs on the vectorize benchmark's solids, and how long the GUI thread waits for it.
//
// Run: preview-bench [Google Benchmark flags]
//
// Each scene (the solids of 10k, 100k and 1M faces as scene nodes) is the
// target of a PostScript monitor; the preview's thread (PoPreviewWorker)
// draws its page at 4 pixels a millimetre (a sheet of 840 x 1188 pixels, the
// size a preview beside the rows has on a large screen).
// BM_FirstPicture: from the first request to its picture: the scene gathered
// from the target and drawn (first_ms); peak_MB the process's resident peak
// meanwhile, reset before; request_us what the request took on the GUI
// thread (a copy of the settings); gap_ms the longest the GUI thread's event
// loop went without running, a 1 ms timer ticking all along.
// BM_Typing: with the scene gathered, a user types into "Width :" every 20 ms,
// 10 keystrokes, each edit going through the dialog's user-edit path and
// asking for a picture as the window does: edit_us the longest a keystroke
// took on the GUI thread, gap_ms as above, pictures how many were shown
// (given-up pictures are not), last_ms from the last keystroke to its picture.
#include "BenchProcess.h"
#include "BenchSceneGraph.h"
#include "BenchScenes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "formats/PoPrintPSMonitor.h"
#include "scene/SoSeparator.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"
#include "vectorize/SoVectorizeAction.h"
#include "window/PoPreviewWorker.h"

namespace {

constexpr double pixelsPerMillimetre = 4;

// The monitor on the scene, flat so that "Width :" is there to type into.
struct Session {
  explicit Session(int faces) : root(BenchSceneGraph::build(BenchScenes::solids(faces))) {
    root->ref();
    monitor.setApply(root);
    monitor.setPresentation(PoPrintMonitor::FLAT);
    monitor.show();
  }
  ~Session() { root->unref(); }

  void typeWidth(const std::string& text) {
    PoXtDialog* dialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
    for (int i = 0; i < dialog->getNum(); ++i)
      if (dialog->get1Value(i)->getID() == (PoPrintMonitor::BASE_ITEM_TYPE | 0x2)) {
        static_cast<PoXtEditTextData*>(dialog->get1Value(i))->setString(text.c_str());
        dialog->valueChangedByUser(i);
        return;
      }
  }

  SoSeparator* root;
  PoPrintPSMonitor monitor;
};

// The longest the event loop went between two ticks of a 1 ms timer.
class LoopWatch {
public:
  LoopWatch() {
    clock.start();
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      longest = std::max(longest, clock.restart());
    });
    timer.start();
  }
  qint64 longestGap() const { return longest; }

private:
  QTimer timer;
  QElapsedTimer clock;
  qint64 longest = 0;
};

// Runs the event loop until the worker is idle.
void waitIdle(PoPreviewWorker& worker) {
  while (worker.isBusy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_FirstPicture(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  double first = 0, request = 0, peak = 0, gap = 0;
  for (auto _ : state) {
    PoPreviewWorker worker(&session.monitor);
    BenchProcess::resetPeakMemory();
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    worker.request(pixelsPerMillimetre);
    request = clock.nsecsElapsed() / 1e3;
    waitIdle(worker);
    first = clock.nsecsElapsed() / 1e6;
    peak = BenchProcess::memoryMegabytes("VmHWM:");
    gap = watch.longestGap();
    state.SetIterationTime(first / 1e3);
  }
  state.counters["faces"] = static_cast<double>(state.range(0));
  state.counters["first_ms"] = first;
  state.counters["request_us"] = request;
  state.counters["peak_MB"] = peak;
  state.counters["gap_ms"] = gap;
}

void BM_Typing(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  double edit = 0, gap = 0, last = 0, shown = 0;
  for (auto _ : state) {
    PoPreviewWorker worker(&session.monitor);
    int pictures = 0;
    QObject::connect(&worker, &PoPreviewWorker::pictureReady, [&pictures] { ++pictures; });
    worker.request(pixelsPerMillimetre);  // the scene gathered, as the window opens
    waitIdle(worker);
    pictures = 0;
    LoopWatch watch;
    QElapsedTimer clock, keystroke;
    clock.start();
    qint64 longest = 0;
    for (int key = 0; key < 10; ++key) {
      keystroke.start();
      session.typeWidth(std::to_string(150 + key));
      worker.request(pixelsPerMillimetre);
      longest = std::max(longest, keystroke.nsecsElapsed());
      QElapsedTimer pause;
      pause.start();
      while (pause.elapsed() < 20) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    QElapsedTimer afterLast;
    afterLast.start();
    waitIdle(worker);
    QCoreApplication::processEvents();
    last = afterLast.nsecsElapsed() / 1e6;
    edit = longest / 1e3;
    gap = watch.longestGap();
    shown = pictures;
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["faces"] = static_cast<double>(state.range(0));
  state.counters["edit_us"] = edit;
  state.counters["gap_ms"] = gap;
  state.counters["pictures"] = shown;
  state.counters["last_ms"] = last;
}

BENCHMARK(BM_FirstPicture)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typing)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
