#include "bobina/rollviewaccessible.h"

#include "bobina/rollview.h"

#include <algorithm>
#include <climits>

namespace bobina {

namespace {

int toInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

qsizetype indexOf(const std::vector<qint64>& offsets, qint64 offset) {
    const auto at = std::find(offsets.begin(), offsets.end(), offset);
    return at == offsets.end() ? -1 : qsizetype(at - offsets.begin());
}

// Whether `count` lines of `a` from `aFrom` are those of `b` from `bFrom`, text and all.
bool sameLines(const ReaderText& a, qsizetype aFrom, const ReaderText& b, qsizetype bFrom,
               qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        const auto ai = std::size_t(aFrom + i);
        const auto bi = std::size_t(bFrom + i);
        if (a.offsets[ai] != b.offsets[bi] || a.lines[qsizetype(ai)] != b.lines[qsizetype(bi)])
            return false;
    }
    return true;
}

QString joined(const QStringList& lines, qsizetype from, qsizetype count) {
    return lines.mid(from, count).join(QLatin1Char('\n'));
}

void sendRemoved(QObject* view, qint64 position, const QString& text) {
    QAccessibleTextRemoveEvent event(view, toInt(position), text);
    QAccessible::updateAccessibility(&event);
}

void sendInserted(QObject* view, qint64 position, const QString& text) {
    QAccessibleTextInsertEvent event(view, toInt(position), text);
    QAccessible::updateAccessibility(&event);
}

// The lines of `was` from `from` on are the first lines of `now` (scrolled on: lines went off
// the top, new ones came in at the bottom); false when they are not.
bool tellScrolledOn(QObject* view, const ReaderText& was, qsizetype from, const ReaderText& now) {
    const qsizetype w = was.lines.size();
    const qsizetype n = now.lines.size();
    const qsizetype kept = std::min(w - from, n);
    if (from < 0 || !sameLines(was, from, now, 0, kept))
        return false;
    if (from > 0)
        sendRemoved(view, 0, joined(was.lines, 0, from) + QLatin1Char('\n'));
    if (w - from > kept) // the view grew shorter
        sendRemoved(view, joined(was.lines, from, kept).size(),
                    QLatin1Char('\n') + joined(was.lines, from + kept, w - from - kept));
    if (n > kept)
        sendInserted(view, joined(now.lines, 0, kept).size(),
                     QLatin1Char('\n') + joined(now.lines, kept, n - kept));
    return true;
}

// The first lines of `was` are those of `now` from `from` on (scrolled back).
bool tellScrolledBack(QObject* view, const ReaderText& was, qsizetype from, const ReaderText& now) {
    const qsizetype w = was.lines.size();
    const qsizetype n = now.lines.size();
    const qsizetype kept = std::min(w, n - from);
    if (from <= 0 || !sameLines(was, 0, now, from, kept))
        return false;
    if (w > kept)
        sendRemoved(view, joined(was.lines, 0, kept).size(),
                    QLatin1Char('\n') + joined(was.lines, kept, w - kept));
    sendInserted(view, 0, joined(now.lines, 0, from) + QLatin1Char('\n'));
    return true;
}

} // namespace

