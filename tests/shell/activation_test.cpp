#include "shell/form.h"
#include "tests/support/activation.h"
#include "tests/support/popups.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class CountingForm : public Form {
public:
    explicit CountingForm(QWidget* parent = nullptr) : Form(parent) {}
    int activations = 0;

    // Opens a box of its own, closed shortly after by the test's timer.
    void openOwnBox() {
        QTimer::singleShot(50, [] {
            if (auto* box = QApplication::activeModalWidget())
                box->close();
        });
        QMessageBox::information(this, "t", "own box");
    }

protected:
    void onActivation() override { ++activations; }
};

// A form with the controls whose popups the operator opens.
class FormWithPopups : public CountingForm {
public:
    QComboBox* list = new QComboBox(this);
    QLineEdit* edit = new QLineEdit(this);

    FormWithPopups() {
        list->addItems({"um", "dois", "tr\u00eas"});
        edit->setToolTip("dica");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        layout->addWidget(edit);
    }
};

} // namespace

TEST(Activation, ComingFromAnotherWindowOfTheProgramRunsOnActivation) {
    CountingForm form;
    CountingForm other;
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 1);
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
    EXPECT_EQ(other.activations, 1);
}

TEST(Activation, ClosingTheFormsOwnModalBoxDoesNotRunOnActivation) {
    CountingForm form;
    CountingForm other;
    ASSERT_TRUE(activate(&form));
    form.openOwnBox();
    ASSERT_TRUE(activate(&form)); // the window manager hands the focus back to the box's owner
    EXPECT_EQ(form.activations, 1);

    // The next return from another window counts again.
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
}

TEST(Activation, ABoxOfAnotherWindowDoesNotSilenceTheForm) {
    CountingForm form;
    CountingForm other;
    ASSERT_TRUE(activate(&other));
    other.openOwnBox();
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 1);
    ASSERT_TRUE(activate(&other));
    EXPECT_EQ(other.activations, 2);
}

TEST(Activation, PresentShowsAndRaisesAndHidingKeepsTheForm) {
    CountingForm form;
    form.present();
    ASSERT_TRUE(waitForActivation(&form));
    EXPECT_TRUE(form.isVisible());
    form.reject(); // the close button only hides
    EXPECT_FALSE(form.isVisible());
    form.present();
    EXPECT_TRUE(form.isVisible());
}

TEST(Activation, TheFormsOwnPopupsDoNotRunOnActivation) {
    FormWithPopups form;
    CountingForm other;
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(&form));
    ASSERT_EQ(form.activations, 1);

    ASSERT_TRUE(pickFromList(form.list, 2));
    EXPECT_EQ(form.list->currentIndex(), 2);
    EXPECT_EQ(form.activations, 1) << "drop-down list";

    ASSERT_TRUE(openAndCloseContextMenu(form.edit));
    EXPECT_EQ(form.activations, 1) << "context menu";

    QToolTip::showText(form.edit->mapToGlobal(QPoint(2, 2)), "dica", form.edit);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    ASSERT_TRUE(waitForActivation(&form));
    EXPECT_EQ(form.activations, 1) << "tooltip";

    // A return from another window of the program still counts, and a popup after it does not.
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
    ASSERT_TRUE(pickFromList(form.list, 0));
    EXPECT_EQ(form.activations, 2);
    EXPECT_EQ(other.activations, 2);
}

TEST(Activation, AReturnFromAnotherProgramDoesNotRunOnActivation) {
    CountingForm form;
    CountingForm other;
    OtherProgram elsewhere;
    ASSERT_TRUE(activate(&form));
    ASSERT_EQ(form.activations, 1);

    ASSERT_TRUE(elsewhere.enter());
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 1);

    // Another program between two windows of this one: what counts is the window before.
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(elsewhere.enter());
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
    EXPECT_EQ(other.activations, 1);
}

TEST(Activation, ABoxOpenedByTheFormsOwnBoxDoesNotRunOnActivation) {
    CountingForm form;
    ASSERT_TRUE(activate(&form));
    QMessageBox outer(QMessageBox::Information, "t", "outer", QMessageBox::Ok, &form);
    QTimer::singleShot(0, [&outer] {
        EXPECT_TRUE(
            QTest::qWaitFor([&outer] { return QApplication::activeModalWidget() == &outer; }));
        QMessageBox inner(QMessageBox::Information, "t", "inner", QMessageBox::Ok, &outer);
        QTimer::singleShot(50, &inner, &QMessageBox::accept);
        inner.exec();
        outer.accept();
    });
    outer.exec();
    ASSERT_TRUE(activate(&form)); // the window manager hands the focus back to the box's owner
    EXPECT_EQ(form.activations, 1);
}

// A dialog that the form opened without modality closes itself behind its own box, and the focus
// goes from the box straight to the form: the box was the dialog's, so the form is coming back
// from another window. The dialog's own activation keeps skipping its box.
TEST(Activation, ABoxOfADialogTheFormOpenedIsNotTheFormsOwn) {
    CountingForm form;
    CountingForm dialog(&form);
    ASSERT_TRUE(activate(&form));
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(activate(&dialog));
        ASSERT_EQ(dialog.activations, run);
        dialog.openOwnBox();
        dialog.hide();
        ASSERT_TRUE(activate(&form)); // the window manager hands the focus to the form
        EXPECT_EQ(form.activations, run + 1);
        EXPECT_EQ(dialog.activations, run);
    }
    // A box of the dialog that the dialog gets the focus back from is still the dialog's.
    ASSERT_TRUE(activate(&dialog));
    dialog.openOwnBox();
    ASSERT_TRUE(activate(&dialog));
    EXPECT_EQ(dialog.activations, 6);
}
