/*
 * Drives the item sale dialog: it fills the fields, picks a rate and sells, then compares the
 * exact text of the printer call. The position in the tax-rate list is itself the rate argument: 0
 * to 15 are the printer's rates, 16 is tax substitution, 17 exempt and 18 not taxed. The version
 * 2.04 check box chooses between two sale functions with different arguments. Activation sets the
 * rate back to 17 and leaves the edits alone, and loading the rates renames entries without moving
 * the selection.
 */
#include "receipt/itemsaledialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

using ItemSale = FormFixture<ItemSaleDialog>;

QComboBox* taxRates(ItemSale& f) {
    return f.child<QComboBox>("taxRateList");
}

// "&Vender" by its accelerator: the button takes the key and clicks a moment later, as it is drawn
// pressed; wait for the sale.
void sellWithAltV(ItemSale& f) {
    // Counting from here makes the wait end on a new call, not on one left from an earlier sale. A
    // failed assertion only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const qsizetype before = f.printer.calls.size();
    ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_V, Qt::AltModifier));
    ASSERT_TRUE(QTest::qWaitFor([&f, before] { return f.printer.calls.size() > before; }))
        << "Alt+V sold nothing";
}

QStringList entries(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

TEST(ItemSale, ControlsStartWithTheirDesignTexts) {
    ItemSale f;
    EXPECT_EQ(f.form.objectName(), "itemSaleDialog");
    EXPECT_EQ(f.form.windowTitle(), "Venda de item");
    // The fraction edit has no label of its own to check, hence the null that skips the search.
    struct {
        const char* edit;
        const char* text;
        int maxLength;
        const char* label;
    } const edits[] = {
        {"codeEdit", "1234567890123", 13, "Código:"},
        {"unitPriceEdit", "100", 9, "Preço unitário:"},
        {"descriptionEdit", "Campo para descricao", 62, "Descrição:"},
        {"quantityEdit", "001", 5, "Quantidade:"},
        {"quantityFractionEdit", "000", 5, nullptr},
        {"unitEdit", "KG", 2, "Unidade:"},
    };
    for (const auto& e : edits) {
        QLineEdit* edit = f.edit(e.edit);
        EXPECT_EQ(edit->text(), e.text) << e.edit;
        EXPECT_EQ(edit->maxLength(), e.maxLength) << e.edit;
        if (e.label) {
            QLabel* label = nullptr;
            // The label is found through its buddy, so the check also covers the link that leads
            // from the label to its edit.
            for (QLabel* candidate : f.form.findChildren<QLabel*>())
                if (candidate->buddy() == edit)
                    label = candidate;
            ASSERT_NE(label, nullptr) << e.edit;
            EXPECT_EQ(label->text(), QString::fromUtf8(e.label));
        }
    }
    EXPECT_FALSE(taxRates(f)->isEditable());
    EXPECT_EQ(f.child<QGroupBox>("digitsChoice")->title(), QString::fromUtf8(" Dígito: "));
    // The option ids count from 0 and stand for 2, 3 and 4 digits, so id 0 is sent as "2".
    EXPECT_EQ(f.group("digitsChoice")->checkedId(), 0);
    EXPECT_FALSE(f.child<QCheckBox>("version204Check")->isChecked());
    EXPECT_EQ(f.child<QPushButton>("sellButton")->text(), "&Vender");
    EXPECT_EQ(f.child<QPushButton>("closeButton")->text(), "Fechar");
    EXPECT_EQ(f.child<QPushButton>("loadTaxRatesButton")->toolTip(),
              QString::fromUtf8("Carregar as alíquotas do ECF"));
}

TEST(ItemSale, EachSaleSendsTheTextsAsTyped) {
    // ecfVendaItem3d gets the quantity as one text, joined from both edits with a comma: 001 and
    // 000 give 001,000, while 2 and 5 give 2,5 without padding, and two empty edits give a lone
    // comma. ecfVenda_Item gets the two parts separately and neither unit nor digits. Nothing is
    // trimmed or checked, so blanks around the description and a comma in the price go through.
    struct Case {
        const char* name;
        std::function<void(ItemSale&)> setUp;
        const char* call;
    } const cases[] = {
        {"design values", [](ItemSale&) {},
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",17,"KG","2"))"},
        {"version 2.04", [](ItemSale& f) { clickButton(f.child<QCheckBox>("version204Check")); },
         R"(ecfVenda_Item("1234567890123","Campo para descricao","001","000","100",17))"},
        {"rate 3", [](ItemSale& f) { EXPECT_TRUE(pickFromList(taxRates(f), 3)); },
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",3,"KG","2"))"},
        {"not taxed", [](ItemSale& f) { EXPECT_TRUE(pickFromList(taxRates(f), 18)); },
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",18,"KG","2"))"},
        {"tax substitution", [](ItemSale& f) { EXPECT_TRUE(pickFromList(taxRates(f), 16)); },
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",16,"KG","2"))"},
        {"digits 4", [](ItemSale& f) { f.choose("digitsChoice", 2); },
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",17,"KG","4"))"},
        {"digits 3, version 2.04 sends neither unit nor digits",
         [](ItemSale& f) {
             // This choice must leave no trace in the call once version 2.04 is ticked.
             f.choose("digitsChoice", 1);
             clickButton(f.child<QCheckBox>("version204Check"));
             EXPECT_TRUE(pickFromList(taxRates(f), 0));
         },
         R"(ecfVenda_Item("1234567890123","Campo para descricao","001","000","100",0))"},
        {"empty fields",
         [](ItemSale& f) {
             for (const char* name : {"quantityEdit", "quantityFractionEdit", "codeEdit",
                                      "descriptionEdit", "unitPriceEdit", "unitEdit"})
                 f.type(name, "");
         },
         R"(ecfVendaItem3d("","",",","",17,"","2"))"},
        {"typed with blanks and a comma",
         [](ItemSale& f) {
             f.type("unitPriceEdit", "12,30");
             f.type("descriptionEdit", " Caf\u00e9 ");
             f.type("quantityEdit", "2");
             f.type("quantityFractionEdit", "5");
         },
         R"(ecfVendaItem3d("1234567890123"," Café ","2,5","12,30",17,"KG","2"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSale f;
        f.open();
        c.setUp(f);
        f.press("sellButton");
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(c.call)}));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_TRUE(f.form.isVisible());
    }
}

