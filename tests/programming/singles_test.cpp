/*
 * Exercises the three dialogs that program one position at a time: a tax rate, a payment type and
 * a non-fiscal document type. Each test fills the form by mouse and keyboard, presses the program
 * button and compares the printer calls and the boxes with exact texts. Results and confirmation
 * answers are queued before the click, because the dialog uses them up while the click is being
 * handled. After a success the last two dialogs ask whether to go on, and the answer decides if
 * the form stays open; a refusal or failed check leaves it open as well.
 */
#include "programming/nonfiscaldocumentdialog.h"
#include "programming/paymenttypedialog.h"
#include "programming/taxratedialog.h"
#include "tests/programming/operator.h"
#include "tests/support/formfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace operatorHands;

namespace {

// Being in the unnamed namespace, this helper is private to its source, so helpers of the same
// name in other tests linked into the same program do not clash with it.
template <class F> void click(FormFixture<F>& f, const char* button) {
    QTest::mouseClick(f.template child<QPushButton>(button), Qt::LeftButton);
}

// Space toggles the box and does not set it, so this ticks a box that starts unticked. The
// document type cases count on that: flags not listed there are expected as N.
template <class F> void tick(FormFixture<F>& f, const char* box) {
    QTest::keyClick(f.template child<QCheckBox>(box), Qt::Key_Space);
}

// The limits belong to the rate itself: 99,99 is accepted, while 100 and -1 bring up this message.
const QString RangeMessage = QString::fromUtf8(
    "message: A impressora não suporta alíquotas que não estejam entre 0% e 99,99%");
// Shown when the position list has nothing chosen. It does not end the checks, so the range
// message can follow it.
const QString PositionMessage =
    QString::fromUtf8("message: É necessário que você escolha qual alíquota deseja cadastrar.");
const QString Success = QString::fromUtf8("message: A alíquota foi cadastrada com SUCESSO!");

} // namespace

// The form is examined as built, before it is opened, so these values come from its construction
// and not from activation.
TEST(TaxRate, StartsWithItsDesignValues) {
    FormFixture<TaxRateDialog> f;
    EXPECT_EQ(f.form.objectName(), "taxRateDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Cadastro de alíquotas"));
    EXPECT_EQ(f.edit("rateEdit")->text(), "05,00");
    // Five characters are just enough for 99,99. The limit also shapes the refusals below: twenty
    // nines typed into the box leave 99999.
    EXPECT_EQ(f.edit("rateEdit")->maxLength(), 5);
    auto* positions = f.child<QComboBox>("positionList");
    EXPECT_EQ(positions->count(), 16);
    EXPECT_EQ(positions->itemText(15), "15");
    // An index of -1 means nothing is chosen. Both lists must start that way, or the cases without
    // a position or nature would never reach their messages.
    EXPECT_EQ(positions->currentIndex(), -1);
    EXPECT_EQ(f.child<QComboBox>("natureList")->currentIndex(), -1);
    EXPECT_TRUE(f.child<QPlainTextEdit>("notesText")
                    ->toPlainText()
                    .contains(QString::fromUtf8("o ECF deverá estar em intervenção técnica.")));
}

