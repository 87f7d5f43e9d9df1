// Reading the fiscal memory by dates and by reduction numbers, printed or into a file.
#include "tarvik/clock.h"
#include <tarvik.h>
#include "tests/tarvik/workdir.h"

#include <string>
#include <sys/stat.h>

namespace {

class TarvikFiscalMemoryTest : public WorkDirTest {
protected:
    // Three days with one receipt of 10,00, 20,00 and 30,00 each, closed by reductions 1-3.
    void SetUp() override {
        WorkDirTest::SetUp();
        setClock();
        // A reduced day accepts no further receipt, so each pass must end with nextDay() before
        // the next header.
        for (int day = 0; day < 3; ++day) {
            ASSERT_EQ(ecfImpCab(0), 0);
            // Prices are in centavos: 1000, 2000 and 3000. The same text pays the receipt, so
            // there is no change.
            const std::string price = std::to_string((day + 1) * 1000);
            ASSERT_EQ(ecfVendaItem3d("1", "ITEM", "1", price.c_str(), 0, "UN", "2"), 0);
            ASSERT_EQ(ecfPagamento(0, "00", price.c_str(), 0), 0);
            ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
            ASSERT_EQ(ecfReducaoZ("OP"), 0);
            // Taken before nextDay(), so days_[0] is the date of reduction 1 and days_[2] that of
            // reduction 3.
            days_[day] = compactDate();
            nextDay();
        }
    }

    // Today's date of the printer as "ddmmaa", from the receipt status ("dd/mm/aa").
    std::string compactDate() {
        // Drops the slashes: "01/02/03" becomes "010203", the form ecfLeitMemFisc takes.
        const std::string date = statusCupom().substr(17, 8);
        return date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2);
    }

    std::string days_[3];
};

TEST_F(TarvikFiscalMemoryTest, ByDatesIntoAFile) {
    // A first argument of 3 selects by dates. The reduction numbers 1 and 1 are not applied, as
    // reductions 2 and 3 are the ones reported: 20,00 + 30,00 = 50,00.
    ASSERT_EQ(ecfLeitMemFisc(3, days_[1].c_str(), days_[2].c_str(), 1, 1, "mf_datas.txt"), 0);
    const std::string text = readFile("mf_datas.txt");
    EXPECT_EQ(text.find("Z 0001"), std::string::npos);
    EXPECT_NE(text.find("Z 0002"), std::string::npos);
    EXPECT_NE(text.find("Z 0003"), std::string::npos);
    EXPECT_NE(text.find("VENDA LIQUIDA DO PERIODO                   50,00\r\n"), std::string::npos);
    EXPECT_NE(text.find("REDUCOES NO PERIODO                         0002\r\n"), std::string::npos);
}

TEST_F(TarvikFiscalMemoryTest, ByReductionsIntoAFile) {
    // A first argument of 4 selects by reduction numbers, both ends included, and the dates may be
    // empty: 10,00 + 20,00 = 30,00.
    ASSERT_EQ(ecfLeitMemFisc(4, "", "", 1, 2, "mf_reducoes.txt"), 0);
    const std::string text = readFile("mf_reducoes.txt");
    EXPECT_NE(text.find("Z 0001"), std::string::npos);
    EXPECT_NE(text.find("Z 0002"), std::string::npos);
    EXPECT_EQ(text.find("Z 0003"), std::string::npos);
    EXPECT_NE(text.find("VENDA LIQUIDA DO PERIODO                   30,00\r\n"), std::string::npos);
}

TEST_F(TarvikFiscalMemoryTest, PrintedReadingGoesToThePaperRollAndTakesACounter) {
    const std::string before = statusCupom().substr(5, 6);
    // Kind 2 prints instead of writing a file, and the dates and the file name are blank. The
    // range may run past the last reduction: 1 to 9999 covers the three there are, 60,00 in all.
    ASSERT_EQ(ecfLeitMemFisc(2, " ", " ", 1, 9999, " "), 0);
    EXPECT_EQ(std::stoi(statusCupom().substr(5, 6)), std::stoi(before) + 1);
    const std::string roll = readFile("tarvik_bobina.txt");
    EXPECT_NE(roll.find("LEITURA DA MEMORIA FISCAL"), std::string::npos);
    EXPECT_NE(roll.find("VENDA LIQUIDA DO PERIODO                   60,00\r\n"), std::string::npos);
}

TEST_F(TarvikFiscalMemoryTest, RangesOutsideTheMemory) {
    // The memory ends at reduction 3, so a range that starts at 4 holds nothing and is refused.
    // The other refusals are dates without a reduction (82), dates in reverse order (133) and a
    // kind of 5 (136).
    EXPECT_EQ(ecfLeitMemFisc(4, "", "", 4, 9, "mf.txt"), 97);
    EXPECT_EQ(ecfLeitMemFisc(3, "010190", "311290", 1, 1, "mf.txt"), 82);
    EXPECT_EQ(ecfLeitMemFisc(3, days_[2].c_str(), days_[0].c_str(), 1, 1, "mf.txt"), 133);
    EXPECT_EQ(ecfLeitMemFisc(5, "", "", 1, 3, "mf.txt"), 136);
    // A refused reading must not leave even an empty file behind.
    EXPECT_FALSE(exists("mf.txt"));
}

TEST_F(TarvikFiscalMemoryTest, TheFileIsWrittenWhereTheOperatorSays) {
    ASSERT_EQ(::mkdir("saida", 0755), 0);
    ASSERT_EQ(ecfLeitMemFisc(4, "", "", 3, 3, "saida/MEF.TXT"), 0);
    EXPECT_NE(readFile("saida/MEF.TXT").find("Z 0003"), std::string::npos);
    // A folder that does not exist: the reading is not done, and nothing else is created.
    EXPECT_EQ(ecfLeitMemFisc(4, "", "", 3, 3, "nao_existe/MEF.TXT"), 89);
    EXPECT_FALSE(exists("nao_existe"));
}

} // namespace
