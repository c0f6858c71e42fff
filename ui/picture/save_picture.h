// Saving a galaxy's picture as the file it is, byte for byte (never decoded and encoded again),
// under a name the user chooses in a file dialog.
#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace kaldo::ui {

// The copy could not be written; the message names the file's full path and the system's reason.
class PictureSaveError : public std::runtime_error {
 public:
  PictureSaveError(const std::string& fullPath, const std::string& reason)
      : std::runtime_error("Cannot write file \"" + fullPath + "\". " + reason) {}
};

// Asks where to save: the path suggested in, the path chosen out, empty when cancelled.
using SaveNameChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// Replaces the file dialog (tests answer without one) and returns the previous chooser; an empty
// chooser restores the dialog.
SaveNameChooser SetSaveNameChooser(SaveNameChooser chooser);

// Asks for a name to save under in a file dialog with `title` and `filter`, or through the chooser
// set above; empty when cancelled.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter);

// Writes `bytes` to `target`, replacing it whole once every byte is written, or else leaving it
// as it was. Throws PictureSaveError, naming the file and the system's reason.
void WriteWholeFile(const QString& target, const QByteArray& bytes);

// Writes the bytes of `source` to `target`, replacing it whole or leaving it as it was. Throws
// FileOpenError when `source` cannot be read and PictureSaveError when `target` cannot be written.
void CopyPictureFile(const std::filesystem::path& source, const QString& target);

// Offers `source`'s own name, in the folder saved into last (the pictures folder at first), and
// copies the file to the name chosen. Cancelling writes nothing.
void SavePictureAs(QWidget* parent, const std::filesystem::path& source);

}  // namespace kaldo::ui
