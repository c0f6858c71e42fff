// Text from the data files made safe for a terminal: a control character in a field could
// otherwise move the cursor, retitle the window or worse when `show` prints it.
#pragma once

#include <string>
#include <string_view>

namespace kaldo::cli {

// `utf8` with every C0 control (U+0000 to U+001F), DEL and C1 control (U+0080 to U+009F)
// written as a visible "\xHH" escape; everything else unchanged.
std::string EscapeControls(std::string_view utf8);

}  // namespace kaldo::cli
