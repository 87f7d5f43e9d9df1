// The library against tarvikd on a real pseudo-terminal: calls, the protocol log, each line
// fault, the port choice, and two clients on one device.
#include "tests/tarvik/threadtexts.h"
#include "tests/tarvikd/linefixture.h"

#include <tarvik.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class LineTest : public LineFixture {
protected:
    // Opens a receipt, puts `order` on the line and sells one item: whatever the fault, the sale
    // goes through and the device runs it exactly once.
    void sellOneItemThrough(const std::string& order) {
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_NO_FATAL_FAILURE(fault(order));
        EXPECT_EQ(sellItem(), 0);
        EXPECT_EQ(items(), "001");
        EXPECT_EQ(daemon.counter("executados"), 3u);
    }
};

TEST_F(LineTest, ReceiptIsMadeByTheDeviceInItsOwnFolder) {
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(sellItem(), 0);
    ASSERT_EQ(ecfPagamento(0, "00", "150", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OPERADOR", "00"), 0);
    EXPECT_EQ(statusImp().substr(2, 3), "100");
    EXPECT_EQ(daemon.counter("executados"), 5u);
    EXPECT_EQ(daemon.counter("quadros"), 5u);
    EXPECT_NE(readFile(device + "/tarvik_bobina.txt").find("ITEM"), std::string::npos);
    // The library keeps no printer of its own while a device answers.
    EXPECT_FALSE(exists("tarvik_estado.txt"));
    EXPECT_FALSE(exists("tarvik_bobina.txt"));
}

TEST_F(LineTest, TextsReachTheDeviceByteForByte) {
    // Quotes, a backslash, a control character and a Windows-1252 letter, which the protocol
    // log escapes, arrive as the caller passed them (the control character prints as a blank).
    ASSERT_EQ(ecfImpCab(0), 0);
    ASSERT_EQ(ecfVendaItem3d("1001",
                             "A\"B\\C\x01"
                             "D\xC9\\x41",
                             "001,000", "150", 0, "UN", "2"),
              0);
    EXPECT_NE(readFile(device + "/tarvik_bobina.txt").find("A\"B\\C D\xC9\\x41"), std::string::npos)
        << readFile(device + "/tarvik_bobina.txt");
    // A NULL text and a NULL pointer are passed on as such.
    EXPECT_EQ(ecfCancItem(nullptr), 0);
    EXPECT_EQ(std::string(ecfStatusCupom(nullptr)).size(), 67u);
}

TEST_F(LineTest, ProtocolLogShowsTheCallsAndTheFramesInHex) {
    ASSERT_EQ(dllActiveDebug(1), 0);
    ASSERT_EQ(ecfStatusImp()[0], '0');
    ASSERT_EQ(dllActiveDebug(0), 0);
    const std::string log = readFile("zul_xlog.txt");
    const auto call = log.find(">> ecfStatusImp()");
    const auto sent = log.find("-> 02 00 0B "); // STX, LEN 11, then CLIENT, SEQ and command 31
    const auto received = log.find("<- 06");    // the ACK
    const auto answer = log.find("<< ecfStatusImp = \"01");
    ASSERT_NE(call, std::string::npos) << log;
    ASSERT_NE(sent, std::string::npos) << log;
    ASSERT_NE(received, std::string::npos) << log;
    ASSERT_NE(answer, std::string::npos) << log;
    EXPECT_LT(call, sent);
    EXPECT_LT(sent, received);
    EXPECT_LT(received, answer);
    EXPECT_NE(log.find(" 1F ", sent), std::string::npos) << "command number 31";
}

TEST_F(LineTest, LostAnswerIsAskedForAgainAndTheSaleRunsOnce) {
    // The ACK and the whole answer frame of the sale (9 bytes) are lost.
    ASSERT_NO_FATAL_FAILURE(sellOneItemThrough("descartar 10"));
    EXPECT_EQ(daemon.counter("repetidos"), 1u);
}

TEST_F(LineTest, TarvikctlPutsFaultsOnTheLineAndReadsTheCounters) {
    ASSERT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "falha", "descartar", "10"}, {}), 0);
    EXPECT_EQ(sellItem(), 0);
    std::string counters;
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "contadores"}, {}, &counters), 0);
    EXPECT_NE(counters.find("executados=2\n"), std::string::npos) << counters;
    EXPECT_NE(counters.find("repetidos=1\n"), std::string::npos) << counters;
    // Orders it does not know, and a folder no daemon serves, are refused.
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "falha", "voar"}, {}), 1);
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "contadores", "x"}, {}), 2);
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", dir(), "contadores"}, {}), 1);
}

TEST_F(LineTest, LostRequestBytesAreSentAgain) {
    ASSERT_NO_FATAL_FAILURE(sellOneItemThrough("descartar 4 entrada"));
    EXPECT_EQ(daemon.counter("repetidos"), 0u);
    EXPECT_GT(daemon.counter("truncados") + daemon.counter("lixo"), 0u);
}

