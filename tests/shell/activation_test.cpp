#include "shell/form.h"
#include "tests/support/activation.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CountingForm : public Form {
public:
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
    void FormActivate() override { ++activations; }
};

} // namespace

TEST(Activation, ComingFromAnotherWindowOfTheProgramRunsFormActivate) {
    CountingForm form;
    CountingForm other;
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 1);
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
    EXPECT_EQ(other.activations, 1);
}

TEST(Activation, ClosingTheFormsOwnModalBoxDoesNotRunFormActivate) {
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
