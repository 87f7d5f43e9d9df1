#include "shell/qtdialogs.h"

#include "shell/errores.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

QString conversionErrorText(const QString& typed) {
    return QStringLiteral("'%1' não é um valor inteiro válido.").arg(typed);
}

namespace {

QString title() {
    return QApplication::applicationName();
}

} // namespace

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, title(), text);
}

void QtDialogs::errorMessage(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, title(), text);
}

Dialogs::Answer QtDialogs::confirm(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption.isEmpty() ? title() : caption, text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Esc and the close box answer No, the box's only way back; Closed stays for a box that ends
    // without any button (for instance when the program is closing).
    const int answer = box.exec();
    if (answer == QMessageBox::Yes)
        return Answer::Yes;
    if (answer == QMessageBox::No)
        return Answer::No;
    return Answer::Closed;
}

void QtDialogs::conversionError(QWidget* parent, const QString& typed) {
    QMessageBox::critical(parent, title(), conversionErrorText(typed));
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& caption,
                                        const QString& prompt, const QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& defaultName) {
    return QFileDialog::getSaveFileName(parent, caption, QDir::current().filePath(defaultName),
                                        filter);
}

void QtDialogs::errorReport(QWidget* parent, int errorCode) {
    TfError report(parent);
    report.ErrorCode = errorCode;
    report.exec();
}

void QtDialogs::errorReportNonWaiting(QWidget* parent, int errorCode) {
    auto* report = new TfError(parent);
    report->ErrorCode = errorCode;
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setModal(false);
    report->show();
    report->raise();
    report->activateWindow();
}

Dialogs::OpenResult QtDialogs::openInTextViewer(const QString& fileName) {
    if (!QDir::current().exists())
        return OpenResult::PathNotFound;
    const QFileInfo file(QDir::current().filePath(fileName));
    if (!file.isFile())
        return OpenResult::FileNotFound;
    // The desktop's opener, handed a file URL: no shell ever sees the name.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return OpenResult::ViewerMissing;
    return OpenResult::Opened;
}