// Both sale functions are handled alike: a result other than zero goes to an error report and the
// form stays open with its fields.
TEST(ItemSale, ARefusedItemIsReportedAndTheFieldsStayForCorrection) {
    ItemSale f;
    f.open();
    f.type("descriptionEdit", "TOTAL");
    f.printer.willReturn("ecfVendaItem3d", 80);
    f.press("sellButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 80"}));
    EXPECT_EQ(f.edit("descriptionEdit")->text(), "TOTAL");
    EXPECT_TRUE(f.form.isVisible());

    clickButton(f.child<QCheckBox>("version204Check"));
    f.printer.willReturn("ecfVenda_Item", 137);
    f.press("sellButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 137"}));
    // One call for each press: a refusal is not repeated and the other function is not tried.
    EXPECT_EQ(f.printer.calls.size(), 2);
}

TEST(ItemSale, EachActivationResetsTheRateToExemptAndKeepsTheEdits) {
    ItemSale f;
    // The list is empty until the first activation fills it with 16 rates and 3 fixed entries.
    EXPECT_EQ(taxRates(f)->count(), 0);
    f.open();
    EXPECT_EQ(taxRates(f)->count(), 19);
    EXPECT_EQ(taxRates(f)->currentText(), "Isento");

    EXPECT_TRUE(pickFromList(taxRates(f), 3));
    f.type("codeEdit", "789");
    // Two more activations must neither append the entries again nor keep position 3, while the
    // typed code stays.
    f.open();
    f.open();
    EXPECT_EQ(taxRates(f)->currentIndex(), 17);
    EXPECT_EQ(taxRates(f)->count(), 19);
    EXPECT_EQ(f.edit("codeEdit")->text(), "789");
    EXPECT_TRUE(f.printer.calls.isEmpty());

    f.press("closeButton");
    EXPECT_FALSE(f.form.isVisible());
}

