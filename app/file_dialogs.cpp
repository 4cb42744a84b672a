#include "file_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include "file_loading.h"

namespace morivane {

namespace {

constexpr char kOpenFolderKey[] = "openDialog/folder";
constexpr char kOpenEncodingKey[] = "openDialog/encoding";  // an OpenEncodings() name

}  // namespace

COpenFilesDialog::COpenFilesDialog(QWidget* parent)
    : QFileDialog(parent, tr("Open")), m_encodingCombo(new QComboBox(this)) {
  setObjectName(QLatin1String(kOpenFilesDialogName));
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFiles);
  setNameFilters({tr("Text files (*.txt)"), tr("All files (*)")});

  m_encodingCombo->setObjectName(QLatin1String(kEncodingComboName));
  const QSettings settings;
  const std::string remembered =
      settings.value(QLatin1String(kOpenEncodingKey)).toString().toStdString();
  int current = 0;
  for (const EncodingChoice& choice : OpenEncodings()) {
    if (choice.name == remembered) current = m_encodingCombo->count();
    m_encodingCombo->addItem(choice.label);
  }
  m_encodingCombo->setCurrentIndex(current);
  const QString folder = settings.value(QLatin1String(kOpenFolderKey)).toString();
  if (!folder.isEmpty() && QDir(folder).exists()) setDirectory(folder);
  // Qt's widget dialog lays itself out in a grid whose last rows are the file name and the
  // file type; the encoding goes in a row of its own below them, in the same two columns.
  auto* label = new QLabel(tr("&Encoding:"), this);
  label->setBuddy(m_encodingCombo);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(m_encodingCombo, row, 1);
  }
}

std::string COpenFilesDialog::Encoding() const {
  const int index = m_encodingCombo->currentIndex();
  const std::vector<EncodingChoice>& choices = OpenEncodings();
  return index >= 0 && index < static_cast<int>(choices.size())
             ? choices[static_cast<std::size_t>(index)].name
             : choices.front().name;
}

void COpenFilesDialog::done(int result) {
  if (result == QDialog::Accepted && !selectedFiles().isEmpty()) {
    QSettings settings;
    settings.setValue(QLatin1String(kOpenFolderKey),
                      QFileInfo(selectedFiles().constFirst()).absolutePath());
    settings.setValue(QLatin1String(kOpenEncodingKey), QString::fromStdString(Encoding()));
  }
  QFileDialog::done(result);
}

CSaveRowsDialog::CSaveRowsDialog(QWidget* parent, Subject subject)
    : QFileDialog(parent, subject == Subject::kExpressions ? tr("Save expressions as…")
                                                           : tr("Save rows as…")) {
  setObjectName(QLatin1String(kSaveRowsDialogName));
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const RowFileType& type : RowFileTypes()) filters << type.filter;
  setNameFilters(filters);
  selectNameFilter(filters.front());
  setDefaultSuffix(RowFileTypes().front().suffix);
  selectFile(subject == Subject::kExpressions ? QStringLiteral("expressions.tsv")
                                              : QStringLiteral("rows.tsv"));
  connect(this, &QFileDialog::filterSelected, this,
          [this](const QString& filter) { setDefaultSuffix(RowFileTypeOfFilter(filter).suffix); });
  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(name, &QLineEdit::textChanged, this, &CSaveRowsDialog::FollowTypedName);
  }
}

void CSaveRowsDialog::FollowTypedName(const QString& name) {
  const RowFileType* type = RowFileTypeOfName(name);
  auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (type == nullptr || combo == nullptr) return;
  // The combo box's own index, not selectNameFilter: that would rewrite the typed extension
  // to the filter's first one (a .txt name to .tsv) under the user's cursor.
  const int index = combo->findText(type->filter);
  if (index >= 0 && index != combo->currentIndex()) combo->setCurrentIndex(index);
  setDefaultSuffix(type->suffix);
}

const RowFileType& CSaveRowsDialog::Type() const {
  const QStringList chosen = selectedFiles();
  if (!chosen.isEmpty()) {
    if (const RowFileType* type = RowFileTypeOfName(chosen.constFirst())) return *type;
  }
  return RowFileTypeOfFilter(selectedNameFilter());
}

}  // namespace morivane
