// The printer's memory when a file call fails or the process is killed at a named call: an
// answer 0 stays on the disk, a refused or unanswered command leaves nothing behind, and what
// a killed writer left is set right by the next call without touching what was answered.
#include "tarvik/journal.h"
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/children.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/fileshim.h"
#include "tests/tarvik/killloop.h"
#include "tests/tarvik/sales.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tarvik::kPaperRollName;
using tarvik::kStateFileName;

class TarvikMemoryFaultTest : public WorkDirTest {
protected:
    void TearDown() override {
        shimDisarm();
        WorkDirTest::TearDown();
    }
    // A fresh folder, for the next row of a table.
    void afresh() {
        TearDown();
        SetUp();
    }
    // A receipt open with its first item, the clock set.
    void oneItemSold() {
        setClock();
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_EQ(sell(1), 0);
    }
};

std::string temporaryStateFile() {
    return std::string(kStateFileName) + ".tmp." + std::to_string(::getpid());
}

TEST_F(TarvikMemoryFaultTest, TheFirstCommandKilledAtAnyStepLeavesNoPrintoutWithoutItsMemory) {
    const struct {
        const char* label;
        std::function<void()> arm;
    } moments[] = {
        {"after its printout reached the roll",
         [] { shimArm(SHIM_PWRITE, kPaperRollName, 1, 1, SHIM_KILL_AFTER, 0); }},
        {"at the state file's rename",
         [] { shimArm(SHIM_RENAME, temporaryStateFile().c_str(), 1, 1, SHIM_KILL_BEFORE, 0); }},
        {"at the journal's rename",
         [] {
             shimArm(SHIM_RENAME, (kJournal + ".tmp." + std::to_string(::getpid())).c_str(), 1, 1,
                     SHIM_KILL_BEFORE, 0);
         }},
        {"at the journal's write",
         [] { shimArm(SHIM_PWRITE, kJournal.c_str(), 1, 1, SHIM_KILL_BEFORE, 0); }},
        {"at the journal's flush",
         [] { shimArm(SHIM_FDATASYNC, kJournal.c_str(), 1, 1, SHIM_KILL_BEFORE, 0); }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.label);
        afresh();
        // An empty folder: the X reading is the printer's very first command.
        ASSERT_NO_FATAL_FAILURE(killedAt(moment.arm, [] { ecfLeituraX("OP"); }));
        ASSERT_EQ(ecfLeituraX("OP"), 0);
        const int counted = coo();
        EXPECT_TRUE(counted == 1 || counted == 2) << counted;
        expectEachCooOnceOnTheRoll(counted);
        EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
    }
}

// A first command, a receipt's header and items, each reported to the parent before it is
// called ('c', the command's number) and once answered 0 ('a').
[[noreturn]] void sellReporting(int reports) {
    const auto tell = [&](char kind, char command) {
        const char message[2] = {kind, command};
        if (::write(reports, message, 2) != 2) {
            ::_exit(3);
        }
    };
    const std::function<int()> commands[] = {
        [] { return ecfLeituraX("OP"); },
        [] { return ecfImpCab(0); },
        [] { return ecfVendaItem3d("1", "ITEM 1", "1", "250", 0, "UN", "2"); },
        [] { return ecfVendaItem3d("2", "ITEM 2", "1", "250", 0, "UN", "2"); },
        [] { return ecfVendaItem3d("3", "ITEM 3", "1", "250", 0, "UN", "2"); },
    };
    for (char command = 0; command < 5; ++command) {
        tell('c', command);
        if (commands[int(command)]() != 0) {
            ::_exit(4);
        }
        tell('a', command);
    }
    ::_exit(0);
}

