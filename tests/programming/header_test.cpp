/*
 * Drives the header dialog as an operator would and compares two records: the calls that reached
 * the fake printer and the boxes shown, in order. A press of OK asks for confirmation, then for
 * the paper width, and only then are lines, registrations and numbers checked and sent. The send
 * helper queues both answers before it clicks, and call builds the one printer call expected.
 * Taking the dialog log empties it, so a second send in the same test is compared on its own.
 */
#include "programming/headerdialog.h"
#include "tests/programming/operator.h"
#include "tests/support/formfixture.h"

#include <QCheckBox>
#include <QPushButton>

using namespace operatorHands;

namespace {

using Header = FormFixture<HeaderDialog>;

// A logged box reads as its kind, a colon and its text; here a title comes first, parted from the
// text by a bar.
const QString Warning = QString::fromUtf8(
    "confirm: Aviso|Este procedimento é irreversível e altera o atual cabeçalho de sua impressora. "
    "Deseja continuar?");
const QString Columns = QString::fromUtf8("confirm: A impressora fiscal é de 40 colunas?");
const QString Done = QString::fromUtf8("message: Cabeçalho cadastrado com SUCESSO.");

// Builds the call as the fake printer records it: texts in quotes, numbers bare. The two address
// lines are fixed because no test here sends others.
QString call(const QString& line1, int store, int equipment, const QString& cnpj, const QString& ie,
             const QString& im) {
    // Each single arg fills the lowest marker left, so their order matters. The last three go in
    // together, so a value holding a percent sign and a digit would not be taken for a marker.
    return QStringLiteral("ecfProgHeader30(\"%1\",\"Primeira linha de endereco da loja\","
                          "\"Segunda linha de endereco da loja\",%2,%3,\"%4\",\"%5\",\"%6\")")
        .arg(line1)
        .arg(store)
        .arg(equipment)
        .arg(cnpj, ie, im);
}

// The text line1Edit holds from the design, expected wherever a test types nothing into it.
const QString Line1 = QStringLiteral("Nome do estabelecimento comercial");

// Presses OK answering the two questions.
void send(Header& f, Dialogs::Answer columns) {
    // Assigned rather than appended, so answers left from an earlier send cannot shift the order:
    // the warning takes Yes, then the width question takes the given answer.
    f.dialogs.confirmAnswers = {Dialogs::Answer::Yes, columns};
    QTest::mouseClick(f.child<QPushButton>("programButton"), Qt::LeftButton);
}

} // namespace

TEST(HeaderProgramming, TheDesignValuesAreSentInTheCallsOrder) {
    Header f;
    EXPECT_EQ(f.form.objectName(), "headerDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Cadastro de cabeçalho"));
    f.open();
    send(f, Dialogs::Answer::Yes);
    EXPECT_EQ(f.printer.calls, QStringList({call(Line1, 1, 1, "123456789012345678",
                                                 "123456789012345", "123456789012345")}));
    EXPECT_EQ(f.dialogs.take(), QStringList({Warning, Columns, Done}));
    EXPECT_EQ(f.form.cursor().shape(), Qt::ArrowCursor); // the hourglass is gone

    // With an error code from the printer, the report takes the place of the success message, and
    // the cursor must be restored on this path too.
    f.printer.willReturn("ecfProgHeader30", 105);
    send(f, Dialogs::Answer::No);
    EXPECT_EQ(f.dialogs.take(), QStringList({Warning, Columns, "errorReport: 105"}));
    EXPECT_EQ(f.form.cursor().shape(), Qt::ArrowCursor);
}

TEST(HeaderProgramming, NoToTheWarningAbortsBeforeTheColumnQuestion) {
    Header f;
    f.open();
    // A single answer is enough: after No the width question is not asked, so it is absent from
    // the boxes expected below.
    f.dialogs.confirmAnswers = {Dialogs::Answer::No};
    QTest::mouseClick(f.child<QPushButton>("programButton"), Qt::LeftButton);
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({Warning, QString::fromUtf8("message: Programação ABORTADA pelo usuário.")}));
}

// 45 characters is too long for 40 columns and fits in 48, so the same text is refused or sent
// depending only on the answer.
TEST(HeaderProgramming, LinesAreMeasuredAgainstTheAnsweredWidth) {
    const QString long45 = QString(45, u'X');
    const QString line40 =
        QString::fromUtf8("message: A linha %1 deve ter no máximo 40 caracteres");
    const struct {
        const char* label;
        Dialogs::Answer columns;
        bool sent;
    } cases[] = {
        {"40 columns", Dialogs::Answer::Yes, false},
        {"48 columns", Dialogs::Answer::No, true},
        {"no answer, no check", Dialogs::Answer::Closed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Header f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("line1Edit"), long45));
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("line3Edit"), long45));
        send(f, c.columns);
        if (c.sent) {
            ASSERT_EQ(f.printer.calls.size(), 1);
            EXPECT_TRUE(f.printer.calls[0].startsWith("ecfProgHeader30(\"" + long45 + "\","));
            EXPECT_EQ(f.dialogs.take(), QStringList({Warning, Columns, Done}));
        } else {
            EXPECT_TRUE(f.printer.calls.isEmpty());
            EXPECT_EQ(f.dialogs.take(),
                      QStringList({Warning, Columns, line40.arg(1), line40.arg(3)}));
        }
    }
}

