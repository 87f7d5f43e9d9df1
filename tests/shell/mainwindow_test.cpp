/*
 * Drives the main window as an operator would, by activating it and choosing menu items, and
 * compares the calls that reach the fake printer and the boxes that are shown. Coming back to the
 * window settles the port question and reads the printer's state; that state then decides whether
 * a sale command prints a header, is refused or does nothing. Later tests cover the remaining
 * commands, the menu's structure and names, and which kinds of activation read the printer.
 * Expected call lists are exact, so a test clears or takes what earlier steps recorded before it
 * checks the next one.
 */
#include "app/banner.h"
#include "app/mainwindow.h"
#include "shell/form.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/workdir.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Answer = Dialogs::Answer;

// Adds a second window to the shared fixture, so that a test can leave the main window and return
// to it.
struct Fixture : MainWindowFixture {
    Fixture() {
        printer.calls.clear(); // creation switches debug logging off; tests look past it
    }
    QWidget elsewhere; // another window of the program

    // The operator comes back to the main window from another window of the program.
    void activate() {
        // The other window comes first because activating a window that is already active changes
        // nothing. The leading :: is needed: inside this method the plain name would find the
        // method itself. The ASSERTs leave only this method, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(::activate(&elsewhere));
        ASSERT_TRUE(::activate(&window));
    }
    QString label(const char* name) { return window.findChild<QLabel*>(name)->text(); }
};

// Entries in the dialogs' log begin with the kind of box, such as "confirm: ", "message: " or
// "errorReport: ", so a comparison covers the kind as well as the text.
const QString kPortQuestion = QString::fromUtf8(
    "confirm: Este programa irá usar a COM1 para se comunicar com a impressora.No entanto, se "
    "você desejar, pode mudar para a COM2. Deseja mudar?");
// Ends in a space because the state follows it in a label of its own.
const QString kPrefix = QString::fromUtf8("Neste momento, a impressora está: ");

} // namespace

// Builds the window by hand, since Fixture clears the very call that is expected here.
TEST(MainWindow, CreationSwitchesDebugOffAndStartsBlank) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window(printer, dialogs);
    EXPECT_EQ(printer.calls, QStringList({"dllActiveDebug(0)"}));
    EXPECT_EQ(window.windowTitle(), "Calvora 5.1");
    // These stay blank until the window is first activated, when the port is chosen and the state
    // is read.
    for (const char* name : {"bannerLeadLabel", "bannerLabel", "portLabel"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(window.findChild<QLabel*>(name)->text(), "");
    }
    EXPECT_EQ(window.findChild<QLabel*>("versionLabel")->text(), QString::fromUtf8("Versão 5.1"));
    EXPECT_EQ(window.values().HeaderOptions, 0);
    EXPECT_EQ(window.values().PrinterState, 0);
}

// The answer picks the argument of ChangePort, 0 for COM1 and 1 for COM2, and the label names the
// port chosen.
TEST(MainWindow, PortQuestionIsAnsweredOncePerRun) {
    struct Case {
        Answer answer;
        const char* call;
        const char* portText;
    } cases[] = {
        {Answer::No, "ChangePort(0)", "Porta COM1 sendo utilizada"},
        {Answer::Yes, "ChangePort(1)", "Porta COM2 sendo utilizada"},
    };
    for (const Case& c : cases) {
        // A new window for each case, because a window that has its answer does not ask again.
        Fixture f;
        f.dialogs.confirmAnswers.push_back(c.answer);
        f.printer.alwaysAnswer("ecfStatusImp", "00000111");
        ASSERT_NO_FATAL_FAILURE(f.activate());
        EXPECT_EQ(f.dialogs.take(), QStringList({kPortQuestion}));
        // The port is set before the status is read, so the first reading already goes through the
        // chosen port.
        EXPECT_EQ(f.printer.calls, QStringList({c.call, "ecfStatusImp()"}));
        EXPECT_EQ(f.label("portLabel"), c.portText);

        ASSERT_NO_FATAL_FAILURE(f.activate()); // not asked again
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        // Two calls from the first activation and one more status reading from the second;
        // ChangePort is not repeated.
        EXPECT_EQ(f.printer.calls.size(), 3);
    }
}

