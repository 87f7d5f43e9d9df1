#include "viewer/logviewaccessible.h"

#include "viewer/logview.h"

#include <algorithm>
#include <climits>

namespace ostrel {

namespace {

int toInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

QAccessibleInterface* logViewFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<LogView*>(object))
        return new LogViewAccessible(view);
    return nullptr;
}

} // namespace

void installLogViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(logViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

LogViewAccessible::LogViewAccessible(LogView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

LogView* LogViewAccessible::view() const {
    return static_cast<LogView*>(widget());
}

void* LogViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LogViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.editable = false;
    s.selectableText = false;
    return s;
}

QString LogViewAccessible::text(QAccessible::Text type) const {
    // The value is what is in sight: a whole log may be hundreds of megabytes. The whole text
    // stays reachable through the text interface.
    if (type == QAccessible::Value)
        return view()->visibleText();
    return QAccessibleWidget::text(type);
}

void LogViewAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int LogViewAccessible::selectionCount() const {
    return 0;
}

// The text cannot be selected: a click on it closes the program.
void LogViewAccessible::addSelection(int, int) {}
void LogViewAccessible::removeSelection(int) {}
void LogViewAccessible::setSelection(int, int, int) {}

int LogViewAccessible::cursorPosition() const {
    // No caret: reading starts with the first line in sight.
    return toInt(view()->document().lineCharacterStart(view()->firstVisibleLine()));
}

void LogViewAccessible::setCursorPosition(int position) {
    view()->scrollToLine(view()->document().lineAtCharacter(position));
}

int LogViewAccessible::characterCount() const {
    return toInt(view()->document().characterCount());
}

QString LogViewAccessible::text(int startOffset, int endOffset) const {
    const LogDocument& doc = view()->document();
    const qint64 count = doc.characterCount();
    const qint64 start = std::clamp<qint64>(startOffset, 0, count);
    const qint64 end = std::clamp<qint64>(endOffset < 0 ? count : endOffset, start, count);
    if (start == end)
        return QString();
    const qint64 first = doc.lineAtCharacter(start);
    const qint64 last = doc.lineAtCharacter(end - 1);
    const std::vector<QByteArray> lines = doc.lines(first, last - first + 1);
    QString joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += QLatin1Char('\n');
        joined += QLatin1StringView(lines[i]);
    }
    if (last + 1 < doc.lineCount())
        joined += QLatin1Char('\n'); // the range may end on the break after its last line
    return joined.mid(qsizetype(start - doc.lineCharacterStart(first)), qsizetype(end - start));
}

QString LogViewAccessible::pieceAt(qint64 offset, QAccessible::TextBoundaryType boundary,
                                   int* startOffset, int* endOffset) const {
    const LogDocument& doc = view()->document();
    const qint64 count = doc.characterCount();
    if (count == 0 || boundary == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = toInt(count);
        return text(0, toInt(count));
    }
    const TextPiece piece = pieceOf(std::clamp<qint64>(offset, 0, count - 1), boundary);
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

TextPiece LogViewAccessible::pieceOf(qint64 offset, QAccessible::TextBoundaryType boundary) const {
    const LogDocument& doc = view()->document();
    const qint64 line = doc.lineAtCharacter(offset);
    return linePiece(QString::fromLatin1(doc.line(line)), doc.lineCharacterStart(line),
                     line + 1 < doc.lineCount(), offset, boundary);
}

QString LogViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return pieceAt(offset, boundaryType, startOffset, endOffset);
}

QString LogViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const qint64 count = view()->document().characterCount();
    TextPiece piece;
    if (count > 0 && boundaryType != QAccessible::NoBoundary) {
        piece = pieceBefore(
            [&](qint64 at) { return pieceOf(std::clamp<qint64>(at, 0, count - 1), boundaryType); },
            offset);
    }
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QString LogViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    const int count = characterCount();
    TextPiece piece{count, count, QString()};
    if (count > 0 && boundaryType != QAccessible::NoBoundary) {
        piece = pieceAfter(
            [&](qint64 at) { return pieceOf(std::clamp<qint64>(at, 0, count - 1), boundaryType); },
            offset, count);
    }
    *startOffset = toInt(piece.start);
    *endOffset = toInt(piece.end);
    return piece.text;
}

QRect LogViewAccessible::characterRect(int offset) const {
    const LogDocument& doc = view()->document();
    if (offset < 0 || offset >= doc.characterCount())
        return QRect();
    const qint64 line = doc.lineAtCharacter(offset);
    const QRect local = view()->characterRect(line, offset - doc.lineCharacterStart(line));
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int LogViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(local))
        return -1;
    qint64 line = 0;
    qint64 column = 0;
    if (!view()->lineAndColumnAt(local, &line, &column))
        return -1;
    const LogDocument& doc = view()->document();
    if (column >= doc.line(line).size())
        return -1;
    return toInt(doc.lineCharacterStart(line) + column);
}

void LogViewAccessible::scrollToSubstring(int startIndex, int) {
    view()->scrollToLine(view()->document().lineAtCharacter(startIndex));
}

QString LogViewAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One font and one colour for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

} // namespace ostrel
