/*
 * Covers three document dialogs, for authentication, client numbers and cheques, with the text
 * helpers behind two of them, and the main window's building of the document dialogs. The fixtures
 * open a form over a fake printer, scripted answers and, where dates matter, a set clock; the
 * tests then compare printer calls and boxes as literal strings. Activation does work of its own:
 * one dialog queries the receipt status and another asks for the cheque model, so their answers
 * have to be prepared before the form is opened. What the activation recorded is taken or cleared
 * before the step under test.
 */
#include "app/formcatalog.h"
#include "app/mainwindow.h"
#include "driver/statustext.h"
#include "receipt/authentication.h"
#include "receipt/authenticationdialog.h"
#include "receipt/cheques.h"
#include "receipt/chequesdialog.h"
#include "receipt/clientinfodialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSet>

namespace {

using Answer = Dialogs::Answer;

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Receipt status: ECF 0001, fiscal document, COO 000123, 10:20:30 on 15/12/26, subtotal 123,45.
const QByteArray ReceiptStatus = "0001"
                                 "0"
                                 "000123"
                                 "102030"
                                 "15/12/26"
                                 "               123,45"
                                 "            1.234.567,89";
// The subtotal starts at offset 25 of the status, after fields of 4, 1, 6, 6 and 8 characters, and
// is 21 wide. Its leading blanks belong to the field and go into the proposed text untrimmed.
const QString Subtotal = QString(15, ' ') + "123,45";
// 49 characters, one more than the 48 that go without a question, so sending it unchanged brings
// up the question below.
const QString DesignText = "Texto para autenticar - VELTRONA Eletronica Ltda.";
const QString TooLong = QString::fromUtf8(
    "confirm: Sua linha possui um tamanho maior do que 48 caracteres. Haverá um truncamento se "
    "você prosseguir. Deseja prosseguir mesmo assim?");

QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

struct Authentication : FormFixture<AuthenticationDialog> {
    // The clock reads this member at each call, so a test can move the time between two
    // activations. The lambda captures this, so the fixture must stay where it was built.
    QDateTime now = at(2026, 12, 15, 9, 5, 7);

    Authentication() {
        form.setClock([this] { return now; });
        // Stands for the status calls until a test gives another answer, which it has to do before
        // opening the dialog.
        printer.alwaysAnswer("ecfStatusCupom", ReceiptStatus);
    }
    // Opens the dialog and forgets the status call of its activation.
    void start() {
        open();
        printer.calls.clear();
    }
    void ok() { click(child<QPushButton>("okButton")); }
};

} // namespace

TEST(AuthenticationText, TimeDateThreeBlanksAndTheSubtotalInFixedForms) {
    // The time and date come from the clock, not from the status, which says 10:20:30 while the
    // text says 09:05:07. In the third case the amount field is shorter than its 21 characters and
    // is used as it is; in the fourth the status stops after its first field and the text ends
    // with the three blanks.
    struct Case {
        QDateTime now;
        QByteArray status;
        QString text;
    } const cases[] = {
        {at(2026, 12, 15, 9, 5, 7), ReceiptStatus,
         "09:05:07"
         "15/12/2026"
         "   " +
             Subtotal},
        {at(2001, 8, 1, 23, 59, 59), ReceiptStatus,
         "23:59:59"
         "01/08/2001"
         "   " +
             Subtotal},
        // A short answer gives what is there: nothing past its end.
        {at(2026, 1, 2, 0, 0, 0),
         "0001"
         "0"
         "000123"
         "000001"
         "02/01/26"
         "       1,00",
         "00:00:00"
         "02/01/2026"
         "   "
         "       1,00"},
        {at(2026, 1, 2, 0, 0, 0), "0001",
         "00:00:00"
         "02/01/2026"
         "   "},
    };
    // The two locales write dates and times differently, yet the text must come out the same, so
    // the formatting may not lean on the default locale.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        for (const Case& c : cases)
            EXPECT_EQ(authentication::proposal(c.now, StatusText(c.status)), c.text);
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(authentication::designText().size(), 49);
    // 8 characters of time, 10 of date, 3 blanks and 21 of subtotal.
    EXPECT_EQ(authentication::proposal(cases[0].now, StatusText(ReceiptStatus)).size(), 42);
}

