// The memory held between calls and its journal: an answered command is on the disk before the
// answer, whatever kills the process afterwards; what a killed or crashed writer leaves (a cut
// journal record, a temporary file, a roll that lost its tail) is set right at the next load;
// a process sees what another one did; the state files of earlier versions still load.
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/children.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/sales.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tarvik::kPaperRollName;
using tarvik::kStateFileName;

class TarvikJournalTest : public WorkDirTest {
protected:
    // The journal's records without the room ahead: the zeros after the last record.
    static std::string recordsOf(std::string journal) {
        while (!journal.empty() && journal.back() == '\0') {
            journal.pop_back();
        }
        return journal;
    }
    // Whether the journal holds a record (a fresh one holds only the line naming its state file).
    static bool holdsRecords() { return readFile(kJournal).find("DIARIO ") != std::string::npos; }
};

TEST_F(TarvikJournalTest, StateFilesOfTheEarlierVersionStillLoad) {
    const struct {
        const char* state;
        const char* roll;
        int coo;
        int printerState; // on the day the file was written
        int onALaterDay;
        int items;
    } cases[] = {
        {"estado_cupom_aberto.txt", "bobina_cupom_aberto.txt", 2, 123, 123, 2},
        {"estado_com_reducao.txt", "bobina_com_reducao.txt", 3, 115, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        const std::string text = testData(c.state);
        ASSERT_FALSE(text.empty());
        ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, text));
        ASSERT_NO_FATAL_FAILURE(writeFile(kPaperRollName, testData(c.roll)));
        const auto parsed = tarvik::deserialize(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(tarvik::serialize(*parsed), text); // the same form, field for field
        EXPECT_EQ(coo(), c.coo);
        const int now = state();
        EXPECT_TRUE(now == c.printerState || now == c.onALaterDay) << now;
        EXPECT_EQ(items(), c.items);
        EXPECT_EQ(readFile(kStateFileName), text); // reading changes nothing
    }
    // The open receipt of the earlier version goes on where it stood.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, testData("estado_cupom_aberto.txt")));
    ASSERT_NO_FATAL_FAILURE(writeFile(kPaperRollName, testData("bobina_cupom_aberto.txt")));
    ASSERT_EQ(ecfPagamento(0, "00", "500", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OPERADOR", "00"), 0);
    EXPECT_TRUE(state() == 100 || state() == 113) << state();
    const tarvik::State now = onDisk();
    EXPECT_EQ(now.coo, 2);
    EXPECT_EQ(now.rates[4].amount, 850); // the item of the open receipt, the cancelled one not
    EXPECT_EQ(now.rollLength, sizeOf(kPaperRollName));
    EXPECT_NE(readFile(kPaperRollName).find("Cheque"), std::string::npos);
}

TEST_F(TarvikJournalTest, AJournalWhoseRecordsNameNoRecordBeforeThemLoadsAndIsContinued) {
    // A folder of the version before records named the record before them: a receipt open
    // with two items, in the journal.
    const std::string journal = testData("diario_sem_encadeamento.txt");
    ASSERT_EQ(journal.find("DIARIO 1 "), journal.find("\n") + 1);
    ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, testData("estado_com_diario.txt")));
    ASSERT_NO_FATAL_FAILURE(writeFile(kJournal, journal));
    ASSERT_NO_FATAL_FAILURE(writeFile(kPaperRollName, testData("bobina_com_diario.txt")));
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(readFile(kJournal), journal); // reading changes nothing
    // The next record follows them, naming the last of them; read afresh, all of them load.
    ASSERT_EQ(sell(3), 0);
    const std::string now = readFile(kJournal);
    EXPECT_EQ(now.substr(0, journal.size()), journal);
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, now)); // as a new process
    EXPECT_EQ(items(), 3);
    EXPECT_EQ(onDisk().rollLength, sizeOf(kPaperRollName));
    ASSERT_EQ(ecfPagamento(0, "00", "1000", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    expectEachCooOnceOnTheRoll(coo());
}

TEST_F(TarvikJournalTest, AnAnsweredCommandSurvivesAKillBeforeTheJournalIsFolded) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    const std::string stateFile = readFile(kStateFileName);
    Child child;
    ASSERT_NO_FATAL_FAILURE(forkChild(child, [](int answered) {
        // Three commands answered, then killed at once: nothing after the answer runs.
        const bool ok = ecfImpCab(0) == 0 &&
                        ecfVendaItem3d("1", "CAFE", "1", "700", 0, "UN", "2") == 0 &&
                        ecfVendaItem3d("2", "LEITE", "2", "450", 1, "UN", "2") == 0;
        const char done = ok ? 1 : 0;
        (void)::write(answered, &done, 1);
        ::raise(SIGKILL);
    }));
    const std::string done = readToEnd(child);
    const int status = endOf(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(done, std::string(1, '\1'));

    // The state file was not rewritten: the commands are in the journal alone.
    EXPECT_EQ(readFile(kStateFileName), stateFile);
    EXPECT_GT(sizeOf(kJournal), 0);
    const tarvik::State loaded = onDisk();
    ASSERT_EQ(loaded.current.items.size(), 2u);
    EXPECT_EQ(loaded.current.items[1].total, 900);
    EXPECT_EQ(loaded.rollLength, sizeOf(kPaperRollName));
    EXPECT_EQ(state(), 65);
    EXPECT_EQ(items(), 2);
    EXPECT_NE(readFile(kPaperRollName).find("LEITE"), std::string::npos);
}

TEST_F(TarvikJournalTest, TheJournalIsFoldedIntoTheStateFileWhenItHasGrownAndNoDocumentIsOpen) {
    setClock();
    bool folded = false;
    for (int receipt = 0; receipt < 60 && !folded; ++receipt) {
        ASSERT_EQ(ecfImpCab(0), 0);
        for (int i = 0; i < 19; ++i) {
            ASSERT_EQ(sell(i), 0);
            ASSERT_TRUE(holdsRecords()); // never folded while a receipt is open
        }
        ASSERT_EQ(ecfPagamento(0, "00", "4750", 0), 0);
        ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
        folded = !holdsRecords();
    }
    ASSERT_TRUE(folded);
    // The state file alone holds everything now, the roll included.
    const auto whole = tarvik::deserialize(readFile(kStateFileName));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->coo, coo());
    EXPECT_EQ(whole->rollLength, sizeOf(kPaperRollName));
    EXPECT_EQ(tarvik::serialize(*whole), tarvik::serialize(onDisk()));
    ASSERT_EQ(ecfImpCab(0), 0);
    EXPECT_TRUE(holdsRecords());
    EXPECT_EQ(onDisk().coo, whole->coo + 1);
}

