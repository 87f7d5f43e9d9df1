#include "status/exportfile.h"

#include "status/statustable.h"

#include <QDir>
#include <QSaveFile>

std::optional<QString> writeExport(const QString& fileName, const QStringList& lines) {
    QSaveFile file(fileName);
    const QByteArray bytes = statustable::exportBytes(lines);
    // The explicit flush: a write cut short while the buffer drains inside commit() is not
    // always reported by commit() itself.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return std::nullopt;
    return QStringLiteral("File I/O error.\n\n%1\n%2")
        .arg(QDir::toNativeSeparators(fileName), file.errorString());
}
