#include "tests/e2e/e2e.h"
#include "tests/support/activation.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"
#include "tests/tools/settingsdir.h"
#include "tools/accesscode.h"

#include "app/mainwindow.h"
#include "driver/cp1252.h"
#include "driver/libraryprinter.h"
#include "shell/form.h"
#include "shell/formregistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const ProgrammingDialogs[] = {"DateTimeDialog", "HeaderDialog", "TaxRateDialog",
                                          "PaymentTypeDialog", "NonFiscalDocumentDialog"};

} // namespace

// The tools against the real driver library, in a working folder of the virtual printer's own.
class ToolsEndToEnd : public EndToEnd {
protected:
    // The technician's control panel of the virtual printer.
    static void intervention(bool on) {
        QFile panel(QStringLiteral("tarvik_controle.txt"));
        ASSERT_TRUE(panel.open(QIODevice::WriteOnly | QIODevice::Truncate));
        panel.write(on ? "intervencao=1\n" : "intervencao=0\n");
    }
    // The operator comes from another window of the program and picks the menu item.
    QWidget* open(const char* item, const char* form) {
        QWidget elsewhere;
        EXPECT_TRUE(activate(&elsewhere));
        return EndToEnd::open(item, form);
    }
    static void press(QWidget* form, const char* button) { clickOn(form, button); }
    std::string shown() const { return dialogs.shown.join(", ").toStdString(); }
};

TEST_F(ToolsEndToEnd, AutomaticSaleThenGlobalPaymentCompleteAReceipt) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(printer->ecfImpCab(0), 0); // the operator opens the receipt beforehand
    QWidget* sale = open("autoFiscalSaleAction", "AutoSaleDialog");
    press(sale, "runButton");
    // Positions 6 to 15 of a printer out of the box are free: warned in the dialog, no report.
    ASSERT_TRUE(dialogs.shown.isEmpty()) << shown();

    // The sale's subtotal shared over the five active types, one payment each, the last one
    // making up what the shares leave: paid exactly, no change.
    const StatusText sold = printer->ecfInfosCupom(1);
    const QString subtotal = sold.field(1, 21);
    QWidget* pay = open("globalPaymentAction", "GlobalPaymentDialog");
    press(pay, "runButton");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << shown();
    const StatusText paid = printer->ecfStatusImp();
    EXPECT_EQ(paid.field(3, 3), "124") << paid.text().toStdString(); // fully paid
    EXPECT_EQ(printer->ecfInfosCupom(1).field(22, 21), subtotal) << subtotal.toStdString();

    QWidget* finish = open("finishSaleAction", "OperatorDialog");
    press(finish, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << shown();
    EXPECT_EQ(printer->ecfStatusCupom(1).field(5, 1), "2"); // no receipt open
    const QString roll = paperRoll();
    EXPECT_EQ(roll.count(QStringLiteral("AUTO EMISSAO DE ITENS")), 9) << roll.toStdString();
    for (int position = 0; position < 5; ++position) // each active type took its share
        EXPECT_NE(printer->ecfStatusPayTypes(position).field(25, 20).trimmed(), "0,00") << position;
}

TEST_F(ToolsEndToEnd, GlobalCancellationEmptiesTheReceipt) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(printer->ecfImpCab(0), 0);
    QWidget* sale = open("autoFiscalSaleAction", "AutoSaleDialog");
    press(sale, "runButton");
    QWidget* cancel = open("autoCancellationAction", "AutoCancellationDialog");
    press(cancel, "runButton");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << shown(); // item 10 does not exist: a quiet end
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(printer->ecfCancVenda(QStringLiteral("Calvora4")), 0);
}

TEST_F(ToolsEndToEnd, TheGuardCodeIsTheOneThePrinterChecks) {
    ASSERT_NO_FATAL_FAILURE(start());
    SettingsFolder settings;
    ASSERT_TRUE(accesscode::store(QStringLiteral("vultiro"), 1000));
    intervention(true);
    QWidget* technical = open("advancedOptionsAction", "TechnicalDialog");
    QTest::keyClicks(in<QLineEdit>(technical, "accessCodeEdit"), "vultiro");
    press(technical, "unlockButton");
    for (const char* serial : {"1234567890", "8765432109", "00000000"}) {
        SCOPED_TRACE(serial);
        auto* edit = in<QLineEdit>(technical, "serialEdit");
        edit->clear();
        QTest::keyClicks(edit, serial);
        press(technical, "recordButton");
        EXPECT_TRUE(dialogs.shown.isEmpty()) << shown();
    }
    const StatusText equipment = printer->ecfStatusEquipo();
    EXPECT_TRUE(equipment.text().contains("00000000")) << equipment.text().toStdString();

    // Outside an intervention the printer refuses the recording itself.
    intervention(false);
    press(technical, "recordButton");
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 101"}));
}

