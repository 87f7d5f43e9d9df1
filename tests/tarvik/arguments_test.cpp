// Hostile arguments: numbers at the ends of their type, texts with control characters or of a
// megabyte, a pointer the library has no business reading.
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <climits>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A page of memory that can never be read or written: a pointer into it is one the library must
// not follow (in any build, where a freed pointer is caught only under a sanitizer).
class ForbiddenPage {
public:
    ForbiddenPage()
        : m_size(std::size_t(::sysconf(_SC_PAGESIZE))),
          m_page(::mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~ForbiddenPage() {
        if (m_page != MAP_FAILED)
            ::munmap(m_page, m_size);
    }
    ForbiddenPage(const ForbiddenPage&) = delete;
    ForbiddenPage& operator=(const ForbiddenPage&) = delete;
    bool mapped() const { return m_page != MAP_FAILED; }
    template <typename T> T* pointer() const { return static_cast<T*>(m_page); }

private:
    std::size_t m_size;
    void* m_page;
};

class TarvikArgumentsTest : public WorkDirTest {
protected:
    static std::string roll() { return readFile(tarvik::kPaperRollName); }
};

TEST_F(TarvikArgumentsTest, DateSettingAtTheEndsOfTheIntegerRange) {
    control([](tarvik::Control& c) { c.intervention = true; });
    const struct {
        int day, month, year, hour, minute, second;
    } cases[] = {
        {1, 1, INT_MAX, 12, 0, 0},  {1, 1, INT_MIN, 12, 0, 0}, {INT_MAX, 1, 30, 12, 0, 0},
        {1, INT_MIN, 30, 12, 0, 0}, {1, 1, 30, INT_MAX, 0, 0}, {1, 1, 30, 12, INT_MIN, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" +
                     std::to_string(c.year));
        EXPECT_EQ(ecfAcertaData(c.day, c.month, c.year, c.hour, c.minute, c.second), 133);
    }
}

TEST_F(TarvikArgumentsTest, ARegistrationNumberLostInAMegabyteOfPunctuationIsRefused) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "ITEM", "1", "1000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "1000", 0), 0);
    const std::string before = roll();
    std::string cnpj(1 << 20, '.');
    cnpj.replace(1000, 18, "11.222.333/0001-81");
    EXPECT_EQ(ecfInfoCliente(cnpj.c_str(), ""), 105);
    EXPECT_EQ(ecfInfoCliente("", std::string(1 << 20, '-').c_str()), 105);
    EXPECT_EQ(ecfInfoCliente("11.222.333/0001-81", "123.456.789-09"), 0); // written out: fine
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    // The receipt's end is a few dozen lines, not thousands.
    EXPECT_LT(roll().size() - before.size(), 4000u);
}

TEST_F(TarvikArgumentsTest, ControlCharactersNeverReachThePaperRaw) {
    setClock();
    ASSERT_EQ(ecfLeituraX("OPERADOR\rFALSO\nLINHA\x1b[2J"), 0);
    ASSERT_EQ(ecfLeituraX(std::string(1 << 20, 'N').c_str()), 0);
    const std::string text = roll();
    // Every line of the roll ends in CR LF and holds no other control character.
    std::size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "line " << lines << ": " << int(c);
        }
        start = end + 2;
        ++lines;
    }
    EXPECT_NE(text.find("OPERADOR FALSO LINHA"), std::string::npos);
    // The megabyte of operator's name has its one line.
    EXPECT_LT(lines, 200);
}

TEST_F(TarvikArgumentsTest, TheUnusedOptionOfTheReceiptStatusIsNeverRead) {
    setClock();
    int32_t one = 1;
    const std::string status = ecfStatusCupom(&one);
    const std::string infos = ecfInfosCupom(&one);
    // A pointer to memory the process may not touch: reading it would kill the test.
    const ForbiddenPage forbidden;
    ASSERT_TRUE(forbidden.mapped());
    int32_t* untouchable = forbidden.pointer<int32_t>();
    EXPECT_EQ(std::string(ecfStatusCupom(untouchable)).substr(0, 11), status.substr(0, 11));
    EXPECT_EQ(std::string(ecfInfosCupom(untouchable)), infos);
    EXPECT_EQ(std::string(ecfInfosCupom(nullptr)), infos);
}

TEST_F(TarvikArgumentsTest, EachDamagedMemoryPutAsideIsKept) {
    const std::string damaged[] = {"primeiro estado ruim\n", "segundo estado ruim\n"};
    control([](tarvik::Control& c) { c.intervention = true; });
    for (const std::string& text : damaged) {
        ASSERT_NO_FATAL_FAILURE(writeFile(tarvik::kStateFileName, text));
        ASSERT_EQ(ecfResetRAM(), 0);
    }
    const std::string aside = std::string(tarvik::kStateFileName) + ".danificado";
    EXPECT_EQ(readFile(aside), damaged[0]);
    EXPECT_EQ(readFile(aside + ".2"), damaged[1]);
}

} // namespace
