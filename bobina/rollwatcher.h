#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace bobina {

// Tells when the roll may have changed, from the file system's own notices (inotify), never by
// looking from time to time: the roll itself (written, cut back, removed, replaced) and its
// folder (the roll created or renamed into it), and the folder above it (the folder renamed away,
// or made again). While the folder is away, the nearest folder above it that exists is watched,
// to see it come back.
class RollWatcher : public QObject {
    Q_OBJECT

public:
    explicit RollWatcher(QString rollPath, QObject* parent = nullptr);

    // Watches again what exists now (after a change, names may point elsewhere).
    void rearm();

signals:
    // Once per turn of the event loop however many notices came.
    void changed();

private:
    void notice();

    QString m_roll;
    QFileSystemWatcher m_watcher;
    bool m_pending = false;
};

} // namespace bobina
