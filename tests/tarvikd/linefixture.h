// The library's calls travelling to a running tarvikd on a real pseudo-terminal: a fresh device
// folder, the daemon serving it, TARVIK_COM1 naming its terminal and short waits, so that the
// line's faults cost less time.
#ifndef TESTS_TARVIKD_LINEFIXTURE_H
#define TESTS_TARVIKD_LINEFIXTURE_H

#include "tests/tarvik/workdir.h"
#include "tests/tarvikd/daemon.h"

#include <tarvik.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

class LineFixture : public WorkDirTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkDirTest::SetUp());
        device = dir() + "/device";
        ASSERT_EQ(::mkdir(device.c_str(), 0700), 0);
        ASSERT_TRUE(daemon.start(device));
        ::setenv("TARVIK_COM1", daemon.terminal().c_str(), 1);
        ::setenv("TARVIK_ACK_MS", "500", 1);
        ::setenv("TARVIK_ANSWER_MS", "1000", 1);
        ASSERT_EQ(ChangePort(0), 0);
    }
    void TearDown() override {
        ::unsetenv("TARVIK_COM1");
        ::unsetenv("TARVIK_COM2");
        ::unsetenv("TARVIK_ACK_MS");
        ::unsetenv("TARVIK_ANSWER_MS");
        ChangePort(0);
        daemon.stop();
        WorkDirTest::TearDown();
    }

    static int sellItem() { return ecfVendaItem3d("1001", "ITEM", "001,000", "150", 0, "UN", "2"); }
    static std::string items() { return ecfStatusNumItens(); }
    void fault(const std::string& order) { ASSERT_EQ(daemon.order("falha " + order), "ok\n"); }

    std::string device;
    RunningDaemon daemon;
};

#endif
