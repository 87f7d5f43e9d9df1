#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace ostrel {

// Runs `deliver`; an exception it throws is passed to `report` and delivery counts as not
// handled, so that the program goes on.
bool deliverReportingExceptions(const std::function<bool()>& deliver,
                                const std::function<void(const QString&)>& report);

// The application object: an exception that escapes an event handler is shown in an error box
// and the program goes on.
class OstrelApplication : public QApplication {
public:
    OstrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ostrel
