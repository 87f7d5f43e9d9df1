#include "tools/autosaledialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "tools/autosale.h"
#include "tools/look.h"
#include "ui_autosaledialog.h"

#include <QStyle>

namespace {

constexpr int32_t RateNotProgrammed = 112;
constexpr int32_t InvalidDiscount = 102;
constexpr int Authentications = 5;

} // namespace

AutoSaleDialog::AutoSaleDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AutoSaleDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, QColor(0x00, 0x00, 0x80));
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48));
    ui->Label2->setText(QStringLiteral("     "));
    setFixedBorder(true);
    connect(ui->Button1, &QPushButton::clicked, this, &AutoSaleDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &AutoSaleDialog::Button2Click);
}

AutoSaleDialog::~AutoSaleDialog() = default;

void AutoSaleDialog::Button1Click() {
    ui->ProgressBar1->setRange(0, autosale::ItemCount);
    ui->ProgressBar1->setValue(0);
    ui->Label1->setVisible(true);
    for (int item = 0; item < autosale::ItemCount; ++item) {
        if (!runItem(item))
            break;
        ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
        ui->ProgressBar1->repaint();
    }
    ui->ProgressBar1->setValue(0);
    setProgress(QStringLiteral("   "));
}

bool AutoSaleDialog::runItem(int item) {
    // The boxes are read for every item, so a change during an authentication prompt counts.
    const bool distinctPrices = ui->CheckBox4->isChecked();
    const QString code = autosale::productCode(item, ui->CheckBox2->isChecked());
    const QString price = autosale::unitPrice(item, distinctPrices);
    setProgress(QStringLiteral("Emitindo venda"));
    // Two price decimals, as every other item sale of the program sends.
    const int32_t sale = m_context.printer.ecfVendaItem3d(
        code, QStringLiteral("AUTO EMISSAO DE ITENS"), QStringLiteral("001,000"), price, item,
        QStringLiteral("UN"), QStringLiteral("2"));
    if (sale == 0) {
        ui->Label2->setText(QStringLiteral("    "));
    } else if (sale == RateNotProgrammed) {
        ui->Label2->setText(QStringLiteral("ALIQUOTA NÃO CADASTRADA..."));
    } else {
        m_context.dialogs.errorReport(this, sale);
        return false;
    }
    ui->Label2->repaint();

    if (ui->CheckBox1->isChecked()) {
        setProgress(QStringLiteral("Desconto em item"));
        const int32_t discount = m_context.printer.ecfDescItem(
            0, QStringLiteral("Generic"), autosale::discountValue(item, distinctPrices));
        if (discount != 0 && discount != InvalidDiscount) {
            m_context.dialogs.errorReport(this, discount);
            return false;
        }
    }

    if (ui->CheckBox3->isChecked()) {
        for (int j = 0; j < Authentications; ++j) {
            m_context.dialogs.message(
                this, QStringLiteral("Por favor, insira documento na autenticação..."));
            setProgress(QStringLiteral("Autenticacao %1 de 5").arg(j));
            const int32_t result = m_context.printer.ecfAutentica(QStringLiteral(" "));
            if (result != 0) {
                m_context.dialogs.errorReport(this, result);
                break;
            }
        }
    }
    return true;
}

void AutoSaleDialog::setProgress(const QString& text) {
    ui->Label1->setText(text);
    ui->Label1->repaint();
}

void AutoSaleDialog::Button2Click() {
    hide();
}
