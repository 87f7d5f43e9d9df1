#pragma once

#include "viewer/textpieces.h"

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QStringList>

#include <vector>

namespace bobina {

class RollView;

// What a screen reader is given of the roll as text: the lines in sight, as a terminal's reader
// is given the screen, joined by '\n' and each without its trailing blanks. The caret is at the
// start of the cursor's line (on the text found there, after a search), or at the start of the
// first line when the cursor is scrolled out of sight.
struct ReaderText {
    std::vector<qint64> offsets; // where each line starts in the roll: a line known again
                                 // after a scroll, whatever its number
    QStringList lines;
    qint64 caret = 0;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// Tells assistive tools how the text went from `was` to `now`: lines scrolled off one edge and
// others come in at the other (new paper at the bottom is read as it comes, as a terminal's
// output) as a removal and an insertion; anything else as the whole text replaced; then where
// the caret is.
void tellReader(QObject* view, const ReaderText& was, const ReaderText& now);

// What assistive tools read of the roll: a read-only, multi-line text (above), whose value is
// the line under the cursor and whose description is where it is (the document's COO, the
// line's number).
class RollViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RollViewAccessible(RollView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    RollView* view() const;
    // The line in sight (its index among them) holding a character of the text.
    static int lineOf(const ReaderText& text, qint64 offset);
    static qint64 lineStart(const ReaderText& text, int index);
    static ostrel::TextPiece pieceOf(const ReaderText& text, qint64 offset,
                                     QAccessible::TextBoundaryType boundary);
};

// Gives every RollView its RollViewAccessible (once per program).
void installRollViewAccessibility();

} // namespace bobina
