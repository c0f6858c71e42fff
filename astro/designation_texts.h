// The texts that name and classify a galaxy: its PGC designation, its NGC/UGC/IC name and its
// revised morphological type spelt out from the seven-character type code.
#pragma once

#include <string>
#include <string_view>

namespace kaldo {

// "PGC0000212" -> "PGC 212"; never fails.
std::u16string GET_sPGC_display(std::u16string_view IN_Str);
// "NGC0224  " -> "NGC 224  "; "" for PGC and other catalogues. An empty or all-blank field
// throws RangeError.
std::u16string GET_spName_display(std::u16string_view IN_Str);
// ".SAS3.." -> "SA(s)b". A code shorter than seven characters throws RangeError.
std::u16string GET_sExpType_display(std::u16string_view IN_Str);

}  // namespace kaldo
