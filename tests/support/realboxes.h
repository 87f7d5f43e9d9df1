#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The operator's answer to the next modal box the program opens (a QMessageBox, a question, an
// error report): once the box is on the screen and holds the focus, the key is pressed in it.
// Made before the action that opens the box; the answer comes from whichever event loop runs
// then (the box's own), so it is looked for by a timer, not waited for.
class NextBox {
public:
    explicit NextBox(int key);
    // The box appeared and was answered.
    bool answered() const { return !m_kind.isEmpty(); }
    // The class of the box that was answered ("QMessageBox", "ErrorDialog").
    QString kind() const { return m_kind; }

private:
    void look();

    int m_key;
    int m_looks = 0;
    QTimer m_timer; // stops with the caller's scope
    QString m_kind;
};