// Ticking the box empties the three edits, yet the printer gets blanks of fixed length, not empty
// strings: 11 for the CNPJ, 11 for the IE and 6 for the IM.
TEST(HeaderProgramming, TheCheckBoxSendsTheRegistrationNumbersBlank) {
    Header f;
    f.open();
    QTest::keyClick(f.child<QCheckBox>("headerOnlyCheck"), Qt::Key_Space);
    for (const char* edit : {"ieEdit", "cnpjEdit", "imEdit"})
        EXPECT_EQ(f.edit(edit)->text(), "") << edit;
    send(f, Dialogs::Answer::Yes);
    EXPECT_EQ(f.printer.calls, QStringList({call(Line1, 1, 1, QString(11, u' '), QString(11, u' '),
                                                 QString(6, u' '))}));

    // Unticking does not bring back the longer design values; each of the three edits gets the
    // same ten digits.
    QTest::keyClick(f.child<QCheckBox>("headerOnlyCheck"), Qt::Key_Space);
    for (const char* edit : {"ieEdit", "cnpjEdit", "imEdit"})
        EXPECT_EQ(f.edit(edit)->text(), "1234567890") << edit;
}

// Only IE and CGC are required, and both are reported in one press. An empty IM raises no message
// and is sent as six blanks.
TEST(HeaderProgramming, EmptyRegistrationsAreRefusedUnlessTheBoxIsTicked) {
    Header f;
    f.open();
    for (const char* edit : {"ieEdit", "cnpjEdit", "imEdit"})
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit(edit), ""));
    send(f, Dialogs::Answer::Yes);
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({Warning, Columns,
                     QString::fromUtf8("message: Não é permitido deixar o campo IE em branco"),
                     QString::fromUtf8("message: Não é permitido deixar o campo CGC em branco")}));

    // Neither field has to be numeric: the word and the punctuated number arrive at the printer
    // exactly as typed.
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("ieEdit"), "ISENTO"));
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("cnpjEdit"), "11.222.333/0001-81"));
    send(f, Dialogs::Answer::Yes);
    EXPECT_EQ(f.printer.calls,
              QStringList({call(Line1, 1, 1, "11.222.333/0001-81", "ISENTO", QString(6, u' '))}));
}

// Text that is no integer gives a conversion error, while -1 converts and is then refused by the
// digit message. Accepted text is sent as a number, so "0042" becomes 42.
TEST(HeaderProgramming, StoreAndEquipmentNumbersMustBeFourDigitNumbers) {
    const auto notANumber = [](const char* text) {
        return QString::fromUtf8("conversionError: '%1' não é um valor inteiro válido.")
            .arg(QString::fromUtf8(text));
    };
    const QString store =
        QString::fromUtf8("message: O número da loja não pode ter mais de 4 dígitos");
    const QString equipment =
        QString::fromUtf8("message: O número do equipamento não pode ter mais de 4 dígitos");
    // Twenty nines are cut to four by the edit itself, so 9999 is sent and no box complains.
    const struct {
        const char* edit;
        const char* typed;
        QStringList boxes; // after the two questions
        QString sent;      // empty: nothing sent
    } cases[] = {
        {"storeEdit",
         "0001",
         {Done},
         call(Line1, 1, 1, "123456789012345678", "123456789012345", "123456789012345")},
        {"storeEdit", "", {notANumber("")}, {}},
        {"storeEdit", "abc", {notANumber("abc")}, {}},
        {"storeEdit", "-1", {store}, {}},
        {"storeEdit", "1,5", {notANumber("1,5")}, {}},
        // The box takes four digits only.
        {"storeEdit",
         "99999999999999999999",
         {Done},
         call(Line1, 9999, 1, "123456789012345678", "123456789012345", "123456789012345")},
        {"equipmentEdit", "", {notANumber("")}, {}},
        {"equipmentEdit", "abc", {notANumber("abc")}, {}},
        {"equipmentEdit", "-1", {equipment}, {}},
        {"equipmentEdit", "1,5", {notANumber("1,5")}, {}},
        {"equipmentEdit",
         "0042",
         {Done},
         call(Line1, 1, 42, "123456789012345678", "123456789012345", "123456789012345")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = " + c.typed);
        Header f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit(c.edit), QString::fromUtf8(c.typed)));
        send(f, Dialogs::Answer::No);
        EXPECT_EQ(f.printer.calls, c.sent.isEmpty() ? QStringList() : QStringList({c.sent}));
        // The two questions always come first here, because the numbers are converted only after
        // both are answered.
        EXPECT_EQ(f.dialogs.take(), QStringList({Warning, Columns}) + c.boxes);
        EXPECT_EQ(f.form.cursor().shape(), Qt::ArrowCursor);
    }
}
