#include "app/formcatalog.h"
#include "app/mainwindow.h"
#include "shell/form.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/workdir.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program as it starts: the main window shown first, its dialogs built afterwards in the
// turns of the event loop.
struct Starting {
    WorkingDirectory dir;
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window{printer, dialogs};

    Starting() {
        printer.alwaysAnswer("ecfStatusImp", "00000111");
        dialogs.confirmAnswers.push_back(Dialogs::Answer::No); // the port question
        window.show();
        window.createDialogsInTurn();
    }
    // The dialogs built so far, in the order they were built (a child joins its parent's
    // children as it is created).
    QList<Form*> built() const { return window.findChildren<Form*>(Qt::FindDirectChildrenOnly); }
    int position(const char* className) const {
        const auto& catalog = formCatalog();
        for (std::size_t i = 0; i < catalog.size(); ++i) {
            if (catalog[i].className == QLatin1String(className))
                return int(i);
        }
        return -1;
    }
    // Every dialog of the catalogue, once, in the catalogue's order.
    void expectCatalogueOrder() {
        ASSERT_TRUE(window.dialogsCreated());
        QList<Form*> expected;
        for (const FormRecipe& recipe : formCatalog())
            expected.append(window.registry().find(recipe.className));
        EXPECT_EQ(expected.size(), 41);
        EXPECT_FALSE(expected.contains(nullptr));
        EXPECT_EQ(built(), expected);
    }
};

} // namespace

TEST(DeferredCreation, TheWindowIsUpBeforeItsDialogsWhichFollowInOrder) {
    Starting program;
    EXPECT_TRUE(program.built().isEmpty());
    ASSERT_TRUE(waitForActivation(&program.window));
    EXPECT_EQ(program.dialogs.shown.size(), 1); // the port question came first
    EXPECT_FALSE(program.window.dialogsCreated());
    int turns = 0;
    QObject::connect(&program.window, &MainWindow::allDialogsCreated, [&] { ++turns; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.dialogsCreated(); }, 60000));
    EXPECT_EQ(turns, 1);
    ASSERT_NO_FATAL_FAILURE(program.expectCatalogueOrder());
    for (Form* form : program.built()) {
        SCOPED_TRACE(form->metaObject()->className());
        EXPECT_FALSE(form->isVisible());
    }
}

// The operator presses a dialog's shortcut while the dialogs are still being built: it opens
// at once, built together with every dialog before it, and the rest follow in their turns.
TEST(DeferredCreation, ADialogAskedForByItsShortcutOpensAtOnce) {
    Starting program;
    ASSERT_TRUE(waitForActivation(&program.window));
    const int position = program.position("ItemCountStatusDialog");
    ASSERT_GT(position, 30);
    ASSERT_LT(program.built().size(), position) << "the turns went too fast for this test";

    // "Status > Status do número de itens"
    QTest::keyClick(&program.window, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    Form* form = program.window.registry().find(QStringLiteral("ItemCountStatusDialog"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(program.built().size(), position + 1);
    EXPECT_EQ(program.built().last(), form);
    EXPECT_FALSE(program.window.dialogsCreated());
    EXPECT_TRUE(waitForActivation(form));

    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.dialogsCreated(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(program.expectCatalogueOrder());
    EXPECT_EQ(program.window.registry().find(QStringLiteral("ItemCountStatusDialog")), form);
}

// A window the window system does not activate gets its dialogs all the same.
TEST(DeferredCreation, DialogsComeAlsoWithoutAnActivation) {
    WorkingDirectory dir;
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window(printer, dialogs);
    window.createDialogsInTurn(); // never shown, so never activated
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.dialogsCreated(); }, 60000));
    EXPECT_EQ(window.findChildren<Form*>(Qt::FindDirectChildrenOnly).size(), 41);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Tests that need every dialog at once force the rest to be built.
TEST(DeferredCreation, TheRestCanBeBuiltAtOnce) {
    Starting program;
    ASSERT_TRUE(waitForActivation(&program.window));
    program.window.createDialogs();
    ASSERT_NO_FATAL_FAILURE(program.expectCatalogueOrder());
}

// The status lines join the layout at the first activation, which fills them; "Versão 5.1"
// stays where the first frame showed it.
TEST(DeferredCreation, TheStatusLinesComeInAtTheFirstActivation) {
    Starting program;
    auto* version = program.window.findChild<QLabel*>("versionLabel");
    ASSERT_NE(version, nullptr);
    const QRect firstFrame = version->geometry(); // laid out when the window was shown
    ASSERT_TRUE(waitForActivation(&program.window));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    EXPECT_EQ(version->geometry(), firstFrame);
    int above = 0;
    for (const char* name : {"portLabel", "bannerLeadLabel", "bannerLabel"}) {
        SCOPED_TRACE(name);
        auto* line = program.window.findChild<QLabel*>(name);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_FALSE(line->text().isEmpty());
        EXPECT_GT(line->height(), 0);
        EXPECT_GE(line->y(), above);
        above = line->geometry().bottom();
    }
    EXPECT_LT(above, version->y());
}
