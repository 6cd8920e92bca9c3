// PoQtSliderRow: maps slider elements to QSlider positions, shows the value and paints the groove
// colours.
#include "qt/PoQtSliderRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "toolkit/PoXtIntSliderData.h"
#include "toolkit/PoXtRealSliderData.h"

namespace {

// The value as the dialog's numbers are written everywhere: "." whatever the
// locale.
QString numberText(double value, int decimals) {
  // Room for the largest float with six decimals: a sign, 39 digits, the point and the decimals
  // make 47 characters. A number too long for the buffer gives "?".
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return QStringLiteral("?");
  // to_chars writes no terminating zero, so the length comes from the end pointer.
  return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

QString colorName(const PoXtColor& color) {
  auto channel = [](float c) {
    // Channels outside 0 to 1 are cut to that range first; 0.5 gives 127.5, which rounds to 128.
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
  };
  return QStringLiteral("rgb(%1, %2, %3)")
      .arg(channel(color.r))
      .arg(channel(color.g))
      .arg(channel(color.b));
}

}  // namespace

PoQtSliderRow::PoQtSliderRow(PoQtDialogWindow* window, const PoXtElementData& element)
    : PoQtElementRow(window, true), kind(element.getKind()) {
  auto* box = new QWidget(parentWidget());
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  slider = new QSlider(Qt::Horizontal, box);
  slider->setMinimumWidth(180);
  slider->setFocusPolicy(Qt::StrongFocus);
  valueText = new QLabel(box);
  valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(slider, 1);
  layout->addWidget(valueText);
  // The layout places the box, while the slider is the focus widget: its signals are the ones
  // update must block and retire must disconnect.
  setField(box, slider);
  connect(slider, &QSlider::valueChanged, this, &PoQtSliderRow::moved);
  // In a drag that moved held back, this is the one report. Where every move was already reported,
  // commit finds the position unchanged and does nothing.
  connect(slider, &QSlider::sliderReleased, this, [this] { commit(slider->value()); });
}

QString PoQtSliderRow::grooveStyleSheet(const PoXtElementData& element) {
  const auto& colors = static_cast<const PoXtSliderData&>(element).getAppearanceColors();
  if (colors.empty()) return QString();
  QString fill;
  // A single colour is a plain fill; the stops below divide by the number of colours less one,
  // which would be zero here.
  if (colors.size() == 1) {
    fill = colorName(colors[0]);
  } else {
    fill = QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0");
    for (size_t i = 0; i < colors.size(); ++i) {
      // Three colours get the stops 0.0000, 0.5000 and 1.0000. numberText keeps the point that a
      // style sheet needs in any locale.
      double at = static_cast<double>(i) / static_cast<double>(colors.size() - 1);
      fill += QStringLiteral(", stop:%1 %2").arg(numberText(at, 4), colorName(colors[i]));
    }
    fill += QLatin1Char(')');
  }
  // A styled groove needs a styled handle too; the handle darkens with the
  // keyboard focus, which the style no longer shows by itself.
  // The slider is tall enough for the handle, which stands out of the groove.
  return QStringLiteral(
             "QSlider { min-height: 24px; }"
             "QSlider::groove:horizontal { height: 10px; border: 1px solid #6e6e6e;"
             " border-radius: 3px; background: %1; }"
             "QSlider::handle:horizontal { width: 10px; margin: -6px 0; border-radius: 3px;"
             " border: 1px solid #3c3c3c; background: #f2f2f2; }"
             "QSlider::handle:horizontal:focus { border: 2px solid #1d5fbf; background: #dce8fa; }")
      .arg(fill);
}

void PoQtSliderRow::showElement(const PoXtElementData& element) {
  double value = 0;
  int low = 0, high = 0;
  if (kind == PoXtElementData::INT_SLIDER) {
    const auto& data = static_cast<const PoXtIntSliderData&>(element);
    min = data.getMin();
    max = data.getMax();
    value = data.getValue();
    low = data.getMin();
    high = data.getMax();
    decimals = 0;
    // Taken in long long because the distance between two ints can overflow an int.
    long long range = static_cast<long long>(high) - low;
    slider->setSingleStep(1);
    // A tenth of the range, but at least 1 so that the page keys still move a short slider: a
    // range of 255 gives 25, a range of 5 gives 1.
    slider->setPageStep(static_cast<int>(std::clamp(range / 10, 1LL, 1000000LL)));
  } else {
    const auto& data = static_cast<const PoXtRealSliderData&>(element);
    min = data.getMin();
    max = data.getMax();
    value = data.getValue();
    // An empty range leaves the slider the single position 0.
    high = max > min ? realSteps : 0;
    // Enough decimals to tell one step from the next, at most "%f"'s six.
    double step = (max - min) / realSteps;
    // A range of 0 to 50 has steps of 0.05, so 1.3 is rounded up to 2 decimals. Steps of 1 or more
    // need none, and an empty range, which has no logarithm to take, shows 2.
    decimals = step > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 6) : 2;
    slider->setSingleStep(realSteps / 100);
    slider->setPageStep(realSteps / 10);
  }
  triggerMode = static_cast<const PoXtSliderData&>(element).getTriggerMode();
  // The range goes first, since QSlider cuts a value to the range it has at that moment. Both
  // calls can change the value, and only the blocked signals of update keep that from reaching
  // moved.
  slider->setRange(low, high);
  slider->setValue(positionOf(element));
  valueText->setText(numberText(value, decimals));
  // Wide enough for either end of the range, so the slider does not jump.
  QFontMetrics metrics = valueText->fontMetrics();
  int width = std::max({metrics.horizontalAdvance(numberText(min, decimals)),
                        metrics.horizontalAdvance(numberText(max, decimals)),
                        metrics.horizontalAdvance(valueText->text())});
  valueText->setMinimumWidth(width + 4);
  QString groove = grooveStyleSheet(element);
  // Setting a style sheet makes Qt restyle the widget, so updates that leave the colours alone
  // skip it.
  if (groove != grooveShown) {
    grooveShown = groove;
    slider->setStyleSheet(groove);
  }
}

