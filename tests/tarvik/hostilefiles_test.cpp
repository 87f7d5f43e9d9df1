// The printer's memory against what may stand at its files' names: its own files named as the
// fiscal memory reading's output, FIFOs and devices, a link to nowhere, a state file that
// passes its checksum with numbers out of range, a roll that cannot be written and a memory
// put back from before what the roll printed.
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/children.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/sales.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tarvik::kControlFileName;
using tarvik::kPaperRollName;
using tarvik::kStateFileName;

const char* const kLogName = "zul_xlog.txt";
const char* const kLockName = "tarvik_estado.txt.trava";

class TarvikHostileFilesTest : public WorkDirTest {
protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        // A writer whose FIFO reader went away gets EPIPE rather than being killed.
        previousPipe_ = std::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        std::signal(SIGPIPE, previousPipe_);
        WorkDirTest::TearDown();
    }

private:
    void (*previousPipe_)(int) = SIG_DFL;
};

// Runs `call` and tells whether it came back by itself. A call still blocked after two seconds
// on the FIFO at `fifo` is let go (the FIFO opened from this side, again and again) so the
// test can report it instead of hanging.
bool returnsPromptly(const std::string& fifo, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::atomic<bool> blocked{false};
    std::thread guard([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!done) {
            blocked = true;
            const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fd >= 0) {
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    call();
    done = true;
    guard.join();
    return !blocked;
}

// A printer with one Z reduction in its fiscal memory and a receipt on the roll.
void withOneReduction() {
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    ASSERT_EQ(ecfReducaoZ("OP"), 0);
}

TEST_F(TarvikHostileFilesTest, TheFiscalMemoryReadingNeverWritesOverTheLibrarysOwnFiles) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(withOneReduction());
    control([](tarvik::Control& c) { c.columns = 48; }); // the panel exists too
    ASSERT_EQ(dllActiveDebug(1), 0);
    ASSERT_EQ(dllActiveDebug(0), 0); // and the log
    ASSERT_EQ(::symlink(kStateFileName, "outro_nome.txt"), 0);
    const std::string absoluteState = dir() + "/" + kStateFileName;
    const std::string state = readFile(kStateFileName);
    const std::string roll = readFile(kPaperRollName);
    const std::string panel = readFile(kControlFileName);
    const std::string log = readFile(kLogName);
    const int before = coo();
    for (const std::string& name :
         {std::string(kStateFileName), std::string(kPaperRollName), std::string(kControlFileName),
          std::string(kLogName), std::string(kLockName), "./" + std::string(kPaperRollName),
          absoluteState, std::string("outro_nome.txt"), std::string(kStateFileName) + ".danificado",
          kJournal}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ecfLeitMemFisc(4, "", "", 1, 9999, name.c_str()), 136);
        EXPECT_EQ(ecfLeitMemFisc(3, "010100", "311299", 1, 1, name.c_str()), 136);
    }
    EXPECT_FALSE(exists(std::string(kStateFileName) + ".danificado"));
    EXPECT_EQ(readFile(kStateFileName), state);
    EXPECT_EQ(readFile(kPaperRollName), roll);
    EXPECT_EQ(readFile(kControlFileName), panel);
    EXPECT_EQ(readFile(kLogName), log);
    EXPECT_EQ(coo(), before);
    // Any other name is written as before.
    EXPECT_EQ(ecfLeitMemFisc(4, "", "", 1, 9999, "mf.txt"), 0);
    EXPECT_NE(readFile("mf.txt").find("LEITURA DA MEMORIA FISCAL"), std::string::npos);
}

