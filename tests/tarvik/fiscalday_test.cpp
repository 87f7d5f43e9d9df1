// A whole fiscal day through the driver's C functions, with the totals read back from the
// status texts and the serial X reading.
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Positions count from 1, so field(s, 5, 7) is substr(4, 7). A `first` of 0 wraps round and substr
// throws, as it does when the text ends before `first`; a text that ends inside the field gives a
// shorter string, which then fails the comparison.
std::string field(const std::string& text, std::size_t first, std::size_t length) {
    return text.substr(first - 1, length);
}

// Pads on the left: amount("31,00", 21) is 16 spaces and the five characters. `value` must not be
// longer than `width`, or the unsigned subtraction wraps round.
std::string amount(const char* value, std::size_t width) {
    const std::string text = value;
    return std::string(width - text.size(), ' ') + text;
}

class TarvikFiscalDayTest : public WorkDirTest {};

TEST_F(TarvikFiscalDayTest, FromHeaderToReductionTheTotalsAddUp) {
    setClock(10);
    EXPECT_EQ(state(), 0);

    ASSERT_EQ(ecfImpCab(0), 0);
    // The state follows the receipt from here on: 90 with only the header printed, 65 once an item
    // is sold, 123 when partly paid, 124 when paid in full and 100 after it is closed.
    EXPECT_EQ(state(), 90);
    // Position 5 is a digit for the document: 0 in this fiscal receipt, 1 in a non-fiscal one, 2
    // once the receipt is closed. The six digits after it are the counter, here 000001.
    EXPECT_EQ(field(statusCupom(), 5, 7), "0000001");

    // 1 x 10,00 at 17 % ICMS; 2,5 x 3,99 at 5 % ISSQN = 9,975, truncated to 9,97;
    // 1 x 12,34 exempt (the older item command), with a discount of 0,34;
    // 3 x 1,50 at 12 %, then cancelled.
    ASSERT_EQ(ecfVendaItem3d("1", "CAFE", "001,000", "1000", 0, "UN", "2"), 0);
    EXPECT_EQ(state(), 65);
    // The fifth argument is the position of the rate: 4 is the one that ecfStatusAliquotas(4)
    // reports below as S05,00.
    ASSERT_EQ(ecfVendaItem3d("2", "CORTE", "002,500", "399", 4, "HR", "2"), 0);
    ASSERT_EQ(ecfVenda_Item("3", "LEITE", "1", "000", "1234", 17), 0);
    ASSERT_EQ(ecfDescItem(0, "PROMOCAO", "34"), 0);
    ASSERT_EQ(ecfVendaItem3d("4", "PAO", "3", "150", 1, "UN", "2"), 0);
    ASSERT_EQ(ecfCancItem("PAO"), 0);
    // The cancelled PAO keeps its number, so the count stays at four.
    EXPECT_EQ(std::string(ecfStatusNumItens()), "004");
    // "97" is in centavos. This discount lowers the receipt's total but not the totals by rate,
    // which still show 10,00 and 9,97 after the receipt is closed.
    ASSERT_EQ(ecfCancAcresDescSubTotal(0, 0, "CLIENTE", "97"), 0);

    // 10,00 + 9,97 + 12,34 - 0,34 - 0,97 = 31,00
    EXPECT_EQ(field(statusCupom(), 26, 21), amount("31,00", 21));
    int32_t one = 1;
    EXPECT_EQ(field(ecfInfosCupom(&one), 1, 21), amount("31,00", 21));
    // The grand total grows with every item sold: 10,00 + 9,97 + 12,34 + 4,50.
    EXPECT_EQ(field(statusCupom(), 47, 21), amount("36,81", 21));

    // 20,00 of the 31,00 leaves 11,00 to pay, so the state is 123; the second 20,00 covers it and
    // leaves 9,00 of change.
    ASSERT_EQ(ecfPagamento(0, "00", "2000", 0), 0);
    EXPECT_EQ(state(), 123);
    ASSERT_EQ(ecfPagamento(0, "01", "2000", 0), 0);
    EXPECT_EQ(state(), 124);
    // A free line is accepted here, between full payment and the closing of the receipt.
    ASSERT_EQ(ecfImpLinha("Volte sempre!"), 0);
    ASSERT_EQ(ecfFimTransVinc("MARIA", "00"), 0);
    EXPECT_EQ(state(), 100);
    EXPECT_EQ(field(statusCupom(), 5, 1), "2");

    const std::string rate0 = ecfStatusAliquotas(0);
    EXPECT_EQ(field(rate0, 2, 6), "T17,00");
    EXPECT_EQ(field(rate0, 8, 16), amount("10,00", 16));
    // 17 % of 10,00.
    EXPECT_EQ(field(rate0, 24, 14), amount("1,70", 14));
    const std::string rate4 = ecfStatusAliquotas(4);
    EXPECT_EQ(field(rate4, 2, 6), "S05,00");
    EXPECT_EQ(field(rate4, 8, 16), amount("9,97", 16));
    EXPECT_EQ(field(rate4, 24, 14), amount("0,50", 14)); // 0,4985 rounds to 0,50
    // Position 1 held only the cancelled PAO, so its 4,50 has been taken out again.
    EXPECT_EQ(field(ecfStatusAliquotas(1), 8, 16), amount("0,00", 16));
    // Payment types add up what was handed over: both show 20,00, and the 9,00 of change is kept
    // apart in ecfStatusTroco.
    EXPECT_EQ(field(ecfStatusPayTypes(0), 25, 20), amount("20,00", 20));
    EXPECT_EQ(field(ecfStatusPayTypes(1), 25, 20), amount("20,00", 20));
    EXPECT_EQ(field(ecfStatusTroco(), 22, 21), amount("9,00", 21));

    const std::string x = ecfLeituraXSerial();
    ASSERT_EQ(x.size(), 744u);
    EXPECT_EQ(field(x, 1, 4), "0001");
    EXPECT_EQ(field(x, 17, 6), "000001");
    EXPECT_EQ(field(x, 23, 6), "000001");
    EXPECT_EQ(field(x, 29, 6), "000000");
    // The serial reading balances against the grand total: 36,81 less the 4,50 cancelled and the
    // discounts of 1,31 (0,34 on the item and 0,97 on the subtotal) is the 31,00 at position 98.
    EXPECT_EQ(field(x, 35, 21), amount("4,50", 21));
    EXPECT_EQ(field(x, 56, 21), amount("1,31", 21));
    EXPECT_EQ(field(x, 77, 21), amount("0,00", 21));
    EXPECT_EQ(field(x, 98, 21), amount("31,00", 21));
    // The exempt item after its own discount: 12,34 - 0,34.
    EXPECT_EQ(field(x, 137, 18), amount("12,00", 18));
    // Each rate takes 41 characters from position 173 on: 5 for the rate, 18 for the amount sold
    // and 18 for the tax. Rate 4 therefore starts at 173 + 4 * 41 = 337 and its amount five
    // characters later, at 342.
    EXPECT_EQ(field(x, 173, 5), "17,00");
    EXPECT_EQ(field(x, 178, 18), amount("10,00", 18));
    EXPECT_EQ(field(x, 196, 18), amount("1,70", 18));
    EXPECT_EQ(field(x, 173 + 4 * 41, 5), "05,00");
    EXPECT_EQ(field(x, 178 + 4 * 41, 18), amount("9,97", 18));
    EXPECT_EQ(field(x, 173 + 6 * 41, 5), "  ,  "); // a free position

    // The X reading leaves the day open and the state at 100. The reduction ends it: until
    // nextDay(), a second reduction and a new header are both refused with 115.
    ASSERT_EQ(ecfLeituraX("MARIA"), 0);
    EXPECT_EQ(state(), 100);
    ASSERT_EQ(ecfReducaoZ("MARIA"), 0);
    EXPECT_EQ(state(), 115);
    EXPECT_EQ(ecfReducaoZ("MARIA"), 115);
    EXPECT_EQ(ecfImpCab(0), 115);

    // After the reduction the leading number steps from 0001 to 0002, and the day's net sales and
    // the totals by rate start again from zero.
    const std::string after = ecfLeituraXSerial();
    EXPECT_EQ(field(after, 1, 4), "0002");
    EXPECT_EQ(field(after, 98, 21), amount("0,00", 21));
    EXPECT_EQ(field(ecfStatusAliquotas(0), 8, 16), amount("0,00", 16));

    // The paper roll shows the receipt and both reports.
    const std::string roll = readFile("tarvik_bobina.txt");
    EXPECT_NE(roll.find("CUPOM FISCAL\r\n"), std::string::npos);
    EXPECT_NE(roll.find("Volte sempre!\r\n"), std::string::npos);
    EXPECT_NE(roll.find("LEITURA X"), std::string::npos);
    EXPECT_NE(roll.find("REDUCAO Z"), std::string::npos);

    nextDay();
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(ecfImpCab(0), 0);
}

