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

// One or several existing files, and the encoding to read them in ("Auto" preselected).
class COpenFilesDialog final : public QFileDialog {
  Q_OBJECT

 public:
  explicit COpenFilesDialog(QWidget* parent = nullptr);
  // The chosen encoding's name for LoadTextFiles.
  std::string Encoding() const;

 private:
  QComboBox* m_encodingCombo;
};

// A file to save the rows in; its type (TSV, CSV, JSON) is the chosen filter, whose suffix is
// added to a name typed without one.
class CSaveRowsDialog final : public QFileDialog {
  Q_OBJECT

 public:
  explicit CSaveRowsDialog(QWidget* parent = nullptr);
  const RowFileType& Type() const;
};

}  // namespace morivane
