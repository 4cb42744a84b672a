#pragma once
// CStopWordsDialog, the small editor of the stop-word list that the filter bar's "Stop words…"
// opens: the list as text, one word a line (ParseStopWords, model/stop_words.h, reads it), a
// Load… button that reads a file through File ▸ Open…'s dialog and decoder (its encoding
// choice included) into the editor, and Clear. It is not modal: every change is reported as it
// is made, so the filter applies while the list is edited. The list lives as long as the
// dialog, shown or hidden. It holds no parsing of its own.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace morivane {

inline constexpr char kStopWordsDialogName[] = "stopWordsDialog";
inline constexpr char kStopWordsEditorName[] = "stopWordsEditor";
inline constexpr char kStopWordsLoadName[] = "stopWordsLoad";
inline constexpr char kStopWordsClearName[] = "stopWordsClear";
inline constexpr char kStopWordsCountName[] = "stopWordsCount";

class CStopWordsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit CStopWordsDialog(QWidget* parent = nullptr);

  // The words of the list as it stands.
  std::vector<std::u16string> Words() const;
  // Puts words in the editor in place of the list, one a line.
  void SetWords(const std::vector<std::u16string>& words);
  // Asks for a file with the Open dialog and puts its text in the editor in place of the list;
  // a file that cannot be read or decoded is a message box and the list stays as it was.
  void Load();

 signals:
  // The list changed (typed, loaded or cleared).
  void Edited();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Every text in the current language (at construction and on LanguageChange).
  void Retranslate();
  void ShowCount();

  QPlainTextEdit* m_editor;
  QPushButton* m_load;
  QPushButton* m_clear;
  QLabel* m_count;
  QLabel* m_explanation;
};

}  // namespace morivane
