// `kaldo sheet` run as a shell runs it, with no display: the PDF's pages as pdfinfo and
// pdftotext read them, the PNG's size, placeholders for pictures that fail, usage errors, and
// outputs written as every output of the command is (never half-written, FIFOs written through).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process_runner.h"
#include "support/catalogue_fixture.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

constexpr int kGalaxies = 40;
constexpr const char* kSyntheticNote = "KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE";

// Galaxies 1 to 40 with a magnitude (the catalogue's other rows are missing, so "--btmag 0:30"
// chooses exactly them), enhanced pictures for all but galaxy 2, a truncated one for galaxy 3, and a
// header line that calls the data synthetic, as the sample's files do.
fs::path SheetCatalogue() {
  static const fs::path root = [] {
    fs::path folder = FreshFolder("sheet-catalogue");
    std::vector<GalaxyRow> rows(kGalaxies);
    for (int k = 0; k < kGalaxies; ++k) {
      char pgc[16];
      std::snprintf(pgc, sizeof pgc, "PGC%07d", k + 1);
      rows[static_cast<std::size_t>(k)].pgc = pgc;
    }
    WriteCatalogue(folder, rows);
    const fs::path pgcFile = folder / "data" / "KALDO_PGC.txt";
    std::ifstream in(pgcFile);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::string content = text.str();
    content.replace(0, content.find('\n'), std::string("# ") + kSyntheticNote);
    std::ofstream(pgcFile) << content;

    fs::create_directories(folder / "images");
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(200, 180, 40));
    for (int k = 1; k <= kGalaxies; ++k) {
      if (k == 2) continue;
      char name[32];
      std::snprintf(name, sizeof name, "PGC%07d_enh.jpg", k);
      const fs::path file = folder / "images" / name;
      picture.save(QString::fromStdString(file.string()), "JPEG");
      if (k == 3) fs::resize_file(file, fs::file_size(file) / 3);
    }
    return folder;
  }();
  return root;
}

// The command with no display to reach, as on a server.
ProcessResult Sheet(Args args, const ProcessOptions& options = {}) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  args.insert(args.begin(), "sheet");
  args.push_back("--dir");
  args.push_back(SheetCatalogue().string());
  return RunProcess(KaldoExecutable(), args, options);
}

std::string Command(const std::string& line) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(line.c_str(), "r"), ::pclose);
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  std::istringstream lines(Command("pdfinfo '" + pdf.string() + "' 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(field + ":")) return line.substr(line.find_first_not_of(' ', field.size() + 1));
  }
  return "(no " + field + ")";
}

fs::path Output(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return FreshFolder(std::string("sheet-") + info->name()) / name;
}

void RequirePoppler() {
  if (Command("command -v pdfinfo pdftotext").empty()) GTEST_SKIP() << "poppler-utils is not installed";
}

struct PdfCase {
  const char* name;
  Args options;
  std::string pages;
  std::string paper;  // as pdfinfo names the page size
};

class SheetPdfTest : public ::testing::TestWithParam<PdfCase> {};

TEST_P(SheetPdfTest, HasAPageForEveryThirtyGalaxiesOnThePaperAsked) {
  RequirePoppler();
  const fs::path pdf = Output("sheet.pdf");
  Args args{"--output", pdf.string()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const ProcessResult r = Sheet(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "") << "no progress bar when standard error is no terminal";
  EXPECT_EQ(PdfInfo(pdf, "Pages"), GetParam().pages);
  EXPECT_NE(PdfInfo(pdf, "Page size").find(GetParam().paper), std::string::npos) << PdfInfo(pdf, "Page size");
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SheetPdfTest,
    ::testing::Values(PdfCase{"FortyGalaxiesOnA4", {"--btmag", "0:30"}, "2", "(A4)"},
                      PdfCase{"FortyGalaxiesOnLetter", {"--btmag", "0:30", "--paper", "letter"}, "2", "(letter)"},
                      PdfCase{"NoMembersStillOnePage", {"--subset", "Stage_m"}, "1", "(A4)"}),
    [](const ::testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.name); });

