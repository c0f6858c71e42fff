// The floor of start-up: a Qt Widgets program that shows an empty window of the main window's
// size, paints it once, says so on standard output and quits, timed and measured from outside
// like the viewer.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), palette().window());
    // The same report the viewer's measurement hook gives after its first paint.
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    // Queued, so that the paint is flushed to the window before the loop ends.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  EmptyWindow window;
  window.setWindowTitle(QStringLiteral("Empty"));
  window.resize(1150, 800);
  window.show();
  return app.exec();
}
