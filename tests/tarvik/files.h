// The printer's files as a test sees and changes them: bytes written as they are, a file
// rewritten the way another process or a person rewrites it, and the memory as a new process
// would load it.
#ifndef TARVIK_TESTS_FILES_H
#define TARVIK_TESTS_FILES_H

#include "tarvik/persistence.h"

#include <string>
#include <sys/types.h>

// `text` as the whole of the file `name`, created or emptied first. Asserts.
void writeFile(const std::string& name, const std::string& text);
// What another process does when it rewrites a file: a new file under the old name. Asserts.
void replaceFile(const std::string& name, const std::string& text);
// The size of the file `name`, -1 when there is none.
off_t sizeOf(const std::string& name);
// The memory in the state file as a new process would load it; a state file that does not load
// fails the test.
tarvik::State onDisk();
// The bytes of one of the test data files (tests/tarvik/data).
std::string testData(const std::string& name);

#endif