TEST_F(TarvikHostileFilesTest, AFifoAtAnyOfTheNamesNeverBlocksACall) {
    const struct {
        const char* name;
        int answer; // of an X reading
    } cases[] = {
        {kStateFileName, 85},   // no memory to read
        {kPaperRollName, 89},   // nothing can be printed
        {kControlFileName, 4},  // no panel: the printer is not there
        {kLockName, 4},         // no lock: not there either
        {kLogName, 0},          // the call goes on without its log line
        {kJournal.c_str(), 85}, // the memory's latest commands cannot be read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(setClock());
        const bool aboutState = std::string(c.name) == kStateFileName;
        const int before = aboutState ? 0 : coo();
        if (aboutState) {
            // A folder without memory (a journal without its state file is a lost memory).
            ASSERT_EQ(::unlink(kStateFileName), 0);
            ::unlink(kJournal.c_str());
        }
        // The journal's records are kept aside while the FIFO stands at its name.
        const bool aboutJournal = c.name == kJournal;
        if (aboutJournal) {
            ASSERT_EQ(::rename(kJournal.c_str(), "diario-guardado"), 0);
        }
        ASSERT_EQ(dllActiveDebug(1), 0);
        ::unlink(c.name);
        ASSERT_EQ(::mkfifo(c.name, 0644), 0);
        int answer = -1;
        EXPECT_TRUE(returnsPromptly(c.name, [&] { answer = ecfLeituraX("OP"); }));
        EXPECT_EQ(answer, c.answer);
        std::string status;
        EXPECT_TRUE(returnsPromptly(c.name, [&] { status = ecfStatusImp(); }));
        ASSERT_EQ(::unlink(c.name), 0);
        if (aboutJournal) {
            ASSERT_EQ(::rename("diario-guardado", kJournal.c_str()), 0);
        }
        ASSERT_EQ(dllActiveDebug(0), 0);
        if (!aboutState) {
            EXPECT_EQ(coo(), before + (c.answer == 0 ? 1 : 0));
        }
    }
}

