#pragma once
// CExpressionPane, the pane beside the result list: the filter bar (pattern with a regex switch,
// minimum frequency, length from and to, minimum range, "Needs a letter" and the
// stop-word list that "Stop words…" opens), the counts of what the table and the list show, and
// the expression table. It only gathers the filter's settings and reports them as they change;
// the window applies them.
//
// Every box has an accessible name and a mnemonic of its own (its label's, or its text's), none
// of them a letter the window's menus or its Extract button take.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/expression_filter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morivane {

class CExpressionTableView;
class CStopWordsDialog;

inline constexpr char kExpressionPaneName[] = "expressionPane";
inline constexpr char kExpressionTableName[] = "expressionTable";
inline constexpr char kPatternFieldName[] = "patternField";
inline constexpr char kRegexCheckName[] = "regexCheck";
inline constexpr char kMinFrequencyName[] = "minFrequency";
inline constexpr char kMinLengthName[] = "minLength";
inline constexpr char kMaxLengthName[] = "maxLength";
inline constexpr char kMinRangeName[] = "minRange";
inline constexpr char kRowCountLabelName[] = "rowCountLabel";
inline constexpr char kNeedLetterCheckName[] = "needLetterCheck";
inline constexpr char kStopWordsButtonName[] = "stopWordsButton";
// Where the Regex box's state is remembered between sessions (QSettings).
inline constexpr char kRegexSettingKey[] = "expressions/regex";

// What the row count says: "n of m rows" of the run's rows the list shows, or, while a selection
// of expressions is shown, "n occurrences of k selected expressions" (k > 0).
QString RowCountText(int shownRows, int totalRows, int selectedExpressions);

class CExpressionPane final : public QWidget {
  Q_OBJECT

 public:
  explicit CExpressionPane(QWidget* parent = nullptr);

  CExpressionTableView& Table() { return *m_table; }
  QLineEdit& PatternField() { return *m_pattern; }
  // The pane's focusable controls in reading order, for the window's tab chain.
  std::vector<QWidget*> TabOrder() const;
  // The stop-word editor; hidden until "Stop words…" is clicked, and alive as long as the pane.
  CStopWordsDialog& StopWords() { return *m_stopWords; }
  // The settings as the controls hold them (a maximum length of 0 means none).
  ExpressionFilterSettings Settings() const;
  // Shows settings in the controls (a maximum length of none as 0) and reports FilterEdited once.
  void SetSettings(const ExpressionFilterSettings& settings);
  // Shows a pattern that does not compile: the field turns red and its tooltip says why.
  void ShowPatternError(const std::string& error);
  // selectedExpressions: how many expressions the list shows the occurrences of, 0 for none.
  void SetCounts(int shownExpressions, int totalExpressions, int shownRows, int totalRows,
                 int selectedExpressions);

 signals:
  // Any filter control changed, as the user types.
  void FilterEdited();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Counts {
    int shownExpressions, totalExpressions, shownRows, totalRows, selectedExpressions;
  };

  // Every text of the pane in the current language (at construction and on LanguageChange).
  void Retranslate();
  void ShowStopWordCount();
  void ShowCounts();

  QLineEdit* m_pattern;
  QCheckBox* m_regex;
  QSpinBox* m_minFrequency;
  QSpinBox* m_minLength;
  QSpinBox* m_maxLength;
  QSpinBox* m_minRange;
  QCheckBox* m_needLetter;
  QPushButton* m_stopWordsButton;
  CStopWordsDialog* m_stopWords;
  QLabel* m_expressionCount;
  QLabel* m_rowCount;
  std::array<QLabel*, 4> m_labels{};  // Frequency ≥, Range ≥, Length from, to
  std::optional<Counts> m_counts;     // the last SetCounts, shown again in a new language
  CExpressionTableView* m_table;
};

}  // namespace morivane
