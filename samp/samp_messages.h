// The SAMP messages the viewer and `kaldo samp` send: "look here" (coord.pointAt.sky) for a
// galaxy, and "load this table" (table.load.votable) for a VOTable file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/file_url.h"
#include "samp_client.h"

namespace kaldo::samp {

// coord.pointAt.sky with ra and dec in degrees, written so that they read back to the same double.
Message PointAtSky(double raDeg, double decDeg);

// coord.pointAt.sky at galaxy `idx`'s right ascension and declination as the data give them.
// Throws RangeError for an `idx` outside the catalogue and ConversionError for a position field
// that is no number.
Message PointAtGalaxy(const Catalogue& cat, std::int32_t idx);

// table.load.votable for the file at `absolutePath` (sent as a file:// URL), with the id and the
// name the receiving tool shows.
Message LoadVotable(const std::filesystem::path& absolutePath, const std::string& tableId, const std::string& name);

// table.highlight.row for `row` of the table with id `tableId` loaded from `url`.
Message HighlightRowOf(const std::string& tableId, const std::string& url, std::int64_t row);

using kaldo::FileUrl;

// "the position of PGC 212", as the outcome of sending it names it.
std::string PositionWhat(const Catalogue& cat, std::int32_t idx);

// The outcome of sending `what` as `message`, each recipient's answer in turn: "Sent KALDO Stage b
// (383 galaxies) to TOPCAT: loaded; Aladin: error: ..." or, with nobody listening, a sentence
// that says so.
std::string DeliveryText(const std::string& what, const Message& message, const std::vector<Delivery>& deliveries);

// Somebody got the message, and every one who did took it.
bool AllSucceeded(const std::vector<Delivery>& deliveries);

}  // namespace kaldo::samp