TEST_F(TarvikHostileFilesTest, AFifoAtTheControlFileNeverBlocksTheControlTool) {
    ASSERT_EQ(::mkfifo(kControlFileName, 0644), 0);
    int status = -1;
    EXPECT_TRUE(returnsPromptly(kControlFileName, [&] {
        status = std::system((std::string(TARVIKCTL_PATH) + " mostrar >/dev/null 2>&1").c_str());
    }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(TarvikHostileFilesTest, ADeviceAtTheStateOrControlFileIsNeverReadWhole) {
    // /dev/zero never ends: read whole, it would take all the memory there is.
    const struct {
        const char* name;
        int answer;
    } cases[] = {{kStateFileName, 85}, {kControlFileName, 4}, {kPaperRollName, 89}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(kStateFileName);
        ASSERT_EQ(::symlink("/dev/zero", c.name), 0);
        EXPECT_EQ(ecfLeituraX("OP"), c.answer);
        const std::string status = ecfStatusImp();
        EXPECT_EQ(status.substr(0, c.answer == 89 ? 2 : 5), c.answer == 89 ? "01" : "Erro:");
        ASSERT_EQ(::unlink(c.name), 0);
    }
    // A state file above any real size is no state either.
    ::unlink(kStateFileName);
    FILE* big = std::fopen(kStateFileName, "wb");
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(::ftruncate(::fileno(big), off_t(tarvik::kStateFileLimit) + 1), 0);
    std::fclose(big);
    EXPECT_EQ(ecfLeituraX("OP"), 85);
}

TEST_F(TarvikHostileFilesTest, ALinkToNowhereAtTheStateIsALostMemoryNotAFreshPrinter) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    // The state lives on another volume, reached through a link; the volume goes away.
    ASSERT_EQ(::mkdir("volume", 0755), 0);
    ASSERT_EQ(::rename(kStateFileName, "volume/estado.txt"), 0);
    ASSERT_EQ(::symlink("volume/estado.txt", kStateFileName), 0);
    const int before = coo();
    ASSERT_EQ(ecfLeituraX("OP"), 0); // through the link, the link kept
    EXPECT_EQ(coo(), before + 1);
    struct stat info {};
    ASSERT_EQ(::lstat(kStateFileName, &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    ASSERT_EQ(::rename("volume", "volume-fora"), 0);
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    EXPECT_EQ(ecfImpCab(0), 85);
    ASSERT_EQ(::lstat(kStateFileName, &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    ASSERT_EQ(::rename("volume-fora", "volume"), 0);
    EXPECT_EQ(coo(), before + 1);
}

TEST_F(TarvikHostileFilesTest, ALinkToNowhereAtTheLockOrTheRollIsNeitherFollowedNorCreated) {
    const struct {
        const char* name;
        int answer; // of a command that prints
    } links[] = {{kLockName, 4}, {kPaperRollName, 89}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        TearDown();
        SetUp();
        setClock();
        ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
        const int before = coo();
        // The folder the link points into is there: only its target is not.
        ASSERT_EQ(::mkdir("fora", 0755), 0);
        ASSERT_EQ(::unlink(link.name), 0);
        ASSERT_EQ(::symlink("fora/alvo.txt", link.name), 0);
        EXPECT_EQ(ecfLeituraX("OP"), link.answer);
        EXPECT_EQ(ecfImpCab(0), link.answer);
        EXPECT_FALSE(exists("fora/alvo.txt"));
        struct stat info {};
        ASSERT_EQ(::lstat(link.name, &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        // Gone, the printer goes on where it was.
        ASSERT_EQ(::unlink(link.name), 0);
        EXPECT_EQ(coo(), before);
        EXPECT_EQ(ecfLeituraX("OP"), 0);
        EXPECT_EQ(coo(), before + 1);
    }
}

TEST_F(TarvikHostileFilesTest, AStateWithANumberOutOfRangeIsUnreadable) {
    using tarvik::State;
    const State good = [] {
        State s = tarvik::outOfBox(1'700'000'000);
        s.current.kind = tarvik::DocKind::NonFiscal;
        s.current.items.push_back({});
        s.current.items.back().taxIndex = -1;
        s.current.items.back().docType = 2;
        s.current.payments.push_back({0, 100, 100, -1});
        s.last.doc.kind = tarvik::DocKind::Linked;
        s.last.doc.linkedType = 3;
        s.last.doc.linkedEntry = 0;
        return s;
    }();
    const struct {
        const char* label;
        std::function<void(State&)> damage;
    } cases[] = {
        {"item tax index", [](State& s) { s.current.items[0].taxIndex = 19; }},
        {"item non-fiscal type", [](State& s) { s.current.items[0].docType = 20; }},
        {"fiscal item without a rate",
         [](State& s) {
             s.current.kind = tarvik::DocKind::Fiscal;
             s.current.items[0].taxIndex = -1;
         }},
        {"payment position", [](State& s) { s.current.payments[0].position = 20; }},
        {"payment link", [](State& s) { s.current.payments[0].linkEntry = 30; }},
        {"linked receipt type", [](State& s) { s.last.doc.linkedType = -7; }},
        {"linked receipt entry", [](State& s) { s.last.doc.linkedEntry = 1000; }},
        {"transfer",
         [](State& s) {
             s.last.doc.kind = tarvik::DocKind::Transfer;
             s.last.doc.transferFrom = 25;
             s.last.doc.transferTo = 1;
         }},
        {"link kind", [](State& s) { s.docTypes[3].linkKind = 50; }},
        {"link payment", [](State& s) { s.links[0].payment = -1; }},
        {"rate nature", [](State& s) { s.rates[0].nature = 'X'; }},
        {"code size", [](State& s) { s.codeSize = 0; }},
        {"price decimals", [](State& s) { s.current.items[0].priceDecimals = 9; }},
        {"amount near the 64-bit limit",
         [](State& s) { s.payTypes[0].amount = 999'999'999'999'999'999; }},
        {"negative counter", [](State& s) { s.coo = -1; }},
        {"eleven users", [](State& s) { s.users.resize(11, s.users[0]); }},
        {"title of a megabyte", [](State& s) { s.docTypes[0].title.assign(1 << 20, 'A'); }},
    };
    ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, tarvik::serialize(good)));
    ASSERT_NE(std::string(ecfStatusImp()).substr(0, 5), "Erro:");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        State bad = good;
        c.damage(bad);
        const std::string text = tarvik::serialize(bad);
        ASSERT_TRUE(tarvik::deserialize(text).has_value()); // the checksum is right
        ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, text));
        EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
        EXPECT_EQ(ecfCancVenda("OP"), 85);
        EXPECT_EQ(ecfCancDoc("OP"), 85);
        EXPECT_EQ(readFile(kStateFileName), text); // left untouched
    }
}

TEST_F(TarvikHostileFilesTest, PrintingThatCannotReachThePaperIsNotDone) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    const int before = coo();
    const std::string saved = readFile(kStateFileName);
    // The roll cannot be written (a folder took its name; a read-only file would not stop
    // the super-user).
    ASSERT_EQ(::rename(kPaperRollName, "bobina-antiga.txt"), 0);
    ASSERT_EQ(::mkdir(kPaperRollName, 0755), 0);
    EXPECT_EQ(ecfLeituraX("OP"), 89);
    EXPECT_EQ(ecfImpCab(0), 89);
    EXPECT_EQ(coo(), before);
    EXPECT_EQ(state(), 100); // no receipt open
    EXPECT_EQ(readFile(kStateFileName), saved);

    ASSERT_EQ(::rmdir(kPaperRollName), 0);
    ASSERT_EQ(::rename("bobina-antiga.txt", kPaperRollName), 0);
    EXPECT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_EQ(coo(), before + 1);
}

// The last COO printed on the roll.
int lastCooOnRoll(const std::string& roll) {
    const auto at = roll.rfind("COO:");
    return at == std::string::npos ? 0 : std::stoi(roll.substr(at + 4, 6));
}

TEST_F(TarvikHostileFilesTest, AMemoryFromBeforeWhatTheRollPrintedIsLostUntilItIsReset) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(sellSimpleReceipt());
    // The state file and its journal from before the X reading, the roll with it: a command
    // prints only once its record is on the disk, so these files lost an answered command
    // (put back from a backup, say). The roll is not cut to match them.
    const std::string stateBefore = readFile(kStateFileName);
    const std::string journalBefore = readFile(kJournal);
    const int before = coo();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    const std::string roll = readFile(kPaperRollName);
    ASSERT_NO_FATAL_FAILURE(writeFile(kStateFileName, stateBefore));
    ASSERT_NO_FATAL_FAILURE(writeFile(kJournal, journalBefore));
    EXPECT_EQ(statusCupom(), "Erro: 085");
    EXPECT_EQ(ecfLeituraX("OP"), 85);
    EXPECT_EQ(readFile(kPaperRollName), roll);
    EXPECT_EQ(readFile(kStateFileName), stateBefore);

    // The memory reset of an intervention starts afresh and prints after the roll's paper.
    control([](tarvik::Control& c) { c.intervention = true; });
    ASSERT_EQ(ecfResetRAM(), 0);
    control([](tarvik::Control& c) { c.intervention = false; });
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    EXPECT_EQ(readFile(kPaperRollName).substr(0, roll.size()), roll);
    EXPECT_EQ(lastCooOnRoll(readFile(kPaperRollName)), coo());
    EXPECT_LT(coo(), before + 1);
}

TEST_F(TarvikHostileFilesTest, KillsAtRandomMomentsLeaveTheRollAndTheStateAgreeing) {
    setClock();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Child child;
        ASSERT_NO_FATAL_FAILURE(forkChild(child, [](int) {
            for (;;) {
                ecfLeituraX("OP");
            }
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        endOf(child, true);
        const int now = coo(); // the next call settles what the kill left
        EXPECT_EQ(lastCooOnRoll(readFile(kPaperRollName)), now);
    }
}

} // namespace
