#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The options that QGuiApplication and QApplication take out of the command line themselves
// ("-platform offscreen", "--style=Fusion", "-reverse"). The programs read their own command line
// before any window system exists, so they must step over these rather than call them unknown.
namespace qtoptions {

// How many arguments the Qt option at `arguments[index]` takes up (1 or 2); 0 when it is none of
// Qt's; -1 when it is one that takes a value and the line ends before its value.
inline int length(const QStringList& arguments, qsizetype index) {
    static const char* const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",
        "display",     "geometry",           "title",         "name",       "visual"};
    static const char* const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringView argument = arguments.at(index);
    if (!argument.startsWith(u'-'))
        return 0;
    argument = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    if (argument.startsWith(QStringLiteral("qmljsdebugger=")))
        return 1;
    for (const char* name : alone) {
        if (argument == QLatin1StringView(name))
            return 1;
    }
    for (const char* name : withValue) {
        const QLatin1StringView option(name);
        if (argument.startsWith(option) && argument.size() > option.size() &&
            argument.at(option.size()) == u'=')
            return 1;
        if (argument == option)
            return index + 1 < arguments.size() ? 2 : -1;
    }
    return 0;
}

} // namespace qtoptions
