/*
 * Answers accessibility questions about a text by turning an offset in the whole text into a line
 * and a column, and back. A method that needs the text gets it from textNow and holds it only for
 * that call, so offsets from an earlier call may no longer fit if the log has changed. Pieces such
 * as words and lines are cut by the functions of textpieces, fed one line at a time through
 * piecesOf. The derived view supplies the text and the drawing positions. Offsets are qint64
 * inside and pass through toInt on their way out.
 */
#include "viewer/readonlytextaccessible.h"

#include "viewer/textpieces.h"

#include <QAbstractScrollArea>

#include <algorithm>
#include <climits>

namespace ostrel {

namespace {

// The piece of a text that is not empty around `offset`, which is on one of its characters.
TextPiece pieceOf(const TextLines& text, qint64 offset, QAccessible::TextBoundaryType boundary) {
    // An offset on a line break belongs to the line before it, so the column may equal the line's
    // length. Every line but the last is reported as followed by a break.
    const qint64 line = text.lineAtCharacter(offset);
    return linePiece(text.lines(line, 1).value(0), text.lineStart(line),
                     line + 1 < text.lineCount(), offset, boundary);
}

// How to find the piece at any offset of a text that is not empty.
PieceAt piecesOf(const TextLines& text, QAccessible::TextBoundaryType boundary) {
    // The returned function keeps a reference to the text, so the TextLines must outlive it. The
    // count must be above zero, since the clamp below needs a range that is not empty. With 5
    // characters, offset 5 (just past the end) becomes 4 and finds the last piece.
    const qint64 count = text.characterCount();
    return [&text, boundary, count](qint64 at) {
        return pieceOf(text, std::clamp<qint64>(at, 0, count - 1), boundary);
    };
}

} // namespace

ReadOnlyTextAccessible::ReadOnlyTextAccessible(QAbstractScrollArea* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAbstractScrollArea* ReadOnlyTextAccessible::area() const {
    // The cast holds because the constructor accepts nothing but a QAbstractScrollArea.
    return static_cast<QAbstractScrollArea*>(widget());
}

int ReadOnlyTextAccessible::toInt(qint64 value) {
    // Values beyond int stop at its limit instead of wrapping: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

void* ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a bare void*, so the cast must come first: with two base classes, the text
    // interface lies at another address than the object's first base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadOnlyTextAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // The role given in the constructor is EditableText, so the state has to say that the text
    // cannot be edited.
    s.readOnly = true;
    s.multiLine = true;
    s.editable = false;
    s.selectableText = false;
    return s;
}

// No text can be selected: a reader finds no selection to read or change.
void ReadOnlyTextAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyTextAccessible::selectionCount() const {
    return 0;
}

void ReadOnlyTextAccessible::addSelection(int, int) {}
void ReadOnlyTextAccessible::removeSelection(int) {}
void ReadOnlyTextAccessible::setSelection(int, int, int) {}

int ReadOnlyTextAccessible::characterCount() const {
    return toInt(textNow()->characterCount());
}

QString ReadOnlyTextAccessible::text(int startOffset, int endOffset) const {
    const std::unique_ptr<TextLines> now = textNow();
    const qint64 count = now->characterCount();
    const qint64 start = std::clamp<qint64>(startOffset, 0, count);
    // A negative end means the end of the text. An end before the start is raised to the start and
    // gives an empty string.
    const qint64 end = std::clamp<qint64>(endOffset < 0 ? count : endOffset, start, count);
    if (start == end)
        return QString();
    // Only the lines the range touches are read.
    const qint64 first = now->lineAtCharacter(start);
    const qint64 last = now->lineAtCharacter(end - 1);
    QString joined = now->lines(first, last - first + 1).join(QLatin1Char('\n'));
    if (last + 1 < now->lineCount())
        joined += QLatin1Char('\n'); // the range may end on the break after its last line
    return joined.mid(qsizetype(start - now->lineStart(first)), qsizetype(end - start));
}

QString ReadOnlyTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const std::unique_ptr<TextLines> now = textNow();
    const qint64 count = now->characterCount();
    // An empty text must leave here, because piecesOf can't work without characters.
    if (count == 0 || boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = toInt(count);
        return text(0, toInt(count));
    }
    const TextPiece piece = piecesOf(*now, boundaryType)(offset);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QString ReadOnlyTextAccessible::textBeforeOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const {
    const std::unique_ptr<TextLines> now = textNow();
    TextPiece piece;
    // Without a piece to look from, the default one is returned: empty, at offset 0.
    if (now->characterCount() > 0 && boundaryType != QAccessible::NoBoundary)
        piece = pieceBefore(piecesOf(*now, boundaryType), offset);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QString ReadOnlyTextAccessible::textAfterOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
    const std::unique_ptr<TextLines> now = textNow();
    const int count = toInt(now->characterCount());
    // The answer when nothing follows: an empty piece at the end of the text, which also serves
    // for an empty text and for NoBoundary.
    TextPiece piece{count, count, QString()};
    if (count > 0 && boundaryType != QAccessible::NoBoundary)
        piece = pieceAfter(piecesOf(*now, boundaryType), offset, count);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QRect ReadOnlyTextAccessible::characterRect(int offset) const {
    const std::unique_ptr<TextLines> now = textNow();
    if (offset < 0 || offset >= now->characterCount())
        return QRect();
    const qint64 line = now->lineAtCharacter(offset);
    // For a line break the column passed is the line's length, one past its last visible
    // character.
    const QRect local = lineCharacterRect(line, offset - now->lineStart(line));
    return QRect(area()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ReadOnlyTextAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = area()->viewport()->mapFromGlobal(point);
    qint64 line = 0;
    qint64 column = 0;
    // A point outside the viewport has no character, even if a line would continue there.
    if (!area()->viewport()->rect().contains(local) || !lineAndColumnAt(local, &line, &column))
        return -1;
    const std::unique_ptr<TextLines> now = textNow();
    // The text is fetched after the view named the line, so the line is checked against it. A
    // column at or past the line's length is right of the text: on "ab", column 2 gives -1, and so
    // the break is never hit.
    if (line < 0 || line >= now->lineCount() || column >= now->lines(line, 1).value(0).size())
        return -1;
    return toInt(now->lineStart(line) + column);
}

QString ReadOnlyTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One font and one colour for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

} // namespace ostrel
