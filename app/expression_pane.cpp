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
#include <limits>

#include "stop_words_dialog.h"
#include "view/expression_table_view.h"
#include "view/qt_text.h"

namespace morivane {

namespace {

QSpinBox* NumberBox(QWidget* parent, const char* name, int minimum, const QString& none) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(minimum, std::numeric_limits<int>::max());
  box->setValue(minimum);
  // The lowest value filters nothing, and says so.
  box->setSpecialValueText(none);
  box->setAccelerated(true);
  return box;
}

}  // namespace

CExpressionPane::CExpressionPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(kExpressionPaneName));
  m_pattern = new QLineEdit(this);
  m_pattern->setObjectName(QLatin1String(kPatternFieldName));
  m_pattern->setPlaceholderText(tr("Pattern (Ctrl+F)"));
  m_pattern->setClearButtonEnabled(true);
  m_pattern->setAccessibleName(tr("Pattern"));
  m_pattern->setAccessibleDescription(tr("Shows only the expressions that contain it (Ctrl+F)"));
  m_regex = new QCheckBox(tr("Rege&x"), this);
  m_regex->setObjectName(QLatin1String(kRegexCheckName));
  // Plain text unless the user asked for regular expressions once: a casual "(" or "." in a
  // pattern then means itself.
  m_regex->setChecked(QSettings().value(QLatin1String(kRegexSettingKey), false).toBool());
  m_regex->setToolTip(tr("ICU regular expression; off: plain text"));
  m_minFrequency = NumberBox(this, kMinFrequencyName, 1, tr("any"));
  m_minLength = NumberBox(this, kMinLengthName, 0, tr("any"));
  m_maxLength = NumberBox(this, kMaxLengthName, 0, tr("any"));
  m_minRange = NumberBox(this, kMinRangeName, 1, tr("any"));
  m_minFrequency->setAccessibleName(tr("Minimum frequency"));
  m_minLength->setAccessibleName(tr("Minimum length"));
  m_maxLength->setAccessibleName(tr("Maximum length"));
  m_minRange->setAccessibleName(tr("Minimum range"));
  m_minRange->setAccessibleDescription(tr("The number of texts of a collection an expression occurs in"));
  m_needLetter = new QCheckBox(tr("&Needs a letter"), this);
  m_needLetter->setObjectName(QLatin1String(kNeedLetterCheckName));
  m_needLetter->setToolTip(tr("Only expressions holding at least one letter"));
  m_stopWordsButton = new QPushButton(tr("&Stop words…"), this);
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
  const auto label = [this](const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);  // the label's mnemonic focuses the box
    return label;
  };
  numbers->addWidget(label(tr("Fre&quency ≥"), m_minFrequency), 0, 0);
  numbers->addWidget(m_minFrequency, 0, 1);
  numbers->addWidget(label(tr("&Range ≥"), m_minRange), 0, 2);
  numbers->addWidget(m_minRange, 0, 3);
  numbers->addWidget(label(tr("&Length from"), m_minLength), 1, 0);
  numbers->addWidget(m_minLength, 1, 1);
  numbers->addWidget(label(tr("t&o"), m_maxLength), 1, 2, Qt::AlignRight);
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
  ShowStopWordCount();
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
  return QCoreApplication::translate("CExpressionPane", "%1 %2 of %3 selected %4")
      .arg(locale.toString(shownRows),
           shownRows == 1 ? tr(QT_TRANSLATE_NOOP("CExpressionPane", "occurrence"))
                          : tr(QT_TRANSLATE_NOOP("CExpressionPane", "occurrences")),
           locale.toString(selectedExpressions),
           selectedExpressions == 1 ? tr(QT_TRANSLATE_NOOP("CExpressionPane", "expression"))
                                    : tr(QT_TRANSLATE_NOOP("CExpressionPane", "expressions")));
}

void CExpressionPane::SetCounts(int shownExpressions, int totalExpressions, int shownRows,
                                int totalRows, int selectedExpressions) {
  m_expressionCount->setText(tr("%1 of %2 expressions")
                                 .arg(QLocale().toString(shownExpressions),
                                      QLocale().toString(totalExpressions)));
  m_rowCount->setText(RowCountText(shownRows, totalRows, selectedExpressions));
}

}  // namespace morivane
