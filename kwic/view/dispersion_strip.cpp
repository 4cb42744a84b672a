#include "dispersion_strip.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "qt_text.h"

namespace morivane {

namespace {

constexpr int kLabelGap = 6;
const QColor kBarColour(236, 238, 244);
const QColor kBarEdge(190, 194, 204);
const QColor kTickColour(255, 0, 0);
const QColor kHoveredTickColour(0, 70, 200);

}  // namespace

CDispersionStrip::CDispersionStrip(QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollBar(Qt::Vertical, this)) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_scroll->hide();
  connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
    SetHovered(-1);
    update();
  });
}

void CDispersionStrip::SetStrips(DispersionData data, ContextOf contextOf) {
  m_documents.clear();
  m_documents.reserve(data.documents.size());
  for (const DispersionDocument& d : data.documents) {
    m_documents.push_back({ToQString(d.label), d.begin, d.end, ToQString(d.path)});
  }
  m_ticks = std::move(data.ticks);
  m_contextOf = std::move(contextOf);
  m_hovered = -1;
  m_scroll->setValue(0);
  UpdateScrollBar();
  updateGeometry();
  update();
}

int CDispersionStrip::BarHeight() const { return std::max(14, fontMetrics().height() + 4); }

QSize CDispersionStrip::sizeHint() const {
  // The placeholder takes one bar's height, so the strip does not jump when a selection comes.
  const int bars = std::clamp(static_cast<int>(m_documents.size()), 1, kMaxVisibleBars);
  return QSize(200, bars * BarHeight());
}

QSize CDispersionStrip::minimumSizeHint() const { return QSize(50, BarHeight()); }

int CDispersionStrip::ContentWidth() const {
  return m_scroll->isVisible() ? std::max(0, width() - m_scroll->width()) : width();
}

int CDispersionStrip::LabelWidth() const {
  int width = 0;
  for (const Document& d : m_documents) {
    if (!d.label.isEmpty()) width = std::max(width, fontMetrics().horizontalAdvance(d.label));
  }
  return width == 0 ? 0 : std::min(width, ContentWidth() / 3) + kLabelGap;
}

QRect CDispersionStrip::BarRect(int document) const {
  const int left = LabelWidth();
  const int height = BarHeight();
  return QRect(left, document * height - m_scroll->value() + 1,
               std::max(1, ContentWidth() - left - 1), height - 2);
}

void CDispersionStrip::UpdateScrollBar() {
  const int content = static_cast<int>(m_documents.size()) * BarHeight();
  const bool scrolls = content > height();
  m_scroll->setVisible(scrolls);
  if (!scrolls) {
    m_scroll->setRange(0, 0);
    return;
  }
  const int barWidth = m_scroll->sizeHint().width();
  m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
  m_scroll->setRange(0, content - height());
  m_scroll->setPageStep(height());
  m_scroll->setSingleStep(BarHeight());
}

int CDispersionStrip::TickX(int tick) const {
  const Tick& t = m_ticks[static_cast<std::size_t>(tick)];
  const Document& d = m_documents[static_cast<std::size_t>(t.document)];
  const QRect bar = BarRect(t.document);
  const double span = std::max(1, d.end - d.begin);
  const double relative = std::clamp((t.position - d.begin) / span, 0.0, 1.0);
  // A mark at either end stays whole inside the bar.
  const int inset = kTickWidth / 2 + 1;
  return bar.left() + inset + static_cast<int>(relative * std::max(0, bar.width() - 1 - 2 * inset));
}

QPoint CDispersionStrip::TickCentre(int tick) const {
  return QPoint(TickX(tick), BarRect(m_ticks[static_cast<std::size_t>(tick)].document).center().y());
}

int CDispersionStrip::TickAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= ContentWidth() || point.y() < 0 || point.y() >= height()) {
    return -1;
  }
  int best = -1, bestDistance = kHitSlack + 1;
  const int barHeight = BarHeight();
  for (int i = 0; i < static_cast<int>(m_ticks.size()); ++i) {
    // The whole row of the tick's bar, gaps included, is its hit area's height.
    const int top = m_ticks[static_cast<std::size_t>(i)].document * barHeight - m_scroll->value();
    if (point.y() < top || point.y() >= top + barHeight) continue;
    const int distance = std::abs(TickX(i) - point.x());
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int CDispersionStrip::LabelAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= LabelWidth() || point.y() < 0 || point.y() >= height()) return -1;
  const int document = (point.y() + m_scroll->value()) / BarHeight();
  return document < static_cast<int>(m_documents.size()) ? document : -1;
}

