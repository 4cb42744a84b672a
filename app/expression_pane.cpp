#include "expression_pane.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QEvent>
#include <limits>

#include "stop_words_dialog.h"
#include "view/expression_table_view.h"
#include "view/qt_text.h"

namespace morivane {

namespace {

// The lowest value filters nothing, and says so (the special value text, in Retranslate).
QSpinBox* NumberBox(QWidget* parent, const char* name, int minimum) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(minimum, std::numeric_limits<int>::max());
  box->setValue(minimum);
  box->setAccelerated(true);
  return box;
}

}  // namespace

CExpressionPane::CExpressionPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(kExpressionPaneName));
  m_pattern = new QLineEdit(this);
  m_pattern->setObjectName(QLatin1String(kPatternFieldName));
  m_pattern->setClearButtonEnabled(true);
  m_regex = new QCheckBox(this);
  m_regex->setObjectName(QLatin1String(kRegexCheckName));
  // Plain text unless the user asked for regular expressions once: a casual "(" or "." in a
  // pattern then means itself.
  m_regex->setChecked(QSettings().value(QLatin1String(kRegexSettingKey), false).toBool());
  m_minFrequency = NumberBox(this, kMinFrequencyName, 1);
  m_minLength = NumberBox(this, kMinLengthName, 0);
  m_maxLength = NumberBox(this, kMaxLengthName, 0);
  m_minRange = NumberBox(this, kMinRangeName, 1);
  m_needLetter = new QCheckBox(this);
  m_needLetter->setObjectName(QLatin1String(kNeedLetterCheckName));
  m_stopWordsButton = new QPushButton(this);
  m_stopWordsButton->setObjectName(QLatin1String(kStopWordsButtonName));
  m_stopWordsButton->setAutoDefault(false);
  m_stopWords = new CStopWordsDialog(this);
  m_expressionCount = new QLabel(this);
  m_rowCount = new QLabel(this);
  m_rowCount->setObjectName(QLatin1String(kRowCountLabelName));
  m_table = new CExpressionTableView(this);
  m_table->setObjectName(QLatin1String(kExpressionTableName));
  m_table->setAccessibleName(tr("Expression table"));
  m_table->setAccessibleDescription(
      tr("Each expression once, with its counts and scores. Ctrl+C copies the selected "
         "expressions; Ctrl+1 to Ctrl+9 sort by a column; the Menu key offers both and the "
         "columns to show"));
  m_expressionCount->setAccessibleName(tr("Expressions shown"));
  m_rowCount->setAccessibleName(tr("Rows shown"));

  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(m_pattern, 1);
  patternRow->addWidget(m_regex);
  // Labels beside their boxes, two boxes a line.
  auto* numbers = new QGridLayout;
  numbers->setColumnStretch(1, 1);
  numbers->setColumnStretch(3, 1);
  for (QLabel*& label : m_labels) label = new QLabel(this);
  // Each label's mnemonic focuses its box.
  m_labels[0]->setBuddy(m_minFrequency);
  m_labels[1]->setBuddy(m_minRange);
  m_labels[2]->setBuddy(m_minLength);
  m_labels[3]->setBuddy(m_maxLength);
  numbers->addWidget(m_labels[0], 0, 0);
  numbers->addWidget(m_minFrequency, 0, 1);
  numbers->addWidget(m_labels[1], 0, 2);
  numbers->addWidget(m_minRange, 0, 3);
  numbers->addWidget(m_labels[2], 1, 0);
  numbers->addWidget(m_minLength, 1, 1);
  numbers->addWidget(m_labels[3], 1, 2, Qt::AlignRight);
  numbers->addWidget(m_maxLength, 1, 3);
  auto* words = new QHBoxLayout;
  words->addWidget(m_needLetter);
  words->addStretch(1);
  words->addWidget(m_stopWordsButton);
  auto* counts = new QHBoxLayout;
  counts->addWidget(m_expressionCount, 1);
  counts->addWidget(m_rowCount, 1, Qt::AlignRight);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addLayout(patternRow);
  column->addLayout(numbers);
  column->addLayout(words);
  column->addLayout(counts);
  column->addWidget(m_table, 1);

  connect(m_pattern, &QLineEdit::textEdited, this, &CExpressionPane::FilterEdited);
  connect(m_pattern, &QLineEdit::textChanged, this, [this] {
    if (!m_pattern->isModified()) emit FilterEdited();  // the clear button, a programmatic set
  });
  connect(m_regex, &QCheckBox::toggled, this, [this](bool on) {
    QSettings().setValue(QLatin1String(kRegexSettingKey), on);
    emit FilterEdited();
  });
  for (QSpinBox* box : {m_minFrequency, m_minLength, m_maxLength, m_minRange}) {
    connect(box, &QSpinBox::valueChanged, this, &CExpressionPane::FilterEdited);
  }
  connect(m_needLetter, &QCheckBox::toggled, this, &CExpressionPane::FilterEdited);
  connect(m_stopWordsButton, &QPushButton::clicked, this, [this] {
    m_stopWords->show();
    m_stopWords->raise();
    m_stopWords->activateWindow();
  });
  connect(m_stopWords, &CStopWordsDialog::Edited, this, [this] {
    ShowStopWordCount();
    emit FilterEdited();
  });
  Retranslate();
  SetCounts(0, 0, 0, 0, 0);
}

std::vector<QWidget*> CExpressionPane::TabOrder() const {
  return {m_pattern,    m_regex,      m_minFrequency,    m_minRange, m_minLength,
          m_maxLength,  m_needLetter, m_stopWordsButton, m_table};
}

