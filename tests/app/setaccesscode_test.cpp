/*
 * Runs the real program with --set-access-code and checks what it prints, how it exits and what it
 * leaves in the settings file. One test feeds it an ordinary file as input and expects a refusal;
 * the other answers its two prompts through a pseudo-terminal and then inspects the stored file.
 * UserConfig points XDG_CONFIG_HOME at a temporary folder, so neither test touches the settings of
 * whoever runs it. The terminal must exist before the process starts, and a code may be typed only
 * once its prompt has appeared.
 */
#include "tests/support/programrun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Calvora = QStringLiteral(CALVORA_PATH);

// A user's settings folder of its own for one run of the program.
struct UserConfig {
    QTemporaryDir home;
    QString file() const { return home.path() + QStringLiteral("/Calvora/calvora.ini"); }
    // Adds to the environment the process already has, so variables set on it earlier are kept.
    void useIn(QProcess& process) const {
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        process.setProcessEnvironment(environment);
    }
};

// The master side of a pseudo-terminal, whose other side is the program's input.
class Terminal {
public:
    Terminal() {
        // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process
        // itself.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other side can be opened only after both grantpt and unlockpt succeed. On any
        // failure the name stays empty, which the test checks before it starts the program.
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_name = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~Terminal() {
        if (m_master >= 0)
            close(m_master);
    }
    // A copy would close the same descriptor a second time.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    QString name() const { return m_name; }
    bool type(const QByteArray& keys) const {
        // A failed write gives -1 and a partial one a smaller count, so both return false.
        return write(m_master, keys.data(), size_t(keys.size())) == keys.size();
    }

private:
    int m_master = -1;
    QString m_name;
};

// Waits until the program has printed `prompt` (its echo is off from then on).
bool waitForPrompt(QProcess& process, QByteArray& shown, const QByteArray& prompt) {
    // Output can arrive in pieces that split a prompt, even inside an accented letter, so the
    // bytes are gathered in `shown` and compared as a whole. The 60 seconds apply to one wait, not
    // to the whole loop.
    while (!shown.endsWith(prompt)) {
        if (!process.waitForReadyRead(60000))
            return false;
        shown += process.readAllStandardOutput();
    }
    return true;
}

} // namespace

TEST(SetAccessCodeCommand, WithoutATerminalItSaysSoAndTakesNothingFromThePipe) {
    UserConfig config;
    QTemporaryDir input;
    const QString typed = input.path() + QStringLiteral("/typed");
    QFile file(typed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The code and its repetition, enough to answer both prompts if the program did read them.
    file.write("oficina7\noficina7\n");
    file.close();
    const ProgramRun run =
        runProgram(Calvora, {QStringLiteral("--set-access-code")}, [&](QProcess& process) {
            config.useIn(process);
            process.setStandardInputFile(typed);
        });
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("precisa de um terminal")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(config.file()));
}

TEST(SetAccessCodeCommand, OnATerminalTheSettingsFileIsTheOwnersOnly) {
    // A fresh user, and one whose settings an older version left readable to all.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "fresh user");
        UserConfig config;
        if (existing) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(config.file()).path()));
            QFile old(config.file());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("[General]\nother=1\n");
            old.close();
            // Mode 0644, so the 0600 expected below has to come from the program.
            ASSERT_TRUE(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther));
        }
        Terminal terminal;
        ASSERT_FALSE(terminal.name().isEmpty());
        QProcess process;
        process.setProgram(Calvora);
        process.setArguments({QStringLiteral("--set-access-code")});
        process.setProcessEnvironment(withoutDisplay());
        // Has to follow the line that sets the environment, which replaces it whole and would drop
        // XDG_CONFIG_HOME.
        config.useIn(process);
        process.setStandardInputFile(terminal.name());
        process.start();
        QByteArray shown;
        ASSERT_TRUE(waitForPrompt(process, shown, "Novo código de acesso: "));
        ASSERT_TRUE(terminal.type("oficina7\n"));
        ASSERT_TRUE(waitForPrompt(process, shown, "Repita o novo código de acesso: "));
        ASSERT_TRUE(terminal.type("oficina7\n"));
        ASSERT_TRUE(process.waitForFinished(60000));
        shown += process.readAllStandardOutput();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(shown.endsWith("Código de acesso alterado.\n")) << shown.toStdString();
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(config.file()).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        QFile stored(config.file());
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray contents = stored.readAll();
        EXPECT_TRUE(contents.contains("pbkdf2-sha256$")) << contents.toStdString();
        EXPECT_FALSE(contents.contains("oficina7"));
        // The unrelated setting must survive in the existing file and must not appear in a fresh
        // one.
        EXPECT_EQ(contents.contains("other=1"), existing);
    }
}
