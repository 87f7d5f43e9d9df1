/*
 * Checks findInRoll over in-memory bytes: the offset it returns in either direction, its case
 * folding, matches that cross a block boundary, and the size limit.
 */
#include "bobina/search.h"

#include "viewer/bytesource.h"

#include <gtest/gtest.h>

namespace bobina {
namespace {

TEST(FindInRoll, ForwardAndBackwardIgnoringCase) {
    // The accented byte's case is opposite to its neighbours' (\xC3 is Ã, \xE3 is ã), so folding
    // ASCII letters alone would miss one of the two words.
    const QByteArray text("ARROZ\r\nfeij\xC3o\r\nFEIJ\xE3O PRETO\r\narroz\r\n");
    const ostrel::MemorySource source(text);
    const QByteArray pattern("Feij\xE3o");
    const qint64 first = text.indexOf("feij");
    const qint64 second = text.indexOf("FEIJ");
    struct Case {
        const char* label;
        qint64 from;
        bool forward;
        qint64 found;
    };
    // Matches start at 7 and 15. Forward accepts one starting at `from` itself; backward takes
    // only earlier starts, so from 15 it gives 7.
    const Case cases[] = {
        {"forward from the start", 0, true, first},
        {"forward from the first match", first, true, first},
        {"forward past it", first + 1, true, second},
        {"forward past the last", second + 1, true, -1},
        {"backward from the end", text.size(), false, second},
        {"backward from the second", second, false, first},
        {"backward from the first", first, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(findInRoll(source, text.size(), pattern, c.from, c.forward), c.found);
    }
}

TEST(FindInRoll, FindsAMatchAcrossTheBlocksItReads) {
    // Blocks are 1 MiB: the match straddles the first block's end either way.
    QByteArray text(3 << 20, 'x');
    // Three bytes fall on each side of the boundary, which 3 MiB of text puts at the same offset
    // counted from either end.
    const qint64 at = (1 << 20) - 3;
    text.replace(at, 6, "AGULHA");
    const ostrel::MemorySource source(text);
    EXPECT_EQ(findInRoll(source, text.size(), "agulha", 0, true), at);
    EXPECT_EQ(findInRoll(source, text.size(), "agulha", text.size(), false), at);
    EXPECT_EQ(findInRoll(source, text.size(), "agulhas", 0, true), -1);
    // Only the bytes up to `size` count (the roll as indexed).
    EXPECT_EQ(findInRoll(source, at + 5, "agulha", 0, true), -1);
}

} // namespace
} // namespace bobina
