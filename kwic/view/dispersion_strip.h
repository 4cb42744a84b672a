#pragma once
// CDispersionStrip, where an expression occurs: one bar per document, each occurrence a mark at
// its relative position in its document. A bar is labelled with its document's name when it
// has one, and hovering the label shows the document's path when it has one. Hovering a mark
// highlights it and shows the occurrence's context on one line; clicking it reports the
// occurrence's row in the list. A mark is several pixels wide and takes clicks a few pixels
// either side. With nothing to show it says what it is for (kDispersionPlaceholder). It asks for
// one bar's height per document up to kMaxVisibleBars and scrolls beyond that.
// It only paints what it was given: the documents and ticks MakeDispersionData
// (model/dispersion_data.h) made, and the text a caller gives for a hovered tick.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/dispersion_data.h"

class QScrollBar;

namespace morivane {

inline constexpr char kDispersionPlaceholder[] =
    QT_TRANSLATE_NOOP("CDispersionStrip", "Select an expression to see where it occurs");

class CDispersionStrip final : public QWidget {
  Q_OBJECT

 public:
  // A DispersionDocument with its texts as Qt's, made once when the strip is set.
  struct Document {
    QString label;  // empty: no label; elided to fit
    std::int32_t begin = 0;  // text span [begin, end)
    std::int32_t end = 0;
    QString path;  // shown when the label is hovered; empty: nothing
  };
  // Its row is reported when the tick is clicked, and asked about when it is hovered.
  using Tick = DispersionTick;
  // The text a hovered tick shows (rich text allowed), asked for only then.
  using ContextOf = std::function<QString(int row)>;

  static constexpr int kMaxVisibleBars = 8;
  // Drawn width of a mark, and how far from its line a point still hits it.
  static constexpr int kTickWidth = 3;
  static constexpr int kHitSlack = 4;

  explicit CDispersionStrip(QWidget* parent = nullptr);

  // Replaces what is shown; no documents shows nothing. Changes the size hint (one bar each).
  // Every tick's document must be one of data's documents.
  void SetStrips(DispersionData data, ContextOf contextOf = {});
  const std::vector<Tick>& Ticks() const { return m_ticks; }
  int DocumentCount() const { return static_cast<int>(m_documents.size()); }
  const std::vector<Document>& Documents() const { return m_documents; }
  // One bar's height: a line of the strip's font with some air.
  int BarHeight() const;
  // The x of a tick's line in widget coordinates, and the tick under a point (-1 for none,
  // within kHitSlack pixels of a line, anywhere in its bar's row).
  int TickX(int tick) const;
  QPoint TickCentre(int tick) const;
  int TickAt(const QPoint& point) const;
  // The document whose label is under a point, -1 for none.
  int LabelAt(const QPoint& point) const;
  // The tick the pointer is over (drawn highlighted), -1 for none.
  int HoveredTick() const { return m_hovered; }
  // The scroll bar shown when there are more documents than kMaxVisibleBars.
  QScrollBar& ScrollBar() const { return *m_scroll; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void TickClicked(int row);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int LabelWidth() const;
  // The width left of the scroll bar (all of it while the bar is hidden).
  int ContentWidth() const;
  QRect BarRect(int document) const;
  void UpdateScrollBar();
  void SetHovered(int tick);

  std::vector<Document> m_documents;
  std::vector<Tick> m_ticks;
  ContextOf m_contextOf;
  QScrollBar* m_scroll;
  int m_hovered = -1;
};

}  // namespace morivane
