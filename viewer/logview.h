#pragma once

#include "viewer/logdocument.h"

#include <QAbstractScrollArea>

namespace ostrel {

// A read-only text area over a LogDocument that draws only the lines in sight, so a log of
// any size costs the same to show. Scrolls with the arrow and page keys, Ctrl+Home and
// Ctrl+End, the wheel and its scroll bars; a click on the text is reported by clicked().
class LogView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogView(QWidget* parent = nullptr);

    LogDocument& document() { return m_document; }
    const LogDocument& document() const { return m_document; }
    // To be called after the document changed: scroll ranges, screen and assistive tools.
    void documentChanged();

    qint64 firstVisibleLine() const;
    // Lines that fit entirely in the viewport (at least 1).
    int pageLines() const;
    void scrollToLine(qint64 line);
    void scrollToEnd();

    // Viewport geometry of a character of a line; and the line and column at a viewport point.
    QRect characterRect(qint64 line, qint64 column) const;
    bool lineAndColumnAt(QPoint viewportPoint, qint64* line, qint64* column) const;
    int lineHeight() const;
    int characterWidth() const;

    // The text of the lines in sight, joined by '\n'.
    QString visibleText() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void updateScrollBars();

    LogDocument m_document;
    bool m_pressed = false;
};

} // namespace ostrel
