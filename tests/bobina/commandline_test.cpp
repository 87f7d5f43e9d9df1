/*
 * Tests Bobina's options at two levels. The first test passes argument lists straight to
 * parseCommandLine and compares the resulting action, folder and error; the second starts the
 * built program and compares its exit status and the beginning of its two output streams. Together
 * they tie a parsing mistake to what the user meets: status 2, a message on stderr and nothing on
 * stdout.
 */
#include "bobina/commandline.h"
#include "tests/support/programrun.h"

#include <gtest/gtest.h>

namespace bobina {
namespace {

TEST(CommandLine, ReadsTheFolderOrRefuses) {
    using A = CommandLine::Action;
    struct Case {
        const char* label;
        QStringList arguments;
        A action;
        QString folder;
        bool userData;
    };
    // Help wins even over a mistake made before it. The argument after -d is taken as it stands,
    // so "-x" is a folder there, but an empty one is refused. A repeated option is an error, and
    // so are -d and --user-data together.
    const Case cases[] = {
        {"nothing: the current folder", {}, A::Show, {}, false},
        {"-d", {"-d", "/tmp/caixa 1"}, A::Show, "/tmp/caixa 1", false},
        {"--user-data", {"--user-data"}, A::Show, {}, true},
        {"--help", {"--help"}, A::Help, {}, false},
        {"-h after a mistake", {"--bogus", "-h"}, A::Help, {}, false},
        {"--version", {"--version"}, A::Version, {}, false},
        {"unknown option", {"--bogus"}, A::Error, {}, false},
        {"-d without folder", {"-d"}, A::Error, {}, false},
        {"-d empty", {"-d", ""}, A::Error, {}, false},
        {"-d twice", {"-d", "a", "-d", "b"}, A::Error, {}, false},
        {"--user-data twice", {"--user-data", "--user-data"}, A::Error, {}, false},
        {"a folder named like an option", {"-d", "-x"}, A::Show, "-x", false},
        {"both", {"-d", "a", "--user-data"}, A::Error, {}, false},
        {"stray argument", {"pasta"}, A::Error, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // The folder and the user data flag are compared only when a window is to be shown; for
        // the other actions this test sets no rule about them.
        if (c.action == A::Show) {
            EXPECT_EQ(line.folder, c.folder);
            EXPECT_EQ(line.userData, c.userData);
        }
        // An error text goes with the Error action and with no other, so "--bogus -h" must leave
        // it empty.
        EXPECT_EQ(line.error.isEmpty(), c.action != A::Error);
    }
}

// The program itself, with no display at all: answered on the terminal before any window.
TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
    // An empty outStart or errStart demands an empty stream; it does not mean that any text will
    // do. In the last case "-platform offscreen" is skipped as a pair, so the complaint names
    // --janela and not "offscreen".
    const struct {
        const char* label;
        QStringList arguments;
        int status;
        const char* outStart; // what stdout starts with
        const char* errStart; // what stderr starts with
    } cases[] = {
        {"help", {"--help"}, 0, "uso: bobina", ""},
        {"version", {"--version"}, 0, "bobina " CALVORA_VERSION "\n", ""},
        {"unknown option",
         {"--janela"},
         2,
         "",
         "bobina: opção desconhecida: --janela\nuso: bobina"},
        {"Qt's option stepped over, then a mistake",
         {"-platform", "offscreen", "--janela"},
         2,
         "",
         "bobina: opção desconhecida: --janela\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProgramRun run = runProgram(QStringLiteral(BOBINA_PATH), c.arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, c.status);
        // A null text starts with nothing, not even with an empty one: empty is checked apart.
        EXPECT_EQ(run.out.isEmpty(), *c.outStart == 0) << run.out.toStdString();
        // The expected texts are UTF-8 in the source, hence the conversion before comparing
        // accented words.
        EXPECT_TRUE(run.out.isEmpty() || run.out.startsWith(QString::fromUtf8(c.outStart)))
            << run.out.toStdString();
        EXPECT_EQ(run.err.isEmpty(), *c.errStart == 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty() || run.err.startsWith(QString::fromUtf8(c.errStart)))
            << run.err.toStdString();
    }
    // The table compares only how the help begins, so its list of options is looked for here.
    const ProgramRun help = runProgram(QStringLiteral(BOBINA_PATH), {"--help"});
    EXPECT_TRUE(help.out.contains("Opções:")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("-d PASTA"));
}

} // namespace
} // namespace bobina
