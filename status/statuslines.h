#pragma once

#include <QColor>
#include <QStringList>

class QTextEdit;

// The read-only rich-text box of a table status dialog seen as a list of lines, each drawn in the
// colour and weight chosen before it was added. lines() gives back exactly what is shown, for the
// export.
class StatusLines {
public:
    static QColor silver() { return QColor(0xC0, 0xC0, 0xC0); }

    explicit StatusLines(QTextEdit* box);

    void clear();
    void setLines(const QStringList& lines);
    void setColor(const QColor& color) { m_color = color; }
    void setBold(bool bold) { m_bold = bold; }
    void setPointSize(int points);
    void add(const QString& line);
    void add(const QStringList& lines);
    QStringList lines() const;
    // Draws the box at once, between two printer calls, without running the event loop.
    void repaint();

private:
    QTextEdit* m_box;
    int m_count = 0;
    QColor m_color = Qt::black;
    bool m_bold = false;
};
