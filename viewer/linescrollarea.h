#pragma once

#include "viewer/logdocument.h"

#include <QAbstractScrollArea>

namespace ostrel {

// A scroll area over the lines of a LogDocument, scrolled vertically by whole lines: the base of
// Ostrel's and Bobina's views. The first line in sight is a 64-bit number; the vertical scroll bar
// counts in int, so past 2^30 lines each of its steps stands for several lines while the views
// still move by one line. As the document grows the view can keep its end in sight, and lines
// that indexing brings in above the lines in sight leave the same lines in sight. The document
// ends its indexing before the view goes.
class LineScrollArea : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LineScrollArea(QWidget* parent = nullptr);
    ~LineScrollArea() override;

    const LogDocument& document() const { return m_document; }
    qint64 firstVisibleLine() const { return m_top; }
    // Lines that fit entirely in the viewport (at least 1).
    virtual int pageLines() const = 0;
    // Scrolls as little as brings a line into sight.
    void scrollToLine(qint64 line);

protected:
    LogDocument& mutableDocument() { return m_document; }
    // The first line in sight when the last line is in sight at the bottom.
    qint64 lastTop() const;
    // Moves the first line in sight, kept among the lines, and the scroll bar with it.
    void setTop(qint64 top);
    // Sets the first line in sight for the next layOutLines (which keeps it among the lines).
    void placeTop(qint64 top) { m_top = top; }
    // Sets the scroll bar for the document's lines and the viewport's height; `atEnd`: the last
    // line in sight.
    void layOutLines(bool atEnd);
    // Whether the last line was in sight when the view was last laid out.
    bool showedEnd() const { return m_top >= m_endTop; }
    // Where a line of the document as last shown stands now that indexing brought more lines:
    // they come in between the indexed lines and those of the end (the last step takes the end in
    // as well), so a line among those of the end moves down by as many lines as came in.
    qint64 lineNow(qint64 shownLine) const;
    // The document's lines are now those shown (after a load, a step of indexing, a clear).
    void linesShown();

    // Indexing brought more lines (called on the view's thread).
    virtual void indexGrew() = 0;
    // The first line in sight moved: by setTop or by the scroll bar.
    virtual void topMoved() {}
    // The viewport's size or the font changed: as many lines fit in sight as pageLines() says now.
    virtual void viewportResized() = 0;

    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followScrollBar(int value);

    LogDocument m_document;
    qint64 m_top = 0;
    qint64 m_scale = 1;  // lines a step of the scroll bar stands for
    qint64 m_endTop = 0; // the first line in sight at the end, as last laid out
    bool m_settingBar = false;
    qint64 m_shownLines = 0; // the lines shown, and how many of them were indexed then
    qint64 m_shownIndexed = 0;
};

} // namespace ostrel
