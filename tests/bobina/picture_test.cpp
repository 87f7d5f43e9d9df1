#include "bobina/picture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bobina {
namespace {

// Whether the sign of a line running past the paper is drawn in the right margin of a picture
// of that one line.
bool markedAtTheCut(const QString& text, int columns) {
    const QImage image = paperImage({PaperLine{text}}, columns, paperFont());
    QImage probe(1, 1, QImage::Format_RGB32);
    const PaperMetrics m(paperFont(), columns, &probe);
    const int from = int(std::floor(m.margin + columns * m.advance));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == kOverflow)
                return true;
        }
    }
    return false;
}

TEST(PaperPicture, ALineRunningPastThePaperIsMarkedAtTheCut) {
    const QString full(48, QLatin1Char('X'));
    struct Case {
        const char* label;
        QString text;
        int columns;
        bool marked;
    };
    const Case cases[] = {
        {"as wide as the paper", full, 48, false},
        {"blanks past the paper", full + QString(10, QLatin1Char(' ')), 48, false},
        {"one character past", full + QLatin1Char('Y'), 48, true},
        {"a word past, after blanks", full + QStringLiteral("   TOTAL"), 48, true},
        {"a 48-column line on 40-column paper", full, 40, true},
        {"short", QStringLiteral("ARROZ"), 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(markedAtTheCut(c.text, c.columns), c.marked);
        EXPECT_EQ(runsPast(c.text, c.columns), c.marked);
    }
}

// Whether a picture has a pixel of the cut line's colour on the rows around `y`.
bool cutOnRow(const QImage& image, int y) {
    for (int row = std::max(0, y - 1); row <= std::min(image.height() - 1, y + 1); ++row) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, row) == kCut)
                return true;
        }
    }
    return false;
}

TEST(PaperPicture, BeginsAtTheCutAndShowsTheCutsAboveTheDocumentsAfterIt) {
    const QFont font = paperFont();
    PaperLine first{QStringLiteral("CUPOM FISCAL")};
    first.cutAbove = true;
    PaperLine second{QStringLiteral("CUPOM FISCAL")};
    second.cutAbove = true;
    const QImage picture = paperImage({first, second}, 48, font);
    const QImage uncut = paperImage({PaperLine{first.text}, PaperLine{second.text}}, 48, font);
    QImage probe(1, 1, QImage::Format_RGB32);
    const PaperMetrics m(font, 48, &probe);
    const int firstTop = int(m.lineHeight / 2);
    const int secondTop = int(m.lineHeight / 2 + m.lineHeight);
    EXPECT_FALSE(cutOnRow(picture, firstTop));
    EXPECT_TRUE(cutOnRow(picture, secondTop));
    EXPECT_FALSE(cutOnRow(uncut, secondTop));
    // Above the second line, the picture is the one of uncut paper.
    EXPECT_EQ(picture.copy(0, 0, picture.width(), secondTop - 2),
              uncut.copy(0, 0, uncut.width(), secondTop - 2));
}

} // namespace
} // namespace bobina
