#include "bobina/picture.h"

#include <QImage>
#include <gtest/gtest.h>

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

} // namespace
} // namespace bobina
