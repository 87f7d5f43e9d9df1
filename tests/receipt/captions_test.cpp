/*
 * Builds six receipt dialogs without showing them and checks the words on their controls, their
 * title bar buttons and their default button. A table gives each dialog a factory and its expected
 * values; the loop creates the form in its own context and looks each control up by object name.
 * One helper turns a control into the text an operator reads for it, whatever its widget type. A
 * separate test looks for the payment heading, which belongs to no named control.
 */
#include "receipt/commerciallinesdialog.h"
#include "receipt/itemcancellationdialog.h"
#include "receipt/itemdiscountdialog.h"
#include "receipt/itemsaledialog.h"
#include "receipt/paymentdialog.h"
#include "receipt/subtotaladjustmentdialog.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns the objects a form is created with. It is declared before the form wherever it is used, so
// it is destroyed after it.
struct Context {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    FormContext get() { return FormContext{printer, dialogs, values, registry}; }
};

using Factory = std::function<std::unique_ptr<Form>(FormContext)>;
// Yields a function instead of a form, so the table can be filled without creating any dialog;
// each is built later, inside the loop, with its own context.
template <class F> Factory make() {
    return [](FormContext context) { return std::make_unique<F>(context); };
}

// What the operator reads on a control: a button's or radio item's caption, a group's title, a
// label's text, or for an edit the text of the label that names it.
QString caption(Form& form, const QString& name) {
    // The order of the tests below matters: the widget's own caption first, then a label pointing
    // at it, then a label's own text.
    QWidget* widget = form.findChild<QWidget*>(name);
    // A missing control gives a marker text, so the comparison fails with the name in its message
    // instead of dereferencing null.
    if (!widget)
        return QStringLiteral("<no control %1>").arg(name);
    // Covers push buttons, radio items and check boxes alike. The text keeps its accelerator mark,
    // hence "&Vender" in the table.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    // An edit or a list has no caption of its own, so the label whose buddy it is speaks for it:
    // codeEdit gives "Código:".
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == widget)
            return label->text();
    // Reached by a label that no other label names, such as subtotalLabel, which gives its own
    // text, 000.000.000,00.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QStringLiteral("<no caption for %1>").arg(name);
}

} // namespace

TEST(ReceiptCaptions, EveryControlReadsAsDesigned) {
    // One row of expectations. Just the names listed in captions are looked up, so a control added
    // to a dialog needs a pair here to be checked.
    struct Dialog {
        const char* className;
        Factory create;
        bool minimiseBox;
        const char* defaultButton; // nullptr: none
        std::vector<std::pair<const char*, const char*>> captions;
    };
    const Dialog dialogs[] = {
        {"ItemSaleDialog",
         make<ItemSaleDialog>(),
         true,
         nullptr,
         {{"codeEdit", "Código:"},
          {"unitPriceEdit", "Preço unitário:"},
          {"descriptionEdit", "Descrição:"},
          {"quantityEdit", "Quantidade:"},
          {"unitEdit", "Unidade:"},
          {"taxRateList", "Alíquota:"},
          {"digitsChoice", " Dígito: "},
          {"twoDigitsOption", "2"},
          {"threeDigitsOption", "3"},
          {"fourDigitsOption", "4"},
          {"version204Check", "Versão 2.04"},
          {"sellButton", "&Vender"},
          {"closeButton", "Fechar"},
          {"loadTaxRatesButton", "<<"}}},
        {"ItemCancellationDialog",
         make<ItemCancellationDialog>(),
         true,
         "okButton",
         {{"itemChoice", " Nível do item: "},
          {"lastItemOption", "Último item"},
          {"otherItemOption", "Outro item"},
          {"descriptionEdit", "Descrição:"},
          {"okButton", "OK"},
          {"closeButton", "Fechar"}}},
        {"ItemDiscountDialog",
         make<ItemDiscountDialog>(),
         true,
         "okButton",
         {{"operationChoice", " Operação: "},
          {"giveDiscountOption", "Realizar desconto"},
          {"cancelDiscountOption", "Cancelar desconto"},
          {"descriptionEdit", "Descrição:"},
          {"amountEdit", "Valor:"},
          {"okButton", "OK"},
          {"closeButton", "Fechar"}}},
        {"SubtotalAdjustmentDialog",
         make<SubtotalAdjustmentDialog>(),
         true,
         "closeButton",
         {{"kindChoice", " Alteração no subtotal: "},
          {"surchargeOption", "Acréscimo"},
          {"discountOption", "Desconto"},
          {"amountEdit", "Quantia:"},
          {"descriptionEdit", "Descrição:"},
          {"cancelPreviousCheck", "Cancela alteração anterior"},
          {"okButton", "&OK"},
          {"closeButton", "&Fechar"}}},
        {"PaymentDialog",
         make<PaymentDialog>(),
         false,
         "okButton",
         {{"paymentTypeList", "Forma de pagamento"},
          {"closingLinesChoice", "Linhas complementares"},
          {"noLinesOption", "0              "},
          {"oneLineOption", "1"},
          {"twoLinesOption", "2"},
          {"subtotalLabel", "000.000.000,00"},
          {"amountEdit", "Valor do Pagamento"},
          {"amountHintLabel", "Obs.: Não use vírgulas ou pontos. Ex.: R$12,30 fica '1230'"},
          {"commercialLinesCheck", "Imprimir linhas comerciais"},
          {"cancelPreviousCheck", "Cancela pagamento anterior"},
          {"okButton", "OK"},
          {"closeButton", "Fechar"}}},
        {"CommercialLinesDialog",
         make<CommercialLinesDialog>(),
         true,
         "saveButton",
         {{"saveButton", "Salvar"}, {"sendButton", "Enviar"}, {"closeButton", "Fechar"}}},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.className);
        Context context;
        const std::unique_ptr<Form> form = d.create(context.get());
        // The meta-object reports the dialog's own name only if its class declares Q_OBJECT;
        // without it, the base class's name would appear here.
        EXPECT_STREQ(form->metaObject()->className(), d.className);
        for (const auto& [name, text] : d.captions) {
            SCOPED_TRACE(name);
            EXPECT_EQ(caption(*form, name), QString::fromUtf8(text));
        }
        // The table value is compared both ways: PaymentDialog must lack the minimise button and
        // the other five must have it.
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), d.minimiseBox);
        EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Collecting the names of all default buttons catches a second one as well as a wrong one.
        // A null entry, as for ItemSaleDialog, expects an empty list.
        QStringList defaults;
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->isDefault())
                defaults << button->objectName();
        EXPECT_EQ(defaults, d.defaultButton ? QStringList({d.defaultButton}) : QStringList());
    }
}

// The SUBTOTAL heading stands above the display; it is no field's label, so it is read apart.
TEST(ReceiptCaptions, ThePaymentDialogHeadsItsSubtotal) {
    Context context;
    PaymentDialog payment{context.get()};
    QStringList texts;
    for (QLabel* label : payment.findChildren<QLabel*>())
        texts << label->text();
    // The match is on a label's whole text, not a part of it. On failure the message lists every
    // label's text, separated by bars.
    EXPECT_TRUE(texts.contains("SUBTOTAL")) << texts.join('|').toStdString();
}
