// Damage to the printer's memory that would lose, bring back or roll back answered commands is
// reported (85) and leaves every file as it was, never taken for a cut write or a new printer:
// a state file and a journal each name the printer, and the journal names its state file.
#include "tarvik/journal.h"
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/sales.h"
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

// The journal with its last `count` whole records cut off, or (`zeroed`) turned into zeros.
void withoutLastRecords(std::size_t count, bool zeroed) {
    std::string journal = WorkDirTest::readFile(kJournal);
    const tarvik::JournalScan scan = tarvik::scanJournal(journal);
    ASSERT_FALSE(scan.damaged);
    ASSERT_GT(scan.records.size(), count);
    const std::size_t from = scan.records[scan.records.size() - count - 1].end;
    if (zeroed) {
        std::fill(journal.begin() + static_cast<std::ptrdiff_t>(from),
                  journal.begin() + static_cast<std::ptrdiff_t>(scan.wholeEnd), '\0');
    } else {
        journal.resize(from);
    }
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
}

// A copy of the working directory's files in `copy` (as `cp -a` makes one).
void copyFolder(const std::string& copy) {
    ASSERT_EQ(::mkdir(copy.c_str(), 0755), 0);
    for (const auto& [name, bytes] : folder()) {
        ASSERT_NO_FATAL_FAILURE(writeFile(copy + "/" + name, bytes));
    }
}

// The journal of the folder `other` once `commands` ran there, all of them answered 0.
void journalOf(const char* other, const std::function<bool()>& commands, std::string& journal) {
    ASSERT_EQ(::chdir(other), 0);
    const bool done = commands();
    journal = WorkDirTest::readFile(kJournal);
    ASSERT_EQ(::chdir(".."), 0);
    ASSERT_TRUE(done);
}

class TarvikMemoryDamageTest : public WorkDirTest {
protected:
    // A receipt sold and one open with three items: every command answered, in the journal.
    // The state file and the journal after the first receipt are kept in `backup`, and a copy
    // of the folder then in `copia`.
    void answeredCommands() {
        ASSERT_NO_FATAL_FAILURE(setClock());
        ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
        backupState_ = readFile(kStateFileName);
        backupJournal_ = readFile(kJournal);
        ASSERT_NO_FATAL_FAILURE(copyFolder("copia"));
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
    static std::string backupState_;
    static std::string backupJournal_;
};

std::string TarvikMemoryDamageTest::backupState_;
std::string TarvikMemoryDamageTest::backupJournal_;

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
             std::string other;
             ASSERT_NO_FATAL_FAILURE(journalOf(
                 "outra",
                 [] { return ecfLeituraX("OP") == 0 && ecfImpCab(0) == 0 && sell(1) == 0; },
                 other));
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, other));
         }},
        {"a roll far longer than the state says",
         [] {
             ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, readFile(kPaperRollName) +
                                                                     std::string(200 * 1024, 'x')));
         }},
        {"one printout's paper appended to the roll past what the state says",
         [] {
             ASSERT_NO_FATAL_FAILURE(replaceFile(
                 kPaperRollName,
                 readFile(kPaperRollName) +
                     "002 2 PRODUTO 2\r\n    1,000UN X 2,50 T17,00%                  2,50\r\n"));
         }},
        {"a cut record at the journal's end, and paper past what the state says on the roll",
         [] {
             std::string journal = readFile(kJournal);
             const std::size_t end = tarvik::scanJournal(journal).wholeEnd;
             ASSERT_GT(journal.size(), end + 20);
             journal.replace(end, 20, "DIARIO 10 0123456789");
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
             ASSERT_NO_FATAL_FAILURE(
                 replaceFile(kPaperRollName, readFile(kPaperRollName) + "003 3 ITEM 3\r\n"));
         }},
        {"the last record cut off, its printout on the roll",
         [] { ASSERT_NO_FATAL_FAILURE(withoutLastRecords(1, false)); }},
        {"the last two records cut off",
         [] { ASSERT_NO_FATAL_FAILURE(withoutLastRecords(2, false)); }},
        {"the last two records zeroed",
         [] { ASSERT_NO_FATAL_FAILURE(withoutLastRecords(2, true)); }},
        {"the last five records zeroed",
         [] { ASSERT_NO_FATAL_FAILURE(withoutLastRecords(5, true)); }},
        {"the state file and the journal put back from an earlier backup",
         [] {
             ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, backupState_));
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, backupJournal_));
         }},
        {"the journal of a copy of the folder, which sold other items as long",
         [] {
             std::string other;
             ASSERT_NO_FATAL_FAILURE(journalOf(
                 "copia",
                 [] { return ecfImpCab(0) == 0 && sell(4) == 0 && sell(5) == 0 && sell(6) == 0; },
                 other));
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, other));
         }},
        {"the journal's last two records taken from a copy that sold other items first",
         [] {
             // The copy's last record prints what the original's does, at the same place.
             std::string other;
             ASSERT_NO_FATAL_FAILURE(journalOf(
                 "copia",
                 [] { return ecfImpCab(0) == 0 && sell(4) == 0 && sell(5) == 0 && sell(3) == 0; },
                 other));
             const std::string own = readFile(kJournal);
             const tarvik::JournalScan ours = tarvik::scanJournal(own);
             const tarvik::JournalScan theirs = tarvik::scanJournal(other);
             ASSERT_EQ(ours.records.size(), theirs.records.size());
             const std::size_t n = ours.records.size();
             const std::size_t cut = theirs.records[n - 3].end;
             ASSERT_EQ(ours.records[n - 3].end, cut);
             ASSERT_NO_FATAL_FAILURE(replaceFile(
                 kJournal, own.substr(0, cut) + other.substr(cut, theirs.wholeEnd - cut) +
                               std::string(4096, '\0')));
         }},
        {"a byte of the last printout changed on the roll",
         [] {
             std::string roll = readFile(kPaperRollName);
             const auto at = roll.rfind("ITEM 3");
             ASSERT_NE(at, std::string::npos);
             roll[at + 5] = '8';
             ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll));
             // Seen by a process that reads the files (this one held them unchanged).
             ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
         }},
        {"the state file and the journal removed, the roll kept",
         [] {
             ASSERT_EQ(::unlink(kStateFileName), 0);
             ASSERT_EQ(::unlink(kJournal.c_str()), 0);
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

TEST_F(TarvikMemoryDamageTest, TheJournalFromBeforeTheLastFoldPutBackIsALostMemory) {
    ASSERT_NO_FATAL_FAILURE(answeredCommands());
    ASSERT_EQ(ecfCancVenda("OP"), 0);
    const std::string first = readFile(kStateFileName);
    const std::string earlier = "diario.anterior"; // the journal file as the fold left it
    // Receipts until the journal is folded into a new state file (when a receipt ends).
    for (int receipt = 0; receipt < 80 && readFile(kStateFileName) == first; ++receipt) {
        ASSERT_EQ(ecfImpCab(0), 0);
        for (int code = 0; code < 19; ++code) {
            ASSERT_EQ(sell(code), 0);
        }
        ASSERT_EQ(ecfPagamento(0, "00", "4750", 0), 0);
        ::unlink(earlier.c_str());
        ASSERT_EQ(::link(kJournal.c_str(), earlier.c_str()), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    }
    ASSERT_NE(readFile(kStateFileName), first) << "no fold";
    const std::string folded = readFile(earlier);
    ASSERT_NE(folded, readFile(kJournal));
    ASSERT_EQ(::unlink(earlier.c_str()), 0);
    // Right after the fold, that journal beside the new state file is what a crash between
    // the two leaves: it loads, and its records are not applied twice.
    const std::string fresh = readFile(kJournal);
    const std::string coo = statusCupom().substr(5, 6);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, folded));
    EXPECT_EQ(statusCupom().substr(5, 6), coo);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, fresh));
    // After one more receipt it would lose that receipt.
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, folded));
    ASSERT_NO_FATAL_FAILURE(expectLostAndUntouched());
}

