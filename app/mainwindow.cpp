/*
 * Runs the main window: its menu, the port question, the status banner and the start of sales. The
 * constructor plans the dialogs in a registry, builds the menu from what the registry knows, and
 * then watches for activation. An activation asks for the port until one is chosen and reads the
 * printer's state into m_values.PrinterState, which the sale commands consult later. The dialogs
 * are built one per event-loop turn, or together through createDialogs. Menu commands and dialogs
 * share m_values, so a command sets its values there before it shows a form.
 */
#include "app/mainwindow.h"

#include "app/banner.h"
#include "app/errorlist.h"
#include "app/formcatalog.h"
#include "app/mainmenu.h"
#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/activationwatch.h"
#include "shell/dialogs.h"
#include "shell/form.h"
#include "shell/operations.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

MainWindow::MainWindow(Printer& printer, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>()), m_printer(printer),
      m_dialogs(dialogs) {
    ui->setupUi(this);
    // CustomizeWindowHint drops the default decorations, so only the hints listed here remain and
    // there are no minimize or maximize buttons. That suits the fixed size set in prepareWindow.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Must come before prepareWindow: buildMenu asks the registry which forms it knows, and with
    // nothing planned yet the items that open forms would be disabled.
    planDialogs();
    prepareWindow();
    // Comes last, so that onActivation finds the menu built and the dialogs planned.
    new ActivationWatch(this, [this] { onActivation(); });
}

// Defined here because the unique_ptr needs the complete Ui::MainWindow to delete it, and
// ui_mainwindow.h is included in this file.
MainWindow::~MainWindow() = default;

