#include "shell/errordialog.h"

#include "shell/errorcodes.h"
#include "ui_errordialog.h"

#include <QPainter>
#include <QStyle>

ErrorDialog::ErrorDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ErrorDialog>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(561, 136);
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    // Closing with "Fechar", Enter or Esc all end the report the same way.
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

ErrorDialog::~ErrorDialog() = default;

void ErrorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    onActivation();
}

// The window has no frame of its own; a red border sets it apart from the dialog behind it.
void ErrorDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    constexpr int border = 4;
    painter.fillRect(rect(), QColor(0xFF, 0x00, 0x00));
    painter.fillRect(rect().adjusted(border, border, -border, -border),
                     palette().color(QPalette::Window));
}

void ErrorDialog::onActivation() {
    ui->closeButton->setFocus();
    ui->numberLabel->setText(QStringLiteral("Erro: %1").arg(ErrorCode));
    if (const auto message = errorMessage(ErrorCode))
        ui->messageLabel->setText(*message);
}
