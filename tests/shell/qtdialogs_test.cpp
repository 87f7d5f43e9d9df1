#include "shell/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The error list is looked for in the working directory; without it nothing is started.
TEST(QtDialogs, AMissingFileIsNotHandedToTheViewer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.openInTextViewer("errosecf.txt"), Dialogs::OpenResult::FileNotFound);
    QDir().mkdir("errosecf.txt"); // a folder of that name is no file either
    EXPECT_EQ(dialogs.openInTextViewer("errosecf.txt"), Dialogs::OpenResult::FileNotFound);
    QDir::setCurrent(previous);
}

// The close box is no answer (the port question comes back, a file is not replaced); Esc is No.
TEST(QtDialogs, AQuestionClosedWithoutAnAnswerSaysSo) {
    using Answer = Dialogs::Answer;
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        Answer answer;
    } const cases[] = {
        {"close box", [](QMessageBox* box) { box->close(); }, Answer::Closed},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::No},
        {"Yes",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); },
         Answer::Yes},
        {"No",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); },
         Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.show();
        bool acted = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            acted = QTest::qWaitFor([&box] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->isVisible();
            });
            if (acted)
                c.act(box);
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.confirm(&owner, "Deseja mudar?", {}), c.answer);
        EXPECT_TRUE(acted);
    }
}
