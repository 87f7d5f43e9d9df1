// Programming the printer's tables and settings, and the service operations.
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <sstream>
#include <string>

namespace {

// Programs the printer's tables through the library calls and checks each change in the fixed
// columns of the status texts, in the answer codes of later calls or on the printed roll. Many
// tests depend on the order of steps: a sale gives the day movement, after which programming is
// refused, while an intervention opens operations that are otherwise closed. SetUp sets the clock
// after the base class has done its own part, so each test starts with both in place. The
// intervention helper flips a flag in the control data, and leaving an intervention counts as a
// restart of the printer.
class TarvikProgrammingTest : public WorkDirTest {
protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        setClock();
    }
    void intervention(bool on) {
        control([on](tarvik::Control& c) { c.intervention = on; });
    }
};

TEST_F(TarvikProgrammingTest, TablesBeforeTheDaysFirstSale) {
    // Rates are sent in hundredths of a percent: "350" reads back as 03,50, after a 1 for a
    // programmed position and the nature S.
    ASSERT_EQ(ecfCargaAliqSelect("9", "S", "350"), 0);
    EXPECT_EQ(std::string(ecfStatusAliquotas(9)).substr(0, 7), "1S03,50");
    ASSERT_EQ(ecfPayPatterns("07", "Vale Refeicao"), 0);
    // The two letters before the name are flags: the first marks the type as active, the second as
    // linked to a non-fiscal type. The name is filled to twenty columns.
    EXPECT_EQ(std::string(ecfStatusPayTypes(7)).substr(1, 22), "SNVale Refeicao       ");
    // The last two arguments link this document to payment type 07, which turns that type's second
    // flag from N to S.
    ASSERT_EQ(ecfProgNFComprov("8", "COMPROVANTE VALE", "N", "N", "S", "N", "S", "07"), 0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(7)).substr(2, 1), "S"); // now linked
    EXPECT_EQ(std::string(ecfStatusDocsNFs(8)).substr(1, 28), "SCOMPROVANTE VALE    NNSNS07");
    EXPECT_EQ(ecfProgNFComprov("9", "X", "N", "N", "S", "N", "S", "12"), 139);
    // The flags must be capitals: the small n alone is enough for answer 136.
    EXPECT_EQ(ecfProgNFComprov("9", "X", "n", "N", "S", "N", "N", "00"), 136);
    EXPECT_EQ(ecfPayPatterns("07", ""), 110); // a non-fiscal type is linked to it

    // Selling an item at the new rate; then the day has movement and programming waits.
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "SERVICO", "1", "10000", 9, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "07", "10000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    // 10000 cents at 3,50 % is 350 cents of tax, shown as 3,50 in these fourteen columns.
    EXPECT_EQ(std::string(ecfStatusAliquotas(9)).substr(23, 14), "          3,50");
    EXPECT_EQ(ecfPayPatterns("08", "Outro"), 100);
}

TEST_F(TarvikProgrammingTest, ATaxTableReadBackCanBeSentAgainWithNewRates) {
    // Every programmed position sent back as its status text shows it: nothing changes.
    int programmed = 0;
    for (int p = 0; p < 16; ++p) {
        const std::string status = ecfStatusAliquotas(p);
        const std::string rate = status.substr(2, 5);
        // A free position shows blanks around the comma; std::stoi would throw on them, so it has
        // to be skipped before the conversion.
        if (rate == "  ,  ") {
            continue;
        }
        // "17,00" becomes 17 * 100 + 0 = 1700 and "03,50" becomes 3 * 100 + 50 = 350, the form
        // ecfCargaAliqSelect takes.
        const std::string hundredths =
            std::to_string(std::stoi(rate.substr(0, 2)) * 100 + std::stoi(rate.substr(3, 2)));
        EXPECT_EQ(ecfCargaAliqSelect(std::to_string(p).c_str(), status.substr(1, 1).c_str(),
                                     hundredths.c_str()),
                  0)
            << p;
        EXPECT_EQ(std::string(ecfStatusAliquotas(p)), status);
        ++programmed;
    }
    // Without this check the test would pass even if the loop had skipped all sixteen positions.
    EXPECT_GT(programmed, 0);
    ASSERT_EQ(ecfCargaAliqSelect("9", "S", "350"), 0);

    // A programmed position takes no other rate or nature.
    const struct {
        const char* nature;
        const char* rate;
    } others[] = {{"T", "1800"}, {"S", "1700"}, {"T", "170"}};
    // Position 0 holds T at 17,00. The rows change the rate alone, then the nature alone, then
    // send 170, which means 1,70 and not 17,00.
    for (const auto& other : others) {
        SCOPED_TRACE(other.rate);
        EXPECT_EQ(ecfCargaAliqSelect("0", other.nature, other.rate), 142);
    }
    EXPECT_EQ(std::string(ecfStatusAliquotas(0)).substr(0, 7), "1T17,00");
    EXPECT_EQ(std::string(ecfStatusAliquotas(9)).substr(0, 7), "1S03,50");
}

