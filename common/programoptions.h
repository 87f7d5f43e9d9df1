#pragma once

#include "common/qtoptions.h"

#include <QList>
#include <QMap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>

// How Calvora, Ostrel and Bobina read their command lines, before any window system exists, so
// that a terminal without a display gets its answer. Each program lists its own options (a
// `Program`); the three follow one rule:
//
// - --help (-h) anywhere on the line: the help on stdout, exit status 0, whatever else is on the
//   line, a mistake included. Else --version (-v): "<program> <version>" on stdout, status 0.
// - Else the line's first mistake, in the order typed, ends the program with status 2 before
//   any window: "<program>: <what>" on stderr, then the usage and "Mais informações: <program>
//   --help". A mistake is a word that is no option ("opção desconhecida: -x", "argumento
//   inesperado: x"), an option without the value it takes ("a opção -d pede o nome de uma
//   pasta", "a opção -style pede um valor"), or an option given twice ("a opção --user-data foi
//   dada mais de uma vez": a second value would otherwise silently win over the first). The
//   program's own checks of what was given (a value it cannot use, options that do not go
//   together) come after these.
// - Qt's options (-platform, -style, -reverse...) are stepped over and left to QApplication.
namespace programoptions {

struct Option {
    const char* name;      // as typed: "--check-library", "-d"
    const char* value;     // what its value is ("o nome de uma pasta"); nullptr: none
    const char* valueName; // the value in the help ("PASTA"); nullptr: none
    QString help;          // what it does, in the help (lines split by '\n')
};

struct Program {
    const char* name;
    QString usage;          // the usage lines
    QString intro;          // the help's text between the usage and the options
    QList<Option> options;  // the program's own; --help and --version come with every program
    const char* ends;       // how the help says that --help and --version end it: "termina", "sai"
    QStringList paragraphs; // the help's text after the options, a blank line before each
};

struct Scan {
    enum class Answer { Run, Help, Version, Wrong };

    bool help = false;
    bool version = false;
    QMap<QString, QString> given; // each option given, with its value ("" for one without)
    QString wrong;                // the first mistake, in the operator's words; "" for none

    bool has(const char* name) const { return given.contains(QLatin1StringView(name)); }
    QString value(const char* name) const { return given.value(QLatin1StringView(name)); }
    // A mistake the program finds in what was given; the line's own mistakes come first.
    void complain(const QString& what) {
        if (wrong.isEmpty())
            wrong = what;
    }
    Answer answer() const {
        return help               ? Answer::Help
               : version          ? Answer::Version
               : !wrong.isEmpty() ? Answer::Wrong
                                  : Answer::Run;
    }
    // The answer in the program's own words: `run`, `help`, `version` or `wrong`.
    template <class Action> Action as(Action run, Action help, Action version, Action wrong) const {
        const Action actions[] = {run, help, version, wrong};
        return actions[int(answer())];
    }
    // The mistake told when the answer is Wrong; "" otherwise (help and version answer anyway).
    QString mistake() const { return answer() == Answer::Wrong ? wrong : QString(); }
};

inline Scan scan(const Program& program, const QStringList& arguments) {
    Scan line;
    for (qsizetype i = 0; i < arguments.size();) {
        const int qtTaken = qtoptions::length(arguments, i);
        if (qtTaken > 0) {
            i += qtTaken;
            continue;
        }
        const QString& argument = arguments.at(i++);
        if (qtTaken < 0) {
            line.complain(QStringLiteral("a opção %1 pede um valor").arg(argument));
            continue;
        }
        if (argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h")) {
            line.help = true;
            continue;
        }
        if (argument == QLatin1StringView("--version") || argument == QLatin1StringView("-v")) {
            line.version = true;
            continue;
        }
        const auto option =
            std::find_if(program.options.begin(), program.options.end(), [&](const Option& own) {
                return argument == QLatin1StringView(own.name);
            });
        if (option == program.options.end()) {
            line.complain(argument.startsWith(u'-')
                              ? QStringLiteral("opção desconhecida: %1").arg(argument)
                              : QStringLiteral("argumento inesperado: %1").arg(argument));
            continue;
        }
        QString value;
        if (option->value != nullptr) {
            if (i == arguments.size()) {
                line.complain(QStringLiteral("a opção %1 pede %2")
                                  .arg(argument, QString::fromUtf8(option->value)));
                continue;
            }
            value = arguments.at(i++); // whatever it is: a folder may be named "-x"
        }
        if (line.given.contains(argument))
            line.complain(QStringLiteral("a opção %1 foi dada mais de uma vez").arg(argument));
        else
            line.given.insert(argument, value);
    }
    return line;
}

// What --help prints: the usage, the intro, the options with their texts in one column, the
// paragraphs.
inline QString helpText(const Program& program) {
    struct Row {
        QString names;
        QString text;
    };
    QList<Row> rows;
    for (const Option& option : program.options) {
        rows.append({QString::fromUtf8(option.name), option.help});
        if (option.valueName != nullptr)
            rows.last().names += u' ' + QString::fromUtf8(option.valueName);
    }
    const QString ends = QString::fromUtf8(program.ends);
    rows.append({QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda e %1").arg(ends)});
    rows.append(
        {QStringLiteral("-v, --version"), QStringLiteral("mostra a versão e %1").arg(ends)});
    qsizetype width = 0;
    for (const Row& row : rows)
        width = std::max(width, row.names.size());
    QString text = program.usage + u'\n' + program.intro;
    for (const Row& row : rows) {
        QString names = row.names.leftJustified(width + 2);
        for (const QString& line : row.text.split(u'\n')) {
            text += QStringLiteral("  ") + names + line + u'\n';
            names.fill(u' ');
        }
    }
    for (const QString& paragraph : program.paragraphs)
        text += u'\n' + paragraph;
    return text;
}

// --user-data, which the three programs take, with what it means to the program: `help`,
// followed in the help by the folder itself when `showFolder`.
inline QString userDataFolder();
inline Option userDataOption(const QString& help, bool showFolder) {
    return {"--user-data", nullptr, nullptr, showFolder ? help + userDataFolder() : help};
}

// The help's paragraph on Qt's options, which the programs step over.
inline QString qtOptionsParagraph() {
    return QStringLiteral("Também aceita as opções do Qt (-platform, -style, -reverse...).\n");
}

// What follows "<program>: <what is wrong>" on stderr: the usage and where to read more.
inline QString usageAfterMistake(const Program& program) {
    return program.usage +
           QStringLiteral("Mais informações: %1 --help\n").arg(QLatin1StringView(program.name));
}

// What a mistake prints on stderr.
inline QString mistakeText(const Program& program, const QString& wrong) {
    return QStringLiteral("%1: %2\n").arg(QLatin1StringView(program.name), wrong) +
           usageAfterMistake(program);
}

// What --version prints.
inline QString versionText(const Program& program) {
    return QStringLiteral("%1 %2\n").arg(QLatin1StringView(program.name),
                                         QLatin1StringView(CALVORA_VERSION));
}

// The folder the installed programs share when started from the desktop menu, where the folder
// they are started from means nothing: the data location of an application named "calvora".
inline QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/calvora");
}

} // namespace programoptions
