/*
 * Messages arrive on the client's threads and are queued to the thread this object lives on, where
 * Take picks an action from the type of their content. Content that names a table goes through
 * WithTable, which uses a table already sent at once or queues a job for the reader thread, whose
 * result is queued back the same way. Point-at, row and table requests end in Done, which replies
 * and emits the status line. The two threads share reads_ and stopping_ under readMutex_, while
 * limits_ and pgc_ are set before a job that uses them is queued.
 */
#include "samp_receiver.h"

#include <QMetaObject>
#include <cmath>

#include "samp/table_galaxies.h"

namespace kaldo::ui {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Degrees(long double value) { return QString::number(static_cast<double>(value), 'f', 4); }

}  // namespace

SampReceiver::SampReceiver(const Catalogue& cat, const samp::SentTables& sent, QObject* parent)
    : QObject(parent), cat_(cat), sent_(sent) {}

SampReceiver::~SampReceiver() {
  // Raised before the join below: Read can leave its loop only between jobs, and a table read in
  // progress sees this flag through limits_.
  abandon_ = true;
  // No message is handed over after this; those already queued die with this object.
  client_.reset();
  {
    // Changed under the mutex so that the reader cannot test its wait condition, miss the change
    // and then sleep through the notify, which would leave the join waiting forever.
    const std::lock_guard lock(readMutex_);
    stopping_ = true;
  }
  readWake_.notify_all();
  // The thread exists only once a table had to be read, and joining an empty std::thread throws.
  // Joining here also keeps pgc_ and limits_ alive for the last job.
  if (reader_.joinable()) reader_.join();
}

void SampReceiver::Read() {
  for (;;) {
    std::function<void()> read;
    {
      std::unique_lock lock(readMutex_);
      readWake_.wait(lock, [this] { return stopping_ || !reads_.empty(); });
      // Tested before the queue is, so jobs still waiting at shutdown are dropped, not run.
      if (stopping_) return;
      read = std::move(reads_.front());
      reads_.pop_front();
    }
    // Runs with the mutex released, so the UI thread can queue another table without waiting for
    // this one to be read.
    read();
  }
}

void SampReceiver::Start(samp::CallableOptions options, long double radiusDeg, samp::TableLimits limits) {
  radiusDeg_ = radiusDeg;
  limits_ = limits;
  // Set after the copy, so it replaces whatever the caller's limits held. The flag is a member,
  // and the destructor joins the reader before it goes.
  limits_.abandon = &abandon_;
  options.maxRows = static_cast<std::int64_t>(limits.maxRows);
  try {
    // The callback only queues. The lambda holds its own copy of the message, because Take runs
    // after the callback has returned.
    client_ = std::make_unique<samp::CallableClient>(std::move(options), [this](const samp::ReceivedMessage& message) {
      QMetaObject::invokeMethod(
          this, [this, message] { Take(message); }, Qt::QueuedConnection);
    });
  } catch (const samp::SampError& e) {
    // client_ stays null after a failed start, which hubUrl reports as an empty string.
    emit statusChanged(QStringLiteral("SAMP: ") + Text(e.what()));
  }
}

QString SampReceiver::hubUrl() const { return client_ ? Text(client_->hubUrl()) : QString(); }

void SampReceiver::Take(const samp::ReceivedMessage& message) {
  const samp::MessageContent& content = message.content;
  if (const auto* connected = std::get_if<samp::Connected>(&content)) {
    emit statusChanged(QStringLiteral("SAMP: connected to the hub at ") + Text(connected->hubUrl));
  } else if (const auto* notConnected = std::get_if<samp::NotConnected>(&content)) {
    emit statusChanged(QStringLiteral("SAMP: not connected (") + Text(notConnected->reason) + QStringLiteral(")"));
  } else if (std::holds_alternative<samp::ClientsChanged>(content)) {
    emit clientsChanged();
  } else if (const auto* refused = std::get_if<samp::Refused>(&content)) {
    emit statusChanged(QStringLiteral("SAMP: refused %1 from %2: %3")
                           .arg(Text(message.mtype), Text(message.senderName), Text(refused->reason)));
  } else if (const auto* at = std::get_if<samp::PointAt>(&content)) {
    PointAt(message, *at);
  } else if (const auto* row = std::get_if<samp::HighlightRow>(&content)) {
    // Copied out because `row` points into this message, which may be gone by the time the reader
    // has fetched the table.
    const std::int64_t asked = row->row;
    WithTable(message, row->tableId, row->url, [this, message, asked](const samp::TableGalaxies& table) {
      const std::optional<std::int32_t> galaxy = table.GalaxyOfRow(asked);
      // A row without a galaxy is answered as an error, and the window is asked for nothing.
      if (!galaxy) return Done(message, QStringLiteral("row %1 names no catalogue galaxy").arg(asked), false);
      emit galaxyAsked(*galaxy);
      Done(message, QStringLiteral("showing row %1").arg(asked));
    });
  } else if (const auto* rows = std::get_if<samp::SelectRows>(&content)) {
    const std::vector<std::int64_t> asked = rows->rows;
    WithTable(message, rows->tableId, rows->url, [this, message, asked](const samp::TableGalaxies& table) {
      const std::vector<std::int32_t> galaxies = table.GalaxiesOfRows(asked);
      const QString caption = QStringLiteral("from %1: %2 galaxies").arg(Text(message.senderName)).arg(galaxies.size());
      emit galleryAsked(galaxies, caption);
      Done(message, caption);
    });
  } else if (const auto* load = std::get_if<samp::LoadTable>(&content)) {
    // A load request is identified by its URL alone, hence the empty id.
    WithTable(message, "", load->url, [this, message](const samp::TableGalaxies& table) {
      const std::vector<std::int32_t> galaxies = table.Galaxies();
      const QString caption = QStringLiteral("from %1: %2 galaxies").arg(Text(message.senderName)).arg(galaxies.size());
      emit galleryAsked(galaxies, caption);
      // Rows without a galaxy do not fail the load: they are counted in the status line and the
      // call is still answered as a success.
      Done(message, caption + QStringLiteral("; %1 rows named no catalogue galaxy").arg(table.Unmatched()));
    });
  } else if (!std::holds_alternative<samp::Ping>(content)) {
    emit statusChanged(QStringLiteral("SAMP: ") + Text(samp::MessageLine(message)));
  }
}

