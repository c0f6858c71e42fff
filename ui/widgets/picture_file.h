// A picture file opened by descriptor (after it was checked to be a regular file) that still
// tells its path when the image decoders ask a file for its name.
#pragma once

#include <QFile>
#include <QString>

namespace kaldo::ui {

class PictureFile : public QFile {
 public:
  // Qt picks the decoder for a named file from its suffix, loading that one image plugin; a file
  // with no name makes it load and ask every installed plugin in turn (a dozen libraries at
  // start-up). Set only once the content is known to match the suffix, or every other decoder
  // would never be asked.
  void tellName(const QString& path) { name_ = path; }

  QString fileName() const override { return name_; }

 private:
  QString name_;
};

}  // namespace kaldo::ui
