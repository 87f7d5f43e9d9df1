/*
 * Cuts one line into the pieces that assistive tools ask for, and steps from a piece to its
 * neighbours. linePiece does the cutting, while pieceBefore and pieceAfter see the text only
 * through the PieceAt function they are given.
 */
#include "viewer/textpieces.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ostrel {

TextPiece linePiece(const QString& line, qint64 lineStart, bool separator, qint64 offset,
                    QAccessible::TextBoundaryType boundary) {
    const qint64 column = offset - lineStart;
    qint64 start = lineStart;
    // The whole line with its break is the piece unless a case below narrows it.
    qint64 end = lineStart + line.size() + (separator ? 1 : 0);
    if (boundary == QAccessible::CharBoundary) {
        start = offset;
        end = offset + 1;
    } else if (boundary == QAccessible::WordBoundary && column < line.size()) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line);
        finder.setPosition(qsizetype(column));
        // In "ab cd" starting at 10, offset 14 is column 4: the boundaries are 3 and 5, so the
        // piece is 13 to 15, "cd". The position is set again afterwards because the backward
        // search moves the finder.
        const qsizetype before = finder.isAtBoundary() ? column : finder.toPreviousBoundary();
        finder.setPosition(qsizetype(column));
        const qsizetype after = finder.toNextBoundary();
        start = lineStart + std::max<qsizetype>(before, 0);
        end = lineStart + (after < 0 ? line.size() : after);
    } else if (boundary == QAccessible::WordBoundary) {
        start = offset; // the line break between two lines
        end = offset + 1;
    }
    const QString withBreak = separator ? line + QLatin1Char('\n') : line;
    return {start, end, withBreak.mid(qsizetype(start - lineStart), qsizetype(end - start))};
}

TextPiece pieceBefore(const PieceAt& pieceAt, qint64 offset) {
    const TextPiece at = pieceAt(offset);
    if (at.start <= 0)
        return {};
    // Pieces adjoin, so the character just before this one lies in the previous piece.
    return pieceAt(at.start - 1);
}

TextPiece pieceAfter(const PieceAt& pieceAt, qint64 offset, qint64 length) {
    const TextPiece at = pieceAt(offset);
    if (at.end >= length)
        return {length, length, QString()};
    return pieceAt(at.end);
}

} // namespace ostrel
