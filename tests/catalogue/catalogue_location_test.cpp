// The order in which a catalogue folder is looked for, over temporary folders and XDG variables.
// Expected defaults and the rule that a relative path is ignored come from the freedesktop.org
// XDG base directory rules (version 0.8).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue_location.h"
#include "support/catalogue_fixture.h"

namespace kaldo {
namespace {

namespace fs = std::filesystem;
using Source = CatalogueSource;

// Sets the variables (nullopt: unset) and the working directory for the test's lifetime.
class ScopedEnvironment {
 public:
  // The working directory is remembered in the initialiser list, before the body changes it.
  // Environment and directory both belong to the whole process, so later tests would see any value
  // left behind.
  ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values, const fs::path& directory)
      : directory_(fs::current_path()) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      // The text is copied at once because the pointer from getenv may become invalid when the
      // variable is set. A variable that did not exist is saved as nullopt, so it is removed again
      // later and not left behind empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      Set(name, value);
    }
    fs::current_path(directory);
  }
  // Runs on every way out of the test body, including the early return of a failed ASSERT.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) Set(name, value);
    fs::current_path(directory_);
  }
  // A copy would restore the environment a second time, possibly over values set in the meantime.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Unset and empty are kept apart, since the cases test both. The last argument of setenv makes
  // it replace an existing value.
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::map<std::string, std::optional<std::string>> saved_;
  fs::path directory_;
};

// In every path below, a leading "@" stands for the test's temporary folder.
constexpr const char* kHomeData = "@/home/.local/share/kaldo-explorer/catalogue";
constexpr const char* kXdgData = "@/xdg/kaldo-explorer/catalogue";
constexpr const char* kSysA = "@/sys-a/kaldo-explorer/catalogue";
constexpr const char* kSysB = "@/sys-b/kaldo-explorer/catalogue";
// These two defaults are real system folders outside the temporary one, so the cases that reach
// them expect the host to have no catalogue there.
constexpr const char* kUsrLocal = "/usr/local/share/kaldo-explorer/catalogue";
constexpr const char* kUsr = "/usr/share/kaldo-explorer/catalogue";

struct Looked {
  std::string folder;
  Source source;
};

