// Writes the galaxy icon as PNG files in the hicolor theme layout for installing:
// kaldo-icon-gen OUTDIR SIZE... writes OUTDIR/<SIZE>x<SIZE>/apps/kaldo-explorer.png.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "galaxy_icon.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kaldo-icon-gen OUTDIR SIZE...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const int pixels = std::atoi(argv[i]);
    if (pixels <= 0) {
      std::fprintf(stderr, "kaldo-icon-gen: not a size: %s\n", argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(pixels);
    const QString file = out.filePath(folder + QStringLiteral("/kaldo-explorer.png"));
    if (!out.mkpath(folder) || !kaldo::ui::RenderGalaxyIcon(pixels).save(file, "PNG")) {
      std::fprintf(stderr, "kaldo-icon-gen: cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
      return 1;
    }
  }
  return 0;
}
