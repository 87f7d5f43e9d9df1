/*
 * Decides whether the program can work in its folder and, if not, tells the operator why. The
 * folder is chosen first, then created and entered when it is the user's data folder, and finally
 * tested by a real write. The first problem found is kept as text, and an empty text means success
 * throughout.
 */
#include "app/workingfolder.h"

#include "common/programoptions.h"
#include "shell/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

QString workingFolderProblem(const QString& folder) {
    const QFileInfo info(folder);
    // An empty name is refused first, since the probe's path would otherwise start at the root: ""
    // would give "/.calvora-XXXXXX".
    if (folder.isEmpty() || !info.exists())
        return QStringLiteral("A pasta não existe (foi apagada?).");
    if (!info.isDir())
        return QStringLiteral("Esse nome não é de uma pasta.");
    // Trying is the only sure answer: permissions, a read-only mount, a full disk, an ACL.
    QTemporaryFile probe(folder + QStringLiteral("/.calvora-XXXXXX"));
    // Opening creates a uniquely named file, which the probe deletes when it goes out of scope, so
    // the folder keeps no trace.
    if (!probe.open())
        return QStringLiteral("Não é possível gravar nela: %1.").arg(probe.errorString());
    return {};
}

bool enterWorkingFolderOrExplain(bool userData, Dialogs& dialogs) {
    QString folder = QDir::currentPath();
    QString problem;
    if (userData) {
        folder = programoptions::userDataFolder();
        // mkpath also succeeds when the folder already exists. After a failure, isSymLink catches
        // a link whose target is gone, for which exists() answers false although the name is
        // taken.
        if (!QDir().mkpath(folder))
            problem = QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()
                          ? QStringLiteral("Esse nome não é de uma pasta.")
                          : QStringLiteral("Não foi possível criá-la.");
        else if (!QDir::setCurrent(folder))
            problem = QStringLiteral("Não é possível entrar nela.");
    }
    // Tested only when nothing failed before, so the earlier and more precise reason is not
    // overwritten.
    if (problem.isEmpty())
        problem = workingFolderProblem(folder);
    if (problem.isEmpty())
        return true;
    const QString use =
        userData ? QStringLiteral("Crie essa pasta ou libere a gravação nela (o seu lugar vem de "
                                  "XDG_DATA_HOME), ou inicie o Calvora sem --user-data numa pasta "
                                  "em que você possa gravar.")
                 : QStringLiteral("Inicie o Calvora numa pasta em que você possa gravar, ou pelo "
                                  "menu do ambiente, que usa %1.")
                       .arg(QDir::toNativeSeparators(programoptions::userDataFolder()));
    // All four texts go in through one arg call, so a folder name that itself contains "%3" is
    // shown as it is.
    const QString text =
        QStringLiteral("O Calvora não pode usar %1\n%2\n\n%3\n\n"
                       "A impressora virtual guarda ali a sua memória, a bobina e o log, e o "
                       "Calvora grava ali linescom.txt e as tabelas exportadas. %4")
            .arg(userData ? QStringLiteral("a pasta de dados do usuário")
                          : QStringLiteral("a pasta de trabalho"),
                 folder.isEmpty() ? QStringLiteral("(a pasta de onde ele foi iniciado)")
                                  : QDir::toNativeSeparators(folder),
                 problem, use);
    std::fprintf(stderr, "calvora: %s\n", qPrintable(text));
    dialogs.errorMessage(nullptr, text);
    return false;
}