// A port counts as chosen even if ChangePort fails: the failure is shown once, the label says so,
// and later activations do not ask again.
TEST(MainWindow, APortThatDoesNotAnswerIsReported) {
    Fixture f;
    f.printer.alwaysAnswer("ecfStatusImp", "00000111");
    // A result other than 0 is a failure, and its number ends up at the end of the message.
    f.printer.willReturn("ChangePort", 4);
    f.dialogs.confirmAnswers.push_back(Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(f.dialogs.take(),
              QStringList({kPortQuestion,
                           QString::fromUtf8("message: Ocorreu um problema de comunicação com a "
                                             "impressora. Erro informado: 4")}));
    EXPECT_EQ(f.label("portLabel"), QString::fromUtf8("A porta selecionada não responde"));
    ASSERT_NO_FATAL_FAILURE(f.activate()); // the choice was made; the question does not come back
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Closing the box is neither yes nor no: the port is left alone and its label stays blank, but the
// status is read all the same.
TEST(MainWindow, PortQuestionClosedWithoutAnswerComesBack) {
    Fixture f;
    f.printer.alwaysAnswer("ecfStatusImp", "00000111");
    f.dialogs.confirmAnswers = {Answer::Closed, Answer::No};
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusImp()"}));
    EXPECT_EQ(f.label("portLabel"), "");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    // The log was not taken after the first activation, so both questions are still in it.
    EXPECT_EQ(f.dialogs.take(), QStringList({kPortQuestion, kPortQuestion}));
    // mid(1) skips the status reading of the first activation, which was checked above.
    EXPECT_EQ(f.printer.calls.mid(1), QStringList({"ChangePort(0)", "ecfStatusImp()"}));
    EXPECT_EQ(f.label("portLabel"), "Porta COM1 sendo utilizada");
}

// The state is the number in the third to fifth characters of the status text: "01065100" holds
// "065", which gives 65 and the banner "em venda". The last case ends right after those digits and
// must still be understood.
TEST(MainWindow, BannerShowsTheStateAtEachActivation) {
    struct Case {
        const char* status;
        int32_t state;
        QString banner;
    } cases[] = {
        {"00000111", 0, "livre"},
        {"01065100", 65, "em venda"},
        {"01090111", 90, "com cupom aberto"},
        {"01099111", 99, QString::fromUtf8("em intervenção técnica")},
        {"01100111", 100, QString::fromUtf8("em período de venda")},
        {"01113111", 113, "esperando fechamento"},
        {"01115111", 115, QString::fromUtf8("com o fechamento do dia já feito")},
        {"01122111", 122, QString::fromUtf8("em relatório")},
        {"01123111", 123, "em pagamento"},
        {"01124111", 124, "em linha comercial"},
        {"01115", 115, QString::fromUtf8("com o fechamento do dia já feito")}, // short text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new window for each status, so that a banner left over from the case before cannot
        // make this one pass.
        Fixture f;
        ASSERT_NO_FATAL_FAILURE(f.start(c.status));
        EXPECT_EQ(f.label("bannerLeadLabel"), kPrefix);
        EXPECT_EQ(f.label("bannerLabel"), c.banner);
        EXPECT_EQ(f.window.values().PrinterState, c.state);
    }
}

// An unlisted number is stored as the state although the banner has no text for it. The banner
// then still shows the state before, so PrinterState and not the label tells what was read last.
TEST(MainWindow, AStateWithoutBannerKeepsTheLastOneAndNeedsNoHeader) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("01065100"));
    f.printer.willAnswer("ecfStatusImp", "01200100");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(f.label("bannerLabel"), "em venda");
    EXPECT_EQ(f.window.values().PrinterState, 200);

    // Drops the status readings, so that the empty list below speaks only of the two commands.
    f.printer.calls.clear();
    f.choose("sellItemAction");
    f.choose("nonFiscalSaleAction");
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// An answer that begins with "Erro: " carries an error number in place of a status. The report is
// opened with the number 4, while the banner keeps the digits as they came, 004.
TEST(MainWindow, ErrorAnswerAtFirstActivationIsReportedAndLeavesTheStateAlone) {
    Fixture f;
    f.dialogs.confirmAnswers.push_back(Answer::No);
    f.printer.willAnswer("ecfStatusImp", "Erro: 004");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(f.dialogs.take(), QStringList({kPortQuestion, "errorReport: 4"}));
    // The lead text is not set on this path, so the banner's sentence stands alone.
    EXPECT_EQ(f.label("bannerLeadLabel"), "");
    EXPECT_EQ(f.label("bannerLabel"), "em estado desconhecido devido ao erro 004");
    // Still the value from creation, because an error answer stores no state.
    EXPECT_EQ(f.window.values().PrinterState, 0);

    // State 0 as far as the window knows: a sale begins with the header.
    f.printer.calls.clear();
    f.choose("sellItemAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(0)"}));
}

