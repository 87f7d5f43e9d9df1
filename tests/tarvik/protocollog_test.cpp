// The protocol log: one timestamped line per call and per answer while debug logging is on.
#include <tarvik.h>
#include "tests/tarvik/workdir.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits the log into lines so the tests can count them and compare their texts. Since
// std::getline removes only the line feed, the carriage return stays, which is why the expected
// texts end in \r. The tests compare from column 23 on, past the timestamp, which changes from run
// to run.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        out.push_back(line);
    }
    return out;
}

class TarvikProtocolLogTest : public WorkDirTest {};

TEST_F(TarvikProtocolLogTest, OnlyWhileDebugLoggingIsOn) {
    ecfStatusImp();
    EXPECT_FALSE(exists("zul_xlog.txt"));
    ASSERT_EQ(dllActiveDebug(1), 0);
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1", "CAFE \"ESPRESSO\"", "1", "500", 0, "UN", "2"), 0);
    // Each line is on disk as soon as the call returns.
    const auto during = lines(readFile("zul_xlog.txt"));
    // Three calls give two lines each, because the call that turns logging on is logged as well.
    ASSERT_EQ(during.size(), 6u);
    EXPECT_EQ(during[2].substr(23), " >> ecfImpCab(0)\r");
    EXPECT_EQ(during[3].substr(23), " << ecfImpCab = 0\r");
    EXPECT_EQ(during[4].substr(23),
              " >> ecfVendaItem3d(\"1\",\"CAFE \\\"ESPRESSO\\\"\",\"1\",\"500\",0,\"UN\",\"2\")\r");
    EXPECT_EQ(during[0].substr(2, 1), "/"); // "dd/mm/aaaa hh:mm:ss.mmm"
    EXPECT_EQ(during[0].substr(19, 1), ".");

    ASSERT_EQ(dllActiveDebug(0), 0);
    ecfStatusImp();
    const auto after = lines(readFile("zul_xlog.txt"));
    // Turning logging off still adds its own call and answer, 6 + 2 = 8, and the status call after
    // it adds nothing.
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[6].substr(23), " >> dllActiveDebug(0)\r");
}

TEST_F(TarvikProtocolLogTest, StatusAnswersAreLoggedAsTexts) {
    ASSERT_EQ(dllActiveDebug(1), 0);
    int32_t one = 1;
    const std::string answer = ecfStatusCupom(&one);
    const auto logged = lines(readFile("zul_xlog.txt"));
    ASSERT_EQ(logged.size(), 4u);
    // An argument passed by pointer is logged as & and the value it points to.
    EXPECT_EQ(logged[2].substr(23), " >> ecfStatusCupom(&1)\r");
    EXPECT_EQ(logged[3].substr(23), " << ecfStatusCupom = \"" + answer + "\"\r");
}

} // namespace
