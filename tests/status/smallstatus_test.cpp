/*
 * Drives four small status dialogs through a form fixture whose printer and message boxes are
 * scripted, and checks what reaches the screen. A test queues the printer's answer, and the number
 * to type where the dialog asks for one, before it presses the status button, because the press
 * uses them at once. It then compares the recorded printer calls, the boxes shown and the texts of
 * the fields. The dialogs cut a fixed-width answer into fields by position, while an answer
 * starting with "Erro: " leaves the fields as they were.
 */
#include "status/changestatusdialog.h"
#include "status/equipmentstatusdialog.h"
#include "status/itemcountstatusdialog.h"
#include "status/userstatusdialog.h"
#include "tests/status/statustexts.h"
#include "tests/support/formfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace statustexts;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Finds the button by object name and sends it a mouse event, so a disabled button would not
// react. The call needs "template" because the fixture's type depends on F.
template <class F> void click(FormFixture<F>& f, const char* button) {
    QTest::mouseClick(f.template child<QPushButton>(button), Qt::LeftButton);
}

template <class F> QStringList texts(FormFixture<F>& f, std::initializer_list<const char*> edits) {
    QStringList list;
    for (const char* name : edits)
        list << f.edit(name)->text();
    return list;
}

// A full answer is 256 bytes: three lines of 48, store 4, equipment 4, registrations 18, 15 and
// 16, dates and times 8 + 6 + 8 + 6, restart 5 and grand total 22. Each piece must keep its width,
// or the fields behind it shift.
const QByteArray UserStatus = left("COMERCIO DE TESTES LTDA", 48) +
                              left("RUA DAS FLORES, 100", 48) + left("CENTRO", 48) + "0001" +
                              "0002" + left("12.345.678/0001-90", 18) + left("1234567", 15) +
                              left("110.042.490.114", 16) + "01/12/26" + "080000" + "00/00/00" +
                              "000000" + "00003" + right("1.234,56", 22);

} // namespace

