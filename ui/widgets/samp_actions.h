// Sending to the other tools of the desktop over SAMP without holding up the window: every
// exchange with the hub runs on one worker thread, and its outcome comes back as a signal.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>

#include <filesystem>
#include <functional>
#include <memory>

#include "samp/samp_client.h"

namespace kaldo::ui {

class SampActions : public QObject {
  Q_OBJECT
 public:
  explicit SampActions(QObject* parent = nullptr);
  // Waits for an exchange under way, then unregisters from the hub.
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
  void Run(std::function<samp::Message()> build, const QString& what);
  // Sends over the registration made before; when that fails and the registration is not the one
  // just made, registers once more (the hub may have been restarted) and sends again.
  std::vector<std::string> Deliver(const samp::Message& message, bool freshRegistration);

  QThreadPool worker_;
  std::unique_ptr<samp::SampClient> client_;  // used on the worker only
  std::unique_ptr<QTemporaryDir> tables_;  // made by the first table sent, on the worker
};

}  // namespace kaldo::ui