void tellReader(QObject* view, const ReaderText& was, const ReaderText& now) {
    const bool sameText = was.offsets == now.offsets && was.lines == now.lines;
    if (!sameText) {
        if (was.lines.isEmpty()) {
            sendInserted(view, 0, now.text());
        } else if (now.lines.isEmpty()) {
            sendRemoved(view, 0, was.text());
        } else if (!tellScrolledOn(view, was, indexOf(was.offsets, now.offsets.front()), now) &&
                   !tellScrolledBack(view, was, indexOf(now.offsets, was.offsets.front()), now)) {
            QAccessibleTextUpdateEvent event(view, 0, was.text(), now.text());
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!sameText || was.caret != now.caret) {
        QAccessibleTextCursorEvent event(view, toInt(now.caret));
        QAccessible::updateAccessibility(&event);
    }
}

RollViewAccessible::RollViewAccessible(RollView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

RollView* RollViewAccessible::view() const {
    return static_cast<RollView*>(widget());
}

void* RollViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString RollViewAccessible::text(QAccessible::Text t) const {
    const RollView* v = view();
    const qint64 lines = v->lineCount();
    switch (t) {
    case QAccessible::Name:
        return QStringLiteral("Bobina");
    case QAccessible::Value:
        return lines > 0 ? v->lineText(v->cursorLine()).trimmed() : QString();
    case QAccessible::Description: {
        if (lines == 0)
            return QStringLiteral("Bobina vazia");
        const RollDocument doc = v->documentAt(v->cursorLine());
        const QString where = QStringLiteral("linha %1 de %2").arg(v->cursorLine() + 1).arg(lines);
        return doc.coo >= 0 ? QStringLiteral("Documento COO %1, %2")
                                  .arg(doc.coo, 6, 10, QLatin1Char('0'))
                                  .arg(where)
                            : where;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State RollViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.editable = false;
    s.selectableText = false;
    return s;
}

int RollViewAccessible::lineOf(const ReaderText& text, qint64 offset) {
    qint64 start = 0;
    for (int i = 0; i < int(text.lines.size()); ++i) {
        start += text.lines[i].size() + 1;
        if (offset < start)
            return i;
    }
    return int(text.lines.size()) - 1;
}

qint64 RollViewAccessible::lineStart(const ReaderText& text, int index) {
    qint64 start = 0;
    for (int i = 0; i < index; ++i)
        start += text.lines[i].size() + 1;
    return start;
}

ostrel::TextPiece RollViewAccessible::pieceOf(const ReaderText& text, qint64 offset,
                                              QAccessible::TextBoundaryType boundary) {
    const qint64 count = text.text().size();
    if (count == 0 || boundary == QAccessible::NoBoundary)
        return {0, count, text.text()};
    offset = std::clamp<qint64>(offset, 0, count - 1);
    const int line = lineOf(text, offset);
    return ostrel::linePiece(text.lines[line], lineStart(text, line), line + 1 < text.lines.size(),
                             offset, boundary);
}

// Lines are selected with Shift and the keys, not by characters: the reader finds no selection
// of text to read or change.
void RollViewAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int RollViewAccessible::selectionCount() const {
    return 0;
}

void RollViewAccessible::addSelection(int, int) {}
void RollViewAccessible::removeSelection(int) {}
void RollViewAccessible::setSelection(int, int, int) {}

int RollViewAccessible::cursorPosition() const {
    return toInt(view()->readerText().caret);
}

void RollViewAccessible::setCursorPosition(int position) {
    const ReaderText now = view()->readerText();
    if (!now.lines.isEmpty())
        view()->setCursorLine(view()->firstVisibleLine() + lineOf(now, position));
}

int RollViewAccessible::characterCount() const {
    return toInt(view()->readerText().text().size());
}

QString RollViewAccessible::text(int startOffset, int endOffset) const {
    const QString all = view()->readerText().text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
    const qsizetype end =
        std::clamp<qsizetype>(endOffset < 0 ? all.size() : endOffset, start, all.size());
    return all.mid(start, end - start);
}

QString RollViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const ostrel::TextPiece piece = pieceOf(view()->readerText(), offset, boundaryType);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QString RollViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const ReaderText now = view()->readerText();
    ostrel::TextPiece piece;
    if (boundaryType != QAccessible::NoBoundary && !now.text().isEmpty())
        piece =
            ostrel::pieceBefore([&](qint64 at) { return pieceOf(now, at, boundaryType); }, offset);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QString RollViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const ReaderText now = view()->readerText();
    const qint64 count = now.text().size();
    ostrel::TextPiece piece{count, count, QString()};
    if (boundaryType != QAccessible::NoBoundary && count > 0)
        piece = ostrel::pieceAfter([&](qint64 at) { return pieceOf(now, at, boundaryType); },
                                   offset, count);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QRect RollViewAccessible::characterRect(int offset) const {
    const ReaderText now = view()->readerText();
    if (offset < 0 || offset >= now.text().size())
        return QRect();
    const int line = lineOf(now, offset);
    const QRect local =
        view()->characterRect(view()->firstVisibleLine() + line, offset - lineStart(now, line));
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int RollViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    qint64 line = 0;
    qsizetype column = 0;
    if (!view()->viewport()->rect().contains(local) ||
        !view()->lineAndColumnAt(local, &line, &column))
        return -1;
    const ReaderText now = view()->readerText();
    const qint64 index = line - view()->firstVisibleLine();
    if (index < 0 || index >= now.lines.size() || column >= now.lines[index].size())
        return -1;
    return toInt(lineStart(now, int(index)) + column);
}

// The text is what is in sight: any part of it is already there to be seen.
void RollViewAccessible::scrollToSubstring(int, int) {}

QString RollViewAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One font and one colour for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

namespace {
QAccessibleInterface* rollViewFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<RollView*>(object))
        return new RollViewAccessible(view);
    return nullptr;
}
} // namespace

void installRollViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(rollViewFactory);
        return true;
    }();
    (void)installed;
}

} // namespace bobina
