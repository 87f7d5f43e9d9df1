#pragma once

#include "shell/formregistry.h"
#include "shell/runvalues.h"

#include <QMainWindow>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

class Dialogs;
class QLabel;
class Printer;

namespace Ui {
class MainWindow;
}

// The main window: the menu with every command of the program, the port in use and the printer's
// state, read afresh each time the operator comes back to it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Printer& printer, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds the program's dialogs, each once, in their start-up order, one per turn of the
    // event loop from the window's first activation on, so that the window is up before them.
    // A menu command (or a dialog) that asks for a dialog not built yet gets it at once.
    void createDialogsInTurn();
    // Builds at once every dialog not built yet.
    void createDialogs();
    bool dialogsCreated() const { return m_registry.complete(); }

    const RunValues& values() const { return m_values; }
    RunValues& values() { return m_values; }
    const FormRegistry& registry() const { return m_registry; }
    FormRegistry& registry() { return m_registry; }

signals:
    // The last dialog of the start-up order exists.
    void allDialogsCreated();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onActivation();
    void startFiscalSale();
    void startNonFiscalSale();
    void printLineFeed();
    void openDrawer();
    void switchDebugMode();
    void showLibraryVersion();
    void openErrorList();

private:
    void prepareWindow();
    std::array<QLabel*, 3> statusLines() const;
    void planDialogs();
    void createNextDialog();
    void startCreationTurns();
    void buildMenu();
    void askForPort();
    void refreshBanner();
    // A menu command that needs one of the dialogs works once that dialog exists.
    std::function<void()> whenFormExists(const QString& className,
                                         std::function<void()> command) const;
    std::function<void()> showForm(const QString& className);
    std::function<void()> operation(int32_t code);
    void showReturn(int32_t result);

    std::unique_ptr<Ui::MainWindow> ui;
    Printer& m_printer;
    Dialogs& m_dialogs;
    RunValues m_values;
    FormRegistry m_registry;
    bool m_creationWanted = false; // createDialogsInTurn() was asked for
    bool m_creationStarted = false;
    bool m_activated = false;
    // When the dialogs are built even though the window was not activated yet.
    static constexpr std::chrono::milliseconds kLatestCreationStart{300};
    bool m_portChosen = false;
    QString m_portText;
};