TEST_F(TarvikMemoryFaultTest, AKillAtEveryFileCallLeavesWhatWasAnsweredAndNoMore) {
    int kills = 0;
    ASSERT_NO_FATAL_FAILURE(killAtEveryFileCall(
        [this] { afresh(); }, [](int reports) { sellReporting(reports); },
        [](const std::string& reports) {
            int answered = 0; // commands answered 0, in order
            bool underWay = false;
            for (std::size_t at = 0; at + 2 <= reports.size(); at += 2) {
                underWay = reports[at] == 'c';
                answered += reports[at] == 'a' ? 1 : 0;
            }
            // The files load and tell what was answered, or that and the command under way.
            ASSERT_NE(statusImp().substr(0, 5), "Erro:");
            const int shown = coo() + items(); // the X reading and header count in the COO
            ASSERT_TRUE(shown == answered || (underWay && shown == answered + 1))
                << answered << " answered, the files show " << shown;
            const int done = shown;
            const std::string roll = readFile(kPaperRollName);
            int coos = 0;
            for (auto at = roll.find("COO:"); at != std::string::npos;
                 at = roll.find("COO:", at + 1)) {
                ++coos;
            }
            // The X reading's header and footer, the receipt's header.
            EXPECT_EQ(coos, (done >= 1 ? 2 : 0) + (done >= 2 ? 1 : 0));
            for (int item = 1; item <= 3; ++item) {
                SCOPED_TRACE(item);
                EXPECT_EQ(roll.find("ITEM " + std::to_string(item)) != std::string::npos,
                          done >= item + 2);
            }
            const off_t printed = std::max(sizeOf(kPaperRollName), off_t(0));
            if (exists(kStateFileName)) {
                EXPECT_EQ(onDisk().rollLength, printed);
            } else {
                EXPECT_EQ(printed, 0); // nothing printed without a memory
            }
            // And the printer goes on from there.
            ASSERT_EQ(done >= 2 ? sell(9) : ecfImpCab(0), 0);
        },
        kills));
    EXPECT_GT(kills, 10);
}

TEST_F(TarvikMemoryFaultTest, AKillAtEveryFileCallOfAFoldLosesNothingAnswered) {
    // X readings until one folds the journal; the files as they stood before that one are
    // where each run below starts.
    setClock();
    const std::string names[] = {kStateFileName, kJournal, kPaperRollName,
                                 tarvik::kControlFileName};
    const std::string first = readFile(kStateFileName);
    std::map<std::string, std::string> before;
    for (int reading = 0; reading < 400 && readFile(kStateFileName) == first; ++reading) {
        for (const std::string& name : names) {
            before[name] = readFile(name);
        }
        ASSERT_EQ(ecfLeituraX("OP"), 0);
    }
    ASSERT_NE(readFile(kStateFileName), first) << "no fold";
    int counted = -1; // the COO before the reading that folds
    int kills = 0;
    ASSERT_NO_FATAL_FAILURE(killAtEveryFileCall(
        [&] {
            afresh();
            for (const auto& [name, bytes] : before) {
                ASSERT_NO_FATAL_FAILURE(writeFile(name, bytes));
            }
            if (counted < 0) {
                counted = coo();
            }
        },
        [](int answered) {
            const char done = ecfLeituraX("OP") == 0 ? 1 : 0;
            (void)::write(answered, &done, 1);
            if (done != 1) {
                ::_exit(4);
            }
        },
        [&](const std::string& answered) {
            const bool done = answered == std::string(1, '\1');
            // Done or not (never less than answered), the memory whole either way.
            ASSERT_NE(statusImp().substr(0, 5), "Erro:");
            const int now = coo();
            ASSERT_TRUE(now == counted + 1 || (now == counted && !done))
                << now << " after " << counted;
            EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
            ASSERT_EQ(ecfLeituraX("OP"), 0);
            EXPECT_EQ(coo(), now + 1);
            EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
        },
        kills));
    EXPECT_NE(readFile(kStateFileName), before[kStateFileName]); // it folded
    EXPECT_GT(kills, 8);
}

TEST_F(TarvikMemoryFaultTest, AFoldWhoseFreshJournalCannotBeWrittenLosesNothing) {
    setClock();
    const std::string first = readFile(kStateFileName);
    // Every fresh journal fails at its rename: the fold writes the state file and keeps the
    // old journal, all of whose records the new state file took in.
    shimArm(SHIM_RENAME, (kJournal + ".tmp.*").c_str(), 1, 1000, SHIM_FAIL, EIO);
    int answered = 0;
    while (readFile(kStateFileName) == first && answered < 400) {
        ASSERT_EQ(ecfLeituraX("OP"), 0);
        ++answered;
    }
    ASSERT_NE(readFile(kStateFileName), first) << "no fold";
    const int counted = coo();
    // No record goes after records of another state file: the next command is refused.
    EXPECT_EQ(ecfLeituraX("OP"), 121);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
    EXPECT_EQ(coo(), counted);
    shimDisarm();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
    EXPECT_EQ(coo(), counted + 1);
    EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
}

