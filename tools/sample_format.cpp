/*
 * Turns numbers into the texts of the sample data files. Coordinates stay in integers: the
 * sexagesimal forms round once to their smallest unit and only then split it, so a carry reaches
 * minutes and degrees and no field reads 60.
 */
#include "tools/sample_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kaldo::sample {
namespace {

std::string TwoDigits(std::int64_t n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

std::string PgcField(std::int32_t pgc) {
  std::string digits = std::to_string(pgc);
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return "PGC" + digits;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) throw std::logic_error("number too long to format");
  std::string s(buffer, end);
  // A small negative such as -0.004 at two decimals comes out as "-0.00"; the minus goes when no
  // nonzero digit follows it.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string Microdegrees(std::int64_t microdeg) {
  // The sign is written separately because integer division would lose it: -500000 / 1000000 is 0.
  const std::int64_t magnitude = std::llabs(microdeg);
  std::string fraction = std::to_string(magnitude % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  return (microdeg < 0 ? "-" : "") + std::to_string(magnitude / 1000000) + "." + fraction;
}

std::string RaSexagesimal(std::int64_t microdeg) {
  // Hundredths of a second of time: one degree is 240 seconds of time.
  const std::int64_t centiseconds = (microdeg * 24 + 500) / 1000;
  // 359999999 rounds up to 8640000 hundredths, a full day, which wraps to "00:00:00.00".
  const std::int64_t total = centiseconds % (24 * 3600 * 100);
  const std::int64_t seconds = total / 100;
  const std::int64_t hundredths = total % 100;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60) + "." +
         TwoDigits(hundredths);
}

std::string DecSexagesimal(std::int64_t microdeg) {
  // Tenths of an arc second: one degree is 36000 of them.
  const std::int64_t tenths = (std::llabs(microdeg) * 36 + 500) / 1000;
  // 41268750 gives 1485675 tenths: 148567 whole seconds and a last digit of 5, "+41:16:07.5".
  const std::int64_t seconds = tenths / 10;
  return std::string(microdeg < 0 ? "-" : "+") + TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) +
         ":" + TwoDigits(seconds % 60) + "." + std::to_string(tenths % 10);
}

}  // namespace kaldo::sample
