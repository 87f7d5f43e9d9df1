// Several client processes on one device at once: whatever their interleaving and the line's
// faults, no item is registered twice, and every answer tells the truth about its item.
#include "tests/tarvikd/linefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

namespace {

class ManyClientsTest : public LineFixture {
protected:
    // How often each description stands on the device's paper roll.
    std::map<std::string, int> printed(const std::map<std::string, int>& answers) {
        const std::string roll = readFile(device + "/tarvik_bobina.txt");
        std::map<std::string, int> count;
        for (const auto& [description, answer] : answers) {
            for (auto at = roll.find(description); at != std::string::npos;
                 at = roll.find(description, at + 1)) {
                ++count[description];
            }
        }
        return count;
    }
};

TEST_F(ManyClientsTest, TwoProcessesSellingIntoOneReceiptRegisterNoItemTwice) {
    constexpr int kItemsEach = 40;
    ASSERT_EQ(ecfImpCab(0), 0);
    const std::vector<std::string> environment = {"TARVIK_ACK_MS=150", "TARVIK_ANSWER_MS=400"};
    ::setenv("TARVIK_ACK_MS", "150", 1);
    ::setenv("TARVIK_ANSWER_MS", "400", 1);
    std::vector<std::unique_ptr<StartedProgram>> sellers;
    for (const char* tag : {"A", "B"}) {
        sellers.push_back(std::make_unique<StartedProgram>(
            std::vector<std::string>{SELLER_PATH, tag, std::to_string(kItemsEach)}, environment));
    }
    // While they sell, the line loses answers and requests and holds answers back, a new fault
    // every few frames.
    const char* const faults[] = {"descartar 14", "atrasar 250", "descartar 30 entrada", "normal",
                                  "descartar 60", "atrasar 500", "corromper 20 entrada", "normal"};
    std::size_t next = 0;
    uint64_t lastFault = 0;
    auto selling = [&] {
        bool any = false;
        for (auto& seller : sellers) {
            any = !seller->finished() || any;
        }
        return any;
    };
    while (selling()) {
        const uint64_t frames = daemon.counter("quadros");
        if (frames >= lastFault + 5) {
            ASSERT_NO_FATAL_FAILURE(fault(faults[next++ % std::size(faults)]));
            lastFault = frames;
        } else {
            items(); // this process is a third client, asking the device's state
        }
    }
    ASSERT_NO_FATAL_FAILURE(fault("normal"));
    EXPECT_GE(next, 2u) << "the faults came while they sold";
    EXPECT_GT(daemon.counter("repetidos") + daemon.counter("checksum") +
                  daemon.counter("truncados") + daemon.counter("lixo"),
              0u)
        << "the faults made the clients send again";

    std::map<std::string, int> answers;
    for (auto& seller : sellers) {
        std::string output;
        ASSERT_EQ(seller->finish(&output), 0);
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const auto end = line.find('>');
            ASSERT_NE(end, std::string::npos) << line;
            answers[line.substr(0, end + 1)] = std::stoi(line.substr(end + 1));
        }
    }
    ASSERT_EQ(answers.size(), 2u * kItemsEach);
    const std::map<std::string, int> count = printed(answers);
    int registered = 0;
    int acknowledged = 0;
    for (const auto& [description, answer] : answers) {
        SCOPED_TRACE(description + " answered " + std::to_string(answer));
        const int times = count.count(description) ? count.at(description) : 0;
        registered += times;
        if (answer == 0) {
            ++acknowledged;
            EXPECT_EQ(times, 1);
        } else if (answer == 79) {
            EXPECT_LE(times, 1); // may have run
        } else {
            EXPECT_EQ(times, 0); // did not run
        }
    }
    EXPECT_EQ(items(), (registered < 10    ? "00"
                        : registered < 100 ? "0"
                                           : "") +
                           std::to_string(registered));
    // Faults lose some calls, but most go through.
    EXPECT_GT(acknowledged, kItemsEach);
}

} // namespace