TEST(ItemSale, LoadingTheRatesNamesEachPositionAndKeepsWhatIsSent) {
    ItemSale f;
    f.open();
    // One answer is queued for each position, in the order the dialog asks. In 0T17,00 the second
    // character selects ICMS and the next five are the rate; S selects ISSQN, and blanks around
    // the comma give the name livre. The digits after the rate are ignored.
    for (int position = 0; position < 16; ++position)
        f.printer.willAnswer("ecfStatusAliquotas", position == 3    ? "0T17,00000000000012345"
                                                   : position == 12 ? "0S05,00"
                                                                    : "0T  ,  ");
    EXPECT_TRUE(pickFromList(taxRates(f), 3));
    f.press("loadTaxRatesButton");

    QStringList expectedCalls;
    for (int position = 0; position < 16; ++position)
        expectedCalls << QStringLiteral("ecfStatusAliquotas(%1)").arg(position);
    EXPECT_EQ(f.printer.calls, expectedCalls);
    const QStringList texts = entries(taxRates(f));
    ASSERT_EQ(texts.size(), 19);
    EXPECT_EQ(texts[0], QString::fromUtf8("Alíquota 0 - livre"));
    EXPECT_EQ(texts[3], QString::fromUtf8("Alíquota 3 - 17,00% ICMS"));
    EXPECT_EQ(texts[12], QString::fromUtf8("Alíquota 12 - 05,00% ISSQN"));
    EXPECT_EQ(texts.mid(16), QStringList({QString::fromUtf8("Substituição tributária"), "Isento",
                                          QString::fromUtf8("Não incidente")}));
    // Renaming the entries keeps position 3 selected, and since the position is what is sent, the
    // sale below makes the same call as without loading.
    EXPECT_EQ(taxRates(f)->currentIndex(), 3);

    f.printer.calls.clear();
    f.press("sellButton");
    EXPECT_EQ(
        f.printer.calls,
        QStringList(
            {R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",3,"KG","2"))"}));

    f.open(); // the names stay, the rate goes back to exempt
    EXPECT_EQ(taxRates(f)->itemText(3), QString::fromUtf8("Alíquota 3 - 17,00% ICMS"));
    EXPECT_EQ(taxRates(f)->currentIndex(), 17);
}

TEST(ItemSale, AnErrorWhileLoadingTheRatesStopsAndIsReported) {
    // The text after the prefix is converted to a number: 004 becomes 4, while x4 with its
    // trailing blank cannot be converted and is quoted unchanged in the box.
    struct {
        QByteArray answer;
        const char* box;
    } const cases[] = {
        {"Erro: 004", "errorReport: 4"},
        {"Erro: x4 ", "conversionError: 'x4 ' não é um valor inteiro válido."},
    };
    for (const auto& c : cases) {
        ItemSale f;
        f.open();
        // The first position succeeds and the second fails, so position 0 keeps its new name,
        // position 1 keeps its old one and the other fourteen are not asked.
        f.printer.willAnswer("ecfStatusAliquotas", "0T18,00");
        f.printer.willAnswer("ecfStatusAliquotas", c.answer);
        f.press("loadTaxRatesButton");
        EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusAliquotas(0)", "ecfStatusAliquotas(1)"}));
        EXPECT_EQ(f.dialogs.shown, QStringList({QString::fromUtf8(c.box)}));
        EXPECT_EQ(taxRates(f)->itemText(0), QString::fromUtf8("Alíquota 0 - 18,00% ICMS"));
        EXPECT_EQ(taxRates(f)->itemText(1), QString::fromUtf8("Alíquota 1"));
        EXPECT_EQ(taxRates(f)->currentIndex(), 17);
    }
}

