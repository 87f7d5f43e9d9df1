/*
 * Shows the roll as a strip of paper with a cursor line, a selection that runs from an anchor to
 * the cursor, and a marked match. Painting, export and the search for documents read just a
 * stretch of lines through linesAround and find the headers in it with documentsAmong. A reload or
 * a growing index can renumber lines, so the top, cursor and anchor are carried over before the
 * view is laid out again. While the view is at the end it follows the roll; once it has left, new
 * lines are counted until it returns. Screen readers are told of changes through tellReaders.
 */
#include "bobina/rollview.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace bobina {

namespace {
// Documents are looked for this many lines at a time, and no further than kScanLimit lines
// from where the look started: fifty thousand lines without a header are no document (the
// longest report, the fiscal memory reading, is a few thousand).
constexpr qint64 kChunk = 2048;
constexpr qint64 kScanLimit = 50'000;

const QColor kSelection{0xef, 0xe3, 0xb4};

// Lines first..last as paper, from the lines read around them: a roll cut short underneath reads
// fewer lines than asked.
std::vector<PaperLine> paperOf(const RollLines& around, qint64 first, qint64 last) {
    std::vector<PaperLine> paper;
    for (qint64 i = first; i <= last && i - around.from < qint64(around.lines.size()); ++i)
        paper.push_back({paperText(around.lines[std::size_t(i - around.from)])});
    for (const DocumentStart& s : documentsAmong(around, first, last)) {
        if (s.line > 0 && s.line - first < qint64(paper.size()))
            paper[std::size_t(s.line - first)].cutAbove = true;
    }
    return paper;
}
} // namespace

