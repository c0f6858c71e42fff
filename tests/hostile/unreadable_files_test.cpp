// Files and folders that cannot be read, and picture names that try to leave images/. Each fails
// at once with an error naming the full path (or the galaxy and its field) and the reason; none
// blocks, and the explorer goes on after a picture failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "browse/explorer.h"
#include "browse/image_path.h"
#include "catalogue/file_open.h"
#include "catalogue/read_data.h"
#include "hostile_catalogue.h"
#include "support/fake_view.h"

namespace kaldo {
namespace {

using namespace std::string_literals;
using testing::OrdinaryRow;
using testing::FakeView;

// Whether this process can open `file`. After its permission bits were cleared it still can when it
// runs as root (or on a file system that ignores them): then those bits prove nothing here.
bool CanOpen(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// One way of making `file` unreadable. Returns the reason the error must give, or nothing when
// this way cannot be set up here (the test is then skipped).
struct Damage {
  const char* name;
  std::optional<std::string> (*apply)(const std::filesystem::path& file);
  bool reachesTheFolder;  // the other files of the folder are lost with it
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

const Damage kDamages[] = {
    {"PermissionBitsOfTheFile",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       ::chmod(file.c_str(), 0);
       if (CanOpen(file)) return std::nullopt;
       return std::strerror(EACCES);
     },
     false},
    {"PermissionBitsOfTheFolder",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       ::chmod(file.parent_path().c_str(), 0);
       if (CanOpen(file)) return std::nullopt;
       return std::strerror(EACCES);
     },
     true},
    {"FolderInItsPlace",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       std::filesystem::remove(file);
       std::filesystem::create_directory(file);
       return std::strerror(EISDIR);
     },
     false},
    {"FileInPlaceOfItsFolder",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       std::filesystem::remove_all(file.parent_path());
       std::ofstream(file.parent_path()) << "not a folder";
       return std::strerror(ENOTDIR);
     },
     true},
    // A pipe would block an ordinary open until some program writes to it.
    {"NamedPipe",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       std::filesystem::remove(file);
       if (::mkfifo(file.c_str(), 0644) != 0) return std::nullopt;
       return "Not a regular file"s;
     },
     false},
    // A device that never ends would be read until memory runs out.
    {"LinkToADeviceWithoutEnd",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       if (!CanOpen("/dev/zero")) return std::nullopt;
       std::filesystem::remove(file);
       std::filesystem::create_symlink("/dev/zero", file);
       return "Not a regular file"s;
     },
     false},
    {"DanglingLink",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       std::filesystem::remove(file);
       std::filesystem::create_symlink(file.parent_path() / "nowhere", file);
       return std::strerror(ENOENT);
     },
     false},
    {"LinkToItself",
     [](const std::filesystem::path& file) -> std::optional<std::string> {
       std::filesystem::remove(file);
       std::filesystem::create_symlink(file.filename(), file);
       return std::strerror(ELOOP);
     },
     false},
};

std::string Expected(const std::filesystem::path& file, const std::string& reason) {
  return "Cannot open file \"" + FullPath(file) + "\". " + reason;
}

// Undoes what the permission cases did, so that the folder can be removed.
void RemoveFolder(const std::filesystem::path& root) {
  std::error_code ignored;
  for (const char* folder : {"", "data", "images"}) ::chmod((root / folder).c_str(), 0755);
  std::filesystem::permissions(root / kPgcFile, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(root, ignored);
}

class UnreadableDataFile : public ::testing::TestWithParam<Damage> {};

TEST_P(UnreadableDataFile, StopsLoadingWithItsPathAndReason) {
  const std::filesystem::path root =
      testing::WriteWithPictures(std::string("data-") + GetParam().name, {OrdinaryRow(1)});
  const std::filesystem::path file = root / kPgcFile;
  const std::optional<std::string> reason = GetParam().apply(file);
  if (!reason) {
    RemoveFolder(root);
    GTEST_SKIP() << "cannot be set up here (permission bits do not bind root; /dev/zero must be readable)";
  }
  Catalogue cat;
  try {
    ReadData(cat, root);
    ADD_FAILURE() << "loaded";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), Expected(file, *reason));
  }
  RemoveFolder(root);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableDataFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadablePicture : public ::testing::TestWithParam<Damage> {};

