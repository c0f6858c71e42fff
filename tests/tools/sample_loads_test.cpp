// The generated catalogue goes through the viewer's own loading and text building: every row
// loads, every subset has members to browse, and every galaxy's eleven texts build. Over the
// default sample, the RA and Dec texts differ from those of whole parts cut after the conversion
// only where that lost a second.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro/display_texts.h"
#include "astro/measurement_texts.h"
#include "astro/number_text.h"
#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "tests/tools/temp_folder.h"
#include "tools/data_file_writer.h"
#include "tools/sample_catalogue.h"
#include "tools/sample_generator.h"

namespace kaldo::sample {
namespace {

using test_support::TempFolder;

std::string Utf8(std::u16string_view s) { return Utf16ToUtf8(s); }

// The data files of `galaxies` (made with `seed`) written into `folder` and read back as the
// viewer reads them.
std::unique_ptr<Catalogue> Loaded(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed,
                                  const TempFolder& folder) {
  CreateSampleFolders(folder.path());
  WriteDataFiles(folder.path(), galaxies, seed);
  auto cat = std::make_unique<Catalogue>();
  ReadData(*cat, folder.path());
  return cat;
}

class GeneratedCatalogue : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratedCatalogue, LoadsFillsEverySubsetAndBuildsEveryGalaxysTexts) {
  const std::uint64_t seed = GetParam();
  const std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(seed);
  TempFolder folder;
  std::unique_ptr<Catalogue> cat;
  ASSERT_NO_THROW(cat = Loaded(galaxies, seed, folder));
  EXPECT_EQ(Utf8(cat->PGC_ar[kCatalogueSize]), "PGC" + std::string(7 - std::to_string(galaxies.back().pgc).size(), '0') +
                                                    std::to_string(galaxies.back().pgc));
  EXPECT_FALSE(cat->pName_ar[kCatalogueSize].empty()) << "the third file reaches the last galaxy";
  EXPECT_FALSE(cat->Ddiam_ar[kCatalogueSize].empty()) << "the second file reaches the last galaxy";

  for (const SubsetInfo& info : Subsets()) EXPECT_GT(cat->subset(info.id).total, 0) << info.listName;

  long double rDist = 0;
  int withName = 0, withDistance = 0, withLinearDiameter = 0;
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    DisplayTexts texts;
    try {
      BuildDisplayTexts(*cat, i, texts, rDist);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "galaxy " << i << " (" << galaxies[static_cast<std::size_t>(i - 1)].typeCode << "): " << error.what();
      continue;
    }
    const SampleGalaxy& g = galaxies[static_cast<std::size_t>(i - 1)];
    ASSERT_EQ(Utf8(texts.sPGC_display).rfind("PGC", 0), 0u);
    EXPECT_FALSE(texts.sExpType_display.empty()) << g.typeCode;
    EXPECT_EQ(texts.sDist_display.empty(), !g.hasRedshift) << "galaxy " << i;
    withName += !texts.spName_display.empty();
    withDistance += !texts.sDist_display.empty();
    withLinearDiameter += Utf8(texts.sD25_display).find(" kly") != std::string::npos;
  }
  // Most galaxies show an NGC, UGC or IC name, a distance and a linear diameter.
  EXPECT_GT(withName, kCatalogueSize / 2);
  EXPECT_GT(withDistance, kCatalogueSize * 9 / 10);
  EXPECT_GT(withLinearDiameter, kCatalogueSize * 8 / 10);
}

// The texts as whole parts cut from the converted value give them, as the viewer first wrote
// them: 50.99999... seconds read as 50.
std::u16string TruncatedRaText(std::u16string_view field) {
  const long double hours = ParseNumber(TrimLeftControl(field)) * 0.066666666666666666666666666666666666667L;
  const long double minutes = (hours - std::trunc(hours)) * 60.0L;
  const long double seconds = (minutes - std::trunc(minutes)) * 60.0L;
  return u"RA: " + FormatGeneral(std::trunc(hours), 2, 0) + u"h " + FormatGeneral(std::trunc(minutes), 2, 0) +
         u"m " + FormatGeneral(std::trunc(seconds), 2, 0) + u"s";
}

std::u16string TruncatedDecText(std::u16string_view field) {
  const long double dec = ParseNumber(TrimLeftControl(field));
  const long double minutes = std::fabs(dec - std::trunc(dec)) * 60.0L;
  const long double seconds = (minutes - std::trunc(minutes)) * 60.0L;
  return std::u16string(u"Dec: ") + (dec < 0 ? u"-" : u"") + FormatGeneral(std::trunc(std::fabs(dec)), 3, 0) +
         u"\u00B0 " + FormatGeneral(std::trunc(minutes), 2, 0) + u"' " + FormatGeneral(std::trunc(seconds), 2, 0) +
         u"\"";
}

// Expected from the default sample's data file: galaxy 4219's Dec field is -0.747500, which its own
// sexagesimal column gives as -00:44:51.0. No other of its 8916 RA and Dec fields lies on a whole
// second that the conversion falls short of.
TEST(WholeSeconds, InTheDefaultSampleOnlyTheTextThatLostASecondChanges) {
  TempFolder folder;
  std::unique_ptr<Catalogue> cat;
  ASSERT_NO_THROW(cat = Loaded(MakeSampleCatalogue(kDefaultSeed), kDefaultSeed, folder));

  std::vector<std::string> changed;
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::u16string ra = GET_sRA_display(cat->RA_ar[i]);
    if (ra != TruncatedRaText(cat->RA_ar[i]))
      changed.push_back(std::to_string(i) + " " + Utf8(TruncatedRaText(cat->RA_ar[i])) + " -> " + Utf8(ra));
    const std::u16string dec = GET_sDec_display(cat->DEC_ar[i]);
    if (dec != TruncatedDecText(cat->DEC_ar[i]))
      changed.push_back(std::to_string(i) + " " + Utf8(TruncatedDecText(cat->DEC_ar[i])) + " -> " + Utf8(dec));
  }
  EXPECT_EQ(changed, std::vector<std::string>{"4219 Dec: -0\u00B0 44' 50\" -> Dec: -0\u00B0 44' 51\""});
}

// The default seed is the one users see; two others show that no seed is lucky.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedCatalogue, ::testing::Values(kDefaultSeed, 1u, 20240601u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace kaldo::sample
