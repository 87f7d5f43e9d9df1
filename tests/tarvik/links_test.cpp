// Linked non-fiscal receipts: payments on a linked payment type leave pending entries that
// issuing the linked receipts clears.
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <string>

namespace {

class TarvikLinksTest : public WorkDirTest {
protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        setClock();
    }
    // The credit receipt linked to the card, and a receipt open with one TV at `price` cents.
    static void sellATvWithTheCardLinked(const char* price) {
        ASSERT_NO_FATAL_FAILURE(linkCreditReceiptToTheCard());
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", price, 0, "UN", "2"), 0);
    }
};

// Out of the box the linked types are linked to the receipt as a whole: a receipt paid on every
// active type owes nothing, and the day closes.
TEST_F(TarvikLinksTest, OutOfTheBoxNoPaymentOwesALinkedReceipt) {
    for (int type = 0; type < 20; ++type) {
        const std::string status = ecfStatusDocsNFs(type);
        if (status.substr(1, 1) == "S" && status.substr(26, 1) == "S") {
            EXPECT_EQ(status.substr(27, 2), "99") << type;
        }
    }
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "500", 0, "UN", "2"), 0);
    for (const char* position : {"00", "01", "02", "03", "04"}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(std::string(ecfStatusPayTypes(std::stoi(position))).substr(1, 2), "SN");
        ASSERT_EQ(ecfPagamento(0, position, "100", 0), 0);
    }
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
    EXPECT_EQ(ecfReducaoZ("OP"), 0);
}

