/*
 * Gives a test a temporary directory to run in, and helpers that drive the library there through
 * its C calls and its control file. SetUp remembers the current directory, then creates and enters
 * a new one; TearDown goes back before deleting it. The working directory belongs to the whole
 * process, so relative file names reach the test's own files only between these two calls.
 * setClock and nextDay both go through control(), which rewrites the control file.
 */
#include "tests/tarvik/workdir.h"

#include "tarvik/paperroll.h"

#include <tarvik.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed removal returns nonzero, which stops the nftw walk. FTW_DEPTH visits a directory after
// its entries, when it is empty and can be removed.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

} // namespace

void expectEachCooOnceOnTheRoll(int count) {
    const std::string roll = WorkDirTest::readFile(tarvik::kPaperRollName);
    std::map<std::string, int> coos;
    for (auto at = roll.find("COO:"); at != std::string::npos; at = roll.find("COO:", at + 1)) {
        ++coos[roll.substr(at + 4, 6)];
    }
    EXPECT_EQ(coos.size(), static_cast<std::size_t>(count));
    for (const auto& [coo, seen] : coos) {
        SCOPED_TRACE(coo);
        EXPECT_EQ(seen, 2);
    }
}

void WorkDirTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    // mkdtemp writes the chosen name over the Xs, so this must be a writable array.
    char pattern[] = "/tmp/tarvik-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    dllActiveDebug(0);
}

void WorkDirTest::TearDown() {
    dllActiveDebug(0);
    ASSERT_EQ(::chdir(previous_.c_str()), 0);
    ::nftw(dir_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void WorkDirTest::control(const std::function<void(tarvik::Control&)>& change) {
    tarvik::Control c = tarvik::readControl(tarvik::kControlFileName);
    change(c);
    std::ofstream(tarvik::kControlFileName, std::ios::binary | std::ios::trunc)
        << tarvik::formatControl(c);
}

std::string WorkDirTest::readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WorkDirTest::exists(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

std::string WorkDirTest::statusImp() {
    return ecfStatusImp();
}

int WorkDirTest::state() {
    const std::string text = statusImp();
    // An error text holds no state and gives -1; otherwise 090 at offsets 2 to 4 gives 90.
    return text.find("Erro") != std::string::npos ? -1 : std::stoi(text.substr(2, 3));
}

std::string WorkDirTest::statusCupom() {
    int32_t one = 1;
    return ecfStatusCupom(&one);
}

void WorkDirTest::expectAnswers(std::span<const CallCase> cases) {
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the directory of the previous case, or of the fixture's own SetUp; the last one is
        // left to the fixture's TearDown.
        TearDown();
        SetUp();
        setClock();
        c.setup();
        EXPECT_EQ(c.call(), c.expected);
    }
}

void WorkDirTest::setClock(int hour) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    control([](tarvik::Control& c) { c.intervention = true; });
    // tm_mon counts from 0 and tm_year from 1900, so March 2024 (2 and 124) is passed as 3 and 24.
    ASSERT_EQ(ecfAcertaData(local.tm_mday, local.tm_mon + 1, local.tm_year % 100, hour, 0, 0), 0);
    control([](tarvik::Control& c) { c.intervention = false; });
}

void WorkDirTest::nextDay() {
    control([](tarvik::Control& c) { ++c.dayAdvances; });
}

void sellSimpleReceipt(const char* amountPaid) {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("7891234567890", "ARROZ 5KG", "001,000", "1000", 0, "UN", "2"), 0);
    ASSERT_EQ(ecfPagamento(0, "00", amountPaid, 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OPERADOR", "00"), 0);
}

void linkCreditReceiptToTheCard() {
    ASSERT_EQ(ecfProgNFComprov("03", "COMPROVANTE CREDITO", "N", "N", "S", "N", "S", "02"), 0);
}