TEST_F(ToolsEndToEnd, TheInterventionScriptRunsEveryStep) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const char* name : ProgrammingDialogs) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window->registry().find(name));
    }
    // The technician closes each programming dialog as it comes up, as its close box does,
    // leaving the printer's tables as they came out of the box.
    QStringList programmed;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        for (const char* name : ProgrammingDialogs) {
            Form* dialog = window->registry().find(name);
            if (!dialog || !dialog->isVisible())
                continue;
            programmed << name;
            dialog->close();
        }
    });
    operatorHand.start(10);
    // ... and takes the printer out of the intervention when the script asks for it.
    dialogs.onMessage = [](const QString& text) {
        if (text.startsWith(QStringLiteral("Caso o ECF")))
            intervention(false);
    };

    intervention(true);
    QWidget* script = open("interventionScriptAction", "ScriptDialog");
    auto* steps = in<QListWidget>(script, "stepsList");
    steps->setFocus();
    QTest::keyClick(steps, Qt::Key_Home);
    for (int step = 0; step < steps->count(); ++step) {
        QTest::keyClick(steps, Qt::Key_Space);
        QTest::keyClick(steps, Qt::Key_Down);
    }
    press(script, "startButton");
    operatorHand.stop();

    EXPECT_EQ(programmed, QStringList({"DateTimeDialog", "HeaderDialog", "TaxRateDialog",
                                       "PaymentTypeDialog", "NonFiscalDocumentDialog"}));
    // No error report from the first step to the fiscal memory reading.
    EXPECT_EQ(dialogs.take(),
              QStringList({QString::fromUtf8("message: Caso o ECF esteja em intervenção técnica, "
                                             "retire-o desta condição agora."),
                           QString::fromUtf8("message: Operação concluída.")}));

    dialogs.saveAnswers.push_back(QStringLiteral("operLOG.txt"));
    press(script, "saveLogButton");
    ASSERT_TRUE(dialogs.shown.filter("errorMessage").isEmpty()) << shown();
    QFile saved(QStringLiteral("operLOG.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString log = cp1252::decode(saved.readAll());
    for (const char* line : {": Ajustando data e hora",
                             ": Programando usuário",
                             ": Programando alíquotas",
                             ": Programando pagamentos",
                             ": Programando comprovantes não fiscais",
                             ": Imprimindo Leitura X",
                             ": Verificando pagamentos",
                             ": Print Header",
                             ": Venda de item (0)",
                             ": Pagamento (0)",
                             ": Linhas Comerciais",
                             ": Finalizando o cupom",
                             ": Canc. item (1)",
                             ": Cancelando o cupom",
                             ": Pesquisando CNFs...",
                             ": *** CNFs simples ***",
                             ": Inicia CNF",
                             ": Pagamento...",
                             ": Finalizando...",
                             ": *** CNFs vinculados ***",
                             ": Emitindo vinculado",
                             ": Leitura X",
                             ": Reducao Z",
                             ": Processo terminado"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line) + "\r\n")) << line << "\n"
                                                                    << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromUtf8("indisponível")));
    // Every active payment type took its share of the complete receipt; each linked type of the
    // printer issued its receipt.
    EXPECT_TRUE(log.contains(QStringLiteral(": Pagamento (4)\r\n"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral(": Emitindo vinculado")), 3) << log.toStdString();
    // Nothing was left owed, the day was closed and the fiscal memory read.
    for (int entry = 0; entry < 30; ++entry)
        EXPECT_EQ(printer->ecfStatusVincs(entry).field(1, 1), "N") << entry;
    EXPECT_EQ(printer->ecfStatusImp().field(3, 3), "115");
    const QString roll = paperRoll();
    for (const char* printed : {"REDUCAO Z", "LEITURA DA MEMORIA FISCAL"})
        EXPECT_TRUE(roll.contains(QString::fromLatin1(printed))) << printed;
}