// The fields from home to remembered describe the world before the search, and looked and found
// describe its result. The last field has a default so that rows which do not need it can leave it
// out.
struct LocationCase {
  const char* name;
  std::optional<std::string> home, dataHome, dataDirs;  // nullopt: unset
  std::vector<std::string> catalogues;                  // folders holding data/KALDO_PGC.txt
  std::optional<std::string> commandLine;
  std::string workingDirectory;  // empty: not known
  std::optional<std::string> remembered;
  std::vector<Looked> looked;    // in order
  bool found;                    // the last folder looked in holds the catalogue
  std::vector<std::string> folderForDataFile = {};  // folders whose data/KALDO_PGC.txt is a folder
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

// This and kDirs are copied into kCases, so they must be defined above it: objects in one file are
// initialised in order of definition.
const std::optional<std::string> kUnset;
const std::string kDirs = "@/sys-a:@/sys-b";

// A command-line folder ends the search without a check for the data file, so the first row
// expects found to be true for a folder that does not exist. In the other rows a place is passed
// over unless it holds the data file. A folder reached twice is listed once, under its first
// source: in NothingAnywhereListsEveryPlaceOnce the remembered folder equals the working directory
// and the data home equals the first data dir, so five candidates leave three entries.
const LocationCase kCases[] = {
    {"FolderArgumentThatDoesNotExistIsTakenWithoutFallback", "@/home", "@/xdg", kDirs, {"@/work", kXdgData},
     "@/no-such-folder", "@/work", "@/chosen", {{"@/no-such-folder", Source::CommandLine}}, true},
    {"WorkingDirectoryComesFirst", "@/home", "@/xdg", kDirs, {"@/work", "@/chosen", kXdgData}, kUnset, "@/work",
     "@/chosen", {{"@/work", Source::WorkingDirectory}}, true},
    {"RememberedFolderBeforeTheDataLocations", "@/home", "@/xdg", kDirs, {"@/chosen", kXdgData}, kUnset, "@/work",
     "@/chosen", {{"@/work", Source::WorkingDirectory}, {"@/chosen", Source::Remembered}}, true},
    {"RememberedFolderEmptiedSinceIsPassedOver", "@/home", "@/xdg", kDirs, {kXdgData}, kUnset, "@/work", "@/chosen",
     {{"@/work", Source::WorkingDirectory}, {"@/chosen", Source::Remembered}, {kXdgData, Source::DataHome}}, true},
    {"DataHomeBeforeDataDirs", "@/home", "@/xdg", kDirs, {kXdgData, kSysA}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kXdgData, Source::DataHome}}, true},
    {"DataHomeUnsetMeansHomeLocalShare", "@/home", kUnset, kDirs, {kHomeData}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kHomeData, Source::DataHome}}, true},
    {"DataHomeEmptyMeansHomeLocalShare", "@/home", "", kDirs, {kHomeData}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kHomeData, Source::DataHome}}, true},
    // The relative folder exists below the process's working directory and is still not used.
    {"RelativeDataHomeIsIgnored", "@/home", "xdg", kDirs, {kXdgData, kHomeData}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kHomeData, Source::DataHome}}, true},
    {"NoDataHomeWithoutAnAbsoluteHome", "home", kUnset, kDirs, {kHomeData, kSysB}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kSysA, Source::DataDirs}, {kSysB, Source::DataDirs}}, true},
    {"DataDirsInTheirOrder", "@/home", "@/xdg", "@/sys-b:@/sys-a", {kSysA, kSysB}, kUnset, "", kUnset,
     {{kXdgData, Source::DataHome}, {kSysB, Source::DataDirs}}, true},
    {"RelativeAndEmptyDataDirsEntriesAreIgnored", "@/home", "@/xdg", "sys-a::@/sys-b:", {kSysA, kSysB}, kUnset, "",
     kUnset, {{kXdgData, Source::DataHome}, {kSysB, Source::DataDirs}}, true},
    {"DataDirsUnsetMeansUsrLocalShareThenUsrShare", "@/home", "@/xdg", kUnset, {}, kUnset, "", kUnset,
     {{kXdgData, Source::DataHome}, {kUsrLocal, Source::DataDirs}, {kUsr, Source::DataDirs}}, false},
    {"DataDirsEmptyMeansTheDefaultsToo", "@/home", "@/xdg", "", {}, kUnset, "", kUnset,
     {{kXdgData, Source::DataHome}, {kUsrLocal, Source::DataDirs}, {kUsr, Source::DataDirs}}, false},
    {"OnlyRelativeDataDirsMeanTheDefaults", "@/home", "@/xdg", "sys-a:sys-b", {kSysA}, kUnset, "", kUnset,
     {{kXdgData, Source::DataHome}, {kUsrLocal, Source::DataDirs}, {kUsr, Source::DataDirs}}, false},
    {"NothingAnywhereListsEveryPlaceOnce", "@/home", "@/sys-a", kDirs, {}, kUnset, "@/work", "@/work",
     {{"@/work", Source::WorkingDirectory}, {kSysA, Source::DataHome}, {kSysB, Source::DataDirs}}, false},
    // A data file that is a folder is no catalogue; the search goes on.
    {"DataFileThatIsAFolderDoesNotCount", "@/home", "@/xdg", kDirs, {kSysA}, kUnset, "@/work", kUnset,
     {{"@/work", Source::WorkingDirectory}, {kXdgData, Source::DataHome}, {kSysA, Source::DataDirs}}, true,
     {kXdgData}},
};

class CatalogueLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(CatalogueLocationTest, LooksInOrderAndStopsAtTheFirstCatalogue) {
  const LocationCase& c = GetParam();
  const fs::path root = testing::FreshFolder(std::string("location-") + c.name);
  // Replaces a leading "@" by the temporary folder, so "@/work" becomes the root followed by
  // "/work". Other text is returned unchanged, which keeps relative and system paths as the case
  // wrote them.
  auto expand = [&](const std::string& text) {
    return text.starts_with('@') ? root.string() + text.substr(1) : text;
  };
  auto expandOptional = [&](const std::optional<std::string>& text) {
    return text ? std::optional<std::string>(expand(*text)) : std::nullopt;
  };
  // Made for every case, so a working directory without a catalogue is an existing folder and not
  // a missing one.
  fs::create_directories(root / "work");
  for (const std::string& folder : c.catalogues) testing::WriteCatalogue(expand(folder), {testing::GalaxyRow{}});
  // Puts a folder where the data file should be, which a bare test for existence would wrongly
  // accept.
  for (const std::string& folder : c.folderForDataFile) fs::create_directories(expand(folder) + "/data/KALDO_PGC.txt");
  // A data-dirs value expands every entry, not only the first.
  std::optional<std::string> dataDirs = c.dataDirs;
  if (dataDirs) {
    std::string expanded;
    // The condition includes the end of the text so that an empty last entry is kept.
    // "sys-a::@/sys-b:" has 15 characters and is read from 0, 6, 7 and 15, giving "sys-a", an
    // empty entry, the expanded folder and another empty entry. An empty value runs once and stays
    // empty instead of becoming unset.
    for (std::size_t at = 0; at <= dataDirs->size();) {
      // When no colon is left, find returns npos and the minimum turns that into the end of the
      // text.
      const std::size_t colon = std::min(dataDirs->find(':', at), dataDirs->size());
      if (at > 0) expanded += ':';
      expanded += expand(dataDirs->substr(at, colon - at));
      at = colon + 1;
    }
    dataDirs = expanded;
  }
  // The process is moved into the root, so a relative value such as "xdg" names a folder that
  // really exists. Its case therefore shows that the entry was ignored for being relative and not
  // for being absent. The working directory the search uses is passed separately in the query.
  ScopedEnvironment environment(
      {{"HOME", expandOptional(c.home)}, {"XDG_DATA_HOME", expandOptional(c.dataHome)}, {"XDG_DATA_DIRS", dataDirs}},
      root);

  // Only what the case provides is filled in; a field left at its default tells the search that
  // the place is not known.
  CatalogueQuery query;
  if (c.commandLine) query.commandLine = expand(*c.commandLine);
  if (!c.workingDirectory.empty()) query.workingDirectory = expand(c.workingDirectory);
  if (c.remembered) query.remembered = expand(*c.remembered);
  const CatalogueSearch search = FindCatalogue(query);

  // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
  // counter. The message prints the folders that were really looked in.
  ASSERT_EQ(search.looked.size(), c.looked.size()) << NoCatalogueText(search);
  for (std::size_t k = 0; k < c.looked.size(); ++k) {
    EXPECT_EQ(search.looked[k].folder, fs::path(expand(c.looked[k].folder))) << k;
    EXPECT_EQ(search.looked[k].source, c.looked[k].source) << k;
  }
  // Also an ASSERT, since the lines below read through the optional, which must not be empty then.
  ASSERT_EQ(search.found.has_value(), c.found);
  if (c.found) {
    // The search stops at the first hit, so the folder found must be the last one looked in, with
    // the same source.
    EXPECT_EQ(search.found->folder, search.looked.back().folder);
    EXPECT_EQ(search.found->source, search.looked.back().source);
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueLocationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueLocation, WorkingDirectoryLoadsThroughRelativePathsAsAlways) {
  // An empty root joined with a relative path leaves that path relative, so a catalogue in the
  // working directory is read as "data/..." and not through an absolute path. Other sources return
  // their folder as given, even when it is relative.
  EXPECT_EQ(LoadRoot({"/somewhere/work", Source::WorkingDirectory}), fs::path());
  EXPECT_EQ(LoadRoot({"/somewhere/else", Source::DataHome}), fs::path("/somewhere/else"));
  EXPECT_EQ(LoadRoot({"relative", Source::CommandLine}), fs::path("relative"));
}

TEST(CatalogueLocation, NoCatalogueTextListsEveryFolderWithWhyItWasLookedIn) {
  CatalogueSearch search;
  // The result is built by hand, so the wording is tested without touching the disk. The text
  // after each folder comes from its source alone: the default folder /usr/share/... is still
  // labelled with XDG_DATA_DIRS.
  search.looked = {{"/w", Source::WorkingDirectory}, {"/c", Source::Remembered},
                   {"/h/kaldo-explorer/catalogue", Source::DataHome}, {"/usr/share/kaldo-explorer/catalogue", Source::DataDirs}};
  EXPECT_EQ(NoCatalogueText(search),
            "No KALDO catalogue was found: none of these folders holds data/KALDO_PGC.txt:\n"
            "  /w (working directory)\n"
            "  /c (chosen last time)\n"
            "  /h/kaldo-explorer/catalogue (XDG_DATA_HOME)\n"
            "  /usr/share/kaldo-explorer/catalogue (XDG_DATA_DIRS)\n");
}

}  // namespace
}  // namespace kaldo