RollView::RollView(QWidget* parent) : LineScrollArea(parent) {
    installRollViewAccessibility();
    setObjectName(QStringLiteral("roll"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(paperFont());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always there keeps the viewport's width, and so the centred paper, from
    // shifting when the roll outgrows the window.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Window, kDesk);
    desk.setColor(QPalette::Base, kDesk);
    viewport()->setPalette(desk);
    viewport()->setBackgroundRole(QPalette::Base);
    // Uses the font set above. The minimum width holds 48 columns, the two margins and one
    // character of desk on each side: 48 + 4 + 2 = 54 characters, plus the scroll bar.
    const PaperMetrics m(font(), kDefaultColumns, viewport());
    setMinimumWidth(int(m.width() + 2 * m.advance) + verticalScrollBar()->sizeHint().width());
    layOut();
}

RollView::~RollView() = default;

// Reads the file again and puts the top, cursor and anchor back on the lines they stood on. The
// offsets have to be taken before doc.reload, while the old line numbers still match the document.
ostrel::LogDocument::Load RollView::reload(const QString& path) {
    ostrel::LogDocument& doc = mutableDocument();
    const qint64 oldLines = doc.lineCount();
    const qint64 oldBytes = doc.endOffset();
    // Lines are kept in sight by where they are in the file: line numbers move when a roll is
    // read again or its index is still growing.
    const qint64 top = firstVisibleLine();
    const qint64 topOffset = oldLines > 0 ? doc.lineOffset(top) : -1;
    const qint64 cursorOffset = oldLines > 0 ? doc.lineOffset(m_cursor) : -1;
    const qint64 anchorOffset = m_anchor >= 0 ? doc.lineOffset(m_anchor) : -1;
    const ostrel::LogDocument::Load load = doc.reload(path);
    // Returns before any state is touched or signal sent, so reading an unchanged roll costs no
    // repaint.
    if (load == ostrel::LogDocument::Load::Unchanged)
        return load;
    const qint64 lines = doc.lineCount();
    // The line now at an old offset, or the old line number when the offset was unknown or is not
    // found. The clamp keeps the result on the roll and gives 0 when the roll is empty.
    const auto lineOf = [&](qint64 offset, qint64 fallback) {
        const qint64 line = offset >= 0 ? doc.lineAtOffset(offset) : -1;
        return std::clamp<qint64>(line >= 0 ? line : fallback, 0, std::max<qint64>(0, lines - 1));
    };
    // Also true for a view that held no lines, where the cursor 0 is compared with -1: the first
    // reading then puts the cursor on the last line if the view follows.
    const bool cursorAtEnd = m_cursor >= oldLines - 1;
    if (load == ostrel::LogDocument::Load::Grown) {
        const qint64 firstNew = doc.lineAtOffset(oldBytes);
        if (!m_follow)
            m_newLines += lines - (firstNew >= 0 ? firstNew : oldLines);
    } else {
        // The roll did not simply grow, so the count and the marked match belong to content that
        // may be gone.
        m_newLines = 0;
        m_highlightLine = -1;
    }
    placeTop(lineOf(topOffset, top));
    m_cursor =
        m_follow && cursorAtEnd ? std::max<qint64>(0, lines - 1) : lineOf(cursorOffset, m_cursor);
    if (m_anchor >= 0)
        m_anchor = lineOf(anchorOffset, m_anchor);
    linesShown();
    layOut();
    viewport()->update();
    emit followingChanged();
    announceCursor();
    return load;
}

void RollView::clear() {
    mutableDocument().clear();
    placeTop(0);
    m_cursor = 0;
    m_anchor = -1;
    m_newLines = 0;
    m_highlightLine = -1;
    // Following again, the next reload puts the cursor on the last line.
    m_follow = true;
    linesShown();
    layOut();
    viewport()->update();
    emit followingChanged();
    tellReaders();
}

int RollView::lineHeight() const {
    // At least 1, because other methods divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int RollView::pageLines() const {
    // Whole lines only: 605 pixels at 20 a line give 30. Painting adds the part of a line left at
    // the bottom.
    return std::max(1, viewport()->height() / lineHeight());
}

qreal RollView::paperLeft() const {
    const PaperMetrics m(font(), m_columns, viewport());
    // Centres the strip on a whole pixel; in a viewport narrower than the paper the left edge
    // stays in sight.
    return std::max<qreal>(0, std::floor((viewport()->width() - m.width()) / 2));
}

// Desk left above a roll too short to fill the view, so its last line rests on the bottom edge: 10
// lines of 20 pixels in 500 leave 300. Every conversion between a line and a y has to count it in.
int RollView::topGap() const {
    const qint64 lines = document().lineCount();
    const qint64 free = viewport()->height() - lines * lineHeight();
    return free > 0 ? int(free) : 0;
}

void RollView::layOut() {
    layOutLines(m_follow);
}

void RollView::topMoved() {
    updateFollowing();
    tellReaders();
}

void RollView::updateFollowing() {
    const bool follow = firstVisibleLine() >= lastTop();
    // Goes on with the state unchanged only when the view is at the end and still has new lines
    // counted, which must be cleared and announced.
    if (follow == m_follow && !(follow && m_newLines))
        return;
    m_follow = follow;
    if (follow)
        m_newLines = 0;
    emit followingChanged();
}

void RollView::indexGrew() {
    // What stood on the lines of the end keeps standing on the same lines.
    if (!m_follow)
        placeTop(lineNow(firstVisibleLine()));
    m_cursor = lineNow(m_cursor);
    if (m_anchor >= 0)
        m_anchor = lineNow(m_anchor);
    linesShown();
    layOut();
    viewport()->update();
    emit cursorMoved(); // its number and the count of lines changed
    tellReaders();
}

void RollView::scrollToEnd() {
    setTop(lastTop());
}

qint64 RollView::selectionFirst() const {
    // Without an anchor the selection is the cursor's line alone, so there is a first and a last
    // line in either case.
    return m_anchor >= 0 ? std::min(m_anchor, m_cursor) : m_cursor;
}

qint64 RollView::selectionLast() const {
    return m_anchor >= 0 ? std::max(m_anchor, m_cursor) : m_cursor;
}

void RollView::setCursorLine(qint64 line, bool extend) {
    const qint64 lines = document().lineCount();
    if (lines == 0)
        return;
    if (extend && m_anchor < 0)
        m_anchor = m_cursor;
    else if (!extend)
        m_anchor = -1;
    // Callers may pass a line outside the roll, such as the cursor minus a page near the top.
    m_cursor = std::clamp<qint64>(line, 0, lines - 1);
    scrollToLine(m_cursor);
    viewport()->update();
    emit cursorMoved();
    announceCursor();
}

int RollView::contextLines() const {
    // No more than half of what is left beside the target line, so the context fits both above and
    // below it: a page of 5 lines allows 2, a page of 1 allows none.
    return std::min(kContextLines, (pageLines() - 1) / 2);
}

void RollView::reachLine(qint64 line) {
    const qint64 lines = document().lineCount();
    if (lines == 0)
        return;
    line = std::clamp<qint64>(line, 0, lines - 1);
    const int context = contextLines();
    if (line < firstVisibleLine() + context)
        setTop(line - context);
    else if (line > firstVisibleLine() + pageLines() - 1 - context)
        setTop(line - pageLines() + 1 + context);
    setCursorLine(line);
}

void RollView::reachDocument(qint64 first) {
    if (document().lineCount() == 0)
        return;
    // Unlike reachLine, scrolls even if the line is in sight, so that the document's start stands
    // near the top with its text below.
    setTop(first - contextLines());
    setCursorLine(first);
}

void RollView::setHighlight(qint64 line, qsizetype column, qsizetype length) {
    m_highlightLine = line;
    m_highlightColumn = column;
    m_highlightLength = length;
    viewport()->update();
    tellReaders();
}

void RollView::announceCursor() {
    QAccessibleValueChangeEvent value(this, lineText(m_cursor).trimmed());
    QAccessible::updateAccessibility(&value);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    tellReaders();
}

void RollView::tellReaders() {
    ReaderText now = readerText();
    // Needs both the text last told and the present one, so m_heard is replaced only afterwards.
    tellReader(this, m_heard, now);
    m_heard = std::move(now);
}

// Builds the text in view for screen readers: the lines, each one's offset in the file, and the
// caret as a position in the lines joined by one separator each.
ReaderText RollView::readerText() const {
    ReaderText text;
    const qint64 lines = document().lineCount();
    if (lines == 0)
        return text;
    const qint64 top = firstVisibleLine();
    const qint64 last = std::min(lines - 1, top + pageLines() - 1);
    const std::vector<QByteArray> raw = document().rawLines(top, last - top + 1);
    const qint64 indexed = document().indexedLineCount();
    qint64 offset = document().lineOffset(top);
    qint64 at = 0;
    for (qint64 row = top; row - top < qint64(raw.size()); ++row) {
        const QByteArray& bytes = raw[std::size_t(row - top)];
        // Adding up line lengths works only across adjoining lines. At the first line past the
        // index the offset is asked for again, since bytes not indexed yet may lie between.
        if (row == indexed && row != top)
            offset = document().lineOffset(row); // past the part not indexed yet
        QString shown = paperText(bytes);
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        if (row == m_cursor) {
            const qsizetype column = row == m_highlightLine ? m_highlightColumn : 0;
            // The trailing blanks are gone, so a match's column may lie past the text and is held
            // to its end.
            text.caret = at + std::min(column, shown.size());
        }
        text.offsets.push_back(offset);
        text.lines << shown;
        offset += bytes.size();
        // One more for the separator: after "AB" at 0, the next line starts at 3.
        at += shown.size() + 1;
    }
    return text;
}

QRect RollView::characterRect(qint64 line, qsizetype column) const {
    // The extra line is the one partly visible at the bottom.
    if (line < firstVisibleLine() || line >= firstVisibleLine() + pageLines() + 1)
        return QRect();
    const PaperMetrics m(font(), m_columns, viewport());
    const qreal x = paperLeft() + m.margin + qreal(column) * m.advance;
    const int y = topGap() + int(line - firstVisibleLine()) * lineHeight();
    return QRect(int(x), y, int(std::ceil(m.advance)), lineHeight());
}

bool RollView::lineAndColumnAt(QPoint point, qint64* line, qsizetype* column) const {
    const int y = point.y() - topGap();
    // Refused before the division, which rounds towards zero: -5 / 20 would give 0 and name the
    // first line. The same goes for x below.
    if (y < 0)
        return false;
    const qint64 at = firstVisibleLine() + y / lineHeight();
    if (at >= document().lineCount())
        return false;
    const PaperMetrics m(font(), m_columns, viewport());
    const qreal x = point.x() - paperLeft() - m.margin;
    if (x < 0)
        return false;
    *line = at;
    *column = qsizetype(x / m.advance);
    // The column is not held to the line's text: a point to its right gives a column past the end.
    return true;
}

QString RollView::lineText(qint64 line) const {
    const std::vector<QByteArray> one = document().rawLines(line, 1);
    // A line that cannot be read gives an empty text.
    return one.empty() ? QString() : paperText(one.front());
}

RollLines RollView::linesAround(qint64 first, qint64 last) const {
    const qint64 from = linesAroundFrom(first);
    return {from, document().rawLines(from, linesAroundCount(first, last))};
}

std::vector<DocumentStart> RollView::startsAmong(qint64 first, qint64 last) const {
    return documentsAmong(linesAround(first, last), first, last);
}

// Looks back block by block for the nearest start, then forward for the next one, whose previous
// line ends the document. With no next start found, the document runs to the end of the roll.
RollDocument RollView::documentAt(qint64 line) const {
    RollDocument doc;
    const qint64 lines = document().lineCount();
    doc.last = std::max<qint64>(0, lines - 1);
    // The nearest start at or before the line.
    for (qint64 hi = line; hi >= 0 && line - hi < kScanLimit; hi -= kChunk) {
        const qint64 lo = std::max<qint64>(0, hi - kChunk + 1);
        const std::vector<DocumentStart> starts = startsAmong(lo, hi);
        const DocumentStart* best = nullptr;
        for (const DocumentStart& s : starts) {
            if (s.line <= line && (!best || s.line >= best->line))
                best = &s;
        }
        if (best) {
            doc.first = best->line;
            doc.coo = best->coo;
            break;
        }
    }
    const qint64 next = nextDocumentStart(line);
    if (next >= 0)
        doc.last = next - 1;
    return doc;
}

qint64 RollView::nextDocumentStart(qint64 line) const {
    const qint64 lines = document().lineCount();
    // Begins after `line`, so a document starting on it does not count as the next. The answer is
    // -1 both at the end of the roll and when the scan limit is reached.
    for (qint64 lo = line + 1; lo < lines && lo - line < kScanLimit; lo += kChunk) {
        const qint64 hi = std::min(lines - 1, lo + kChunk - 1);
        for (const DocumentStart& s : startsAmong(lo, hi)) {
            if (s.line > line)
                return s.line;
        }
    }
    return -1;
}

qint64 RollView::previousDocumentStart(qint64 line) const {
    if (line <= 0)
        return -1;
    const RollDocument doc = documentAt(line - 1);
    return doc.coo >= 0 || doc.first > 0 ? doc.first : 0; // before the first document: the top
}

std::vector<PaperLine> RollView::paperLines(qint64 first, qint64 last) const {
    return last < first ? std::vector<PaperLine>() : paperOf(linesAround(first, last), first, last);
}

void RollView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const qint64 lines = document().lineCount();
    const qint64 top = firstVisibleLine();
    const int height = lineHeight();
    // One line more than the whole lines of a page, to fill the part left at the bottom.
    const qint64 last = std::min(lines - 1, top + pageLines());
    if (lines > 0 && last >= top) {
        const RollLines around = linesAround(top, last);
        // Comes before the metrics and paperLeft, which both depend on m_columns. With no ruled
        // line among those read, the last known width stays.
        m_columns = columnsOf(around.lines, m_columns);
        const PaperMetrics m(font(), m_columns, viewport());
        const qreal x = paperLeft();
        const qint64 selFirst = selectionFirst();
        const qint64 selLast = selectionLast();
        qint64 row = top;
        for (PaperLine& line : paperOf(around, top, last)) {
            // The cursor's colour goes before the selection's, so the moving end of a selection
            // can be told apart.
            if (row == m_cursor)
                line.background = hasFocus() ? kCursorFocused : kCursorUnfocused;
            else if (m_anchor >= 0 && row >= selFirst && row <= selLast)
                line.background = kSelection;
            if (row == m_highlightLine) {
                line.markFrom = m_highlightColumn;
                line.markLength = m_highlightLength;
            }
            paintPaperLine(painter, m, x, qreal(topGap() + (row - top) * height), line);
            ++row;
        }
    }
    // Sent for an empty roll too, with a count of 0.
    emit painted(lines);
}

void RollView::viewportResized() {
    layOut();
    tellReaders();
}

void RollView::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int page = pageLines();
    switch (event->key()) {
    case Qt::Key_Up:
        setCursorLine(m_cursor - 1, shift);
        break;
    case Qt::Key_Down:
        setCursorLine(m_cursor + 1, shift);
        break;
    case Qt::Key_PageUp:
        // The view and the cursor move by the same page, so away from the roll's ends the cursor
        // keeps its row on screen.
        setTop(firstVisibleLine() - page);
        setCursorLine(m_cursor - page, shift);
        break;
    case Qt::Key_PageDown:
        setTop(firstVisibleLine() + page);
        setCursorLine(m_cursor + page, shift);
        break;
    case Qt::Key_Home:
        setCursorLine(0, shift);
        break;
    case Qt::Key_End:
        setCursorLine(document().lineCount() - 1, shift);
        // Brings the top to the last position, where updateFollowing finds the view at the end.
        scrollToEnd();
        break;
    default:
        // Keys not handled here are left to the base class, which decides whether to accept them.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The cursor's line is drawn in the colour of where the keyboard is: the window given the
// keyboard (or losing it) repaints the lines, not only the frame around them.
void RollView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void RollView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void RollView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || document().lineCount() == 0) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int y = event->position().toPoint().y() - topGap();
    // A click on the desk above a short roll moves nothing. Only the height counts, so a click
    // beside the paper picks the line level with it.
    if (y >= 0)
        setCursorLine(firstVisibleLine() + y / lineHeight(),
                      event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

} // namespace bobina
