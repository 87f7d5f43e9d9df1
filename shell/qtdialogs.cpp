/*
 * Implements the program's dialogs with Qt's boxes, the error report dialog and the desktop's file
 * opener. Most calls wait for the operator and turn the outcome into a return value;
 * errorReportNonWaiting() returns at once and leaves its dialog open. Boxes without a caption of
 * their own take the application's name, which must therefore be set before they are shown.
 */
#include "shell/qtdialogs.h"

#include "shell/errordialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

QString conversionErrorText(const QString& typed) {
    // Typing 12a gives "'12a' não é um valor inteiro válido."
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
    // Esc presses No, as on the keyboard of the original boxes. The close box answers nothing:
    // QMessageBox would report it as the escape button, so what counts is the button pressed.
    QAbstractButton* pressed = nullptr;
    // The lambda writes to a local variable by reference, which holds because the box ends with
    // this function too.
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                     [&pressed](QAbstractButton* button) { pressed = button; });
    box.exec();
    if (pressed && pressed == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (pressed && pressed == box.button(QMessageBox::No))
        return Answer::No;
    // No button was pressed, so the caller can tell a closed box from a No.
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
    // The flag, not the text, tells a cancel: an empty text that was accepted is returned as an
    // empty string, not as nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& defaultName) {
    // The dialog starts in the current directory with the default name filled in. A cancel returns
    // an empty string, and no file is created here.
    return QFileDialog::getSaveFileName(parent, caption, QDir::current().filePath(defaultName),
                                        filter);
}

void QtDialogs::errorReport(QWidget* parent, int errorCode) {
    ErrorDialog report(parent);
    report.ErrorCode = errorCode;
    report.exec();
}

void QtDialogs::errorReportNonWaiting(QWidget* parent, int errorCode) {
    auto* report = new ErrorDialog(parent);
    report->ErrorCode = errorCode;
    // Nobody keeps the pointer, so the dialog has to delete itself when closed; it lives on the
    // heap because it outlasts this call.
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setModal(false);
    report->show();
    report->raise();
    report->activateWindow();
}

Dialogs::OpenResult QtDialogs::openInTextViewer(const QString& fileName) {
    // The current directory can be removed while the program runs; testing it first keeps that
    // case apart from a missing file.
    if (!QDir::current().exists())
        return OpenResult::PathNotFound;
    const QFileInfo file(QDir::current().filePath(fileName));
    // A directory of that name also counts as not found.
    if (!file.isFile())
        return OpenResult::FileNotFound;
    // The desktop's opener, handed a file URL: no shell ever sees the name.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return OpenResult::ViewerMissing;
    // The desktop accepted the request; whether the viewer really shows the file is not known
    // here.
    return OpenResult::Opened;
}
