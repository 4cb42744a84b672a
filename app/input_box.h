#pragma once
// The input box: a plain text editor with a limit on its length, as the text boxes of the
// window have one and QPlainTextEdit has none. Typing, pasting, dropping text and committing
// input-method text are cut to the room left; text the program sets goes through
// ReplaceContent, which cuts it the same way.
//
// Lengths count UTF-16 code units, each paragraph end counting one.
//
// The box can stand for a collection of files instead of a text (ShowCollection): it shows a
// description, read-only, until the user types or pastes into it, which turns it back into an
// empty editable text box before the key takes effect, or until ReplaceContent; either way it
// announces CollectionLeft.

#include <QPlainTextEdit>

namespace morivane {

class CInputBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CInputBox(QWidget* parent = nullptr);

  void SetTextLimit(int limit);
  int TextLimit() const { return m_textLimit; }
  int TextLength() const;
  // Replaces the whole content, cut to the limit; clears the undo history. Leaves a collection.
  // True when the limit cut the text.
  bool ReplaceContent(const QString& text);

  // Shows summary (not cut to the limit) read-only, in place of a text.
  void ShowCollection(const QString& summary);
  bool HoldsCollection() const { return m_holdsCollection; }

 signals:
  void CollectionLeft();

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // How many units an insertion may add now, replacing the current selection.
  int Room() const;
  void LeaveCollection();

  int m_textLimit = 32767;
  bool m_holdsCollection = false;
};

}  // namespace morivane
