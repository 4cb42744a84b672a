#pragma once
// The two file dialogs of the File menu. Both are Qt's own widget dialogs (not the desktop's
// native ones), so the Open dialog can carry its encoding choice and tests can drive both.

#include <QFileDialog>
#include <string>

#include "rows_file.h"

class QComboBox;

namespace morivane {

inline constexpr char kOpenFilesDialogName[] = "openFilesDialog";
inline constexpr char kEncodingComboName[] = "encodingCombo";
inline constexpr char kSaveRowsDialogName[] = "saveRowsDialog";

// One or several existing files, and the encoding to read them in. It opens in the folder and
// with the encoding of the last accepted Open dialog (remembered with QSettings across
// sessions; "Auto" and the working folder before the first), a folder that has gone excepted.
class COpenFilesDialog final : public QFileDialog {
  Q_OBJECT

 public:
  explicit COpenFilesDialog(QWidget* parent = nullptr);
  // The chosen encoding's name for LoadTextFiles.
  std::string Encoding() const;
  // Accepted, it remembers the chosen files' folder and the encoding.
  void done(int result) override;

 private:
  QComboBox* m_encodingCombo;
};

// A file to save the rows (or the expression table) in. Its type (TSV, CSV, JSON) is the one
// the typed name's extension asks for (RowFileTypeOfName), and the file-type choice follows it
// as the name is typed; a name without a known extension takes the chosen type, whose suffix
// is added to a name typed without one. The title and the default name say what is saved.
class CSaveRowsDialog final : public QFileDialog {
  Q_OBJECT

 public:
  enum class Subject { kRows, kExpressions };
  explicit CSaveRowsDialog(QWidget* parent = nullptr, Subject subject = Subject::kRows);
  const RowFileType& Type() const;

 private:
  void FollowTypedName(const QString& name);
};

}  // namespace morivane
