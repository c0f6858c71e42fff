// Control characters in texts bound for a terminal: which are escaped and how.
#include <gtest/gtest.h>

#include <string>

#include "cli/terminal_text.h"

namespace kaldo::cli {
namespace {

struct EscapeCase {
  const char* name;
  // A std::string carries its length, so the text can hold a NUL: std::string("a\0b", 3) is three
  // bytes.
  std::string text;
  std::string written;
};

class EscapeControlsTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlsTest, WritesControlsAsVisibleEscapes) {
  EXPECT_EQ(EscapeControls(GetParam().text), GetParam().written);
}

// An escape gives the code point, not its bytes: U+009B is C2 9B in UTF-8 but is written as \x9B.
// U+00A0, right after the last C1 control U+009F, stays as it is. In a colour sequence just the
// ESC is replaced, so [31m remains as readable text.
INSTANTIATE_TEST_SUITE_P(
    Characters, EscapeControlsTest,
    ::testing::Values(
        EscapeCase{"PlainText", "NGC 224  ", "NGC 224  "},
        EscapeCase{"Escape", "a\x1B[31mb", "a\\x1B[31mb"},
        EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
        EscapeCase{"TabAndLineFeed", "\t\n", "\\x09\\x0A"},
        EscapeCase{"Delete", "\x7F", "\\x7F"},
        EscapeCase{"C1Csi", "\u009B2J", "\\x9B2J"},
        EscapeCase{"FirstAndLastC1", "\u0080\u009F", "\\x80\\x9F"},
        EscapeCase{"NoBreakSpaceIsNoControl", "\u00A0", "\u00A0"},
        EscapeCase{"DegreeSignAndMore", "12\u00B0 \u2400 \U0001F30C", "12\u00B0 \u2400 \U0001F30C"},
        EscapeCase{"BackslashStays", "a\\b", "a\\b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::cli
