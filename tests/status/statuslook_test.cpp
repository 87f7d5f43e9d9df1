#include "status/fiscalmemorydialog.h"
#include "status/userstatusdialog.h"
#include "tests/status/operator.h"
#include "tests/support/formfixture.h"
#include "tests/support/qtprint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using operatorInput::click;

namespace {

// Where a control is in its window.
QRect place(QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// How far the edit's text runs on screen, from its first character to its end, as painted with
// the cursor at either end: the whole text's width when it fits, less when the edit scrolls it.
int paintedWidth(QLineEdit* edit) {
    auto cursorAt = [edit](int position) {
        edit->setCursorPosition(position);
        edit->grab(); // the edit works out its scrolling as it paints
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int start = cursorAt(0);
    return cursorAt(int(edit->text().size())) - start;
}

struct MemoryReading : FormFixture<FiscalMemoryDialog> {
    // The mode's options, top to bottom.
    QRadioButton* option(int item) {
        static const char* const options[] = {"printedByDateOption", "printedByReductionOption",
                                              "fileByDateOption", "fileByReductionOption"};
        return child<QRadioButton>(options[item]);
    }
    void chooseMode(int item) { click(option(item)); }
};

} // namespace

// Each mode shows its labels whole, in a dialog whose size and fields stay put from one mode to
// another ("Redução inici" in the file modes, when the size was fixed in a narrower one).
TEST(MemoryReadingLook, EveryModeShowsItsLabelsWholeAndMovesNothing) {
    MemoryReading f;
    f.open();
    const QSize size = f.form.size();
    std::map<std::string, QRect> places;
    for (int item : {3, 0, 2, 1, 3}) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(f.chooseMode(item));
        ASSERT_EQ(f.group("modeChoice")->checkedId(), item);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(f.form.size(), size);
        for (QLabel* label : f.form.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_GE(label->height(), label->fontMetrics().height());
        }
        for (const char* name : {"modeChoice", "startDateEdit", "firstReductionEdit", "endDateEdit",
                                 "lastReductionEdit", "fileNameLabel", "fileNameEdit",
                                 "executeButton", "closeButton"}) {
            QWidget* control = f.child<QWidget>(name);
            if (!control->isVisible())
                continue;
            const auto seen = places.emplace(name, place(control));
            EXPECT_EQ(place(control), seen.first->second) << name << " moved";
        }
    }
}

// Every field shows its longest text whole: "11.222.333/0001-81" fills the CGC field.
TEST(UserStatusLook, EveryFieldShowsItsLongestTextWhole) {
    struct Field {
        const char* edit;
        QByteArray text;
    };
    const Field fields[] = {
        {"identificationLine1Edit", QByteArray(48, 'M')},
        {"identificationLine2Edit", QByteArray(48, 'M')},
        {"identificationLine3Edit", QByteArray(48, 'M')},
        {"storeEdit", "0001"},
        {"equipmentEdit", "0002"},
        {"cgcEdit", "11.222.333/0001-81"},
        {"municipalRegistrationEdit", "123.456.789.012"},
        {"stateRegistrationEdit", "110.042.490.1148"},
        {"startDateEdit", "01/12/26"},
        {"startTimeEdit", "080000"},
        {"endDateEdit", "31/12/26"},
        {"endTimeEdit", "235959"},
        {"restartEdit", "00003"},
        {"grandTotalEdit", "9.999.999.999.999,99 R"},
    };
    // The status text holds the fields in this order, but the dates come before the times.
    QByteArray status;
    for (const char* name :
         {"identificationLine1Edit", "identificationLine2Edit", "identificationLine3Edit",
          "storeEdit", "equipmentEdit", "cgcEdit", "municipalRegistrationEdit",
          "stateRegistrationEdit", "startDateEdit", "startTimeEdit", "endDateEdit", "endTimeEdit",
          "restartEdit", "grandTotalEdit"})
        for (const Field& field : fields)
            if (qstrcmp(field.edit, name) == 0)
                status += field.text;
    ASSERT_EQ(status.size(), 256);

    FormFixture<UserStatusDialog> f;
    f.open();
    f.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    f.printer.willAnswer("ecfStatusUser", status);
    click(f.child<QPushButton>("statusButton"));
    for (const Field& field : fields) {
        SCOPED_TRACE(field.edit);
        QLineEdit* edit = f.edit(field.edit);
        ASSERT_EQ(edit->text(), QString::fromLatin1(field.text));
        EXPECT_EQ(paintedWidth(edit), edit->fontMetrics().horizontalAdvance(edit->text()));
    }
}