TEST(Authentication, EachActivationProposesTimeDateAndSubtotal) {
    Authentication f;
    EXPECT_EQ(f.form.objectName(), "authenticationDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Autenticação no ECF"));
    EXPECT_EQ(f.edit("authenticationEdit")->text(), DesignText);
    EXPECT_EQ(f.child<QPushButton>("closeButton")->text(), "Fecha");

    f.open();
    const QString proposal = "09:05:07"
                             "15/12/2026"
                             "   " +
                             Subtotal;
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusCupom(1)"}));
    EXPECT_EQ(f.edit("authenticationEdit")->text(), proposal);
    EXPECT_EQ(f.edit("authenticationEdit")->selectedText(), proposal);
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // 42 characters go without a question, and the dialog stays for the next one.
    f.printer.calls.clear();
    f.ok();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfAutentica(\"" + proposal + "\")"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.form.isVisible());

    // Coming back from another window proposes afresh.
    f.now = at(2026, 12, 15, 18, 30, 0);
    f.open();
    EXPECT_EQ(f.edit("authenticationEdit")->text(), "18:30:00"
                                                    "15/12/2026"
                                                    "   " +
                                                        Subtotal);
}

// An error answer to the status call leaves the edit as it was, here with the design text, and
// selects it. Yes passes all 49 characters to the printer call; the dialog does no cutting of its
// own.
TEST(Authentication, AnUnreadableReceiptKeepsTheTextAndAsksBeforeSendingMoreThan48) {
    struct Case {
        const char* name;
        Answer answer;
        QStringList calls;
    } const cases[] = {
        {"No sends nothing", Answer::No, {}},
        {"closed sends nothing", Answer::Closed, {}},
        {"Yes sends the whole text", Answer::Yes, {"ecfAutentica(\"" + DesignText + "\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Authentication f;
        f.printer.alwaysAnswer("ecfStatusCupom", "Erro: 004");
        f.open();
        EXPECT_EQ(
            f.dialogs.take(),
            QStringList({QString::fromUtf8("message: A autenticação não pode ser efetuada.")}));
        EXPECT_EQ(f.edit("authenticationEdit")->text(), DesignText);
        EXPECT_EQ(f.edit("authenticationEdit")->selectedText(), DesignText);
        // Drops the status call, so that an empty list means that OK sent nothing.
        f.printer.calls.clear();
        f.dialogs.confirmAnswers.push_back(c.answer);
        f.ok();
        EXPECT_EQ(f.dialogs.take(), QStringList({TooLong}));
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(Authentication, TheFieldLimitsTypingTo40AndKeepsLongerTextsWhole) {
    Authentication f;
    f.start();
    QLineEdit* text = f.edit("authenticationEdit");
    // The typing limit of 40 lies below both the 42 characters of a proposal and the 48 of the
    // question; of 45 keys the last five are dropped.
    ASSERT_NO_FATAL_FAILURE(retype(text, QString(45, 'A')));
    EXPECT_EQ(text->text(), QString(40, 'A'));

    // The 42-character proposal cannot grow, but can be shortened and typed into again.
    f.open();
    const QString proposal = text->text();
    ASSERT_EQ(proposal.size(), 42);
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClicks(text, "XYZ");
    EXPECT_EQ(text->text(), proposal);
    // Three deletions bring 42 characters down to 39, which leaves room for one: X is taken, Y and
    // Z are refused.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, "XYZ");
    EXPECT_EQ(text->text(), proposal.left(39) + "X");
}

// 48 is the last length without a question. A result other than zero is reported and closes this
// dialog, whereas the client and cheque dialogs stay open after a refusal.
TEST(Authentication, ExactlyFortyEightGoesWithoutAQuestion_ARefusalClosesTheDialog) {
    struct Case {
        const char* name;
        int32_t result;
        bool staysOpen;
    } const cases[] = {{"accepted", 0, true}, {"no document in the slot", 127, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Authentication f;
        f.printer.alwaysAnswer("ecfStatusCupom", "Erro: 004");
        f.open();
        // Removes the message about the unreadable receipt, so that the record below holds only
        // what the sending shows.
        f.dialogs.take();
        QLineEdit* text = f.edit("authenticationEdit");
        // End drops the selection first; Backspace on the selected text would erase all 49
        // characters instead of the last one.
        QTest::keyClick(text, Qt::Key_End);
        QTest::keyClick(text, Qt::Key_Backspace); // 48 characters
        f.printer.calls.clear();
        f.printer.willReturn("ecfAutentica", c.result);
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(f.printer.calls, QStringList({"ecfAutentica(\"" + DesignText.left(48) + "\")"}));
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        EXPECT_EQ(f.form.isVisible(), c.staysOpen);
    }
}

TEST(Authentication, FechaClosesWithoutSending) {
    Authentication f;
    f.start();
    click(f.child<QPushButton>("closeButton"));
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

// The dialog checks neither number: punctuation, letters and an empty field go to the printer,
// which accepts or refuses them. Only the length is bounded, at 18 and 11 characters, so the 19th
// and the 12th digit of the second case are lost.
TEST(ClientInformation, SendsBothNumbersAsTypedAndStaysOpen) {
    struct Case {
        const char* name;
        const char* cnpj;
        const char* cpf;
        int32_t result;
        const char* call;
    } const cases[] = {
        {"punctuated numbers", "11.222.333/0001-81", "123.456.789", 0,
         R"(ecfInfoCliente("11.222.333/0001-81","123.456.789"))"},
        {"typing stops at 18 and 11", "1122233300018100000", "123456789012", 0,
         R"(ecfInfoCliente("112223330001810000","12345678901"))"},
        {"letters, refused by the printer", "ABC", "", 105, R"(ecfInfoCliente("ABC",""))"},
        {"no receipt open", "", "12345678909", 69, R"(ecfInfoCliente("","12345678909"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture<ClientInfoDialog> f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("cnpjEdit"), c.cnpj));
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("cpfEdit"), c.cpf));
        f.printer.willReturn("ecfInfoCliente", c.result);
        click(f.child<QPushButton>("okButton"));
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        EXPECT_TRUE(f.form.isVisible());
    }
}

// The design zeros are ordinary text: if the operator leaves them, OK sends 18 and 11 zeros.
TEST(ClientInformation, DesignZerosAndFechar) {
    FormFixture<ClientInfoDialog> f;
    EXPECT_EQ(f.form.objectName(), "clientInfoDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Informações do cliente"));
    EXPECT_EQ(f.edit("cnpjEdit")->text(), QString(18, '0'));
    EXPECT_EQ(f.edit("cpfEdit")->text(), QString(11, '0'));
    f.open();
    click(f.child<QPushButton>("okButton"));
    EXPECT_EQ(f.printer.calls, QStringList({QStringLiteral("ecfInfoCliente(\"%1\",\"%2\")")
                                                .arg(QString(18, '0'), QString(11, '0'))}));
    click(f.child<QPushButton>("closeButton"));
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.printer.calls.size(), 1);
}

TEST(ChequeTexts, TheBankListAndWhatIsSentOfIt) {
    // The cheque tests pick banks by their position in this list, so inserting an entry moves
    // their expected codes as well as the positions checked here.
    const QStringList banks = cheques::banks();
    ASSERT_EQ(banks.size(), 72);
    EXPECT_EQ(banks.first(), "001 - Banco do Brasil S. A.");
    EXPECT_EQ(banks[37], QString::fromUtf8("341 - Banco Itaú S. A."));
    EXPECT_EQ(banks[69], QString::fromUtf8("947 - Modelo genérico usado pela VELTRONA Eletrônica"));
    EXPECT_EQ(banks.last(), QString::fromUtf8("999 - Modelo genérico"));
    QSet<QString> codes;
    // Codes are compared as numbers, and starting at 0 also rejects a code that is not numeric,
    // since toInt gives 0 for it.
    int previous = 0;
    for (const QString& bank : banks) {
        SCOPED_TRACE(bank.toStdString());
        EXPECT_EQ(bank.mid(3, 3), " - ");
        const QString code = cheques::bankCode(bank);
        EXPECT_EQ(code.size(), 3);
        EXPECT_GT(code.toInt(), previous); // in the order of their codes, none twice
        previous = code.toInt();
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 72);
    // With no bank chosen the code is empty rather than a default, and the cheque dialog then
    // fails to convert it to a number.
    EXPECT_EQ(cheques::bankCode(""), "");
}

// Day, month and year: the two-digit year, never the century.
TEST(ChequeTexts, DatesCarryTheYear) {
    // Day and month keep their leading zero: 5 January 2030 gives 050130 in the short form and
    // 05012030 in the long one.
    struct Case {
        QDate date;
        const char* shortDate;
        const char* longDate;
    } const cases[] = {
        {QDate(2001, 8, 15), "150801", "15082001"},
        {QDate(2026, 12, 31), "311226", "31122026"},
        {QDate(2030, 1, 5), "050130", "05012030"},
        {QDate(1999, 2, 28), "280299", "28021999"},
    };
    // This default locale puts the month first, so a date formatted through it would differ from
    // the expected day-first digits.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        EXPECT_EQ(cheques::shortDate(c.date), c.shortDate);
        EXPECT_EQ(cheques::longDate(c.date), c.longDate);
    }
    QLocale::setDefault(QLocale::system());
}

namespace {

struct Cheque : FormFixture<ChequesDialog> {
    const QString question = "confirm: Deseja preecher cheque na Belmar?";

    Cheque() {
        // A fixed day makes the date in the expected calls constant: 150801 in the short form,
        // 15082001 in the long one.
        form.setClock([] { return at(2001, 8, 15, 10, 0, 0); });
    }
    // Comes to the dialog and answers the model question.
    void start(Answer model) {
        // The answer goes in first because opening the form asks the question at once. Taking the
        // box afterwards checks it and leaves the record empty for the boxes of the test proper.
        dialogs.confirmAnswers.push_back(model);
        open();
        EXPECT_EQ(dialogs.take(), QStringList({question}));
    }
    QComboBox* banks() { return child<QComboBox>("bankList"); }
    QCheckBox* version300() { return child<QCheckBox>("version300Check"); }
    void ok() { click(child<QPushButton>("okButton")); }
};

} // namespace

// The form is not opened here, so no question is asked and these are the values before any
// activation. Index -1 means that the operator has to pick a bank.
TEST(Cheque, StartsWithNoBankAndTheDesignPayee) {
    Cheque f;
    EXPECT_EQ(f.form.objectName(), "chequesDialog");
    EXPECT_EQ(f.form.windowTitle(), "Preenchimento de cheques ");
    EXPECT_EQ(f.banks()->count(), 72);
    EXPECT_FALSE(f.banks()->isEditable());
    EXPECT_EQ(f.banks()->currentIndex(), -1);
    EXPECT_EQ(f.edit("amountEdit")->text(), "");
    EXPECT_EQ(f.edit("payeeEdit")->text(), "Digite aqui o nominal");
    EXPECT_EQ(f.edit("payeeEdit")->maxLength(), 65);
    EXPECT_FALSE(f.version300()->isChecked());
    EXPECT_EQ(f.version300()->text(), QString::fromUtf8("Versão 3.00"));
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());
}

// The model answered at activation picks the function; "Versão 3.00" counts for Belmar only.
TEST(Cheque, TheModelAndVersionPickTheFunction) {
    // The bank is a position in the list, while the call carries the number read from the entry's
    // code: position 37 is sent as 341, and position 0, code 001, as 1. The amount goes as typed,
    // with or without a comma. The 3.00 function takes the four-digit year and two currency words,
    // and a box shows that date.
    struct Case {
        const char* name;
        Answer model;
        bool version300;
        int bank;
        const char* amount;
        QStringList boxes;
        QString call;
    } const cases[] = {
        {"Belmar",
         Answer::Yes,
         false,
         37,
         "1000",
         {},
         R"(ecfImpCheque(341,"1000","Digite aqui o nominal","Vale Dourado","150801","Campo Especial"))"},
        {"Belmar 3.00: the date is shown first",
         Answer::Yes,
         true,
         0,
         "123456",
         {"message: 15082001"},
         R"(ecfChequeBelmar300(1,"123456","Digite aqui o nominal","Vale Dourado","15082001","Campo Especial","REAL","REAIS"))"},
        {"Corsel",
         Answer::No,
         false,
         71,
         "99",
         {},
         R"(ecfImpChequeCorsel(999,"99","Digite aqui o nominal","Vale Dourado","150801","Campo Especial"))"},
        {"a closed question counts as No",
         Answer::Closed,
         false,
         18,
         "1,00",
         {},
         R"(ecfImpChequeCorsel(104,"1,00","Digite aqui o nominal","Vale Dourado","150801","Campo Especial"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cheque f;
        f.start(c.model);
        // Only Yes enables the check box, so a case may ask for the tick only together with Yes;
        // Space would not change a disabled box.
        EXPECT_EQ(f.version300()->isEnabled(), c.model == Answer::Yes);
        if (c.version300) {
            QTest::keyClick(f.version300(), Qt::Key_Space);
            ASSERT_TRUE(f.version300()->isChecked());
        }
        ASSERT_TRUE(pickFromList(f.banks(), c.bank));
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), c.amount));
        f.ok();
        EXPECT_EQ(f.dialogs.shown, c.boxes);
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        EXPECT_TRUE(f.form.isVisible());
    }
}

