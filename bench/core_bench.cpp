// The core's figures over the sample catalogue: loading against reading the same lines with no
// field work, building a galaxy's texts, searches that scan everything and find nothing, a
// selection recomputed after a change, the export command in each format against loading alone,
// and the sky map's lookup of the galaxy under the mouse.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro/display_texts.h"
#include "astro/projected_galaxies.h"
#include "bench/sample_folder.h"
#include "browse/search.h"
#include "browse/selection.h"
#include "catalogue/line_reader.h"
#include "catalogue/read_data.h"
#include "export/selection_values_builder.h"
#include "cli/kaldo_command.h"

namespace {

using namespace kaldo;

std::filesystem::path gSample;

const Catalogue& LoadedCatalogue() {
  static const std::unique_ptr<Catalogue> cat = [] {
    auto loaded = std::make_unique<Catalogue>();
    ReadData(*loaded, gSample);
    return loaded;
  }();
  return *cat;
}

// Writes every entry of fresh tables once. Their memory comes zeroed from the system and costs
// its first touches wherever it is first written; whether the allocator hands out such memory or
// recycles some depends on what the process freed before, so the touches are made untimed.
void TouchTables(Catalogue& cat) {
  for (TextTable* table : {&cat.PGC_ar, &cat.pName_ar, &cat.expType_ar, &cat.D25_ar, &cat.BTmag_ar, &cat.RA_ar,
                           &cat.DEC_ar, &cat.Dcom_ar, &cat.Dlum_ar, &cat.Ddiam_ar}) {
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) (*table)[i] = FieldText();
  }
  for (SubsetList& subset : cat.subsets) {
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) subset.entries[i] = 0;
  }
}

// Loading proper: the tables are fresh for every pass, their memory already touched (allocating
// and first touching it is counted in start-up, not here).
void BM_ReadData(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto cat = std::make_unique<Catalogue>();
    TouchTables(*cat);
    state.ResumeTiming();
    ReadData(*cat, gSample);
    benchmark::DoNotOptimize(cat.get());
    state.PauseTiming();
    cat.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadData)->Unit(benchmark::kMillisecond);

// The floor of loading: the same three files through the same LineReader, headers skipped and
// data lines kept up to the same length as loading keeps, but nothing decoded, cut or stored.
void BM_ReadLinesFloor(benchmark::State& state) {
  std::string line;
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const DataFile& file : kDataFiles) {
      LineReader reader(gSample / file.path);
      for (int h = 0; h < file.headerLines; ++h) reader.ReadLine(line, 0);
      while (reader.ReadAhead()) {
        reader.ReadLine(line, kRowBytesKept);
        bytes += line.size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadLinesFloor)->Unit(benchmark::kMillisecond);

// One pass builds the eleven texts of every galaxy in catalogue order, as a click would (into
// the same reused set of texts); items_per_second gives the time per galaxy.
void BM_DisplayTextsAllGalaxies(benchmark::State& state) {
  const Catalogue& cat = LoadedCatalogue();
  DisplayTexts texts;
  long double rDist = 0;
  std::int64_t failures = 0;
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
      try {
        BuildDisplayTexts(cat, i, texts, rDist);
      } catch (const KaldoError&) {
        ++failures;
      }
      benchmark::DoNotOptimize(texts);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCatalogueSize);
  if (failures > 0) state.SetLabel("some galaxies' texts fail, as they would on screen");
}
BENCHMARK(BM_DisplayTextsAllGalaxies)->Unit(benchmark::kMillisecond);

// A search that finds nothing scans all 4458 entries, taking each field or name apart. The
// entries name a number no galaxy of the sample carries.
void BM_SearchNoMatch(benchmark::State& state, SearchKind kind, std::u16string entry) {
  const Catalogue& cat = LoadedCatalogue();
  if (SearchCatalogue(cat, kind, entry).outcome != SearchOutcome::NotFound) {
    state.SkipWithError("the entry matches a galaxy of the sample; choose another");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(SearchCatalogue(cat, kind, entry));
}
BENCHMARK_CAPTURE(BM_SearchNoMatch, PGC, SearchKind::PGC, u"0000000")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchNoMatch, NGC, SearchKind::NGC, u"0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchNoMatch, UGC, SearchKind::UGC, u"0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchNoMatch, IC, SearchKind::IC, u"0")->Unit(benchmark::kMicrosecond);

// One change of a selection and the recomputation of its members. The heaviest are those that
// keep the whole catalogue and sort it, so every step changes a choice that leaves all 4458
// members and a sort by a value.
void BM_SelectionChange(benchmark::State& state) {
  const Catalogue& cat = LoadedCatalogue();
  const SelectionValueTable values = exports::BuildSelectionValues(cat);
  std::vector<Selection> steps;
  for (const SelectionValue value :
       {SelectionValue::BTmag, SelectionValue::DistanceMly, SelectionValue::DiameterKly, SelectionValue::D25ArcMin}) {
    for (const bool descending : {false, true}) {
      Selection selection;
      selection.sort = {value, descending};
      steps.push_back(selection);
    }
  }
  std::size_t step = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SelectionMembers(cat, values, steps[step]));
    step = (step + 1) % steps.size();
  }
}
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMicrosecond);

// `kaldo export --dir SAMPLE --format FORMAT` run in-process, written to memory instead of
// standard output: loading, every galaxy's texts and values and the format's writer, without
// process start or disk.
void BM_Export(benchmark::State& state, const char* format) {
  const std::string dir = gSample.string();
  const char* const argv[] = {"kaldo", "export", "--dir", dir.c_str(), "--format", format};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (cli::RunKaldo(6, argv, out, err) != 0) {
      state.SkipWithError(("kaldo export failed: " + err.str()).c_str());
      return;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK_CAPTURE(BM_Export, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, ecsv, "ecsv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, json, "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, votable, "votable")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, fits, "fits")->Unit(benchmark::kMillisecond);

// The galaxy under the mouse on the supergalactic map: one lookup per pass over every projected
// galaxy, at a point that cycles through a grid across the map so that some queries hit a galaxy
// and most do not. The radius is about four pixels of a 1600-pixel-wide map.
void BM_NearestGalaxy(benchmark::State& state) {
  const HammerAitoff projection;
  const std::vector<ProjectedGalaxy> points = ProjectCatalogue(LoadedCatalogue(), SkyFrame::Supergalactic, projection);
  constexpr long double kRadius = 4.0L * 2.0L * HammerAitoff::kHalfWidth / 1600.0L;
  constexpr int kSteps = 97;
  int step = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const MapPoint query{HammerAitoff::kHalfWidth * (2.0L * (step % kSteps) / kSteps - 1.0L),
                         HammerAitoff::kHalfHeight * (2.0L * (step / kSteps % kSteps) / kSteps - 1.0L)};
    const std::optional<std::int32_t> found = NearestGalaxy(points, query, kRadius);
    hits += found.has_value() ? 1 : 0;
    benchmark::DoNotOptimize(found);
    ++step;
  }
  state.counters["points"] = static_cast<double>(points.size());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(step, 1));
}
BENCHMARK(BM_NearestGalaxy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gSample = kaldo::bench::TakeSampleFolder(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
