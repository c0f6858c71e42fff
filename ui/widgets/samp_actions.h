// Sending to the other tools of the desktop over SAMP without holding up the window: every
// exchange with the hub runs on one worker thread, and its outcome comes back as a signal.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "samp/samp_client.h"
#include "samp/sent_tables.h"

namespace kaldo::ui {

class SampActions : public QObject {
  Q_OBJECT
 public:
  // A hub elsewhere than on the loopback address is contacted only when the environment variable
  // KALDO_SAMP_ALLOW_REMOTE_HUB is 1.
  explicit SampActions(QObject* parent = nullptr);
  // Gives up the exchange under way at once and drops those still waiting, then unregisters from
  // the hub (waiting at most the options' quit timeout). Whatever a table writer reads must
  // outlive this object.
  ~SampActions() override;

  // The bounds on the waits of the exchanges asked for from now on; the abandonment is this
  // object's own.
  void setOptions(const samp::SampOptions& options);
  samp::SampOptions options() const;

  // The one client (by samp.name) that sends go to; every listening one when empty.
  void setRecipient(const QString& name) { recipient_ = name; }
  const QString& recipient() const noexcept { return recipient_; }

  // Sends `message` to the recipient chosen; `what` names what is sent in the outcome ("the
  // position of PGC 212"). Registers with the hub first if need be.
  void Send(samp::Message message, const QString& what);
  // Sends `message` to every listening tool as a side effect of browsing: its outcome comes as
  // echoed, for a status line rather than a note or a box.
  void Echo(samp::Message message, const QString& what);

  // Has `writeTable` write a table into this run's own temporary folder (kept until the program
  // ends, so that the receiving tools can read it whenever they come to it) on the worker, and
  // sends the message it returns; `what` names the table in the outcome.
  using TableWriter = std::function<samp::Message(const std::filesystem::path& folder)>;
  void SendTable(TableWriter writeTable, const QString& what);

  // Asks the hub which clients listen for any of `mtypes`; the answer comes as recipientsListed.
  void ListRecipients(const QStringList& mtypes);

  // The tables sent in this run, for the table writers to record theirs in (on the worker) and
  // for what tools say about their rows to be looked up (on any thread).
  samp::SentTables& sentTables() noexcept { return sentTables_; }

 signals:
  // `sent`: every client the message went to took it; `text` says who answered what, or what
  // went wrong.
  void finished(bool sent, const QString& text);
  // The same for what Echo sent.
  void echoed(bool sent, const QString& text);
  // The names of the listening clients, in the hub's order, each once; empty when the hub could
  // not be asked.
  void recipientsListed(const QStringList& names);

 private:
  struct Exchange {
    std::function<samp::Message()> build;  // none: list the recipients of `mtypes`
    QString what;
    std::string to;
    std::vector<std::string> mtypes;
    samp::SampOptions options;
    bool quiet = false;  // its outcome goes to echoed
  };

  void Queue(Exchange exchange);
  // The worker: one exchange at a time, in the order asked for, until stopped.
  void Work();
  void Perform(const Exchange& exchange);
  void List(const Exchange& exchange);
  // Registers unless registered already; true when it registered now.
  bool Connect(const samp::SampOptions& options, samp::SampClient::Clock::time_point deadline);
  // Does `act` over the registration made before; when that fails and the lock file now names
  // another hub (it was restarted), registers there and does it once more.
  template <typename Act>
  auto WithHub(const samp::SampOptions& options, const samp::SampClient::Clock::time_point& deadline, Act act);

  // A thread of the standard library rather than a Qt pool: its hand-offs are then plain mutexes
  // that ThreadSanitizer sees, so the sanitizer run checks this worker for real.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Exchange> waiting_;  // guarded by mutex_
  bool stopping_ = false;         // guarded by mutex_
  samp::SampOptions options_;     // guarded by mutex_
  std::atomic<bool> abandon_{false};
  QString recipient_;             // on the UI thread only
  std::thread worker_;            // started by the first exchange asked for
  std::unique_ptr<samp::SampClient> client_;  // used on the worker only
  std::unique_ptr<QTemporaryDir> tables_;  // made by the first table sent, on the worker
  samp::SentTables sentTables_;
};

}  // namespace kaldo::ui