// What the status functions tell about the printer's memory. Each text is copied before the
// next call: the library hands out one buffer.
std::string everyStatus() {
    int32_t one = 1;
    std::string all;
    const auto add = [&](const char* text) {
        all += text;
        all += '|';
    };
    add(ecfStatusImp());
    // Without the clock's time and the seconds counted by it, which move between two looks.
    std::string receipt = ecfStatusCupom(&one);
    add(receipt.erase(11, 6).c_str());
    add(ecfInfosCupom(&one));
    add(std::string(ecfLeituraXSerial()).substr(0, 726).c_str());
    add(ecfStatusTroco());
    add(ecfStatusNumItens());
    add(ecfStatusEquipo());
    add(ecfStatusUser(1));
    for (int i = 0; i < 16; ++i) {
        add(ecfStatusAliquotas(i));
    }
    for (int i = 0; i < 20; ++i) {
        add(ecfStatusPayTypes(i));
        add(ecfStatusDocsNFs(i));
    }
    for (int i = 0; i < 30; ++i) {
        add(ecfStatusVincs(i));
    }
    return all;
}

TEST_F(TarvikJournalTest, WhatTheFilesHoldIsWhatTheProcessHeld) {
    setClock();
    const auto coo = [] { return statusCupom().substr(5, 6); };
    std::string receipt;
    const struct {
        const char* label;
        std::function<int()> call;
    } steps[] = {
        {"credit receipt linked to the card",
         [] {
             return ecfProgNFComprov("03", "COMPROVANTE CREDITO", "N", "N", "S", "N", "S", "02");
         }},
        {"header", [] { return ecfImpCab(0); }},
        {"item", [] { return ecfVendaItem3d("1", "CAFE", "2", "750", 0, "UN", "2"); }},
        {"item", [] { return ecfVendaItem3d("2", "PAO", "1,5", "1000", 4, "KG", "2"); }},
        {"item", [] { return ecfVendaItem3d("3", "LEITE", "1", "399", 16, "UN", "2"); }},
        {"last item cancelled", [] { return ecfCancItem("LEITE"); }},
        {"item", [] { return ecfVendaItem3d("4", "SAL", "1", "199", 17, "UN", "2"); }},
        {"linked payment", [] { return ecfPagamento(0, "02", "1000", 0); }},
        {"payment", [] { return ecfPagamento(0, "00", "5000", 0); }},
        {"finish",
         [&] {
             receipt = coo();
             return ecfFimTransVinc("OP", "00");
         }},
        {"linked receipt", [&] { return ecfInicCNFVinculado(receipt.c_str(), "03", "1000"); }},
        {"free line", [] { return ecfImpLinha("COMPROVANTE"); }},
        {"finish", [] { return ecfFimTransVinc("OP", "00"); }},
        {"non-fiscal receipt", [] { return ecfInicCupomNFiscal(1); }},
        {"deposit", [] { return ecfVendaItem78("TROCO", "5000", 1); }},
        {"finish", [] { return ecfFimTransVinc("OP", "00"); }},
        {"drawer", [] { return ecfAbreGaveta(); }},
        {"X reading", [] { return ecfLeituraX("OP"); }},
        {"header", [] { return ecfImpCab(0); }},
        {"item", [] { return ecfVendaItem3d("5", "ACUCAR", "1", "450", 1, "UN", "2"); }},
        {"receipt cancelled", [] { return ecfCancVenda("OP"); }},
        {"Z reduction", [] { return ecfReducaoZ("OP"); }},
        {"management Z", [] { return ecfRZGerencial("OP"); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(step.call(), 0);
        const std::string held = everyStatus();
        // Another process's view: the files read afresh.
        if (exists(kJournal)) {
            ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
        }
        ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, readFile(kStateFileName)));
        EXPECT_EQ(everyStatus(), held);
    }
    EXPECT_EQ(onDisk().fiscalMemory.size(), 1u);
}

