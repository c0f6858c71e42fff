#include "samp_actions.h"

#include <QSettings>

#include "program_settings.h"
#include "samp/hub_location.h"
#include "samp/samp_messages.h"

namespace kaldo::ui {

namespace {

// A hub on another machine gets every message and the tables' locations, so it is talked to only
// when the user allows it: `allowRemoteHub=true` in the settings' [samp] group, or
// KALDO_SAMP_ALLOW_REMOTE_HUB=1 for one run.
bool RemoteHubAllowed() {
  if (qEnvironmentVariable("KALDO_SAMP_ALLOW_REMOTE_HUB") == QStringLiteral("1")) return true;
  const QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  return settings.value(QStringLiteral("samp/allowRemoteHub"), false).toBool();
}

}  // namespace

SampActions::SampActions(QObject* parent) : QObject(parent) { options_.allowRemoteHub = RemoteHubAllowed(); }

SampActions::~SampActions() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abandon_ = true;
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void SampActions::setOptions(const samp::SampOptions& options) {
  const std::lock_guard lock(mutex_);
  options_ = options;
}

samp::SampOptions SampActions::options() const {
  const std::lock_guard lock(mutex_);
  samp::SampOptions options = options_;
  options.abandon = &abandon_;
  return options;
}

void SampActions::Send(samp::Message message, const QString& what) {
  Queue({[message = std::move(message)] { return message; }, what, recipient_.toStdString(), {}, {}});
}

void SampActions::Echo(samp::Message message, const QString& what) {
  Exchange exchange{[message = std::move(message)] { return message; }, what, {}, {}, {}};
  exchange.quiet = true;
  Queue(std::move(exchange));
}

void SampActions::SendTable(TableWriter writeTable, const QString& what) {
  Queue({[this, writeTable = std::move(writeTable)] {
           if (!tables_) tables_ = std::make_unique<QTemporaryDir>();
           if (!tables_->isValid()) throw samp::SampError("No temporary folder can be made for the table to send");
           return writeTable(tables_->path().toStdString());
         },
         what, recipient_.toStdString(), {}, {}});
}

void SampActions::ListRecipients(const QStringList& mtypes) {
  Exchange exchange;
  for (const QString& mtype : mtypes) exchange.mtypes.push_back(mtype.toStdString());
  Queue(std::move(exchange));
}

void SampActions::Queue(Exchange exchange) {
  exchange.options = options();
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(exchange));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

void SampActions::Work() {
  for (;;) {
    Exchange next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      // Quitting drops what is still waiting: nobody is left to hear how it went.
      if (stopping_) break;
      next = std::move(waiting_.front());
      waiting_.pop_front();
    }
    if (next.build) {
      Perform(next);
    } else {
      List(next);
    }
  }
  // Unregisters on the worker, like every other call to the hub.
  client_.reset();
}

bool SampActions::Connect(const samp::SampOptions& options, samp::SampClient::Clock::time_point deadline) {
  if (client_) return false;
  client_ = std::make_unique<samp::SampClient>(samp::FindHub(), options, deadline);
  return true;
}

template <typename Act>
auto SampActions::WithHub(const samp::SampOptions& options, const samp::SampClient::Clock::time_point& deadline,
                          Act act) {
  // The hub first: without one, say so at once rather than after writing a table for nobody.
  const bool fresh = Connect(options, deadline);
  try {
    return act(*client_);
  } catch (const samp::SampError&) {
    if (fresh || abandon_) throw;
    // A hub that merely went silent keeps the registration; registering anew with it would
    // leave one more client behind in it.
    const samp::HubContact now = samp::FindHub();
    if (now.xmlrpcUrl == client_->hub().xmlrpcUrl && now.secret == client_->hub().secret) throw;
    client_.reset();
    Connect(options, deadline);
    return act(*client_);
  }
}

void SampActions::Perform(const Exchange& exchange) {
  bool sent = false;
  QString text;
  try {
    auto deadline = samp::SampClient::Clock::now() + exchange.options.hubTimeout;
    samp::Message message;
    const std::vector<samp::Delivery> deliveries =
        WithHub(exchange.options, deadline, [&](samp::SampClient& client) {
          if (message.mtype.empty()) {
            // The time taken to write a table is not the hub's.
            const auto began = samp::SampClient::Clock::now();
            message = exchange.build();
            deadline += samp::SampClient::Clock::now() - began;
          }
          return client.Send(message, exchange.to, deadline);
        });
    sent = samp::AllSucceeded(deliveries);
    text = QString::fromStdString(samp::DeliveryText(exchange.what.toStdString(), message, deliveries));
  } catch (const std::exception& failure) {
    text = QString::fromStdString(failure.what());
  }
  if (abandon_) return;
  const bool quiet = exchange.quiet;
  QMetaObject::invokeMethod(
      this, [this, sent, text, quiet] { quiet ? emit echoed(sent, text) : emit finished(sent, text); },
      Qt::QueuedConnection);
}

void SampActions::List(const Exchange& exchange) {
  QStringList names;
  try {
    const auto deadline = samp::SampClient::Clock::now() + exchange.options.hubTimeout;
    WithHub(exchange.options, deadline, [&](samp::SampClient& client) {
      names.clear();
      for (const std::string& mtype : exchange.mtypes)
        for (const std::string& name : client.Listeners(mtype, deadline))
          if (!names.contains(QString::fromStdString(name))) names << QString::fromStdString(name);
      return 0;
    });
  } catch (const std::exception&) {
    names.clear();
  }
  if (abandon_) return;
  QMetaObject::invokeMethod(this, [this, names] { emit recipientsListed(names); }, Qt::QueuedConnection);
}

}  // namespace kaldo::ui
