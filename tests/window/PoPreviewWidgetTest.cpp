// The preview widget's caption: cut short in a narrow preview, whole in its tooltip.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>

#include "window/PoPreviewWidget.h"

namespace {

TEST(PreviewWidget, ACaptionTooLongForANarrowPreviewIsCutShortAndWholeInItsTooltip) {
  PoPreviewWidget preview;
  VectorPageGeometry page = VectorPageGeometry::of(SbVec2f(190, 277), SbVec2f(10, 10), true, 0.35f);
  preview.setPage(page);
  const QString caption = QStringLiteral("210 x 297 mm, landscape \u2014 hidden lines removed, 8 pens");
  preview.resize(160, 300);
  preview.show();
  preview.setCaption(caption);
  QString shown = preview.shownCaption();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // The caption has to leave 16 pixels free on either side, so the cut text, ellipsis included,
  // may take up to 160 - 32 = 128 pixels.
  EXPECT_LE(preview.fontMetrics().horizontalAdvance(shown), 160 - 2 * 16);
  EXPECT_EQ(preview.toolTip(), caption);
  QDir().mkpath(SCREENSHOT_DIR);
  preview.grab().save(SCREENSHOT_DIR "/PreviewNarrowCaption.png");

  preview.resize(900, 600);
  // Lets whatever the resize left in the event queue run before the caption is read back.
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.shownCaption(), caption);
  // The tooltip is tied to the cut: once 900 pixels hold the caption whole, it has to be empty
  // again.
  EXPECT_EQ(preview.toolTip(), "");
}

}  // namespace
