/*
 * Keeps a queue of wanted thumbnails and feeds it to a thread pool, with each result ending up in
 * either the cache or the failure table. Want replaces the queue, and both Want and Finished call
 * StartWaiting to fill free threads. Workers touch only their own copies and post the result back,
 * so the containers are used on this object's thread alone and need no lock.
 */
#include "thumbnail_loader.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

#include "catalogue/errors.h"
#include "ui/widgets/picture_file.h"

namespace kaldo::ui {

ThumbnailLoader::ThumbnailLoader(qint64 cacheBytes, int threads, QObject* parent)
    : QObject(parent), cache_(std::max<qint64>(cacheBytes, 0)) {
  pool_.setMaxThreadCount(threads > 0 ? threads : std::max(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader() {
  waiting_.clear();
  pool_.waitForDone();
}

void ThumbnailLoader::Want(std::vector<Request> requests) {
  waiting_.clear();
  QSet<quint64> asked;
  for (Request& request : requests) {
    const quint64 key = request.key.packed();
    // `asked` catches duplicates within this one call; the first, more urgent one stays.
    if (cache_.contains(key) || failures_.contains(key) || running_.contains(key) || asked.contains(key)) continue;
    // Recorded without thumbnailReady being emitted; Failure() gives the reason from here on.
    if (!request.failure.isEmpty()) {
      failures_.insert(key, request.failure);
      continue;
    }
    asked.insert(key);
    waiting_.push_back(std::move(request));
  }
  StartWaiting();
}

const QImage* ThumbnailLoader::Thumbnail(ThumbnailKey key) const { return cache_.object(key.packed()); }

std::optional<QString> ThumbnailLoader::Failure(ThumbnailKey key) const {
  const auto found = failures_.constFind(key.packed());
  if (found == failures_.constEnd()) return std::nullopt;
  return *found;
}

void ThumbnailLoader::StartWaiting() {
  // No more than the pool can run are handed over: with 4 threads and 10 requests, 6 stay in
  // waiting_, where the next Want can still drop them.
  while (!waiting_.empty() && running_.size() < pool_.maxThreadCount()) {
    Request request = std::move(waiting_.front());
    waiting_.pop_front();
    running_.insert(request.key.packed());
    ++decodesStarted_;
    // The task owns its path and size; its result comes back as an event to this object, which
    // outlives every task (the destructor waits for them).
    pool_.start([this, key = request.key, path = std::move(request.path)] {
      QImage thumbnail;
      QString failure;
      try {
        thumbnail = ReadPictureFile(path, QSize(key.size, key.size));
      } catch (const ImageLoadError& error) {
        failure = QString::fromUtf8(error.what());
        if (!error.detail().empty()) failure += QStringLiteral(" ") + QString::fromUtf8(error.detail()) + QLatin1Char('.');
      } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
      }
      QMetaObject::invokeMethod(
          this, [this, key, thumbnail = std::move(thumbnail), failure] { Finished(key, thumbnail, failure); },
          Qt::QueuedConnection);
    });
  }
}

void ThumbnailLoader::Finished(ThumbnailKey key, const QImage& thumbnail, const QString& failure) {
  const quint64 packed = key.packed();
  // Removed before StartWaiting, which counts running_ to find a free thread.
  running_.remove(packed);
  if (failure.isEmpty()) {
    // A thumbnail larger than the whole bound is not kept; it is drawn as a placeholder.
    cache_.insert(packed, new QImage(thumbnail), thumbnail.sizeInBytes());
  } else {
    failures_.insert(packed, failure);
  }
  StartWaiting();
  // Sent for failures as well, so that the cell can be drawn anew.
  emit thumbnailReady(packed);
}

}  // namespace kaldo::ui
