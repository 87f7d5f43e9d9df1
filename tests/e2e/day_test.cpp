/*
 * Drives the main window by its menu commands and checks what the operator gets: message boxes,
 * the banner and the paper roll. One test walks through a day in order, from the port question
 * over the X reading and Z reduction to the refusals after closing; the others cover the debug log
 * and an off-line printer. Returning to the main window refreshes the banner, so that step
 * precedes each banner check, and dialogs.take() collects the boxes shown since the previous take.
 */
#include "tests/e2e/e2e.h"
#include "tests/support/popups.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// The operator confirms the report or closing that the menu item opened.
void confirm(QWidget* opera) {
    // A null dialog ends this helper before findChild is called on it; the calling test still
    // carries on.
    ASSERT_TRUE(opera);
    ASSERT_TRUE(waitForActivation(opera));
    clickButton(opera->findChild<QPushButton*>("okButton"));
}

} // namespace

TEST_F(EndToEnd, AFreshPrinterReadsXAndClosesTheDay) {
    // Queued beforehand, because the port question comes up during the first return to the main
    // window. No keeps COM1.
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    EXPECT_EQ(dialogs.take(), QStringList({QString::fromUtf8(
                                  "confirm: Este programa irá usar a COM1 para se comunicar com a "
                                  "impressora.No entanto, se você desejar, pode mudar para a COM2. "
                                  "Deseja mudar?")}));
    EXPECT_EQ(window->findChild<QLabel*>("portLabel")->text(), "Porta COM1 sendo utilizada");
    EXPECT_EQ(window->findChild<QLabel*>("bannerLeadLabel")->text(),
              QString::fromUtf8("Neste momento, a impressora está: "));
    EXPECT_EQ(banner(), "livre");

    QWidget* opera = window->registry().find("OperatorDialog");
    choose("readingXAction");
    ASSERT_TRUE(waitForActivation(opera));
    EXPECT_EQ(child<QLabel>("OperatorDialog", "questionLabel")->text(),
              QString::fromUtf8("Você confirma a impressão de uma leitura X?"));
    confirm(opera);
    EXPECT_TRUE(dialogs.take().isEmpty()) << "the X reading was refused";
    EXPECT_FALSE(opera->isVisible());

    backToMainWindow();
    choose("reductionZAction");
    confirm(opera);
    EXPECT_TRUE(dialogs.take().isEmpty()) << "the Z reduction was refused";

    const QString roll = paperRoll();
    EXPECT_TRUE(roll.contains("LEITURA X")) << roll.toStdString();
    // indexOf gives -1 for a missing text, so this also fails when the Z reduction was not printed
    // at all.
    EXPECT_LT(roll.indexOf("LEITURA X"), roll.indexOf("REDUCAO Z")) << roll.toStdString();

    backToMainWindow();
    EXPECT_EQ(banner(), QString::fromUtf8("com o fechamento do dia já feito"));
    // The same number comes back below as the error report when a second reduction is tried.
    EXPECT_EQ(window->values().PrinterState, 115);

    // A second Z reduction the same day is the printer's to refuse.
    choose("reductionZAction");
    confirm(opera);
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 115"}));

    // And a sale cannot start.
    backToMainWindow();
    choose("sellItemAction");
    EXPECT_EQ(dialogs.take(),
              QStringList({QString::fromUtf8("message: O fechamento do dia corrente já foi "
                                             "realizado. A impressora não pode realizar vendas "
                                             "neste estado.")}));
}

TEST_F(EndToEnd, DebugLoggingWritesTheProtocolLog) {
    ASSERT_NO_FATAL_FAILURE(start());
    choose("debugModeAction");
    // The command toggles logging, so this call must sit between the two choices to be recorded.
    printer->ecfStatusImp();
    choose("debugModeAction");
    QFile log("zul_xlog.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("ecfStatusImp")) << text.constData();
    EXPECT_EQ(dialogs.take(),
              QStringList({"message: DEBUG ATIVADO...", "message: DEBUG DESATIVADO..."}));

    choose("libraryVersionAction");
    const QStringList shown = dialogs.take();
    ASSERT_EQ(shown.size(), 1);
    // Longer than the bare prefix means that some version text was shown.
    EXPECT_GT(shown[0].size(), QString("message: ").size());
}

TEST_F(EndToEnd, APrinterOffLineIsReportedAndTheBannerSaysWhy) {
    QFile panel("tarvik_controle.txt"); // what `tarvikctl linha off` writes
    ASSERT_TRUE(panel.open(QIODevice::WriteOnly));
    panel.write("fora_de_linha=1\n");
    panel.close();

    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    // mid(1) skips the port question, which is shown first.
    EXPECT_EQ(dialogs.take().mid(1), QStringList({"errorReport: 4"}));
    EXPECT_EQ(window->findChild<QLabel*>("bannerLeadLabel")->text(), "");
    // Error 4 is padded to three digits here, unlike in the error report.
    EXPECT_EQ(banner(), "em estado desconhecido devido ao erro 004");

    // Back on line, the next return to the main window reads the state again.
    ASSERT_TRUE(QFile::remove("tarvik_controle.txt"));
    backToMainWindow();
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_EQ(banner(), "livre");
}