// The journal filled to within `room` bytes of its bound with records that change nothing.
void journalFilledUpTo(std::size_t room, std::string& bytes) {
    bytes = WorkDirTest::readFile(kJournal);
    const tarvik::JournalScan scan = tarvik::scanJournal(bytes);
    ASSERT_FALSE(scan.damaged);
    ASSERT_FALSE(scan.records.empty());
    uint64_t sequence = scan.records.back().sequence;
    const std::string base = scan.records.back().base;
    std::string previous = scan.records.back().checksum;
    bytes.resize(scan.wholeEnd);
    const std::size_t bound = tarvik::kStateFileLimit - room;
    for (std::string record = tarvik::journalRecord(sequence + 1, base, previous, "");
         bytes.size() + record.size() <= bound;
         record = tarvik::journalRecord(sequence + 1, base, previous, "")) {
        bytes += record;
        previous = tarvik::recordChecksum(record);
        ++sequence;
    }
    ASSERT_GT(bytes.size(), bound - 100);
}

// A journal at its bound whose folds all fail: a command whose record does not fit is refused
// (121) and leaves nothing, status queries still answer, and once a fold works the same command
// folds the journal and is done.
TEST_F(TarvikMemoryFaultTest, AFullJournalRefusesWhatDoesNotFitUntilAFoldWorks) {
    setClock();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    std::string full;
    ASSERT_NO_FATAL_FAILURE(journalFilledUpTo(512, full));
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, full));
    const int counted = coo();
    const std::string roll = readFile(kPaperRollName);
    const std::string journal = readFile(kJournal);
    // Every rename of a state file or a journal fails: no fold can be done.
    shimArm(SHIM_RENAME, "tarvik_estado.txt*", 1, 1000, SHIM_FAIL, EIO);
    EXPECT_EQ(ecfLeituraX("OP"), 121);
    EXPECT_EQ(coo(), counted);
    shimDisarm();
    EXPECT_EQ(readFile(kPaperRollName), roll);
    EXPECT_EQ(readFile(kJournal), journal);
    for (const char* leftover : {"tarvik_estado.txt.tmp.", "tarvik_estado.txt.diario.tmp."}) {
        EXPECT_FALSE(exists(leftover + std::to_string(::getpid())));
    }
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_LT(sizeOf(kJournal), off_t{1024 * 1024});
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
    EXPECT_EQ(coo(), counted + 1);
    EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
}

TEST_F(TarvikMemoryFaultTest, AStatusQueryWritesNothing) {
    // In an empty folder: no state file, no roll, no journal come of it.
    shimCount("tarvik_");
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(std::string(ecfStatusCupom(nullptr)).substr(5, 6), "000000");
    EXPECT_EQ(shimChanges(), 0);
    EXPECT_FALSE(exists(kStateFileName));
    EXPECT_FALSE(exists(kJournal));
    shimDisarm();

    // With a memory whose journal holds printouts, read afresh (as a new process reads it).
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    for (int code = 1; code <= 5; ++code) {
        ASSERT_EQ(sell(code), 0);
    }
    const std::string roll = readFile(kPaperRollName);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
    shimCount("tarvik_");
    EXPECT_EQ(state(), 65);
    EXPECT_EQ(items(), 5);
    EXPECT_EQ(shimChanges(), 0);
    EXPECT_EQ(readFile(kPaperRollName), roll);
}

// The roll's write of the next printing command reaches the file `name` and reports a failure
// (EIO), and every cut of the roll fails: the command is refused, its paper stays.
void printoutStaysOnRefusal(const char* name, int cuts) {
    shimArm(SHIM_PWRITE, name, 1, 1, SHIM_FAIL_AFTER, EIO);
    shimArm(SHIM_FTRUNCATE, name, 1, cuts, SHIM_FAIL, EIO);
}