TEST(TaxRate, TypedValuesBecomeTheSentArgumentsOrAreRefused) {
    // The rate is sent in hundredths without its comma: 17,30 becomes 1730 and 1,5 becomes 150. A
    // zero goes out as "0" but an empty box as four blanks, so the two are not the same request.
    // ICMS is sent as T and Serviço as S, and the position loses its leading zero. A point in
    // place of the comma or a third decimal makes the text unreadable as a number.
    const struct {
        const char* typed;
        const char* position; // nullptr: none chosen
        const char* nature;
        QStringList calls;
        // The order counts. A missing position is reported before a rate out of range, and both
        // appear for 100 with no position. A conversion error stands alone, even with position and
        // nature missing too.
        QStringList boxes;
    } cases[] = {
        {"05,00", "03", "ICMS", {R"(ecfCargaAliqSelect("3","T","500"))"}, {Success}},
        {"17,30", "15", "Serviço", {R"(ecfCargaAliqSelect("15","S","1730"))"}, {Success}},
        {"99,99", "00", "ICMS", {R"(ecfCargaAliqSelect("0","T","9999"))"}, {Success}},
        {"0", "01", "ICMS", {R"(ecfCargaAliqSelect("1","T","0"))"}, {Success}},
        {"00,00", "01", "ICMS", {R"(ecfCargaAliqSelect("1","T","0"))"}, {Success}},
        {"1,5", "02", "ICMS", {R"(ecfCargaAliqSelect("2","T","150"))"}, {Success}},
        {"", "07", "Serviço", {R"(ecfCargaAliqSelect("7","S","    "))"}, {Success}},
        {"100", "01", "ICMS", {}, {RangeMessage}},
        {"-1", "01", "ICMS", {}, {RangeMessage}},
        {"99999999999999999999", "01", "ICMS", {}, {RangeMessage}}, // 99999 fits the box
        {"abc",
         "01",
         "ICMS",
         {},
         {QString::fromUtf8("conversionError: 'abc' não é um valor inteiro válido.")}},
        {"5,125",
         "01",
         "ICMS",
         {},
         {QString::fromUtf8("conversionError: '5,125' não é um valor inteiro válido.")}},
        {"1.5",
         "01",
         "ICMS",
         {},
         {QString::fromUtf8("conversionError: '1.5' não é um valor inteiro válido.")}},
        {"100", nullptr, "ICMS", {}, {PositionMessage, RangeMessage}},
        {"05,00", nullptr, "ICMS", {}, {PositionMessage}},
        {"abc",
         nullptr,
         nullptr,
         {},
         {QString::fromUtf8("conversionError: 'abc' não é um valor inteiro válido.")}},
        {"05,00",
         "04",
         nullptr,
         {},
         {QString::fromUtf8("message: Você precisa definir a natureza da alíquota.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + (c.position ? c.position : "none"));
        // A new form for each case, so that no choice, call or box carries over from the row
        // before.
        FormFixture<TaxRateDialog> f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("rateEdit"), QString::fromUtf8(c.typed)));
        // Skipping the pick is the way to test a missing choice, as the list then stays at its
        // starting index of -1.
        if (c.position) {
            ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), c.position));
        }
        if (c.nature) {
            ASSERT_NO_FATAL_FAILURE(
                pick(f.child<QComboBox>("natureList"), QString::fromUtf8(c.nature)));
        }
        click(f, "programButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.take(), c.boxes);
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(TaxRate, ARefusedRateIsReportedAndTheFieldsStay) {
    FormFixture<TaxRateDialog> f;
    f.open();
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), "03"));
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("natureList"), "ICMS"));
    // The rate was not touched, so the refusal meets a form that passes its own checks with the
    // design value 05,00 and fails at the printer alone.
    f.printer.willReturn("ecfCargaAliqSelect", 142);
    click(f, "programButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 142"}));
    EXPECT_EQ(f.edit("rateEdit")->text(), "05,00");
    EXPECT_EQ(f.child<QComboBox>("positionList")->currentText(), "03");
    click(f, "closeButton");
    EXPECT_FALSE(f.form.isVisible());
}

TEST(PaymentType, ProgramsTheChosenPositionWithTheDescriptionAsTyped) {
    const QString question = QString::fromUtf8(
        "confirm: A programação foi efetuada com sucesso! Deseja programar outro pagamento?");
    {
        // Each block has its own scope: the form is destroyed and the trace text ends before the
        // next situation starts with a new fixture.
        SCOPED_TRACE("position 05, then another one");
        FormFixture<PaymentTypeDialog> f;
        EXPECT_EQ(f.edit("descriptionEdit")->text(), "Dinheiro");
        EXPECT_EQ(f.edit("descriptionEdit")->maxLength(), 20);
        f.open();
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("descriptionEdit"), QString::fromUtf8("Cartão")));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), "05"));
        // The question comes up inside the click below, so its answer must already be waiting.
        f.dialogs.confirmAnswers.push_back(Dialogs::Answer::Yes);
        click(f, "programButton");
        EXPECT_EQ(f.printer.calls,
                  QStringList({QString::fromUtf8(R"(ecfPayPatterns("05","Cartão"))")}));
        EXPECT_EQ(f.dialogs.take(), QStringList({question}));
        EXPECT_TRUE(f.form.isVisible());
        // After a Yes the description has the focus with its whole text selected, so the operator
        // can type the next one straight over it.
        EXPECT_TRUE(f.edit("descriptionEdit")->hasFocus());
        EXPECT_EQ(f.edit("descriptionEdit")->selectedText(), QString::fromUtf8("Cartão"));
    }
    {
        SCOPED_TRACE("no position is the first one; No closes");
        FormFixture<PaymentTypeDialog> f;
        f.open();
        // One blank before and two after the word. They must arrive at the printer as typed, which
        // shows that the dialog does not trim.
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("descriptionEdit"), " Vale  "));
        f.dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
        click(f, "programButton");
        // With no position chosen this dialog sends "00", unlike the tax rate dialog, which
        // refuses. Positions go out here as two digits, just as the list shows them.
        EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPayPatterns("00"," Vale  "))"}));
        EXPECT_EQ(f.dialogs.take(), QStringList({question}));
        EXPECT_FALSE(f.form.isVisible());
    }
    {
        SCOPED_TRACE("an empty description is sent, a refusal keeps the dialog");
        FormFixture<PaymentTypeDialog> f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("descriptionEdit"), ""));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), "19"));
        // No answer is queued for the question, since a refusal must not lead to it. The error
        // report is the single box expected.
        f.printer.willReturn("ecfPayPatterns", 110);
        click(f, "programButton");
        EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPayPatterns("19",""))"}));
        EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 110"}));
        EXPECT_TRUE(f.form.isVisible());
        EXPECT_EQ(f.child<QComboBox>("positionList")->currentText(), "19");
    }
}