void MainWindow::prepareWindow() {
    // The sale commands pass this value to ecfImpCab when a sale has to begin with a header.
    m_values.HeaderOptions = 0;
    // Puts the library in step with the "Modo DEBUG" item, which starts unchecked.
    m_printer.dllActiveDebug(0);
    buildMenu();
    // The status lines stay empty until the first activation fills them. Out of the layout until
    // then, their fonts are not loaded before the window is first on the screen; the spacers keep
    // "Versão 5.1" where it is, so the first frame looks the same.
    for (QLabel* line : statusLines())
        line->hide();
    // Fixes the central area first and the whole window second, since sizeHint() then adds the
    // height of the menu bar. This is why the menu is built earlier in this method.
    ui->centralwidget->setFixedSize(634, 396);
    setFixedSize(sizeHint());
    // Needs the final size, as rect() supplies half of it. On a free area of 1920 by 1040 at the
    // origin, a window of 634 by 420 goes to 959 - 316 = 643 across and 519 - 209 = 310 down.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

// The one list of labels that prepareWindow hides and onActivation shows; a label added here takes
// part in both.
std::array<QLabel*, 3> MainWindow::statusLines() const {
    return {ui->portLabel, ui->bannerLeadLabel, ui->bannerLabel};
}

// Registers the builders without running them. The context is captured by value because it is a
// local of this method and the builder runs after the method has returned. The main window becomes
// the parent of each dialog.
void MainWindow::planDialogs() {
    const FormContext context{m_printer, m_dialogs, m_values, m_registry};
    for (const FormRecipe& recipe : formCatalog()) {
        if (recipe.create)
            m_registry.plan(recipe.className, [context, create = recipe.create, this] {
                return create(context, this);
            });
    }
    // Turns the registry's completion callback into a signal, so that others can wait for the
    // dialogs without knowing the registry.
    m_registry.onComplete([this] { emit allDialogsCreated(); });
}

// Creation needs both this request and a first activation, or the time limit in place of the
// activation. Whichever order they come in, both paths end in startCreationTurns.
void MainWindow::createDialogsInTurn() {
    m_creationWanted = true;
    if (m_activated)
        startCreationTurns();
    else // a window that the window system never activates still gets its dialogs
        QTimer::singleShot(kLatestCreationStart, this, &MainWindow::startCreationTurns);
}

// From the first activation on: the port question is then on the screen, and the dialogs are
// built while the operator reads it.
void MainWindow::startCreationTurns() {
    // Lets only one chain of turns begin. An activation before createDialogsInTurn returns here
    // because nothing was asked for yet; a timer that fires after an activation returns because
    // the chain is already running.
    if (!m_creationWanted || m_creationStarted)
        return;
    m_creationStarted = true;
    // Queued rather than called directly, so onActivation can go on to the port question before
    // the first dialog is built.
    QMetaObject::invokeMethod(this, &MainWindow::createNextDialog, Qt::QueuedConnection);
}

// Builds one dialog and queues itself again until the registry is complete. Returning to the event
// loop between dialogs lets painting and input be handled; a plain loop would hold the window
// still for the whole time.
void MainWindow::createNextDialog() {
    m_registry.buildNext();
    if (!m_registry.complete())
        QMetaObject::invokeMethod(this, &MainWindow::createNextDialog, Qt::QueuedConnection);
}

// Asks for the dialogs in a single call, without the queued turns, for a caller that cannot wait
// for the event loop.
void MainWindow::createDialogs() {
    m_registry.buildAll();
}

void MainWindow::buildMenu() {
    using O = operations::Code;
    const MenuName reports{QStringLiteral("&Relatórios"), QStringLiteral("reportsMenu")},
        status{QStringLiteral("&Status"), QStringLiteral("statusMenu")},
        programming{QStringLiteral("&Programações"), QStringLiteral("programmingMenu")},
        receipt{QStringLiteral("&Cupom"), QStringLiteral("receiptMenu")},
        generic{QStringLiteral("&Genéricos"), QStringLiteral("genericMenu")},
        homologation{QStringLiteral("&Homologação"), QStringLiteral("homologationMenu")},
        support{QStringLiteral("S&uporte"), QStringLiteral("supportMenu")};
    const MenuName taxRates{QStringLiteral("Cadastrar alíquotas"), QStringLiteral("taxRatesMenu")},
        payments{QStringLiteral("Tabela de pagamentos"), QStringLiteral("paymentTypesMenu")},
        nonFiscal{QStringLiteral("Tabela de comprovantes NFs"),
                  QStringLiteral("nonFiscalDocumentsMenu")};
    // Accepts a lone key as well as a combination: Qt::Key_F2 converts to a QKeyCombination, and
    // Ctrl | Qt::Key_X already is one.
    auto key = [](QKeyCombination combination) { return QKeySequence(combination); };
    const auto Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier, Alt = Qt::AltModifier;

    // One line per menu item, so the table reads as the menu does; each item is named for its
    // command.
    // clang-format off
    ui->menubar->clear();
    // clear() takes the actions off the bar but does not delete menus that are its children. Only
    // direct children are collected, because a submenu is deleted along with its parent menu and
    // would otherwise be deleted twice.
    qDeleteAll(ui->menubar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    // Whether an item is enabled is settled while this table is evaluated: showForm, operation and
    // whenFormExists ask the registry now, so a form planned later would not enable its item.
    // Menus appear in the order of their first row. The object names are looked up elsewhere, as
    // with debugModeAction, so renaming one means changing its users too.
    buildMenuBar(ui->menubar, {
        {reports, {}, "Leitura X", "readingXAction", key(Ctrl | Qt::Key_X), operation(O::ReadingX)},
        {reports, {}, "Redução Z", "reductionZAction", key(Ctrl | Qt::Key_Z), operation(O::ReductionZ)},
        {reports, {}, {}},
        {reports, {}, "Leitura X Gerencial", "managementReadingXAction", {}, operation(O::ManagementX)},
        {reports, {}, "Redução Z Gerencial", "managementReductionZAction", {}, operation(O::ManagementZ)},
        {reports, {}, {}},
        {reports, {}, "Leitura X Serial", "serialReadingXAction", key(Shift | Alt | Qt::Key_Backspace), showForm("XSerialDialog")},
        {reports, {}, "Leitura da Memória Fiscal", "fiscalMemoryReadingAction", key(Ctrl | Qt::Key_M), showForm("FiscalMemoryDialog")},
        {reports, {}, {}},
        {reports, {}, "Sair do programa", "quitAction", key(Ctrl | Qt::Key_F4), [this] { close(); }},

        {status, {}, "Status da impressora", "printerStatusAction", key(Shift | Qt::Key_Insert), showForm("PrinterStatusDialog")},
        {status, {}, "Status do cupom", "receiptStatusAction", key(Shift | Qt::Key_Delete), showForm("ReceiptStatusDialog")},
        {status, {}, {}},
        {status, {}, "Status das alíquotas", "taxRateStatusAction", key(Shift | Qt::Key_F5), showForm("TaxRateStatusDialog")},
        {status, {}, "Status das formas de pagamento", "paymentStatusAction", key(Shift | Qt::Key_F6), showForm("PaymentStatusDialog")},
        {status, {}, "Status dos comprovantes NFs", "nonFiscalStatusAction", key(Shift | Qt::Key_F7), showForm("NonFiscalStatusDialog")},
        {status, {}, "Dados sobre o usuário", "userStatusAction", key(Shift | Qt::Key_F8), showForm("UserStatusDialog")},
        {status, {}, "Dados sobre o ECF", "equipmentStatusAction", key(Shift | Qt::Key_F9), showForm("EquipmentStatusDialog")},
        {status, {}, {}},
        {status, {}, "Status do troco", "changeStatusAction", key(Shift | Qt::Key_F10), showForm("ChangeStatusDialog")},
        {status, {}, "Status dos CNFs vinculados", "linkedReceiptStatusAction", key(Shift | Qt::Key_F11), showForm("LinkedReceiptStatusDialog")},
        // Shift+Ctrl+F12 belongs to this item alone; "Cancela cupom" is reached by the menu.
        {status, {}, "Status do número de itens", "itemCountStatusAction", key(Shift | Ctrl | Qt::Key_F12), showForm("ItemCountStatusDialog")},

        {programming, {}, "Alterar data e hora", "setDateTimeAction", key(Qt::Key_F2), showForm("DateTimeDialog")},
        {programming, {}, "Alterar tamanho do código", "setCodeSizeAction", key(Qt::Key_F3), showForm("CodeSizeDialog")},
        {programming, {}, {}},
        {programming, taxRates, "Tabela", "programAllTaxRatesAction", {}, showForm("AllTaxRatesDialog")},
        {programming, taxRates, "Individual", "programTaxRateAction", key(Qt::Key_F5), showForm("TaxRateDialog")},
        {programming, payments, "Tabela", "programAllPaymentTypesAction", {}, showForm("AllPaymentTypesDialog")},
        {programming, payments, "Individual", "programPaymentTypeAction", key(Qt::Key_F6), showForm("PaymentTypeDialog")},
        {programming, nonFiscal, "Tabela", "programAllNonFiscalDocumentsAction", {}, showForm("AllNonFiscalDocumentsDialog")},
        {programming, nonFiscal, "Individual", "programNonFiscalDocumentAction", key(Qt::Key_F7), showForm("NonFiscalDocumentDialog")},
        {programming, {}, "Programar cabeçalho", "programHeaderAction", key(Qt::Key_F8), showForm("HeaderDialog")},
        {programming, {}, "Alterar codificação do GT", "setGrandTotalCodeAction", key(Qt::Key_F9), showForm("GrandTotalCodeDialog")},

        {receipt, {}, "&Vender item fiscal", "sellItemAction", key(Qt::Key_Insert),
         whenFormExists("ItemSaleDialog", [this] { startFiscalSale(); })},
        {receipt, {}, "Cancela cupom", "cancelLastReceiptAction", {}, operation(O::CancelLastReceipt)},
        {receipt, {}, "Cancela venda", "cancelSaleAction", key(Qt::Key_F12), operation(O::CancelSale)},
        {receipt, {}, {}},
        {receipt, {}, "&Desconto em item", "discountItemAction", key(Ctrl | Qt::Key_D), showForm("ItemDiscountDialog")},
        {receipt, {}, "&Cancelamento de item", "cancelItemAction", key(Ctrl | Qt::Key_Insert), showForm("ItemCancellationDialog")},
        {receipt, {}, {}},
        {receipt, {}, "&Alteração de subtotal", "adjustSubtotalAction", key(Alt | Qt::Key_Backspace), showForm("SubtotalAdjustmentDialog")},
        {receipt, {}, "&Pagamento", "payAction", key(Ctrl | Qt::Key_P), showForm("PaymentDialog")},
        {receipt, {}, "&Finaliza venda", "finishSaleAction", key(Ctrl | Qt::Key_F), operation(O::FinishSale)},
        {receipt, {}, {}},
        {receipt, {}, "CNF vinculado", "linkedReceiptAction", {}, showForm("LinkedReceiptDialog")},
        {receipt, {}, "CNF não vinculado", "nonFiscalSaleAction", {},
         whenFormExists("NonFiscalSaleDialog", [this] { startNonFiscalSale(); })},

        {generic, {}, "&Autenticação", "authenticateAction", key(Ctrl | Qt::Key_A), showForm("AuthenticationDialog")},
        {generic, {}, "Avanço de &linha", "lineFeedAction", key(Ctrl | Qt::Key_L), [this] { printLineFeed(); }},
        {generic, {}, "Abertura da &gaveta", "openDrawerAction", key(Ctrl | Qt::Key_G), [this] { openDrawer(); }},
        {generic, {}, {}},
        {generic, {}, "Linhas co&merciais", "commercialLinesAction", key(Ctrl | Qt::Key_Y), showForm("CommercialLinesDialog")},
        {generic, {}, "&Informações do cliente", "clientInfoAction", key(Ctrl | Qt::Key_I), showForm("ClientInfoDialog")},
        {generic, {}, "&Transferência de pagamento", "transferPaymentAction", key(Ctrl | Qt::Key_T), showForm("TransferDialog")},
        {generic, {}, {}},
        {generic, {}, "Che&ques", "chequesAction", key(Ctrl | Qt::Key_Q), showForm("ChequesDialog")},

        {homologation, {}, "Configurar cabeçalho", "headerLayoutAction", {}, showForm("HeaderLayoutDialog")},
        {homologation, {}, "Auto venda FISCAL", "autoFiscalSaleAction", {}, showForm("AutoSaleDialog")},
        {homologation, {}, "Auto venda NÃO FISCAL", "autoNonFiscalSaleAction"}, // no such procedure: shown disabled
        {homologation, {}, "Auto cancelamento global", "autoCancellationAction", {}, showForm("AutoCancellationDialog")},
        {homologation, {}, "Auto pagamento global", "globalPaymentAction", {}, showForm("GlobalPaymentDialog")},

        {support, {}, "Roteiro de intervenção", "interventionScriptAction", {}, showForm("ScriptDialog")},
        {support, {}, {}},
        {support, {}, "Códigos de erro", "errorCodesAction", {}, [this] { openErrorList(); }},
        {support, {}, {}},
        {support, {}, "Modo DEBUG", "debugModeAction", {}, [this] { switchDebugMode(); }},
        {support, {}, "Opções avançadas", "advancedOptionsAction", {}, showForm("TechnicalDialog")},
        {support, {}, {}},
        {support, {}, "Versão da DLL", "libraryVersionAction", {}, [this] { showLibraryVersion(); }},
    });
    // clang-format on
    findChild<QAction*>(QStringLiteral("debugModeAction"))->setCheckable(true);
}

// Gives back the command unchanged when the registry knows the form, and an empty function
// otherwise, which buildMenuBar shows as a disabled item.
std::function<void()> MainWindow::whenFormExists(const QString& className,
                                                 std::function<void()> command) const {
    return m_registry.knows(className) ? std::move(command) : std::function<void()>();
}

// The form is looked up by name when the item is chosen, not when the menu is built, because at
// that time the dialogs are only planned.
std::function<void()> MainWindow::showForm(const QString& className) {
    return whenFormExists(className, [this, className] { m_registry.show(className); });
}

// Several items share OperatorDialog and differ only in this code: "Leitura X" stores ReadingX,
// "Cancela venda" stores CancelSale. The code is therefore stored at each click and before the
// dialog is shown; stored while the menu is built, the last row would decide for them all.
std::function<void()> MainWindow::operation(int32_t code) {
    return whenFormExists(QStringLiteral("OperatorDialog"), [this, code] {
        m_values.OperationCode = code;
        m_registry.show(QStringLiteral("OperatorDialog"));
    });
}

// Runs at later activations too, not only the first, so coming back to the window reads the
// printer's state again and the sale commands decide on a recent value. The flag and the creation
// turns come before the port question, which waits for the operator.
void MainWindow::onActivation() {
    m_activated = true;
    startCreationTurns();
    if (!m_portChosen)
        askForPort();
    for (QLabel* line : statusLines())
        line->show();
    ui->portLabel->setText(m_portText);
    refreshBanner();
}

void MainWindow::askForPort() {
    const auto answer = m_dialogs.confirm(
        this, QStringLiteral("Este programa irá usar a COM1 para se comunicar com a impressora."
                             "No entanto, se você desejar, pode mudar para a COM2. Deseja mudar?"));
    if (answer == Dialogs::Answer::Closed)
        return; // asked again at the next activation
    const bool com2 = answer == Dialogs::Answer::Yes;
    // The library takes 0 for COM1 and 1 for COM2, one less than the number in the port's name.
    const int32_t result = m_printer.ChangePort(com2 ? 1 : 0);
    // Set before the result is examined, so a port that fails to respond also counts as chosen and
    // the question is not repeated. It also precedes the error message, whose closing may activate
    // this window again.
    m_portChosen = true;
    if (result != 0) {
        m_dialogs.message(this, QStringLiteral("Ocorreu um problema de comunicação com a "
                                               "impressora. Erro informado: %1")
                                    .arg(result));
        m_portText = QStringLiteral("A porta selecionada não responde");
        return;
    }
    m_portText = com2 ? QStringLiteral("Porta COM2 sendo utilizada")
                      : QStringLiteral("Porta COM1 sendo utilizada");
}

// Reads the printer's state into PrinterState and the banner.
void MainWindow::refreshBanner() {
    // Each early return below leaves PrinterState as it was, so after a failed reading the sale
    // commands still work from the last state that was read.
    const StatusText status = m_printer.ecfStatusImp();
    if (status.isError()) {
        const QString digits = status.errorDigits();
        const auto code = toInt32(digits);
        if (!code) {
            m_dialogs.conversionError(this, digits);
            return;
        }
        m_dialogs.errorReport(this, *code);
        // The label shows the digits as the status text gave them, while the report takes the
        // converted number.
        ui->bannerLabel->setText(QStringLiteral("em estado desconhecido devido ao erro ") + digits);
        return;
    }
    ui->bannerLeadLabel->setText(QStringLiteral("Neste momento, a impressora está: "));
    const QString digits = status.field(3, 3);
    const auto state = toInt32(digits);
    if (!state) {
        m_dialogs.conversionError(this, digits);
        return;
    }
    // Stored before the banner is looked up, because the sale commands need the number even for a
    // state that bannerText does not name.
    m_values.PrinterState = *state;
    if (const auto banner = bannerText(*state))
        ui->bannerLabel->setText(*banner);
}

// Works from the state of the last activation and does not ask the printer again. State 113 shows
// the refusal and ends; state 0 or 100 prints the header and then opens the dialog; state 65 opens
// it at once.
void MainWindow::startFiscalSale() {
    if (const auto refusal = saleRefusal(m_values.PrinterState)) {
        m_dialogs.message(this, *refusal);
        return;
    }
    if (saleNeedsHeader(m_values.PrinterState)) {
        const int32_t result = m_printer.ecfImpCab(m_values.HeaderOptions);
        if (result != 0)
            m_dialogs.errorReport(this, result);
    }
    m_registry.show(QStringLiteral("ItemSaleDialog"));
}

// Takes the same decisions as startFiscalSale, but after the header it also has to begin the
// non-fiscal receipt.
void MainWindow::startNonFiscalSale() {
    if (const auto refusal = saleRefusal(m_values.PrinterState)) {
        m_dialogs.message(this, *refusal);
        return;
    }
    if (saleNeedsHeader(m_values.PrinterState)) {
        const int32_t header = m_printer.ecfImpCab(m_values.HeaderOptions);
        if (header != 0) {
            // The receipt is begun only after ecfImpCab has returned 0. A header result of 5 is
            // shown as "Retorno: 5" and ecfInicCupomNFiscal is not called; if the header succeeds
            // and the second call gives 5, errorReport gets the 5.
            showReturn(header);
        } else if (const int32_t begun = m_printer.ecfInicCupomNFiscal(1); begun != 0) {
            m_dialogs.errorReport(this, begun);
        }
    }
    m_registry.show(QStringLiteral("NonFiscalSaleDialog"));
}

// Speaks only on failure: a result of 0 shows nothing, as in openDrawer.
void MainWindow::printLineFeed() {
    if (const int32_t result = m_printer.ecfLineFeed(1, 5); result != 0)
        showReturn(result);
}

void MainWindow::openDrawer() {
    if (const int32_t result = m_printer.ecfAbreGaveta(); result != 0)
        showReturn(result);
}

// Finds its item by the object name given in buildMenu's table. The two strings must match, since
// findChild returns null for a name it does not find and the result is used unchecked.
void MainWindow::switchDebugMode() {
    // The check mark follows the last switch sent to the library; the action toggled it already.
    auto* item = findChild<QAction*>(QStringLiteral("debugModeAction"));
    if (item->isChecked()) {
        m_printer.dllActiveDebug(1);
        m_dialogs.message(this, QStringLiteral("DEBUG ATIVADO..."));
    } else {
        m_printer.dllActiveDebug(0);
        m_dialogs.message(this, QStringLiteral("DEBUG DESATIVADO..."));
    }
}

void MainWindow::showLibraryVersion() {
    m_dialogs.message(this, m_printer.ecfDLLVersion(1).text());
}

void MainWindow::openErrorList() {
    // errorListFile returns the bare file name when it finds no list, so a missing list also
    // reaches the viewer call and is answered through its result. The switch names its cases
    // without a default, which lets a compiler warn when OpenResult gains a value.
    switch (m_dialogs.openInTextViewer(errorListFile(QCoreApplication::applicationDirPath()))) {
    case Dialogs::OpenResult::Opened:
        break;
    case Dialogs::OpenResult::FileNotFound:
    // A missing viewer gives the same text as a missing file.
    case Dialogs::OpenResult::ViewerMissing:
        m_dialogs.message(this,
                          QStringLiteral("VELTRONA: Falhou pois retornou ERROR_FILE_NOT_FOUND"));
        break;
    case Dialogs::OpenResult::PathNotFound:
        m_dialogs.message(this,
                          QStringLiteral("VELTRONA: Falhou pois retornou ERROR_PATH_NOT_FOUND"));
        break;
    }
}

// Shows the bare number, where errorReport is handed the code to report; callers use it after
// testing that the result is not 0.
void MainWindow::showReturn(int32_t result) {
    m_dialogs.message(this, QStringLiteral("Retorno: %1").arg(result));
}

// Reached from the title bar and from "Sair do programa", since that item calls close(). Quitting
// explicitly ends the event loop even while a dialog is still open, when Qt would not yet count
// the last window as closed.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QApplication::quit(); // the dialogs go with the main window, visible or not
}
