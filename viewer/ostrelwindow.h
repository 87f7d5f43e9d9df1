#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class OstrelWindow;
}

namespace ostrel {
class LogView;
}

// Ostrel's only window: the protocol log in a borderless green window, reloaded every time the
// window becomes active, closed by a click on the text.
class OstrelWindow : public QWidget {
    Q_OBJECT

public:
    // How the window talks to the world outside it, replaceable in tests.
    struct Outside {
        QString logPath = QStringLiteral("zul_xlog.txt");
        std::function<void(QWidget* parent, const QString& text)> message;
        std::function<void(int status)> terminate;
    };
    static Outside defaultOutside();

    explicit OstrelWindow(Outside outside = defaultOutside(), QWidget* parent = nullptr);
    ~OstrelWindow() override;

    ostrel::LogView* logView() const;

public slots:
    void onActivation();
    // A click on the text ends the program.
    void quit();

protected:
    void changeEvent(QEvent* event) override;

private:
    void terminate(int status);

    std::unique_ptr<Ui::OstrelWindow> ui;
    Outside m_outside;
    bool m_terminating = false;
};
