#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStringList>

// An icon made of PNG files (one picture per size), read at the icon's first use. The files are
// read as PNG by name, so Qt never loads its other image format plugins (gif, ico, jpeg) to ask
// whether one of them reads the file, and an icon that no window paints is never decoded. Once
// read, the pictures are chosen and scaled as for any icon made of pictures.
class PngIconEngine : public QIconEngine {
public:
    explicit PngIconEngine(QStringList files);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    const QIcon& pictures();

    QStringList m_files;
    QIcon m_pictures; // made at the first use
    bool m_read = false;
};
