// Galaxy thumbnails decoded on a pool of worker threads, only those asked for now, and kept in a
// cache of bounded size that lets the least recently used go first.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace kaldo::ui {

// One thumbnail: a galaxy's picture of one kind at one size.
struct ThumbnailKey {
  std::int32_t galaxy = 0;
  bool enhanced = true;
  int size = 0;

  quint64 packed() const {
    return (quint64(quint32(size)) << 33) | (quint64(enhanced) << 32) | quint32(galaxy);
  }
};

class ThumbnailLoader : public QObject {
  Q_OBJECT
 public:
  struct Request {
    ThumbnailKey key;
    std::filesystem::path path;
    QString failure;  // set when no file can be named: recorded without a decode
  };

  // `cacheBytes` bounds the decoded thumbnails kept; `threads` 0 means one per core.
  explicit ThumbnailLoader(qint64 cacheBytes, int threads = 0, QObject* parent = nullptr);
  // Waits for the decodes under way: they post their results to this object.
  ~ThumbnailLoader() override;

  // The thumbnails needed now, most urgent first. Those asked for before that have not started
  // and are no longer needed are dropped; cached, failed and running ones are not asked again.
  void Want(std::vector<Request> requests);

  // The thumbnail if it is cached (it becomes the most recently used), else null.
  const QImage* Thumbnail(ThumbnailKey key) const;
  // Why the picture gave no thumbnail, once a decode has failed.
  std::optional<QString> Failure(ThumbnailKey key) const;

  qint64 cachedBytes() const { return cache_.totalCost(); }
  qint64 cacheLimit() const { return cache_.maxCost(); }
  // Nothing waiting and nothing being decoded.
  bool Idle() const { return waiting_.empty() && running_.isEmpty(); }
  int decodesStarted() const noexcept { return decodesStarted_; }

 signals:
  void thumbnailReady(quint64 packedKey);

 private:
  void StartWaiting();
  void Finished(ThumbnailKey key, const QImage& thumbnail, const QString& failure);

  QThreadPool pool_;
  mutable QCache<quint64, QImage> cache_;
  QHash<quint64, QString> failures_;
  std::deque<Request> waiting_;
  QSet<quint64> running_;
  int decodesStarted_ = 0;
};

}  // namespace kaldo::ui
