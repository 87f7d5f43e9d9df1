/*
 * Checks how calvora, ostrel and bobina answer their command lines, at two levels. The first two
 * tests run the real programs through runProgram() and compare exit status, stdout and stderr; the
 * last two call the parsers of calvora and ostrel directly and look at the parsed result. Most
 * cases are table rows that do not depend on one another, with a label that SCOPED_TRACE puts into
 * a failure message.
 */
#include "app/commandline.h"
#include "tests/support/programrun.h"
#include "viewer/commandline.h"

#include <gtest/gtest.h>

namespace {

const QString Calvora = QStringLiteral(CALVORA_PATH);
const QString Ostrel = QStringLiteral(OSTREL_PATH);

// The name does double duty: the rows' `only` is matched against it, and it is the program name
// expected in the usage, version and error texts.
struct Program {
    const char* name;
    QString path;
};
const Program kPrograms[] = {{"calvora", Calvora}, {"ostrel", Ostrel}, {"bobina", BOBINA_PATH}};

} // namespace

// The three programs read their command lines by one rule: the same line gets the same kind of
// answer from each, on the same stream and with the same status.
TEST(CommandLine, TheThreeProgramsAnswerTheSameLineAlike) {
    // Help beats version and version beats a mistake, wherever they stand: `-v --help` is Help,
    // `--version impressora` is Version. Among mistakes the first is reported, so `impressora
    // --bogus` complains of the word. A Qt option takes its value along: were `offscreen` not
    // stepped over with `-platform`, it would be reported as an unexpected argument before
    // `--bogus` is reached.
    enum class Answer { Help, Version, Wrong };
    struct {
        const char* label;
        QStringList arguments;
        Answer answer;
        const char* wrong; // for Wrong: what the first line of stderr says after "<program>: "
        const char* only;  // the one program the row is about; nullptr: the three
    } const cases[] = {
        {"unknown option", {"--bogus"}, Answer::Wrong, "opção desconhecida: --bogus", nullptr},
        {"a word", {"impressora"}, Answer::Wrong, "argumento inesperado: impressora", nullptr},
        {"the first of two mistakes",
         {"impressora", "--bogus"},
         Answer::Wrong,
         "argumento inesperado: impressora",
         nullptr},
        {"Qt's option stepped over, then a mistake",
         {"-platform", "offscreen", "--bogus"},
         Answer::Wrong,
         "opção desconhecida: --bogus",
         nullptr},
        {"Qt's option without its value",
         {"--user-data", "-style"},
         Answer::Wrong,
         "a opção -style pede um valor",
         nullptr},
        {"a shared option twice",
         {"--user-data", "--user-data"},
         Answer::Wrong,
         "a opção --user-data foi dada mais de uma vez",
         nullptr},
        {"calvora's own option twice",
         {"--check-library", "--check-library"},
         Answer::Wrong,
         "a opção --check-library foi dada mais de uma vez",
         "calvora"},
        {"bobina's own option twice",
         {"-d", "/tmp", "-d", "/tmp"},
         Answer::Wrong,
         "a opção -d foi dada mais de uma vez",
         "bobina"},
        {"bobina's option without its value",
         {"-d"},
         Answer::Wrong,
         "a opção -d pede o nome de uma pasta",
         "bobina"},
        {"help", {"--help"}, Answer::Help, nullptr, nullptr},
        {"help twice", {"-h", "--help"}, Answer::Help, nullptr, nullptr},
        {"help over a mistake",
         {"--bogus", "--user-data", "--user-data", "-h"},
         Answer::Help,
         nullptr,
         nullptr},
        {"help over version", {"-v", "--help"}, Answer::Help, nullptr, nullptr},
        {"version", {"-v"}, Answer::Version, nullptr, nullptr},
        {"version over a mistake", {"--version", "impressora"}, Answer::Version, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        for (const Program& program : kPrograms) {
            // Wrapping both sides compares the texts; comparing the bare pointers would only tell
            // whether they are the same array. The null test has to come first, as most rows have
            // no `only`.
            if (c.only != nullptr && QLatin1StringView(c.only) != QLatin1StringView(program.name))
                continue;
            SCOPED_TRACE(std::string(program.name) + ": " + c.label);
            const QString name = QString::fromLatin1(program.name);
            const ProgramRun run = runProgram(program.path, c.arguments);
            // A run that did not finish has no status or output worth comparing. ASSERT leaves the
            // whole test here, so the remaining rows are not run, while a failed EXPECT lets them
            // go on.
            ASSERT_TRUE(run.finished) << run.err.toStdString();
            switch (c.answer) {
            case Answer::Help:
                EXPECT_EQ(run.status, 0);
                // The blank after the name makes sure that the whole name was printed and not just
                // the start of a longer one.
                EXPECT_TRUE(run.out.startsWith(QStringLiteral("uso: %1 ").arg(name)))
                    << run.out.toStdString();
                EXPECT_TRUE(run.out.contains(QStringLiteral("\n  -h, --help ")))
                    << run.out.toStdString();
                EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
                break;
            case Answer::Version:
                EXPECT_EQ(run.status, 0);
                // Compared whole, so an extra line on stdout fails. The literals around
                // CALVORA_VERSION join into one, which needs the macro to be a string literal.
                EXPECT_EQ(run.out, name + QStringLiteral(" " CALVORA_VERSION "\n"));
                EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
                break;
            case Answer::Wrong:
                EXPECT_EQ(run.status, 2);
                EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
                // %1 stands twice and both are filled with the name: for calvora and `--bogus` the
                // text must begin "calvora: opção desconhecida: --bogus", with "uso: calvora " on
                // the next line. The table holds its accented texts as UTF-8 bytes, hence
                // fromUtf8().
                EXPECT_TRUE(run.err.startsWith(
                    QStringLiteral("%1: %2\nuso: %1 ").arg(name, QString::fromUtf8(c.wrong))))
                    << run.err.toStdString();
                // Together with the check above this fixes both ends of stderr: the mistake and
                // the usage first, the pointer to --help last, with nothing printed after it.
                EXPECT_TRUE(
                    run.err.endsWith(QStringLiteral("\nMais informações: %1 --help\n").arg(name)))
                    << run.err.toStdString();
                break;
            }
        }
    }
}

// What a user meets typing the programs' command lines on a terminal, with or without a display
// (the offscreen platform stands for one): the line is read before any window system starts.
TEST(CommandLine, EachProgramAnswersItsCommandLineOnTheTerminal) {
    struct {
        const char* label;
        // Refers to the constants at the top of the file, which outlive the table; a temporary
        // QString here would not be safe to swap in without checking its lifetime.
        const QString& program;
        QStringList arguments;
        // Whether the child gets the offscreen platform. The same mistake stands in the table with
        // and without it, and must end with status 2 both ways.
        bool display;
        int status;
        const char* out; // what stdout holds ("" for nothing)
        const char* err; // what stderr holds ("" for nothing)
    } const cases[] = {
        {"unknown option",
         Calvora,
         {"--bogus"},
         false,
         2,
         "",
         "calvora: opção desconhecida: --bogus\nuso: calvora"},
        {"unknown option, display",
         Calvora,
         {"--bogus"},
         true,
         2,
         "",
         "calvora: opção desconhecida: --bogus\n"},
        {"Qt's option stepped over",
         Calvora,
         {"-platform", "offscreen", "--bogus"},
         false,
         2,
         "",
         "opção desconhecida: --bogus\n"},
        {"a word", Calvora, {"impressora"}, false, 2, "", "argumento inesperado: impressora\n"},
        {"two errands",
         Calvora,
         {"--set-access-code", "--check-library"},
         false,
         2,
         "",
         "não andam juntas"},
        {"help", Calvora, {"--help"}, false, 0, "uso: calvora [--user-data]\n", ""},
        {"help beside another option",
         Calvora,
         {"--user-data", "-h"},
         false,
         0,
         "--set-access-code  troca o código de acesso",
         ""},
        {"version", Calvora, {"--version"}, false, 0, "calvora " CALVORA_VERSION "\n", ""},
        {"library beside the program",
         Calvora,
         {"--check-library"},
         false,
         0,
         "carregada, com todas as funções\n",
         ""},
        {"ostrel, unknown option",
         Ostrel,
         {"--bogus"},
         false,
         2,
         "",
         "ostrel: opção desconhecida: --bogus\nuso: ostrel"},
        {"ostrel, unknown option, display",
         Ostrel,
         {"-x"},
         true,
         2,
         "",
         "ostrel: opção desconhecida: -x\n"},
        {"ostrel, help",
         Ostrel,
         {"--help"},
         false,
         0,
         "lê o log da pasta de dados do usuário, onde o Calvora",
         ""},
        {"ostrel, version", Ostrel, {"-v"}, false, 0, "ostrel " CALVORA_VERSION "\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProgramRun run = runProgram(c.program, c.arguments, [&c](QProcess& process) {
            if (c.display) {
                // This is a copy: the added variable reaches the child only once the copy is
                // handed back with setProcessEnvironment().
                QProcessEnvironment environment = process.processEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                process.setProcessEnvironment(environment);
            }
        });
        ASSERT_TRUE(run.finished) << run.err.toStdString();
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // Both streams go through one check. The first element names the pair type, and the second
        // pair of braces is converted to it.
        for (const auto& [stream, expected] : {std::pair{run.out, c.out}, {run.err, c.err}}) {
            // An empty expectation means that the stream must be silent. It needs its own branch,
            // because contains() with an empty text is true for whatever was printed.
            if (*expected == '\0')
                EXPECT_TRUE(stream.isEmpty()) << stream.toStdString();
            else
                EXPECT_TRUE(stream.contains(QString::fromUtf8(expected))) << stream.toStdString();
        }
    }
}

