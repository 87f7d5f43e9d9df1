/*
 * Serves an icon from PNG files that are decoded on the first request for a picture or its sizes.
 * Each drawing and size method goes through pictures(), which fills one QIcon and hands it out by
 * reference; that QIcon then does the choosing and scaling.
 */
#include "shell/pngiconengine.h"

#include <QImageReader>
#include <QPainter>

PngIconEngine::PngIconEngine(QStringList files) : m_files(std::move(files)) {}

const QIcon& PngIconEngine::pictures() {
    if (!m_read) {
        // Set before reading, so files that fail to load are skipped once and not tried again at
        // each paint.
        m_read = true;
        for (const QString& file : m_files) {
            QImageReader reader(file, "png");
            reader.setAutoDetectImageFormat(false); // PNG only: no other format plugin is asked
            const QImage image = reader.read();
            if (!image.isNull())
                m_pictures.addPixmap(QPixmap::fromImage(image));
        }
    }
    return m_pictures;
}

QPixmap PngIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return pictures().pixmap(size, mode, state);
}

QPixmap PngIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                    qreal scale) {
    // QIcon takes the scale right after the size, unlike this method, which takes it last.
    return pictures().pixmap(size, scale, mode, state);
}

void PngIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    pictures().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize PngIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return pictures().actualSize(size, mode, state);
}

QList<QSize> PngIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return pictures().availableSizes(mode, state);
}

QIconEngine* PngIconEngine::clone() const {
    // The copy takes along pictures already read; a copy made earlier reads the files itself.
    return new PngIconEngine(*this);
}

QString PngIconEngine::key() const {
    return QStringLiteral("PngIconEngine");
}

bool PngIconEngine::isNull() {
    // Judged by the file list alone, so asking does not decode anything.
    return m_files.isEmpty();
}
