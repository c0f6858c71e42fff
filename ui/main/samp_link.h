// The main window's side of what other tools send over SAMP: the galaxy they point at shown, the
// galaxies they select opened in the gallery, a status line naming the hub and the last message
// received or sent, and the list of tools to send to kept current.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QLabel;

namespace kaldo::ui {

class SampActions;
class SampReceiver;
class TForm1;

class SampLink : public QObject {
  Q_OBJECT
 public:
  // Starts taking messages after the window's first paint when `listen` (the catalogue is loaded)
  // unless the setting samp/listen is false, and sending table.highlight.row for the galaxy shown unless samp/sendHighlight is; the point-at radius
  // (samp/pointAtRadiusDeg) and the limits on tables read (samp/ maxTableMiB, samp/maxTableRows) come from the settings
  // too. `form` and `samp` must outlive it.
  SampLink(TForm1& form, SampActions& samp, bool listen);
  // Stops the client and its readers: to be destroyed while the catalogue lives.
  ~SampLink() override;

  // Null when not listening.
  SampReceiver* receiver() const noexcept { return receiver_; }
  QLabel* status() const noexcept { return status_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowGalaxy(std::int32_t galaxy);
  // Points the tools at the row of `galaxy` in the table sent last that holds it, unless a tool
  // asked for that galaxy itself.
  void EchoGalaxy(std::int32_t galaxy);
  void ShowStatus(const QString& text);
  void PlaceStatus();

  TForm1& form_;
  SampActions& samp_;
  SampReceiver* receiver_ = nullptr;
  QLabel* status_ = nullptr;
  std::function<void()> startListening_;  // until the first paint
  bool echo_ = true;                      // the setting samp/sendHighlight
  std::int32_t askedGalaxy_ = -1;         // the galaxy a tool asked for, until it is shown
};

}  // namespace kaldo::ui
