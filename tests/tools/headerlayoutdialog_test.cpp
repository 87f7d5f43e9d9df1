/*
 * Checks how the seven option boxes of the header layout dialog form one mask, and how that mask
 * reaches the labels, the preview, the shared options and the printer. Each tick changes
 * HeaderOptions at once, before anything is saved. Saving, or printing and saving, makes the
 * current mask the one that Cancelar and Esc go back to; merely opening the form again does not
 * reset it. The tests therefore depend on the order of ticking, leaving and reopening within one
 * fixture.
 */
#include "tests/support/assistive.h"
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"
#include "tools/headerlayoutdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The option boxes from the top, 1 to 7.
const char* const OptionBoxes[] = {"blankAfterCgcCheck",      "lineBeforeTitleCheck",
                                   "blankAfterTitleCheck",    "lowPaperBlockCheck",
                                   "twoLinesAfterTitleCheck", "omitAddressCheck",
                                   "omitFirstDashedLineCheck"};

// Adds access to the boxes by number and to what the dialog displays. Box numbers run from 1 to 7
// and index OptionBoxes one lower, so 0 or 8 would read outside the array.
struct HeaderLayout : FormFixture<HeaderLayoutDialog> {
    QCheckBox* option(int box) { return child<QCheckBox>(OptionBoxes[box - 1]); }
    void tick(int box) { clickButton(option(box)); }
    QString decimal() { return child<QLabel>("decimalLabel")->text(); }
    QString hex() { return child<QLabel>("hexLabel")->text(); }
    QStringList preview() { return child<QTextEdit>("previewText")->toPlainText().split(u'\n'); }
    // Element 0 of the result is box 1.
    std::vector<bool> boxes() {
        std::vector<bool> ticked;
        for (int i = 1; i <= 7; ++i)
            ticked.push_back(option(i)->isChecked());
        return ticked;
    }
};

// Both texts are compared as whole preview lines, so their blanks count.
const QString Title = "              CUPOM FISCAL              ";
const QString Cgc = "CGC 012345678901234567  IE 012345678-901";

} // namespace

TEST(HeaderLayout, DesignValues) {
    HeaderLayout f;
    EXPECT_EQ(f.form.objectName(), "headerLayoutDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Configuração do cabeçalho"));
    const char* const captions[] = {
        "Colocar uma linha em branco após a linha do CGC",
        "Colocar uma linha antes da mensagem \"CUPOM FISCAL\" ",
        "Colocar uma linha em branco após a mensagem \"CUPOM FISCAL\"",
        "Bloquear impressão quando estiver com pouco papel ou redução já feita.",
        "Duas linhas livres após a mensagem \"CUPOM FISCAL\" ",
        "Omitir a impressão das três linhas de endereço do cabeçalho",
        "Omite a impressão da primeira linha tracejada do cabeçalho",
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.option(i + 1)->text(), QString::fromUtf8(captions[i]));
    // Before the form is opened the hexadecimal label holds a single 0; opening it writes the
    // two-digit "00".
    EXPECT_EQ(f.decimal(), "0");
    EXPECT_EQ(f.hex(), "0");
    EXPECT_TRUE(f.child<QPushButton>("printAndSaveButton")->isDefault());
    EXPECT_EQ(f.child<QPushButton>("printAndSaveButton")->text(), "Imprimir e salvar");
}

TEST(HeaderLayout, TickingBoxesSetsTheMaskAndThePreview) {
    HeaderLayout f;
    f.open();
    EXPECT_EQ(f.decimal(), "0");
    EXPECT_EQ(f.hex(), "00");
    const QStringList plain = f.preview();
    ASSERT_EQ(plain.size(), 7);

    f.tick(1);
    f.tick(2);
    EXPECT_EQ(f.decimal(), "3");
    EXPECT_EQ(f.hex(), "03");
    EXPECT_EQ(f.values.HeaderOptions, 3);
    const QStringList two = f.preview();
    // The first blank line comes directly after the CGC line, from box 1; box 2 puts another
    // directly before the title. Two added lines turn the seven of the plain header into nine.
    EXPECT_EQ(two.indexOf(Cgc) + 1, two.indexOf(QString(40, u' ')));
    EXPECT_EQ(two.at(two.indexOf(Title) - 1), QString(40, u' '));
    EXPECT_EQ(two.size(), 9);

    // Clicking boxes 1 and 2 again unticks them, which leaves box 4 alone with 16. That option
    // does not change the printed layout, so the preview equals the plain one.
    f.tick(1);
    f.tick(2);
    f.tick(4);
    EXPECT_EQ(f.decimal(), "16");
    EXPECT_EQ(f.hex(), "10");
    EXPECT_EQ(f.preview(), plain);

    // Box 4 is still ticked from above, so now all seven are. The sum is 247, or 255 - 8: no box
    // stands for 8.
    for (int box : {1, 2, 3, 5, 6, 7})
        f.tick(box);
    EXPECT_EQ(f.decimal(), "247");
    EXPECT_EQ(f.hex(), "F7");
    EXPECT_EQ(f.preview().first(), QString(40, u' '));
    EXPECT_FALSE(f.preview().join(u'\n').contains("Rua Aurora"));
}

