/*
 * Compares the fonts and text colours of the program's windows with tables of expected looks. A
 * row names a control; expectLook finds it, has it polished and compares family, size, weight and
 * colour, while expectEveryLabelListed goes the other way and looks for labels the table leaves
 * out. Two tests apply this to the dialogs found through the main window's registry and to the
 * main window itself. The last test opens an error report and a message box over the same dialogs
 * and checks that the parent's look does not reach them.
 */
#include "app/mainwindow.h"
#include "shell/errordialog.h"
#include "shell/form.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

// How a control is meant to look. An empty family, a size of 0 or an invalid colour stand for
// the program's default, so a control that should look plain is checked to look plain.
struct Look {
    // The control's object name, used both to find the widget and to tell whether a label is
    // listed.
    const char* control;
    const char* family;
    // Height in pixels, not points; expectLook compares it with what QFontInfo reports.
    int pixels;
    bool bold;
    QColor colour;
};

// No colour is given, so isValid() is false and expectLook takes the expected colour from the
// application's palette.
const QColor plain;
// The tables below copy these colours while the program starts up. Objects in one source file are
// initialised from top to bottom, so the colours must stay above the tables.
const QColor teal(0x00, 0x80, 0x80), blue(0x00, 0x00, 0xFF), navy(0x00, 0x00, 0x80),
    red(0xFF, 0x00, 0x00), green(0x00, 0x80, 0x00), maroon(0x80, 0x00, 0x00),
    white(0xFF, 0xFF, 0xFF);

// The colour a control's text is drawn in.
QPalette::ColorRole textRole(const QWidget* widget) {
    // Radio buttons and check boxes are QAbstractButtons too, so they have to be ruled out here by
    // name. Without that they would be checked against the colour of a push button's caption.
    if (qobject_cast<const QAbstractButton*>(widget) && !widget->inherits("QRadioButton") &&
        !widget->inherits("QCheckBox"))
        return QPalette::ButtonText;
    // These draw their text straight on the window's background, so their colour is WindowText.
    if (qobject_cast<const QLabel*>(widget) || widget->inherits("QRadioButton") ||
        widget->inherits("QCheckBox") || widget->inherits("QGroupBox"))
        return QPalette::WindowText;
    // What remains is taken to be an input such as a line edit or a list, which draws its content
    // in the Text role.
    return QPalette::Text;
}

// An ASSERT in here leaves only this function: the calling loop goes on with the next control, and
// the test still counts as failed.
void expectLook(QWidget* window, const Look& look) {
    SCOPED_TRACE(look.control);
    // The search covers the whole tree below the window. The dialogs are children of the main
    // window, so a control of the same name inside a dialog could turn up; the comparison of
    // windows below makes that a failure instead of a check of the wrong control.
    auto* widget = window->findChild<QWidget*>(look.control);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->window(), window);
    widget->ensurePolished(); // a style sheet, if any, takes effect here
    const QFont font = widget->font();
    const QFont standard = QApplication::font();
    // QFont::family() is the family that was asked for, not the one the system found, so this
    // holds on a machine without Courier New as well.
    EXPECT_EQ(font.family(), look.family[0] ? QString::fromUtf8(look.family) : standard.family());
    // QFontInfo reports pixels even for a font set in points, so a default given in points can be
    // compared too. For {"okButton", "", 0, true, green} family and size come from the
    // application's font, weight and colour from the row.
    EXPECT_EQ(QFontInfo(font).pixelSize(),
              look.pixels ? look.pixels : QFontInfo(standard).pixelSize());
    // Weight has no value that stands for the default: false demands a font that is not bold.
    EXPECT_EQ(font.bold(), look.bold);
    // The role must fit the kind of widget, because a colour set on another role would not show in
    // its text. The default is asked for this very widget, since Qt can hold a separate palette
    // for a widget class.
    const QPalette::ColorRole role = textRole(widget);
    // As drawn while the control is enabled (Edit2 of the item cancellation starts disabled).
    EXPECT_EQ(widget->palette().color(QPalette::Active, role),
              look.colour.isValid() ? look.colour
                                    : QApplication::palette(widget).color(QPalette::Active, role))
        << "colour role " << role;
}

