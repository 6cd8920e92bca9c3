// PoPrintMonitorWindow: the dialog window taken in, the preview beside it, the requests and what follows the dialog.
#include "window/PoPrintMonitorWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "monitor/PoPrintMonitor.h"
#include "qt/PoQtDialogWindow.h"
#include "qt/PoQtView.h"
#include "toolkit/PoXtEditTextData.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"
#include "vectorize/VectorCapabilities.h"
#include "window/PoPagePanel.h"
#include "window/PoMonitorMemory.h"
#include "window/PoPreviewWidget.h"
#include "window/PoPreviewWorker.h"

namespace {

void add(std::string& key, double value) {
  char text[32];
  key.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  key += ' ';
}

// The index of the monitor's "Filename" field, or -1.
int fileNameIndex(PoXtDialog* dialog) {
  for (int i = 0; dialog && i < dialog->getNum(); ++i) {
    PoXtElementData* element = dialog->get1Value(i);
    if (element->getID() == PoPrintMonitor::FILENAME_ID &&
        element->getKind() == PoXtElementData::EDIT_TEXT)
      return i;
  }
  return -1;
}

// The text of the monitor's "Filename" field.
std::string shownFileName(PoXtDialog* dialog) {
  int index = fileNameIndex(dialog);
  return index < 0 ? "" : static_cast<PoXtEditTextData*>(dialog->get1Value(index))->getString();
}

// The file chooser's filter of each format, by its action.
struct FormatFilter {
  bool (*is)(const SoVectorizeAction*);
  const char* name;
  const char* filter;
};

template <class Action>
bool isAction(const SoVectorizeAction* action) {
  return dynamic_cast<const Action*>(action) != nullptr;
}

const FormatFilter formatFilters[] = {
    {isAction<SoVectorizePSAction>, "PostScript", "PostScript (*.ps *.eps)"},
    {isAction<SoVectorizeCGMAction>, "CGM", "CGM (*.cgm)"},
    {isAction<SoVectorizeHPGLAction>, "HPGL", "HPGL (*.hpgl *.hpg *.plt)"},
    {isAction<SoVectorizePDFAction>, "PDF", "PDF (*.pdf)"},
    {isAction<SoVectorizeSVGAction>, "SVG", "SVG (*.svg *.svgz)"},
};

// Another monitor's window is no editor of this one: a monitor's dialog
// holds the "Filename" field.
bool isMonitorDialog(PoXtDialog* dialog) {
  for (int i = 0; dialog && i < dialog->getNum(); ++i)
    if (dialog->get1Value(i)->getID() == PoPrintMonitor::FILENAME_ID) return true;
  return false;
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
    : QWidget(parent, parent ? Qt::Dialog : Qt::Window),
      monitor(monitor),
      view(view),
      dialog(PoXtDialog::fromWindow(monitor->getBaseWidget())),
      dialogWindow(view->getWindow(dialog)),
      preview(new PoPreviewWidget),
      toggle(new QToolButton),
      worker(new PoPreviewWorker(monitor, this)),
      failure(new QLabel) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The rows and the reason of a failed Accept scroll together when they
  // are taller than the screen.
  rowsArea = new QScrollArea;
  rowsArea->setFrameShape(QFrame::NoFrame);
  rowsArea->setWidgetResizable(true);
  rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowsBox = new QWidget;
  auto* rows = new QVBoxLayout(rowsBox);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rowsArea->setWidget(rowsBox);
  row->addWidget(rowsArea, 0);
  if (dialogWindow) {
    bool shown = dialogWindow->isVisible();
    dialogWindow->setParent(rowsBox);
    dialogWindow->setFitsTheScreen(false);
    rows->addWidget(dialogWindow, 0, Qt::AlignTop);
    dialogWindow->installEventFilter(this);
    setWindowTitle(dialogWindow->windowTitle());
    if (shown) dialogWindow->show();
    auto* choose = new QToolButton;
    choose->setText(QStringLiteral("\u2026"));
    choose->setToolTip(tr("Choose the file to write"));
    choose->setObjectName(QStringLiteral("chooseFileName"));
    connect(choose, &QToolButton::clicked, this, &PoPrintMonitorWindow::chooseFileName);
    dialogWindow->addBesideField(fileNameIndex(dialog), choose);
    dialogWindow->setPressCheck([this](int index) { return mayPress(index); });
  }
  // Why the last Accept wrote nothing, under the rows until the next one.
  failure->setWordWrap(true);
  failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
  failure->setContentsMargins(9, 6, 9, 9);
  failure->setStyleSheet(QStringLiteral("color: #b00000"));
  failure->hide();
  rows->addWidget(failure);
  rows->addStretch(1);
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
  // The sheet, margins and scale under the page, hidden with it.
  pagePanel = new PoPagePanel(monitor);
  side->addWidget(pagePanel, 0);
  row->addLayout(side, 1);

  connect(toggle, &QToolButton::toggled, this, &PoPrintMonitorWindow::setPreviewShown);
  connect(worker, &PoPreviewWorker::pictureReady, preview, &PoPreviewWidget::setPicture);
  connect(worker, &PoPreviewWorker::busyChanged, preview, &PoPreviewWidget::setBusy);
  connect(preview, &PoPreviewWidget::resized, this, [this] {
    requestedKey.clear();
    refreshPreview();
  });
  connect(&poll, &QTimer::timeout, this, &PoPrintMonitorWindow::refreshPreview);
  connect(view, &PoQtView::windowOpened, this, &PoPrintMonitorWindow::adoptEditorWindows);
  poll.start(250);
  if (dialog) {
    dialog->addObserver(this);
    dialog->addValueChangedCallback(afterEditCB, this);
  }
  adoptEditorWindows();
  fitContents();
  if (dialogWindow && dialogWindow->isVisible()) show();
  refreshPreview();
}

PoPrintMonitorWindow::~PoPrintMonitorWindow() {
  if (dialog) {
    dialog->removeObserver(this);
    dialog->removeValueChangedCallback(afterEditCB, this);
  }
  if (loop) {
    if (outcome.result == RUNNING) outcome.result = CANCELLED;
    if (execOutcome) *execOutcome = outcome;
    loop->quit();
  }
  // The editor windows and the dialog window go back to the view, which
  // deletes them with their dialogs.
  for (PoQtDialogWindow* editor : view ? view->getWindows() : std::vector<PoQtDialogWindow*>())
    if (editor != dialogWindow && editor->parentWidget() == this) {
      bool shown = editor->isVisible();
      editor->setParent(nullptr, Qt::Window);
      if (shown) editor->show();
    }
  if (dialogWindow) {
    dialogWindow->removeEventFilter(this);
    dialogWindow->hide();
    dialogWindow->setParent(nullptr);
  }
}

PoPrintMonitorWindow::Outcome PoPrintMonitorWindow::exec() {
  Qt::WindowModality modality = windowModality();
  bool wasShown = isVisible();
  // The modality takes effect when the window is shown.
  if (wasShown) hide();
  setWindowModality(Qt::ApplicationModal);
  open();
  if (outcome.result == RUNNING) {
    // The application may delete the window before the loop returns (from
    // a slot of finished): the outcome is kept outside it.
    Outcome kept;
    QPointer<PoPrintMonitorWindow> alive(this);
    QEventLoop events;
    loop = &events;
    execOutcome = &kept;
    events.exec(QEventLoop::DialogExec);
    if (!alive) return kept;
    loop = nullptr;
    execOutcome = nullptr;
  }
  bool shown = isVisible();
  if (shown) hide();
  setWindowModality(modality);
  if (shown) show();
  return outcome;
}

void PoPrintMonitorWindow::open() {
  if (!dialog) {
    end(CANCELLED);
    return;
  }
  recallSettings();
  if (!dialog->isVisible())
    monitor->show();
  else
    show();
  if (outcome.result != RUNNING) {
    // Shown already, the run that ended is over: a new one begins.
    outcome = Outcome();
    failure->hide();
  }
}

QString PoPrintMonitorWindow::rememberedKey() const {
  QString format = QString::fromUtf8(monitor->getTitle());
  for (const FormatFilter& row : formatFilters)
    if (row.is(monitor->getAction())) format = QString::fromLatin1(row.name);
  return QStringLiteral("PoPrintMonitorWindow/%1/settings").arg(format);
}

void PoPrintMonitorWindow::recallSettings() {
  if (recalled || !remembers) return;
  recalled = true;
  QSettings settings;
  if (!settings.value(QStringLiteral("PoPrintMonitorWindow/askBeforeOverwrite"), true).toBool())
    asksBeforeOverwrite = false;
  QStringList lines = settings.value(rememberedKey()).toStringList();
  std::vector<std::string> made;
  for (const QString& line : lines) made.push_back(line.toStdString());
  if (!made.empty()) PoMonitorMemory::make(*monitor, made);
}

QStringList PoPrintMonitorWindow::fileNameFilters() const {
  QStringList filters;
  for (const FormatFilter& format : formatFilters)
    if (format.is(monitor->getAction())) filters << tr(format.filter);
  filters << tr("All files (*)");
  return filters;
}

void PoPrintMonitorWindow::chooseFileName() {
  QString current = QString::fromStdString(shownFileName(dialog));
  QFileDialog chooser(this, tr("File to write"), QFileInfo(current).absoluteFilePath());
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  // Accept asks before it writes over a file; the chooser does not ask too.
  chooser.setOption(QFileDialog::DontConfirmOverwrite);
  chooser.setNameFilters(fileNameFilters());
  chooser.selectFile(QFileInfo(current).fileName());
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  typeFileName(QDir::toNativeSeparators(chooser.selectedFiles().first()).toStdString());
}

// As the user types into the field: the element's text, then the user edit.
void PoPrintMonitorWindow::typeFileName(const std::string& name) {
  int index = fileNameIndex(dialog);
  if (index < 0) return;
  static_cast<PoXtEditTextData*>(dialog->get1Value(index))->setString(name.c_str());
  dialog->valueChangedByUser(index);
}

bool PoPrintMonitorWindow::mayPress(int index) {
  PoXtElementData* element = dialog ? dialog->get1Value(index) : nullptr;
  if (!asksBeforeOverwrite || !element || element->getID() != PoPrintMonitor::ACCEPT_ID)
    return true;
  // A FIFO or a device is written, not replaced: only a file is asked for.
  QFileInfo file(QString::fromStdString(shownFileName(dialog)));
  if (!file.isFile()) return true;
  QMessageBox question(QMessageBox::Question, windowTitle(),
                       tr("%1 is there already. Write over it?").arg(file.absoluteFilePath()),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setDefaultButton(QMessageBox::No);
  question.setObjectName(QStringLiteral("overwriteQuestion"));
  auto* dontAsk = new QCheckBox(tr("Do not ask again"));
  question.setCheckBox(dontAsk);
  bool yes = question.exec() == QMessageBox::Yes;
  if (yes && dontAsk->isChecked()) {
    asksBeforeOverwrite = false;
    // The user's word holds for the windows after this one too.
    if (remembers)
      QSettings().setValue(QStringLiteral("PoPrintMonitorWindow/askBeforeOverwrite"), false);
  }
  return yes;
}

QString PoPrintMonitorWindow::getShownFailure() const {
  return failure->isHidden() ? QString() : failure->text();
}

void PoPrintMonitorWindow::afterEditCB(void* data, PoXtDialog::PoXtDialogDataCB* record) {
  auto* self = static_cast<PoPrintMonitorWindow*>(data);
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (!element) return;
  if (element->getID() == PoPrintMonitor::ACCEPT_ID) self->accepted();
  if (element->getID() == PoPrintMonitor::CANCEL_ID && !record->dialog->isVisible())
    self->end(CANCELLED);
}

// The monitor says nothing of its file: the output kept what failed.
void PoPrintMonitorWindow::accepted() {
  std::string fileName = shownFileName(dialog);
  std::string reason;
  const SoVectorizeAction* action = monitor->getAction();
  const SoVectorOutput* output = action ? action->getVectorOutput() : nullptr;
  if (!monitor->hasTarget())
    reason = "nothing to print: no scene was given to the monitor";
  else if (!output)
    reason = "the action has no output to write into";
  else if (output->hadError())
    reason = *output->getErrorMessage() ? output->getErrorMessage() : "cannot write " + fileName;
  outcome.fileName = fileName;
  outcome.reason = reason;
  if (reason.empty()) {
    failure->hide();
    end(ACCEPTED);
    return;
  }
  QString told = tr("Nothing was written: %1").arg(QString::fromStdString(reason));
  failure->setText(told);
  if (!keepOpen) {
    failure->show();
    end(FAILED);
    return;
  }
  // The monitor hid itself and its editors: they come back as they were.
  reopening = true;
  monitor->show();
  for (const QPointer<PoQtDialogWindow>& editor : editorsShown)
    if (editor && editor->getDialog()) editor->getDialog()->show();
  reopening = false;
  editorsShown.clear();
  failure->show();
  fitContents();
  emit acceptFailed(told);
}

void PoPrintMonitorWindow::visibilityChanged(PoXtDialog*, bool visible) {
  if (reopening) return;
  if (visible) {
    if (outcome.result != RUNNING) {
      outcome = Outcome();
      failure->hide();
    }
    return;
  }
  // The editors are hidden after the monitor: those shown now come back
  // when a failed Accept keeps the window.
  editorsShown.clear();
  for (PoQtDialogWindow* editor : view->getWindows())
    if (editor != dialogWindow && editor->isVisible()) editorsShown.push_back(editor);
  // Hidden by Accept, the callback after the monitor's tells how it ended;
  // hidden otherwise (Cancel, the close control, the application), the run
  // was cancelled.
  QTimer::singleShot(0, this, [this] {
    if (outcome.result == RUNNING && dialog && !dialog->isVisible()) end(CANCELLED);
  });
}

void PoPrintMonitorWindow::end(Result result) {
  if (outcome.result != RUNNING) return;
  outcome.result = result;
  // The settings that wrote a file are those to start from next time.
  if (result == ACCEPTED && remembers) {
    QStringList lines;
    for (const std::string& line : PoMonitorMemory::take(*monitor))
      lines << QString::fromStdString(line);
    QSettings().setValue(rememberedKey(), lines);
  }
  if (result == CANCELLED) outcome.fileName.clear();
  if (execOutcome) *execOutcome = outcome;
  if (loop) loop->quit();
  emit finished(result);
}

void PoPrintMonitorWindow::adoptEditorWindows() {
  if (!view) return;
  for (PoQtDialogWindow* editor : view->getWindows()) {
    if (editor == dialogWindow || editor->parentWidget() || isMonitorDialog(editor->getDialog()))
      continue;
    bool shown = editor->isVisible();
    editor->setParent(this, Qt::Dialog);
    if (shown) editor->show();
  }
}

void PoPrintMonitorWindow::setPreviewShown(bool shown) {
  toggle->setChecked(shown);
  toggle->setArrowType(shown ? Qt::RightArrow : Qt::LeftArrow);
  preview->setVisible(shown);
  pagePanel->setVisible(shown);
  if (shown) {
    requestedKey.clear();
    refreshPreview();
  }
  fitContents();
}

// Room for the page (or, hidden, for its button) beside the rows, as tall
// as the rows.
// The rows' room, within the screen: what is taller scrolls. Set as the
// rows area's width and least height, so the window grows with the rows
// (a column unfolded) as far as the screen lets it.
QSize PoPrintMonitorWindow::fitRows() {
  QWidget* rowsBox = rowsArea->widget();
  // The reason of a failed Accept wraps to the rows' width.
  int width = dialogWindow ? dialogWindow->sizeHint().width() : 0;
  failure->setFixedWidth(std::max(width, 200));
  rowsBox->layout()->activate();
  QSize rows(std::max(width, failure->isHidden() ? 0 : 200), rowsBox->sizeHint().height());
  QSize space = screenSpace();
  if (rows.height() > space.height()) {
    rows.setHeight(space.height());
    rows.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rowsArea);
  }
  rowsArea->setFixedWidth(rows.width());
  rowsArea->setMinimumHeight(rows.height());
  return rows;
}

QSize PoPrintMonitorWindow::screenSpace() const {
  QSize space = screen() ? screen()->availableGeometry().size()
                         : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return space - (frameGeometry().size() - geometry().size());
}

void PoPrintMonitorWindow::fitContents() {
  QSize rows = fitRows();
  QSize side = isPreviewShown() ? preview->sizeHint() : toggle->sizeHint();
  if (isPreviewShown()) side.rheight() += pagePanel->sizeHint().height();
  QSize size(rows.width() + side.width() + 12,
             std::max(rows.height(), isPreviewShown() ? side.height() : 0));
  resize(size.boundedTo(screenSpace()));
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
  pagePanel->follow();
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
  pagePanel->sceneChanged();
  requestPicture();
}

void PoPrintMonitorWindow::closeEvent(QCloseEvent* event) {
  if (!dialog) {
    QWidget::closeEvent(event);
    return;
  }
  dialog->closeWindowByUser();
  if (dialog && dialog->isVisible()) {
    event->ignore();
    return;
  }
  event->accept();
  end(CANCELLED);
}

bool PoPrintMonitorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialogWindow) {
    switch (event->type()) {
      case QEvent::ShowToParent: show(); break;
      case QEvent::HideToParent: hide(); break;
      case QEvent::WindowTitleChange: setWindowTitle(dialogWindow->windowTitle()); break;
      // A column folded or unfolded: the rows take their new room.
      case QEvent::Resize: fitRows(); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PoPrintMonitorWindow::dialogDestroyed(PoXtDialog*) {
  dialog = nullptr;
  end(CANCELLED);
  poll.stop();
  // The view deletes the dialog window later: it is no longer this window's.
  if (dialogWindow) {
    dialogWindow->removeEventFilter(this);
    dialogWindow->setParent(nullptr);
    dialogWindow = nullptr;
  }
  hide();
}
