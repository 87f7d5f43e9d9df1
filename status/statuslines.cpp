/*
 * Treats a QTextEdit as a growing list of lines, one text block each. add() appends in the current
 * colour and weight, while m_count records how many blocks are real lines: add() uses it to decide
 * on a new block and lines() to know where to stop.
 */
#include "status/statuslines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

StatusLines::StatusLines(QTextEdit* box) : m_box(box) {}

void StatusLines::clear() {
    m_box->clear();
    m_count = 0;
}

void StatusLines::setLines(const QStringList& lines) {
    clear();
    add(lines);
}

void StatusLines::setPointSize(int points) {
    QFont font = m_box->font();
    font.setPointSize(points);
    m_box->setFont(font);
    m_box->document()->setDefaultFont(font);
}

void StatusLines::add(const QString& line) {
    QTextCursor cursor(m_box->document());
    // A new cursor stands at the start of the document; without the move each line would land
    // above the earlier ones.
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(m_color);
    format.setFontWeight(m_bold ? QFont::Bold : QFont::Normal);
    // An empty box still holds one empty block: the first line goes there.
    if (m_count > 0)
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.setBlockCharFormat(format);
    cursor.insertText(line, format);
    ++m_count;
}

void StatusLines::add(const QStringList& lines) {
    for (const QString& line : lines)
        add(line);
}

QStringList StatusLines::lines() const {
    QStringList lines;
    QTextBlock block = m_box->document()->begin();
    // An empty document still has one block. Counting to m_count gives an empty list then, not one
    // blank line.
    for (int n = 0; n < m_count && block.isValid(); ++n, block = block.next())
        lines << block.text();
    return lines;
}

void StatusLines::repaint() {
    // A text edit draws its text on the viewport, so that is the widget to repaint.
    m_box->viewport()->repaint();
}
