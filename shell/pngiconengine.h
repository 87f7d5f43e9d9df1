#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <map>
#include <tuple>
#include <vector>

// An icon drawn from PNG files, one per size, each read at its first use. The files are read as
// PNG by name, so Qt never loads its other image format plugins (gif, ico, jpeg) to ask whether
// one of them reads the file, and a window that never paints the icon never decodes it.
class PngIconEngine : public QIconEngine {
public:
    struct File {
        int size; // the image is size x size pixels
        QString path;
    };
    explicit PngIconEngine(std::vector<File> files);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The smallest file at least as large as the size asked for, or else the largest.
    const File& fileFor(const QSize& size) const;
    QPixmap decoded(const File& file);

    std::vector<File> m_files; // by ascending size
    std::map<QString, QPixmap> m_decoded;
    std::map<std::tuple<int, int, int>, QPixmap> m_ready; // by width, height and mode
};
