#include "stop_words_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "file_dialogs.h"
#include "file_loading.h"
#include "model/stop_words.h"
#include "view/qt_text.h"

namespace morivane {

CStopWordsDialog::CStopWordsDialog(QWidget* parent)
    : QDialog(parent),
      m_editor(new QPlainTextEdit(this)),
      m_load(new QPushButton(this)),
      m_clear(new QPushButton(this)),
      m_count(new QLabel(this)),
      m_explanation(new QLabel(this)) {
  setObjectName(QLatin1String(kStopWordsDialogName));
  m_editor->setObjectName(QLatin1String(kStopWordsEditorName));
  m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_editor->setTabChangesFocus(true);  // a word holds no tab; Tab goes on to the buttons
  m_load->setObjectName(QLatin1String(kStopWordsLoadName));
  m_load->setAutoDefault(false);
  m_clear->setObjectName(QLatin1String(kStopWordsClearName));
  m_clear->setAutoDefault(false);
  m_count->setObjectName(QLatin1String(kStopWordsCountName));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

  auto* row = new QHBoxLayout;
  row->addWidget(m_load);
  row->addWidget(m_clear);
  row->addWidget(m_count, 1, Qt::AlignRight);
  auto* column = new QVBoxLayout(this);
  column->addWidget(m_explanation);
  m_explanation->setBuddy(m_editor);
  column->addWidget(m_editor, 1);
  column->addLayout(row);
  column->addWidget(buttons);
  resize(320, 360);

  connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
    ShowCount();
    emit Edited();
  });
  connect(m_load, &QPushButton::clicked, this, &CStopWordsDialog::Load);
  connect(m_clear, &QPushButton::clicked, m_editor, &QPlainTextEdit::clear);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  QWidget::setTabOrder(m_editor, m_load);
  QWidget::setTabOrder(m_load, m_clear);
  QWidget::setTabOrder(m_clear, buttons->button(QDialogButtonBox::Close));
  Retranslate();
}

void CStopWordsDialog::Retranslate() {
  setWindowTitle(tr("Stop words"));
  m_editor->setPlaceholderText(tr("One word a line; # starts a comment line"));
  m_editor->setAccessibleName(tr("Stop words"));
  m_editor->setAccessibleDescription(tr("One word a line; # starts a comment line"));
  m_load->setText(tr("&Load…"));
  m_clear->setText(tr("Cl&ear"));
  m_explanation->setText(
      tr("Expressions whose first or last &word is listed are left out (case is "
         "ignored)."));
  ShowCount();
}

void CStopWordsDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

std::vector<std::u16string> CStopWordsDialog::Words() const {
  return ParseStopWords(ToU16(m_editor->toPlainText()));
}

void CStopWordsDialog::SetWords(const std::vector<std::u16string>& words) {
  QString text;
  for (const std::u16string& word : words) {
    text += QString::fromStdU16String(word);
    text += QLatin1Char('\n');
  }
  m_editor->setPlainText(text);
}

void CStopWordsDialog::Load() {
  COpenFilesDialog open(this);
  open.setWindowTitle(tr("Load stop words"));
  open.setFileMode(QFileDialog::ExistingFile);
  if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty()) return;
  const QString path = open.selectedFiles().front();
  OpenedFile file;
  if (const QString problem = LoadTextFile(path, open.Encoding(), file); !problem.isEmpty()) {
    QMessageBox::warning(this, tr("Stop words"),
                         QDir::toNativeSeparators(path) + QStringLiteral("\n") + problem);
    return;
  }
  m_editor->setPlainText(ToQString(file.text));
}

void CStopWordsDialog::ShowCount() {
  const std::size_t count = Words().size();
  m_count->setText(count == 1 ? tr("1 word") : tr("%1 words").arg(count));
}

}  // namespace morivane
