// Calvora against the virtual printer served by tarvikd on a pseudo-terminal: the library finds
// the device through TARVIK_COM1, set before the library is first used.
#include "tests/e2e/e2e.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"
#include "tests/tarvikd/daemon.h"

#include "driver/cp1252.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <cstdlib>

class DeviceEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_device.isValid());
        ASSERT_TRUE(m_daemon.start(m_device.path().toStdString()));
        ::setenv("TARVIK_COM1", m_daemon.terminal().c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(EndToEnd::SetUp());
    }
    void TearDown() override {
        EndToEnd::TearDown();
        ::unsetenv("TARVIK_COM1");
        m_daemon.stop();
    }

    void sell(QWidget* itemSale, const char* description, const char* price) {
        ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(itemSale, "descriptionEdit"), description));
        ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(itemSale, "unitPriceEdit"), price));
        ASSERT_TRUE(pickFromList(in<QComboBox>(itemSale, "taxRateList"), 0));
        clickOn(itemSale, "sellButton");
        EXPECT_TRUE(dialogs.shown.isEmpty())
            << description << ": " << dialogs.shown.join(", ").toStdString();
    }
    void payAndFinish() {
        QWidget* payment = open("payAction", "PaymentDialog");
        ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(payment, "amountEdit"), "5000"));
        clickOn(payment, "okButton");
        QWidget* opera = open("finishSaleAction", "OperatorDialog");
        clickOn(opera, "okButton");
        ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    }
    QString deviceRoll() const {
        QFile roll(m_device.filePath(QStringLiteral("tarvik_bobina.txt")));
        return roll.open(QIODevice::ReadOnly) ? cp1252::decode(roll.readAll()) : QString();
    }

    RunningDaemon m_daemon;

private:
    QTemporaryDir m_device;
};

TEST_F(DeviceEndToEnd, AReceiptIsPrintedByTheDevice) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    ASSERT_EQ(banner(), "livre");
    dialogs.take();

    QWidget* itemSale = open("sellItemAction", "ItemSaleDialog");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << "the header was refused";
    sell(itemSale, "ARROZ 5KG", "1000");
    // The answer to this sale is lost on the line: the library asks again and the device
    // answers from memory, so the operator sees nothing and the item is sold once.
    ASSERT_EQ(m_daemon.order("falha descartar 10"), "ok\n");
    sell(itemSale, "FEIJAO 1KG", "800");
    EXPECT_EQ(printer->ecfStatusNumItens().field(1, 3), "002");
    ASSERT_NO_FATAL_FAILURE(payAndFinish());

    EXPECT_EQ(printer->ecfStatusCupom(1).field(5, 1), "2"); // no receipt open
    const QString roll = deviceRoll();
    for (const char* printed : {"ARROZ 5KG", "FEIJAO 1KG", "TROCO"}) {
        SCOPED_TRACE(printed);
        EXPECT_TRUE(roll.contains(printed)) << roll.toStdString();
    }
    EXPECT_EQ(roll.count("FEIJAO 1KG"), 1);
    // Calvora's working folder holds no printer of its own.
    EXPECT_TRUE(paperRoll().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("tarvik_estado.txt")));
    EXPECT_EQ(m_daemon.counter("repetidos"), 1u);
    EXPECT_GT(m_daemon.counter("executados"), 5u);

    backToMainWindow();
    EXPECT_EQ(banner(), QString::fromUtf8("em período de venda"));
}
