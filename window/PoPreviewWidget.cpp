// PoPreviewWidget: the desk, the sheet, the margins, the caption and the busy mark.
#include "window/PoPreviewWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int margin = 16;      // desk around the sheet, pixels
constexpr int captionHeight = 22;

}  // namespace

// The minimum size leaves 128 by 146 pixels for the sheet once the desk and the caption are taken
// off.
PoPreviewWidget::PoPreviewWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The picture is kept: until the next one arrives, the old one is stretched into the new sheet's
// rectangle.
void PoPreviewWidget::setPage(const VectorPageGeometry& value) {
  page = value;
  update();
}

void PoPreviewWidget::setPicture(const QImage& value, const QString& reason) {
  picture = value;
  error = reason;
  update();
}

void PoPreviewWidget::setBusy(bool value) {
  busy = value;
  update();
}

void PoPreviewWidget::setCaption(const QString& value) {
  caption = value;
  // The tooltip is set only when the caption is cut; an empty one removes it. The cut depends on
  // the width, so resizeEvent makes the same test.
  setToolTip(shownCaption() == caption ? QString() : caption);
  update();
}

QString PoPreviewWidget::shownCaption() const {
  return fontMetrics().elidedText(caption, Qt::ElideRight, std::max(0, width() - 2 * margin));
}

// Centres the paper in the space left by the desk and the caption, at the smaller of the two
// scales so that it fits both ways. A 210 x 297 mm page in a 380 x 500 widget has 348 x 446
// pixels: min(1.66, 1.50) gives a sheet of about 315 x 446.
QRectF PoPreviewWidget::sheetRect() const {
  // At least 1 mm, so an empty page does not divide by zero below.
  double paperWidth = std::max(1.0f, page.paperRight - page.paperLeft);
  double paperHeight = std::max(1.0f, page.paperTop - page.paperBottom);
  QRectF space(margin, margin, width() - 2 * margin, height() - 2 * margin - captionHeight);
  // A widget smaller than its desk gives a negative space; the scale stops at 0 and the sheet is
  // empty.
  double scale = std::max(0.0, std::min(space.width() / paperWidth, space.height() / paperHeight));
  QSizeF size(paperWidth * scale, paperHeight * scale);
  return QRectF(space.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

double PoPreviewWidget::fittingScale() const {
  double paperWidth = std::max(1.0f, page.paperRight - page.paperLeft);
  return sheetRect().width() / paperWidth * devicePixelRatioF();
}

void PoPreviewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setToolTip(shownCaption() == caption ? QString() : caption);
  emit resized();
}

void PoPreviewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x8a, 0x8f, 0x96));
  QRectF sheet = sheetRect();
  p.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 90));
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(sheet, picture);
  } else {
    p.fillRect(sheet, Qt::white);
  }

  // The drawing area, its margins around it: mm on the paper to the sheet.
  double scale = sheet.width() / std::max(1.0f, page.paperRight - page.paperLeft);
  // Paper heights grow upwards and widget ones downwards, so the top is measured from paperTop:
  // 297 - 287 = 10 mm lies 15 pixels below the sheet's edge at scale 1.5.
  QRectF area(sheet.left() + (page.areaLeft - page.paperLeft) * scale,
              sheet.top() + (page.paperTop - page.areaTop()) * scale, page.areaWidth * scale,
              page.areaHeight * scale);
  area = area.normalized();
  QPen dashed(QColor(0x30, 0x70, 0xd0), 1, Qt::DashLine);
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);
  // The picture's up side: a small arrow inside the area, pointing up the
  // picture (to the left of the paper in landscape).
  QPointF centre = area.topLeft() + QPointF(10, 10);
  QPainterPath arrow;
  if (page.landscape) {
    centre = area.bottomLeft() + QPointF(10, -10);
    arrow.moveTo(centre + QPointF(-5, 0));
    arrow.lineTo(centre + QPointF(3, -4));
    arrow.lineTo(centre + QPointF(3, 4));
  } else {
    arrow.moveTo(centre + QPointF(0, -5));
    arrow.lineTo(centre + QPointF(-4, 3));
    arrow.lineTo(centre + QPointF(4, 3));
  }
  arrow.closeSubpath();
  p.fillPath(arrow, QColor(0x30, 0x70, 0xd0));

  // Painted after the picture and the outline, so the veil dims both; the error comes later still
  // and stays readable.
  if (busy) {
    p.fillRect(sheet, QColor(255, 255, 255, 110));
    QRectF mark(sheet.right() - 96, sheet.top() + 6, 90, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20, 200));
    p.drawRoundedRect(mark, 6, 6);
    p.setPen(Qt::white);
    p.drawText(mark, Qt::AlignCenter, tr("Drawing..."));
  }
  if (!error.isEmpty()) {
    p.setPen(QColor(0xa0, 0x10, 0x10));
    p.drawText(sheet.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, error);
  }
  p.setPen(Qt::white);
  p.drawText(QRectF(margin, height() - margin - captionHeight + 4, width() - 2 * margin,
                    captionHeight),
             Qt::AlignHCenter | Qt::AlignTop, shownCaption());
}
