/*
 * Sets or clears one environment variable per case and checks the seconds ComputerPace() then
 * returns.
 */
#include "app/computer_pace.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>

namespace quintok::app {
namespace {

struct PaceCase {
    const char* setting;  // null: unset
    double seconds;
};
// GoogleTest finds this by argument-dependent lookup; the null check matters because streaming a
// null char pointer is undefined.
void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << (c.setting != nullptr ? c.setting : "unset");
}

// The destructor clears the variable after each case, even a failed one, so no setting leaks into
// later tests.
struct ComputerPaceTest : ::testing::TestWithParam<PaceCase> {
    ~ComputerPaceTest() override { ::unsetenv("QUINTOK_COMPUTER_PACE_MS"); }
};

TEST_P(ComputerPaceTest, HalfASecondUnlessTheTestKnobSaysOtherwise) {
    if (GetParam().setting == nullptr)
        ::unsetenv("QUINTOK_COMPUTER_PACE_MS");
    else
        ::setenv("QUINTOK_COMPUTER_PACE_MS", GetParam().setting, 1);
    EXPECT_DOUBLE_EQ(ComputerPace(), GetParam().seconds);
}

// Milliseconds become seconds: "120" gives 0.12. "10000" is still accepted, while "10001", a
// negative, a trailing unit or an empty text gives the default 0.5.
INSTANTIATE_TEST_SUITE_P(Settings, ComputerPaceTest,
                         ::testing::Values(PaceCase{nullptr, 0.5}, PaceCase{"", 0.5},
                                           PaceCase{"0", 0.0}, PaceCase{"120", 0.12},
                                           PaceCase{"10000", 10.0}, PaceCase{"10001", 0.5},
                                           PaceCase{"-5", 0.5}, PaceCase{"50ms", 0.5}));

}  // namespace
}  // namespace quintok::app