int PoQtSliderRow::positionOf(const PoXtElementData& element) const {
  if (kind == PoXtElementData::INT_SLIDER) {
    const auto& data = static_cast<const PoXtIntSliderData&>(element);
    return std::clamp(data.getValue(), data.getMin(), data.getMax());
  }
  const auto& data = static_cast<const PoXtRealSliderData&>(element);
  // Written as a negation so that a limit that is not a number also ends here, before the
  // division.
  if (!(data.getMax() > data.getMin())) return 0;
  double at = (data.getValue() - data.getMin()) / (data.getMax() - data.getMin());
  // In a range of -1 to 1 the value 0.5 lies at 0.75, which is position 750. Values outside the
  // range go to the nearer end.
  return static_cast<int>(std::lround(std::clamp(at, 0.0, 1.0) * realSteps));
}

QString PoQtSliderRow::textAt(int position) const {
  if (kind == PoXtElementData::INT_SLIDER) return QString::number(position);
  // Uses the range kept by showElement: position 250 of 0 to 50 is 12.5, shown as "12.50".
  return numberText(min + (max - min) * position / realSteps, decimals);
}

void PoQtSliderRow::moved(int position) {
  // The text is set before the commit, whose callbacks may retire this row.
  valueText->setText(textAt(position));
  if (slider->isSliderDown() && triggerMode != 0) return;
  commit(position);
}

void PoQtSliderRow::commit(int position) {
  PoXtElementData* element = currentElement(kind);
  // Besides repeated reports this keeps a real value finer than a step: 0.12345 in 0 to 1 shows at
  // position 123, and committing 123 does not replace it with 0.123.
  if (!element || position == positionOf(*element)) return;
  if (kind == PoXtElementData::INT_SLIDER) {
    static_cast<PoXtIntSliderData*>(element)->setValue(position);
  } else {
    auto* real = static_cast<PoXtRealSliderData*>(element);
    // The last position takes the maximum itself, so rounding cannot miss it. Others are computed
    // in double: position 750 of -1 to 1 gives -1 + 2 * 750 / 1000 = 0.5.
    float value =
        position == realSteps
            ? real->getMax()
            : static_cast<float>(real->getMin() +
                                 (double(real->getMax()) - real->getMin()) * position / realSteps);
    real->setValue(value);
  }
  reportEdit();
}
