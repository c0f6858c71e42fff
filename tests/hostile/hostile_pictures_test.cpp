// Picture files made to break the main window's loader: empty, decompression bombs (a few hundred
// bytes declaring 60000 × 60000 pixels, 14.4 GB decoded), and files that never end or never
// answer. Each is refused at once with the error naming its full path, memory stays bounded,
// the picture shown stays as it was, and the next picture loads.
// (Missing, folder, not-a-picture and truncated files are covered by the main window's tests.)
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"
#include "hostile_catalogue.h"
#include "ui/fixture_catalogue.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/image_control.h"
#include "ui/window_test_support.h"

namespace {

constexpr int kBombSide = 60000;
constexpr long long kMiB = 1024 * 1024;

QByteArray Encoded(const char* format) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

void PutBigEndian16(QByteArray& bytes, qsizetype at, int value) {
  bytes[at] = char((value >> 8) & 0xFF);
  bytes[at + 1] = char(value & 0xFF);
}

void PutBigEndian32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A valid 16 × 16 JPEG whose frame header (SOF0) declares kBombSide × kBombSide.
QByteArray JpegBomb() {
  QByteArray bytes = Encoded("JPEG");
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  // Marker, length (2), precision (1), then height and width.
  PutBigEndian16(bytes, frame + 5, kBombSide);
  PutBigEndian16(bytes, frame + 7, kBombSide);
  return bytes;
}

std::uint32_t Crc32(const char* data, qsizetype size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (qsizetype i = 0; i < size; ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A valid 16 × 16 PNG whose header chunk declares kBombSide × kBombSide (its checksum redone, so
// the decoder believes it). The window goes by the content, not by the ".jpg" in the name.
QByteArray PngBomb() {
  QByteArray bytes = Encoded("PNG");
  // Signature (8), chunk length (4), "IHDR" (4), width, height; the CRC covers type and data.
  PutBigEndian32(bytes, 16, kBombSide);
  PutBigEndian32(bytes, 20, kBombSide);
  PutBigEndian32(bytes, 29, Crc32(bytes.constData() + 12, 17));
  return bytes;
}

}  // namespace

class HostilePicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void refusedAtOnce_data();
  void refusedAtOnce();
  void recognisedByContent_data();
  void recognisedByContent();
  void cleanupTestCase();

 private:
  kaldo::ui::ImageControl& imageControl() {
    return *form_->findChild<kaldo::ui::ImageControl*>(QStringLiteral("ImageControl1"));
  }

  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<kaldo::ui::TForm1> form_;
};

void HostilePicturesTest::initTestCase() {
  fixture_ = std::make_unique<kaldo::testing::FixtureFolder>(kaldo::testing::FixtureFolder::Use::kChange);
  form_ = std::make_unique<kaldo::ui::TForm1>(fixture_->root());
  QVERIFY(!imageControl().picture().isNull());
}

void HostilePicturesTest::cleanupTestCase() { form_.reset(); }

void HostilePicturesTest::refusedAtOnce_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("reason");  // empty: the loading error, else the file-open error's reason
  QTest::newRow("empty file") << "empty" << QString();
  QTest::newRow("JPEG declaring 60000 x 60000") << "jpeg bomb" << QString();
  QTest::newRow("PNG declaring 60000 x 60000, named .jpg") << "png bomb" << QString();
  // A pipe would block the open until some program writes to it; a device without end would be
  // read until memory runs out.
  QTest::newRow("named pipe") << "pipe" << QStringLiteral("Not a regular file");
  QTest::newRow("link to /dev/zero") << "zero" << QStringLiteral("Not a regular file");
}

void HostilePicturesTest::refusedAtOnce() {
  QFETCH(QString, kind);
  QFETCH(QString, reason);
  const std::filesystem::path file = fixture_->root() / "images" / ("hostile-" + kind.toStdString() + ".jpg");
  if (kind == QLatin1String("empty")) kaldo::testing::WriteFile(file, QByteArray());
  if (kind == QLatin1String("jpeg bomb")) kaldo::testing::WriteFile(file, JpegBomb());
  if (kind == QLatin1String("png bomb")) kaldo::testing::WriteFile(file, PngBomb());
  if (kind == QLatin1String("pipe")) QVERIFY(::mkfifo(file.c_str(), 0644) == 0);
  if (kind == QLatin1String("zero")) {
    const int probe = ::open("/dev/zero", O_RDONLY);
    if (probe < 0) QSKIP("/dev/zero cannot be opened here");
    ::close(probe);
    std::filesystem::create_symlink("/dev/zero", file);
  }

  const QImage before = imageControl().picture();
  const long long peakBefore = kaldo::testing::PeakMemoryBytes();
  const std::string fullPath = kaldo::FullPath(file);
  QString message;
  try {
    form_->LoadPicture(file);
  } catch (const kaldo::FileOpenError& e) {
    message = QString::fromUtf8(e.what());
  } catch (const kaldo::ImageLoadError& e) {
    message = QString::fromUtf8(e.what());
  }
  const QString expected =
      reason.isEmpty() ? QStringLiteral("Loading bitmap failed (%1).").arg(QString::fromStdString(fullPath))
                       : QStringLiteral("Cannot open file \"%1\". %2").arg(QString::fromStdString(fullPath), reason);
  QCOMPARE(message, expected);
  QVERIFY2(kaldo::testing::PeakMemoryBytes() - peakBefore < 64 * kMiB, "the refusal allocated the picture");
  QCOMPARE(imageControl().picture(), before);

  // The next picture loads as usual.
  const std::filesystem::path good = kaldo::testing::PicturePath(fixture_->root(), "PGC0000001", false);
  form_->LoadPicture(good);
  QCOMPARE(imageControl().picture().size(), kaldo::testing::kOriginalSize);
  std::filesystem::remove(file);
}

void HostilePicturesTest::recognisedByContent_data() {
  QTest::addColumn<QString>("format");
  // Every picture name ends in .jpg; the JPEG decoder is chosen only when the first bytes say
  // JPEG, so a picture saved in another format is still decoded by what it holds.
  QTest::newRow("JPEG") << "JPEG";
  QTest::newRow("PNG named .jpg") << "PNG";
  QTest::newRow("BMP named .jpg") << "BMP";
}

void HostilePicturesTest::recognisedByContent() {
  QFETCH(QString, format);
  const std::filesystem::path file = fixture_->root() / "images" / ("content-" + format.toStdString() + ".jpg");
  kaldo::testing::WriteFile(file, Encoded(format.toLatin1().constData()));
  form_->LoadPicture(file);
  QCOMPARE(imageControl().picture().size(), QSize(16, 16));
  std::filesystem::remove(file);
}

KALDO_UI_TEST_MAIN(HostilePicturesTest)
#include "hostile_pictures_test.moc"
