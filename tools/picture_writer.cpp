/*
 * Paints, encodes and writes the pictures on a pool of threads while the calling thread waits and
 * reports progress. The workers share one counter that hands out galaxy indices, so a slow picture
 * holds up no other thread. The first exception is kept under the mutex, stops the others before
 * their next galaxy, and is thrown again on the calling thread after all workers have been joined.
 */
#include "tools/picture_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "tools/galaxy_painter.h"
#include "tools/sample_error.h"
#include "tools/sample_format.h"

namespace kaldo::sample {
namespace {

void WriteFile(const std::filesystem::path& path, const QByteArray& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw SampleError("write", path, std::strerror(errno));
  const auto size = static_cast<std::size_t>(bytes.size());
  const bool written = std::fwrite(bytes.constData(), 1, size, file) == size;
  // Saved at once because fclose may change errno before the error is reported.
  const int writeErrno = errno;
  // fclose writes out what is still buffered, so a full disk may show up only here. It comes first
  // in the condition so that the file is closed even after a short write.
  if (std::fclose(file) != 0 || !written) throw SampleError("write", path, std::strerror(written ? errno : writeErrno));
}

}  // namespace

std::string PictureFileName(const SampleGalaxy& galaxy, bool enhanced) {
  return PgcField(galaxy.pgc) + (enhanced ? "_enh.jpg" : ".jpg");
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.setOptimizedWrite(true);
  if (!writer.write(image)) {
    throw std::runtime_error("cannot encode a JPEG picture: " + writer.errorString().toStdString() +
                             " (is the Qt JPEG image plugin installed?)");
  }
  return bytes;
}

void WritePictures(const std::filesystem::path& dir, const std::vector<SampleGalaxy>& galaxies, int threads,
                   const PictureProgress& progress) {
  const std::filesystem::path images = dir / "images";
  const int total = 2 * static_cast<int>(galaxies.size());
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // No more threads than galaxies, but at least one: 3 galaxies on 8 cores get 3 threads, and an
  // empty list gets one that finds nothing to do.
  threads = std::min(threads, std::max(1, static_cast<int>(galaxies.size())));

  std::atomic<std::size_t> next{0};
  std::atomic<int> written{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::condition_variable finishedSignal;
  int running = threads;
  std::exception_ptr firstError;

  auto work = [&] {
    try {
      // The atomic increment gives each index to a single worker, so no two threads write the same
      // file.
      for (std::size_t k = next++; k < galaxies.size() && !failed; k = next++) {
        const GalaxyPictures pictures = PaintGalaxy(galaxies[k]);
        WriteFile(images / PictureFileName(galaxies[k], true), EncodeJpeg(pictures.enhanced));
        ++written;
        WriteFile(images / PictureFileName(galaxies[k], false), EncodeJpeg(pictures.original));
        ++written;
      }
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!firstError) firstError = std::current_exception();
      failed = true;
    }
    // Reached after success and failure alike; if a worker left without this count, the calling
    // thread would wait for ever.
    std::lock_guard lock(mutex);
    --running;
    finishedSignal.notify_all();
  };

  // Qt's image plugins are QObjects owned by the thread that first loads them. Loaded by a
  // worker, they outlive its thread data and corrupt the heap when the library unloads at exit;
  // loaded here, they belong to the calling thread for good.
  QImageWriter::supportedImageFormats();

  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  {
    std::unique_lock lock(mutex);
    // Times out every 100 ms to report progress, and ends the loop once `running` is 0.
    while (!finishedSignal.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
      if (progress) {
        // The callback runs unlocked, so a slow one does not keep workers from recording an error
        // or finishing.
        lock.unlock();
        progress(written.load(), total);
        lock.lock();
      }
    }
  }
  for (auto& thread : pool) thread.join();
  if (firstError) std::rethrow_exception(firstError);
  // Reached only without an error, so the last report shows written equal to total.
  if (progress) progress(written.load(), total);
}

}  // namespace kaldo::sample
