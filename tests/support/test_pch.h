// The headers that every test includes: parsed once per test program, not once per file (the
// build precompiles this header for each test target without widgets).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
