// The answer numbers of the virtual printer, one situation each.
#include "tarvik/errors.h"
#include "tarvik/printer.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TarvikErrorsTest : public WorkDirTest {
public:
    // Switches intervention mode through the control panel, which the library reads at its next
    // call. Some commands need the mode on (ecfGrava answers 101 without it), while a sale is
    // refused with 99 during it.
    void intervention(bool on) {
        control([on](tarvik::Control& c) { c.intervention = on; });
    }
    void set(const std::function<void(tarvik::Control&)>& change) { control(change); }
};

// Leaves a receipt open with one item worth 1000 and nothing paid. Cases below rely on that
// amount: a discount of 1000 is as large as the item, and a payment of 1000 settles the receipt.
void openWithItem() {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "ITEM", "1", "1000", 0, "UN", "2"), 0);
}

// Pays the full 1000 but does not finish the receipt. In this state commercial lines are accepted,
// while a further item is refused with 87.
void openAndPay() {
    openWithItem();
    ASSERT_EQ(ecfPagamento(0, "00", "1000", 0), 0);
}

TEST_F(TarvikErrorsTest, EachSituationGetsItsNumber) {
    // A named reference to the fixture, which the setup lambdas capture to change the control
    // panel when their case runs, not when the table is built.
    TarvikErrorsTest& t = *this;
    // In each row the setup has to succeed by itself, which its ASSERTs check, so that the
    // expected number can come only from the last call. The rows do not build on each other: one
    // leaves the printer off line, another has already made the day's reduction.
    const CallCase cases[] = {
        {"off line", [&] { t.set([](tarvik::Control& c) { c.offline = true; }); },
         [] { return ecfLeituraX("OP"); }, 4},
        {"header printed twice", [] { ASSERT_EQ(ecfImpCab(0), 0); }, [] { return ecfImpCab(0); },
         68},
        {"item without a receipt", [] {},
         [] { return ecfVendaItem3d("1", "ITEM", "1", "100", 0, "UN", "2"); }, 69},
        {"quantity zero", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfVendaItem3d("1", "ITEM", "0,000", "100", 0, "UN", "2"); }, 70},
        {"the word total", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfVendaItem3d("1", "Subtotal", "1", "100", 0, "UN", "2"); }, 80},
        {"rate not loaded", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfVendaItem3d("1", "ITEM", "1", "100", 9, "UN", "2"); }, 112},
        {"tax index beyond 18", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfVendaItem3d("1", "ITEM", "1", "100", 19, "UN", "2"); }, 136},
        {"code longer than programmed",
         [] {
             // Limits item codes to six characters, so the seven of "1234567" are one too many.
             // The limit is programmed before the header, since programming is refused during the
             // sale period.
             ASSERT_EQ(ecfPrgCod(6), 0);
             ASSERT_EQ(ecfImpCab(0), 0);
         },
         [] { return ecfVendaItem3d("1234567", "ITEM", "1", "100", 0, "UN", "2"); }, 136},
        {"item value limit", [] { ASSERT_EQ(ecfImpCab(0), 0); },
         [] { return ecfVendaItem3d("1", "ITEM", "99999", "999999999", 0, "UN", "2"); }, 137},
        {"item number zero", openWithItem, [] { return ecfCancItemDef("0000", "X"); }, 134},
        {"item not sold", openWithItem, [] { return ecfCancItemDef("0002", "X"); }, 135},
        {"last item cancelled twice",
         [] {
             // Once its only item is cancelled, the receipt has no last item left to cancel, which
             // gives 95. The next case names the same cancelled item by its number and gets 70
             // instead.
             openWithItem();
             ASSERT_EQ(ecfCancItem("X"), 0);
         },
         [] { return ecfCancItem("X"); }, 95},
        {"numbered item cancelled twice",
         [] {
             openWithItem();
             ASSERT_EQ(ecfCancItem("X"), 0);
         },
         [] { return ecfCancItemDef("0001", "X"); }, 70},
        {"discount as large as the item", openWithItem,
         [] { return ecfDescItem(0, "DESC", "1000"); }, 102},
        {"no discount to cancel", openWithItem, [] { return ecfDescItem(1, "DESC", ""); }, 102},
        {"no surcharge to cancel", openWithItem,
         [] { return ecfCancAcresDescSubTotal(1, 1, "X", "10"); }, 117},
        {"second subtotal discount",
         [] {
             // The first subtotal discount is accepted and stays in force, so the second meets
             // 102, the number also given for an item discount that is too large.
             openWithItem();
             ASSERT_EQ(ecfCancAcresDescSubTotal(0, 0, "X", "10"), 0);
         },
         [] { return ecfCancAcresDescSubTotal(0, 0, "X", "10"); }, 102},
        {"item after the total", openAndPay,
         [] { return ecfVendaItem3d("1", "ITEM", "1", "100", 0, "UN", "2"); }, 87},
        {"payment type not programmed", openWithItem,
         [] { return ecfPagamento(0, "07", "1000", 0); }, 139},
        {"payment position not a number", openWithItem,
         [] { return ecfPagamento(0, "Descricao", "1000", 0); }, 139},
        {"no payment to cancel", openWithItem, [] { return ecfPagamento(1, "00", "", 0); }, 95},
        {"finishing unpaid", openWithItem, [] { return ecfFimTransVinc("OP", "00"); }, 118},
        {"paying a receipt with nothing left",
         [] {
             // Cancelling the only item brings the total to zero, so even a payment of 100 has
             // nothing to settle and is refused with 152.
             openWithItem();
             ASSERT_EQ(ecfCancItem("X"), 0);
         },
         [] { return ecfPagamento(0, "00", "100", 0); }, 152},
        {"commercial line before the total", openWithItem, [] { return ecfImpLinha("OI"); }, 104},
        {"ninth commercial line",
         [] {
             openAndPay();
             // Eight lines are the most a receipt takes, so the call under test is the ninth. The
             // payment before them is needed because a line before the total is answered 104.
             for (int i = 0; i < 8; ++i) {
                 ASSERT_EQ(ecfImpLinha("LINHA"), 0);
             }
         },
         [] { return ecfImpLinha("LINHA"); }, 103},
        {"line wider than the paper", openAndPay,
         [] { return ecfImpLinha(std::string(49, 'x').c_str()); }, 67},
        {"paper near its end, printing blocked",
         [&] { t.set([](tarvik::Control& c) { c.paperLow = true; }); },
         [] { return ecfImpCab(16); }, 81},
        {"cancel with nothing open", [] {}, [] { return ecfCancVenda("OP"); }, 91},
        {"cancel last with nothing issued", [] {}, [] { return ecfCancDoc("OP"); }, 91},
        {"cancel last after a report",
         [] {
             // Only the document issued last can be cancelled. The X reading comes after the
             // receipt and takes that place, so the answer is 91, as if nothing had been issued.
             sellSimpleReceipt();
             ASSERT_EQ(ecfLeituraX("OP"), 0);
         },
         [] { return ecfCancDoc("OP"); }, 91},
        {"report with a receipt open", openWithItem, [] { return ecfLeituraX("OP"); }, 65},
        {"report with a non-fiscal receipt open",
         [] {
             // An open non-fiscal receipt blocks the reduction with 90, whereas the case above
             // gets 65 for a report during a sales receipt.
             ASSERT_EQ(ecfImpCab(0), 0);
             ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
         },
         [] { return ecfReducaoZ("OP"); }, 90},
        {"reduction twice in a day", [] { ASSERT_EQ(ecfReducaoZ("OP"), 0); },
         [] { return ecfReducaoZ("OP"); }, 115},
        {"sale after the reduction", [] { ASSERT_EQ(ecfReducaoZ("OP"), 0); },
         [] { return ecfImpCab(0); }, 115},
        {"sale in intervention", [&] { t.intervention(true); }, [] { return ecfImpCab(0); }, 99},
        {"memory reset outside intervention", [] {}, [] { return ecfResetRAM(); }, 101},
        {"identification outside intervention", [] {},
         [] { return ecfGrava("0000", "12345678", "VELTRONA", "1", "MODELO"); }, 101},
        {"identification with a wrong guard code", [&] { t.intervention(true); },
         [] { return ecfGrava("0000", "12345678", "VELTRONA", "1", "MODELO"); }, 136},
        {"rate position 16", [] {}, [] { return ecfCargaAliqSelect("16", "T", "1800"); }, 106},
        {"rate position taken", [] {}, [] { return ecfCargaAliqSelect("0", "T", "1800"); }, 142},
        {"freeing a rate outside intervention", [] {},
         [] { return ecfCargaAliqSelect("3", "T", "    "); }, 101},
        {"programming in the sale period", [] { sellSimpleReceipt(); },
         [] { return ecfCargaAliqSelect("9", "T", "1800"); }, 100},
        {"company number with wrong check digits", [&] { t.intervention(true); },
         [] {
             // The check digits of 11.222.333/0001 are 81: the weighted sums 102 and 120 leave 3
             // and 10 modulo 11, which give 8 and 1. The 82 here is therefore refused.
             return ecfProgHeader30("LOJA", "RUA", "CIDADE", 1, 1, "11.222.333/0001-82",
                                    "123456789", "");
         },
         105},
        {"state registration with letters", [&] { t.intervention(true); },
         [] {
             // The company number is valid this time, so the letters in the state registration are
             // what remains to be refused.
             return ecfProgHeader30("LOJA", "RUA", "CIDADE", 1, 1, "11.222.333/0001-81", "12AB",
                                    "");
         },
         150},
        {"new registration outside intervention", [] {},
         [] {
             // This number has correct check digits (61) and the state registration is all digits,
             // so the refusal comes from intervention mode being off.
             return ecfProgHeader30("LOJA", "RUA", "CIDADE", 1, 1, "11.444.777/0001-61",
                                    "987654321", "");
         },
         101},
        {"clock moved by more than an hour", [] {}, [] { return ecfAcertaData(1, 1, 30, 0, 0, 0); },
         116},
        {"impossible date", [] {}, [] { return ecfAcertaData(31, 2, 30, 0, 0, 0); }, 133},
        {"grand-total encoding twice", [] { ASSERT_EQ(ecfCargaCodCripto("VELTRONASC"), 0); },
         [] { return ecfCargaCodCripto("ABCDEFGHIJ"); }, 153},
        {"grand-total encoding repeating a symbol", [] {},
         [] { return ecfCargaCodCripto("ABCDEFGHIA"); }, 156},
        {"grand-total encoding with a digit", [] {}, [] { return ecfCargaCodCripto("ABCDEFGHI1"); },
         157},
        {"authentication without a document", [] {}, [] { return ecfAutentica("X"); }, 127},
        {"sixth authentication of a document",
         [&] {
             // The document has to be in the slot first, otherwise each authentication would
             // answer 127. Five are accepted, and the call under test is the sixth.
             t.set([](tarvik::Control& c) { c.document = true; });
             for (int i = 0; i < 5; ++i) {
                 ASSERT_EQ(ecfAutentica("X"), 0);
             }
         },
         [] { return ecfAutentica("X"); }, 140},
        {"cheque not in the slot", [] {},
         [] { return ecfImpCheque(341, "1000", "FULANO", "CIDADE", "150801", "X"); }, 119},
        {"cheque filled twice",
         [&] {
             t.set([](tarvik::Control& c) {
                 c.cheque = true;
                 // The insertion count goes up once for two fillings. The second goes through a
                 // different cheque call and is still refused, so the used slot is remembered
                 // across the calls.
                 ++c.chequeInsertions;
             });
             ASSERT_EQ(ecfImpCheque(341, "1000", "FULANO", "CIDADE", "150801", "X"), 0);
         },
         [] { return ecfImpChequeCorsel(341, "1000", "FULANO", "CIDADE", "150801", "X"); }, 120},
        {"amount in words too long",
         [&] {
             t.set([](tarvik::Control& c) {
                 c.cheque = true;
                 ++c.chequeInsertions;
             });
         },
         [] {
             // The amount has 12 digits and fits the field, and the date has the eight characters
             // this call wants. That leaves the length of the amount in words as the reason for
             // 151.
             return ecfChequeBelmar300(1, "777777777777", "FULANO", "CIDADE", "15082001", "X",
                                       "REAL", "REAIS");
         },
         151},
        {"non-fiscal type not programmed",
         [] {
             // Opening the non-fiscal receipt succeeds because no type is named yet. The type is
             // checked at the sale, where 9 is refused with 94.
             ASSERT_EQ(ecfImpCab(0), 0);
             ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
         },
         [] { return ecfVendaItem78("X", "100", 9); }, 94},
        {"linked receipt without a link", [] { sellSimpleReceipt(); },
         [] { return ecfInicCNFVinculado("000001", "03", "1000"); }, 154},
        {"transfer beyond the amount held", [] { sellSimpleReceipt(); },
         [] { return ecfPagTransfer("00", "01", "1001"); }, 70},
        {"fiscal memory: no reduction on those dates", [] {},
         [] { return ecfLeitMemFisc(1, "010101", "311201", 1, 1, ""); }, 82},
        {"fiscal memory: no such reduction", [] {},
         [] { return ecfLeitMemFisc(2, "", "", 1, 9999, ""); }, 97},
        {"fiscal memory: dates that do not exist", [] {},
         [] { return ecfLeitMemFisc(3, "320101", "311201", 1, 1, "MF.TXT"); }, 133},
        {"fiscal memory: file without a name", [] { ASSERT_EQ(ecfReducaoZ("OP"), 0); },
         [] { return ecfLeitMemFisc(4, "", "", 1, 1, "   "); }, 136},
        {"eleventh registration of a user",
         [&] {
             t.intervention(true);
             // Registers nine different numbers, and the call under test adds a tenth. The
             // eleventh in the case's name therefore counts one registration held before the loop.
             for (int i = 1; i < 10; ++i) {
                 const std::string cnpj = std::to_string(1000000000 + i);
                 ASSERT_EQ(ecfProgHeader30("LOJA", "RUA", "CIDADE", 1, 1, cnpj.c_str(), "123", ""),
                           0);
             }
         },
         [] { return ecfProgHeader30("LOJA", "RUA", "CIDADE", 1, 1, "2000000000", "123", ""); },
         66},
        {"cancelling a non-fiscal receipt whose type forbids it",
         [] {
             // The type is programmed before the header, while programming is still allowed. The
             // sale then uses type 6, so it is this type's settings that make the cancellation
             // answer 88.
             ASSERT_EQ(ecfProgNFComprov("6", "DOACAO", "N", "N", "N", "N", "N", "00"), 0);
             ASSERT_EQ(ecfImpCab(0), 0);
             ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
             ASSERT_EQ(ecfVendaItem78("X", "100", 6), 0);
         },
         [] { return ecfCancVenda("OP"); }, 88},
        {"free line with no document open", [] {}, [] { return ecfImpLinha("LINHA"); }, 126},
        {"memory that cannot be written",
         [] {
             // A printer without a state file writes it whole at its first command; a folder
             // where the new state file is to be written makes that fail.
             const std::string temporary = std::string("tarvik_estado.txt.tmp.") +
                                           std::to_string(static_cast<long>(::getpid()));
             // The state file must exist and go away, so its removal is asserted. The journal may
             // be absent, so the result of its removal is ignored.
             ASSERT_EQ(::unlink("tarvik_estado.txt"), 0);
             ::unlink("tarvik_estado.txt.diario");
             // The library runs inside the test process, so the temporary name ends in this
             // process's own id. A file cannot be opened for writing where a folder has that name,
             // which gives 121.
             ASSERT_EQ(::mkdir(temporary.c_str(), 0755), 0);
         },
         [] { return ecfImpCab(0); }, 121},
    };
    expectAnswers(cases);
}

