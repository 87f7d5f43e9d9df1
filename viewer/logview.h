#pragma once

#include "viewer/linescrollarea.h"

namespace ostrel {

// A read-only text area over a LogDocument that draws only the lines in sight, so a log of
// any size costs the same to show. Scrolls with the arrow and page keys, Ctrl+Home and
// Ctrl+End, the wheel and its scroll bars; a click on the text is reported by clicked().
class LogView : public LineScrollArea {
    Q_OBJECT

public:
    explicit LogView(QWidget* parent = nullptr);
    ~LogView() override;

    LogDocument& document() { return mutableDocument(); }
    using LineScrollArea::document;
    // To be called after the document changed: scroll ranges, screen and assistive tools.
    void documentChanged();

    int pageLines() const override;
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
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateScrollBars();
    // Sets the scroll ranges; `atEnd`: the last line stays in sight.
    void layOut(bool atEnd);
    // LineScrollArea
    void indexGrew() override;
    void viewportResized() override;

    bool m_pressed = false;
};

} // namespace ostrel
