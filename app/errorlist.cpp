/*
 * Takes the first candidate that is a regular file and returns its absolute path, or the bare name
 * otherwise.
 */
#include "app/errorlist.h"

#include <QFileInfo>

QString errorListFile(const QString& programDir) {
    const QString name = QStringLiteral("errosecf.txt");
    for (const QString& candidate :
         {name, programDir + u'/' + name, programDir + QStringLiteral("/../share/calvora/") + name}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return name;
}