TEST_F(TarvikJournalTest, ACutRecordAtTheJournalsEndIsLeftOutAndZeroed) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    const std::string whole = recordsOf(readFile(kJournal));
    const std::string roll = readFile(kPaperRollName);
    ASSERT_EQ(sell(2), 0);
    const std::string longer = recordsOf(readFile(kJournal));
    ASSERT_GT(longer.size(), whole.size());
    const std::string record = longer.substr(whole.size());
    const struct {
        const char* label;
        std::size_t room; // zeros after the cut record
    } layouts[] = {{"appended", 0}, {"within the room ahead", 4000}};
    for (const auto& layout : layouts) {
        for (const std::size_t cut : {std::size_t{1}, record.size() / 2, record.size() - 1}) {
            SCOPED_TRACE(std::string(layout.label) + ", cut at " + std::to_string(cut));
            // A writer killed halfway through its record (and before the answer): the record's
            // start is on the disk; its printout never reached the roll, which is written only
            // once the record is flushed.
            const std::string cutJournal =
                whole + record.substr(0, cut) + std::string(layout.room, '\0');
            ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, cutJournal));
            ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll));
            EXPECT_EQ(items(), 1);
            // The cut bytes are zeros now; the file keeps its size, room for the next records.
            EXPECT_EQ(readFile(kJournal), whole + std::string(cut + layout.room, '\0'));
            EXPECT_EQ(readFile(kPaperRollName), roll);
            // And the next command's record lands right after the whole ones.
            ASSERT_EQ(sell(2), 0);
            EXPECT_EQ(items(), 2);
            EXPECT_EQ(onDisk().current.items.size(), 2u);
            const std::string after = recordsOf(readFile(kJournal));
            EXPECT_EQ(after.substr(0, whole.size()), whole);
            EXPECT_EQ(after.compare(whole.size(), 7, "DIARIO "), 0);
            ASSERT_EQ(ecfCancItem("ITEM 2"), 0);
            ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, whole));
            ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll));
        }
    }
}

