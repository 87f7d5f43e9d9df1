/*
 * Puts files in place for the tests through plain stdio and POSIX calls, and reads the state file
 * and test data back through the project's own loaders.
 */
#include "tests/tarvik/files.h"

#include "tests/tarvik/workdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

void writeFile(const std::string& name, const std::string& text) {
    FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr) << name;
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), file);
    // Closed before the count is checked, so a short write does not leave the stream open.
    ASSERT_EQ(std::fclose(file), 0) << name;
    ASSERT_EQ(written, text.size()) << name;
}

void replaceFile(const std::string& name, const std::string& text) {
    // A failed ASSERT only returns from writeFile; without this wrapper the rename would still go
    // ahead.
    ASSERT_NO_FATAL_FAILURE(writeFile(name + ".novo", text));
    ASSERT_EQ(::rename((name + ".novo").c_str(), name.c_str()), 0) << name;
}

off_t sizeOf(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 ? info.st_size : -1;
}

tarvik::State onDisk() {
    tarvik::State state;
    std::string raw;
    EXPECT_EQ(tarvik::loadStateFile(tarvik::kStateFileName, state, raw),
              tarvik::LoadResult::Loaded);
    return state;
}

std::string testData(const std::string& name) {
    return WorkDirTest::readFile(std::string(TARVIK_TEST_DATA) + "/" + name);
}
