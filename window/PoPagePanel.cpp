// PoPagePanel: the controls, their layout sent through the page set-up, and the monitor's page shown back.
#include "window/PoPagePanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

#include "monitor/PoPrintMonitor.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorPaperSize.h"

namespace {

// Turns the paper, margin, orientation and scale controls into a layout that is applied to the
// monitor at once, and shows the monitor's page back in them. An edit runs changed, which builds
// the layout, hands it to the page set-up and shows the reason if it is refused. In the other
// direction, follow compares the action's page with the one last seen and refills the controls
// when they differ. Two members keep the directions apart: showing mutes changed while controls
// are being filled, and known holds the page as last set or shown.
QDoubleSpinBox* lengthField(double maximum) {
  auto* field = new QDoubleSpinBox;
  field->setRange(0, maximum);
  field->setDecimals(1);
  field->setSuffix(QStringLiteral(" mm"));
  // Without keyboard tracking a typed 210 arrives as one change when the entry is finished, not as
  // 2, 21 and 210, each of which would be applied to the monitor.
  field->setKeyboardTracking(false);
  return field;
}

// Sheet sizes are held in millimetres, so a name that does not start with A has them divided by
// 25.4 for its entry: 215.9 reads as 8.5 in.
QString sheetText(const VectorPaperSize& sheet) {
  const bool inches = sheet.name[0] != 'A';
  QString name = QString::fromLatin1(sheet.name);
  if (name == QLatin1String("Tabloid")) name = QStringLiteral("Tabloid / ANSI B");
  if (inches)
    return QStringLiteral("%1 (%2 x %3 in)").arg(name).arg(sheet.width / 25.4).arg(sheet.height / 25.4);
  return QStringLiteral("%1 (%2 x %3 mm)").arg(name).arg(sheet.width).arg(sheet.height);
}

}  // namespace

// The comparison is exact because both sides are floats read from the action, with no arithmetic
// in between.
bool PoPagePanel::Page::operator==(const Page& other) const {
  for (int i = 0; i < 5; ++i)
    if (values[i] != other.values[i]) return false;
  return true;
}

PoPagePanel::PoPagePanel(PoPrintMonitor* monitor, QWidget* parent)
    : QWidget(parent),
      monitor(monitor),
      setup(std::make_unique<PoPageSetup>(*monitor)),
      paper(new QComboBox),
      orientation(new QComboBox),
      paperWidth(lengthField(10000)),
      paperHeight(lengthField(10000)),
      marginX(lengthField(5000)),
      marginY(lengthField(5000)),
      scale(new QComboBox),
      unit(new QComboBox),
      status(new QLabel) {
  int count = 0;
  const VectorPaperSize* sheets = VectorPaperSize::all(&count);
  // Each entry carries its index in the sheet table, which changed uses to look the size up again.
  // Custom carries -1 and must stay last, since showLayout takes the last entry for it.
  for (int i = 0; i < count; ++i) paper->addItem(sheetText(sheets[i]), i);
  paper->addItem(tr("Custom"), -1);
  orientation->addItem(tr("Portrait"));
  orientation->addItem(tr("Landscape"));
  scale->addItem(tr("Fit to the drawing area"), 0.0);
  for (const char* ratio : {"1:1", "1:2", "1:5", "1:10", "1:20", "1:50", "1:100", "2:1", "5:1",
                            "10:1"}) {
    double value = 0;
    // The ratio becomes paper length over model length: 1:2 gives 0.5 and 5:1 gives 5.
    PoPageSetup::parseScale(ratio, value, nullptr);
    scale->addItem(QString::fromLatin1(ratio), value);
  }
  unit->addItem(tr("Unit not known"), 0.0);
  unit->addItem(tr("Model in mm"), 1.0);
  unit->addItem(tr("Model in cm"), 10.0);
  unit->addItem(tr("Model in m"), 1000.0);
  unit->addItem(tr("Model in inches"), 25.4);
  // The choices take the width the preview gives them, their longest
  // entries shown whole in their lists.
  for (QComboBox* choice : {paper, orientation, scale, unit}) {
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(6);
  }
  status->setWordWrap(true);
  status->setStyleSheet(QStringLiteral("color: #b00000"));
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status->hide();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 6, 0, 0);
  grid->addWidget(new QLabel(tr("Paper")), 0, 0);
  grid->addWidget(paper, 0, 1);
  grid->addWidget(orientation, 0, 2);
  grid->addWidget(new QLabel(tr("Size")), 1, 0);
  grid->addWidget(paperWidth, 1, 1);
  grid->addWidget(paperHeight, 1, 2);
  grid->addWidget(new QLabel(tr("Margins")), 2, 0);
  grid->addWidget(marginX, 2, 1);
  grid->addWidget(marginY, 2, 2);
  grid->addWidget(new QLabel(tr("Drawing")), 3, 0);
  grid->addWidget(scale, 3, 1);
  grid->addWidget(unit, 3, 2);
  grid->addWidget(status, 4, 0, 1, 3);
  grid->setColumnStretch(1, 4);
  grid->setColumnStretch(2, 3);
  paperWidth->setToolTip(tr("Width of the sheet"));
  paperHeight->setToolTip(tr("Height of the sheet"));
  marginX->setToolTip(tr("Margin at the left and the right"));
  marginY->setToolTip(tr("Margin at the bottom and the top"));
  scale->setToolTip(tr("The drawing fills the sheet within the margins, or shows the model at "
                       "a fixed scale (in perspective, in the plane through its centre)"));

  // The controls are connected after they are filled, because adding the first entry to an empty
  // combo box already signals a change.
  auto onChange = [this] { changed(); };
  connect(paper, &QComboBox::currentIndexChanged, this, onChange);
  connect(orientation, &QComboBox::currentIndexChanged, this, onChange);
  connect(scale, &QComboBox::currentIndexChanged, this, onChange);
  connect(unit, &QComboBox::currentIndexChanged, this, [this] {
    setup->setModelUnit(unit->currentData().toDouble());
    // With Fit chosen the unit has no part in the page, so a new unit is just stored.
    if (scale->currentIndex() > 0) changed();
  });
  for (QDoubleSpinBox* field : {paperWidth, paperHeight, marginX, marginY})
    connect(field, &QDoubleSpinBox::valueChanged, this, onChange);

  if (monitor->getAction()) showLayout(PoPageSetup::current(*monitor->getAction()));
  known = pageNow();
}

