// What the other tools of the desktop send to the viewer over SAMP, turned into what the window
// should do: a galaxy to show, galaxies to open in the gallery, a line for the status. The client
// answers the hub on threads of its own; every message is handed to the UI thread (queued) before
// anything acts on it, and tables named by URL are read on a thread of their own.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "astro/sky_positions.h"
#include "catalogue/catalogue.h"
#include "samp/callable_client.h"
#include "samp/pgc_index.h"
#include "samp/sent_tables.h"
#include "samp/table_fetch.h"

namespace kaldo::ui {

class SampReceiver : public QObject {
  Q_OBJECT
 public:
  // Reads `cat` and `sent`, which must outlive this object.
  SampReceiver(const Catalogue& cat, const samp::SentTables& sent, QObject* parent = nullptr);
  // Stops the client and gives up any table being read, joining their threads.
  ~SampReceiver() override;

  // Registers with the hub now or when one starts, and stays registered until destroyed. The
  // point-at radius and the limits on tables read apply from now on. Reports a failure to start
  // through statusChanged.
  void Start(samp::CallableOptions options, long double radiusDeg, samp::TableLimits limits);

  // The hub registered with; empty when none.
  QString hubUrl() const;

 signals:
  // A tool asked to see this galaxy.
  void galaxyAsked(std::int32_t galaxy);
  // A tool asked to see these galaxies, in this order; `caption` says so ("from c3: 37 galaxies").
  void galleryAsked(const std::vector<std::int32_t>& galaxies, const QString& caption);
  // The line for the status indicator: the hub, or the last message and what came of it.
  void statusChanged(const QString& text);
  // The hub's list of clients changed: the recipients to choose from may have.
  void clientsChanged();

 private:
  // The table a message names: a table sent in this run at once, another read on the reader
  // thread; `use` then runs on the UI thread, or the call is answered with the reason it failed.
  using TableUse = std::function<void(const samp::TableGalaxies& table)>;
  void WithTable(const samp::ReceivedMessage& message, const std::string& tableId, const std::string& url,
                 const TableUse& use);
  void Take(const samp::ReceivedMessage& message);
  void PointAt(const samp::ReceivedMessage& message, const samp::PointAt& at);
  // Answers the call (when it is one) and says in the status line what came of it.
  void Done(const samp::ReceivedMessage& message, const QString& outcome, bool ok = true);

  const Catalogue& cat_;
  const samp::SentTables& sent_;
  long double radiusDeg_ = kPointAtRadiusDeg;
  samp::TableLimits limits_;
  std::unique_ptr<SkyPositions> sky_;    // made at the first position asked for
  std::unique_ptr<samp::PgcIndex> pgc_;  // made at the first table read; read by the readers
  std::atomic<bool> abandon_{false};
  // The reader: one table at a time, in the order asked for, on a thread started by the first.
  void Read();
  std::mutex readMutex_;
  std::condition_variable readWake_;
  std::deque<std::function<void()>> reads_;  // guarded by readMutex_
  bool stopping_ = false;                    // guarded by readMutex_
  std::thread reader_;
  std::unique_ptr<samp::CallableClient> client_;
};

}  // namespace kaldo::ui
