/*
 * Checks that entering the working folder either succeeds silently or fails with exactly one box
 * that names the folder and the problem. The failing cases are built on disk inside a scratch
 * directory, then enterWorkingFolderOrExplain runs with ScriptedDialogs recording what would be
 * shown. The current folder and XDG_DATA_HOME belong to the whole process, so both are put back
 * after use; the relative paths in the tests depend on that.
 */
#include "app/workingfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/workdir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// XDG_DATA_HOME for one test, the previous value restored afterwards.
class DataHome {
public:
    // The old value is read in the initializer, before the body overwrites it.
    explicit DataHome(const QString& path) : m_previous(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_previous); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

private:
    QByteArray m_previous;
};

} // namespace

// The operator started Calvora where it cannot work: one box says what is wrong and with which
// folder, before any printer call could answer "off line".
TEST(WorkingFolder, AFolderCalvoraCannotUseIsNamedInABox) {
    WorkingDirectory dir;
    // Kept as an absolute path, because the cases below move the process elsewhere and one of them
    // removes the folder it stands in.
    const QString here = QDir::currentPath();
    // Read and enter permission without write: the process can move into this folder but cannot
    // create anything there.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("readonly")));
    ASSERT_TRUE(
        QFile::setPermissions(QStringLiteral("readonly"), QFile::ReadOwner | QFile::ExeOwner));
    WorkingDirectory::write(QStringLiteral("afile"), "x");
    struct Case {
        const char* label;
        QString folder;   // the folder Calvora is started in
        QString dataHome; // XDG_DATA_HOME, for --user-data when not empty
        QString named;    // the folder the box names
        const char* problem;
    };
    std::vector<Case> cases = {
        {"data folder blocked by a file", here, here + QStringLiteral("/afile"),
         here + QStringLiteral("/afile/calvora"), "Não foi possível criá-la."},
        {"data folder is a file", here, here, here + QStringLiteral("/calvora"),
         "Esse nome não é de uma pasta."},
        // The system no longer knows the removed folder's name.
        {"removed working folder", here + QStringLiteral("/gone"), QString(),
         QStringLiteral("(a pasta de onde ele foi iniciado)"), "A pasta não existe"},
    };
    // The superuser writes where the permissions say no.
    if (geteuid() != 0)
        cases.push_back({"read-only working folder", here + QStringLiteral("/readonly"), QString(),
                         here + QStringLiteral("/readonly"), "Não é possível gravar nela"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Puts a file where the data folder should go. The relative name lands in `here` because
        // each round ends by returning there.
        if (c.dataHome == here)
            WorkingDirectory::write(QStringLiteral("calvora"), "not a folder");
        // The folder is removed while the process stands in it, which leaves a current folder that
        // has no path any more.
        if (c.folder.endsWith(QStringLiteral("/gone"))) {
            ASSERT_TRUE(QDir().mkpath(c.folder));
            ASSERT_TRUE(QDir::setCurrent(c.folder));
            ASSERT_TRUE(QDir().rmdir(c.folder));
        } else {
            ASSERT_TRUE(QDir::setCurrent(c.folder));
        }
        ScriptedDialogs dialogs;
        bool entered = true;
        {
            // Cases without a data home still get one inside the scratch directory, so the user's
            // own is out of reach. The inner block restores the variable before the checks run.
            const DataHome home(c.dataHome.isEmpty() ? here + QStringLiteral("/data") : c.dataHome);
            entered = enterWorkingFolderOrExplain(!c.dataHome.isEmpty(), dialogs);
        }
        // Must come before the removal below, whose name is relative. In the cases that made no
        // such file the removal just fails, and its result is ignored.
        QDir::setCurrent(here);
        QFile::remove(QStringLiteral("calvora"));
        EXPECT_FALSE(entered);
        // Stops here on a wrong count, since the next line reads the first box.
        ASSERT_EQ(dialogs.shown.size(), 1);
        const QString& box = dialogs.shown.at(0);
        EXPECT_TRUE(
            box.startsWith(QStringLiteral("errorMessage: O Calvora não pode usar a pasta ")))
            << box.toStdString();
        // The line breaks on both sides require the folder to stand alone on its line, so a longer
        // path that merely contains it does not pass.
        EXPECT_TRUE(box.contains(QStringLiteral("\n") + c.named + QStringLiteral("\n")))
            << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.problem))) << box.toStdString();
    }
    QFile::setPermissions(QStringLiteral("readonly"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(WorkingFolder, TheDataFolderIsCreatedAndEntered) {
    WorkingDirectory dir;
    const QString here = QDir::currentPath();
    const DataHome home(here + QStringLiteral("/share"));
    ScriptedDialogs dialogs;
    EXPECT_TRUE(enterWorkingFolderOrExplain(true, dialogs));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(QDir::currentPath(), here + QStringLiteral("/share/calvora"));
    // Hidden files are listed too, so a leftover whose name begins with a dot would also fail the
    // test.
    EXPECT_EQ(QDir(here + QStringLiteral("/share/calvora")).entryList(QDir::Files | QDir::Hidden),
              QStringList()); // the probe leaves nothing behind
    QDir::setCurrent(here);
}
