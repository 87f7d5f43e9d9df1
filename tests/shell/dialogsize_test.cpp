#include "app/formcatalog.h"
#include "shell/contrast.h"
#include "shell/windowsize.h"
#include "tests/shell/program.h"
#include "tests/support/qtprint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each dialog of the catalogue as its menu shows it: built as the main window's child, shown.
template <class Check> void forEveryDialog(Program& program, Check check) {
    const std::vector<FormRecipe>& catalog = formCatalog();
    ASSERT_EQ(catalog.size(), 41u);
    for (const FormRecipe& recipe : catalog) {
        SCOPED_TRACE(recipe.className.toStdString());
        Form* form = program.window.registry().find(recipe.className);
        ASSERT_NE(form, nullptr);
        form->show();
        check(form);
        form->hide();
    }
}

// Every control that a layout of the dialog places, but those shown only once an access code is
// accepted: they bring their own room.
QList<QWidget*> placedControls(QLayout* layout) {
    QList<QWidget*> controls;
    if (!layout)
        return controls;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout()) {
            controls += placedControls(item->layout());
        } else if (QWidget* control = item->widget()) {
            controls << control;
            controls += placedControls(control->layout());
        }
    }
    return controls;
}

QMap<QWidget*, QRect> placesInWindow(QWidget* window) {
    QMap<QWidget*, QRect> places;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() == window)
            places[control] = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    }
    return places;
}

// Runs the layouts as the event loop would before the next painting.
void layOut(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout())
        window->layout()->activate();
}

} // namespace

TEST(CaptionWidth, RoomForTheBoldCaptionAndTheFrameButtons) {
    QFont font = QApplication::font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const char* caption : {"Programação de data e hora no ECF", "Tamanho do código de produto",
                                "Programar todos os pagamentos"}) {
        SCOPED_TRACE(caption);
        const QString text = QString::fromUtf8(caption);
        // The caption in bold, and beside it at least the window menu, minimise, maximise and
        // close, each at least as wide as the text is high.
        EXPECT_GE(captionWidth(text, font), metrics.horizontalAdvance(text) + 4 * metrics.height());
        EXPECT_GT(captionWidth(text + text, font), captionWidth(text, font));
    }
}

// The window manager cuts a caption wider than the title bar ("Programação de data e hora n...").
// Two dialogs have a resizable border; they open as wide.
TEST(DialogSize, EveryDialogIsAsWideAsItsWholeCaption) {
    Program program;
    forEveryDialog(program, [](Form* form) {
        const bool resizable = form->objectName() == "itemCountStatusDialog" ||
                               form->objectName() == "globalPaymentDialog";
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), !resizable) << "a fixed border";
        EXPECT_GE(form->width(), captionWidth(form->windowTitle(), QApplication::font()))
            << form->windowTitle().toStdString();
    });
}

// Whatever the dialog shows or hides while it is open, the other controls stay where they are:
// each control placed by a layout is hidden and shown again in turn.
TEST(DialogSize, HidingOrShowingAControlMovesNoOther) {
    Program program;
    forEveryDialog(program, [](Form* form) {
        // the technical operations' parts
        const QStringList growing = {"identificationFrame", "resetFrame"};
        for (QWidget* control : placedControls(form->layout())) {
            if (form->objectName() == "technicalDialog" && growing.contains(control->objectName()))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            const bool wasHidden = control->isHidden();
            layOut(form);
            const QMap<QWidget*, QRect> before = placesInWindow(form);
            control->setHidden(!wasHidden);
            layOut(form);
            const QMap<QWidget*, QRect> after = placesInWindow(form);
            control->setHidden(wasHidden);
            layOut(form);
            for (auto place = before.begin(); place != before.end(); ++place) {
                if (place.key() == control || control->isAncestorOf(place.key()))
                    continue;
                EXPECT_EQ(after.value(place.key()), place.value())
                    << place.key()->objectName().toStdString() << " ("
                    << place.key()->metaObject()->className() << ") moved";
            }
            EXPECT_EQ(placesInWindow(form), before) << "back as it was";
        }
    });
}

// Wherever a dialog has colours of its own, the text of a disabled control stays readable on
// what is behind it: at least 4.5 to 1 (#BEBEBE on the cheques' silver is 1.0 to 1).
TEST(DialogLook, DisabledTextIsReadableWhereADialogHasItsOwnColours) {
    Program program;
    int checked = 0;
    forEveryDialog(program, [&](Form* form) {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            if (control->window() != form)
                continue;
            const contrast::TextOnBackground drawn = contrast::textOf(control, QPalette::Disabled);
            if (drawn.textRole == QPalette::NoRole)
                continue;
            const QPalette standard = QApplication::palette(control);
            if (drawn.text == standard.color(QPalette::Disabled, drawn.textRole) &&
                drawn.background == standard.color(QPalette::Disabled, drawn.backgroundRole))
                continue; // the application's own colours, Qt's look
            ++checked;
            EXPECT_GE(contrast::ratio(drawn.text, drawn.background), contrast::kReadable)
                << control->objectName().toStdString() << " (" << control->metaObject()->className()
                << "): " << drawn.text.name().toStdString() << " on "
                << drawn.background.name().toStdString();
        }
    });
    EXPECT_GT(checked, 100); // most dialogs have colours of their own
}