TEST_F(TarvikJournalTest, ARecordTornByAStoppedComputerIsTheOneUnansweredCommand) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    const std::string whole = recordsOf(readFile(kJournal));
    const std::string roll = readFile(kPaperRollName);
    const int before = coo();
    ASSERT_EQ(ecfLeituraX("OP"), 0); // a record of a few sectors
    const std::string record = recordsOf(readFile(kJournal)).substr(whole.size());
    // The first sector's start after the record's first line, and the one after it.
    const std::size_t firstLine = record.find('\n') + 1;
    const std::size_t sector = (whole.size() + firstLine + 511) / 512 * 512 - whole.size();
    ASSERT_LT(sector + 512, record.size());
    const std::string room(4000, '\0');
    const struct {
        const char* label;
        std::string journal;
    } tears[] = {
        {"its first sectors lost: zeros, then the rest of it",
         whole + std::string(sector, '\0') + record.substr(sector) + room},
        {"a sector in its middle lost", whole + record.substr(0, sector) + std::string(512, '\0') +
                                            record.substr(sector + 512) + room},
        {"a load killed while zeroing it from the front: zeros, then the middle of it",
         whole + std::string(sector, '\0') + record.substr(sector, 512) + room},
    };
    for (const auto& tear : tears) {
        SCOPED_TRACE(tear.label);
        // Never flushed, so never answered and never printed.
        ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, tear.journal));
        ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll));
        EXPECT_EQ(coo(), before);
        EXPECT_EQ(readFile(kJournal),
                  whole + std::string(tear.journal.size() - whole.size(), '\0'));
        EXPECT_EQ(readFile(kPaperRollName), roll);
        ASSERT_EQ(ecfLeituraX("OP"), 0);
        EXPECT_EQ(coo(), before + 1);
        EXPECT_EQ(recordsOf(readFile(kJournal)).substr(0, whole.size()), whole);
    }
    // A record with all its bytes and no sector lost that does not check out was damaged
    // after it was answered.
    std::string flipped = record;
    flipped[sector + 100] ^= 0x01;
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, whole + flipped + room));
    EXPECT_EQ(statusCupom(), "Erro: 085");
}

TEST_F(TarvikJournalTest, RecordsAreWrittenOverRoomAheadThatLoadsUntouched) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    const off_t size = sizeOf(kJournal);
    const std::string records = recordsOf(readFile(kJournal));
    ASSERT_GT(size, off_t(records.size())); // zeros after the records
    ASSERT_EQ(sell(2), 0);
    ASSERT_EQ(sell(3), 0);
    EXPECT_EQ(sizeOf(kJournal), size); // written over the room, the file did not grow
    const std::string journal = readFile(kJournal);
    ASSERT_GT(recordsOf(journal).size(), records.size());

    // Read afresh (as another process would), every record is there and nothing is cut.
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
    EXPECT_EQ(items(), 3);
    EXPECT_EQ(onDisk().current.items.size(), 3u);
    EXPECT_EQ(readFile(kJournal), journal);
    ASSERT_EQ(sell(4), 0);
    EXPECT_EQ(sizeOf(kJournal), size);
    EXPECT_EQ(recordsOf(readFile(kJournal)).substr(0, recordsOf(journal).size()),
              recordsOf(journal));
}

TEST_F(TarvikJournalTest, AJournalAppendedWithoutRoomAheadStillLoadsAndGetsRoom) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    ASSERT_EQ(sell(2), 0);
    // What the earlier version left: the records one after another up to the file's end.
    const std::string appended = recordsOf(readFile(kJournal));
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, appended));
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(readFile(kJournal), appended); // loading changes nothing
    ASSERT_EQ(sell(3), 0);
    EXPECT_EQ(items(), 3);
    EXPECT_EQ(onDisk().current.items.size(), 3u);
    const std::string now = readFile(kJournal);
    EXPECT_EQ(now.substr(0, appended.size()), appended);
    EXPECT_GT(now.size(), recordsOf(now).size()); // room ahead after the new record
}