TEST_F(TarvikMemoryFaultTest, ARollThatIsALinkIsCutBackAndWrittenBackAsAFileWouldBe) {
    ASSERT_EQ(::mkdir("papel", 0755), 0);
    ASSERT_NO_FATAL_FAILURE(writeFile("papel/bobina.txt", ""));
    ASSERT_EQ(::symlink("papel/bobina.txt", kPaperRollName), 0);
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    const std::string roll = readFile("papel/bobina.txt");
    ASSERT_FALSE(roll.empty());
    // A refused command's printout, whose cut failed, is cut at the next call.
    printoutStaysOnRefusal("bobina.txt", 1);
    EXPECT_EQ(sell(2), 89);
    shimDisarm();
    EXPECT_NE(readFile("papel/bobina.txt").find("ITEM 2"), std::string::npos);
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(readFile("papel/bobina.txt"), roll);

    // Killed once the journal has the command, before its printout is on the roll: the
    // command is done, and its printout is written back from the journal.
    ASSERT_NO_FATAL_FAILURE(
        killedAt([] { shimArm(SHIM_FDATASYNC, kJournal.c_str(), 1, 1, SHIM_KILL_AFTER, 0); },
                 [] { sell(3); }));
    EXPECT_EQ(sizeOf("papel/bobina.txt"), off_t(roll.size()));
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
    EXPECT_EQ(items(), 2);
    const std::string now = readFile("papel/bobina.txt");
    EXPECT_EQ(now.substr(0, roll.size()), roll);
    EXPECT_NE(now.find("ITEM 3"), std::string::npos);
    EXPECT_EQ(now.find("ITEM 2"), std::string::npos);
    EXPECT_EQ(onDisk().rollLength, sizeOf("papel/bobina.txt"));
    struct stat info {};
    ASSERT_EQ(::lstat(kPaperRollName, &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(TarvikMemoryFaultTest, ACutOfTheRollThatFailsRefusesToPrintAfterIt) {
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    const std::string roll = readFile(kPaperRollName);
    // Every cut fails: the printout never answered stays, and nothing is printed after it.
    printoutStaysOnRefusal(kPaperRollName, 1000);
    EXPECT_EQ(sell(2), 89);
    const off_t longer = sizeOf(kPaperRollName);
    ASSERT_GT(longer, off_t(roll.size()));
    EXPECT_EQ(sell(3), 89);
    EXPECT_EQ(items(), 1); // a status query still answers
    EXPECT_EQ(sizeOf(kPaperRollName), longer);
    shimDisarm();

    // The cut is exactly the refused printout, and the next command prints after the memory.
    ASSERT_EQ(sell(3), 0);
    EXPECT_EQ(items(), 2);
    const std::string now = readFile(kPaperRollName);
    EXPECT_EQ(now.find("ITEM 2"), std::string::npos);
    EXPECT_EQ(now.substr(0, roll.size()), roll);
    EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
}

TEST_F(TarvikMemoryFaultTest, ARefusedPrintoutLeftOnTheRollIsCutOnlyByTheProcessThatRefusedIt) {
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    // Refused in a child whose cut failed; the child is gone, and no file says what that
    // paper was: the roll no longer ends where the memory says.
    inChild([] {
        printoutStaysOnRefusal(kPaperRollName, 1);
        EXPECT_EQ(sell(2), 89);
    });
    ASSERT_NE(readFile(kPaperRollName).find("ITEM 2"), std::string::npos);
    const std::string roll = readFile(kPaperRollName);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
    EXPECT_EQ(statusImp(), "Erro: 085");
    EXPECT_EQ(sell(3), 85);
    EXPECT_EQ(readFile(kPaperRollName), roll);
}

TEST_F(TarvikMemoryFaultTest, APrintoutWhoseWriteBackFailsFailsTheCallUntilItIsWritten) {
    // A write that fails leaves the gap, and a status query fails the same way; a flush that
    // fails leaves the printout written, which the next call reads back, unflushed like any.
    const struct {
        const char* label;
        ShimCall call;
        const char* status;
    } failures[] = {{"its write", SHIM_PWRITE, "Erro: 089"}, {"its flush", SHIM_FSYNC, nullptr}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.label);
        afresh();
        ASSERT_NO_FATAL_FAILURE(oneItemSold());
        // Killed once the journal has the item, before its printout is on the roll.
        ASSERT_NO_FATAL_FAILURE(
            killedAt([] { shimArm(SHIM_FDATASYNC, kJournal.c_str(), 1, 1, SHIM_KILL_AFTER, 0); },
                     [] { sell(2); }));
        const std::string shortRoll = readFile(kPaperRollName);
        ASSERT_EQ(shortRoll.find("ITEM 2"), std::string::npos);
        ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
        // Writing the printout back fails: the call fails, and prints nothing at the short end.
        shimArm(failure.call, kPaperRollName, 1, 2, SHIM_FAIL, EIO);
        EXPECT_EQ(sell(3), 89);
        if (failure.status != nullptr) {
            EXPECT_EQ(statusCupom(), failure.status);
        }
        shimDisarm();
        EXPECT_EQ(readFile(kPaperRollName).find("ITEM 3"), std::string::npos);
        // The next call writes it back, and goes on after it.
        EXPECT_EQ(items(), 2);
        ASSERT_EQ(sell(3), 0);
        const std::string roll = readFile(kPaperRollName);
        const auto second = roll.find("ITEM 2");
        ASSERT_NE(second, std::string::npos);
        EXPECT_GT(roll.find("ITEM 3"), second);
        EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
    }
}

TEST_F(TarvikMemoryFaultTest, ALoadKilledWhileZeroingACutRecordLeavesOneTheNextLoadPassesOver) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    // X readings until the last record runs across a page of the file (4096 bytes), so that
    // zeroing it takes more than one write.
    std::string roll;
    std::string whole;
    std::string journal;
    for (int reading = 0; reading < 10; ++reading) {
        roll = readFile(kPaperRollName);
        whole = readFile(kJournal);
        whole.resize(tarvik::scanJournal(whole).wholeEnd);
        ASSERT_EQ(ecfLeituraX("OP"), 0);
        journal = readFile(kJournal);
        const std::size_t end = tarvik::scanJournal(journal).wholeEnd;
        if (whole.size() / 4096 != (end - 1) / 4096 && end - whole.size() > 64) {
            journal.resize(end - 32); // cut short, never answered
            break;
        }
        journal.clear();
    }
    ASSERT_FALSE(journal.empty()) << "no record across a page";
    const int before = coo() - 1;
    journal.append(8192, '\0');
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
    ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll));
    // The load zeroes the cut record and is killed after its first write.
    ASSERT_NO_FATAL_FAILURE(killedAt(
        [] { shimArm(SHIM_PWRITE, kJournal.c_str(), 1, 1, SHIM_KILL_AFTER, 0); }, [] { coo(); }));
    const std::string left = readFile(kJournal);
    ASSERT_NE(left, journal);
    ASSERT_NE(left.substr(0, journal.size() - 8192).find_first_not_of('\0', whole.size()),
              std::string::npos)
        << "zeroed in one write";
    // What is left is a shorter start of the record: passed over and zeroed by the next load.
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, left)); // as a new process
    EXPECT_EQ(coo(), before);
    EXPECT_EQ(readFile(kJournal), whole + std::string(journal.size() - whole.size(), '\0'));
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_EQ(coo(), before + 1);
}

