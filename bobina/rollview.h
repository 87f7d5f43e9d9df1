#pragma once

#include "bobina/paper.h"
#include "bobina/picture.h"
#include "bobina/rollviewaccessible.h"
#include "viewer/linescrollarea.h"

#include <optional>

namespace bobina {

// A document of the roll: its lines (first to last) and the COO of its header (-1 for the lines
// before the first header).
struct RollDocument {
    qint64 first = 0;
    qint64 last = 0;
    int coo = -1;
};

// The paper roll as paper: a light strip as wide as the roll's columns on a darker desk, the
// newest line at the bottom, a dashed cut line where a document starts. Only the lines in sight
// are read (the roll's line index comes from Ostrel's LogDocument), so a roll of any size costs
// the same to show. A line cursor (arrows, pages, Home/End, click; with Shift a selection of
// lines) is what assistive tools read. While the last line is in sight the view follows the
// roll as it grows; scrolled up it stays, and counts the lines that came in meanwhile.
// The cursor's line: while the view has the keyboard, and while it has not.
inline const QColor kCursorFocused{0xcf, 0xe0, 0xf7};
inline const QColor kCursorUnfocused{0xe4, 0xe4, 0xe0};

// Lines kept in sight above and below a line reached by a jump, when the view is tall enough.
inline constexpr int kContextLines = 3;

class RollView : public ostrel::LineScrollArea {
    Q_OBJECT

public:
    explicit RollView(QWidget* parent = nullptr);
    ~RollView() override;

    // Reads the roll at `path` again: the growth only when it grew, the whole roll when it was
    // replaced or cut back. What is in sight stays in sight unless the view follows the end.
    ostrel::LogDocument::Load reload(const QString& path);
    // Forgets the roll (it is gone or cannot be read).
    void clear();

    qint64 lineCount() const { return document().lineCount(); }
    int pageLines() const override;
    int columns() const { return m_columns; }
    bool following() const { return m_follow; }
    // Lines printed since the view stopped following the end.
    qint64 newLines() const { return m_newLines; }

    qint64 cursorLine() const { return m_cursor; }
    // The selected lines (the cursor's line alone when nothing is selected).
    qint64 selectionFirst() const;
    qint64 selectionLast() const;
    // Moves the cursor, scrolling it into sight; `extend` keeps the other end of the selection.
    void setCursorLine(qint64 line, bool extend = false);
    // Moves the cursor to a line reached by a jump (a text found): a few lines around it stay in
    // sight, the view scrolled only when the line is nearer an edge than that.
    void reachLine(qint64 line);
    // Moves the cursor to a document's first line, a few lines below the top edge: its cut line
    // and the end of the document before it stay in sight above it.
    void reachDocument(qint64 first);
    // The lines kept in sight around a line reached by a jump.
    int contextLines() const;
    // Marks a found text on a line (column and length in characters); a negative line clears it.
    void setHighlight(qint64 line, qsizetype column, qsizetype length);
    void scrollToEnd();

    // The text of one line as the paper shows it.
    QString lineText(qint64 line) const;
    // The document holding a line; documents are found by reading around it.
    RollDocument documentAt(qint64 line) const;
    // Where the next document after `line`'s starts, or the previous one before it; -1 if none.
    qint64 nextDocumentStart(qint64 line) const;
    qint64 previousDocumentStart(qint64 line) const;
    // The lines first..last as paper: their text, and a cut line above each document but the
    // roll's first.
    std::vector<PaperLine> paperLines(qint64 first, qint64 last) const;

    // What a screen reader is given as the view's text: the lines in sight, the caret on the
    // cursor's line.
    ReaderText readerText() const;
    // Where a character of a line is drawn in the viewport (empty when out of sight), and the
    // line and column at a point of the viewport (false when no line is there).
    QRect characterRect(qint64 line, qsizetype column) const;
    bool lineAndColumnAt(QPoint point, qint64* line, qsizetype* column) const;

signals:
    void cursorMoved();
    void followingChanged();
    // After each paint, with the number of lines the roll had.
    void painted(qint64 lines);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // LineScrollArea
    void indexGrew() override;
    void topMoved() override;
    void viewportResized() override;

    int lineHeight() const;
    qreal paperLeft() const;
    // Pixels above the first line when the lines do not fill the viewport: the paper comes out
    // at the bottom, as from a printer.
    int topGap() const;
    void layOut();
    void updateFollowing();
    // Lines first..last read with the lines around them that tell where documents start.
    RollLines linesAround(qint64 first, qint64 last) const;
    // The documents that start among lines first..last.
    std::vector<DocumentStart> startsAmong(qint64 first, qint64 last) const;
    void announceCursor();
    // Tells assistive tools what changed in the text they are given (after any scroll, move or
    // reading of the roll).
    void tellReaders();

    int m_columns = kDefaultColumns;
    bool m_follow = true;
    qint64 m_newLines = 0;
    qint64 m_cursor = 0;
    qint64 m_anchor = -1; // the selection's other end, -1 when none
    qint64 m_highlightLine = -1;
    qsizetype m_highlightColumn = 0;
    qsizetype m_highlightLength = 0;
    ReaderText m_heard; // the text assistive tools were last told of
};

} // namespace bobina
