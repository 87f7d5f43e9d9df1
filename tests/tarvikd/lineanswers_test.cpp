// What a call's answer says about whether the command ran, for each fault of the line: 4 only
// for a command that did not run, 79 for one that may have; and a device's answer of the wrong
// kind is never taken for a success.
#include "tests/tarvikd/linefixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

class LineAnswersTest : public LineFixture {
protected:
    // Items on the device once the line is sound again; a daemon killed is started anew on the
    // same folder first.
    std::string itemsOnTheDevice() {
        if (!alive) {
            EXPECT_TRUE(restarted.start(device));
            ::setenv("TARVIK_COM1", restarted.terminal().c_str(), 1);
        } else {
            EXPECT_EQ(daemon.order("falha normal"), "ok\n");
        }
        return items();
    }

    bool alive = true;
    RunningDaemon restarted;
};

TEST_F(LineAnswersTest, OffLineOnlyForCommandsThatDidNotRun) {
    // The table of docs/TARVIK.md: each fault, the sale's answer, whether the sale ran.
    struct Row {
        const char* label;
        std::function<void()> fault;
        int answer;
        const char* items;
    };
    const Row rows[] = {
        {"answers lost for the whole call", [this] { fault("descartar 100000"); }, 79, "001"},
        {"every answer damaged", [this] { fault("ruido on"); }, 79, "001"},
        {"device silent", [this] { fault("silencio"); }, 79, "000"},
        {"control panel off line",
         [this] {
             ASSERT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "linha", "off"}, {}), 0);
         },
         4, "000"},
        {"daemon gone before the call",
         [this] {
             daemon.kill();
             alive = false;
         },
         4, "000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TearDown();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        alive = true;
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_NO_FATAL_FAILURE(row.fault());
        EXPECT_EQ(sellItem(), row.answer);
        if (std::string(row.label) == "control panel off line") {
            ASSERT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "linha", "on"}, {}), 0);
        }
        EXPECT_EQ(itemsOnTheDevice(), row.items);
        restarted.stop();
    }
}

TEST_F(LineAnswersTest, DaemonKilledMidCallMayHaveRunTheSale) {
    ASSERT_EQ(ecfImpCab(0), 0);
    // The sale runs at once; its answer is held back until the daemon is killed.
    ASSERT_NO_FATAL_FAILURE(fault("atrasar 60000"));
    std::thread killer([this] {
        while (daemon.counter("executados") < 2) {
            ::poll(nullptr, 0, 5);
        }
        daemon.kill();
    });
    const int answer = sellItem();
    killer.join();
    alive = false;
    EXPECT_EQ(answer, 79);
    EXPECT_EQ(itemsOnTheDevice(), "001");
}

TEST_F(LineAnswersTest, LineHeldByAnotherClientIsOffLineAndSendsNothing) {
    ASSERT_EQ(ecfImpCab(0), 0);
    // Short waits for the call that finds the line held (3 x 100 ms), not for the one before:
    // on a busy machine its answer may come later than that and its frame be sent again.
    ::setenv("TARVIK_ACK_MS", "50", 1);
    ::setenv("TARVIK_ANSWER_MS", "50", 1);
    const int other = ::open(daemon.terminal().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(sellItem(), 4);
    ::close(other);
    EXPECT_EQ(items(), "000");
    EXPECT_EQ(daemon.counter("quadros"), 2u);
}

// A fake device answering every frame with one answer.
class WrongAnswerTest : public WorkDirTest {
protected:
    void TearDown() override {
        ::unsetenv("TARVIK_COM1");
        ::unsetenv("TARVIK_ACK_MS");
        ::unsetenv("TARVIK_ANSWER_MS");
        fake.stop();
        WorkDirTest::TearDown();
    }
    void answerWith(const std::string& kind, const std::string& hexPayload,
                    const std::string& client = "same") {
        fake.stop();
        ASSERT_TRUE(fake.launch({FAKE_DEVICE_PATH, kind, hexPayload, client}));
        ::setenv("TARVIK_COM1", fake.terminal().c_str(), 1);
        ::setenv("TARVIK_ACK_MS", "100", 1);
        ::setenv("TARVIK_ANSWER_MS", "200", 1);
    }
    RunningDaemon fake;
};

TEST_F(WrongAnswerTest, AnswerOfTheWrongKindIsACommunicationError) {
    struct Row {
        const char* label;
        const char* kind;
        const char* payload; // hexadecimal
        const char* client;
        int action;         // what ecfImpCab answers
        std::string status; // what ecfStatusImp answers
    };
    const Row rows[] = {
        {"number answer", "A", "30", "same", 0, "Erro: 079"},
        {"text answer", "T", "3031303030303131", "same", 79, "01000011"},
        {"text holding a NUL", "T", "30310030", "same", 79, "Erro: 079"},
        {"refusal", "E", "313336", "same", 136, "Erro: 136"},
        {"refusal numbered 0", "E", "30", "same", 79, "Erro: 079"},
        {"number that does not parse", "A", "3078", "same", 79, "Erro: 079"},
        {"another client's answer", "A", "30", "other", 79, "Erro: 079"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_NO_FATAL_FAILURE(answerWith(row.kind, row.payload, row.client));
        EXPECT_EQ(ecfImpCab(0), row.action);
        EXPECT_EQ(statusImp(), row.status);
    }
}

} // namespace
