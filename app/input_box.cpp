#include "input_box.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace morivane {

namespace {

// Inserted text turns each CR LF pair, lone CR and LF into one paragraph end; count it so.
QString AsParagraphs(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

CInputBox::CInputBox(QWidget* parent) : QPlainTextEdit(parent) {}

void CInputBox::SetTextLimit(int limit) { m_textLimit = std::max(0, limit); }

int CInputBox::TextLength() const {
  return document()->characterCount() - 1;  // the document's own last paragraph end
}

bool CInputBox::ReplaceContent(const QString& text) {
  LeaveCollection();
  const QString paragraphs = AsParagraphs(text);
  setPlainText(paragraphs.left(m_textLimit));
  return paragraphs.size() > m_textLimit;
}

void CInputBox::ShowCollection(const QString& summary) {
  setPlainText(summary);
  setReadOnly(true);
  m_holdsCollection = true;
}

void CInputBox::LeaveCollection() {
  if (!m_holdsCollection) return;
  m_holdsCollection = false;
  setReadOnly(false);
  clear();
  emit CollectionLeft();
}

int CInputBox::Room() const {
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  return std::max(0, m_textLimit - (TextLength() - selected));
}

void CInputBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString text = AsParagraphs(source->text());
  const int room = Room();
  if (text.size() <= room) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData cut;
  cut.setText(text.left(room));
  QPlainTextEdit::insertFromMimeData(&cut);
  QApplication::beep();
}

void CInputBox::keyPressEvent(QKeyEvent* event) {
  if (m_holdsCollection) {
    const QString typed = event->text();
    const bool edits =
        event->matches(QKeySequence::Paste) || event->key() == Qt::Key_Backspace ||
        event->key() == Qt::Key_Delete ||
        (!typed.isEmpty() &&
         (typed.front().isPrint() || event->key() == Qt::Key_Return ||
          event->key() == Qt::Key_Enter) &&
         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
    if (edits) LeaveCollection();
  }
  const QString text = event->text();
  const bool inserts =
      !isReadOnly() && !text.isEmpty() &&
      (text.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
       (event->key() == Qt::Key_Tab && !tabChangesFocus())) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (inserts && Room() == 0) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CInputBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  const int room = Room();
  if (commit.size() > room) {
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(commit.left(room), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    QApplication::beep();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace morivane