// Text that cannot be converted changes neither state nor banner; only the conversion error is
// shown. This holds for the state digits and for the number after "Erro: ".
TEST(MainWindow, StatusDigitsThatAreNoNumberShowTheConversionError) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("01065100"));
    // The third to fifth characters are "X5 ", and the message quotes them with the trailing
    // space.
    f.printer.willAnswer("ecfStatusImp", "01X5 100");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({QString::fromUtf8("conversionError: 'X5 ' não é um valor inteiro válido.")}));
    EXPECT_EQ(f.window.values().PrinterState, 65);

    f.printer.willAnswer("ecfStatusImp", "Erro: x4");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({QString::fromUtf8("conversionError: 'x4' não é um valor inteiro válido.")}));
    // An error with a proper number would have replaced this text; a number that cannot be read
    // leaves it.
    EXPECT_EQ(f.label("bannerLabel"), "em venda");
}

// In these states both sale commands stop at a message and send nothing to the printer.
TEST(MainWindow, SalesAreRefusedInFourStates) {
    for (int32_t state : {113, 115, 123, 124}) {
        for (const char* command : {"sellItemAction", "nonFiscalSaleAction"}) {
            SCOPED_TRACE(std::to_string(state) + " " + command);
            Fixture f;
            // Builds "01113100" for 113. The states used here have three digits, so they fill the
            // state's place without padding.
            ASSERT_NO_FATAL_FAILURE(f.start(QByteArray("01") + QByteArray::number(state) + "100"));
            f.choose(command);
            // The expected text comes from the program's own saleRefusal(), which shows that the
            // right refusal is used but not how it reads. The literal after the loops pins the
            // wording for 113.
            EXPECT_EQ(f.dialogs.take(), QStringList({"message: " + *saleRefusal(state)}));
            EXPECT_TRUE(f.printer.calls.isEmpty());
        }
    }
    EXPECT_EQ(*saleRefusal(113), QString::fromUtf8("A impressora está aguardando fechamento e "
                                                   "não pode realizar vendas neste estado."));
}

// In state 100 a fiscal sale opens with the header, and a failure of the header goes to the error
// report.
TEST(MainWindow, FiscalSaleStartPrintsTheHeaderWithTheHeaderOptions) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("01100100"));
    // The options are bits in one number and are passed on as they are: 1 + 4 + 64 = 69.
    f.window.values().HeaderOptions = 1 | 4 | 64;
    f.printer.willReturn("ecfImpCab", 68);
    f.choose("sellItemAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(69)"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 68"}));

    f.printer.calls.clear();
    // State 90 is read at the next activation, so the list below holds that reading and nothing
    // from the sale command.
    f.printer.willAnswer("ecfStatusImp", "01090100");
    ASSERT_NO_FATAL_FAILURE(f.activate());
    f.choose("sellItemAction"); // a receipt is open: no header
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusImp()"}));
}

// Two calls in a fixed order: the receipt is begun only if the header was printed. The two
// failures look different, a plain message with the number for the header and the error report for
// the receipt.
TEST(MainWindow, NonFiscalSaleStartBeginsTheReceiptAfterTheHeader) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("00000100"));
    f.choose("nonFiscalSaleAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(0)", "ecfInicCupomNFiscal(1)"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // No activation lies between the attempts, so the state stays 0 and each attempt starts again
    // with the header.
    f.printer.calls.clear();
    f.printer.willReturn("ecfImpCab", 4);
    f.choose("nonFiscalSaleAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(0)"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"message: Retorno: 4"}));

    f.printer.calls.clear();
    // The header goes through this time without being set up again, because the failure prepared
    // above served only one call.
    f.printer.willReturn("ecfInicCupomNFiscal", 94);
    f.choose("nonFiscalSaleAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfImpCab(0)", "ecfInicCupomNFiscal(1)"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 94"}));
}