// A screen reader's Toggle, and Space, tick a box as a click does: mask, preview and options
// follow.
TEST(HeaderLayout, EveryWayOfTickingABoxUpdatesTheMask) {
    HeaderLayout f;
    f.open();
    const QStringList plain = f.preview();
    auto box = [&f](int i) { return f.option(i); };

    ASSERT_TRUE(toggleByReader(box(1)));
    ASSERT_TRUE(toggleByReader(box(2)));
    EXPECT_EQ(f.decimal(), "3");
    EXPECT_EQ(f.hex(), "03");
    EXPECT_EQ(f.values.HeaderOptions, 3);
    EXPECT_EQ(f.preview().size(), 9);

    // The box needs the keyboard focus, as it would have for a user pressing Space; its 16 is
    // added to the 3 already set.
    ASSERT_NO_FATAL_FAILURE(tabTo(box(4)));
    QTest::keyClick(box(4), Qt::Key_Space);
    EXPECT_EQ(f.decimal(), "19");
    EXPECT_EQ(f.values.HeaderOptions, 19);

    // The same toggles now untick the boxes, so the mask must fall back to 0 and not merely grow.
    ASSERT_TRUE(toggleByReader(box(1)));
    ASSERT_TRUE(toggleByReader(box(2)));
    ASSERT_TRUE(toggleByReader(box(4)));
    EXPECT_EQ(f.decimal(), "0");
    EXPECT_EQ(f.values.HeaderOptions, 0);
    EXPECT_EQ(f.preview(), plain);
}

TEST(HeaderLayout, SalvarKeepsTheMaskAndCancelarGoesBackToTheSavedOne) {
    HeaderLayout f;
    f.open();
    f.tick(6);
    f.press("saveButton"); // Salvar
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.values.HeaderOptions, 64);

    // Coming back shows the options in force and changes nothing.
    f.open();
    EXPECT_EQ(f.values.HeaderOptions, 64);
    EXPECT_EQ(f.decimal(), "64");
    EXPECT_EQ(f.boxes(), std::vector<bool>({false, false, false, false, false, true, false}));

    f.tick(1);
    f.tick(6);
    // Box 1 is on and box 6 off, and the shared options follow although nothing has been saved.
    EXPECT_EQ(f.values.HeaderOptions, 1);
    f.press("cancelButton"); // Cancelar
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.values.HeaderOptions, 64);
    // Read while the form is hidden: leaving it resets the boxes, not the next opening.
    EXPECT_EQ(f.boxes(), std::vector<bool>({false, false, false, false, false, true, false}));
    f.open();
    EXPECT_EQ(f.decimal(), "64");
    // Neither saving nor cancelling sends anything to the printer.
    EXPECT_TRUE(f.printer.calls.isEmpty());

    // Esc leaves as Cancelar does.
    f.tick(3);
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.values.HeaderOptions, 64);
}

TEST(HeaderLayout, ImprimirESalvarPrintsWithTheMaskAndSavesEvenWhenRefused) {
    // 114 stands for a refused print: it is reported, yet the form closes and the mask is kept
    // just as after 0.
    for (const int32_t result : {0, 114}) {
        SCOPED_TRACE(result);
        HeaderLayout f;
        f.open();
        f.tick(1);
        f.tick(5);
        f.printer.willReturn("ecfImpCab", result);
        QTest::keyClick(f.child<QCheckBox>("twoLinesAfterTitleCheck"),
                        Qt::Key_Return); // the default button
        // Box 1 gives 1 and box 5 gives 32, so the printer is asked for 33.
        EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(33)"}));
        EXPECT_EQ(f.dialogs.shown,
                  result ? QStringList({QStringLiteral("errorReport: %1").arg(result)})
                         : QStringList());
        EXPECT_FALSE(f.form.isVisible());
        f.open();
        f.press("cancelButton"); // Cancelar goes back to what was printed
        EXPECT_EQ(f.values.HeaderOptions, 33);
    }
}

TEST(HeaderLayout, AnotherWindowInBetweenIsNoReset) {
    HeaderLayout f;
    f.open();
    f.tick(2);
    // Opening again without leaving through a button must keep the unsaved tick, so opening may
    // not reload the saved mask.
    f.open(); // to another window and back, without saving
    EXPECT_EQ(f.values.HeaderOptions, 2);
    EXPECT_EQ(f.hex(), "02");
    EXPECT_TRUE(f.child<QCheckBox>("lineBeforeTitleCheck")->isChecked());
}
