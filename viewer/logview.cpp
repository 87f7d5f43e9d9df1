/*
 * Paints the lines of a LogDocument that are in sight and turns keys and clicks into scrolling and
 * a signal. Painting, hit testing and character rectangles share one grid of characterWidth() by
 * lineHeight(), offset by kMargin. The vertical position is a line number kept through the base
 * class, the horizontal one a pixel value in the scroll bar. After a change, linesShown() comes
 * first, then the scroll ranges, then the repaint.
 */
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

LogView::LogView(QWidget* parent) : LineScrollArea(parent) {
    installLogViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    updateScrollBars();
}

LogView::~LogView() = default;

// At least 1, because pageLines(), lineAndColumnAt() and paintEvent() divide by it.
int LogView::lineHeight() const {
    return std::max(1, fontMetrics().height());
}

int LogView::characterWidth() const {
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

// Whole lines only, at least 1 so that page keys still move on a tiny viewport: 100 pixels at 16 a
// line give 98 / 16 = 6.
int LogView::pageLines() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

void LogView::documentChanged() {
    linesShown();
    updateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void LogView::indexGrew() {
    // A view showing the end keeps showing it; any other keeps showing the same lines.
    const bool atEnd = showedEnd();
    // Indexing adds lines before those of the end, so a top line among the latter needs its new
    // number before the layout.
    if (!atEnd)
        placeTop(lineNow(firstVisibleLine()));
    linesShown();
    layOut(atEnd);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void LogView::updateScrollBars() {
    // The horizontal bar comes and goes after the ranges are set, taking or giving back a line of
    // the viewport; a view showing the end keeps showing it, the last line whole.
    layOut(showedEnd());
}

void LogView::layOut(bool atEnd) {
    layOutLines(atEnd);
    const int cw = characterWidth();
    // 199 characters of 8 pixels need 199 * 8 + 4 = 1596; a 600-pixel viewport then scrolls from 0
    // to 996. The product is 64-bit and clamped before it becomes an int.
    const qint64 textWidth = qint64(document().widestLine()) * cw + 2 * kMargin;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, int(std::clamp<qint64>(textWidth - viewport()->width(), 0, INT_MAX)));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(cw);
}

void LogView::scrollToEnd() {
    setTop(lastTop());
    horizontalScrollBar()->setValue(0);
}

QRect LogView::characterRect(qint64 line, qint64 column) const {
    const qint64 y = (line - firstVisibleLine()) * lineHeight() + kMargin;
    const qint64 x = column * characterWidth() + kMargin - horizontalScrollBar()->value();
    // A line far out of sight would overflow an int; half the range leaves QRect room to add the
    // width and height.
    return QRect(int(std::clamp<qint64>(x, INT_MIN / 2, INT_MAX / 2)),
                 int(std::clamp<qint64>(y, INT_MIN / 2, INT_MAX / 2)), characterWidth(),
                 lineHeight());
}

bool LogView::lineAndColumnAt(QPoint point, qint64* line, qint64* column) const {
    const qint64 lines = document().lineCount();
    if (lines == 0)
        return false;
    // Points in the margin or above count as the first row. With 16-pixel lines, y = 40 gives 38 /
    // 16 = 2, the third row.
    const qint64 row = firstVisibleLine() + std::max(0, point.y() - kMargin) / lineHeight();
    const qint64 col =
        std::max(0, point.x() - kMargin + horizontalScrollBar()->value()) / characterWidth();
    *line = std::min(row, lines - 1);
    *column = col;
    // False below the last line, though the outputs then name that last line; with an empty
    // document they stay unwritten. The column is not limited to the line's length.
    return row < lines;
}

QString LogView::visibleText() const {
    const std::vector<QByteArray> lines = document().lines(firstVisibleLine(), pageLines() + 1);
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
    const std::vector<QByteArray> lines = document().lines(firstVisibleLine(), count);
    // With a fixed-pitch font only the characters in sight are laid out: a screen of 199-character
    // lines is otherwise several times the text it shows.
    const QFontMetricsF exact(font());
    const qreal advance = exact.horizontalAdvance(QLatin1Char('M'));
    const bool fixedPitch = advance > 0 && exact.horizontalAdvance(QLatin1Char('i')) == advance &&
                            exact.horizontalAdvance(QLatin1Char(' ')) == advance;
    // Whole characters left of the viewport: scrolled by 100 pixels, x is -98, and at 8 a
    // character 12 are skipped, so drawing starts at -98 + 96 = -2.
    const qsizetype skipped = fixedPitch ? qsizetype(std::max(0.0, -x / advance)) : 0;
    // Two more than fit, for the characters cut by the left and right edges.
    const qsizetype inSight =
        fixedPitch ? qsizetype(viewport()->width() / advance) + 2 : qsizetype(INT_MAX);
    const QPointF at(x + skipped * advance, kMargin + metrics.ascent());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const QLatin1StringView text(lines[row]);
        // A line that ends left of the viewport draws nothing, and sliced() must not start past
        // its end.
        if (text.size() > skipped)
            painter.drawText(at + QPointF(0, qreal(row) * height),
                             text.sliced(skipped, std::min(inSight, text.size() - skipped)));
    }
}

void LogView::viewportResized() {
    updateScrollBars();
}

void LogView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* h = horizontalScrollBar();
    if (event == QKeySequence::MoveToStartOfDocument) {
        setTop(0);
        h->setValue(h->minimum());
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        scrollToEnd();
    } else if (event == QKeySequence::MoveToStartOfLine) {
        h->setValue(h->minimum());
    } else if (event == QKeySequence::MoveToEndOfLine) {
        h->setValue(h->maximum());
    } else if (event == QKeySequence::MoveToPreviousPage) {
        setTop(firstVisibleLine() - pageLines());
    } else if (event == QKeySequence::MoveToNextPage) {
        setTop(firstVisibleLine() + pageLines());
    } else if (event->key() == Qt::Key_Up) {
        setTop(firstVisibleLine() - 1);
    } else if (event->key() == Qt::Key_Down) {
        setTop(firstVisibleLine() + 1);
    } else if (event->key() == Qt::Key_Left) {
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Right) {
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else {
        // Other keys return before accept(), so the base class decides whether the event goes on
        // to the parent.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A click is a press and a release of the left button, both on the text.
void LogView::mousePressEvent(QMouseEvent* event) {
    // Each press sets the flag afresh, so pressing another button while the left one is held
    // cancels the click.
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