TEST(ItemSale, TheRateChosenFromTheListIsTheOneSold) {
    // Positions 16 and 18, which take no name from the printer, are sent as numbers like the
    // others. In the last case rate 0 is an ordinary position too, not a sign that nothing was
    // chosen.
    struct Case {
        int rate;
        const char* digits; // the digit option clicked
        bool version204;
        const char* call;
    } const cases[] = {
        {16, "twoDigitsOption", false,
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",16,"KG","2"))"},
        {3, "fourDigitsOption", false,
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",3,"KG","4"))"},
        {18, "threeDigitsOption", false,
         R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",18,"KG","3"))"},
        {0, "twoDigitsOption", true,
         R"(ecfVenda_Item("1234567890123","Campo para descricao","001","000","100",0))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ItemSale f;
        f.open();
        ASSERT_TRUE(pickFromList(taxRates(f), c.rate));
        EXPECT_EQ(taxRates(f)->currentIndex(), c.rate);
        clickButton(f.child<QAbstractButton>(c.digits));
        if (c.version204)
            clickButton(f.child<QCheckBox>("version204Check"));
        clickButton(f.child<QPushButton>("sellButton"));
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(c.call)}));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }
}

// A typist sells item after item from the keyboard: after a sale accepted by the printer the
// typing starts again in the code, its text selected, wherever the focus was, so the next code
// replaces the last one and the next Alt+V sells the new item. A refused sale leaves the focus
// where it was, for the correction.
TEST(ItemSale, AfterASaleTheTypingStartsAgainInTheCode) {
    ItemSale f;
    f.open();
    // Right after opening, the focus is in the code with its text selected, so the keys replace
    // the design code.
    ASSERT_NO_FATAL_FAILURE(typeWhereFocused("111"));
    // Price, description, quantity, its fraction, unit, and the tax-rate list.
    for (int field = 0; field < 6; ++field)
        ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
    // Guards the next key: Down changes the rate only if the tabs really ended in the list.
    ASSERT_EQ(QApplication::focusWidget(), taxRates(f));
    ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Down)); // from "Isento" to "Não incidente"
    ASSERT_NO_FATAL_FAILURE(sellWithAltV(f));
    EXPECT_EQ(f.printer.take(),
              QStringList(
                  {R"(ecfVendaItem3d("111","Campo para descricao","001,000","100",18,"KG","2"))"}));

    // The sale started with the focus in the rate list, so finding it in the code shows that the
    // accepted sale moved it.
    EXPECT_EQ(QApplication::focusWidget(), f.edit("codeEdit"));
    EXPECT_EQ(f.edit("codeEdit")->selectedText(), "111");
    ASSERT_NO_FATAL_FAILURE(typeWhereFocused("222"));
    EXPECT_EQ(f.edit("codeEdit")->text(), "222");
    EXPECT_EQ(taxRates(f)->currentIndex(), 18); // the rate stays for the next item
    ASSERT_NO_FATAL_FAILURE(sellWithAltV(f));
    EXPECT_EQ(f.printer.take(),
              QStringList(
                  {R"(ecfVendaItem3d("222","Campo para descricao","001,000","100",18,"KG","2"))"}));

    // Refused: the focus stays in the description the typist was correcting.
    ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
    // Two tabs from the code pass the price and reach the description. The count relies on the
    // accepted sale having brought the focus back to the code.
    ASSERT_EQ(QApplication::focusWidget(), f.edit("descriptionEdit"));
    f.printer.willReturn("ecfVendaItem3d", 80);
    ASSERT_NO_FATAL_FAILURE(sellWithAltV(f));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 80"}));
    EXPECT_EQ(QApplication::focusWidget(), f.edit("descriptionEdit"));
    // The earlier sales were already taken, so the one call left is the refused sale.
    EXPECT_EQ(f.printer.take().size(), 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}
