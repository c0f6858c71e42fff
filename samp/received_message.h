// The messages other tools send to this client, each read into a typed form whose every value has
// been checked, and the one-line text of each (what `kaldo samp listen` prints).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "xmlrpc_text.h"

namespace kaldo::samp {

// coord.pointAt.sky: a position in degrees.
struct PointAt {
  long double raDeg = 0;
  long double decDeg = 0;
};

// table.highlight.row: one row (from 0) of the table known by its id, its URL, or both.
struct HighlightRow {
  std::string tableId;
  std::string url;
  std::int64_t row = 0;
};

// table.select.rowList: these rows of that table, in the order given.
struct SelectRows {
  std::string tableId;
  std::string url;
  std::vector<std::int64_t> rows;
};

// table.load.votable: the table at `url`, which the sender calls `tableId` and `name`.
struct LoadTable {
  std::string url;
  std::string tableId;
  std::string name;
};

struct Ping {};

// samp.hub.event.shutdown: the hub is going away.
struct HubShutdown {};

// samp.hub.disconnect: the hub has thrown this client out.
struct Disconnected {
  std::string reason;
};

// samp.hub.event.register/unregister/metadata/subscriptions: the list of clients changed. A
// metadata event carries the client's samp.name.
struct ClientsChanged {
  std::string clientId;
  std::string name;
};

// A message this client will not act on, with the reason given back to its sender.
struct Refused {
  std::string reason;
};

// Registered with the hub at `hubUrl`.
struct Connected {
  std::string hubUrl;
};

// No registration now: the hub went, or registering with it failed (`reason`).
struct NotConnected {
  std::string reason;
};

using MessageContent = std::variant<PointAt, HighlightRow, SelectRows, LoadTable, Ping, HubShutdown, Disconnected,
                                    ClientsChanged, Refused, Connected, NotConnected>;

// What arrived, from whom, and the message id to reply to (empty for a notification, and for
// what this client says of its own registration).
struct ReceivedMessage {
  std::string mtype;
  std::string senderId;
  std::string msgId;
  MessageContent content;
  // The sender's samp.name as the hub last told it; its id when none is known.
  std::string senderName = senderId;
};

// The mtypes this client subscribes to.
const std::vector<std::string>& SubscribedMtypes();

// The content of a message of `mtype` with `params` (a struct of SAMP values). A malformed param
// (missing, a string where a number belongs, a position off the sky, a row below 0 or not below
// `maxRows`) gives Refused naming it.
MessageContent ReadMessage(const std::string& mtype, const XmlRpcValue& params, std::int64_t maxRows);

// "coord.pointAt.sky from c3: ra 187.70593 dec 12.391123", one line whatever the texts hold.
std::string MessageLine(const ReceivedMessage& message);

}  // namespace kaldo::samp
