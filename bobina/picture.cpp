/*
 * Draws lines of paper with a QPainter and exports them as an image or a one-page PDF.
 * PaperMetrics measures the font for one device, and what is drawn there is placed from those
 * numbers, so metrics taken for one device do not fit another. Both exports go through paintAll,
 * which stacks the lines with paintPaperLine, the same function the roll's view uses on screen.
 */
#include "bobina/picture.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace bobina {

QFont paperFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

bool runsPast(const QString& text, int columns) {
    for (qsizetype i = columns; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' '))
            return true;
    }
    return false;
}

PaperMetrics::PaperMetrics(const QFont& font, int columns_, const QPaintDevice* device)
    : columns(columns_) {
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // Every column is taken to be as wide as an M, which holds only for a fixed-pitch font.
    advance = fm.horizontalAdvance(QLatin1Char('M'));
    lineHeight = fm.lineSpacing();
    ascent = fm.ascent();
    margin = 2 * advance;
}

void paintPaperLine(QPainter& painter, const PaperMetrics& m, qreal x, qreal y,
                    const PaperLine& line) {
    const QRectF strip(x, y, m.width(), m.lineHeight);
    // Painted from back to front: the strip, the mark, then the text, which the fills would
    // otherwise cover.
    painter.fillRect(strip, line.background);
    if (line.markFrom >= 0 && line.markLength > 0)
        painter.fillRect(QRectF(x + m.margin + qreal(line.markFrom) * m.advance, y,
                                qreal(line.markLength) * m.advance, m.lineHeight),
                         QColor(0xff, 0xc8, 0x57));
    painter.setPen(kInk);
    // One run per line: the font has a fixed pitch, so the columns stay on the paper's grid.
    if (!line.text.isEmpty())
        painter.drawText(QPointF(x + m.margin, y + m.ascent), line.text.left(m.columns));
    if (runsPast(line.text, m.columns)) {
        // A small arrow at the cut, pointing at the text that goes on beyond it.
        const qreal left = x + m.margin + m.columns * m.advance + m.advance / 4;
        const qreal half = m.lineHeight * 0.3;
        const qreal middle = y + m.lineHeight / 2;
        // The arrow spans 0.25 to 1.25 characters past the last column, inside the margin of 2.
        const QPointF arrow[] = {
            {left, middle - half}, {left + m.advance, middle}, {left, middle + half}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOverflow);
        painter.drawPolygon(arrow, 3);
        // The brush belongs to the painter and would carry over to later drawing.
        painter.setBrush(Qt::NoBrush);
    }
    if (line.cutAbove) {
        QPen pen(kCut);
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(std::max<qreal>(1.0, m.lineHeight / 16));
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + m.width(), y));
    }
}

namespace {

void paintAll(QPainter& painter, const PaperMetrics& m, const std::vector<PaperLine>& lines) {
    painter.fillRect(QRectF(0, 0, m.width(), m.lineHeight / 2), kPaper);
    qreal y = m.lineHeight / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PaperLine line = lines[i];
        line.cutAbove = line.cutAbove && i > 0; // the picture's top edge is a cut already
        paintPaperLine(painter, m, 0, y, line);
        y += m.lineHeight;
    }
    painter.fillRect(QRectF(0, y, m.width(), m.lineHeight / 2), kPaper);
}

} // namespace

QImage paperImage(const std::vector<PaperLine>& lines, int columns, const QFont& font) {
    // Lets the font be measured at an image's resolution before the size of the real image is
    // known.
    QImage probe(1, 1, QImage::Format_RGB32);
    const PaperMetrics m(font, columns, &probe);
    // The extra line is the half line of paper above plus the one below: 10 lines make a picture
    // 11 line heights tall, rounded up so that no part of a pixel is lost.
    const QSize size(int(std::ceil(m.width())),
                     int(std::ceil(m.lineHeight * (qreal(lines.size()) + 1))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setFont(font);
    paintAll(painter, m, lines);
    return image;
}

bool writePaperPdf(const QString& path, const std::vector<PaperLine>& lines, int columns,
                   const QFont& font) {
    QPdfWriter writer(path);
    // Set before the metrics are taken, because the font's size in dots depends on it.
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Bobina"));
    const PaperMetrics m(font, columns, &writer);
    // 300 / 25.4, about 11.8 dots, turns the measured size into millimetres for the page.
    const qreal dotsPerMm = writer.resolution() / 25.4;
    const QSizeF mm(m.width() / dotsPerMm, m.lineHeight * (qreal(lines.size()) + 1) / dotsPerMm);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The page needs its size before the painter begins, since beginning opens the first page.
    if (!writer.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setFont(font);
    paintAll(painter, m, lines);
    return painter.end();
}

} // namespace bobina
