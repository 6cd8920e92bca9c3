// PoQtEditTextRow: shows a text element and reports the text the user commits.
#include "qt/PoQtEditTextRow.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "toolkit/PoXtEditTextData.h"

// Shows the element's text in a line edit and writes it back once editing finishes, then reports
// it. The base's update blocks the edit's signals around showElement, so a text that comes from
// the dialog is not taken for the user's.
PoQtEditTextRow::PoQtEditTextRow(PoQtDialogWindow* window, const PoXtElementData&)
    : PoQtElementRow(window, true), edit(new QLineEdit(parentWidget())) {
  setField(edit, edit);
  connect(edit, &QLineEdit::editingFinished, this, &PoQtEditTextRow::committed);
}

void PoQtEditTextRow::showElement(const PoXtElementData& element) {
  const auto& text = static_cast<const PoXtEditTextData&>(element);
  QString shown = QString::fromUtf8(text.getString());
  // setText moves the cursor to the end and clears the undo history, so an update that brings the
  // same text must not reach it.
  if (edit->text() != shown) edit->setText(shown);
  int characters = std::max(1, text.getWidth());
  if (characters == widthShown) return;
  widthShown = characters;
  // Room for that many digits plus the frame and margins the style draws.
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame()
                         ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                         : 0;
  QFontMetrics metrics = edit->fontMetrics();
  QSize content(metrics.horizontalAdvance(QLatin1Char('0')) * characters + 6, metrics.height());
  edit->setFixedWidth(
      edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width());
}

void PoQtEditTextRow::committed() {
  auto* text = static_cast<PoXtEditTextData*>(currentElement(PoXtElementData::EDIT_TEXT));
  if (!text) return;
  QByteArray typed = edit->text().toUtf8();
  // Leaving the field after Enter can finish editing a second time; the element then already holds
  // the text and nothing more is reported.
  if (typed == text->getString()) return;
  text->setString(typed.constData());
  reportEdit();
}
