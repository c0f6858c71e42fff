/*
 * Links the main window with other SAMP tools in both directions. Requests from tools arrive as
 * receiver signals and end in the form's display or gallery; a galaxy the form shows goes out as a
 * highlighted row of a table sent earlier. The galaxy last asked for is remembered, so that a
 * request is not echoed. The constructor only prepares the receiver; the form's first paint, seen
 * through the event filter, starts it.
 */
#include "samp_link.h"

#include <QEvent>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <utility>

#include "kaldo_gal.h"
#include "samp/samp_messages.h"
#include "samp/samp_module.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/samp_actions.h"
#include "ui/widgets/samp_receiver.h"

namespace kaldo::ui {

namespace {

constexpr const char* kSettingsName = "kaldo-explorer";
constexpr int kStatusHeight = 16;

}  // namespace

SampLink::SampLink(TForm1& form, SampActions& samp, bool listen) : QObject(&form), form_(form), samp_(samp) {
  status_ = new QLabel(&form);
  status_->setObjectName(QStringLiteral("sampStatus"));
  status_->setAccessibleName(QStringLiteral("SAMP status"));
  // Tool names and hub messages come from other programs: plain text, never markup.
  status_->setTextFormat(Qt::PlainText);
  status_->setStyleSheet(QStringLiteral("color: #a0a0a0; font-size: 10px; background: transparent;"));
  // Shown once there is something to say: a desktop without a hub is not told so at every start.
  status_->hide();
  form.installEventFilter(this);
  PlaceStatus();
  connect(&samp, &SampActions::finished, this,
          [this](bool, const QString& text) { ShowStatus(QStringLiteral("SAMP: ") + text); });

  QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  settings.beginGroup(QStringLiteral("samp"));
  // Leaving here keeps receiver_ null, startListening_ empty and galaxyShown unconnected, so
  // nothing is received or echoed; the outcome of sending still reaches the status line through
  // the connection made above.
  if (!listen || !settings.value(QStringLiteral("listen"), true).toBool()) return;
  const long double radius = settings.value(QStringLiteral("pointAtRadiusDeg"), 0.5).toDouble();
  samp::TableLimits limits;
  limits.maxBytes = settings.value(QStringLiteral("maxTableMiB"), 256).toULongLong() << 20;
  limits.maxRows = settings.value(QStringLiteral("maxTableRows"), 1'000'000).toULongLong();

  receiver_ = new SampReceiver(form.explorer().catalogue(), samp.sentTables(), this);
  connect(receiver_, &SampReceiver::galaxyAsked, this, &SampLink::ShowGalaxy);
  connect(receiver_, &SampReceiver::galleryAsked, &form, &TForm1::OpenGalleryWith);
  connect(receiver_, &SampReceiver::statusChanged, this, &SampLink::ShowStatus);
  connect(receiver_, &SampReceiver::clientsChanged, this, [this] {
    samp_.ListRecipients({QStringLiteral("coord.pointAt.sky"), QStringLiteral("table.load.votable")});
  });
  samp::CallableOptions options;
  options.samp.allowRemoteHub = samp.options().allowRemoteHub;
  options.samp.moreMetadata = samp::InstalledMetadata();
  // Loading the module with its HTTP and TLS libraries and starting the server wait for the
  // window's first paint, which they would otherwise delay by some twenty milliseconds.
  startListening_ = [this, options = std::move(options), radius, limits]() mutable {
    receiver_->Start(std::move(options), radius, limits);
  };
  echo_ = settings.value(QStringLiteral("sendHighlight"), true).toBool();
  connect(&form, &TForm1::galaxyShown, this, &SampLink::EchoGalaxy);
  connect(&samp, &SampActions::echoed, this,
          [this](bool, const QString& text) { ShowStatus(QStringLiteral("SAMP: ") + text); });
}

// Deleted here rather than left to QObject's clean-up of children, which would come only after
// this class's own members are gone.
SampLink::~SampLink() { delete receiver_; }

bool SampLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_ && event->type() == QEvent::Resize) PlaceStatus();
  if (watched == &form_ && event->type() == QEvent::Paint && startListening_) {
    // The exchange empties startListening_ at once, so later paints cannot start the receiver
    // again; the zero timer runs it after this paint event.
    QTimer::singleShot(0, this, std::exchange(startListening_, nullptr));
  }
  return QObject::eventFilter(watched, event);
}

void SampLink::ShowGalaxy(std::int32_t galaxy) {
  // Set before the display, so that EchoGalaxy can recognise the galaxy when galaxyShown arrives.
  askedGalaxy_ = galaxy;
  Explorer& explorer = form_.explorer();
  RunHandler([&explorer, galaxy] {
    explorer.state().idx_galaxy = galaxy;
    explorer.DisplayGalaxy(galaxy);
  });
}

void SampLink::EchoGalaxy(std::int32_t galaxy) {
  const bool asked = galaxy == askedGalaxy_;
  // Cleared whichever galaxy is shown: if 7 was asked for and 9 appears, 9 is echoed, and so is a
  // later 7.
  askedGalaxy_ = -1;
  if (!echo_ || asked) return;
  if (const std::optional<samp::SentRow> row = samp_.sentTables().LastRowOf(galaxy))
    samp_.Echo(samp::HighlightRowOf(row->tableId, row->url, row->row),
               QStringLiteral("row %1 of %2").arg(row->row).arg(QString::fromStdString(row->tableId)));
}

void SampLink::ShowStatus(const QString& text) {
  // Only a label still hidden swallows this message; once anything else has been shown, a lost
  // connection is reported too.
  if (status_->isHidden() && text.startsWith(QStringLiteral("SAMP: not connected"))) return;
  status_->show();
  status_->setText(text);
  status_->setToolTip(text);
}

void SampLink::PlaceStatus() {
  // In a form 800 high the label's top is at 800 - 16 - 2 = 782, with 2 pixels free below it.
  status_->setGeometry(6, form_.height() - kStatusHeight - 2, form_.width() - 12, kStatusHeight);
  status_->raise();
}

}  // namespace kaldo::ui
