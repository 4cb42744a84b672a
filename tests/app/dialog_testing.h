#pragma once
// Helpers for driving the real main dialog: finding its controls, reading the log box and the
// list, dropping files, and answering the message boxes a step raises.

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "input_box.h"
#include "main_dlg.h"
#include "phrase_engine.h"
#include "view/kwic_list_ctrl.h"
#include "view/qt_text.h"

namespace morivane::testing {

// The texts of one row as the list holds it.
struct RowTexts {
  int id;
  std::u16string left;
  std::u16string phrase;
  std::u16string right;
  bool operator==(const RowTexts&) const = default;
};
std::vector<RowTexts> Texts(const std::vector<KwicRow*>& rows);
// The rows a fresh engine makes of text, the reference for what the dialog must show.
std::vector<RowTexts> ReferenceRows(std::u16string_view text, LanguageMode mode,
                                    bool removeDuplicates, bool removeIncluded);
void PrintTo(const RowTexts& row, std::ostream* os);

using morivane::ToQString;
using morivane::ToU16;

// Pastes text into box at its cursor through the real clipboard.
void PasteInto(QPlainTextEdit* box, const QString& text);

// The dialog, shown, with its controls.
struct Dialog {
  Dialog();
  ~Dialog();

  // The log box's lines, without their line ends.
  QStringList LogLines() const;
  // Clicks Extract with the mouse; the run is over when it returns.
  void ClickExtract();
  // Clicks control with the mouse and waits until the run or rebuild it started has ended.
  void ClickAndWait(QWidget* control);
  // Waits until no run is in progress; false if one still is after timeoutMs.
  bool WaitForRun(int timeoutMs = 120000);
  // Replaces the input box's content the way a paste does (through the clipboard).
  void Paste(const QString& text);
  // Sends a drag-enter and a drop of urls to target (the dialog itself when null). Returns
  // whether the drop was accepted; does not wait for the work it starts.
  bool Drop(const QList<QUrl>& urls, QWidget* target = nullptr);
  // Drops urls and waits until the run it starts has written its two lines.
  void DropAndWait(const QList<QUrl>& urls, QWidget* target = nullptr);
  std::vector<RowTexts> ListRows() const { return Texts(list->DisplayRows()); }

  std::unique_ptr<CMainDlg> dlg;
  QPlainTextEdit* logBox;
  CKWICListCtrl* list;
  QCheckBox* removeDuplicatesCheck;
  CInputBox* inputBox;
  QPushButton* extractButton;
  QComboBox* modeCombo;
  QCheckBox* removeIncludedCheck;
  QProgressBar* progressBar;
  QPushButton* cancelButton;
};

// Answers every message box that becomes the active modal widget while it lives, recording
// what it showed, and presses its OK button.
class MessageBoxCloser : public QObject {
 public:
  struct Seen {
    QString caption;
    QString text;
    bool hasOwner;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };

  MessageBoxCloser();
  std::vector<Seen> seen;

 private:
  void Poll();
  QTimer m_timer;
};

// Files in a temporary folder.
class TempFiles {
 public:
  QString Write(const QString& name, const QByteArray& bytes);
  QString Folder(const QString& name);

 private:
  QTemporaryDir m_dir;
};

// UTF-16LE bytes of text, with the FF FE mark in front.
QByteArray Utf16LeWithMark(std::u16string_view text);

// Matches the timing line's format: seconds with six decimals.
bool IsTimingLine(const QString& line);
// The seconds a timing line gives.
double TimingLineSeconds(const QString& line);

}  // namespace morivane::testing