TEST_F(TarvikProgrammingTest, TypesReadBackCanBeSentAgainOnADayWithAmounts) {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "ARROZ", "1", "1000", 0, "UN", "2"), 0);
    // Paying with type 01 gives that payment type an amount for the day; the non-fiscal document
    // of 500 below does the same for document type 1.
    ASSERT_EQ(ecfPagamento(0, "01", "1000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    ASSERT_EQ(ecfInicCupomNFiscal(1), 0);
    ASSERT_EQ(ecfVendaItem78("TROCO INICIAL", "500", 1), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    // On a day with movement, programming outside an intervention answers 100, so the checks on
    // single types below could not be reached without this.
    intervention(true);

    // As the tables show them (the name filled to twenty columns): accepted, nothing changes.
    const std::string payment = ecfStatusPayTypes(1);
    // The name starts at column 3 here, after two flags, but the title of a document type starts
    // at column 2, after one.
    const std::string payName = payment.substr(3, 20);
    EXPECT_EQ(ecfPayPatterns("1", payName.c_str()), 0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(1)), payment);
    const std::string doc = ecfStatusDocsNFs(1);
    const std::string title = doc.substr(2, 20);
    EXPECT_EQ(ecfProgNFComprov("1", title.c_str(), "N", "N", "S", "N", "N", "00"), 0);
    EXPECT_EQ(std::string(ecfStatusDocsNFs(1)), doc);

    // Any change to a type with amounts today is still refused.
    EXPECT_EQ(ecfPayPatterns("1", "Cheque Pre"), 110);
    // The title is the same and only the first flag differs, which already counts as a change.
    EXPECT_EQ(ecfProgNFComprov("1", title.c_str(), "S", "N", "S", "N", "N", "00"), 110);
    EXPECT_EQ(ecfProgNFComprov("1", "OUTRO", "N", "N", "S", "N", "N", "00"), 110);
    EXPECT_EQ(std::string(ecfStatusPayTypes(1)), payment);
    EXPECT_EQ(std::string(ecfStatusDocsNFs(1)), doc);
}

TEST_F(TarvikProgrammingTest, NonFiscalTitlesKeepWhatFitsInTwentyColumns) {
    // The rows cover titles shorter than twenty characters, exactly twenty, and longer.
    // "RECEBIMENTOS DIVERSOS" has 21, so it loses its last S, and the call still answers 0.
    const struct {
        const char* position;
        const char* title;
        const char* kept;
    } rows[] = {
        {"0", "SANGRIA", "SANGRIA             "},
        {"1", "RECEBIMENTOS DIVERSOS", "RECEBIMENTOS DIVERSO"},
        {"2", "CONTA DE LUZ", "CONTA DE LUZ        "},
        {"3", "COMPROVANTE 03", "COMPROVANTE 03      "},
        {"12", "COMPROVANTE DE PAGAMENTO A PRAZO", "COMPROVANTE DE PAGAM"},
        {"19", "12345678901234567890", "12345678901234567890"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_EQ(ecfProgNFComprov(row.position, row.title, "N", "N", "S", "N", "N", "00"), 0);
        const std::string status = ecfStatusDocsNFs(std::stoi(row.position));
        ASSERT_EQ(status.size(), 113u);
        EXPECT_EQ(status.substr(1, 1), "S");
        EXPECT_EQ(status.substr(2, 20), row.kept);
        // The flags and the linked payment type follow at column 22, which is 2 + 20, so a title
        // that was not cut or filled would shift them.
        EXPECT_EQ(status.substr(22, 7), "NNSNN00");
    }
    // A title that is only blanks is still refused.
    EXPECT_EQ(ecfProgNFComprov("4", "   ", "N", "N", "S", "N", "N", "00"), 136);
}

TEST_F(TarvikProgrammingTest, FreeingARateNeedsAnIntervention) {
    // A blank rate asks for the position to be freed, which answers 101 outside an intervention.
    EXPECT_EQ(ecfCargaAliqSelect("5", "S", "    "), 101);
    intervention(true);
    ASSERT_EQ(ecfCargaAliqSelect("5", "S", "    "), 0);
    EXPECT_EQ(std::string(ecfStatusAliquotas(5)).substr(0, 7), "0   ,  ");
    intervention(false);
    ASSERT_EQ(ecfImpCab(0), 0);
    // Opening the receipt succeeds; it is the item sold at the freed position that is refused.
    EXPECT_EQ(ecfVendaItem3d("1", "ITEM", "1", "100", 5, "UN", "2"), 112);
}

TEST_F(TarvikProgrammingTest, HeaderChangesAndNewRegistrations) {
    // A new header without new registration numbers: any time outside the sale period.
    ASSERT_EQ(ecfProgHeader30("MERCADO AZUL", "AV. BRASIL, 1", "", 2, 7, "           ",
                              "           ", "      "),
              0);
    std::string user = ecfStatusUser(1);
    EXPECT_EQ(user.substr(0, 12), "MERCADO AZUL");
    // The 2 and the 7 sent above appear as four digits each, right after the 144 columns of header
    // text.
    EXPECT_EQ(user.substr(144, 8), "00020007");
    EXPECT_EQ(user.substr(152, 18), "11.222.333/0001-81"); // registrations unchanged
    EXPECT_EQ(user.substr(170, 15), "1234567        ");
    EXPECT_EQ(statusCupom().substr(0, 4), "0007");

    sellSimpleReceipt();
    // After a sale the header is closed to changes until ecfReducaoZ ends the day, so the
    // reduction has to come before the new company below.
    EXPECT_EQ(ecfProgHeader30("MERCADO AZUL", "", "", 2, 7, "", "", ""), 100);
    ASSERT_EQ(ecfReducaoZ("OP"), 0);

    // A new company: only during an intervention; it starts a second user and a new COO.
    intervention(true);
    ASSERT_EQ(ecfProgHeader30("MERCADO VERDE", "", "", 3, 1, "11.444.777/0001-61", "ISENTO", "99"),
              0);
    intervention(false);
    EXPECT_EQ(statusImp().substr(0, 2), "02");
    // The second user's documents are numbered from the start again, so no COO has been used yet.
    EXPECT_EQ(statusCupom().substr(5, 6), "000000");
    const std::string former = ecfStatusUser(1);
    const std::string current = ecfStatusUser(2);
    ASSERT_EQ(current.size(), 256u);
    EXPECT_EQ(current.substr(152, 18), "11.444.777/0001-61");
    EXPECT_EQ(current.substr(185, 16), "ISENTO          ");
    EXPECT_NE(former.substr(215, 8), "00/00/00"); // the first registration has ended
    // Zeros in the end date mean that the registration is still running, as it must be for the
    // current user.
    EXPECT_EQ(current.substr(215, 8), "00/00/00");
}

TEST_F(TarvikProgrammingTest, ClockSettingOutsideAnIntervention) {
    // The date is read back from the status text and sent unchanged, so only the time moves, to
    // 12:40.
    ASSERT_EQ(ecfAcertaData(std::stoi(statusCupom().substr(17, 2)),
                            std::stoi(statusCupom().substr(20, 2)),
                            std::stoi(statusCupom().substr(23, 2)), 12, 40, 0),
              0);
    EXPECT_EQ(statusCupom().substr(11, 4), "1240");
    // A second setting on the same date, outside an intervention, answers 111.
    EXPECT_EQ(ecfAcertaData(std::stoi(statusCupom().substr(17, 2)),
                            std::stoi(statusCupom().substr(20, 2)),
                            std::stoi(statusCupom().substr(23, 2)), 12, 50, 0),
              111);
}

TEST_F(TarvikProgrammingTest, IdentificationAndMemoryReset) {
    intervention(true);
    // Guard code of 1234567890: 1234 + 5678 + 1357 = 8269.
    ASSERT_EQ(ecfGrava("8269", "1234567890", "VELTRONA", "2", "ECF IF KVMT 2E"), 0);
    EXPECT_EQ(std::string(ecfStatusEquipo()), "VELTRONA  ECF IF KVMT 2E 0301123456789");
    // This rate is programmed just before the reset so that its survival can be told apart from a
    // table returned to its first contents.
    ASSERT_EQ(ecfCargaAliqSelect("9", "T", "1800"), 0);
    // Read after the intervention has begun, so entering it is already in the restart count and
    // only two more are expected at the end.
    const std::string before = ecfStatusUser(1);
    ASSERT_EQ(ecfResetRAM(), 0);
    intervention(false);
    EXPECT_EQ(std::string(ecfStatusAliquotas(9)).substr(0, 7), "1T18,00"); // rates are kept
    EXPECT_EQ(std::string(ecfStatusPayTypes(0)).substr(1, 10), "SNDinheiro");
    // Type 1 took a payment in an earlier test without being programmed there; after the reset
    // only type 0, Dinheiro, is shown to be active.
    EXPECT_EQ(std::string(ecfStatusPayTypes(1)).substr(1, 1), "N");
    EXPECT_EQ(std::string(ecfStatusDocsNFs(0)).substr(1, 1), "N");
    const std::string after = ecfStatusUser(1);
    EXPECT_EQ(after.substr(0, 144), before.substr(0, 144)); // the header too
    // One restart for the reset, one for leaving the intervention.
    EXPECT_EQ(std::stoi(after.substr(229, 5)), std::stoi(before.substr(229, 5)) + 2);
}

TEST_F(TarvikProgrammingTest, GrandTotalEncodingIsPrintedOnReports) {
    sellSimpleReceipt();
    // The ten letters stand for the digits 1 to 9 and then 0, so a total of 2050 would print as E,
    // C, R, C.
    ASSERT_EQ(ecfCargaCodCripto("VELTRONASC"), 0);
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    // GT 1000 cents: digits 1, 0, 0, 0 -> V, C, C, C (the symbols stand for 1..9, 0).
    EXPECT_NE(readFile("tarvik_bobina.txt").find("GT CODIFICADO"), std::string::npos);
    EXPECT_NE(readFile("tarvik_bobina.txt").find("VCCC\r\n"), std::string::npos);
}

TEST_F(TarvikProgrammingTest, NarrowPaperKeepsEveryLineWithinForty) {
    // The width is set before anything is sold, so the receipt, the report and the second receipt
    // are all laid out for 40 columns.
    control([](tarvik::Control& c) { c.columns = 40; });
    sellSimpleReceipt();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "ITEM", "1", "100", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "100", 0), 0);
    // A line of 41 characters is refused with 67, not wrapped or cut.
    EXPECT_EQ(ecfImpLinha(std::string(41, 'x').c_str()), 67);
    std::istringstream roll(readFile("tarvik_bobina.txt"));
    std::string line;
    int count = 0;
    while (std::getline(roll, line)) {
        EXPECT_LE(line.size(), 41u) << line; // 40 columns and the CR
        ++count;
    }
    // A roll that was missing or nearly empty would pass the width check without testing anything;
    // this count rules that out.
    EXPECT_GT(count, 40);
}

