// Number texts for the sample data files, independent of the locale (always "." as the
// decimal separator) and of the C library's rounding of printf.
#pragma once

#include <cstdint>
#include <string>

namespace kaldo::sample {

// The PGC field: "PGC" and the number zero-padded to 7 digits ("PGC0000212").
std::string PgcField(std::int32_t pgc);

// `value` with exactly `decimals` digits after ".", rounded to nearest; never "-0.00".
std::string Fixed(double value, int decimals);

// Micro-degrees as decimal degrees with six decimals ("10.684708", "-0.500000").
std::string Microdegrees(std::int64_t microdeg);

// Right ascension as hours, minutes and seconds ("00:42:44.33").
std::string RaSexagesimal(std::int64_t microdeg);

// Declination as signed degrees, minutes and seconds ("+41:16:07.5").
std::string DecSexagesimal(std::int64_t microdeg);

}  // namespace kaldo::sample