TEST_F(TarvikJournalTest, ADamagedRecordWithWholeOnesAfterItIsALostMemory) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    ASSERT_EQ(sell(2), 0);
    std::string journal = readFile(kJournal);
    const auto at = journal.find("ITEM 1");
    ASSERT_NE(at, std::string::npos);
    journal[at] = 'X'; // its checksum no longer matches; the record after it is whole
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    EXPECT_EQ(ecfImpCab(0), 85);
    EXPECT_EQ(readFile(kJournal), journal); // never replaced behind the operator's back

    // The memory reset puts the state file and its journal aside together.
    control([](tarvik::Control& c) { c.intervention = true; });
    ASSERT_EQ(ecfResetRAM(), 0);
    EXPECT_EQ(readFile(std::string(kStateFileName) + ".danificado.diario"), journal);
    EXPECT_EQ(readFile(kJournal).find("ITEM"), std::string::npos);
    control([](tarvik::Control& c) { c.intervention = false; });
    EXPECT_EQ(state(), 0);
}

TEST_F(TarvikJournalTest, AWholeRecordAppendedPastTheRoomAheadIsNotTakenForACutOne) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    const std::string first = recordsOf(readFile(kJournal));
    ASSERT_EQ(sell(2), 0);
    const std::string both = recordsOf(readFile(kJournal));
    // A writer that knows nothing of the room ahead put the second record at the file's end.
    const std::string journal = first + std::string(300, '\0') + both.substr(first.size());
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, journal));
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    EXPECT_EQ(readFile(kJournal), journal); // kept as it is for whoever looks into it
}

TEST_F(TarvikJournalTest, TemporaryFilesOfAKilledWriterGoAtTheNextLoad) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    const std::string stale = std::string(kStateFileName) + ".tmp.99999";
    const std::string staleJournal = kJournal + ".tmp.99998";
    const std::string others[] = {std::string(kStateFileName) + ".tmp.outro",
                                  "tarvik_controle.txt.tmp.99999", "tarvik_estado.txt.tmpx.1"};
    ASSERT_NO_FATAL_FAILURE(writeFile(stale, "TARVIK-ESTADO 1\ncortado"));
    ASSERT_NO_FATAL_FAILURE(writeFile(staleJournal, "DIARIO-DE"));
    for (const std::string& name : others) {
        ASSERT_NO_FATAL_FAILURE(writeFile(name, "x"));
    }
    // Another process's work is what makes this one read the files again.
    ASSERT_NO_FATAL_FAILURE(replaceFile(kStateFileName, readFile(kStateFileName)));
    EXPECT_EQ(state(), 100);
    EXPECT_FALSE(exists(stale));
    EXPECT_FALSE(exists(staleJournal));
    for (const std::string& name : others) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(exists(name)); // not a temporary state file
    }
}

TEST_F(TarvikJournalTest, ARollThatLostItsTailInACrashGetsItBackFromTheJournal) {
    // Paper printed before this printer's memory began: the journal's run of printouts starts
    // after it.
    ASSERT_NO_FATAL_FAILURE(writeFile(kPaperRollName, "PAPEL DE ANTES\r\n"));
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    ASSERT_EQ(ecfImpCab(0), 0);
    const off_t header = sizeOf(kPaperRollName);
    ASSERT_EQ(sell(1), 0);
    ASSERT_EQ(sell(2), 0);
    const std::string roll = readFile(kPaperRollName);
    // The computer went down: the journal was flushed, the roll's last writes never reached
    // the disk. The next process to load the files finds the roll short.
    for (const off_t kept : {off_t(roll.size()) - 1, header + 3, header}) {
        SCOPED_TRACE(kept);
        ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, roll.substr(0, std::size_t(kept))));
        ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
        EXPECT_EQ(items(), 2);
        EXPECT_EQ(readFile(kPaperRollName), roll);
    }
    // A roll emptied by hand (shorter than the state file says) is simply continued.
    ASSERT_NO_FATAL_FAILURE(replaceFile(kPaperRollName, ""));
    ASSERT_NO_FATAL_FAILURE(replaceFile(kJournal, readFile(kJournal)));
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(readFile(kPaperRollName), "");
    ASSERT_EQ(sell(3), 0);
    EXPECT_NE(readFile(kPaperRollName).find("ITEM 3"), std::string::npos);
    EXPECT_EQ(readFile(kPaperRollName).find("ITEM 2"), std::string::npos);
}