TEST_F(LineTest, DamagedRequestGetsNakAndIsSentAgain) {
    // A byte inside the sale's arguments.
    ASSERT_NO_FATAL_FAILURE(sellOneItemThrough("corromper 12 entrada"));
    EXPECT_EQ(daemon.counter("checksum"), 1u);
}

TEST_F(LineTest, DamagedAnswerIsAskedForAgainAndTheSaleRunsOnce) {
    // The last byte of the answer frame, after the ACK: its checksum.
    ASSERT_NO_FATAL_FAILURE(sellOneItemThrough("corromper 9"));
    EXPECT_EQ(daemon.counter("repetidos"), 1u);
}

TEST_F(LineTest, NoisyLineIsReportedAsACommunicationFault) {
    ASSERT_EQ(ecfImpCab(0), 0);
    fault("ruido on");
    // Every answer arrives damaged: after the retries, 79. The device ran the sale once and
    // answered the repetitions from memory.
    EXPECT_EQ(sellItem(), 79);
    EXPECT_EQ(std::string(ecfStatusNumItens()), "Erro: 079");
    fault("ruido off");
    EXPECT_EQ(items(), "001");
    EXPECT_EQ(daemon.counter("executados"), 4u);
}

TEST_F(LineTest, SilentDeviceMayHaveRunTheCallButRanNothing) {
    ASSERT_EQ(ecfImpCab(0), 0);
    fault("silencio");
    // The library cannot tell a device that never got the frame from answers that were lost.
    EXPECT_EQ(sellItem(), 79);
    EXPECT_EQ(statusImp(), "Erro: 079");
    fault("normal");
    EXPECT_EQ(items(), "000");
    EXPECT_EQ(sellItem(), 0);
    EXPECT_EQ(daemon.counter("executados"), 3u);
}

TEST_F(LineTest, LateAnswersAreWaitedForOrAskedForAgain) {
    ASSERT_EQ(ecfImpCab(0), 0);
    fault("atrasar 300"); // within the wait for an answer
    EXPECT_EQ(sellItem(), 0);
    EXPECT_EQ(daemon.counter("repetidos"), 0u);
    fault("atrasar 1500"); // beyond it: the frame is sent again, the first answer still counts
    EXPECT_EQ(sellItem(), 0);
    fault("normal");
    EXPECT_EQ(items(), "002");
    EXPECT_EQ(daemon.counter("executados"), 4u);
    EXPECT_GE(daemon.counter("repetidos"), 1u);
}

TEST_F(LineTest, DeviceThatIsGoneIsOffLine) {
    daemon.stop();
    EXPECT_EQ(sellItem(), 4);
    EXPECT_EQ(statusImp(), "Erro: 004");
    ::setenv("TARVIK_COM1", (dir() + "/nothing-here").c_str(), 1);
    EXPECT_EQ(sellItem(), 4);
    // A file that is no terminal is no device either.
    std::ofstream(dir() + "/plain") << "x";
    ::setenv("TARVIK_COM1", (dir() + "/plain").c_str(), 1);
    EXPECT_EQ(sellItem(), 4);
    EXPECT_FALSE(exists("tarvik_estado.txt"));
}

TEST_F(LineTest, DeviceRestartedBehindItsLinkIsFoundAgain) {
    const std::string link = dir() + "/ttyECF0";
    ASSERT_EQ(::mkdir((dir() + "/printer").c_str(), 0700), 0);
    RunningDaemon before;
    ASSERT_TRUE(before.start(dir() + "/printer", {"-l", link}));
    ::setenv("TARVIK_COM1", link.c_str(), 1);
    ASSERT_EQ(ecfImpCab(0), 0);
    before.stop();
    RunningDaemon after;
    ASSERT_TRUE(after.start(dir() + "/printer", {"-l", link}));
    // The same printer (its files stay in the folder), a new terminal behind the same name.
    EXPECT_EQ(statusImp().substr(2, 3), "090");
    EXPECT_EQ(after.counter("executados"), 1u);
}

