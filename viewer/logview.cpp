#include "viewer/logview.h"

#include "viewer/logviewaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace ostrel {

namespace {
// Blank space between the frame and the text, as in a plain text control.
constexpr int kMargin = 2;
} // namespace

LogView::LogView(QWidget* parent) : QAbstractScrollArea(parent) {
    installLogViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    updateScrollBars();
}

int LogView::lineHeight() const {
    return std::max(1, fontMetrics().height());
}

int LogView::characterWidth() const {
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

int LogView::pageLines() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

qint64 LogView::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void LogView::documentChanged() {
    updateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void LogView::updateScrollBars() {
    const qint64 lines = m_document.lineCount();
    const int page = pageLines();
    // Scroll bars count in int; a log of more than 2^31 display lines ends where they do.
    const qint64 lastTop = std::clamp<qint64>(lines - page, 0, INT_MAX);
    QScrollBar* v = verticalScrollBar();
    // The horizontal bar comes and goes after the ranges are set, taking or giving back a line of
    // the viewport; a view showing the end keeps showing it, the last line whole.
    const bool atEnd = v->value() >= v->maximum();
    v->setRange(0, int(lastTop));
    if (atEnd)
        v->setValue(v->maximum());
    v->setPageStep(page);
    v->setSingleStep(1);

    const int cw = characterWidth();
    const qint64 textWidth = qint64(m_document.widestLine()) * cw + 2 * kMargin;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, int(std::clamp<qint64>(textWidth - viewport()->width(), 0, INT_MAX)));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(cw);
}

void LogView::scrollToLine(qint64 line) {
    const qint64 top = firstVisibleLine();
    const int page = pageLines();
    if (line < top)
        verticalScrollBar()->setValue(int(std::clamp<qint64>(line, 0, INT_MAX)));
    else if (line >= top + page)
        verticalScrollBar()->setValue(int(std::clamp<qint64>(line - page + 1, 0, INT_MAX)));
}

void LogView::scrollToEnd() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(0);
}

QRect LogView::characterRect(qint64 line, qint64 column) const {
    const qint64 y = (line - firstVisibleLine()) * lineHeight() + kMargin;
    const qint64 x = column * characterWidth() + kMargin - horizontalScrollBar()->value();
    return QRect(int(std::clamp<qint64>(x, INT_MIN / 2, INT_MAX / 2)),
                 int(std::clamp<qint64>(y, INT_MIN / 2, INT_MAX / 2)), characterWidth(),
                 lineHeight());
}

bool LogView::lineAndColumnAt(QPoint point, qint64* line, qint64* column) const {
    const qint64 lines = m_document.lineCount();
    if (lines == 0)
        return false;
    const qint64 row = firstVisibleLine() + std::max(0, point.y() - kMargin) / lineHeight();
    const qint64 col =
        std::max(0, point.x() - kMargin + horizontalScrollBar()->value()) / characterWidth();
    *line = std::min(row, lines - 1);
    *column = col;
    return row < lines;
}

QString LogView::visibleText() const {
    const std::vector<QByteArray> lines = m_document.lines(firstVisibleLine(), pageLines() + 1);
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += QLatin1Char('\n');
        text += QLatin1StringView(lines[i]);
    }
    return text;
}

void LogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const int x = kMargin - horizontalScrollBar()->value();
    const int count = viewport()->height() / height + 1;
    const std::vector<QByteArray> lines = m_document.lines(firstVisibleLine(), count);
    int y = kMargin + metrics.ascent();
    for (const QByteArray& line : lines) {
        painter.drawText(x, y, QLatin1StringView(line));
        y += height;
    }
}

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

void LogView::scrollContentsBy(int, int) {
    viewport()->update();
}

void LogView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (event == QKeySequence::MoveToStartOfDocument) {
        v->setValue(v->minimum());
        h->setValue(h->minimum());
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        scrollToEnd();
    } else if (event == QKeySequence::MoveToStartOfLine) {
        h->setValue(h->minimum());
    } else if (event == QKeySequence::MoveToEndOfLine) {
        h->setValue(h->maximum());
    } else if (event == QKeySequence::MoveToPreviousPage) {
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
    } else if (event == QKeySequence::MoveToNextPage) {
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (event->key() == Qt::Key_Up) {
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Down) {
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (event->key() == Qt::Key_Left) {
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Right) {
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A click is a press and a release of the left button, both on the text.
void LogView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LogView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace ostrel
