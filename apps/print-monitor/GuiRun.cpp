// GuiRun: the monitor's window, the end of the run by Accept, Cancel or close, and the report of
// the file.
#include "GuiRun.h"

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

#include "AcceptReport.h"
#include "BatchError.h"
#include "BatchOptions.h"
#include "EditSteps.h"
#include "ElementFinder.h"
#include "FormatTable.h"
#include "PictureOutput.h"
#include "PrintSession.h"
#include "RunMode.h"
#include "SceneSource.h"
#include "SettingsFile.h"
#include "ShownText.h"
#include "monitor/PoPrintMonitor.h"
#include "qt/PoQtApplication.h"
#include "window/PoPrintMonitorPreview.h"
#include "window/PoPreviewWidget.h"
#include "window/PoPagePanel.h"
#include "window/PoPrintMonitorWindow.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtEditTextData.h"

namespace {

const FormatTable::Format& formatOf(const BatchOptions& options) {
  const FormatTable::Format* format = FormatTable::find(options.format);
  if (!format)
    throw BatchError::usage("unknown format '" + options.format +
                            "' (known: " + FormatTable::knownNames() + ")");
  return *format;
}

QtMessageHandler qtHandler = nullptr;
// While the application starts: Qt's notes of a platform that cannot start,
// kept until it is known whether it started.
bool starting = false;
std::vector<std::pair<QtMsgType, QString>> startNotes;

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtHandler)
    qtHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// A platform without a screen ("offscreen") notes each window feature it
// lacks (raising, size hints), and Qt notes the runtime folder it makes when
// XDG_RUNTIME_DIR is not set; neither says anything to the person running the
// program. When the platform cannot start at all (a DISPLAY no server
// answers), Qt would abort the program: it is told in words instead, and the
// run ends with the status of a window that cannot be opened. Every other
// message goes on as Qt would print it.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
    return;
  if (message.startsWith(QLatin1String("QStandardPaths: ")) &&
      message.contains(QLatin1String("runtime")))
    return;
  if (type == QtFatalMsg && starting) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "print-monitor: cannot open the window: no display answers at %s; use --batch, "
                 "or --screenshot FILE for a picture of the window\n",
                 display && *display ? display : "the platform Qt was given");
    std::fflush(stderr);
    std::_Exit(BatchError::BAD_INPUT);
  }
  if (starting && context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) {
    startNotes.emplace_back(type, message);
    return;
  }
  passOn(type, context, message);
}

std::string absoluteName(const std::string& fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(fileName, error);
  return error ? fileName : path.lexically_normal().string();
}

}  // namespace

// Declared in this order so that the window with the preview goes first,
// then the monitor (with its dialogs), the scene it prints, and the view with
// its windows last.
struct GuiRun::Impl : private PoXtDialogObserver {
  PoQtView view;
  SceneSource scene;
  std::unique_ptr<PrintSession> session;
  PoXtDialog* monitorDialog = nullptr;
  Outcome outcome;
  std::unique_ptr<PoPrintMonitorWindow> window;
  HpglPlotReader::Speeds speeds;  // for the plot time of a HPGL file

  Impl(const BatchOptions& options, const FormatTable::Format& format)
      : scene(options), session(format.create(format.displayName)), speeds(options.plot.speeds) {
    PoPrintMonitor& monitor = session->getMonitor();
    session->setScene(scene.getRoot());
    scene.keepModelFrom(session->getOutput());
    options.plot.applyTo(session->getOutput());
    if (options.output) {
      monitor.setFileName(options.output->c_str());
      FormatTable::prepareFor(*session, *options.output);
    }
    monitorDialog = PoXtDialog::fromWindow(monitor.getBaseWidget());
    if (!monitorDialog) throw BatchError(BatchError::FAILED, "the monitor has no dialog window");
    // Added after the monitor's own callbacks, so it runs after Accept has
    // written the file.
    monitorDialog->addValueChangedCallback(afterEditCB, this);
    monitorDialog->addObserver(this);
    // The window a user sees: the monitor's rows with the page's preview
    // beside them. A --preview run draws the page without it.
    if (!options.preview) window = std::make_unique<PoPrintMonitorWindow>(&monitor, &view);
    if (window) window->getPagePanel()->setModelUnit(scene.getModelUnit());
    // The settings the last window of the format wrote a file with, then
    // the command line's edits on top.
    if (window) window->recallSettings();
    monitor.show();
  }

  // Apart from the constructor: when an edit fails, the destructor still
  // takes this run off the monitor's dialog.
  void edit(const BatchOptions& options) {
    if (options.presentation) session->getMonitor().setPresentation(*options.presentation);
    // The columns the steps opened are folded again before the user takes
    // over, so the window opens in the presentation asked for.
    EditSteps steps(session->getMonitor(), monitorDialog);
    steps.setModelUnit(scene.getModelUnit());
    for (const BatchEdit& edit : options.edits) steps.run(edit);
  }