PoPagePanel::~PoPagePanel() = default;

void PoPagePanel::setModelUnit(double millimetresPerUnit) {
  setup->setModelUnit(millimetresPerUnit);
  QSignalBlocker block(unit);
  int index = 0;
  // The search starts after the entry for an unknown unit, which stays chosen for 0. A positive
  // unit not in the list, such as 304.8, gets an entry of its own, and a later call with the same
  // value finds that entry.
  for (int i = 1; i < unit->count(); ++i)
    if (std::fabs(unit->itemData(i).toDouble() - millimetresPerUnit) < 1e-9) index = i;
  if (index == 0 && millimetresPerUnit > 0) {
    unit->addItem(tr("Model in %1 mm").arg(millimetresPerUnit), millimetresPerUnit);
    index = unit->count() - 1;
  }
  unit->setCurrentIndex(index);
}

PoPageLayout PoPagePanel::layout() const {
  PoPageLayout layout;
  layout.paperWidth = paperWidth->value();
  layout.paperHeight = paperHeight->value();
  layout.marginX = marginX->value();
  layout.marginY = marginY->value();
  layout.orientation = orientation->currentIndex() == 1 ? PoPageLayout::LANDSCAPE
                                                        : PoPageLayout::PORTRAIT;
  // An index of -1, no entry chosen, counts as Fit too.
  layout.fit = scale->currentIndex() <= 0;
  layout.scale = layout.fit ? 1 : scale->currentData().toDouble();
  return layout;
}

QString PoPagePanel::problem() const { return status->text(); }

void PoPagePanel::changed() {
  if (showing) return;
  int sheet = paper->currentData().toInt();
  paperWidth->setEnabled(sheet < 0);
  paperHeight->setEnabled(sheet < 0);
  if (sheet >= 0) {
    int count = 0;
    const VectorPaperSize* sheets = VectorPaperSize::all(&count);
    // Unblocked, the new width would be applied together with the old height before the height is
    // set.
    QSignalBlocker blockWidth(paperWidth), blockHeight(paperHeight);
    paperWidth->setValue(sheets[sheet].width);
    paperHeight->setValue(sheets[sheet].height);
  }
  std::string error;
  bool set = setup->apply(layout(), &error);
  status->setText(set ? QString() : QString::fromStdString(error));
  status->setVisible(!set);
  // Taken after a refusal as well, so that follow does not mistake the panel's own edit for an
  // outside one, which would put the scale back to Fit and wipe the message.
  known = pageNow();
}

void PoPagePanel::follow() {
  if (!monitor->getAction()) return;
  Page now = pageNow();
  if (now == known) return;
  known = now;
  showLayout(PoPageSetup::current(*monitor->getAction()));
  status->clear();
  status->hide();
}

void PoPagePanel::showLayout(const PoPageLayout& layout) {
  showing = true;
  int index = paper->count() - 1;
  int count = 0;
  const VectorPaperSize* sheets = VectorPaperSize::all(&count);
  // A drawing of 190 x 277 mm starting at 10, 10 makes a sheet of 210 x 297. The 0.05 tolerance is
  // half the last decimal the fields show. Width and height are not swapped in the match, so a
  // turned sheet falls to Custom unless it is listed that way.
  for (int i = 0; i < count; ++i)
    if (std::fabs(sheets[i].width - layout.paperWidth) < 0.05 &&
        std::fabs(sheets[i].height - layout.paperHeight) < 0.05)
      index = i;
  paper->setCurrentIndex(index);
  paperWidth->setEnabled(index == paper->count() - 1);
  paperHeight->setEnabled(index == paper->count() - 1);
  paperWidth->setValue(layout.paperWidth);
  paperHeight->setValue(layout.paperHeight);
  marginX->setValue(layout.marginX);
  marginY->setValue(layout.marginY);
  orientation->setCurrentIndex(layout.orientation == PoPageLayout::LANDSCAPE ? 1 : 0);
  // The action's settings hold an area and no scale, so a page read back is shown as Fit with
  // whatever margins it has.
  scale->setCurrentIndex(0);
  showing = false;
}

// Without an action the default page is returned, whose orientation is -1.
PoPagePanel::Page PoPagePanel::pageNow() const {
  Page page;
  if (const SoVectorizeAction* action = monitor->getAction()) {
    SbVec2f size = action->getDrawingDimensions(), start = action->getStartPosition();
    page.values[0] = size[0];
    page.values[1] = size[1];
    page.values[2] = start[0];
    page.values[3] = start[1];
    page.values[4] = action->getOrientation();
  }
  return page;
}
