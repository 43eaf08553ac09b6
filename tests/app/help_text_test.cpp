// The --help text names the help key with the other keys.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "app/command_line.hpp"

namespace quintok {
namespace {

TEST(HelpKeyOptions, HelpTextNamesF1AmongTheKeys) {
    const char* const arguments[] = {"--help"};
    const auto answer =
        app::ParseCommandLine(arguments, [](const char*) { return std::optional<std::string>{}; });
    ASSERT_TRUE(std::holds_alternative<app::ExitWith>(answer));
    EXPECT_NE(std::get<app::ExitWith>(answer).text.find(
                  "  F1               the rules and the keys, at any moment of a game\n"),
              std::string::npos);
}

}  // namespace
}  // namespace quintok
