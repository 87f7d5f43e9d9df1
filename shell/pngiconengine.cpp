#include "shell/pngiconengine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

PngIconEngine::PngIconEngine(std::vector<File> files) : m_files(std::move(files)) {
    std::sort(m_files.begin(), m_files.end(),
              [](const File& a, const File& b) { return a.size < b.size; });
}

const PngIconEngine::File& PngIconEngine::fileFor(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    const auto it = std::find_if(m_files.cbegin(), m_files.cend(),
                                 [wanted](const File& file) { return file.size >= wanted; });
    return it == m_files.cend() ? m_files.back() : *it;
}

QPixmap PngIconEngine::decoded(const File& file) {
    auto it = m_decoded.find(file.path);
    if (it == m_decoded.end()) {
        QImageReader reader(file.path, "png");
        reader.setAutoDetectImageFormat(false); // PNG only: no other format plugin is asked
        it = m_decoded.emplace(file.path, QPixmap::fromImage(reader.read())).first;
    }
    return it->second;
}

QPixmap PngIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (m_files.empty() || size.isEmpty())
        return {};
    const auto key = std::make_tuple(size.width(), size.height(), int(mode));
    if (const auto it = m_ready.find(key); it != m_ready.end())
        return it->second;
    QPixmap pixmap = decoded(fileFor(size));
    if (pixmap.width() > size.width() || pixmap.height() > size.height())
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled && !pixmap.isNull()) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return m_ready[key] = pixmap;
}

void PngIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap image = pixmap(rect.size() * ratio, mode, state);
    image.setDevicePixelRatio(ratio);
    const QSize shown = image.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.center() - QPoint(shown.width(), shown.height()) / 2, shown),
                        image);
}

QSize PngIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    if (m_files.empty())
        return {};
    const int side = std::min({fileFor(size).size, size.width(), size.height()});
    return {side, side};
}

QList<QSize> PngIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const File& file : m_files)
        sizes.append(QSize(file.size, file.size));
    return sizes;
}

QIconEngine* PngIconEngine::clone() const {
    return new PngIconEngine(*this);
}

QString PngIconEngine::key() const {
    return QStringLiteral("PngIconEngine");
}

bool PngIconEngine::isNull() {
    return m_files.empty();
}