void SampReceiver::PointAt(const samp::ReceivedMessage& message, const samp::PointAt& at) {
  if (!sky_) sky_ = std::make_unique<SkyPositions>(cat_);
  const std::optional<std::int32_t> galaxy = sky_->NearestGalaxy(at.raDeg, at.decDeg, radiusDeg_);
  if (!galaxy)
    return Done(message,
                QStringLiteral("no galaxy within %1° of RA %2°, Dec %3°")
                    .arg(Degrees(radiusDeg_), Degrees(at.raDeg), Degrees(at.decDeg)),
                false);
  emit galaxyAsked(*galaxy);
  Done(message, QStringLiteral("showing the nearest galaxy"));
}

void SampReceiver::WithTable(const samp::ReceivedMessage& message, const std::string& tableId, const std::string& url,
                             const TableUse& use) {
  // Runs on the UI thread on both paths, called directly or queued by the job. It copies `message`
  // and `use`, since both references may end before a queued call runs, and turns a SampError from
  // `use` into a failed reply.
  const auto useOrRefuse = [this, message, use](const samp::TableGalaxies& table) {
    try {
      use(table);
    } catch (const samp::SampError& e) {
      Done(message, Text(e.what()), false);
    }
  };
  if (const std::optional<samp::TableGalaxies> sent = sent_.Find(tableId, url)) return useOrRefuse(*sent);
  // With no URL there is nothing to fetch, so an id that was not found ends here.
  if (url.empty()) return Done(message, QStringLiteral("no table with the id %1 was sent").arg(Text(tableId)), false);
  // Built on the UI thread before the job is queued; taking the mutex afterwards makes the
  // finished index visible to the reader.
  if (!pgc_) pgc_ = std::make_unique<samp::PgcIndex>(cat_);
  // Read off the UI thread: a table may be large, or served slowly.
  const std::lock_guard lock(readMutex_);
  // Started with the mutex held, so the new thread cannot look at the queue before the job is in
  // it.
  if (!reader_.joinable()) reader_ = std::thread([this] { Read(); });
  reads_.emplace_back([this, message, url, useOrRefuse] {
    try {
      // Held by a shared pointer so that the queued call keeps the table after this job ends,
      // without copying its contents.
      auto table = std::make_shared<samp::TableGalaxies>(samp::ReadTableGalaxies(url, *pgc_, limits_));
      QMetaObject::invokeMethod(
          this, [table, useOrRefuse] { useOrRefuse(*table); }, Qt::QueuedConnection);
    } catch (const samp::SampError& e) {
      const QString why = Text(e.what());
      QMetaObject::invokeMethod(
          this, [this, message, why] { Done(message, why, false); }, Qt::QueuedConnection);
    }
  });
  readWake_.notify_all();
}

// Only a message with an id gets a reply. A failure sends `outcome` as the error text; a success
// sends a default response, and `outcome` appears in the status line alone.
void SampReceiver::Done(const samp::ReceivedMessage& message, const QString& outcome, bool ok) {
  if (!message.msgId.empty() && client_)
    client_->Reply(message.msgId,
                   ok ? samp::Response{} : samp::Response{samp::Response::Status::kError, outcome.toStdString()});
  emit statusChanged(
      QStringLiteral("SAMP: %1 from %2: %3").arg(Text(message.mtype), Text(message.senderName), outcome));
}

}  // namespace kaldo::ui
