#pragma once
// CKWICItemDelegate paints the result list's cells from what CKWICListModel answers: the row's
// background (alternating by position, another colour when selected), the id, the left context
// right-aligned against column 2, and in column 2 the phrase in red followed by its right
// context, placed by a per-code-unit width cache so that every row's phrase starts at column 2's
// left edge. It only paints: no text is cut or searched, every string comes from the model.
//
// The delegate paints with the font the painter carries (the view's); the width cache assumes
// that font does not change during the delegate's life. GUI thread only.

#include <QStyledItemDelegate>
#include <array>
#include <cstdint>
#include <string_view>

namespace morivane {

class CKWICItemDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // One code unit's extent in the list's font; (0, 0) marks a unit not yet measured.
  struct CharExtent {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
  };

  explicit CKWICItemDelegate(QObject* parent = nullptr);

  // Saves the painter, DrawItem, restores it.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // Paints one cell of index's row into option.rect with dc:
  //   column 0: the row's background over its own cell, and the id from the cell's left edge,
  //             cut at the cell's right edge without an ellipsis (the next cell covers it);
  //   column 1: background, the left context right-aligned, an ellipsis where it does not fit;
  //   column 2: background, phrase (red), right context, and when there is a second phrase,
  //             second phrase (red) and second right context, each starting where the cached
  //             widths of the segments before it end;
  //   any later column: the background only.
  // The background is 195,220,252 when option says selected, else 246,248,255 at odd
  // positions and white at even ones; the selection never changes a text colour, and no focus
  // rectangle is drawn.
  void DrawItem(QPainter& dc, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  // The extent of one code unit in dc's font, measured the first time the unit is asked for and
  // then served from m_charExtents for the delegate's whole life.
  CharExtent GetCharExtent(QPainter& dc, char16_t unit) const;
  // The sum of the cached single-unit widths of text up to its first U+0000. Units outside the
  // Basic Multilingual Plane count as their two surrogates, each measured alone.
  int MeasureText(QPainter& dc, std::u16string_view text) const;
  const CharExtent& CachedCharExtent(char16_t unit) const { return m_charExtents[unit]; }

 private:
  // A cache of what painting measured, filled from the const paint() Qt calls.
  mutable std::array<CharExtent, 65536> m_charExtents{};
};

}  // namespace morivane
