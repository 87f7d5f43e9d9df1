#pragma once

#include "common/qtoptions.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

// What Calvora, Ostrel and Bobina read alike on their command lines, before any window system
// exists: --help/-h, --version/-v, --user-data, and Qt's own options, stepped over and left to
// QApplication. Each program adds its own options through `own`.
namespace programoptions {

struct Scan {
    bool help = false;
    bool version = false;
    bool userData = false;
    QString wrong; // the first argument that is no option of the program, in the operator's words
};

// `own(arguments, index)` takes the program's own option at `index` and answers how many
// arguments it took, 0 when the word is not one of its options. --help and --version answer
// whatever else is on the line, a mistake included, as command-line programs do.
template <class Own> Scan scan(const QStringList& arguments, Own&& own) {
    Scan line;
    for (qsizetype i = 0; i < arguments.size();) {
        if (const int taken = qtoptions::length(arguments, i)) {
            i += taken;
            continue;
        }
        const QString& argument = arguments.at(i);
        if (argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h")) {
            line.help = true;
        } else if (argument == QLatin1StringView("--version") ||
                   argument == QLatin1StringView("-v")) {
            line.version = true;
        } else if (argument == QLatin1StringView("--user-data")) {
            line.userData = true;
        } else if (const int taken = own(arguments, i)) {
            i += taken;
            continue;
        } else if (line.wrong.isEmpty()) {
            line.wrong = argument.startsWith(u'-')
                             ? QStringLiteral("opção desconhecida: %1").arg(argument)
                             : QStringLiteral("argumento inesperado: %1").arg(argument);
        }
        ++i;
    }
    return line;
}

// The folder the installed programs share when started from the desktop menu, where the folder
// they are started from means nothing: the data location of an application named "calvora".
inline QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/calvora");
}

} // namespace programoptions