TEST_F(TarvikErrorsTest, OffLineStatusTextsCarryTheErrorForm) {
    set([](tarvik::Control& c) { c.offline = true; });
    int32_t one = 1;
    // Each answer is copied into a string at once, because a text is only sure to last until the
    // same thread calls the library again.
    for (const std::string& text :
         {std::string(ecfStatusImp()), std::string(ecfStatusCupom(&one)),
          std::string(ecfStatusAliquotas(0)), std::string(ecfStatusVincs(0))}) {
        EXPECT_EQ(text, "Erro: 004");
    }
    // The library's own calls do not need the printer.
    EXPECT_EQ(ChangePort(1), 0);
    EXPECT_NE(std::string(ecfDLLVersion(1)).find("tarvik"), std::string::npos);
}

TEST_F(TarvikErrorsTest, StatusOfAPositionOutsideTheTable) {
    // A rate position outside the table has its own number, 106, the same that ecfCargaAliqSelect
    // answers for position 16. The other tables share 143, for a negative position as well.
    EXPECT_EQ(std::string(ecfStatusAliquotas(16)), "Erro: 106");
    EXPECT_EQ(std::string(ecfStatusPayTypes(20)), "Erro: 143");
    EXPECT_EQ(std::string(ecfStatusDocsNFs(-1)), "Erro: 143");
    EXPECT_EQ(std::string(ecfStatusVincs(30)), "Erro: 143");
    EXPECT_EQ(std::string(ecfStatusUser(2)), "Erro: 143");
}

TEST(TarvikFiscalMemoryCapacity, AReductionBeyondTheLastRecordIsRefused) {
    // The state lives outside the loop and is passed to each day's printer, so the reductions pile
    // up in one fiscal memory.
    tarvik::State state = tarvik::outOfBox(0);
    tarvik::Control control;
    tarvik::PaperRoll roll;
    for (int day = 0; day < 3; ++day) {
        // The times are noon on successive days: 43200, 129600 and 216000 seconds. The days must
        // differ, since a second reduction on the same day would be refused with 115 before the
        // capacity mattered.
        tarvik::Printer printer(state, control, 43200 + day * 86400, roll);
        // The capacity belongs to the printer object and not to the state, so it is set again on
        // each new printer.
        printer.setFiscalMemoryCapacity(2);
        // Days 0 and 1 fill the two records, and day 2 is the first to find no room.
        EXPECT_EQ(printer.reducaoZ("OP"), day < 2 ? 0 : tarvik::err::TooManyReductions);
    }
    // The refused reduction must leave the memory as it was, with two records and no third.
    EXPECT_EQ(state.fiscalMemory.size(), 2u);
}

} // namespace