TEST_F(TarvikFiscalDayTest, ADayLeftOpenPastMidnightWaitsForItsReduction) {
    setClock(22);
    sellSimpleReceipt();
    EXPECT_EQ(state(), 100);
    nextDay();
    // While the reduction is owed, the state and both ways of opening a receipt answer 113; the X
    // reading is still done.
    EXPECT_EQ(state(), 113);
    EXPECT_EQ(ecfImpCab(0), 113);
    EXPECT_EQ(ecfInicCupomNFiscal(1), 113);
    EXPECT_EQ(ecfLeituraX("JOAO"), 0);
    ASSERT_EQ(ecfReducaoZ("JOAO"), 0);
    // The reduction closed yesterday's movement, so today may begin.
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(ecfImpCab(0), 0);
}

TEST_F(TarvikFiscalDayTest, ChangeAndCancellationOfThePreviousPayment) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "CAFE", "1", "1000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "01", "400", 0), 0);
    // A first argument of 1 takes back the previous payment, and the type and amount are left
    // empty. With nothing paid, closing is refused with 118 until the next payment.
    ASSERT_EQ(ecfPagamento(1, "", "", 0), 0); // the cheque of 4,00 is taken back
    EXPECT_EQ(ecfFimTransVinc("OP", "00"), 118);
    ASSERT_EQ(ecfPagamento(0, "00", "5000", 0), 0);
    EXPECT_EQ(state(), 124);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    // 50,00 - 10,00. Had the cheque still counted, the change would be 44,00.
    EXPECT_EQ(field(ecfStatusTroco(), 22, 21), amount("40,00", 21));
    EXPECT_EQ(field(ecfStatusPayTypes(1), 25, 20), amount("0,00", 20));
    EXPECT_EQ(field(ecfStatusPayTypes(0), 25, 20), amount("50,00", 20));
}

