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
    ~LogView() override;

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
    // Sets the scroll ranges; `atEnd`: the last line stays in sight.
    void layOut(bool atEnd);
    // More lines came from indexing: the lines in sight stay in sight, the end stays the end.
    void indexGrew();
    qint64 lastTop() const;
    void setTop(qint64 top);
    void followScrollBar(int value);

    LogDocument m_document;
    bool m_pressed = false;
    // The first line in sight. The vertical scroll bar counts in int, so past 2^30 lines each
    // of its steps stands for m_scale lines.
    qint64 m_top = 0;
    qint64 m_scale = 1;
    qint64 m_endTop = 0; // the first line in sight at the end, as last laid out
    bool m_settingBar = false;
    qint64 m_shownIndexed = 0; // indexed lines when the view last laid out
    qint64 m_shownLines = 0;
};

} // namespace ostrel
