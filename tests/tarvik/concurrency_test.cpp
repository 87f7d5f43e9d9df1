// Two processes driving the printer of one working directory at once: every call of one runs
// before or after every call of the other, so the counters add up to what each was told. And
// two threads of one process: each keeps the text its last call answered.
#include "tarvik/paperroll.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <atomic>
#include <csignal>
#include <cstdint>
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
    std::vector<int64_t> tallies;
    std::vector<std::pair<pid_t, int>> children;
    for (int which = 0; which < 2; ++which) {
        int channel[2];
        if (::pipe(channel) != 0) {
            ADD_FAILURE() << "pipe";
            return {};
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork";
            return {};
        }
        if (child == 0) {
            ::close(channel[0]);
            const int64_t tally = work(which);
            const bool sent = ::write(channel[1], &tally, sizeof tally) == sizeof tally;
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        children.emplace_back(child, channel[0]);
    }
    for (const auto& [child, channel] : children) {
        int64_t tally = -1;
        EXPECT_EQ(::read(channel, &tally, sizeof tally), static_cast<ssize_t>(sizeof tally));
        ::close(channel);
        int status = 0;
        ::waitpid(child, &status, 0);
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

TEST_F(TarvikConcurrencyTest, XReadingsFromTwoProcessesEachGetTheirOwnCoo) {
    setClock();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    const int first = std::stoi(statusCupom().substr(5, 6));
    constexpr int kEach = 60;
    const auto told = inTwoProcesses([](int) {
        int64_t done = 0;
        for (int i = 0; i < kEach; ++i) {
            done += ecfLeituraX("OP") == 0 ? 1 : 0;
        }
        return done;
    });
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], kEach);
    EXPECT_EQ(told[1], kEach);
    EXPECT_EQ(std::stoi(statusCupom().substr(5, 6)), first + told[0] + told[1]);
    expectEachCooOnceOnTheRoll(1 + 2 * kEach);
}

TEST_F(TarvikConcurrencyTest, TheLockFileRemovedWhileTwoProcessesWorkKeepsThemApart) {
    setClock();
    ASSERT_EQ(ecfLeituraX("OP"), 0);
    const int first = std::stoi(statusCupom().substr(5, 6));
    // Someone (a cleaner of stale files, a person) keeps removing the lock file. It is a process
    // of its own: the workers are forked, and a fork beside a running thread can leave the child
    // waiting forever on a lock of the allocator that the thread held.
    const pid_t remover = ::fork();
    ASSERT_GE(remover, 0);
    if (remover == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives a test that died
        const timespec pause{0, 200 * 1000};
        for (;;) {
            ::unlink("tarvik_estado.txt.trava");
            ::nanosleep(&pause, nullptr);
        }
    }
    constexpr int kEach = 40;
    const auto told = inTwoProcesses([](int) {
        int64_t done = 0;
        for (int i = 0; i < kEach; ++i) {
            done += ecfLeituraX("OP") == 0 ? 1 : 0;
        }
        return done;
    });
    ::kill(remover, SIGKILL);
    ::waitpid(remover, nullptr, 0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], kEach);
    EXPECT_EQ(told[1], kEach);
    ASSERT_NE(statusImp().substr(0, 5), "Erro:");
    EXPECT_EQ(std::stoi(statusCupom().substr(5, 6)), first + told[0] + told[1]);
    expectEachCooOnceOnTheRoll(1 + 2 * kEach);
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
    std::atomic<int> wrong{0};
    const auto ask = [&wrong](const char* (*status)(), std::size_t size) {
        for (int i = 0; i < 200; ++i) {
            const char* text = status();
            const std::string first = text;
            if (first.size() != size || first.rfind("Erro", 0) == 0 || std::string(text) != first) {
                ++wrong;
            }
        }
    };
    std::thread printer(
        ask, [] { return ecfStatusImp(); }, 8);
    std::thread receipt(
        ask, [] { return ecfStatusCupom(nullptr); }, 67);
    printer.join();
    receipt.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