TEST_F(TarvikFiscalDayTest, CancellingTheLastReceiptReversesItsTotals) {
    setClock();
    // The "1500" is not the value of the sale: the cancellation below amounts to 10,00. The
    // payment and change totals must return to zero along with the sale.
    sellSimpleReceipt("1500");
    ASSERT_EQ(ecfCancDoc("OP"), 0);
    EXPECT_EQ(field(ecfStatusAliquotas(0), 8, 16), amount("0,00", 16));
    EXPECT_EQ(field(ecfStatusPayTypes(0), 25, 20), amount("0,00", 20));
    EXPECT_EQ(field(ecfStatusTroco(), 22, 21), amount("0,00", 21));
    const std::string x = ecfLeituraXSerial();
    EXPECT_EQ(field(x, 29, 6), "000001");             // one fiscal receipt cancelled
    EXPECT_EQ(field(x, 35, 21), amount("10,00", 21)); // its value among the cancellations
    EXPECT_EQ(field(x, 98, 21), amount("0,00", 21));
    EXPECT_EQ(ecfCancDoc("OP"), 91); // once only
}

TEST_F(TarvikFiscalDayTest, AReceiptWhoseItemsAreAllCancelledClosesAsCancelled) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "CAFE", "1", "1000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfVendaItem3d("2", "PAO", "1", "250", 0, "UN", "2"), 0);
    // This call names the item by its four-digit number as well as its description, where
    // ecfCancItem takes the description alone.
    ASSERT_EQ(ecfCancItemDef("0001", "CAFE"), 0);
    ASSERT_EQ(ecfCancItemDef("0002", "PAO"), 0);
    EXPECT_EQ(ecfPagamento(0, "00", "100", 0), 152); // nothing is left to pay

    // With both items cancelled the receipt closes without payment, where an unpaid receipt that
    // still has a value answers 118.
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(state(), 100); // no document open: the next receipt may begin
    const std::string x = ecfLeituraXSerial();
    EXPECT_EQ(field(x, 29, 6), "000001");             // counted as a cancelled receipt
    // 10,00 + 2,50.
    EXPECT_EQ(field(x, 35, 21), amount("12,50", 21)); // the two items among the cancellations
    EXPECT_EQ(field(ecfStatusAliquotas(0), 8, 16), amount("0,00", 16));
    EXPECT_EQ(ecfCancDoc("OP"), 91); // already cancelled
    EXPECT_EQ(ecfImpCab(0), 0);
}