// Every label that shows a text is in the table, so none escapes the check.
void expectEveryLabelListed(QWidget* window, const std::vector<Look>& looks) {
    // Child windows are searched as well, so labels of dialogs below the main window are skipped
    // by their window. A label without text is skipped because it shows nothing; it has to be
    // given a text first if it is to count.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || label->text().isEmpty())
            continue;
        const bool listed = std::any_of(looks.begin(), looks.end(), [&](const Look& look) {
            return label->objectName() == QLatin1String(look.control);
        });
        EXPECT_TRUE(listed) << "label " << label->objectName().toStdString() << " has no look";
    }
}

// One dialog's rows, with the class name under which the registry finds it.
struct Dialog {
    const char* className;
    std::vector<Look> looks;
};

// The error report's look, whichever window opened it.
const std::vector<Look> kErrorReport = {
    {"numberLabel", "Courier New", 32, true, red},
    {"messageLabel", "Courier New", 15, true, red},
    {"closeButton", "Courier New", 13, true, plain},
};

// A label that shows text needs a row here, while other controls are checked only if a row names
// them. In PaymentDialog, {"amountEdit", "", 32, false, maroon} means the default family at 32
// pixels, not bold, in maroon.
const std::vector<Dialog> kDialogs = {
    {"OperatorDialog",
     {{"questionLabel", "Courier New", 16, true, navy},
      {"operatorNameLabel", "", 0, false, white},
      {"linkCountLabel", "", 0, false, white},
      {"operatorNameEdit", "Courier New", 13, false, plain},
      {"linkCountEdit", "", 0, false, plain},
      {"okButton", "", 0, true, green},
      {"cancelButton", "", 0, true, red}}},
    {"ItemSaleDialog",
     {{"codeLabel", "", 0, false, plain},
      {"unitPriceLabel", "", 0, false, plain},
      {"descriptionLabel", "", 0, false, plain},
      {"quantityLabel", "", 0, false, plain},
      {"unitLabel", "", 0, false, plain},
      {"taxRateLabel", "", 0, false, plain},
      {"decimalCommaLabel", "", 24, true, plain},
      {"codeEdit", "Courier New", 13, false, plain},
      {"unitPriceEdit", "Courier New", 13, false, plain},
      {"descriptionEdit", "Courier New", 13, false, plain},
      {"quantityEdit", "Courier New", 13, false, plain},
      {"quantityFractionEdit", "Courier New", 13, false, plain},
      {"unitEdit", "Courier New", 13, false, plain},
      {"sellButton", "", 0, false, plain},
      {"closeButton", "", 0, true, red}}},
    {"ItemCancellationDialog",
     {{"itemChoice", "Courier New", 13, false, navy},
      {"lastItemOption", "Courier New", 13, false, navy},
      {"positionEdit", "Courier New", 13, false, navy},
      {"descriptionLabel", "Courier New", 13, false, navy},
      {"descriptionEdit", "Courier New", 13, false, navy},
      {"okButton", "", 0, true, green},
      {"closeButton", "", 0, true, red}}},
    {"ItemDiscountDialog",
     {{"operationChoice", "Courier New", 13, false, navy},
      {"cancelDiscountOption", "Courier New", 13, false, navy},
      {"descriptionLabel", "Courier New", 13, false, navy},
      {"descriptionEdit", "Courier New", 13, false, navy},
      {"amountLabel", "Courier New", 13, false, navy},
      {"amountEdit", "Courier New", 19, true, navy},
      {"okButton", "", 0, true, green},
      {"closeButton", "", 0, true, red}}},
    {"SubtotalAdjustmentDialog",
     {{"kindChoice", "Courier New", 13, false, plain},
      {"surchargeOption", "Courier New", 13, false, plain},
      {"amountLabel", "Courier New", 13, false, plain},
      {"amountEdit", "Courier New", 13, false, plain},
      {"descriptionLabel", "Courier New", 13, false, plain},
      {"descriptionEdit", "Courier New", 13, false, plain},
      {"cancelPreviousCheck", "Courier New", 13, false, plain},
      {"okButton", "", 0, false, plain},
      {"closeButton", "", 0, false, plain}}},
    {"PaymentDialog",
     {{"paymentTypeLabel", "", 0, false, plain},
      {"paymentTypeList", "Courier New", 13, false, plain},
      {"subtotalTitleLabel", "", 0, false, plain},
      {"subtotalLabel", "Arial", 32, true, teal},
      {"amountLabel", "", 0, false, plain},
      {"amountEdit", "", 32, false, maroon},
      {"amountHintLabel", "", 0, false, plain},
      {"okButton", "", 0, true, green},
      {"closeButton", "", 0, true, red}}},
    {"CommercialLinesDialog",
     {{"line1Edit", "Courier New", 11, false, plain},
      {"line8Edit", "Courier New", 11, false, plain},
      {"saveButton", "", 0, false, plain},
      {"closeButton", "", 0, true, red}}},
};

