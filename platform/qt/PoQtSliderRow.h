// PoQtSliderRow: an integer or real slider as a QSlider with its value beside it and a coloured
// groove.
#pragma once

#include <QString>

#include "qt/PoQtElementRow.h"

class QLabel;
class QSlider;

// An integer slider's positions are its values. A real slider's range is cut
// into realSteps positions. A slider in trigger mode 1 reports its value when
// released (while it is dragged only the value beside it follows) or when the
// keyboard, the wheel or a click in the groove moves it; in trigger mode 0 it
// reports every move. Nothing is reported when the position is the one the
// element already shows.
//
// The colours given by setAppearance fill the groove as a gradient through
// them, evenly spaced; without colours the style's own groove is drawn.
class PoQtSliderRow : public PoQtElementRow {
public:
  static constexpr int realSteps = 1000;

  PoQtSliderRow(PoQtDialogWindow* window, const PoXtElementData& element);

  // The style sheet that paints the groove with these colours ("" for none).
  static QString grooveStyleSheet(const PoXtElementData& slider);

private:
  void showElement(const PoXtElementData& element) override;
  void moved(int position);
  void commit(int position);
  int positionOf(const PoXtElementData& element) const;
  QString textAt(int position) const;

  PoXtElementData::Kind kind;
  QSlider* slider;
  QLabel* valueText;
  QString grooveShown;
  int triggerMode = 1;
  // The range shown, kept to turn positions into values.
  double min = 0, max = 1;
  int decimals = 0;
};
