/*
 * Turns an mtype and its params into one checked alternative of MessageContent, and a received
 * message into one line of text. ReadMessage hands over to Read, whose helpers throw BadParam from
 * whatever depth a value fails at; ReadMessage catches it and returns Refused, so a caller sees a
 * bad param as content and not as an exception. MessageLine goes the other way, picking the words
 * for the content by visiting it with Describe. The list in SubscribedMtypes and the branches of
 * Read have to agree, since an mtype that no branch takes is refused.
 */
#include "received_message.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace kaldo::samp {

namespace {

// A param that will not do; caught where the message is read, to become its Refused.
struct BadParam {
  std::string reason;
};

// Null also when params is no struct, so a nested value such as metadata can be searched without
// checking its kind first. The pointer leads into params and lasts no longer than it does.
const XmlRpcValue* Find(const XmlRpcValue& params, const std::string& name) {
  if (params.kind != XmlRpcValue::Kind::kStruct) return nullptr;
  const auto found = params.members.find(name);
  return found == params.members.end() ? nullptr : &found->second;
}

// Only an absent param gives nullopt; one of another kind throws. A caller's value_or("")
// therefore never hides a wrong type.
std::optional<std::string> OptionalString(const XmlRpcValue& params, const std::string& name) {
  const XmlRpcValue* value = Find(params, name);
  if (value == nullptr) return std::nullopt;
  if (value->kind != XmlRpcValue::Kind::kString) throw BadParam{"param " + name + " is not a string"};
  return value->text;
}

// An empty text counts as missing, so the result has at least one character.
std::string RequiredString(const XmlRpcValue& params, const std::string& name) {
  std::optional<std::string> text = OptionalString(params, name);
  if (!text || text->empty()) throw BadParam{"param " + name + " is missing"};
  return *text;
}

// Quoted within a reply: long enough to recognise, never the whole of a hostile text.
std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// Both bounds are allowed: ra 360 and dec -90 pass.
long double Degrees(const XmlRpcValue& params, const std::string& name, long double low, long double high) {
  const std::string text = RequiredString(params, name);
  long double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12.5deg" is caught by comparing
  // end. It also accepts "nan" and "inf"; a nan would pass both range comparisons below, as each
  // is false for it.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw BadParam{"param " + name + " is not a number: " + Quoted(text)};
  if (value < low || value > high)
    throw BadParam{"param " + name + " is outside " + std::to_string(static_cast<int>(low)) + " to " +
                   std::to_string(static_cast<int>(high)) + ": " + text};
  return value;
}

// Rows count from 0, so with maxRows 383 the text "382" passes while "383" and "-1" are refused.
std::int64_t Row(const std::string& name, const std::string& text, std::int64_t maxRows) {
  std::int64_t row = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
  // A number too long for 64 bits is let through here, since from_chars still moves end past its
  // digits; the next check then reports it as out of range, not as no number.
  if (text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != text.data() + text.size())
    throw BadParam{"param " + name + " is not a whole number: " + Quoted(text)};
  if (ec == std::errc::result_out_of_range || row < 0 || row >= maxRows)
    throw BadParam{"param " + name + " is outside 0 to " + std::to_string(maxRows - 1) + ": " + text};
  return row;
}

// table-id, url: a table must be named by at least one of them.
std::pair<std::string, std::string> TableNamed(const XmlRpcValue& params) {
  std::string tableId = OptionalString(params, "table-id").value_or("");
  std::string url = OptionalString(params, "url").value_or("");
  if (tableId.empty() && url.empty()) throw BadParam{"param table-id and param url are both missing"};
  return {std::move(tableId), std::move(url)};
}

MessageContent Read(const std::string& mtype, const XmlRpcValue& params, std::int64_t maxRows) {
  if (params.kind != XmlRpcValue::Kind::kStruct) throw BadParam{"samp.params is not a struct"};
  if (mtype == "coord.pointAt.sky") return PointAt{Degrees(params, "ra", 0, 360), Degrees(params, "dec", -90, 90)};
  if (mtype == "table.highlight.row") {
    auto [tableId, url] = TableNamed(params);
    return HighlightRow{std::move(tableId), std::move(url), Row("row", RequiredString(params, "row"), maxRows)};
  }
  if (mtype == "table.select.rowList") {
    auto [tableId, url] = TableNamed(params);
    const XmlRpcValue* list = Find(params, "row-list");
    if (list == nullptr) throw BadParam{"param row-list is missing"};
    if (list->kind != XmlRpcValue::Kind::kArray) throw BadParam{"param row-list is not a list"};
    // Checked before anything is reserved or parsed. Repeated rows count too: with maxRows 3, the
    // list 1,1,2,2 is refused although it names two rows.
    if (static_cast<std::int64_t>(list->items.size()) > maxRows)
      throw BadParam{"param row-list names more than " + std::to_string(maxRows) + " rows"};
    SelectRows selected{std::move(tableId), std::move(url), {}};
    selected.rows.reserve(list->items.size());
    // One bad item refuses the whole message; no partial selection is returned. Order and repeats
    // are kept.
    for (const XmlRpcValue& item : list->items) {
      if (item.kind != XmlRpcValue::Kind::kString) throw BadParam{"param row-list holds a value that is not a row"};
      selected.rows.push_back(Row("row-list", item.text, maxRows));
    }
    return selected;
  }
  if (mtype == "table.load.votable")
    return LoadTable{RequiredString(params, "url"), OptionalString(params, "table-id").value_or(""),
                     OptionalString(params, "name").value_or("")};
  if (mtype == "samp.app.ping") return Ping{};
  // Has to come before the test for the samp.hub.event. prefix, which this mtype also matches and
  // which would make it a ClientsChanged.
  if (mtype == "samp.hub.event.shutdown") return HubShutdown{};
  if (mtype == "samp.hub.disconnect") return Disconnected{OptionalString(params, "reason").value_or("")};
  if (mtype.rfind("samp.hub.event.", 0) == 0) {
    ClientsChanged changed{OptionalString(params, "id").value_or(""), ""};
    // A missing or oddly typed name leaves changed.name empty and the event still counts, whereas
    // an id that is not a string refuses it.
    if (const XmlRpcValue* metadata = Find(params, "metadata"))
      if (const XmlRpcValue* name = Find(*metadata, "samp.name");
          name != nullptr && name->kind == XmlRpcValue::Kind::kString)
        changed.name = name->text;
    return changed;
  }
  throw BadParam{"this client does not take " + mtype + " messages"};
}

// Without a precision, to_chars writes the shortest text that reads back to the same long double.
// It adds no terminating null, hence the string built from two pointers, which is empty if the
// conversion fails.
std::string Number(long double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Each part brings its own leading space, so the result can be appended directly, and is empty
// when both texts are.
std::string TableText(const std::string& tableId, const std::string& url) {
  std::string text;
  if (!tableId.empty()) text += " table-id " + tableId;
  if (!url.empty()) text += " url " + url;
  return text;
}

// Each content in words, after the mtype and sender.
struct Describe {
  // std::visit needs an overload for each alternative of MessageContent, so adding one there
  // without one here does not compile.
  std::string operator()(const PointAt& p) const { return "ra " + Number(p.raDeg) + " dec " + Number(p.decDeg); }
  std::string operator()(const HighlightRow& h) const {
    return "row " + std::to_string(h.row) + TableText(h.tableId, h.url);
  }
  std::string operator()(const SelectRows& s) const {
    std::string text = std::to_string(s.rows.size()) + " rows";
    // Shows at most ten row numbers: twelve rows from 0 read "12 rows 0,1,2,3,4,5,6,7,8,9,...".
    for (std::size_t k = 0; k < s.rows.size() && k < 10; ++k) text += (k == 0 ? " " : ",") + std::to_string(s.rows[k]);
    if (s.rows.size() > 10) text += ",...";
    return text + TableText(s.tableId, s.url);
  }
  std::string operator()(const LoadTable& l) const {
    return "url " + l.url + (l.tableId.empty() ? "" : " table-id " + l.tableId) +
           (l.name.empty() ? "" : " name " + l.name);
  }
  std::string operator()(const Ping&) const { return "ping"; }
  std::string operator()(const HubShutdown&) const { return "the hub is shutting down"; }
  std::string operator()(const Disconnected& d) const {
    return "disconnected by the hub" + (d.reason.empty() ? "" : ": " + d.reason);
  }
  std::string operator()(const ClientsChanged& c) const { return "client " + c.clientId; }
  std::string operator()(const Refused& r) const { return "refused: " + r.reason; }
  std::string operator()(const Connected& c) const { return "registered with the SAMP hub at " + c.hubUrl; }
  std::string operator()(const NotConnected& n) const { return "not registered: " + n.reason; }
};

}  // namespace

// Built once, at the first call; the reference stays good until the program exits.
const std::vector<std::string>& SubscribedMtypes() {
  static const std::vector<std::string> mtypes{
      "coord.pointAt.sky",
      "table.highlight.row",
      "table.select.rowList",
      "table.load.votable",
      "samp.app.ping",
      "samp.hub.event.shutdown",
      "samp.hub.disconnect",
      "samp.hub.event.register",
      "samp.hub.event.unregister",
      "samp.hub.event.metadata",
      "samp.hub.event.subscriptions",
  };
  return mtypes;
}

MessageContent ReadMessage(const std::string& mtype, const XmlRpcValue& params, std::int64_t maxRows) {
  try {
    return Read(mtype, params, maxRows);
  } catch (const BadParam& bad) {
    return Refused{bad.reason};
  }
}

std::string MessageLine(const ReceivedMessage& message) {
  std::string line = message.mtype;
  if (!message.senderId.empty()) line += " from " + message.senderId;
  line += (line.empty() ? "" : ": ") + std::visit(Describe{}, message.content);
  // Done last, on the joined line, so that breaks in the mtype, the sender's id and the content
  // are all replaced.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace kaldo::samp
