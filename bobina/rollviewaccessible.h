#pragma once

#include "viewer/readonlytextaccessible.h"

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
class RollViewAccessible : public ostrel::ReadOnlyTextAccessible {
public:
    explicit RollViewAccessible(RollView* view);

    QString text(QAccessible::Text t) const override;
    using ostrel::ReadOnlyTextAccessible::text;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    RollView* view() const;
    // ReadOnlyTextAccessible
    std::unique_ptr<ostrel::TextLines> textNow() const override;
    QRect lineCharacterRect(qint64 line, qint64 column) const override;
    bool lineAndColumnAt(QPoint point, qint64* line, qint64* column) const override;
};

// Gives every RollView its RollViewAccessible (once per program).
void installRollViewAccessibility();

} // namespace bobina
