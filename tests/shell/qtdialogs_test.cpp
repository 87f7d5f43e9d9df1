#include "shell/qtdialogs.h"

#include <QDir>
#include <QTemporaryDir>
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
