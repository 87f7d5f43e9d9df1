#include "bobina/rollwatcher.h"

#include <QDir>
#include <QFileInfo>

namespace bobina {

RollWatcher::RollWatcher(QString rollPath, QObject* parent)
    : QObject(parent), m_roll(QFileInfo(rollPath).absoluteFilePath()), m_watcher(this) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &RollWatcher::notice);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &RollWatcher::notice);
    rearm();
}

void RollWatcher::rearm() {
    QStringList wanted;
    const QFileInfo roll(m_roll);
    if (roll.exists())
        wanted << m_roll;
    QDir folder = roll.absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    wanted << folder.absolutePath();
    // A folder's own watch follows it when it is renamed, and tells nothing of it: the rename
    // (and a new folder made under the old name) is seen in the folder above.
    if (folder.absolutePath() == roll.absolutePath() && !folder.isRoot())
        wanted << QFileInfo(folder.absolutePath()).absolutePath();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            m_watcher.removePath(path);
    }
    for (const QString& path : wanted) {
        // Always added again: a roll replaced under the same name is another file.
        m_watcher.removePath(path);
        m_watcher.addPath(path);
    }
}

void RollWatcher::notice() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            rearm();
            emit changed();
        },
        Qt::QueuedConnection);
}

} // namespace bobina