// A main window with its dialogs, wired to a fake printer and scripted dialogs so that no device
// or person is needed.
struct Program {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    // Declared last because it is built from the two members above: they exist before it and are
    // destroyed after it.
    MainWindow window{printer, dialogs};
    Program() {
        // The receipt status is prepared before the dialogs are created and shown: 46 characters,
        // each the digit 0.
        printer.alwaysAnswer("ecfStatusCupom", QByteArray(46, '0'));
        window.createDialogs();
    }
};

} // namespace

// The banner's look stays on the main window: no dialog, all of them its children, takes it.
TEST(Look, EveryDialogLooksAsDesignedAsAChildOfTheMainWindow) {
    Program program;
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.className);
        // The registry, not a fresh object, supplies the form, so the dialog is examined with the
        // parent it has in the running program.
        Form* form = program.window.registry().find(QString::fromUtf8(dialog.className));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->parentWidget(), &program.window);
        form->show(); // shown as the menu shows it, polished by the style
        for (const Look& look : dialog.looks)
            expectLook(form, look);
        expectEveryLabelListed(form, dialog.looks);
        // Hidden again so that the next dialog is not shown on top of this one.
        form->hide();
    }
}

TEST(Look, TheMainWindowKeepsItsBanner) {
    Program program;
    program.window.show();
    const std::vector<Look> looks = {
        {"portLabel", "Courier", 11, false, teal},
        {"bannerLeadLabel", "Courier", 15, false, teal},
        {"bannerLabel", "Courier", 16, true, teal},
        {"versionLabel", "Courier New", 15, true, blue},
    };
    for (const Look& look : looks)
        expectLook(&program.window, look);
    // The banner's label may still be blank, and blank labels are skipped. Any text will do to
    // bring it into the check that follows.
    program.window.findChild<QLabel*>("bannerLabel")->setText("livre");
    expectEveryLabelListed(&program.window, looks);
    EXPECT_EQ(program.window.centralWidget()->palette().color(QPalette::Window), white);
}

// A window opened by a dialog takes nothing of that dialog's look: the error report's "Fechar"
// and a plain message box read the same whichever dialog opened them.
TEST(Look, WindowsOpenedByADialogKeepTheirOwnLook) {
    Program program;
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.className);
        Form* form = program.window.registry().find(QString::fromUtf8(dialog.className));
        ASSERT_NE(form, nullptr);
        // Qt hands a style sheet down from parent to child, even to a child that is a window of
        // its own. Making the form the parent is therefore what puts the report's look at risk.
        ErrorDialog report(form);
        report.ensurePolished();
        for (const Look& look : kErrorReport)
            expectLook(&report, look);

        QMessageBox box(QMessageBox::Information, "Calvora 5.1", "Retorno: 4", QMessageBox::Ok,
                        form);
        box.ensurePolished();
        // The name Qt itself gives to the label that holds a message box's text.
        auto* text = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(text, nullptr);
        // Font and colours are compared with the application's defaults for the same widget, so no
        // fixed values are needed for a plain box.
        EXPECT_EQ(text->font(), QApplication::font(text));
        EXPECT_EQ(text->palette().color(QPalette::WindowText),
                  QApplication::palette(text).color(QPalette::WindowText));
        EXPECT_EQ(box.button(QMessageBox::Ok)->palette().color(QPalette::ButtonText),
                  QApplication::palette(box.button(QMessageBox::Ok)).color(QPalette::ButtonText));
    }
}
