#include "samp_actions.h"

#include "samp/hub_location.h"
#include "samp/samp_messages.h"

namespace kaldo::ui {

SampActions::SampActions(QObject* parent) : QObject(parent) {
  // One exchange at a time, in the order asked for.
  worker_.setMaxThreadCount(1);
}

SampActions::~SampActions() {
  worker_.waitForDone();
  client_.reset();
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
  worker_.start([this, build = std::move(build), what] {
    bool sent = false;
    QString text;
    try {
      // The hub first: without one, say so at once rather than after writing a table for nobody.
      const bool fresh = !client_;
      if (fresh) client_ = std::make_unique<samp::SampClient>(samp::FindHub());
      const samp::Message message = build();
      const std::vector<std::string> recipients = Deliver(message, fresh);
      sent = !recipients.empty();
      text = QString::fromStdString(samp::DeliveryText(what.toStdString(), message, recipients));
    } catch (const std::exception& failure) {
      text = QString::fromStdString(failure.what());
    }
    QMetaObject::invokeMethod(this, [this, sent, text] { emit finished(sent, text); }, Qt::QueuedConnection);
  });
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