TEST(NonFiscalType, TheChecksAndTheEightArguments) {
    const QString question = QString::fromUtf8(
        "confirm: A programação foi efetuada com sucesso! Deseja programar outro comprovante?");
    const QString noPosition = QString::fromUtf8("message: Nenhuma posição foi selecionada.");
    const QString noDescription =
        QString::fromUtf8("message: Campo da descrição precisa ser preechido");
    const QString noLink = QString::fromUtf8("message: Você definiu como sendo um comprovante "
                                             "vinculado, mas não definiu a espécie de vínculo.");
    // After position and description the call carries five S or N flags and the two digits of the
    // link. Cancellation alone sets the third flag and the link tick the fifth. "Pagamento 07"
    // gives 07, "à Cupom (99)" gives 99, and no kind of link gives 00. A description of blanks
    // counts as filled in.
    const struct {
        const char* label;
        const char* position;
        const char* description;
        std::vector<const char*> ticks;
        const char* link;
        QStringList calls;
        // The failed checks add up in one click, in the order position, link, description. The
        // link message needs the tick: without it, a missing kind of link is no error.
        QStringList boxes;
    } cases[] = {
        {"cancellation only, no link",
         "03",
         "Luz",
         {"cancellationCheck"},
         nullptr,
         {R"(ecfProgNFComprov("03","Luz","N","N","S","N","N","00"))"},
         {question}},
        {"linked to the receipt",
         "19",
         "Vinculado",
         {"linkedCheck"},
         "à Cupom (99)",
         {R"(ecfProgNFComprov("19","Vinculado","N","N","N","N","S","99"))"},
         {question}},
        {"every permission, linked to payment 07",
         "00",
         "Cartao",
         {"discountCheck", "surchargeCheck", "cancellationCheck", "paymentRequiredCheck",
          "linkedCheck"},
         "Pagamento 07",
         {R"(ecfProgNFComprov("00","Cartao","S","S","S","S","S","07"))"},
         {question}},
        {"blanks are a description",
         "04",
         "   ",
         {},
         nullptr,
         {R"(ecfProgNFComprov("04","   ","N","N","N","N","N","00"))"},
         {question}},
        {"no position, no description",
         nullptr,
         "",
         {},
         "Pagamento 01",
         {},
         {noPosition, noDescription}},
        {"linked without a kind", "02", "X", {"linkedCheck"}, nullptr, {}, {noLink}},
        {"all three",
         nullptr,
         "",
         {"linkedCheck"},
         nullptr,
         {},
         {noPosition, noLink, noDescription}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FormFixture<NonFiscalDocumentDialog> f;
        f.open();
        if (c.position) {
            ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), c.position));
        }
        // Typed in every case, even when empty, because the form starts with a description of its
        // own that would otherwise hide the missing one.
        ASSERT_NO_FATAL_FAILURE(
            typeInto(f.edit("descriptionEdit"), QString::fromUtf8(c.description)));
        for (const char* box : c.ticks)
            tick(f, box);
        // A kind can be picked without the link tick; one case does so and expects no complaint
        // about it.
        if (c.link) {
            ASSERT_NO_FATAL_FAILURE(
                pick(f.child<QComboBox>("linkKindList"), QString::fromUtf8(c.link)));
        }
        // Queued for refused cases too, where the question never comes; the unused answer
        // disappears with the fixture.
        f.dialogs.confirmAnswers.push_back(Dialogs::Answer::Yes);
        click(f, "programButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.take(), c.boxes);
        EXPECT_TRUE(f.form.isVisible()); // Yes keeps it open, a failed check too
    }
}

TEST(NonFiscalType, RefusalsAreReportedAndNoClosesAfterASuccess) {
    FormFixture<NonFiscalDocumentDialog> f;
    EXPECT_EQ(f.edit("descriptionEdit")->text(), "Recebimentos gerais");
    f.open();
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("positionList"), "05"));
    // The results are used up in the order queued: 79 for the first click, 143 for the second. The
    // third click finds none left and gets the default, a success.
    f.printer.willReturn("ecfProgNFComprov", 79);
    f.printer.willReturn("ecfProgNFComprov", 143);
    click(f, "programButton");
    // Result 79 brings a hint about communication ahead of the usual report, while 143 below
    // brings the report alone.
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("message: Este erro indica uma falha de comunicação. "
                                             "Verifique se a impressora é, de fato, uma Orvane "
                                             "modelo 3.0"),
                           "errorReport: 79"}));
    click(f, "programButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 143"}));
    EXPECT_TRUE(f.form.isVisible());

    f.dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    click(f, "programButton");
    // The two refused attempts count as well, since both reached the printer. The last call has
    // the design description, as nothing was typed, and 00 for the link.
    EXPECT_EQ(f.printer.calls.size(), 3);
    EXPECT_EQ(f.printer.calls.last(),
              R"(ecfProgNFComprov("05","Recebimentos gerais","N","N","N","N","N","00"))");
    EXPECT_FALSE(f.form.isVisible());
}