TEST_F(TarvikProgrammingTest, AuthenticationAndChequeArePrinted) {
    control([](tarvik::Control& c) {
        c.document = true;
        c.cheque = true;
        c.chequeInsertions = 1;
    });
    // Sixty letters are sent and 48 are expected on the roll, so the text is cut at the paper
    // width and the rest is not carried to another line.
    ASSERT_EQ(ecfAutentica(std::string(60, 'A').c_str()), 0);
    ASSERT_EQ(ecfChequeBelmar300(341, "123456", "FULANO DE TAL", "Vale Dourado", "15082001",
                                 "Campo Especial", "REAL", "REAIS"),
              0);
    std::string roll = readFile("tarvik_bobina.txt");
    EXPECT_NE(roll.find("]\r\n" + std::string(48, 'A') + "\r\n"), std::string::npos);
    // The amount in words wraps between words; read it back as one text.
    for (auto at = roll.find("\r\n"); at != std::string::npos; at = roll.find("\r\n", at)) {
        // Each two-character line end becomes one space, and the search goes on from that same
        // index, so line ends that follow directly are found too.
        roll.replace(at, 2, " ");
    }
    EXPECT_NE(roll.find("MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"),
              std::string::npos);
    EXPECT_NE(roll.find("Vale Dourado, 15 DE AGOSTO DE 2001"), std::string::npos);
    // chequeInsertions was set to 1 and one cheque has been printed, so the next one answers 120.
    EXPECT_EQ(ecfImpCheque(341, "100", "X", "Y", "150801", ""), 120);
}

} // namespace