  ~Impl() override {
    if (!monitorDialog) return;
    monitorDialog->removeObserver(this);
    monitorDialog->removeValueChangedCallback(afterEditCB, this);
  }

  static void afterEditCB(void* data, PoXtDialog::PoXtDialogDataCB* record) {
    auto* self = static_cast<Impl*>(data);
    PoXtElementData* element = record->dialog->get1Value(record->index);
    if (element && element->getID() == PoPrintMonitor::ACCEPT_ID) self->accepted();
  }

  // The monitor says nothing about its file; the output kept what failed.
  void accepted() {
    outcome.accepted = true;
    std::string fileName = shownFileName();
    std::string where = absoluteName(fileName);
    AcceptReport report = AcceptReport::check(*session, fileName, where);
    outcome.status = report.result == AcceptReport::WRITTEN ? 0 : 1;
    switch (report.result) {
      case AcceptReport::WRITTEN:
        outcome.message = "wrote " + ShownText::oneLine(where) + " (" +
                          session->getFormatName() + ", " +
                          (report.bytes ? std::to_string(*report.bytes) + " bytes"
                                        : std::string("size unknown")) +
                          ")";
        if (report.plot)
          outcome.message += "\nplot: " + HpglPlotReader::describe(*report.plot, speeds);
        break;
      case AcceptReport::WRITE_FAILED:
        outcome.message = "Nothing was written: " + report.reason;
        break;
      case AcceptReport::NOTHING_TO_DRAW:
      case AcceptReport::NO_FILE: outcome.message = report.reason; break;
    }
  }

  std::string shownFileName() const {
    for (int i = 0; i < monitorDialog->getNum(); ++i) {
      PoXtElementData* element = monitorDialog->get1Value(i);
      if (element->getID() == PoPrintMonitor::FILENAME_ID &&
          element->getKind() == PoXtElementData::EDIT_TEXT)
        return static_cast<PoXtEditTextData*>(element)->getString();
    }
    return "";
  }

  // A step of the command line may show the monitor again after its
  // Accept or Cancel hid it, and so does the window after an Accept that
  // wrote nothing: the run goes on then.
  void visibilityChanged(PoXtDialog*, bool visible) override { outcome.finished = !visible; }
  void dialogDestroyed(PoXtDialog*) override {
    monitorDialog = nullptr;
    outcome.finished = true;
  }
  void elementsInserted(PoXtDialog*, int, int) override {}
  void elementsRemoved(PoXtDialog*, int, int) override {}
  void elementChanged(PoXtDialog*, int) override {}
  void titleChanged(PoXtDialog*) override {}
  void resizeRequested(PoXtDialog*) override {}
};

GuiRun::GuiRun(const BatchOptions& options)
    : impl(std::make_unique<Impl>(options, formatOf(options))) {
  impl->edit(options);
}

GuiRun::~GuiRun() = default;

PoQtView& GuiRun::getView() const { return impl->view; }

PoQtDialogWindow* GuiRun::getMonitorWindow() const {
  return impl->view.getWindow(impl->monitorDialog);
}

const GuiRun::Outcome& GuiRun::getOutcome() const { return impl->outcome; }

PoPrintMonitorWindow* GuiRun::getWindow() const { return impl->window.get(); }

void GuiRun::exec() {
  if (impl->outcome.finished || !impl->window) return;
  impl->window->exec();
}

namespace {

// Written as drawings are, so a failed write leaves the earlier picture.
void savePng(const QImage& picture, const std::string& file, const std::string& what,
             const SceneSource& scene) {
  QByteArray png;
  QBuffer buffer(&png);
  if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
    throw BatchError(BatchError::FAILED, "cannot make a picture of " + what);
  PictureOutput output;
  scene.keepModelFrom(output);
  if (output.openOutputFile(file.c_str())) {
    output.write(png.constData(), static_cast<std::size_t>(png.size()));
    output.closeOutputFile();
  }
  if (output.hadError())
    throw BatchError(BatchError::FAILED, "cannot save the picture of " + what + ": " +
                                             ShownText::oneLine(output.getErrorMessage()));
}

}  // namespace

void GuiRun::saveSettings(const std::string& file) {
  if (!impl->monitorDialog) throw BatchError(BatchError::FAILED, "the monitor is gone");
  ElementFinder finder(impl->monitorDialog);
  SettingsFile::save(finder, file, impl->scene);
}

void GuiRun::savePreview(const std::string& file) {
  std::string error;
  QImage picture = PoPrintMonitorPreview::render(impl->session->getMonitor(), 100, &error);
  if (picture.isNull())
    throw BatchError(BatchError::FAILED, "cannot draw the preview: " + ShownText::oneLine(error));
  savePng(picture, file, "the preview", impl->scene);
}