// Success is silent. A failure shows the bare number in a message, not in the error report that
// other commands use.
TEST(MainWindow, LineFeedAndDrawerShowARefusalAsItsNumber) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
    f.choose("lineFeedAction");
    f.choose("openDrawerAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfLineFeed(1,5)", "ecfAbreGaveta()"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    f.printer.willReturn("ecfLineFeed", 4);
    f.printer.willReturn("ecfAbreGaveta", 107);
    f.choose("lineFeedAction");
    f.choose("openDrawerAction");
    EXPECT_EQ(f.dialogs.take(), QStringList({"message: Retorno: 4", "message: Retorno: 107"}));
}

// The item starts unchecked, in line with the switch-off at creation. Each choice flips the mark,
// passes the new setting to the library as 1 or 0 and says so in a message.
TEST(MainWindow, DebugSwitchFollowsTheCheckMark) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
    QAction* debug = f.item("debugModeAction");
    EXPECT_FALSE(debug->isChecked());
    f.choose("debugModeAction");
    EXPECT_TRUE(debug->isChecked());
    f.choose("debugModeAction");
    EXPECT_FALSE(debug->isChecked());
    EXPECT_EQ(f.printer.calls, QStringList({"dllActiveDebug(1)", "dllActiveDebug(0)"}));
    EXPECT_EQ(f.dialogs.take(),
              QStringList({"message: DEBUG ATIVADO...", "message: DEBUG DESATIVADO..."}));
}

// The answer is shown as it came, with no text put in front and nothing parsed.
TEST(MainWindow, LibraryVersionIsShownUnchanged) {
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
    f.printer.willAnswer("ecfDLLVersion", "tarvik 5.1.3 (virtual)");
    f.choose("libraryVersionAction");
    EXPECT_EQ(f.printer.calls, QStringList({"ecfDLLVersion(1)"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"message: tarvik 5.1.3 (virtual)"}));
}

// The attempt to open the list is logged whatever its result, and a failure adds one message after
// it. A missing file and a missing viewer share the same text.
TEST(MainWindow, ErrorListOpensInTheViewerOrSaysWhy) {
    struct Case {
        Dialogs::OpenResult result;
        QStringList boxes;
    } cases[] = {
        {Dialogs::OpenResult::Opened, {}},
        {Dialogs::OpenResult::FileNotFound,
         {"message: VELTRONA: Falhou pois retornou ERROR_FILE_NOT_FOUND"}},
        {Dialogs::OpenResult::ViewerMissing,
         {"message: VELTRONA: Falhou pois retornou ERROR_FILE_NOT_FOUND"}},
        {Dialogs::OpenResult::PathNotFound,
         {"message: VELTRONA: Falhou pois retornou ERROR_PATH_NOT_FOUND"}},
    };
    WorkingDirectory dir;
    WorkingDirectory::write("errosecf.txt", "  4 - Impressora fora de linha ou desligada.\r\n");
    // The viewer is expected to get an absolute path, worked out from the directory current at
    // this point, so this line has to follow the setup of the working directory.
    const QString list = QDir::current().absoluteFilePath("errosecf.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.join(' ').toStdString());
        Fixture f;
        ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
        f.dialogs.openResults.push_back(c.result);
        f.choose("errorCodesAction");
        EXPECT_EQ(f.dialogs.take(), QStringList({"open: " + list}) + c.boxes);
    }
}