TEST_F(TarvikJournalTest, AfterAChangeOfWorkingDirectoryTheNewFoldersFilesAreUsed) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sell(1), 0);
    const std::string roll = readFile(kPaperRollName);
    const std::string journal = readFile(kJournal);
    ASSERT_EQ(::mkdir("outra", 0755), 0);
    ASSERT_EQ(::chdir("outra"), 0);
    // A printer without memory here: its first commands go to this folder's files alone.
    const bool printed = ecfLeituraX("OP") == 0;
    const bool opened = ecfImpCab(0) == 0;
    const int here = items();
    const std::string hereRoll = readFile(kPaperRollName);
    const off_t hereJournal = sizeOf(kJournal);
    ASSERT_EQ(::chdir(".."), 0);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(opened);
    EXPECT_EQ(here, 0);
    EXPECT_NE(hereRoll.find("LEITURA X"), std::string::npos);
    EXPECT_NE(hereRoll.find("COO:000002"), std::string::npos); // the header of the receipt
    EXPECT_GT(hereJournal, 0);
    EXPECT_EQ(readFile(kPaperRollName), roll);
    EXPECT_EQ(readFile(kJournal), journal);
    EXPECT_EQ(items(), 1);
    ASSERT_EQ(sell(2), 0);
    EXPECT_EQ(onDisk().current.items.size(), 2u);
}