TEST_P(UnreadablePicture, FailsThatDisplayOnlyWithItsPathAndReason) {
  const std::filesystem::path root = testing::WriteWithPictures(std::string("picture-") + GetParam().name,
                                                                {OrdinaryRow(1), OrdinaryRow(2)});
  FakeView view;
  Explorer explorer(view, root);
  explorer.ReadData();
  const std::filesystem::path picture = root / "images/PGC0000002.jpg";
  const std::optional<std::string> reason = GetParam().apply(picture);
  if (!reason) {
    RemoveFolder(root);
    GTEST_SKIP() << "cannot be set up here (permission bits do not bind root; /dev/zero must be readable)";
  }
  try {
    explorer.DisplayGalaxy(2);
    ADD_FAILURE() << "shown";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), Expected(picture, *reason));
  }
  EXPECT_EQ(view.label(LabelId::lb_PGCname), u"PGC 002") << "the texts are shown before the picture";
  EXPECT_TRUE(view.pictureBlack);

  // The failure ended that display only. Galaxy 1's picture shares the folder, so a damage to the
  // folder fails it too, but the texts and the attempt are those of the new action.
  view.loadsTried.clear();
  try {
    explorer.DisplayGalaxy(1);
    EXPECT_FALSE(GetParam().reachesTheFolder);
  } catch (const FileOpenError& e) {
    EXPECT_TRUE(GetParam().reachesTheFolder) << e.what();
  }
  EXPECT_EQ(view.label(LabelId::lb_PGCname), u"PGC 001");
  EXPECT_EQ(view.loadsTried, std::vector<std::string>{(root / "images/PGC0000001.jpg").string()});
  RemoveFolder(root);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadablePicture, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A PGC field that would put the picture outside images/ is refused before any file is opened,
// even when a file waits at the place it points to.
struct EscapeCase {
  const char* name;
  std::string field;
  std::string shown;  // the ten-column field as the message quotes it
  friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapingPictureName : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapingPictureName, IsRefusedWithoutOpeningAnything) {
  const EscapeCase& c = GetParam();
  testing::GalaxyRow hostile = OrdinaryRow(1);
  hostile.pgc = c.field;
  const std::filesystem::path root = testing::WriteWithPictures(c.name, {hostile, OrdinaryRow(2)});
  std::ofstream(root / "secret.jpg") << "outside images/";
  FakeView view;
  Explorer explorer(view, root);
  explorer.ReadData();
  try {
    explorer.DisplayGalaxy(1);
    ADD_FAILURE() << "a picture name was made";
  } catch (const UnsafeImageNameError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Galaxy 1: the PGC field \"" + c.shown +
                  "\" cannot name a picture file in images/ (it holds a path separator, a control "
                  "character, or names \".\" or \"..\").");
  }
  EXPECT_TRUE(view.loadsTried.empty());
  EXPECT_TRUE(view.pictureBlack) << "the previous picture must not stay beside the new texts";
  explorer.DisplayGalaxy(2);
  EXPECT_EQ(view.loadsTried, std::vector<std::string>{(root / "images/PGC0000002.jpg").string()});
  std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EscapingPictureName,
    ::testing::Values(EscapeCase{"ParentFolder", "../secret", "../secret "},
                      EscapeCase{"ParentFolderWithBackslashes", "..\\secret", "..\\secret "},
                      EscapeCase{"AbsolutePath", "/etc/passw", "/etc/passw"},
                      EscapeCase{"NulInTheName", "PGC\0" "000001"s, "PGC\xE2\x90\x80" "000001"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo
