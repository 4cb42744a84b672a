#include "kwic_item_delegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "kwic_list_model.h"
#include "qt_text.h"

namespace morivane {

namespace {

const QColor kSelectedBackground(195, 220, 252);
const QColor kOddBackground(246, 248, 255);
const QColor kEvenBackground(255, 255, 255);
const QColor kPhraseColour(255, 0, 0);

// A segment that does not fit keeps its start and ends in an ellipsis at the rectangle's right
// edge, right-aligned ones included. Text sits at the top of its rectangle.
void DrawSegment(QPainter& dc, const QRect& rect, const QString& text, const QColor& color,
                 Qt::Alignment alignment) {
  if (rect.width() <= 0) return;
  const QString shown = dc.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
  dc.setPen(color);
  dc.drawText(rect, static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine), shown);
}

// Where a row ends: the right edge of its last column in a table view, else the cell's own.
int RowRight(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QTableView*>(option.widget)) {
    const QHeaderView* header = view->horizontalHeader();
    return header->sectionViewportPosition(header->logicalIndex(0)) + header->length();
  }
  return option.rect.x() + option.rect.width();
}

}  // namespace

CKWICItemDelegate::CKWICItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CKWICItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  DrawItem(*painter, option, index);
  painter->restore();
}

void CKWICItemDelegate::DrawItem(QPainter& dc, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (!index.isValid()) return;
  const QRect& rect = option.rect;
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QColor& background =
      selected ? kSelectedBackground : (index.row() % 2 != 0 ? kOddBackground : kEvenBackground);
  dc.fillRect(rect, background);

  // The window text colour of the view itself, in its current colour group.
  const QColor windowText = option.widget != nullptr
                                ? option.widget->palette().color(QPalette::WindowText)
                                : option.palette.color(QPalette::WindowText);
  switch (index.column()) {
    case 0: {
      // The id is laid out over the whole row, so it gets no ellipsis at its own cell's edge,
      // and cut there by the clip: what the next cell's fill would cover.
      const QRect row(rect.x(), rect.y(), std::max(rect.width(), RowRight(option) - rect.x()),
                      rect.height());
      dc.setClipRect(rect, Qt::IntersectClip);
      DrawSegment(dc, row, index.data(Qt::DisplayRole).toString(), windowText, Qt::AlignLeft);
      break;
    }
    case 1:
      DrawSegment(dc, rect, index.data(kKwicLeftRole).toString(), windowText, Qt::AlignRight);
      break;
    case 2: {
      // Segments start where the cached widths of the previous ones end, so every row's phrase
      // starts at the same x and the widths of repeated characters are measured once.
      const QString phrase = index.data(kKwicPhraseRole).toString();
      const QString right = index.data(kKwicRightRole).toString();
      const QVariant phrase2 = index.data(kKwicPhrase2Role);
      QRect segment = rect;
      DrawSegment(dc, segment, phrase, kPhraseColour, Qt::AlignLeft);
      segment.setLeft(segment.left() + MeasureText(dc, ToU16View(phrase)));
      DrawSegment(dc, segment, right, windowText, Qt::AlignLeft);
      if (phrase2.isValid()) {
        const QString second = phrase2.toString();
        segment.setLeft(segment.left() + MeasureText(dc, ToU16View(right)));
        DrawSegment(dc, segment, second, kPhraseColour, Qt::AlignLeft);
        segment.setLeft(segment.left() + MeasureText(dc, ToU16View(second)));
        DrawSegment(dc, segment, index.data(kKwicRight2Role).toString(), windowText,
                    Qt::AlignLeft);
      }
      break;
    }
    default: break;
  }
}

CKWICItemDelegate::CharExtent CKWICItemDelegate::GetCharExtent(QPainter& dc,
                                                               char16_t unit) const {
  CharExtent& extent = m_charExtents[unit];
  if (extent.cx == 0 && extent.cy == 0) {
    const QFontMetrics metrics = dc.fontMetrics();
    extent.cx = metrics.horizontalAdvance(QChar(unit));
    extent.cy = metrics.height();
  }
  return extent;
}

int CKWICItemDelegate::MeasureText(QPainter& dc, std::u16string_view text) const {
  int width = 0;
  for (char16_t unit : text) {
    if (unit == u'\0') break;
    width += GetCharExtent(dc, unit).cx;
  }
  return width;
}

}  // namespace morivane
