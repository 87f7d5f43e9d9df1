#include "bobina/rollviewaccessible.h"
#include "tests/bobina/readerevents.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace bobina {
namespace {

// Lines in sight, each known by where it starts in the roll (its number times 100 here).
ReaderText linesFrom(qint64 first, const QStringList& lines, qint64 caret = 0) {
    ReaderText text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text.offsets.push_back((first + i) * 100);
    text.lines = lines;
    text.caret = caret;
    return text;
}

TEST(TellReader, TellsEachChangeSoThatTheReadersTextIsTheViews) {
    const QStringList abcd{"A", "B", "C", "D"};
    struct Case {
        const char* name;
        ReaderText was;
        ReaderText now;
        QString inserted; // all the text said to be new
        int removals;
        int updates;
    };
    const std::vector<Case> cases = {
        {"nothing changed", linesFrom(0, abcd), linesFrom(0, abcd), "", 0, 0},
        {"the caret alone", linesFrom(0, abcd), linesFrom(0, abcd, 4), "", 0, 0},
        {"new paper while following", linesFrom(0, abcd), linesFrom(2, {"C", "D", "E", "F"}, 6),
         "\nE\nF", 1, 0},
        {"new paper below a short roll", linesFrom(0, {"A"}), linesFrom(0, {"A", "B", "C"}, 4),
         "\nB\nC", 0, 0},
        {"scrolled back", linesFrom(2, {"C", "D", "E", "F"}), linesFrom(0, abcd), "A\nB\n", 1, 0},
        {"the view grew shorter", linesFrom(0, abcd), linesFrom(0, {"A", "B"}), "", 1, 0},
        {"the first paper", ReaderText(), linesFrom(0, {"A", "B"}), "A\nB", 0, 0},
        {"the roll gone", linesFrom(0, abcd), ReaderText(), "", 1, 0},
        {"far away", linesFrom(0, abcd), linesFrom(50, {"X", "Y"}), "X\nY", 0, 1},
        // The same place with other bytes there: the roll was printed again after a cut.
        {"read again", linesFrom(0, abcd), linesFrom(0, {"A", "B", "Z", "D"}), "A\nB\nZ\nD", 0, 1},
    };
    QWidget view; // an object assistive tools know
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderEvents heard(&view);
        tellReader(&view, c.was, c.now);
        EXPECT_EQ(heard.applyTo(c.was.text()), c.now.text());
        EXPECT_EQ(heard.inserted(), c.inserted);
        EXPECT_EQ(heard.count(QAccessible::TextRemoved), c.removals);
        EXPECT_EQ(heard.count(QAccessible::TextUpdated), c.updates);
        const bool moved = c.was.text() != c.now.text() || c.was.caret != c.now.caret;
        EXPECT_EQ(heard.lastCaret(), moved ? int(c.now.caret) : -1);
    }
}

} // namespace
} // namespace bobina