bool CDispersionStrip::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int tick = TickAt(help->pos());
    const int label = LabelAt(help->pos());
    if (tick >= 0 && m_contextOf) {
      // A paragraph that keeps its line: Qt wraps a rich-text tooltip to a narrow width.
      const QString context = m_contextOf(m_ticks[static_cast<std::size_t>(tick)].row);
      QToolTip::showText(help->globalPos(),
                         QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(context), this);
    } else if (label >= 0 && !m_documents[static_cast<std::size_t>(label)].path.isEmpty()) {
      QToolTip::showText(help->globalPos(), m_documents[static_cast<std::size_t>(label)].path, this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void CDispersionStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.save();
  if (m_documents.empty()) {
    const QRect bar(0, 1, std::max(1, width() - 1), BarHeight() - 2);
    painter.setPen(kBarEdge);
    painter.setBrush(kBarColour);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(bar, Qt::AlignCenter,
                     fontMetrics().elidedText(
                         QCoreApplication::translate("CDispersionStrip", kDispersionPlaceholder),
                                              Qt::ElideRight, bar.width() - 4));
    painter.restore();
    return;
  }
  painter.setClipRect(0, 0, ContentWidth(), height());
  const int labelWidth = LabelWidth();
  for (int d = 0; d < static_cast<int>(m_documents.size()); ++d) {
    const QRect bar = BarRect(d);
    if (bar.bottom() < 0 || bar.top() >= height()) continue;
    if (labelWidth > 0) {
      const QRect label(0, bar.top(), labelWidth - kLabelGap, bar.height());
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                       fontMetrics().elidedText(m_documents[static_cast<std::size_t>(d)].label,
                                                Qt::ElideMiddle, label.width()));
    }
    painter.setPen(kBarEdge);
    painter.setBrush(kBarColour);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
  }
  // One mark per pixel column that holds a tick: a frequent expression has far more
  // occurrences than a bar has pixels.
  painter.setPen(Qt::NoPen);
  const int columns = std::max(1, width());
  std::vector<std::uint8_t> drawn(m_documents.size() * static_cast<std::size_t>(columns), 0);
  const auto mark = [&](int tick, const QColor& colour, int width) {
    const QRect bar = BarRect(m_ticks[static_cast<std::size_t>(tick)].document);
    painter.fillRect(TickX(tick) - width / 2, bar.top() + 1, width, bar.height() - 2, colour);
  };
  for (int i = 0; i < static_cast<int>(m_ticks.size()); ++i) {
    const int document = m_ticks[static_cast<std::size_t>(i)].document;
    const int x = std::clamp(TickX(i), 0, columns - 1);
    std::uint8_t& done = drawn[static_cast<std::size_t>(document) * static_cast<std::size_t>(columns) +
                               static_cast<std::size_t>(x)];
    if (done) continue;
    done = 1;
    mark(i, kTickColour, kTickWidth);
  }
  if (m_hovered >= 0) mark(m_hovered, kHoveredTickColour, kTickWidth + 2);
  painter.restore();
}

void CDispersionStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const int tick = TickAt(event->position().toPoint());
    if (tick >= 0) {
      emit TickClicked(m_ticks[static_cast<std::size_t>(tick)].row);
      event->accept();
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

void CDispersionStrip::mouseMoveEvent(QMouseEvent* event) {
  SetHovered(TickAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void CDispersionStrip::leaveEvent(QEvent* event) {
  SetHovered(-1);
  QWidget::leaveEvent(event);
}

void CDispersionStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateScrollBar();
}

void CDispersionStrip::wheelEvent(QWheelEvent* event) {
  if (!m_scroll->isVisible()) {
    QWidget::wheelEvent(event);
    return;
  }
  QCoreApplication::sendEvent(m_scroll, event);
}

void CDispersionStrip::SetHovered(int tick) {
  if (tick == m_hovered) return;
  m_hovered = tick;
  setCursor(tick >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

}  // namespace morivane
