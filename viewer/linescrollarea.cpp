/*
 * Keeps a 64-bit first line and a coarser int scroll bar in step. layOutLines derives scale and
 * range from the line count and page height; setTop and followScrollBar convert by that scale, one
 * in each direction, and both end in topMoved. lineNow translates old line numbers only until
 * linesShown records the new counts.
 */
#include "viewer/linescrollarea.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace ostrel {

namespace {
// The scroll bar's range at the most, well inside an int.
constexpr qint64 kBarMax = qint64(1) << 30;
} // namespace

LineScrollArea::LineScrollArea(QWidget* parent) : QAbstractScrollArea(parent) {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LineScrollArea::followScrollBar);
    // Indexing reports from its own thread.
    m_document.relayProgressTo(this, [this] { indexGrew(); });
}

LineScrollArea::~LineScrollArea() {
    m_document.clear(); // the worker thread ends before the view it reports to
}

qint64 LineScrollArea::lastTop() const {
    return std::max<qint64>(0, m_document.lineCount() - pageLines());
}

void LineScrollArea::layOutLines(bool atEnd) {
    const qint64 last = lastTop();
    m_scale = last / kBarMax + 1;
    m_endTop = last;
    m_top = atEnd ? last : std::clamp<qint64>(m_top, 0, last);
    QScrollBar* v = verticalScrollBar();
    m_settingBar = true;
    v->setRange(0, int(last / m_scale));
    v->setValue(m_top == last ? v->maximum() : int(m_top / m_scale));
    v->setPageStep(int(std::max<qint64>(1, pageLines() / m_scale)));
    v->setSingleStep(1);
    m_settingBar = false;
}

void LineScrollArea::setTop(qint64 top) {
    const qint64 last = lastTop();
    m_top = std::clamp<qint64>(top, 0, last);
    QScrollBar* v = verticalScrollBar();
    m_settingBar = true;
    v->setValue(m_top == last ? v->maximum() : int(m_top / m_scale));
    m_settingBar = false;
    // The bar's value may stay the same when m_top moves within one step, so the repaint can't be
    // left to scrollContentsBy.
    viewport()->update();
    topMoved();
}

void LineScrollArea::followScrollBar(int value) {
    if (m_settingBar)
        return;
    // The bar's maximum times the scale can fall short of the end: for a last top of 2^30 + 1 the
    // scale is 2 and the product 2^30.
    m_top = value >= verticalScrollBar()->maximum() ? lastTop() : qint64(value) * m_scale;
    topMoved();
}

void LineScrollArea::scrollToLine(qint64 line) {
    const int page = pageLines();
    if (line < m_top)
        setTop(line);
    else if (line >= m_top + page)
        setTop(line - page + 1);
}

qint64 LineScrollArea::lineNow(qint64 shownLine) const {
    if (shownLine < m_shownIndexed)
        return shownLine;
    const qint64 lines = m_document.lineCount();
    return std::clamp<qint64>(shownLine + lines - m_shownLines, 0, std::max<qint64>(0, lines - 1));
}

void LineScrollArea::linesShown() {
    m_shownLines = m_document.lineCount();
    m_shownIndexed = m_document.indexedLineCount();
}

void LineScrollArea::scrollContentsBy(int, int) {
    viewport()->update();
}

void LineScrollArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    viewportResized();
}

void LineScrollArea::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        viewportResized();
}

} // namespace ostrel