TEST_F(TarvikFiscalDayTest, ANonFiscalReceiptCountsUnderItsType) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    // Called on the header just opened, this makes the document a non-fiscal receipt, and position
    // 5 of the status turns from 0 to 1.
    ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
    EXPECT_EQ(field(statusCupom(), 5, 1), "1");
    // The last argument is the type of receipt, and ecfStatusDocsNFs(2) below reads the same
    // position: one receipt of 45,90.
    ASSERT_EQ(ecfVendaItem78("Conta de luz", "4590", 2), 0);
    EXPECT_EQ(ecfFimTransVinc("OP", "00"), 118); // "RECEBIMENTOS" requires payment
    ASSERT_EQ(ecfPagamento(0, "00", "5000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    const std::string type = ecfStatusDocsNFs(2);
    EXPECT_EQ(field(type, 3, 20), "RECEBIMENTOS        ");
    EXPECT_EQ(field(type, 30, 6), "000001");
    EXPECT_EQ(field(type, 42, 18), amount("45,90", 18));
    // The payment type holds the 50,00 handed over, not the 45,90 due.
    EXPECT_EQ(field(ecfStatusPayTypes(0), 25, 20), amount("50,00", 20));
}

TEST_F(TarvikFiscalDayTest, ChangeIsPrintedOnceWhateverTheReceipt) {
    struct Row {
        const char* label;
        // A failed ASSERT inside one of these lambdas only returns from the lambda, so the loop
        // below calls it through ASSERT_NO_FATAL_FAILURE to stop the test.
        std::function<void()> sell;
    } rows[] = {
        {"fiscal receipt",
         [] {
             ASSERT_EQ(ecfImpCab(0), 0);
             ASSERT_EQ(ecfVendaItem3d("1", "CAFE", "1", "4590", 0, "UN", "2"), 0);
         }},
        {"non-fiscal receipt",
         [] {
             ASSERT_EQ(ecfImpCab(0), 0);
             ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
             ASSERT_EQ(ecfVendaItem78("Conta de luz", "4590", 2), 0);
         }},
    };
    setClock();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The roll keeps growing over both rows, so each receipt is judged only by what was added
        // after this size.
        const std::size_t before = readFile("tarvik_bobina.txt").size();
        ASSERT_NO_FATAL_FAILURE(row.sell());
        // Paid in two parts, the second covering the total with 4,10 of change.
        ASSERT_EQ(ecfPagamento(0, "00", "2000", 0), 0);
        ASSERT_EQ(ecfPagamento(0, "00", "3000", 0), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
        const std::string printed = readFile("tarvik_bobina.txt").substr(before);
        int lines = 0;
        for (auto at = printed.find("TROCO R$"); at != std::string::npos;
             at = printed.find("TROCO R$", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1) << printed;
        // 20,00 + 30,00 - 45,90 = 4,10.
        EXPECT_NE(printed.find("4,10"), std::string::npos) << printed;
    }
}

TEST_F(TarvikFiscalDayTest, TransferMovesAmountsBetweenPaymentTypes) {
    setClock();
    sellSimpleReceipt("1000");
    // One centavo more than the 10,00 held by type 00, so it is refused with 70 and moves nothing:
    // the 4,00 moved next leaves exactly 6,00.
    EXPECT_EQ(ecfPagTransfer("00", "01", "1001"), 70);
    ASSERT_EQ(ecfPagTransfer("00", "01", "400"), 0);
    // A transfer opens a document of its own, which takes free lines and must be closed like a
    // paid receipt.
    EXPECT_EQ(state(), 124);
    ASSERT_EQ(ecfImpLinha("Transferencia realizada"), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(field(ecfStatusPayTypes(0), 25, 20), amount("6,00", 20));
    EXPECT_EQ(field(ecfStatusPayTypes(1), 25, 20), amount("4,00", 20));
}

} // namespace

namespace {

class TarvikHeaderOptionsTest : public WorkDirTest {};

// What one fiscal receipt opened with `options` and one item sold puts on the paper.
std::vector<std::string> receiptLines(int options) {
    const std::string before = WorkDirTest::readFile("tarvik_bobina.txt");
    EXPECT_EQ(ecfImpCab(options), 0);
    EXPECT_EQ(ecfVendaItem3d("1", "ITEM", "1", "100", 0, "UN", "2"), 0);
    // Cancelling ends the receipt, so the next call can open another header on the same day.
    EXPECT_EQ(ecfCancVenda("OP"), 0);
    std::vector<std::string> lines;
    const std::string added = WorkDirTest::readFile("tarvik_bobina.txt").substr(before.size());
    // Relies on each added line ending in "\r\n". The loop steps over that pair, so a blank line
    // comes out as an empty string and still counts in the indexes compared below.
    for (std::size_t at = 0; at < added.size();) {
        const std::size_t end = added.find("\r\n", at);
        lines.push_back(added.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Finds the text anywhere in a line, not only at its start. When no line has it the answer is
// lines.size(), which the test uses to mean absent.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(prefix) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

TEST_F(TarvikHeaderOptionsTest, EachBitShapesTheHeader) {
    setClock();
    const auto plain = receiptLines(0);
    ASSERT_EQ(plain[0], std::string(48, '='));
    EXPECT_LT(indexOf(plain, "LOJA VIRTUAL TARVIK"), plain.size());
    const std::size_t plainTitle = indexOf(plain, "CUPOM FISCAL");
    const std::size_t plainItems = indexOf(plain, "ITEM CODIGO");

    const auto bare = receiptLines(64 | 128); // no address lines, no first dashed line
    EXPECT_EQ(bare[0], "");
    EXPECT_EQ(indexOf(bare, "LOJA VIRTUAL TARVIK"), bare.size());

    const auto spaced = receiptLines(1 | 2 | 4 | 32); // blank lines: 1 + 1 + 1 + 2
    // Two of the five extra lines come above the title; the other three fall between the title and
    // the item heading, which makes + 5 in the next check.
    EXPECT_EQ(indexOf(spaced, "CUPOM FISCAL"), plainTitle + 2);
    EXPECT_EQ(indexOf(spaced, "ITEM CODIGO"), plainItems + 5);

    control([](tarvik::Control& c) { c.paperLow = true; });
    // Option 16 makes the header refuse to open on low paper. The refusal leaves no document open,
    // so the next call can still succeed with the paper as low as before.
    EXPECT_EQ(ecfImpCab(16), 81);
    EXPECT_EQ(ecfImpCab(0), 0); // without the option, low paper does not block
}

} // namespace