TEST(UserStatus, ShowsTheDesignTextsUntilTheFirstAnswer) {
    FormFixture<UserStatusDialog> f;
    EXPECT_EQ(f.form.objectName(), "userStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), u8("Informações sobre o usuário"));
    // With no close button in the title bar, the operator leaves by the dialog's own button.
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f.child<QPushButton>("closeButton")->isDefault());
    // The error cases further down rely on "Edit4" still standing to show that nothing was
    // written.
    EXPECT_EQ(texts(f, {"identificationLine1Edit", "identificationLine2Edit",
                        "identificationLine3Edit", "storeEdit", "grandTotalEdit"}),
              (QStringList{"Edit1", "Edit1", "Edit1", "Edit4", "Edit4"}));
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

TEST(UserStatus, FillsEveryFieldFromTheAnswer) {
    FormFixture<UserStatusDialog> f;
    f.open();
    // The typed 2 differs from the prompt's preset 1, so the call ecfStatusUser(2) proves that the
    // typed number is used.
    f.dialogs.inputAnswers.push_back(QString("2"));
    f.printer.willAnswer("ecfStatusUser", UserStatus);
    click(f, "statusButton");
    EXPECT_EQ(f.dialogs.take(),
              QStringList({u8("input: Escolha o usuário|Por favor, forneça o número do usuário "
                              "(ex.: 1, 2, 3, etc.)|1")}));
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusUser(2)"}));
    EXPECT_EQ(
        texts(f, {"identificationLine1Edit", "identificationLine2Edit", "identificationLine3Edit"}),
        (QStringList{left("COMERCIO DE TESTES LTDA", 48), left("RUA DAS FLORES, 100", 48),
                     left("CENTRO", 48)}));
    // Padding is part of the value: the state registration has 15 characters and comes back with
    // one blank to fill its 16.
    EXPECT_EQ(texts(f, {"storeEdit", "equipmentEdit", "cgcEdit", "municipalRegistrationEdit",
                        "stateRegistrationEdit"}),
              (QStringList{"0001", "0002", "12.345.678/0001-90", left("1234567", 15),
                           "110.042.490.114 "}));
    // The start date comes before the start time in the text.
    EXPECT_EQ(texts(f, {"startDateEdit", "startTimeEdit", "endDateEdit", "endTimeEdit"}),
              (QStringList{"01/12/26", "080000", "00/00/00", "000000"}));
    EXPECT_EQ(texts(f, {"restartEdit", "grandTotalEdit"}),
              (QStringList{"00003", right("1.234,56", 22)}));
}

// Each case gets a fresh dialog. The grand total is the last field of the answer, so its text
// tells whether the fields were filled and how far.
TEST(UserStatus, UserNumberAndErrorAnswers) {
    struct {
        const char* label;
        // std::nullopt is a cancelled prompt, which falls back to user 1; an empty string is a
        // confirmed answer and fails as a number.
        std::optional<QString> typed;
        QByteArray answer;
        QStringList calls;
        QString box;
        const char* grandTotal;
    } const cases[] = {
        {"cancelling asks for user 1",
         std::nullopt,
         UserStatus,
         {"ecfStatusUser(1)"},
         {},
         "              1.234,56"},
        {"not a number asks nothing",
         QString("um"),
         {},
         {},
         u8("conversionError: 'um' não é um valor inteiro válido."),
         "Edit4"},
        {"empty asks nothing",
         QString(""),
         {},
         {},
         u8("conversionError: '' não é um valor inteiro válido."),
         "Edit4"},
        {"error answer keeps the fields",
         QString(" 7"),
         "Erro: 004",
         {"ecfStatusUser(7)"},
         "errorReport: 4",
         "Edit4"},
        {"error digits that are no number",
         QString("3"),
         "Erro: ab",
         {"ecfStatusUser(3)"},
         u8("conversionError: 'ab' não é um valor inteiro válido."),
         "Edit4"},
        {"a short answer fills what it reaches",
         QString("1"),
         UserStatus.left(232),
         {"ecfStatusUser(1)"},
         {},
         ""},
    };
    // The blank in " 7" is accepted and gives user 7. The last case keeps 232 of 256 bytes, which
    // ends three bytes into the restart field (229 to 233), so the grand total, starting at 234,
    // becomes empty instead of keeping "Edit4".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FormFixture<UserStatusDialog> f;
        f.open();
        f.dialogs.inputAnswers.push_back(c.typed);
        f.printer.willAnswer("ecfStatusUser", c.answer);
        click(f, "statusButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        const QStringList boxes = f.dialogs.take();
        // The prompt is the first box in each case, so mid(1) leaves what followed it.
        EXPECT_EQ(boxes.mid(1), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(f.edit("grandTotalEdit")->text(), c.grandTotal);
    }
}

TEST(UserStatus, OnlyFecharClosesIt) {
    FormFixture<UserStatusDialog> f;
    f.open();
    // Escape would close an ordinary QDialog.
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_TRUE(f.form.isVisible());
    click(f, "closeButton");
    EXPECT_FALSE(f.form.isVisible());
}

TEST(EquipmentStatus, FieldsAndErrors) {
    FormFixture<EquipmentStatusDialog> f;
    EXPECT_EQ(f.form.objectName(), "equipmentStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), u8("Informações sobre o equipamento"));
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());

    const QStringList fields{left("VELTRONA", 10), left("VT-2000 FISCAL", 15), "0301", "VT0012345"};
    // The four widths add up to 38 characters, so "MORE" starts past the last field and must not
    // show in the serial number.
    f.printer.willAnswer("ecfStatusEquipo", (fields.join(QString()) + "MORE").toLatin1());
    click(f, "statusButton");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusEquipo()"}));
    EXPECT_EQ(texts(f, {"makeEdit", "modelEdit", "versionEdit", "serialNumberEdit"}), fields);

    f.printer.willAnswer("ecfStatusEquipo", "Erro: 004");
    click(f, "statusButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 4"}));
    EXPECT_EQ(texts(f, {"makeEdit", "modelEdit", "versionEdit", "serialNumberEdit"}), fields);

    // Byte D5 is Õ in Latin-1, so the answer must be decoded as such. Its six characters end
    // inside the make field, and the fields it doesn't reach are emptied, not left with the
    // previous reading.
    f.printer.willAnswer("ecfStatusEquipo", "VELTR\xD5");
    click(f, "statusButton");
    EXPECT_EQ(texts(f, {"makeEdit", "modelEdit", "versionEdit", "serialNumberEdit"}),
              (QStringList{u8("VELTRÕ"), "", "", ""}));

    // The first blank belongs to the six-character prefix "Erro: "; the second stays in the text
    // that fails to convert, hence ' x'.
    f.printer.willAnswer("ecfStatusEquipo", "Erro:  x");
    click(f, "statusButton");
    EXPECT_EQ(f.dialogs.take(),
              QStringList({u8("conversionError: ' x' não é um valor inteiro válido.")}));
}

