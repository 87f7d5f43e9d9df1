#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

// The paper drawn the same way on screen, in a PNG and in a PDF: a light strip exactly as wide
// as the roll's columns in a fixed-pitch font, and a dashed cut line above each document but
// the first.
namespace bobina {

struct PaperLine {
    QString text;
    bool cutAbove = false; // a document starts on this line
    QColor background = QColor(0xfb, 0xf9, 0xf0);
    qsizetype markFrom = -1; // characters shown as found
    qsizetype markLength = 0;
};

inline const QColor kDesk{0x4a, 0x4f, 0x57};
inline const QColor kPaper{0xfb, 0xf9, 0xf0};
inline const QColor kInk{0x1e, 0x1e, 0x1e};
inline const QColor kCut{0x8a, 0x8a, 0x8a};
// The sign in the right margin of a line whose text runs past the paper's width.
inline const QColor kOverflow{0xc0, 0x39, 0x2b};

QFont paperFont();

// Whether a line's text runs past the paper's columns (blanks past them do not count).
bool runsPast(const QString& text, int columns);

// Geometry of the strip for a font on a paint device.
struct PaperMetrics {
    PaperMetrics(const QFont& font, int columns, const QPaintDevice* device = nullptr);
    qreal advance;    // one character
    qreal lineHeight; // one line
    qreal ascent;
    qreal margin; // blank paper left and right of the text
    int columns;
    qreal width() const { return columns * advance + 2 * margin; }
};

// Draws one line of paper (its strip, its text, its cut line) with its top at `y`, the strip's
// left edge at `x`. Text past the paper's columns is not drawn: a sign in the right margin, at
// the cut, says there is more. The painter's font must be the metrics' font.
void paintPaperLine(QPainter& painter, const PaperMetrics& metrics, qreal x, qreal y,
                    const PaperLine& line);

// The lines as a picture of paper: the strip, half a line of paper above and below. The picture
// begins where its first line was cut off the roll: no cut line is drawn above that line.
QImage paperImage(const std::vector<PaperLine>& lines, int columns, const QFont& font);
// The same as a PDF of one page as long as the paper; false when it cannot be written.
bool writePaperPdf(const QString& path, const std::vector<PaperLine>& lines, int columns,
                   const QFont& font);

} // namespace bobina
