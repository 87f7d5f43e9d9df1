#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

namespace ostrel {

// A piece of a text made of lines joined by '\n', as assistive tools ask for it: its
// characters from `start` up to (not including) `end`.
struct TextPiece {
    qint64 start = 0;
    qint64 end = 0;
    QString text;
};

// The piece around `offset` that `boundary` selects, `offset` being on `line` (its text without
// the line break), which starts at character `lineStart` of the whole text; `separator` tells
// whether a '\n' follows the line. Characters and words are what they are; sentences, paragraphs
// and lines are the line with its line break. NoBoundary is left to the caller (the whole text).
TextPiece linePiece(const QString& line, qint64 lineStart, bool separator, qint64 offset,
                    QAccessible::TextBoundaryType boundary);

// The piece before and after the one at `offset`, given how to find the piece at an offset and
// the whole text's length: empty at the start and at the end of the text.
using PieceAt = std::function<TextPiece(qint64 offset)>;
TextPiece pieceBefore(const PieceAt& pieceAt, qint64 offset);
TextPiece pieceAfter(const PieceAt& pieceAt, qint64 offset, qint64 length);

} // namespace ostrel