ExpressionFilterSettings CExpressionPane::Settings() const {
  ExpressionFilterSettings s;
  s.pattern = ToU16(m_pattern->text());
  s.regex = m_regex->isChecked();
  s.minFrequency = m_minFrequency->value();
  s.minLength = m_minLength->value();
  if (m_maxLength->value() > 0) s.maxLength = m_maxLength->value();
  s.minRange = m_minRange->value();
  s.needLetter = m_needLetter->isChecked();
  s.stopWords = m_stopWords->Words();
  return s;
}

void CExpressionPane::Retranslate() {
  m_pattern->setPlaceholderText(tr("Pattern (Ctrl+F)"));
  m_regex->setText(tr("Rege&x"));
  m_regex->setToolTip(tr("ICU regular expression; off: plain text"));
  for (QSpinBox* box : {m_minFrequency, m_minLength, m_maxLength, m_minRange}) {
    box->setSpecialValueText(tr("any"));
  }
  m_needLetter->setText(tr("&Needs a letter"));
  m_needLetter->setToolTip(tr("Only expressions holding at least one letter"));
  m_stopWordsButton->setText(tr("&Stop words…"));
  m_labels[0]->setText(tr("Fre&quency ≥"));
  m_labels[1]->setText(tr("&Range ≥"));
  m_labels[2]->setText(tr("&Length from"));
  m_labels[3]->setText(tr("t&o"));
  m_pattern->setAccessibleName(tr("Pattern"));
  m_pattern->setAccessibleDescription(tr("Shows only the expressions that contain it (Ctrl+F)"));
  m_minFrequency->setAccessibleName(tr("Minimum frequency"));
  m_minLength->setAccessibleName(tr("Minimum length"));
  m_maxLength->setAccessibleName(tr("Maximum length"));
  m_minRange->setAccessibleName(tr("Minimum range"));
  m_minRange->setAccessibleDescription(
      tr("The number of texts of a collection an expression occurs in"));
  ShowStopWordCount();
  if (m_counts) ShowCounts();
}

void CExpressionPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

void CExpressionPane::ShowStopWordCount() {
  const std::size_t count = m_stopWords->Words().size();
  m_stopWordsButton->setToolTip(
      tr("Leave out expressions that begin or end with a listed word (%1 listed)")
          .arg(count));
}

void CExpressionPane::SetSettings(const ExpressionFilterSettings& s) {
  {
    const QSignalBlocker blocks[] = {QSignalBlocker(m_pattern), QSignalBlocker(m_regex),
                                     QSignalBlocker(m_minFrequency), QSignalBlocker(m_minLength),
                                     QSignalBlocker(m_maxLength), QSignalBlocker(m_minRange),
                                     QSignalBlocker(m_needLetter), QSignalBlocker(m_stopWords)};
    m_pattern->setText(QString::fromStdU16String(s.pattern));
    m_regex->setChecked(s.regex);
    m_minFrequency->setValue(s.minFrequency);
    m_minLength->setValue(s.minLength);
    m_maxLength->setValue(s.maxLength == std::numeric_limits<std::int32_t>::max() ? 0 : s.maxLength);
    m_minRange->setValue(s.minRange);
    m_needLetter->setChecked(s.needLetter);
    m_stopWords->SetWords(s.stopWords);
  }
  emit FilterEdited();
  ShowStopWordCount();
}

void CExpressionPane::ShowPatternError(const std::string& error) {
  if (error.empty()) {
    m_pattern->setStyleSheet(QString());
    m_pattern->setToolTip(QString());
  } else {
    m_pattern->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd6d6; }"));
    m_pattern->setToolTip(QString::fromStdString(error));
  }
}

QString RowCountText(int shownRows, int totalRows, int selectedExpressions) {
  const QLocale locale;
  const auto tr = [](const char* text) {
    return QCoreApplication::translate("CExpressionPane", text);
  };
  if (selectedExpressions <= 0) {
    return QCoreApplication::translate("CExpressionPane", "%1 of %2 rows")
        .arg(locale.toString(shownRows), locale.toString(totalRows));
  }
  // The occurrence rows of a selection are not a part of the run's rows: no "of" the total.
  // Numbered, not placed: a translation puts the four where its grammar wants them.
  // Marked outside tr() so that the translation tools file them.
  const char* const occurrences = shownRows == 1
                                      ? QT_TRANSLATE_NOOP("CExpressionPane", "occurrence")
                                      : QT_TRANSLATE_NOOP("CExpressionPane", "occurrences");
  const char* const expressions = selectedExpressions == 1
                                      ? QT_TRANSLATE_NOOP("CExpressionPane", "expression")
                                      : QT_TRANSLATE_NOOP("CExpressionPane", "expressions");
  return QCoreApplication::translate("CExpressionPane", "%1 %2 of %3 selected %4")
      .arg(locale.toString(shownRows), tr(occurrences), locale.toString(selectedExpressions),
           tr(expressions));
}

void CExpressionPane::SetCounts(int shownExpressions, int totalExpressions, int shownRows,
                                int totalRows, int selectedExpressions) {
  m_counts = {shownExpressions, totalExpressions, shownRows, totalRows, selectedExpressions};
  ShowCounts();
}

void CExpressionPane::ShowCounts() {
  const Counts& c = *m_counts;
  m_expressionCount->setText(tr("%1 of %2 expressions")
                                 .arg(QLocale().toString(c.shownExpressions),
                                      QLocale().toString(c.totalExpressions)));
  m_rowCount->setText(RowCountText(c.shownRows, c.totalRows, c.selectedExpressions));
}

}  // namespace morivane
