// Two processes driving the printer of one working directory at once: every call of one runs
// before or after every call of the other, so the counters add up to what each was told. And
// two threads of one process: each keeps the text its last call answered.
#include "tarvik/paperroll.h"
#include "tests/tarvik/children.h"
#include "tests/tarvik/sales.h"
#include "tests/tarvik/threadtexts.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class TarvikConcurrencyTest : public WorkDirTest {};

// Runs `work` in two child processes at once; each returns a tally that comes back through a
// pipe. Returns the two tallies.
std::vector<int64_t> inTwoProcesses(const std::function<int64_t(int)>& work) {
    Child children[2];
    for (int which = 0; which < 2; ++which) {
        forkChild(children[which], [&work, which](int channel) {
            const int64_t tally = work(which);
            if (::write(channel, &tally, sizeof tally) != sizeof tally) {
                ::_exit(1);
            }
        });
        if (::testing::Test::HasFatalFailure()) {
            return {};
        }
    }
    std::vector<int64_t> tallies;
    for (Child& child : children) {
        const std::string told = readToEnd(child);
        int64_t tally = -1;
        EXPECT_EQ(told.size(), sizeof tally);
        std::memcpy(&tally, told.data(), std::min(told.size(), sizeof tally));
        const int status = endOf(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        tallies.push_back(tally);
    }
    return tallies;
}

int64_t grandTotal() {
    int32_t one = 1;
    const std::string text = ecfStatusCupom(&one);
    std::string digits;
    for (char c : text.substr(46, 21)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return std::stoll(digits);
}

// Two processes take `each` X readings at once, while `beside` (when given) runs in a third:
// every reading is answered 0 and gets a COO of its own, which the roll shows once.
void expectEveryReadingCounted(int each, void (*beside)() = nullptr) {
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    const int first = coo();
    Child third;
    if (beside != nullptr) {
        ASSERT_NO_FATAL_FAILURE(forkChild(third, [beside](int) { beside(); }));
    }
    const auto told = inTwoProcesses([each](int) {
        int64_t done = 0;
        for (int i = 0; i < each; ++i) {
            done += ecfLeituraX("OP") == 0 ? 1 : 0;
        }
        return done;
    });
    if (beside != nullptr) {
        endOf(third, true);
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], each);
    EXPECT_EQ(told[1], each);
    ASSERT_NE(std::string(ecfStatusImp()).substr(0, 5), "Erro:");
    EXPECT_EQ(coo(), first + told[0] + told[1]);
    expectEachCooOnceOnTheRoll(1 + 2 * each);
}

TEST_F(TarvikConcurrencyTest, XReadingsFromTwoProcessesEachGetTheirOwnCoo) {
    setClock();
    ASSERT_NO_FATAL_FAILURE(expectEveryReadingCounted(60));
}

TEST_F(TarvikConcurrencyTest, TheLockFileRemovedWhileTwoProcessesWorkKeepsThemApart) {
    setClock();
    // Someone (a cleaner of stale files, a person) keeps removing the lock file. It is a process
    // of its own: the workers are forked, and a fork beside a running thread can leave the child
    // waiting forever on a lock of the allocator that the thread held.
    ASSERT_NO_FATAL_FAILURE(expectEveryReadingCounted(40, [] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives a test that died
        const timespec pause{0, 200 * 1000};
        for (;;) {
            ::unlink("tarvik_estado.txt.trava");
            ::nanosleep(&pause, nullptr);
        }
    }));
}

TEST_F(TarvikConcurrencyTest, TwoSellersAtOnceCountEverySaleTheyWereToldOf) {
    setClock();
    const int64_t before = grandTotal();
    // Both sell into whatever receipt is open and now and then pay and finish it; a call may
    // be refused (the other just finished the receipt), but a sale answered 0 is in the GT.
    const auto sold = inTwoProcesses([](int which) {
        int64_t total = 0;
        const std::string price = which == 0 ? "123" : "4567";
        for (int i = 0; i < 50; ++i) {
            ecfImpCab(0);
            if (ecfVendaItem3d("1", "ITEM", "1", price.c_str(), 0, "UN", "2") == 0) {
                total += std::stoll(price);
            }
            if (i % 5 == 4) {
                ecfPagamento(0, "00", "99999999", 0);
                ecfFimTransVinc("OP", "00");
            }
        }
        return total;
    });
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_GT(sold[0], 0);
    EXPECT_GT(sold[1], 0);
    EXPECT_EQ(grandTotal() - before, sold[0] + sold[1]);
}

// Every call that answers a text.
struct TextCall {
    const char* name;
    std::function<const char*()> call;
};
const std::vector<TextCall>& textCalls() {
    static const std::vector<TextCall> calls = {
        {"ecfDLLVersion", [] { return ecfDLLVersion(0); }},
        {"ecfInfosCupom", [] { return ecfInfosCupom(nullptr); }},
        {"ecfLeituraXSerial", [] { return ecfLeituraXSerial(); }},
        {"ecfStatusImp", [] { return ecfStatusImp(); }},
        {"ecfStatusCupom", [] { return ecfStatusCupom(nullptr); }},
        {"ecfStatusAliquotas", [] { return ecfStatusAliquotas(0); }},
        {"ecfStatusPayTypes", [] { return ecfStatusPayTypes(0); }},
        {"ecfStatusDocsNFs", [] { return ecfStatusDocsNFs(0); }},
        {"ecfStatusVincs", [] { return ecfStatusVincs(0); }},
        {"ecfStatusUser", [] { return ecfStatusUser(1); }},
        {"ecfStatusEquipo", [] { return ecfStatusEquipo(); }},
        {"ecfStatusTroco", [] { return ecfStatusTroco(); }},
        {"ecfStatusNumItens", [] { return ecfStatusNumItens(); }},
        {"ecfStatusAliquotas (error)", [] { return ecfStatusAliquotas(99); }},
    };
    return calls;
}

TEST_F(TarvikConcurrencyTest, TextStaysUntilTheSameThreadCallsAgain) {
    setClock();
    for (const TextCall& held : textCalls()) {
        SCOPED_TRACE(held.name);
        const char* text = held.call();
        const std::string copy = text;
        // Another thread asks for every text, the longest too, and ends.
        std::thread([] {
            for (const TextCall& other : textCalls()) {
                other.call();
            }
        }).join();
        EXPECT_EQ(std::string(text), copy);
        // A call of this thread that answers a number leaves the text alone as well.
        EXPECT_EQ(ChangePort(0), 0);
        EXPECT_EQ(std::string(text), copy);
    }
}

TEST_F(TarvikConcurrencyTest, TwoThreadsAskingAtOnceEachReadTheirOwnText) {
    setClock();
    EXPECT_EQ(textsNotTheirOwn(200), 0);
}

} // namespace
