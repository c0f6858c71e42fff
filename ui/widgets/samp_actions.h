// Sending to the other tools of the desktop over SAMP without holding up the window: every
// exchange with the hub runs on one worker thread, and its outcome comes back as a signal.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "samp/samp_client.h"

namespace kaldo::ui {

class SampActions : public QObject {
  Q_OBJECT
 public:
  explicit SampActions(QObject* parent = nullptr);
  // Waits for the exchanges asked for (a hub that does not answer holds each one for a few
  // seconds at most), then unregisters from the hub. Whatever a table writer reads must outlive
  // this object.
  ~SampActions() override;

  // Sends `message` to every client that listens for it; `what` names what is sent in the
  // outcome ("the position of PGC 212"). Registers with the hub first if need be.
  void Send(samp::Message message, const QString& what);

  // Has `writeTable` write a table into this run's own temporary folder (kept until the program
  // ends, so that the receiving tools can read it whenever they come to it) on the worker, and
  // sends the message it returns; `what` names the table in the outcome.
  using TableWriter = std::function<samp::Message(const std::filesystem::path& folder)>;
  void SendTable(TableWriter writeTable, const QString& what);

 signals:
  // `sent`: at least one client got the message; `text` says to whom, or what went wrong.
  void finished(bool sent, const QString& text);

 private:
  struct Exchange {
    std::function<samp::Message()> build;
    QString what;
  };

  void Run(std::function<samp::Message()> build, const QString& what);
  // The worker: one exchange at a time, in the order asked for, until stopped and none is left.
  void Work();
  void Perform(const Exchange& exchange);
  // Sends over the registration made before; when that fails and the registration is not the one
  // just made, registers once more (the hub may have been restarted) and sends again.
  std::vector<std::string> Deliver(const samp::Message& message, bool freshRegistration);

  // A thread of the standard library rather than a Qt pool: its hand-offs are then plain mutexes
  // that ThreadSanitizer sees, so the sanitizer run checks this worker for real.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Exchange> waiting_;  // guarded by mutex_
  bool stopping_ = false;         // guarded by mutex_
  std::thread worker_;            // started by the first exchange asked for
  std::unique_ptr<samp::SampClient> client_;  // used on the worker only
  std::unique_ptr<QTemporaryDir> tables_;  // made by the first table sent, on the worker
};

}  // namespace kaldo::ui