// The tick set under the first answer survives the second activation, as do bank, amount and
// payee, but it no longer counts: the answer decides before the tick does.
TEST(Cheque, AnsweringNoLaterCallsCorselWhateverTheTick) {
    Cheque f;
    f.start(Answer::Yes);
    QTest::keyClick(f.version300(), Qt::Key_Space);
    ASSERT_TRUE(pickFromList(f.banks(), 37));
    ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), "1000"));
    ASSERT_NO_FATAL_FAILURE(retype(f.edit("payeeEdit"), "FULANO DE TAL"));

    f.start(Answer::No); // coming back asks again
    EXPECT_FALSE(f.version300()->isEnabled());
    EXPECT_TRUE(f.version300()->isChecked());
    f.ok();
    EXPECT_EQ(
        f.printer.calls,
        QStringList(
            {R"(ecfImpChequeCorsel(341,"1000","FULANO DE TAL","Vale Dourado","150801","Campo Especial"))"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// The conversion fails before the printer is called, and the dialog stays usable: the same form
// sends once a bank is chosen.
TEST(Cheque, NoBankIsAConversionErrorAndARefusalIsReported) {
    Cheque f;
    f.start(Answer::No);
    ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), "1000"));
    f.ok();
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({QString::fromUtf8("conversionError: '' não é um valor inteiro válido.")}));
    EXPECT_TRUE(f.printer.calls.isEmpty());

    ASSERT_TRUE(pickFromList(f.banks(), 1));
    f.printer.willReturn("ecfImpChequeCorsel", 119);
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return); // OK is the default button
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 119"}));
    EXPECT_EQ(
        f.printer.calls,
        QStringList(
            {R"(ecfImpChequeCorsel(3,"1000","Digite aqui o nominal","Vale Dourado","150801","Campo Especial"))"}));
    EXPECT_TRUE(f.form.isVisible());

    click(f.child<QPushButton>("cancelButton"));
    EXPECT_FALSE(f.form.isVisible());
}