TEST_F(TarvikMemoryFaultTest, APrintoutThatCannotBeWrittenTakesItsRecordBack) {
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    const std::string roll = readFile(kPaperRollName);
    shimArm(SHIM_PWRITE, kPaperRollName, 1, 1, SHIM_FAIL, ENOSPC);
    EXPECT_EQ(sell(2), 89);
    shimDisarm();
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal))); // as a new process
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(readFile(kPaperRollName), roll);
    ASSERT_EQ(sell(3), 0);
    EXPECT_EQ(items(), 2);
}

TEST_F(TarvikMemoryFaultTest, AFailedFlushWhoseTakingBackFailsTooRefusesEveryLaterCall) {
    const std::string stateAside = std::string(kStateFileName) + ".recusado";
    const struct {
        const char* label;
        ShimCall call;
        int nth; // of that call on the journal within the command
        bool journalMoves;
    } undo[] = {
        {"the taking back's write", SHIM_PWRITE, 2, true},    // the record's write is the first
        {"the taking back's flush", SHIM_FDATASYNC, 2, true}, // the record's flush is the first
        // The journal keeps the record: its state file goes out of the way instead.
        {"the taking back's write, and the journal's move", SHIM_PWRITE, 2, false},
    };
    for (const auto& failing : undo) {
        SCOPED_TRACE(failing.label);
        afresh();
        ASSERT_NO_FATAL_FAILURE(oneItemSold());
        ASSERT_NO_FATAL_FAILURE(inChild([&] {
            shimArm(SHIM_FDATASYNC, kJournal.c_str(), 1, 1, SHIM_FAIL, EIO);
            shimArm(failing.call, kJournal.c_str(), failing.nth, 1, SHIM_FAIL, EIO);
            if (!failing.journalMoves) {
                shimArm(SHIM_RENAME, kJournal.c_str(), 1, 1, SHIM_FAIL, EIO);
            }
            EXPECT_EQ(sell(2), 121);
            shimDisarm();
            // The refused item must not come back: this process no longer trusts the files.
            EXPECT_EQ(std::string(ecfStatusNumItens()), "Erro: 085");
            EXPECT_EQ(sell(3), 85);
        }));
        // Nor in any other process: the journal or its state file is out of the way, kept
        // for whoever looks.
        EXPECT_EQ(std::string(ecfStatusNumItens()), "Erro: 085");
        EXPECT_EQ(sell(3), 85);
        EXPECT_EQ(exists(kJournal), !failing.journalMoves);
        EXPECT_EQ(exists(kJournal + ".recusado"), failing.journalMoves);
        EXPECT_EQ(exists(kStateFileName), failing.journalMoves);
        EXPECT_EQ(exists(stateAside), !failing.journalMoves);
        // A memory reset starts afresh, and keeps what was put aside.
        control([](tarvik::Control& c) { c.intervention = true; });
        EXPECT_EQ(ecfResetRAM(), 0);
        EXPECT_EQ(items(), 0);
        EXPECT_TRUE(exists(failing.journalMoves ? kJournal + ".recusado" : stateAside));
    }
    // The taking back that works is flushed, and the process goes on.
    afresh();
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    ASSERT_NO_FATAL_FAILURE(inChild([&] {
        shimArm(SHIM_FDATASYNC, kJournal.c_str(), 1, 1, SHIM_FAIL, EIO);
        shimCount(kJournal.c_str());
        EXPECT_EQ(sell(2), 121);
        EXPECT_EQ(shimChanges(), 4); // the record's write and flush, the zeros' write and flush
        shimDisarm();
        EXPECT_EQ(items(), 1);
        EXPECT_EQ(sell(3), 0);
        EXPECT_EQ(items(), 2);
    }));
}

