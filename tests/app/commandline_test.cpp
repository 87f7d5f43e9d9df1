#include "app/commandline.h"
#include "tests/support/programrun.h"
#include "viewer/commandline.h"

#include <gtest/gtest.h>

namespace {

const QString Calvora = QStringLiteral(CALVORA_PATH);
const QString Ostrel = QStringLiteral(OSTREL_PATH);

} // namespace

// What a user meets typing the programs' command lines on a terminal, with or without a display
// (the offscreen platform stands for one): the line is read before any window system starts.
TEST(CommandLine, EachProgramAnswersItsCommandLineOnTheTerminal) {
    struct {
        const char* label;
        const QString& program;
        QStringList arguments;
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
                QProcessEnvironment environment = process.processEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                process.setProcessEnvironment(environment);
            }
        });
        ASSERT_TRUE(run.finished) << run.err.toStdString();
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        for (const auto& [stream, expected] : {std::pair{run.out, c.out}, {run.err, c.err}}) {
            if (*expected == '\0')
                EXPECT_TRUE(stream.isEmpty()) << stream.toStdString();
            else
                EXPECT_TRUE(stream.contains(QString::fromUtf8(expected))) << stream.toStdString();
        }
    }
}

TEST(CommandLine, CalvoraReadsItsOwnOptionsAndLeavesQtItsOwn) {
    struct {
        const char* label;
        QStringList arguments;
        CommandLine::Action action;
        bool userData;
    } const cases[] = {
        {"nothing", {}, CommandLine::Action::Run, false},
        {"the menu's way", {"--user-data"}, CommandLine::Action::Run, true},
        {"Qt's options",
         {"-style", "Fusion", "--platform", "xcb", "-reverse", "-style=Windows"},
         CommandLine::Action::Run,
         false},
        {"Qt's option without its value", {"-style"}, CommandLine::Action::Wrong, false},
        {"set the code", {"--set-access-code"}, CommandLine::Action::SetAccessCode, false},
        {"check the library", {"--check-library"}, CommandLine::Action::CheckLibrary, false},
        {"version before help", {"-v", "--help"}, CommandLine::Action::Help, false},
        {"version over an errand",
         {"--set-access-code", "-v"},
         CommandLine::Action::Version,
         false},
        {"a single dash", {"-"}, CommandLine::Action::Wrong, false},
        {"an end of options", {"--"}, CommandLine::Action::Wrong, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.userData, c.userData);
        EXPECT_EQ(line.wrong.isEmpty(), c.action != CommandLine::Action::Wrong);
    }
}

TEST(CommandLine, OstrelReadsItsOwnOptionsAndLeavesQtItsOwn) {
    EXPECT_EQ(ostrel::parseCommandLine({"-platform", "offscreen", "--user-data"}).action,
              ostrel::CommandLine::Action::Run);
    EXPECT_TRUE(ostrel::parseCommandLine({"--user-data"}).userData);
    EXPECT_EQ(ostrel::parseCommandLine({"--set-access-code"}).wrong,
              QStringLiteral("opção desconhecida: --set-access-code"));
}