// The dialogs are built in their places of the start-up order, and their menu items work.
TEST(DocumentDialogs, BuiltInTheirStartUpPlacesWithTheirMenuItemsEnabled) {
    const std::pair<const char*, const char*> built[] = {
        {"LinkedReceiptDialog", "linkedReceiptDialog"},
        {"ChequesDialog", "chequesDialog"},
        {"NonFiscalSaleDialog", "nonFiscalSaleDialog"},
        {"TransferDialog", "transferDialog"},
        {"ClientInfoDialog", "clientInfoDialog"},
        {"AuthenticationDialog", "authenticationDialog"},
    };
    QStringList order;
    for (const FormRecipe& recipe : formCatalog())
        order << recipe.className;
    // These are absolute places in the whole catalog, counted from 0. A form added or removed
    // ahead of one of them shifts the numbers, which then have to be changed together with the
    // catalog.
    EXPECT_EQ(order.indexOf("LinkedReceiptDialog"), 1);
    EXPECT_EQ(order.indexOf("ChequesDialog"), 5);
    EXPECT_EQ(order.indexOf("NonFiscalSaleDialog"), 21);
    EXPECT_EQ(order.indexOf("TransferDialog"), 23);
    EXPECT_EQ(order.indexOf("ClientInfoDialog"), 24);
    EXPECT_EQ(order.indexOf("AuthenticationDialog"), 34);

    // The registry already knows the dialogs once the window is constructed, before start is
    // called, and they are still hidden.
    MainWindowFixture m;
    for (const auto& [className, objectName] : built) {
        SCOPED_TRACE(className);
        const Form* form = m.window.registry().find(className);
        ASSERT_NE(form, nullptr);
        EXPECT_STREQ(form->metaObject()->className(), className);
        EXPECT_EQ(form->objectName(), objectName);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(m.printer.calls, QStringList({"dllActiveDebug(0)"})); // building asks nothing more

    const std::pair<const char*, const char*> items[] = {
        {"linkedReceiptAction", "LinkedReceiptDialog"},
        {"authenticateAction", "AuthenticationDialog"},
        {"clientInfoAction", "ClientInfoDialog"},
        {"transferPaymentAction", "TransferDialog"},
        {"chequesAction", "ChequesDialog"},
    };
    ASSERT_NO_FATAL_FAILURE(m.start());
    for (const auto& [item, className] : items) {
        SCOPED_TRACE(item);
        // Each round queues the same answer, so it makes no difference which one a question takes.
        m.dialogs.confirmAnswers.push_back(Answer::No); // the cheque dialog asks for the model
        ASSERT_NO_FATAL_FAILURE(m.choose(item));
        Form* form = m.window.registry().find(className);
        EXPECT_TRUE(form->isVisible());
        form->hide();
    }
    EXPECT_TRUE(m.window.findChild<QAction*>("nonFiscalSaleAction")->isEnabled());
}
