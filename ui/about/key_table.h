// The keys of the main window with what each does, as the About window lists them; the README's
// "Keys" table is checked against this one, row by row, so the two never part.
#pragma once

#include <array>
#include <string_view>

namespace kaldo::ui {

// Both members only point at their text, so that text must outlive the entry; the string literals
// below last for the whole program.
struct KeyHelp {
  std::string_view keys;
  std::string_view does;
};

// The headings stand in the order of KeyHelp's members, which is also the order of the columns in
// the About window.
inline constexpr std::string_view kKeyColumn = "Key";
inline constexpr std::string_view kDoesColumn = "Does";

// The element type and the count are deduced from the entries, so each has to be spelled
// KeyHelp{...}; bare braces would not compile. Element k becomes row k of the About window's
// table. The entries are plain texts and bind no key, so a change to a shortcut needs its row
// changed here as well.
inline constexpr std::array kKeyTable{
    KeyHelp{"Right arrow, Page Down", "Next galaxy of the chosen subset"},
    KeyHelp{"Left arrow, Page Up", "Previous galaxy of the chosen subset"},
    KeyHelp{"R (outside the search box)", "A random galaxy of the chosen subset"},
    KeyHelp{"T (outside the search box; or Space on the picture)", "Toggle the enhanced and the original picture"},
    KeyHelp{"Double-click, Enter (on the picture)", "The picture window, to look closer"},
    KeyHelp{"Ctrl+S", "Save the picture: its file as it is, under its own name by default"},
    KeyHelp{"Ctrl+F, /", "Go to the search box, its text selected"},
    KeyHelp{"Enter (in the search box)", "Search, as the Search button does"},
    KeyHelp{"Ctrl+C", "Copy the galaxy's texts, one a line (the search box's selection, if it has one)"},
    KeyHelp{"Ctrl+Shift+C", "Copy the picture"},
    KeyHelp{"Ctrl+Shift+P", "Send the galaxy's position to the SAMP tools (TOPCAT, Aladin, DS9)"},
    KeyHelp{"Ctrl+Shift+T", "Send the chosen subset to the SAMP tools as a table"},
    KeyHelp{"F1", "The About window (Escape or Ctrl+W closes it)"},
    KeyHelp{"G (outside the search box)", "The gallery, over the chosen subset (Escape or Ctrl+W closes it)"},
    KeyHelp{"M (outside the search box)",
            "The sky map (also the \"Sky map\" button and the picture's right-click menu)"},
    KeyHelp{"Tab, Shift+Tab",
            "Random, Next, Prev, ?, Gallery, Sky map, the catalogue to search, the search box, Search, the subsets, "
            "the picture"},
    KeyHelp{"Ctrl+Q", "Quit"},
};

}  // namespace kaldo::ui