// Covers the parser without starting a program. Qt's options must be stepped over in each spelling
// listed: value in the next argument, value after `=`, one dash or two, and `-reverse`, which
// takes none. An errand gives way to version, so `--set-access-code -v` is Version, while a bare
// `-` or `--` is a mistake.
TEST(CommandLine, CalvoraReadsItsOwnOptionsAndLeavesQtItsOwn) {
    using A = CommandLine::Action;
    struct {
        const char* label;
        QStringList arguments;
        A action;
        bool userData;
    } const cases[] = {
        {"nothing", {}, A::Run, false},
        {"the menu's way", {"--user-data"}, A::Run, true},
        {"Qt's options",
         {"-style", "Fusion", "--platform", "xcb", "-reverse", "-style=Windows"},
         A::Run,
         false},
        {"Qt's option without its value", {"-style"}, A::Wrong, false},
        {"the menu's way twice", {"--user-data", "--user-data"}, A::Wrong, true},
        {"an errand twice", {"--set-access-code", "--set-access-code"}, A::Wrong, false},
        {"set the code", {"--set-access-code"}, A::SetAccessCode, false},
        {"check the library", {"--check-library"}, A::CheckLibrary, false},
        {"version before help", {"-v", "--help"}, A::Help, false},
        {"version over an errand", {"--set-access-code", "-v"}, A::Version, false},
        {"a single dash", {"-"}, A::Wrong, false},
        {"an end of options", {"--"}, A::Wrong, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // Checked on wrong lines too: after `--user-data` twice the action is Wrong, yet userData
        // stays true from the first one.
        EXPECT_EQ(line.userData, c.userData);
        // The message and the action must agree both ways: a text for each Wrong line, and none
        // for a line that is accepted.
        EXPECT_EQ(line.wrong.isEmpty(), c.action != A::Wrong);
    }
}

TEST(CommandLine, OstrelReadsItsOwnOptionsAndLeavesQtItsOwn) {
    EXPECT_EQ(ostrel::parseCommandLine({"-platform", "offscreen", "--user-data"}).action,
              ostrel::CommandLine::Action::Run);
    EXPECT_TRUE(ostrel::parseCommandLine({"--user-data"}).userData);
    // A Qt option and its value between the two must not hide the repetition.
    EXPECT_EQ(ostrel::parseCommandLine({"--user-data", "-platform", "xcb", "--user-data"}).wrong,
              QStringLiteral("a opção --user-data foi dada mais de uma vez"));
    // An errand of calvora's is unknown here: the two parsers share the wording of their messages
    // but not their whole set of options.
    EXPECT_EQ(ostrel::parseCommandLine({"--set-access-code"}).wrong,
              QStringLiteral("opção desconhecida: --set-access-code"));
}