// Every window of the run that is open, the monitor's first and the editors
// after it in the order they opened, side by side on one picture, so that
// none hides another.
QImage GuiRun::pictureOfTheWindows() const {
  std::vector<QWidget*> shown;
  QWidget* monitor = impl->window ? static_cast<QWidget*>(impl->window.get()) : getMonitorWindow();
  if (monitor && monitor->isVisible()) shown.push_back(monitor);
  for (PoQtDialogWindow* window : impl->view.getWindows())
    if (window->isVisible() && window->window() != monitor) shown.push_back(window->window());
  if (shown.empty()) return QImage();
  constexpr int gap = 8;
  QSize size(-gap, 0);
  for (QWidget* window : shown) {
    size.rwidth() += window->width() + gap;
    size.setHeight(std::max(size.height(), window->height()));
  }
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  int x = 0;
  for (QWidget* window : shown) {
    painter.drawPixmap(x, 0, window->grab());
    x += window->width() + gap;
  }
  return picture;
}

void GuiRun::saveScreenshot(const std::string& file) {
  QWidget* window = impl->window ? static_cast<QWidget*>(impl->window.get()) : getMonitorWindow();
  if (!window || !window->isVisible())
    throw BatchError(BatchError::FAILED, "the monitor's window is not open");
  // Shown windows are laid out and polished by events still queued.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  if (impl->window) {
    // The preview draws on a thread of its own, its first picture asked for
    // a moment after the window shows: the picture waits for it, a while at
    // most.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      if (clock.elapsed() > 400 && !impl->window->getPreview()->isBusy()) break;
    }
  }
  savePng(pictureOfTheWindows(), file, "the window", impl->scene);
}

int GuiRun::run(const BatchOptions& options, const char* programName, std::ostream& out,
                std::ostream& err) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!RunMode::displayAvailable() && !(platform && *platform)) {
    // A picture needs no screen; a window someone uses does.
    if (!options.screenshot && !options.preview)
      throw BatchError(BatchError::BAD_INPUT,
                       "no display to open the window on (DISPLAY is not set); use --batch, "
                       "or --screenshot FILE for a picture of the window",
                       true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  qtHandler = qInstallMessageHandler(dropPlatformNotes);
  int argc = 1;
  char* argv[] = {const_cast<char*>(programName), nullptr};
  starting = true;
  PoQtApplication application(argc, argv);
  starting = false;
  for (const auto& [type, message] : startNotes) passOn(type, QMessageLogContext(), message);
  startNotes.clear();
  application.setApplicationName(QStringLiteral("print-monitor"));
  // The run ends when the monitor's window goes, not with the last window.
  application.setQuitOnLastWindowClosed(false);

  GuiRun gui(options);
  // The settings as the run leaves them, whichever way it ends.
  auto saveSettings = [&] {
    if (!options.saveSettings) return;
    gui.saveSettings(*options.saveSettings);
    out << "saved the settings to " << ShownText::oneLine(*options.saveSettings) << '\n';
  };
  if (options.screenshot) {
    gui.saveScreenshot(*options.screenshot);
    out << "saved a picture of the window to " << ShownText::oneLine(*options.screenshot) << '\n';
    saveSettings();
    return 0;
  }
  if (options.preview) {
    gui.savePreview(*options.preview);
    out << "saved the preview of the page to " << ShownText::oneLine(*options.preview) << '\n';
    saveSettings();
    return 0;
  }
  gui.exec();
  saveSettings();
  const Outcome& outcome = gui.getOutcome();
  bool written = gui.getWindow() &&
                 gui.getWindow()->getOutcome().result == PoPrintMonitorWindow::ACCEPTED;
  if (!written) {
    // The window showed why the last Accept wrote nothing; so does the end.
    if (outcome.accepted && outcome.status != 0)
      err << "print-monitor: " << outcome.message << '\n';
    out << "cancelled: nothing was written\n";
    return CANCELLED;
  }
  // The window saw no failure, yet the file may not be there to tell of.
  if (outcome.status != 0) {
    err << "print-monitor: " << outcome.message << '\n';
    return BatchError::FAILED;
  }
  out << outcome.message << '\n';
  // On a platform without a screen no one could press the box's OK.
  if (!RunMode::displayAvailable()) return 0;
  QString told = QString::fromStdString(outcome.message);
  if (!told.isEmpty()) told[0] = told[0].toUpper();
  QMessageBox box(QMessageBox::Information, QStringLiteral("print-monitor"), told, QMessageBox::Ok,
                  gui.getWindow());
  box.exec();
  return 0;
}

#if defined(__SANITIZE_ADDRESS__)
// In a sanitized build: the D-Bus library that Qt loads on a real display
// keeps a buffer to the end of the process. It is not ours to free; leaks of
// our own code are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
