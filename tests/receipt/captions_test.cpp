#include "receipt/itemdiscountdialog.h"
#include "receipt/itemcancellationdialog.h"
#include "receipt/commerciallinesdialog.h"
#include "receipt/paymentdialog.h"
#include "receipt/subtotaladjustmentdialog.h"
#include "receipt/itemsaledialog.h"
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

struct Context {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    FormContext get() { return FormContext{printer, dialogs, values, registry}; }
};

using Factory = std::function<std::unique_ptr<Form>(FormContext)>;
template <class F> Factory make() {
    return [](FormContext context) { return std::make_unique<F>(context); };
}

// What the operator reads on a control: a button's or radio item's caption, a group's title, a
// label's text, or for an edit the text of the label that names it.
QString caption(Form& form, const QString& name) {
    QWidget* widget = form.findChild<QWidget*>(name);
    if (!widget)
        return QStringLiteral("<no control %1>").arg(name);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == widget)
            return label->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QStringLiteral("<no caption for %1>").arg(name);
}

} // namespace

TEST(ReceiptCaptions, EveryControlReadsAsDesigned) {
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
         {{"Edit3", "Código:"},
          {"Edit5", "Preço unitário:"},
          {"Edit4", "Descrição:"},
          {"Edit1", "Quantidade:"},
          {"Edit6", "Unidade:"},
          {"ComboBox1", "Alíquota:"},
          {"RadioGroup1", " Dígito: "},
          {"RadioGroup1Item0", "2"},
          {"RadioGroup1Item1", "3"},
          {"RadioGroup1Item2", "4"},
          {"CheckBox3", "Versão 2.04"},
          {"Button2", "&Vender"},
          {"BitBtn1", "Fechar"},
          {"Button3", "<<"}}},
        {"ItemCancellationDialog",
         make<ItemCancellationDialog>(),
         true,
         "BitBtn2",
         {{"RadioGroup1", " Nível do item: "},
          {"RadioGroup1Item0", "Último item"},
          {"RadioGroup1Item1", "Outro item"},
          {"Edit1", "Descrição:"},
          {"BitBtn2", "OK"},
          {"BitBtn1", "Fechar"}}},
        {"ItemDiscountDialog",
         make<ItemDiscountDialog>(),
         true,
         "BitBtn2",
         {{"RadioGroup1", " Operação: "},
          {"RadioGroup1Item0", "Realizar desconto"},
          {"RadioGroup1Item1", "Cancelar desconto"},
          {"Edit1", "Descrição:"},
          {"Edit2", "Valor:"},
          {"BitBtn2", "OK"},
          {"BitBtn1", "Fechar"}}},
        {"SubtotalAdjustmentDialog",
         make<SubtotalAdjustmentDialog>(),
         true,
         "Button1",
         {{"RadioGroup1", " Alteração no subtotal: "},
          {"RadioGroup1Item0", "Acréscimo"},
          {"RadioGroup1Item1", "Desconto"},
          {"Edit2", "Quantia:"},
          {"Edit1", "Descrição:"},
          {"CheckBox1", "Cancela alteração anterior"},
          {"Button2", "&OK"},
          {"Button1", "&Fechar"}}},
        {"PaymentDialog",
         make<PaymentDialog>(),
         false,
         "BitBtn1",
         {{"ComboBox2", "Forma de pagamento"},
          {"RadioGroup1", "Linhas complementares"},
          {"RadioGroup1Item0", "0              "},
          {"RadioGroup1Item1", "1"},
          {"RadioGroup1Item2", "2"},
          {"StaticText1", "000.000.000,00"},
          {"Edit1", "Valor do Pagamento"},
          {"Label8", "Obs.: Não use vírgulas ou pontos. Ex.: R$12,30 fica '1230'"},
          {"CheckBox2", "Imprimir linhas comerciais"},
          {"CheckBox3", "Cancela pagamento anterior"},
          {"BitBtn1", "OK"},
          {"BitBtn2", "Fechar"}}},
        {"CommercialLinesDialog",
         make<CommercialLinesDialog>(),
         true,
         "Button1",
         {{"Button1", "Salvar"}, {"Button3", "Enviar"}, {"BitBtn1", "Fechar"}}},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.className);
        Context context;
        const std::unique_ptr<Form> form = d.create(context.get());
        EXPECT_STREQ(form->metaObject()->className(), d.className);
        for (const auto& [name, text] : d.captions) {
            SCOPED_TRACE(name);
            EXPECT_EQ(caption(*form, name), QString::fromUtf8(text));
        }
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), d.minimiseBox);
        EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QStringList defaults;
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->isDefault())
                defaults << button->objectName();
        EXPECT_EQ(defaults, d.defaultButton ? QStringList({d.defaultButton}) : QStringList());
    }
}

// The SUBTOTAL heading stands above the display; it has no control of its own to name.
TEST(ReceiptCaptions, ThePaymentDialogHeadsItsSubtotal) {
    Context context;
    PaymentDialog payment{context.get()};
    QStringList texts;
    for (QLabel* label : payment.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("SUBTOTAL")) << texts.join('|').toStdString();
}