TEST_F(TarvikMemoryDamageTest, ASecondMemoryResetNeverOverwritesWhatTheFirstPutAside) {
    const std::string aside = std::string(kStateFileName) + ".danificado";
    ASSERT_NO_FATAL_FAILURE(answeredCommands());
    // The first reset finds the state file removed: the journal alone is put aside.
    const std::string firstJournal = readFile(kJournal);
    ASSERT_EQ(::unlink(kStateFileName), 0);
    control([](tarvik::Control& c) { c.intervention = true; });
    ASSERT_EQ(ecfResetRAM(), 0);
    control([](tarvik::Control& c) { c.intervention = false; });
    EXPECT_FALSE(exists(aside));
    EXPECT_EQ(readFile(aside + ".diario"), firstJournal);
    // The second finds the new memory's state file damaged: the pair goes to the next name
    // free for both.
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    std::string damaged = readFile(kStateFileName);
    damaged[damaged.find("rate 0 1")] = 'R';
    ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, damaged));
    const std::string secondJournal = readFile(kJournal);
    control([](tarvik::Control& c) { c.intervention = true; });
    ASSERT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    ASSERT_EQ(ecfResetRAM(), 0);
    EXPECT_EQ(readFile(aside + ".diario"), firstJournal);
    EXPECT_FALSE(exists(aside));
    EXPECT_EQ(readFile(aside + ".2"), damaged);
    EXPECT_EQ(readFile(aside + ".2.diario"), secondJournal);
}

TEST_F(TarvikMemoryDamageTest, AnEarlierVersionsMemoryIsUpgradedAtItsFirstWrite) {
    ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, testData("estado_cupom_aberto.txt")));
    ASSERT_NO_FATAL_FAILURE(writeFile(kPaperRollName, testData("bobina_cupom_aberto.txt")));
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