TEST(SheetPdfTest, NamesTheSelectionTheGalaxiesTheCitationAndTheSyntheticNote) {
  RequirePoppler();
  const fs::path pdf = Output("sheet.pdf");
  const ProcessResult r = Sheet({"--output", pdf.string(), "--btmag", "0:30", "--subset", "Class_S"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = Command("pdftotext -layout '" + pdf.string() + "' - 2>&1");
  for (const std::string expected : {"KALDO Class: Spirals, BTmag 0 to 30", "40 galaxies", "page 2 of 2",
                                     "NGC 4486", ".SAS3..", "no picture", "unreadable picture",
                                     "Astronomy & Astrophysics 532:A74, 2011", kSyntheticNote}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST(SheetPngTest, IsOnePictureSizedByTheCount) {
  const fs::path png = Output("sheet.png");
  const ProcessResult r = Sheet({"--output", png.string(), "--btmag", "0:30"});
  ASSERT_EQ(r.status, 0) << r.err;
  QImageReader reader(QString::fromStdString(png.string()));
  EXPECT_EQ(reader.format(), "png");
  // 40 galaxies: 7 columns of 250-pixel cells with two label lines of 32 pixels, 6 rows, between
  // margins of 24 and header and footer of 72.
  EXPECT_EQ(reader.size(), QSize(1800, 24 + 72 + 6 * (250 + 32) + 72 + 24));
}

struct SheetUsageCase {
  const char* name;
  Args args;
  std::string message;
};

class SheetUsageTest : public ::testing::TestWithParam<SheetUsageCase> {};

TEST_P(SheetUsageTest, ExitsWith2AndWritesNothing) {
  const fs::path folder = Output("");
  Args args = GetParam().args;
  for (std::string& arg : args) {
    if (arg.starts_with("OUT/")) arg = (folder / arg.substr(4)).string();
  }
  const ProcessResult r = Sheet(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SheetUsageTest,
    ::testing::Values(SheetUsageCase{"NoOutput", {"--btmag", "0:30"}, "--output"},
                      SheetUsageCase{"NeitherPdfNorPng", {"--output", "OUT/sheet.jpg"}, ".pdf or .png"},
                      SheetUsageCase{"UnknownPaper", {"--output", "OUT/sheet.pdf", "--paper", "a3"}, "--paper"},
                      SheetUsageCase{"TwoStages", {"--output", "OUT/sheet.pdf", "--subset", "Stage_a", "--subset", "Stage_b"},
                                     "choose one subset per group"},
                      SheetUsageCase{"MalformedRange", {"--output", "OUT/sheet.png", "--diameter", "x:"}, "--diameter"}),
    [](const ::testing::TestParamInfo<SheetUsageCase>& info) { return std::string(info.param.name); });

TEST(SheetOutputTest, UnwritableFolderExitsWith5NamingTheFile) {
  const fs::path pdf = Output("sheet.pdf").parent_path() / "missing" / "sheet.pdf";
  const ProcessResult r = Sheet({"--output", pdf.string(), "--btmag", "0:30"});
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.err.find(pdf.string()), std::string::npos) << r.err;
}

// A write cut short at its very last byte (by the file-size limit, where the last buffered bytes
// reach the disk) leaves the old file whole and nothing beside it, in either format.
TEST(SheetOutputTest, AWriteCutShortLeavesTheOldFileAndExitsWith5) {
  for (const char* name : {"sheet.pdf", "sheet.png"}) {
    const fs::path file = Output(name);
    const fs::path whole = file.parent_path() / (std::string("whole-") + name);
    ASSERT_EQ(Sheet({"--output", whole.string(), "--btmag", "0:30"}).status, 0);
    const auto size = static_cast<long>(fs::file_size(whole));
    fs::remove(whole);
    std::ofstream(file) << "the old sheet";
    ProcessOptions limited;
    limited.fileSizeLimitBytes = size - 1;
    const ProcessResult r = Sheet({"--output", file.string(), "--btmag", "0:30"}, limited);
    EXPECT_EQ(r.status, 5) << name;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old sheet") << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1) << name;
  }
}

// A FIFO is written through, as the shell's `>` writes it, and stays a FIFO.
TEST(SheetOutputTest, AFifoIsWrittenThroughAndStaysAFifo) {
  const fs::path fifo = Output("sheet.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The test holds both ends open, so that the reader sees the end of the data only once the test
  // lets go of its own end, whether or not the sheet ever opened the FIFO.
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  const int writeEnd = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writeEnd, 0);
  ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
  QByteArray received;
  std::thread reader([&] {
    char buffer[65536];
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  });
  ProcessResult r;
  try {
    r = Sheet({"--output", fifo.string(), "--btmag", "0:30"});
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  ::close(writeEnd);
  reader.join();
  ::close(readEnd);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(QImage::fromData(received, "PNG").width(), 1800);
}

// Only `kaldo sheet` loads Qt, through its module; every other subcommand starts without it.
TEST(SheetModuleTest, TheCommandItselfNeedsNoQtLibrary) {
  const std::string needed = Command("readelf -d '" + KaldoExecutable().string() + "' 2>&1");
  ASSERT_NE(needed.find("NEEDED"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("libQt"), std::string::npos) << needed;
}

}  // namespace
}  // namespace kaldo::testing
