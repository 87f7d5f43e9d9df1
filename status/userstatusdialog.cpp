#include "status/userstatusdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "shell/windowsize.h"
#include "status/erroranswer.h"
#include "ui_userstatusdialog.h"

UserStatusDialog::UserStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::UserStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    // No title-bar buttons: the dialog closes only through "Fechar".
    setFixedBorderWithoutButtons();
    connect(ui->statusButton, &QPushButton::clicked, this, &UserStatusDialog::readStatus);
    connect(ui->closeButton, &QPushButton::clicked, this, &UserStatusDialog::hide);
}

UserStatusDialog::~UserStatusDialog() = default;

void UserStatusDialog::beforeFirstShowing() {
    // Each field shows its longest text whole (a CGC of 18 characters is wider than a plain edit).
    for (const Field& field : fields())
        widenForCharacters(field.edit, field.length);
}

// Where each field is in the user's status text. The start date comes before the start time in
// the text, though the times are shown above.
std::vector<UserStatusDialog::Field> UserStatusDialog::fields() const {
    return {
        {ui->identificationLine1Edit, 1, 48},
        {ui->identificationLine2Edit, 49, 48},
        {ui->identificationLine3Edit, 97, 48},
        {ui->storeEdit, 145, 4},
        {ui->equipmentEdit, 149, 4},
        {ui->cgcEdit, 153, 18},
        {ui->municipalRegistrationEdit, 171, 15},
        {ui->stateRegistrationEdit, 186, 16},
        {ui->startDateEdit, 202, 8},
        {ui->startTimeEdit, 210, 6},
        {ui->endDateEdit, 216, 8},
        {ui->endTimeEdit, 224, 6},
        {ui->restartEdit, 230, 5},
        {ui->grandTotalEdit, 235, 22},
    };
}

void UserStatusDialog::readStatus() {
    const QString typed = m_context.dialogs
                              .input(this, QString::fromUtf8("Escolha o usuário"),
                                     QString::fromUtf8("Por favor, forneça o número do usuário "
                                                       "(ex.: 1, 2, 3, etc.)"),
                                     QStringLiteral("1"))
                              .value_or(QStringLiteral("1"));
    const std::optional<int32_t> user = toInt32(typed);
    if (!user) {
        m_context.dialogs.conversionError(this, typed);
        return;
    }
    const StatusText status = m_context.printer.ecfStatusUser(*user);
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    for (const Field& field : fields())
        field.edit->setText(status.field(field.position, field.length));
}
