#include "samp_actions.h"

#include "samp/hub_location.h"
#include "samp/samp_messages.h"

namespace kaldo::ui {

SampActions::SampActions(QObject* parent) : QObject(parent) {}

SampActions::~SampActions() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void SampActions::Send(samp::Message message, const QString& what) {
  Run([message = std::move(message)] { return message; }, what);
}

void SampActions::SendTable(TableWriter writeTable, const QString& what) {
  Run(
      [this, writeTable = std::move(writeTable)] {
        if (!tables_) tables_ = std::make_unique<QTemporaryDir>();
        if (!tables_->isValid()) throw samp::SampError("No temporary folder can be made for the table to send");
        return writeTable(tables_->path().toStdString());
      },
      what);
}

void SampActions::Run(std::function<samp::Message()> build, const QString& what) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(build), what});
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
      if (waiting_.empty()) break;
      next = std::move(waiting_.front());
      waiting_.pop_front();
    }
    Perform(next);
  }
  // Unregisters on the worker, like every other call to the hub.
  client_.reset();
}

void SampActions::Perform(const Exchange& exchange) {
  bool sent = false;
  QString text;
  try {
    // The hub first: without one, say so at once rather than after writing a table for nobody.
    const bool fresh = !client_;
    if (fresh) client_ = std::make_unique<samp::SampClient>(samp::FindHub());
    const samp::Message message = exchange.build();
    const std::vector<std::string> recipients = Deliver(message, fresh);
    sent = !recipients.empty();
    text = QString::fromStdString(samp::DeliveryText(exchange.what.toStdString(), message, recipients));
  } catch (const std::exception& failure) {
    text = QString::fromStdString(failure.what());
  }
  QMetaObject::invokeMethod(this, [this, sent, text] { emit finished(sent, text); }, Qt::QueuedConnection);
}

std::vector<std::string> SampActions::Deliver(const samp::Message& message, bool freshRegistration) {
  try {
    return client_->NotifyAll(message);
  } catch (const samp::SampError&) {
    if (freshRegistration) throw;
    // The hub may have stopped or been restarted since the last message: register anew, once.
    client_.reset();
    client_ = std::make_unique<samp::SampClient>(samp::FindHub());
    return client_->NotifyAll(message);
  }
}

}  // namespace kaldo::ui
