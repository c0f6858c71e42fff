/*
 * Builds outgoing messages, with every param as text, and puts the outcome of sending them into
 * words. Nothing is sent here: a Message goes to SampClient::Send, and the deliveries it returns
 * come back to DeliveryText and AllSucceeded.
 */
#include "samp_messages.h"

#include <algorithm>
#include <charconv>

#include "astro/designation_texts.h"
#include "astro/number_text.h"
#include "catalogue/text.h"

namespace kaldo::samp {

namespace {

// 32 characters are enough, as the shortest exact form of a double takes at most 24, as in
// -2.2250738585072014e-308.
std::string ShortestText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

Message PointAtSky(double raDeg, double decDeg) {
  return {"coord.pointAt.sky", {{"ra", ShortestText(raDeg)}, {"dec", ShortestText(decDeg)}}};
}

// An empty tableId or url is still sent as an empty param.
Message HighlightRowOf(const std::string& tableId, const std::string& url, std::int64_t row) {
  return {"table.highlight.row", {{"table-id", tableId}, {"url", url}, {"row", std::to_string(row)}}};
}

Message PointAtGalaxy(const Catalogue& cat, std::int32_t idx) {
  const long double raDeg = ParseNumber(TrimLeftControl(cat.RA_ar[idx]));
  const long double decDeg = ParseNumber(TrimLeftControl(cat.DEC_ar[idx]));
  // Rounded to double before being written, so the message carries the digits of the double and
  // not those of the catalogue field.
  return PointAtSky(static_cast<double>(raDeg), static_cast<double>(decDeg));
}

Message LoadVotable(const std::filesystem::path& absolutePath, const std::string& tableId, const std::string& name) {
  return {"table.load.votable", {{"url", FileUrl(absolutePath)}, {"table-id", tableId}, {"name", name}}};
}

std::string PositionWhat(const Catalogue& cat, std::int32_t idx) {
  return "the position of " + Utf16ToUtf8(GET_sPGC_display(cat.PGC_ar[idx]));
}

std::string DeliveryText(const std::string& what, const Message& message, const std::vector<Delivery>& deliveries) {
  if (deliveries.empty())
    return "No SAMP client listens for " + message.mtype + " messages; " + what + " was sent to nobody.";
  std::string text = "Sent " + what + " to ";
  for (std::size_t k = 0; k < deliveries.size(); ++k)
    text += (k == 0 ? "" : "; ") + deliveries[k].recipient + ": " + deliveries[k].outcome;
  // An answer that already ends in a full stop gets no second one. The text is never empty here,
  // so back() is valid.
  return text + (text.back() == '.' ? "" : ".");
}

bool AllSucceeded(const std::vector<Delivery>& deliveries) {
  // all_of is true for an empty list, so a message that reached nobody has to be ruled out first.
  return !deliveries.empty() &&
         std::all_of(deliveries.begin(), deliveries.end(), [](const Delivery& d) { return d.succeeded; });
}

}  // namespace kaldo::samp
