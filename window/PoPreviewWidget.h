// PoPreviewWidget: the sheet of paper with the drawing on it, its margins, and a busy mark while a new picture is drawn.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "vectorize/VectorPageGeometry.h"

// Shows the newest picture of the whole sheet scaled into the widget on a
// grey desk, with a shadow, the drawing area's outline (dashed, so the
// margins show) and an arrow on the picture's up side (which turns with the
// orientation); below it a caption (the sheet's size and what the format
// holds). While a newer picture is drawn the old one stays, dimmed, under a
// "Drawing..." mark; when the page cannot be drawn the reason is shown.
class PoPreviewWidget : public QWidget {
  Q_OBJECT

public:
  explicit PoPreviewWidget(QWidget* parent = nullptr);

  // The page the next pictures show; the outline follows it at once.
  void setPage(const VectorPageGeometry& page);
  void setPicture(const QImage& picture, const QString& error);
  void setBusy(bool busy);
  void setCaption(const QString& caption);
  // The caption as it is drawn: cut short with an ellipsis where the widget
  // is too narrow for it (the whole of it is the widget's tooltip then).
  QString shownCaption() const;
  bool isBusy() const { return busy; }
  const QImage& getPicture() const { return picture; }

  // Pixels per millimetre at which the sheet fills the widget (device pixels).
  double fittingScale() const;

  QSize sizeHint() const override { return QSize(380, 500); }

signals:
  // The widget's size changed: a picture of a new scale is due.
  void resized();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QRectF sheetRect() const;

  VectorPageGeometry page;
  QImage picture;
  QString error;
  QString caption;
  bool busy = false;
};
