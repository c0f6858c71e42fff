// A SAMP hub that plays along, on the loopback interface: it registers callers, knows some tools
// that listen and answer calls as real ones do (one refuses a table id it has had before, as
// TOPCAT does; one answers every call with an error), and can fall silent at a chosen point.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "canned_hub.h"

namespace kaldo::testing {

struct FakeTool {
  enum class Answer { kTakesAll, kRefusesADuplicateTableId, kAnswersAnError };
  std::string name;
  Answer answer = Answer::kTakesAll;
  std::vector<std::string> mtypes{"coord.pointAt.sky", "table.load.votable"};
};

class FakeSampHub {
 public:
  // From when on the hub reads requests (and does what they ask) but answers none. After the
  // subscriptions, it still answers what a client that others call asks as it registers.
  enum class Silence { kNever, kAfterRegister, kAfterMetadata, kAfterSubscriptions };

  // A caller as it declared itself: its key, metadata, callback address and subscriptions.
  struct Caller {
    std::string key;
    std::string id;
    std::string name;
    std::map<std::string, std::string> metadata;
    std::string callbackUrl;
    std::vector<std::string> subscriptions;
  };
  // A samp.hub.reply: the message id, samp.status and samp.errortxt.
  struct ReplyMade {
    std::string msgId;
    std::string status;
    std::string errorText;
  };

  explicit FakeSampHub(std::vector<FakeTool> tools, Silence silence = Silence::kNever);

  std::string url() const { return server_.url(); }

  // The samp.name of every caller still registered, "" for one that declared none.
  std::vector<std::string> registeredNames() const;
  // Every method called, in order.
  std::vector<std::string> methods() const;
  // The table ids of the table.load.votable calls the tool named `tool` took.
  std::vector<std::string> tablesTaken(const std::string& tool) const;
  // The URLs of those tables, in the same order.
  std::vector<std::string> tableUrlsTaken(const std::string& tool) const;
  // The callers still registered.
  std::vector<Caller> callers() const;
  // Every samp.hub.reply, in order.
  std::vector<ReplyMade> replies() const;

 private:
  std::optional<std::string> Respond(const std::string& body);

  std::vector<FakeTool> tools_;
  Silence silence_;
  mutable std::mutex mutex_;
  std::map<std::string, Caller> callers_;  // by private key; guarded by mutex_
  std::vector<ReplyMade> replies_;         // guarded by mutex_
  std::vector<std::string> methods_;       // guarded by mutex_
  std::map<std::string, std::vector<std::string>> taken_;  // guarded by mutex_
  std::map<std::string, std::vector<std::string>> urls_;   // guarded by mutex_
  int registrations_ = 0;                  // guarded by mutex_
  CannedHub server_;  // last: its thread stops before the state it reads goes
};

}  // namespace kaldo::testing