TEST_F(TarvikMemoryFaultTest, AMemoryResetKilledBetweenItsTwoRenamesKeepsTheDamagedJournal) {
    ASSERT_NO_FATAL_FAILURE(oneItemSold());
    ASSERT_EQ(sell(2), 0);
    // The state file damaged: a lost memory, which only a reset in an intervention clears.
    std::string damaged = readFile(kStateFileName);
    damaged[damaged.find("rate 0 1")] = 'R';
    ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, damaged));
    const std::string journal = readFile(kJournal);
    control([](tarvik::Control& c) { c.intervention = true; });
    ASSERT_EQ(ecfStatusImp(), std::string("Erro: 085"));
    ASSERT_NO_FATAL_FAILURE(
        killedAt([] { shimArm(SHIM_RENAME, kJournal.c_str(), 1, 1, SHIM_KILL_BEFORE, 0); },
                 [] { ecfResetRAM(); }));
    const std::string aside = std::string(kStateFileName) + ".danificado";
    ASSERT_EQ(readFile(aside), damaged);
    ASSERT_EQ(readFile(kJournal), journal);

    // A journal without its state file is a lost memory still, left as it is.
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    EXPECT_EQ(readFile(kJournal), journal);
    // The reset run again puts the journal beside the state file it belongs to.
    ASSERT_EQ(ecfResetRAM(), 0);
    EXPECT_EQ(readFile(aside + ".diario"), journal);
    EXPECT_FALSE(exists(aside + ".2"));
    EXPECT_EQ(state(), 99);
    control([](tarvik::Control& c) { c.intervention = false; });
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(items(), 0);
}

} // namespace
