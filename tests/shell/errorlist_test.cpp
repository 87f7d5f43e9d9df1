#include "app/errorlist.h"
#include "app/mainwindow.h"
#include "shell/errorcodes.h"
#include "shell/qtdialogs.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/workdir.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the desktop's opener of files: records what it was handed.
class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QByteArray builtList() {
    QFile file(QStringLiteral(ERROR_LIST_PATH));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ERROR_LIST_PATH;
    return file.readAll();
}

} // namespace

// The list shipped beside the program is the error report's own table, as Windows text.
TEST(ErrorList, TheBuiltListIsTheErrorReportTableInWindowsText) {
    const QByteArray list = builtList();
    EXPECT_EQ(list, errorListFile());
    const QList<QByteArray> lines = list.split('\n');
    ASSERT_EQ(lines.last(), QByteArray()); // every line ends with its line break
    int numbered = 0;
    for (int code = -1; code <= 200; ++code)
        numbered += errorMessage(code) ? 1 : 0;
    EXPECT_EQ(lines.size() - 1, numbered);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines.first(), QByteArray("  0 - Comando executado com sucesso.\r"));
    EXPECT_TRUE(list.contains("\r\n  4 - Impressora fora de linha ou desligada.\r\n"));
    EXPECT_TRUE(list.contains("\r\n 69 - N\xE3o come\xE7ou a venda.\r\n"));
    EXPECT_TRUE(list.contains("\r\n157 - Caracter proibido na codifica\xE7\xE3o.\r\n"));
    EXPECT_FALSE(list.contains(" 93 - "));
}

// "Suporte > Códigos de erro", picked in the menu with the keyboard, hands the list in the working
// folder to the desktop's opener, with no box.
TEST(ErrorList, TheMenuCommandOpensTheListOfTheWorkingFolder) {
    WorkingDirectory dir;
    WorkingDirectory::write("errosecf.txt", builtList());
    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    const std::unique_ptr<Opener, void (*)(Opener*)> unset(
        &opener, [](Opener*) { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    FakePrinter printer;
    printer.alwaysAnswer("ecfStatusImp", "00000111");
    QtDialogs dialogs;
    // The real boxes, closed as they come (the port question is answered No that way). After the
    // command a box would mean the list was not found.
    QTimer guard;
    QStringList boxes;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (auto* text = box->findChild<QLabel*>("qt_msgbox_label"))
                boxes << text->text();
            box->close();
        }
    });
    guard.start(50);
    MainWindow window(printer, dialogs);
    window.createDialogs();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.calls.contains("ecfStatusImp()"); }));
    boxes.clear();
    QMenu* support = window.menuBar()->findChild<QMenu*>("supportMenu");
    ASSERT_NE(support, nullptr);
    ASSERT_TRUE(activate(&window));
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(support->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return support->isVisible(); }));
    QAction* wanted = window.findChild<QAction*>("errorCodesAction");
    for (int i = 0; i < 10 && support->activeAction() != wanted; ++i)
        QTest::keyClick(support, Qt::Key_Down);
    ASSERT_EQ(support->activeAction(), wanted);
    QTest::keyClick(support, Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first(),
              QUrl::fromLocalFile(QDir::current().absoluteFilePath("errosecf.txt")));
}

// The working folder's list comes first; then the one built beside the program; then the one
// installed with it; with none, the bare name, so that opening it reports "file not found".
TEST(ErrorList, TheListIsLookedForInTheWorkingFolderThenBesideTheProgram) {
    WorkingDirectory dir;
    const QString root = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath("prefix/bin") && QDir().mkpath("prefix/share/calvora") &&
                QDir().mkpath("work"));
    const QString program = root + "/prefix/bin";
    ASSERT_TRUE(QDir::setCurrent(root + "/work"));
    EXPECT_EQ(errorListFile(program), "errosecf.txt");

    WorkingDirectory::write(root + "/prefix/share/calvora/errosecf.txt", "installed");
    EXPECT_EQ(errorListFile(program), root + "/prefix/share/calvora/errosecf.txt");

    WorkingDirectory::write(root + "/prefix/bin/errosecf.txt", "built");
    EXPECT_EQ(errorListFile(program), root + "/prefix/bin/errosecf.txt");

    WorkingDirectory::write("errosecf.txt", "own");
    EXPECT_EQ(errorListFile(program), root + "/work/errosecf.txt");
}

#include "errorlist_test.moc"
