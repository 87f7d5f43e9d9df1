/*
 * Wraps event delivery so that an exception thrown by a handler is shown in a message box instead
 * of unwinding through Qt's event loop. The wrapper takes delivery and reporting as functions, so
 * it can run without an application or a window.
 */
#include "viewer/ostrelapplication.h"

#include <QMessageBox>

#include <exception>

namespace ostrel {

bool deliverReportingExceptions(const std::function<bool()>& deliver,
                                const std::function<void(const QString&)>& report) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Exceção desconhecida."));
    }
    // Reached only after a caught exception; the event then counts as not handled.
    return false;
}

OstrelApplication::OstrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("ostrel"));
    setApplicationDisplayName(QStringLiteral("Ostrel"));
}

bool OstrelApplication::notify(QObject* receiver, QEvent* event) {
    return deliverReportingExceptions([&] { return QApplication::notify(receiver, event); },
                                      [](const QString& text) {
                                          QMessageBox::critical(nullptr, QStringLiteral("Ostrel"),
                                                                text);
                                      });
}

} // namespace ostrel
