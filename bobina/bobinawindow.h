#pragma once

#include <QMainWindow>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bobina {

class RollView;
class RollWatcher;

// Bobina's window: the paper roll of one working folder, live, with find, go to a document by
// its COO, the previous and next document, copy and save of documents.
class BobinaWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit BobinaWindow(const QString& folder, QWidget* parent = nullptr);
    ~BobinaWindow() override;

    RollView* view() const { return m_view; }
    QString rollPath() const { return m_rollPath; }
    // What the window says about the roll when it cannot show it (empty when it shows it).
    QString stateText() const;

public slots:
    // Reads the roll again as it is now.
    void refresh();

private:
    void buildMenus();
    void showState(const QString& text);
    void updateStatus();
    void openFind();
    void find(bool forward);
    void goToCoo();
    void goToDocument(bool next);
    void copyDocuments();
    void saveDocuments();
    // The documents the selection touches: their first and last lines; false when none.
    bool selectedDocuments(qint64* first, qint64* last);
    qint64 findHeader(int coo) const;

    QString m_folder;
    QString m_rollPath;
    RollView* m_view;
    RollWatcher* m_watcher;
    QLabel* m_state;
    QWidget* m_findBar;
    QLineEdit* m_findText;
    QLabel* m_position;
    QPushButton* m_newLines;
    qint64 m_lastMatch = -1; // byte offset of the last text found
};

} // namespace bobina
