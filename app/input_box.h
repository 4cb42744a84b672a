#pragma once
// The input box: a plain text editor with a limit on its length, as the text boxes of the
// window have one and QPlainTextEdit has none. Typing, pasting, dropping text and committing
// input-method text are cut to the room left; text the program sets goes through
// ReplaceContent, which cuts it the same way.
//
// Lengths count UTF-16 code units, each paragraph end counting one.

#include <QPlainTextEdit>

namespace morivane {

class CInputBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CInputBox(QWidget* parent = nullptr);

  void SetTextLimit(int limit);
  int TextLimit() const { return m_textLimit; }
  int TextLength() const;
  // Replaces the whole content, cut to the limit; clears the undo history.
  void ReplaceContent(const QString& text);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // How many units an insertion may add now, replacing the current selection.
  int Room() const;

  int m_textLimit = 32767;
};

}  // namespace morivane