TEST_F(LineTest, HostileBytesOnTheLineChangeNothingAndTheDeviceServesOn) {
    ASSERT_EQ(ecfImpCab(0), 0);
    const std::string state = readFile(device + "/tarvik_estado.txt");
    const int line = ::open(daemon.terminal().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(line, 0);
    std::mt19937 random(18);
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        const int pick = static_cast<int>(random() % 10);
        bytes += static_cast<char>(pick == 0 ? 0x02 : pick == 1 ? 0x06 : random() % 256);
    }
    // A frame that claims the largest length and stops, then one beyond the largest.
    bytes += std::string("\x02\x10\x00\x00\x01\x1F", 6);
    bytes += std::string("\x02\xFF\xFF", 3);
    ASSERT_EQ(::write(line, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(line);
    ::usleep(300000); // the device gives up the unfinished frame
    EXPECT_EQ(daemon.counter("executados"), 1u);
    EXPECT_GT(daemon.counter("lixo"), 0u);
    EXPECT_GT(daemon.counter("comprimento"), 0u);
    EXPECT_EQ(readFile(device + "/tarvik_estado.txt"), state);
    EXPECT_EQ(statusImp().substr(2, 3), "090");
    EXPECT_EQ(daemon.counter("executados"), 2u);
}

TEST_F(LineTest, ChangePortChoosesTheDeviceOfThePort) {
    // COM2 has no device: the in-process printer of the working folder answers.
    ASSERT_EQ(ChangePort(1), 0);
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_TRUE(exists("tarvik_estado.txt"));
    EXPECT_EQ(daemon.counter("executados"), 0u);
    ASSERT_EQ(ChangePort(0), 0);
    EXPECT_EQ(statusImp().substr(2, 3), "000"); // the device's printer has no receipt open
    EXPECT_EQ(daemon.counter("executados"), 1u);
    ::setenv("TARVIK_COM2", daemon.terminal().c_str(), 1);
    ASSERT_EQ(ChangePort(1), 0);
    EXPECT_EQ(statusImp().substr(2, 3), "000");
    EXPECT_EQ(daemon.counter("executados"), 2u);
    EXPECT_EQ(ChangePort(2), 136);
}

TEST_F(LineTest, TwoClientsSeeEachOthersReceipts) {
    const std::vector<std::string> client = {C_CLIENT_PATH};
    const std::vector<std::string> environment = {"TARVIK_COM1=" + daemon.terminal()};
    auto cooOfC = [&] {
        std::string output;
        EXPECT_EQ(runProgram(client, environment, &output), 0);
        return std::atoi(output.c_str());
    };
    auto cooHere = [] { return std::stoi(statusCupom().substr(5, 6)); };
    auto sellHere = [] {
        ASSERT_EQ(ecfImpCab(0), 0);
        ASSERT_EQ(sellItem(), 0);
        ASSERT_EQ(ecfPagamento(0, "00", "150", 0), 0);
        ASSERT_EQ(ecfFimTransVinc("OPERADOR", "00"), 0);
    };
    const int first = cooOfC();
    ASSERT_GT(first, 0);
    ASSERT_NO_FATAL_FAILURE(sellHere());
    const int second = cooHere();
    EXPECT_GT(second, first);
    // The C client closed its line and opens it again: the device serves it as before.
    const int third = cooOfC();
    EXPECT_GT(third, second);
    EXPECT_EQ(cooHere(), third);
    // Each C client run: four commands and its status query; here four and two queries.
    EXPECT_EQ(daemon.counter("executados"), 2u * 5 + 4u + 2u);
}

TEST_F(LineTest, TwoThreadsEachKeepTheTextTheirCallAnswered) {
    // One thread's text stays as it was while another thread's calls travel the line.
    const char* printer = ecfStatusImp();
    const std::string kept = printer;
    ASSERT_EQ(kept.size(), 8u);
    std::thread([] {
        EXPECT_EQ(std::string(ecfLeituraXSerial()).size(), 744u);
        EXPECT_EQ(std::string(ecfStatusCupom(nullptr)).size(), 67u);
    }).join();
    EXPECT_EQ(std::string(printer), kept);
    // And asking at once, each reads its own answer.
    EXPECT_EQ(textsNotTheirOwn(60), 0);
}

TEST_F(LineTest, TerminalAndControlSocketAreTheOwnersOnly) {
    struct stat info {};
    ASSERT_EQ(::stat(daemon.terminal().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat((device + "/tarvikd.ctl").c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(daemon.order("falha voar"), "erro: ordem desconhecida: voar\n");
    EXPECT_EQ(daemon.order("falha corromper 0"), "erro: quantidade inválida: 0\n");
    EXPECT_EQ(daemon.order("apagar tudo"), "erro: ordem desconhecida: apagar tudo\n");
    // A second daemon on the same folder refuses to start.
    RunningDaemon second;
    EXPECT_FALSE(second.start(device));
    EXPECT_EQ(second.exitStatus(), 1);
    EXPECT_EQ(statusImp().substr(2, 3), "000");
}

TEST_F(LineTest, StableLinkIsMadeAndAnOrdinaryFileIsNeverReplaced) {
    RunningDaemon linked;
    const std::string folder = dir() + "/other";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string link = dir() + "/ttyECF0";
    ASSERT_EQ(::symlink("/nonexistent", link.c_str()), 0); // a stale link is replaced
    ASSERT_TRUE(linked.start(folder, {"-l", link}));
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), linked.terminal());
    ::setenv("TARVIK_COM1", link.c_str(), 1);
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(linked.counter("executados"), 1u);
    EXPECT_EQ(daemon.counter("executados"), 0u);
    EXPECT_EQ(linked.stop(), 0);
    struct stat info {};
    EXPECT_NE(::lstat(link.c_str(), &info), 0) << "the link goes with the daemon";

    const std::string plain = dir() + "/ttyECF1";
    std::ofstream(plain) << "keep";
    RunningDaemon refused;
    EXPECT_FALSE(refused.start(folder, {"-l", plain}));
    EXPECT_EQ(refused.exitStatus(), 1);
    EXPECT_EQ(readFile(plain), "keep");
}

} // namespace