// These commands leave a number in the shared values, which tells the operator dialog what to ask
// and which function to call. The same seven codes appear in the operator dialog's own tests and
// must stay in step with them.
TEST(MainWindow, ReportMenuStoresTheOperationCode) {
    struct Case {
        const char* item;
        int32_t code;
    } cases[] = {{"readingXAction", 14},           {"reductionZAction", 13},
                 {"managementReadingXAction", 10}, {"managementReductionZAction", 11},
                 {"finishSaleAction", 6},          {"cancelSaleAction", 7},
                 {"cancelLastReceiptAction", 199}};
    // One window serves the whole table, since each choice overwrites the code of the one before.
    Fixture f;
    ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Checked before use, so that a misspelt name ends the test here with the trace naming it.
        ASSERT_TRUE(f.item(c.item));
        f.choose(c.item);
        EXPECT_EQ(f.window.values().OperationCode, c.code);
    }
}

// Turns the menu tree into lines of text and compares them in one go, so a missing, extra, moved
// or renamed item shows up, as does a changed shortcut.
TEST(MainWindow, MenuHasEveryItemInOrderWithItsShortcut) {
    Fixture f;
    QStringList lines;
    for (QAction* top : f.window.menuBar()->actions()) {
        lines << top->text();
        // A std::function and not a plain lambda, because the walk has to call itself for
        // submenus. Each level adds two spaces, so "Tabela" inside a submenu of a top menu is
        // indented by four.
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& indent) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) {
                    lines << indent + "-";
                } else if (a->menu()) {
                    lines << indent + a->text();
                    walk(a->menu(), indent + "  ");
                } else {
                    QString line = indent + a->text();
                    // toString() gives the portable form of a shortcut, such as "Ctrl+X", which
                    // does not vary with the system's language.
                    if (!a->shortcut().isEmpty())
                        line += " [" + a->shortcut().toString() + "]";
                    lines << line;
                }
            }
        };
        walk(top->menu(), "  ");
    }
    // Spaces and line breaks inside the raw string count, so its lines must keep this exact
    // indentation and no line may be added for looks.
    const QStringList expected = QString::fromUtf8(R"(&Relatórios
  Leitura X [Ctrl+X]
  Redução Z [Ctrl+Z]
  -
  Leitura X Gerencial
  Redução Z Gerencial
  -
  Leitura X Serial [Alt+Shift+Backspace]
  Leitura da Memória Fiscal [Ctrl+M]
  -
  Sair do programa [Ctrl+F4]
&Status
  Status da impressora [Shift+Ins]
  Status do cupom [Shift+Del]
  -
  Status das alíquotas [Shift+F5]
  Status das formas de pagamento [Shift+F6]
  Status dos comprovantes NFs [Shift+F7]
  Dados sobre o usuário [Shift+F8]
  Dados sobre o ECF [Shift+F9]
  -
  Status do troco [Shift+F10]
  Status dos CNFs vinculados [Shift+F11]
  Status do número de itens [Ctrl+Shift+F12]
&Programações
  Alterar data e hora [F2]
  Alterar tamanho do código [F3]
  -
  Cadastrar alíquotas
    Tabela
    Individual [F5]
  Tabela de pagamentos
    Tabela
    Individual [F6]
  Tabela de comprovantes NFs
    Tabela
    Individual [F7]
  Programar cabeçalho [F8]
  Alterar codificação do GT [F9]
&Cupom
  &Vender item fiscal [Ins]
  Cancela cupom
  Cancela venda [F12]
  -
  &Desconto em item [Ctrl+D]
  &Cancelamento de item [Ctrl+Ins]
  -
  &Alteração de subtotal [Alt+Backspace]
  &Pagamento [Ctrl+P]
  &Finaliza venda [Ctrl+F]
  -
  CNF vinculado
  CNF não vinculado
&Genéricos
  &Autenticação [Ctrl+A]
  Avanço de &linha [Ctrl+L]
  Abertura da &gaveta [Ctrl+G]
  -
  Linhas co&merciais [Ctrl+Y]
  &Informações do cliente [Ctrl+I]
  &Transferência de pagamento [Ctrl+T]
  -
  Che&ques [Ctrl+Q]
&Homologação
  Configurar cabeçalho
  Auto venda FISCAL
  Auto venda NÃO FISCAL
  Auto cancelamento global
  Auto pagamento global
S&uporte
  Roteiro de intervenção
  -
  Códigos de erro
  -
  Modo DEBUG
  Opções avançadas
  -
  Versão da DLL)")
                                     .split('\n');
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(f.item("autoNonFiscalSaleAction")->isEnabled());
    for (const char* working :
         {"readingXAction", "debugModeAction", "quitAction", "errorCodesAction"}) {
        SCOPED_TRACE(working);
        EXPECT_TRUE(f.item(working)->isEnabled());
    }
    // The operator's click on the disabled item does nothing.
    ASSERT_NO_FATAL_FAILURE(f.start("00000111"));
    // pickFromMenu() has to report that the pick failed; the two checks after it show that no
    // command ran behind its back.
    EXPECT_FALSE(pickFromMenu(f.item("autoNonFiscalSaleAction")));
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Tests and tools reach a command by the name of what it does ("sellItemAction"), a menu by what
// it holds ("supportMenu"): each name is given, none numbered, none shared.
TEST(MainWindow, EveryMenuAndItemIsNamedForWhatItDoes) {
    Fixture f;
    // Both patterns are anchored and allow letters only, so a name with a digit or an underscore
    // fails, as does an empty one.
    const QRegularExpression itemName(QStringLiteral("^[a-z][A-Za-z]*Action$"));
    const QRegularExpression menuName(QStringLiteral("^[a-z][A-Za-z]*Menu$"));
    QStringList names;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_TRUE(menuName.match(menu->objectName()).hasMatch())
            << menu->objectName().toStdString();
        // The entry that opens a menu bears the menu's name. It is not collected separately, or
        // the count and the check for duplicates below would see it twice.
        EXPECT_EQ(menu->menuAction()->objectName(), menu->objectName());
        names << menu->objectName();
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                walk(a->menu());
            } else if (!a->isSeparator()) {
                EXPECT_TRUE(itemName.match(a->objectName()).hasMatch())
                    << a->text().toStdString() << ": " << a->objectName().toStdString();
                names << a->objectName();
            }
        }
    };
    for (QAction* top : f.window.menuBar()->actions())
        walk(top->menu());
    // 10 menus, which are the 7 on the bar and 3 submenus, and 54 items; separators are left out.
    // A new menu or item has to be counted here and also added to the expected text of the test
    // above.
    EXPECT_EQ(names.size(), 10 + 54);
    // A set drops repeats, so equal sizes mean that no two names are the same.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QAction* sale = f.item("sellItemAction");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->text(), "&Vender item fiscal");
    QMenu* support = f.window.findChild<QMenu*>("supportMenu");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->title(), "S&uporte");
}