// The fields are read, not typed over: no text is selected when the dialog is opened again, and
// Enter still closes it.
TEST(EquipmentStatus, NoFieldIsSelectedOnEntry) {
    FormFixture<EquipmentStatusDialog> f;
    f.open();
    // Answered before the showings, so that the fields hold text that could be selected.
    f.printer.willAnswer("ecfStatusEquipo", "VELTRONA  VT-2000 FISCAL 0301VT0012345");
    click(f, "statusButton");
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        f.form.hide();
        f.open();
        for (const char* name : {"makeEdit", "modelEdit", "versionEdit", "serialNumberEdit"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(f.edit(name)->hasSelectedText());
        }
        EXPECT_TRUE(f.edit("makeEdit")->hasFocus());
        EXPECT_EQ(f.edit("makeEdit")->text(), "VELTRONA  ");
    }
    // Return goes to the focused edit, not to a button, and closes the dialog through its default
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(f.form.isVisible());
}

TEST(ChangeStatus, FieldsAndThePlainErrorMessage) {
    FormFixture<ChangeStatusDialog> f;
    EXPECT_EQ(f.form.objectName(), "changeStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), "Status do totalizador de troco");
    EXPECT_TRUE(f.child<QPushButton>("statusButton")->isDefault());
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    f.printer.willAnswer("ecfStatusTroco", left("TROCO", 21) + right("6,00", 21));
    click(f, "statusButton");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusTroco()"}));
    EXPECT_EQ(texts(f, {"descriptionEdit", "accumulatedEdit"}),
              (QStringList{left("TROCO", 21), right("6,00", 21)}));

    // Only the message with the three characters, never the error report; the fields stay.
    for (const QByteArray& answer : {QByteArray("Erro: 004"), QByteArray("Erro: x")}) {
        SCOPED_TRACE(answer.constData());
        f.printer.willAnswer("ecfStatusTroco", answer);
        click(f, "statusButton");
        // mid(6) drops "Erro: " and keeps the rest as text: 004 keeps its zeros, and x raises no
        // conversion error, unlike in the equipment dialog.
        EXPECT_EQ(f.dialogs.take(),
                  QStringList({"message: " + u8("Ocorreu o erro de número ") + answer.mid(6)}));
        EXPECT_EQ(f.edit("accumulatedEdit")->text(), right("6,00", 21));
    }
    click(f, "closeButton");
    EXPECT_FALSE(f.form.isVisible());
}

TEST(ItemCountStatus, TheCountReplacesTheQuestionMarks) {
    FormFixture<ItemCountStatusDialog> f;
    EXPECT_EQ(f.form.objectName(), "itemCountStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), u8("Status do número de itens"));
    auto* count = f.child<QLabel>("itemCountLabel");
    EXPECT_EQ(count->text(), "???");
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());

    // The order matters, as one dialog takes them all. The label shows at most three characters,
    // as text: 007 keeps its zeros and 0123 becomes 012. The two error answers follow "5" and must
    // leave it standing.
    const std::pair<QByteArray, const char*> answers[] = {
        {"007", "007"}, {"0123", "012"}, {"5", "5"}, {"Erro: 004", "5"}, {"Erro: ?", "5"}};
    for (const auto& [answer, shown] : answers) {
        SCOPED_TRACE(answer.constData());
        f.printer.willAnswer("ecfStatusNumItens", answer);
        QTest::keyClick(f.child<QPushButton>("statusButton"), Qt::Key_Return);
        EXPECT_EQ(count->text(), shown);
    }
    EXPECT_EQ(f.printer.calls.size(), 5);
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({"errorReport: 4", u8("conversionError: '?' não é um valor inteiro válido.")}));
    click(f, "closeButton");
    EXPECT_FALSE(f.form.isVisible());
}
