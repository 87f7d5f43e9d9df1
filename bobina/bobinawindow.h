#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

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
    // A search of the roll's bytes: a text from the cursor, or a COO's header from the end.
    struct Search {
        QByteArray pattern;
        qint64 from = 0;
        bool forward = true;
        int coo = -1; // a COO's header is looked for
        QString query;
    };
    // Runs at once over a few MB, else in a thread of its own while the window goes on.
    void startSearch(const Search& search);
    void searchDone(const Search& search, qint64 hit);
    void stopSearch();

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
    std::thread m_searchThread;
    std::atomic<bool> m_searchCancel{false};
    quint64 m_searchId = 0; // the search under way; an answer of an earlier one is dropped
    quint64 m_loads = 0;    // full readings of the roll: a search begun before one is void
};

} // namespace bobina
