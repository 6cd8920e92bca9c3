// PoPrintMonitorWindow: the dialog window taken in, the preview beside it, the requests and what follows the dialog.
#include "window/PoPrintMonitorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "monitor/PoPrintMonitor.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorCapabilities.h"
#include "window/PoPreviewWidget.h"
#include "window/PoPreviewWorker.h"

namespace {

void add(std::string& key, double value) {
  char text[32];
  key.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  key += ' ';
}

// What the format holds, in a few words, for the caption.
QString holds(const SoVectorizeAction::WriterTraits& traits) {
  QStringList parts;
  if (!(traits.capabilities & VectorCapabilities::OVERPAINT)) parts << "hidden lines removed";
  if (traits.penCount > 0) parts << QStringLiteral("%1 pens").arg(traits.penCount);
  if (traits.grey) parts << "grey levels";
  return parts.join(", ");
}

}  // namespace

PoPrintMonitorWindow::PoPrintMonitorWindow(PoPrintMonitor* monitor, PoQtView* view,
                                           QWidget* parent)
    : QWidget(parent),
      monitor(monitor),
      dialog(PoXtDialog::fromWindow(monitor->getBaseWidget())),
      dialogWindow(view->getWindow(dialog)),
      preview(new PoPreviewWidget),
      toggle(new QToolButton),
      worker(new PoPreviewWorker(monitor, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (dialogWindow) {
    bool shown = dialogWindow->isVisible();
    dialogWindow->setParent(this);
    row->addWidget(dialogWindow, 0, Qt::AlignTop);
    dialogWindow->installEventFilter(this);
    setWindowTitle(dialogWindow->windowTitle());
    if (shown) dialogWindow->show();
  }
  toggle->setText(tr("Preview"));
  toggle->setCheckable(true);
  toggle->setChecked(true);
  toggle->setArrowType(Qt::RightArrow);
  toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle->setToolTip(tr("Show or hide the preview of the page"));
  auto* side = new QVBoxLayout;
  side->setContentsMargins(6, 6, 6, 6);
  side->addWidget(toggle, 0, Qt::AlignLeft | Qt::AlignTop);
  side->addWidget(preview, 1);
  row->addLayout(side, 1);

  connect(toggle, &QToolButton::toggled, this, &PoPrintMonitorWindow::setPreviewShown);
  connect(worker, &PoPreviewWorker::pictureReady, preview, &PoPreviewWidget::setPicture);
  connect(worker, &PoPreviewWorker::busyChanged, preview, &PoPreviewWidget::setBusy);
  connect(preview, &PoPreviewWidget::resized, this, [this] {
    requestedKey.clear();
    refreshPreview();
  });
  connect(&poll, &QTimer::timeout, this, &PoPrintMonitorWindow::refreshPreview);
  poll.start(250);
  if (dialog) dialog->addObserver(this);
  fitContents();
  if (dialogWindow && dialogWindow->isVisible()) show();
  refreshPreview();
}

PoPrintMonitorWindow::~PoPrintMonitorWindow() {
  if (dialog) dialog->removeObserver(this);
  // The dialog window goes back to the view, which deletes it with its dialog.
  if (dialogWindow) {
    dialogWindow->removeEventFilter(this);
    dialogWindow->hide();
    dialogWindow->setParent(nullptr);
  }
}

void PoPrintMonitorWindow::setPreviewShown(bool shown) {
  toggle->setChecked(shown);
  toggle->setArrowType(shown ? Qt::RightArrow : Qt::LeftArrow);
  preview->setVisible(shown);
  if (shown) {
    requestedKey.clear();
    refreshPreview();
  }
  fitContents();
}

// Room for the page (or, hidden, for its button) beside the rows, as tall
// as the rows.
void PoPrintMonitorWindow::fitContents() {
  QSize rows = dialogWindow ? dialogWindow->sizeHint() : QSize();
  QSize side = isPreviewShown() ? preview->sizeHint() : toggle->sizeHint();
  resize(rows.width() + side.width() + 12,
         std::max(rows.height(), isPreviewShown() ? side.height() : 0));
}

bool PoPrintMonitorWindow::isPreviewShown() const { return toggle->isChecked(); }

std::string PoPrintMonitorWindow::settingsKey() const {
  const SoVectorizeAction* action = monitor->getAction();
  if (!action) return "";
  VectorPage page = action->getPage();
  const VectorPageGeometry& g = page.geometry;
  SoVectorizeAction::WriterTraits traits = action->getWriterTraits();
  std::string key;
  for (double value : {double(g.paperLeft), double(g.paperBottom), double(g.paperRight),
                       double(g.paperTop), double(g.areaLeft), double(g.areaBottom),
                       double(g.areaWidth), double(g.areaHeight), double(g.landscape),
                       double(g.nominalWidth), double(page.borderWidth),
                       double(page.borderColor[0]), double(page.borderColor[1]),
                       double(page.borderColor[2]), double(page.background),
                       double(page.backgroundColor[0]), double(page.backgroundColor[1]),
                       double(page.backgroundColor[2]), double(page.colorTranslation),
                       double(page.lineCap), double(page.lineJoin), double(page.miterLimit),
                       double(page.colorPriority), double(traits.capabilities),
                       double(traits.penCount), traits.maximumExtent, double(traits.grey),
                       preview->fittingScale()})
    add(key, value);
  for (const VectorPen& pen : page.pens)
    for (double value : {pen.color[0], pen.color[1], pen.color[2], pen.width}) add(key, value);
  return key;
}

void PoPrintMonitorWindow::refreshPreview() {
  if (!isPreviewShown() || !monitor->getAction()) return;
  std::string key = settingsKey();
  if (key == requestedKey) return;
  requestedKey = key;
  requestPicture();
}

void PoPrintMonitorWindow::refreshSoon() {
  QTimer::singleShot(0, this, &PoPrintMonitorWindow::refreshPreview);
}

void PoPrintMonitorWindow::requestPicture() {
  const SoVectorizeAction* action = monitor->getAction();
  VectorPageGeometry page = action->getPage().geometry;
  preview->setPage(page);
  QString caption = QStringLiteral("%1 x %2 mm, %3")
                        .arg(page.paperRight - page.paperLeft, 0, 'f', 0)
                        .arg(page.paperTop - page.paperBottom, 0, 'f', 0)
                        .arg(page.landscape ? tr("landscape") : tr("portrait"));
  QString format = holds(action->getWriterTraits());
  if (!format.isEmpty()) caption += QStringLiteral(" \u2014 ") + format;
  preview->setCaption(caption);
  double scale = preview->fittingScale();
  if (scale > 0) worker->request(scale);
}

void PoPrintMonitorWindow::sceneChanged() {
  worker->sceneChanged();
  requestPicture();
}

void PoPrintMonitorWindow::closeEvent(QCloseEvent* event) {
  if (!dialog) {
    QWidget::closeEvent(event);
    return;
  }
  dialog->closeWindowByUser();
  if (dialog && dialog->isVisible())
    event->ignore();
  else
    event->accept();
}

bool PoPrintMonitorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialogWindow) {
    switch (event->type()) {
      case QEvent::ShowToParent: show(); break;
      case QEvent::HideToParent: hide(); break;
      case QEvent::WindowTitleChange: setWindowTitle(dialogWindow->windowTitle()); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PoPrintMonitorWindow::dialogDestroyed(PoXtDialog*) {
  dialog = nullptr;
  poll.stop();
  // The view deletes the dialog window later: it is no longer this window's.
  if (dialogWindow) {
    dialogWindow->removeEventFilter(this);
    dialogWindow->setParent(nullptr);
    dialogWindow = nullptr;
  }
  hide();
}