TEST_F(TarvikLinksTest, APaymentOnALinkedTypeWaitsForItsLinkedReceipt) {
    linkCreditReceiptToTheCard();
    EXPECT_EQ(std::string(ecfStatusPayTypes(2)).substr(1, 2), "SS");
    EXPECT_EQ(std::string(ecfStatusDocsNFs(3)).substr(26, 3), "S02");

    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "125000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "25000", 0), 0);
    ASSERT_EQ(ecfPagamento(0, "02", "100000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);

    const std::string pending = ecfStatusVincs(0);
    ASSERT_EQ(pending.size(), 57u);
    EXPECT_EQ(pending.substr(0, 1), "S");
    EXPECT_EQ(pending.substr(1, 2), "02");
    EXPECT_EQ(pending.substr(3, 20), "00000000000001000,00");
    EXPECT_EQ(pending.substr(43, 6), "000001");
    EXPECT_EQ(std::string(ecfStatusVincs(1)).substr(0, 1), "N");

    EXPECT_EQ(ecfReducaoZ("OP"), 144); // the day cannot close with a receipt owed
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(ecfInicCNFVinculado("000009", "03", "100000"), 154); // no link to that receipt
    EXPECT_EQ(ecfInicCNFVinculado("000001", "02", "100000"), 94);  // type 02 is not linked
    EXPECT_EQ(ecfInicCNFVinculado("000001", "03", "100001"), 70);  // more than was paid
    ASSERT_EQ(ecfInicCNFVinculado("000001", "03", "100000"), 0);
    EXPECT_EQ(state(), 122);
    ASSERT_EQ(ecfImpLinha("VIA DO CLIENTE"), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);

    const std::string issued = ecfStatusVincs(0);
    EXPECT_EQ(issued.substr(0, 1), "N");
    EXPECT_EQ(issued.substr(51, 6), "000002"); // cleared by the linked receipt COO 2
    EXPECT_EQ(std::string(ecfStatusDocsNFs(3)).substr(29, 6), "000001");
    EXPECT_EQ(ecfReducaoZ("OP"), 0);
}

TEST_F(TarvikLinksTest, FinishingWithACountLinksTheWholeReceipt) {
    sellSimpleReceipt();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "2000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "2000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "01"), 0);
    const std::string pending = ecfStatusVincs(0);
    EXPECT_EQ(pending.substr(0, 3), "S99");
    EXPECT_EQ(pending.substr(43, 6), "000002");
    // Type 05 is the one linked to the fiscal receipt (99).
    ASSERT_EQ(ecfInicCNFVinculado("000002", "05", "2000"), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
}

TEST_F(TarvikLinksTest, CancellingTheSaleOrThePaymentDropsItsLinks) {
    ASSERT_NO_FATAL_FAILURE(sellATvWithTheCardLinked("5000"));
    ASSERT_EQ(ecfPagamento(0, "02", "1000", 0), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "S");
    ASSERT_EQ(ecfPagamento(1, "", "", 0), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
    ASSERT_EQ(ecfPagamento(0, "02", "1000", 0), 0);
    ASSERT_EQ(ecfCancVenda("OP"), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
    EXPECT_EQ(ecfReducaoZ("OP"), 0);
}

TEST_F(TarvikLinksTest, PendingReceiptsOfAnEarlierDayLapseWithItsReduction) {
    ASSERT_NO_FATAL_FAILURE(sellATvWithTheCardLinked("5000"));
    ASSERT_EQ(ecfPagamento(0, "02", "5000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(ecfReducaoZ("OP"), 144); // today the linked receipt can still be issued

    // Past midnight no document may begin before the Z, so the receipt owed can no longer be
    // issued; the reduction must not be held back by it, or the printer could never go on.
    nextDay();
    EXPECT_EQ(state(), 113);
    EXPECT_EQ(ecfImpCab(0), 113);
    EXPECT_EQ(ecfInicCNFVinculado("000001", "03", "5000"), 113);
    ASSERT_EQ(ecfReducaoZ("OP"), 0);
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
    EXPECT_NE(readFile("tarvik_bobina.txt").find("VINCULADOS NAO EMITIDOS"), std::string::npos);
    EXPECT_EQ(ecfInicCNFVinculado("000001", "03", "5000"), 154);
}

TEST_F(TarvikLinksTest, TheTableHoldsThirtyPendingReceipts) {
    ASSERT_NO_FATAL_FAILURE(sellATvWithTheCardLinked("10000"));
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(ecfPagamento(0, "02", "1", 0), 0) << i;
    }
    EXPECT_EQ(ecfPagamento(0, "02", "1", 0), 145);
    EXPECT_EQ(std::string(ecfStatusVincs(29)).substr(0, 1), "S");
}

} // namespace

namespace {

// Cancelling a linked receipt, open or just finished, makes its entry pending again.
TEST_F(TarvikLinksTest, CancellingALinkedReceiptMakesItsEntryPendingAgain) {
    linkCreditReceiptToTheCard();
    char cancellations = '0';
    for (const bool finishFirst : {false, true}) {
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "5000", 0, "UN", "2"), 0);
        ASSERT_EQ(ecfPagamento(0, "02", "5000", 0), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
        const std::string coo = std::string(ecfStatusVincs(0)).substr(43, 6);

        ASSERT_EQ(ecfInicCNFVinculado(coo.c_str(), "03", "5000"), 0);
        if (finishFirst) {
            ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
            EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "N");
            ASSERT_EQ(ecfCancDoc("OP"), 0);
        } else {
            ASSERT_EQ(ecfCancVenda("OP"), 0);
        }
        EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(0, 1), "S") << finishFirst;
        EXPECT_EQ(std::string(ecfStatusVincs(0)).substr(51, 6), "000000") << finishFirst;
        EXPECT_EQ(ecfStatusDocsNFs(3)[40], ++cancellations) << "each cancellation is counted";

        // Issued for good this time, so the next round starts clean.
        ASSERT_EQ(ecfInicCNFVinculado(coo.c_str(), "03", "5000"), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    }
}

// Cancelling a transfer, open or just finished, gives the amount back to where it came from.
TEST_F(TarvikLinksTest, CancellingATransferPutsTheAmountBack) {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "1000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "1000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    const std::string before0 = std::string(ecfStatusPayTypes(0)).substr(24, 20);
    const std::string before1 = std::string(ecfStatusPayTypes(1)).substr(24, 20);

    ASSERT_EQ(ecfPagTransfer("00", "01", "400"), 0);
    ASSERT_EQ(ecfCancVenda("OP"), 0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(0)).substr(24, 20), before0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(1)).substr(24, 20), before1);

    ASSERT_EQ(ecfPagTransfer("00", "01", "400"), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_NE(std::string(ecfStatusPayTypes(0)).substr(24, 20), before0);
    ASSERT_EQ(ecfCancDoc("OP"), 0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(0)).substr(24, 20), before0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(1)).substr(24, 20), before1);
}

} // namespace
