/*
 * Checks what two dialogs look like on screen, working on real widgets opened through FormFixture.
 * The cheque test grabs the painted caption of a disabled check box and measures its contrast
 * against the dialog's background. The transfer test records where the controls lie before a
 * capture, then compares during and after it. In both, the answers of the operator or the printer
 * must be set before the form is opened or the capture started.
 */
#include "receipt/chequesdialog.h"
#include "receipt/transferdialog.h"
#include "shell/contrast.h"
#include "tests/support/formfixture.h"
#include "tests/support/qtprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <map>

namespace {

// Window coordinates also reveal a move of a parent container, which the control's own geometry
// would hide.
QRect place(QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The contrast of the check box's caption as painted: its most distinct pixel against the
// colour behind it.
double paintedCaptionContrast(QCheckBox* box, const QColor& background) {
    // initFrom copies state, font and palette but not the caption, so the text is set by hand. The
    // contents rectangle leaves out the box itself, whose pixels could otherwise supply the best
    // contrast.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QImage image = box->grab(caption).toImage();
    // 1 is the ratio of two equal colours, so a caption that cannot be told from its background
    // returns 1.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast::ratio(image.pixelColor(x, y), background));
    return best;
}

} // namespace

// After "No" to the model question, "Versão 3.00" is disabled on the dialog's silver: it still
// reads (it was #BEBEBE on #C0C0C0, 1.0 to 1).
TEST(ChequeLook, TheDisabledVersionStaysReadableOnSilver) {
    FormFixture<ChequesDialog> f;
    // Opening the form asks the question at once, so the answer has to be waiting.
    f.dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    f.open();
    EXPECT_EQ(f.dialogs.take(), QStringList({"confirm: Deseja preecher cheque na Belmar?"}));
    auto* version = f.child<QCheckBox>("version300Check");
    ASSERT_FALSE(version->isEnabled());
    const QColor silver(0xC0, 0xC0, 0xC0);
    // The contrast is measured against this constant, which means something only if the dialog
    // really has that background.
    ASSERT_EQ(f.form.palette().color(QPalette::Window), silver);
    EXPECT_GE(paintedCaptionContrast(version, silver), contrast::kReadable);
    // Enabled again after "Yes", it reads as designed.
    f.form.hide();
    f.dialogs.confirmAnswers.push_back(Dialogs::Answer::Yes);
    f.open();
    f.dialogs.take();
    ASSERT_TRUE(version->isEnabled());
    // The colour for the disabled state must not leak into the active one, so that is compared
    // with the application's default for check boxes.
    EXPECT_EQ(version->palette().color(QPalette::Active, QPalette::WindowText),
              QApplication::palette(version).color(QPalette::Active, QPalette::WindowText));
}

// While a capture runs the amount gives way to the gauge; the lists and buttons stay put.
TEST(TransferLook, NothingMovesWhileACaptureRuns) {
    FormFixture<TransferDialog> f;
    f.printer.alwaysAnswer("ecfStatusPayTypes", " NN" + QByteArray(20, ' ') + ' ' +
                                                    QByteArray("0,00").rightJustified(20, ' '));
    f.open();
    // The amount and the gauge are left out because they are the two that swap.
    const char* const steady[] = {"withdrawalLabel", "withdrawalList", "depositLabel",
                                  "depositList",     "captureButton",  "okButton",
                                  "cancelButton"};
    std::map<std::string, QRect> before;
    for (const char* name : steady)
        before[name] = place(f.child<QWidget>(name));
    const QSize size = f.form.size();
    auto expectSteady = [&] {
        // Layouts are recomputed by posted events; without delivering them now, the old positions
        // would still be in place and the check would pass too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(f.form.size(), size);
        for (const char* name : steady)
            EXPECT_EQ(place(f.child<QWidget>(name)), before[name]) << name << " moved";
    };

    auto* timer = f.child<QTimer>("captureTimer");
    // Short ticks keep the test quick, yet the click still returns with the capture running.
    timer->setInterval(5);
    QTest::mouseClick(f.child<QPushButton>("captureButton"), Qt::LeftButton);
    ASSERT_TRUE(f.child<QProgressBar>("captureProgress")->isVisible());
    ASSERT_FALSE(f.edit("amountEdit")->isVisible());
    {
        SCOPED_TRACE("capturing");
        expectSteady();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 10000));
    ASSERT_TRUE(f.edit("amountEdit")->isVisible());
    SCOPED_TRACE("captured");
    expectSteady();
}
