#include "bobina/commandline.h"

#include <QProcess>
#include <QProcessEnvironment>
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
        {"both", {"-d", "a", "--user-data"}, A::Error, {}, false},
        {"stray argument", {"pasta"}, A::Error, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        if (c.action == A::Show) {
            EXPECT_EQ(line.folder, c.folder);
            EXPECT_EQ(line.userData, c.userData);
        }
        EXPECT_EQ(line.error.isEmpty(), c.action != A::Error);
    }
}

// The program itself, with no display at all: answered on the terminal before any window.
struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

ProgramRun runBobina(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BOBINA_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
    const ProgramRun help = runBobina({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("Opções:")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("-d PASTA"));
    EXPECT_TRUE(help.err.isEmpty());

    const ProgramRun version = runBobina({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QByteArray("bobina " CALVORA_VERSION "\n"));

    const ProgramRun wrong = runBobina({"--janela"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.startsWith("bobina: opção desconhecida: --janela\nuso: bobina"))
        << wrong.err.toStdString();
}

} // namespace
} // namespace bobina