TEST_F(TarvikJournalTest, ACommandWhoseJournalRecordCannotBeWrittenIsNotDone) {
    setClock();
    // The file size limit stands for a full disk: nothing can be written past the journal's
    // records (not even over its room ahead) or past the roll's end.
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    ASSERT_EQ(ecfPayPatterns("07", "VALE"), 0);
    const off_t journal = sizeOf(kJournal);
    const std::string records = recordsOf(readFile(kJournal));
    const off_t roll = sizeOf(kPaperRollName);
    ASSERT_GT(journal, 0);
    ASSERT_GT(roll, 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit tight = limit;
    tight.rlim_cur = rlim_t(std::max(off_t(records.size()), roll));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const int programmed = ecfPayPatterns("08", "VALE 2");
    const int printed = ecfLeituraX("OP");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(programmed, 121);
    EXPECT_TRUE(printed == 121 || printed == 89) << printed; // the roll may be the first to fail
    EXPECT_EQ(sizeOf(kJournal), journal);
    EXPECT_EQ(recordsOf(readFile(kJournal)), records);
    EXPECT_EQ(sizeOf(kPaperRollName), roll); // the printout taken back
    EXPECT_EQ(std::string(ecfStatusPayTypes(8)).substr(1, 1), "N");
    EXPECT_EQ(std::string(ecfStatusPayTypes(7)).substr(1, 1), "S");
    EXPECT_EQ(ecfPayPatterns("08", "VALE 2"), 0);
    EXPECT_EQ(std::string(ecfStatusPayTypes(8)).substr(1, 1), "S");
}

// Runs `turn` in this process and in a child by turns, `rounds` times each; each side waits
// for the other's turn to end before it begins its own.
void takingTurns(int rounds, const std::function<void(int side, int round)>& turn) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    char token = 0;
    if (child == 0) {
        for (int round = 0; round < rounds; ++round) {
            if (::read(toChild[0], &token, 1) != 1) {
                ::_exit(2);
            }
            turn(1, round);
            if (::testing::Test::HasFailure()) {
                ::_exit(1);
            }
            (void)::write(toParent[1], &token, 1);
        }
        ::_exit(0);
    }
    for (int round = 0; round < rounds; ++round) {
        turn(0, round);
        ASSERT_EQ(::write(toChild[1], &token, 1), 1);
        ASSERT_EQ(::read(toParent[0], &token, 1), 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    for (const int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
        ::close(fd);
    }
}

TEST_F(TarvikJournalTest, TwoProcessesTakingTurnsSeeEachOthersCommands) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_NO_FATAL_FAILURE(takingTurns(12, [](int side, int round) {
        // Each turn sees every item the other process sold in its turn, then sells one more.
        const int before = 2 * round + side;
        EXPECT_EQ(items(), before);
        const std::string code = std::to_string(100 + before);
        EXPECT_EQ(ecfVendaItem3d(code.c_str(), "ITEM", "1", "100", 0, "UN", "2"), 0);
        EXPECT_EQ(items(), before + 1);
    }));
    EXPECT_EQ(items(), 24);
    ASSERT_EQ(ecfPagamento(0, "00", "2400", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(onDisk().rates[0].amount, 2400);
}

TEST_F(TarvikJournalTest, ARecordAnotherProcessWroteOverTheRoomAheadIsSeen) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    const off_t size = sizeOf(kJournal);
    ASSERT_GT(size, off_t(recordsOf(readFile(kJournal)).size()));
    // The journal's size and identity stay as they were, and so may its times: many kernels
    // move them in steps of a coarse clock, slower than most turns. Its bytes tell that the
    // other process wrote.
    ASSERT_NO_FATAL_FAILURE(takingTurns(40, [&](int side, int round) {
        const int before = 2 * round + side;
        EXPECT_EQ(items(), before);
        const std::string code = std::to_string(100 + before);
        EXPECT_EQ(ecfVendaItem3d(code.c_str(), "ITEM", "1", "100", 0, "UN", "2"), 0);
    }));
    EXPECT_EQ(sizeOf(kJournal), size); // every record went over the room ahead
    EXPECT_EQ(items(), 80);
    EXPECT_EQ(onDisk().current.items.size(), 80u);
}

// What a seller process tells its parent about each command: what it is about to do, then
// that it was answered 0.
struct Report {
    char kind;     // 'H' header, 'I' item, 'C' item cancelled, 'P' payment, 'F' finish
    char answered; // 0 before the call, 1 after its answer 0
    int32_t code;  // item code
    int64_t value; // item value in cents, or the receipt's total at its finish
};

[[noreturn]] void sellUntilKilled(int reports, unsigned seed) {
    std::mt19937 random(seed);
    const auto tell = [&](Report report) {
        if (::write(reports, &report, sizeof report) != sizeof report) {
            ::_exit(3);
        }
    };
    const auto run = [&](Report report, int answer) {
        if (answer != 0) {
            tell({'X', report.kind, answer, 0}); // a refusal the parent reports
            ::_exit(4);
        }
        report.answered = 1;
        tell(report);
    };
    for (int32_t code = int32_t(seed % 1000) * 100000;;) {
        tell({'H', 0, 0, 0});
        run({'H', 0, 0, 0}, ecfImpCab(0));
        const int count = 1 + int(random() % 8);
        int64_t total = 0;
        std::vector<std::pair<int32_t, int64_t>> sold;
        for (int i = 0; i < count; ++i) {
            ++code;
            const int64_t price = 100 + int64_t(random() % 5000);
            const std::string text = std::to_string(code);
            const std::string description = "ITEM " + text;
            tell({'I', 0, code, price});
            run({'I', 0, code, price}, ecfVendaItem3d(text.c_str(), description.c_str(), "1",
                                                      std::to_string(price).c_str(), 0, "UN", "2"));
            sold.emplace_back(code, price);
            total += price;
        }
        if (count > 1 && random() % 3 == 0) {
            const auto [cancelled, price] = sold[random() % sold.size()];
            const std::string number = std::to_string(cancelled - (code - count));
            tell({'C', 0, cancelled, price});
            run({'C', 0, cancelled, price}, ecfCancItemDef(number.c_str(), ""));
            total -= price;
        }
        tell({'P', 0, 0, total});
        run({'P', 0, 0, total}, ecfPagamento(0, "00", std::to_string(total).c_str(), 0));
        tell({'F', 0, 0, total});
        run({'F', 0, 0, total}, ecfFimTransVinc("OP", "00"));
    }
}

// Reads the seller's reports until one tells of a finish answered 0, or the seller ends.
void readUntilAFinish(const Child& seller, std::string& reports) {
    char chunk[sizeof(Report)];
    for (ssize_t n; (n = ::read(seller.reports, chunk, sizeof chunk)) > 0;) {
        reports.append(chunk, std::size_t(n));
        Report last{};
        if (reports.size() % sizeof last == 0) {
            std::memcpy(&last, reports.data() + reports.size() - sizeof last, sizeof last);
            if (last.kind == 'F' && last.answered == 1) {
                return;
            }
        }
    }
}

TEST_F(TarvikJournalTest, KillsAtRandomMomentsDuringManyReceiptsLoseNoAnsweredCommand) {
    setClock();
    std::mt19937 random(20261215);
    int64_t rounds = 0;
    int64_t receipts = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Where the last round left things: an open receipt is cancelled first.
        if (state() != 100 && state() != 0) {
            ASSERT_EQ(ecfCancVenda("OP"), 0);
        }
        const tarvik::State base = onDisk();
        Child child;
        ASSERT_NO_FATAL_FAILURE(forkChild(
            child, [round](int reports) { sellUntilKilled(reports, unsigned(round + 1)); }));
        std::string reports;
        if (receipts == 0 && round >= 20) {
            // On a busy machine every seller so far may have been killed before its first
            // finish: this one is killed only after one.
            readUntilAFinish(child, reports);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 200000));
        ::kill(child.pid, SIGKILL);
        reports += readToEnd(child);
        EXPECT_TRUE(WIFSIGNALED(endOf(child))) << "the seller stopped by itself";

        // The reports: everything answered, and the command under way when the kill came,
        // which may or may not have been done.
        int headers = 0;
        int64_t sold = 0;     // every item answered (the grand total counts cancelled ones too)
        int64_t finished = 0; // what the answered finishes left in the rate's totalizer
        std::vector<int32_t> answeredItems;
        Report pending{};
        bool underWay = false;
        Report report{};
        for (std::size_t at = 0; at + sizeof report <= reports.size(); at += sizeof report) {
            std::memcpy(&report, reports.data() + at, sizeof report);
            if (report.kind == 'X') {
                ADD_FAILURE() << "command " << report.answered << " answered " << report.code;
                break;
            }
            if (report.answered == 0) {
                pending = report;
                underWay = true;
                continue;
            }
            underWay = false;
            if (report.kind == 'H') {
                ++headers;
            } else if (report.kind == 'I') {
                sold += report.value;
                answeredItems.push_back(report.code);
            } else if (report.kind == 'F') {
                finished += report.value;
                ++receipts;
            }
        }

        // The files load, and agree with what the seller was told.
        ASSERT_NE(std::string(ecfStatusImp()).substr(0, 5), "Erro:");
        const tarvik::State now = onDisk();
        const auto either = [&](int64_t value, int64_t answered, char kind, int64_t extra) {
            return value == answered ||
                   (underWay && pending.kind == kind && value == answered + extra);
        };
        EXPECT_GE(now.coo, base.coo);
        EXPECT_TRUE(either(now.coo - base.coo, headers, 'H', 1))
            << now.coo - base.coo << " receipts on the disk, " << headers << " answered";
        EXPECT_TRUE(either(now.grandTotal - base.grandTotal, sold, 'I', pending.value))
            << now.grandTotal - base.grandTotal << " in the grand total, " << sold << " answered";
        EXPECT_TRUE(
            either(now.rates[0].amount - base.rates[0].amount, finished, 'F', pending.value))
            << now.rates[0].amount - base.rates[0].amount << " in the rate, " << finished
            << " answered";
        EXPECT_EQ(now.rollLength, sizeOf(kPaperRollName));
        const std::string roll = readFile(kPaperRollName);
        for (const int32_t code : answeredItems) {
            SCOPED_TRACE(code);
            EXPECT_NE(roll.find("ITEM " + std::to_string(code)), std::string::npos);
        }
        ++rounds;
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_EQ(rounds, 30);
    EXPECT_GT(receipts, 0) << "no receipt was finished before a kill";
}

} // namespace
