// What the virtual printer refuses of the values an operator types into the non-fiscal receipt,
// transfer, authentication, client and cheque dialogs, which send them unchecked.
#include "tarvik/control.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <functional>
#include <string>

namespace {

class TarvikDocumentInputTest : public WorkDirTest {
public:
    // Public so that the lambdas of the cases can change the control panel through a reference to
    // the fixture.
    void set(const std::function<void(tarvik::Control&)>& change) { control(change); }
};

// Returns void because the ASSERT macros leave the function they stand in with a plain return. The
// header has to come before the non-fiscal receipt is opened.
void openNonFiscal() {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
}

// Receipt COO 1 paid on the credit card, whose linked receipt is owed; a header is then printed
// for the linked receipt, as the linked receipt dialog does.
void oweLinkedReceipt() {
    // The link is programmed before the first header, because programming is refused with 100 once
    // the sale period has begun.
    linkCreditReceiptToTheCard();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "TV", "1", "5000", 0, "UN", "2"), 0);
    // Pays the whole 50,00 (5000 in cents) at position 02, so nothing is left to pay and the
    // receipt can be finished.
    ASSERT_EQ(ecfPagamento(0, "02", "5000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    ASSERT_EQ(ecfImpCab(0), 0);
}

} // namespace

TEST_F(TarvikDocumentInputTest, TypedValuesThePrinterRefuses) {
    TarvikDocumentInputTest& t = *this;
    auto withCheque = [&t] {
        t.set([](tarvik::Control& c) {
            c.cheque = true;
            // The count rises along with the flag, so that this stands for a new cheque and not
            // for one left in the slot after printing.
            ++c.chequeInsertions;
        });
    };
    // Each case gives a name, a setup, the call under test and the number it must answer. The
    // setups expect a printer in its starting state: a header left from an earlier case would make
    // their own ecfImpCab answer 68 instead of 0.
    const CallCase cases[] = {
        {"non-fiscal sale: amount with a comma", openNonFiscal,
         [] { return ecfVendaItem78("X", "2,65", 2); }, 70},
        {"non-fiscal sale: no type chosen", openNonFiscal,
         [] { return ecfVendaItem78("X", "265", -1); }, 94},
        {"non-fiscal sale: a linked type", openNonFiscal,
         [] { return ecfVendaItem78("X", "265", 3); }, 94},
        {"linked receipt: a COO that does not exist", oweLinkedReceipt,
         [] { return ecfInicCNFVinculado("000099", "03", "5000"); }, 154},
        {"linked receipt: a COO with letters", oweLinkedReceipt,
         [] { return ecfInicCNFVinculado("ABC", "03", "5000"); }, 136},
        {"linked receipt: no position chosen", oweLinkedReceipt,
         [] { return ecfInicCNFVinculado("000001", "0-1", "5000"); }, 94},
        {"linked receipt: amount with a comma", oweLinkedReceipt,
         [] { return ecfInicCNFVinculado("000001", "03", "50,00"); }, 70},
        {"transfer: amount with a comma", [] { sellSimpleReceipt(); },
         [] { return ecfPagTransfer("00", "01", "5,00"); }, 70},
        {"transfer: a position that is no number", [] { sellSimpleReceipt(); },
         [] { return ecfPagTransfer("0-1", "01", "500"); }, 139},
        {"authentication without a document in the slot", [] { sellSimpleReceipt(); },
         [] { return ecfAutentica("12:00:0015/12/2026          10,00"); }, 127},
        {"client data with letters", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfInfoCliente("ABC", "00000000000"); }, 105},
        {"cheque: amount with a comma", withCheque,
         [] { return ecfImpCheque(341, "10,00", "FULANO", "Vale Dourado", "150801", "X"); }, 70},
        {"cheque: amount over the field's 12 digits", withCheque,
         [] {
             // The amount has 13 digits, one more than the field holds, so it is refused for its
             // size and not for its form.
             return ecfImpChequeCorsel(341, "1000000000000", "FULANO", "Vale Dourado", "150801",
                                       "X");
         },
         70},
        {"cheque: an impossible date", withCheque,
         [] { return ecfImpCheque(341, "1000", "FULANO", "Vale Dourado", "311320", "X"); }, 133},
        {"cheque 3.00: a six-character date", withCheque,
         [] {
             // This call takes the year with four digits, as in "15082001", so the "150801" that
             // ecfImpCheque accepts is an impossible date here.
             return ecfChequeBelmar300(341, "1000", "FULANO", "Vale Dourado", "150801", "X", "REAL",
                                       "REAIS");
         },
         133},
    };
    expectAnswers(cases);
}

// The same documents accepted, each leaving its mark on the paper roll.
TEST_F(TarvikDocumentInputTest, TheAcceptedFormsArePrinted) {
    setClock();
    oweLinkedReceipt();
    // The sale was COO 1, so this linked receipt becomes COO 2, the number expected in the
    // authentication line below.
    ASSERT_EQ(ecfInicCNFVinculado("000001", "03", "5000"), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    set([](tarvik::Control& c) { c.document = true; });
    ASSERT_EQ(ecfAutentica("12:00:0015/12/2026          50,00"), 0);
    set([](tarvik::Control& c) {
        c.cheque = true;
        ++c.chequeInsertions;
    });
    // Twelve digits fit the amount field, but the amount in words is too long, hence 151. The
    // refusal does not use up the insertion: the next call prints on the same cheque.
    ASSERT_EQ(ecfImpCheque(341, "999999999999", "FULANO", "Vale Dourado", "150801", "X"), 151);
    // The amount is in cents, so 123456 is printed as 1.234,56, and the date 150801 is read as
    // day, month and year: 15 August 2001.
    ASSERT_EQ(ecfImpCheque(341, "123456", "FULANO", "Vale Dourado", "150801", "X"), 0);
    const std::string roll = readFile("tarvik_bobina.txt");
    // Each text is looked for anywhere on the roll, so their order is not checked. A miss prints
    // the whole roll.
    for (const char* printed : {"COMPROVANTE NAO FISCAL VINCULADO", "[AUTENTICACAO 1 COO:000002]",
                                "12:00:0015/12/2026          50,00", "[CHEQUE] BANCO 341",
                                "R$ 1.234,56", "15 DE AGOSTO DE 2001"})
        EXPECT_NE(roll.find(printed), std::string::npos) << printed << "\n" << roll;
}
