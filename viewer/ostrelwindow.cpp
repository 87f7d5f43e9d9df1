/*
 * Moves a window activation through to a reloaded log, and a failed load or a click through to the
 * end of the program. changeEvent passes a gained activation to onActivation, which reloads the
 * document, tells the view and scrolls it to the end. Both ways out meet in terminate, with status
 * 1 for a missing log and 0 for a click. Message box and exit are reached only through m_outside,
 * and m_terminating, once set, stops further reloads.
 */
#include "viewer/ostrelwindow.h"
#include "ui_ostrelwindow.h"

#include "viewer/logview.h"

#include <QCoreApplication>
#include <QMessageBox>

OstrelWindow::Outside OstrelWindow::defaultOutside() {
    Outside outside;
    outside.message = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ostrel"), text, QMessageBox::Ok,
                        parent);
        box.exec();
    };
    // Queued, so that it also ends a loop that has not started yet.
    outside.terminate = [](int status) {
        QMetaObject::invokeMethod(
            qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    };
    return outside;
}

OstrelWindow::OstrelWindow(Outside outside, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::OstrelWindow>()), m_outside(std::move(outside)) {
    ui->setupUi(this);
    move(143, 115);
    setFixedSize(536, 348);
    QFont font = ui->logView->font();
    font.setStyleHint(QFont::TypeWriter); // wherever Courier New is missing, still monospaced
    ui->logView->setFont(font);
    // Stands in the view until the first activation loads the log.
    ui->logView->document().setContent(QByteArrayLiteral("Memo1"));
    ui->logView->documentChanged();
    setFocusProxy(ui->logView);
    ui->logView->setFocus();
    connect(ui->logView, &ostrel::LogView::clicked, this, &OstrelWindow::quit);
}

// Defined here because unique_ptr needs the complete Ui::OstrelWindow to delete it, and the header
// only declares that type.
OstrelWindow::~OstrelWindow() = default;

ostrel::LogView* OstrelWindow::logView() const {
    return ui->logView;
}

void OstrelWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivation();
}

void OstrelWindow::onActivation() {
    if (m_terminating)
        return;
    ostrel::LogView* view = ui->logView;
    const auto load = view->document().reload(m_outside.logPath);
    view->documentChanged();
    if (load == ostrel::LogDocument::Load::Missing) {
        // Set before the message: closing the box can activate this window again, which would
        // otherwise reload and report a second time.
        m_terminating = true;
        view->repaint();
        m_outside.message(this, QStringLiteral("Arquivo LOG não encontrado"));
        terminate(1);
        return;
    }
    // As after appending the lines one by one: the end of the log in sight.
    view->scrollToEnd();
}

void OstrelWindow::quit() {
    terminate(0);
}

void OstrelWindow::terminate(int status) {
    m_terminating = true;
    m_outside.terminate(status);
}