// Browsing the menus, or another program, is no return to the main window: the printer is not
// read. A return from a dialog is.
TEST(MainWindow, MenusAndOtherProgramsDoNotReadThePrinterAgain) {
    Fixture f;
    f.printer.alwaysAnswer("ecfStatusImp", "00000111");
    f.dialogs.confirmAnswers.push_back(Answer::No);
    // Activated directly, without a detour through another window: the first activation has to ask
    // for the port and read the state.
    ASSERT_TRUE(activate(&f.window));
    EXPECT_EQ(f.printer.calls, QStringList({"ChangePort(0)", "ecfStatusImp()"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({kPortQuestion}));
    f.printer.calls.clear();

    // A menu that opens can take the activation away and give it back when it closes, which must
    // not pass for a return of the operator.
    QMenuBar* bar = f.window.menuBar();
    for (QAction* title : bar->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        ASSERT_TRUE(openAndCloseMenu(bar, title));
        EXPECT_TRUE(f.printer.calls.isEmpty());
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }

    // The same for leaving the program altogether: no window of this program was active in
    // between, so there is nothing new to read.
    OtherProgram elsewhere;
    ASSERT_TRUE(elsewhere.enter());
    ASSERT_TRUE(activate(&f.window));
    EXPECT_TRUE(f.printer.calls.isEmpty());

    QWidget* dialog = f.window.registry().find("ItemSaleDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(activate(dialog));
    // Cleared after the dialog is active, so that whatever its activation sent to the printer is
    // not counted. What remains is the single reading caused by the return.
    f.printer.calls.clear();
    ASSERT_TRUE(activate(&f.window));
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusImp()"}));
}
