// Damage to the printer's memory that would lose, bring back or roll back answered commands is
// reported (85) and leaves every file as it was, never taken for a cut write or a new printer:
// a state file and a journal each name the printer, and the journal names its state file.
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <cstdio>
#include <dirent.h>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tarvik::kPaperRollName;
using tarvik::kStateFileName;

const std::string kJournal = std::string(kStateFileName) + ".diario";

void writeFile(const std::string& name, const std::string& text) {
    FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    ASSERT_EQ(std::fclose(file), 0);
}

// What another process or a person does to a file: a new file under the old name.
void replaceFile(const std::string& name, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(writeFile(name + ".novo", text));
    ASSERT_EQ(::rename((name + ".novo").c_str(), name.c_str()), 0);
}

// Every file of the folder and its bytes, but the control panel and the lock (empty, made by
// the first call).
std::map<std::string, std::string> folder() {
    std::map<std::string, std::string> files;
    DIR* dir = ::opendir(".");
    while (const dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            name != tarvik::kControlFileName && name != "tarvik_estado.txt.trava") {
            files[name] = WorkDirTest::readFile(name);
        }
    }
    if (dir != nullptr) {
        ::closedir(dir);
    }
    return files;
}

class TarvikMemoryDamageTest : public WorkDirTest {
protected:
    static int sell(int code) {
        const std::string text = std::to_string(code);
        return ecfVendaItem3d(text.c_str(), ("ITEM " + text).c_str(), "1", "250", 0, "UN", "2");
    }
    // A receipt sold and one open with three items: every command answered, in the journal.
    void answeredCommands() {
        ASSERT_NO_FATAL_FAILURE(setClock());
        ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
        ASSERT_EQ(ecfImpCab(0), 0);
        for (int code = 1; code <= 3; ++code) {
            ASSERT_EQ(sell(code), 0);
        }
    }
    // The damage is reported and nothing is written, whatever is called.
    static void expectLostAndUntouched() {
        const auto before = folder();
        EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
        EXPECT_EQ(ecfImpCab(0), 85);
        EXPECT_EQ(sell(9), 85);
        EXPECT_EQ(ecfLeituraX("OP"), 85);
        EXPECT_EQ(folder(), before);
    }
};

TEST_F(TarvikMemoryDamageTest, DamageThatWouldLoseAnsweredCommandsIsALostMemory) {
    const struct {
        const char* label;
        std::function<void()> damage;
    } damages[] = {
        {"a bit flipped in the last, answered record",
         [] {
             std::string journal = readFile(kJournal);
             const auto at = journal.rfind("ITEM 3");
             ASSERT_NE(at, std::string::npos);
             journal[at + 5] ^= 0x04;
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
         }},
        {"the journal emptied", [] { ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, "")); }},
        {"the journal removed", [] { ASSERT_EQ(::unlink(kJournal.c_str()), 0); }},
        {"the journal replaced by zeros",
         [] {
             ASSERT_NO_FATAL_FAILURE(
                 replaceFile(kJournal, std::string(readFile(kJournal).size(), '\0')));
         }},
        {"the state file removed, the journal kept",
         [] { ASSERT_EQ(::unlink(kStateFileName), 0); }},
        {"a journal from another printer",
         [] {
             // Another printer in another folder, sold the same way.
             ASSERT_EQ(::mkdir("outra", 0755), 0);
             ASSERT_EQ(::chdir("outra"), 0);
             const bool sold = ecfLeituraX("OP") == 0 && ecfImpCab(0) == 0 && sell(1) == 0;
             const std::string other = readFile(kJournal);
             ASSERT_EQ(::chdir(".."), 0);
             ASSERT_TRUE(sold);
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, other));
         }},
        {"a roll far longer than the state says",
         [] {
             ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, readFile(kPaperRollName) +
                                                                     std::string(200 * 1024, 'x')));
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.label);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(answeredCommands());
        ASSERT_NO_FATAL_FAILURE(d.damage());
        ASSERT_NO_FATAL_FAILURE(expectLostAndUntouched());
    }
}

TEST_F(TarvikMemoryDamageTest, AnOlderStateFilePutBackBesideANewerJournalIsALostMemory) {
    ASSERT_NO_FATAL_FAILURE(answeredCommands());
    ASSERT_EQ(ecfCancVenda("OP"), 0);
    const std::string backup = readFile(kStateFileName);
    // Receipts until the journal is folded into a new state file, and then one more.
    for (int receipt = 0; receipt < 80 && readFile(kStateFileName) == backup; ++receipt) {
        ASSERT_EQ(ecfImpCab(0), 0);
        for (int code = 0; code < 19; ++code) {
            ASSERT_EQ(sell(code), 0);
        }
        ASSERT_EQ(ecfPagamento(0, "00", "4750", 0), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    }
    ASSERT_NE(readFile(kStateFileName), backup);
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, backup));
    ASSERT_NO_FATAL_FAILURE(expectLostAndUntouched());
}

TEST_F(TarvikMemoryDamageTest, AnEarlierVersionsMemoryIsUpgradedAtItsFirstWrite) {
    const std::string fixture = std::string(TARVIK_TEST_DATA) + "/";
    ASSERT_NO_FATAL_FAILURE(
        writeFile(kStateFileName, readFile(fixture + "estado_cupom_aberto.txt")));
    ASSERT_NO_FATAL_FAILURE(
        writeFile(kPaperRollName, readFile(fixture + "bobina_cupom_aberto.txt")));
    const std::string earlier = readFile(kStateFileName);
    EXPECT_EQ(std::string(ecfStatusNumItens()), "002");
    EXPECT_FALSE(exists(kJournal)); // loaded as it is: reading writes nothing
    ASSERT_EQ(ecfPagamento(0, "00", "500", 0), 0);
    // The state file now names its printer and the earlier file; the journal names both.
    const std::string upgraded = readFile(kStateFileName);
    EXPECT_NE(upgraded, earlier);
    EXPECT_NE(upgraded.find("\nidentidade "), std::string::npos);
    EXPECT_EQ(readFile(kJournal).compare(0, 10, "DIARIO-DE "), 0);
    EXPECT_NE(readFile(kJournal).find("DIARIO 1 "), std::string::npos);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    // From here on its journal is its own: removing it is a lost memory.
    ASSERT_EQ(::unlink(kJournal.c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(expectLostAndUntouched());
}

TEST_F(TarvikMemoryDamageTest, AFreshPrintersStatusWritesNoFileAndItsFirstCommandBothFiles) {
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(folder().empty());
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_TRUE(exists(kStateFileName));
    EXPECT_EQ(readFile(kJournal).compare(0, 10, "DIARIO-DE "), 0);
    // The state file holds the printer as it came out of the box; the X reading is in the
    // journal, which names that state file.
    tarvik::State loaded;
    std::string raw;
    ASSERT_EQ(tarvik::loadStateFile(kStateFileName, loaded, raw), tarvik::LoadResult::Loaded);
    EXPECT_EQ(loaded.coo, 1);
    EXPECT_EQ(loaded.rollLength, off_t(readFile(kPaperRollName).size()));
}

} // namespace
