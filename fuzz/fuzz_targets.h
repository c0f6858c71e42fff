// The entry function of every fuzz target. Each has libFuzzer's signature and contract: it returns
// 0, lets only the failures our code documents pass as outcomes, and aborts on anything else
// (a broken invariant, a foreign exception, a sanitizer report), which the fuzzer records as a crash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kaldo::fuzz {

// Input: one flag byte (bits 0-1: which data file, 0 first / 1 second / 2 third; bit 2: write
// that file's header lines first), then the bytes of that file. The other two files are small
// valid ones. Checks the loaded tables and lists, then builds the texts and picture name of the
// first galaxies.
namespace read_data { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: one flag byte (bit 0: raw UTF-16 units, else UTF-8), then the text.
namespace parse_number { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: sign and exponent (2 bytes), fraction (8 bytes), precision (4), exponent width (4).
namespace format_general { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: one flag byte (bit 0: raw UTF-16 units), then the fields separated by line feeds, in
// the order PGC, principal name, type code, magnitude, RA, Dec, three distances, diameter.
namespace field_texts { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: one flag byte (bits 0-1: PGC, NGC, UGC or IC; bit 2: raw UTF-16 units), then texts
// separated by line feeds: the entry, then the PGC field and principal name of galaxy 1, 2, ...
namespace search { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: the text of a SAMP lock file.
namespace samp_lock_file { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: one byte whose value modulo 16 is the row limit, then the bytes of a VOTable.
namespace votable_rows { int TestOneInput(const std::uint8_t* data, std::size_t size); }

// Input: the body of an HTTP request to the callable SAMP client (its private key is "key").
namespace samp_request { int TestOneInput(const std::uint8_t* data, std::size_t size); }

}  // namespace kaldo::fuzz
