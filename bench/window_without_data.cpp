// The second floor of start-up: the viewer's own main window, with every control, its fonts and
// the program's style, but no catalogue loaded and no picture. It says "painted" on standard
// output when the picture box has been painted, as the viewer does, and quits.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <cstdio>

#include "ui/main/kaldo_gal.h"
#include "ui/startup/kaldo_application.h"
#include "ui/widgets/image_control.h"

namespace {

// Reports the first paint of the picture box, where the viewer reports its first picture: the
// controls painted before it are the same in both.
class FirstPaintReport : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
      // Queued, so that the paint is finished and flushed before the loop ends.
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  kaldo::ui::KaldoApplication app(argc, argv);
  kaldo::ui::TForm1 form(kaldo::ui::TForm1::ControlsOnly{});
  FirstPaintReport report;
  form.findChild<kaldo::ui::ImageControl*>(QStringLiteral("ImageControl1"))->installEventFilter(&report);
  form.show();
  return app.exec();
}
