// Reads what the benchmark programs wrote (Google Benchmark JSON with median aggregates, and the
// start-up's and the gallery's memory measurements in JSON) and prints one Markdown table: each
// figure, the floor it was measured against in the same run, their ratio, the target and whether
// it holds.
// Exits with 1 when a target does not hold, 2 when an input is missing or incomplete.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Being noreturn lets Load and Find end in a call to it without a return value of their own.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "kaldo_bench_table: %s\n", message.c_str());
  std::exit(2);
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined += part;
  return joined;
}

json Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot read " + path);
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    Fail(path + ": " + e.what());
  }
}

// 1500 ns becomes 1.5. A unit that is not ns, us or ms is taken as seconds.
double ToMicroseconds(double value, const std::string& unit) {
  if (unit == "ns") return value / 1000.0;
  if (unit == "us") return value;
  if (unit == "ms") return value * 1000.0;
  return value * 1e6;  // "s"
}

// The median over repetitions of each benchmark (or its only run), by benchmark name.
struct Figure {
  double realMicroseconds = 0;
  double itemsPerSecond = 0;
};

// Fills two maps in one pass, since a benchmark's runs and its aggregates are separate entries.
// Runs of 10, 11 and 15 µs with a median of 11 leave 15 in `single`, each run overwriting the
// last, and 11 in `medians`.
std::map<std::string, Figure> Medians(const json& results) {
  std::map<std::string, Figure> single;
  std::map<std::string, Figure> medians;
  for (const json& b : results.at("benchmarks")) {
    if (b.contains("error_occurred") && b.at("error_occurred").get<bool>())
      Fail(b.at("name").get<std::string>() + " failed: " + b.value("error_message", std::string()));
    // The run name is shared by the repetitions and their aggregates, while the plain name of an
    // aggregate carries a suffix such as "_median"; keying by the plain name would keep them
    // apart.
    const std::string name = b.value("run_name", b.at("name").get<std::string>());
    // A missing items_per_second becomes 0, which main checks before dividing by it.
    Figure figure{ToMicroseconds(b.at("real_time").get<double>(), b.at("time_unit").get<std::string>()),
                  b.value("items_per_second", 0.0)};
    if (b.value("run_type", std::string()) == "aggregate") {
      if (b.value("aggregate_name", std::string()) == "median") medians[name] = figure;
    } else {
      single[name] = figure;
    }
  }
  // emplace leaves an existing key alone, so a single run only fills in where no median was
  // reported.
  for (const auto& [name, figure] : single) medians.emplace(name, figure);
  return medians;
}

// The largest value of `counter` among the runs of the benchmark named `prefix`, whether reported
// one by one or by their "max" aggregate.
double LargestCounter(const json& results, std::string_view prefix, const char* counter) {
  std::optional<double> largest;
  for (const json& b : results.at("benchmarks")) {
    const std::string name = b.value("run_name", b.at("name").get<std::string>());
    const bool aggregate = b.value("run_type", std::string()) == "aggregate";
    // A mean or standard deviation of the counter is skipped, because only real runs and their
    // "max" can give the largest value.
    if (!name.starts_with(prefix) || !b.contains(counter) || (aggregate && b.value("aggregate_name", std::string()) != "max"))
      continue;
    largest = std::max(largest.value_or(0.0), b.at(counter).get<double>());
  }
  // The optional tells a counter that was never reported from one that was reported as 0.
  if (!largest) Fail(Joined({"no ", counter, " for ", prefix}));
  return *largest;
}

// Matches by prefix because Google Benchmark appends parts such as "/iterations:4458" to a name.
// The first match in name order wins, so a prefix must not also begin another benchmark's name.
// The reference points into `figures`, which must outlive it.
const Figure& Find(const std::map<std::string, Figure>& figures, std::string_view prefix) {
  for (const auto& [name, figure] : figures) {
    if (name.starts_with(prefix)) return figure;
  }
  Fail("no result for " + std::string(prefix));
}

// `format` must take exactly one double. Text beyond 63 bytes is cut off.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The unit is chosen before rounding: 1000 gives "1.00 ms", but 999.96 gives "1000.0 µs".
std::string Time(double microseconds) {
  if (microseconds >= 1000.0) return Format("%.2f ms", microseconds / 1000.0);
  return Format("%.1f µs", microseconds);
}

// One table line, its cells already formatted. `holds` is decided from the unrounded numbers when
// the row is made, and an empty floor or ratio is printed as a dash.
struct Row {
  std::string what;
  std::string figure;
  std::string floor;
  std::string ratio;
  std::string target;
  std::optional<bool> holds;  // none: reported only
};

}  // namespace

// Gathers all rows before printing any, so an input that stops the run through Fail leaves no
// partial table on standard output.
int main(int argc, char** argv) {
  std::map<std::string, std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::size_t equals = argument.find('=');
    // The leading "--" guarantees that `equals` is at least 2, so the length below cannot wrap.
    // Only the first "=" splits: "--core=a=b.json" names the file "a=b.json".
    if (!argument.starts_with("--") || equals == std::string_view::npos) Fail("unknown argument " + std::string(argument));
    inputs[std::string(argument.substr(2, equals - 2))] = std::string(argument.substr(equals + 1));
  }
  // Checked before anything is loaded, because inputs[...] would silently insert an empty path for
  // an absent key.
  for (const char* needed : {"core", "click", "startup", "gallery", "gallery-memory-sample", "gallery-memory-large"}) {
    if (!inputs.contains(needed))
      Fail("usage: kaldo_bench_table --core=FILE --click=FILE --startup=FILE --gallery=FILE "
           "--gallery-memory-sample=FILE --gallery-memory-large=FILE");
  }

  const auto core = Medians(Load(inputs["core"]));
  const auto click = Medians(Load(inputs["click"]));
  const json startup = Load(inputs["startup"]);

  std::vector<Row> rows;
  // A target of 0 means the ratio is reported without being judged. 6000 µs over a floor of 2400
  // µs is 2.50× and holds against 3.0. The unrounded ratio is compared, so 1.604 prints as "1.60×"
  // yet misses 1.6.
  const auto ratioRow = [&rows](std::string what, double figure, std::string floorName, double floor, double target) {
    const double ratio = figure / floor;
    rows.push_back({std::move(what), Time(figure), std::move(floorName) + " " + Time(floor), Format("%.2f×", ratio),
                    target > 0 ? Format("≤ %.1f×", target) : "reported", target > 0 ? std::optional(ratio <= target)
                                                                                     : std::nullopt});
  };
  // For figures with a fixed limit, in microseconds, instead of a measured floor; a figure equal
  // to the limit holds.
  const auto limitRow = [&rows](std::string what, double microseconds, double limit) {
    rows.push_back({std::move(what), Time(microseconds), "", "", "≤ " + Time(limit), microseconds <= limit});
  };

  const double readData = Find(core, "BM_ReadData").realMicroseconds;
  ratioRow("ReadData, whole sample", readData, "reading its lines alone", Find(core, "BM_ReadLinesFloor").realMicroseconds,
           3.0);
  const double galaxiesPerSecond = Find(core, "BM_DisplayTextsAllGalaxies").itemsPerSecond;
  if (galaxiesPerSecond <= 0) Fail("BM_DisplayTextsAllGalaxies reported no items per second");
  // The rate counts galaxies, so its inverse is the time of one: 50000 per second is 20 µs, just
  // on the limit.
  limitRow("Eleven texts of a galaxy (mean of 4458)", 1e6 / galaxiesPerSecond, 20.0);
  for (const char* kind : {"PGC", "NGC", "UGC", "IC"}) {
    limitRow(std::string("Search finding nothing, ") + kind,
             Find(core, std::string("BM_SearchNoMatch/") + kind).realMicroseconds, 200.0);
  }
  limitRow("Sky map: nearest galaxy to the mouse", Find(core, "BM_NearestGalaxy").realMicroseconds, 200.0);
  limitRow("Selection recomputed after a change, whole catalogue", Find(core, "BM_SelectionChange").realMicroseconds,
           1000.0);

  const double clickNext = Find(click, "BM_ClickNext").realMicroseconds;
  ratioRow("Click on Next, painted", clickNext, "decode + fit + copy alone",
           Find(click, "BM_DecodeFitCopyFloor").realMicroseconds, 1.6);
  ratioRow("Click on Next, painted", clickNext, "JPEG decode alone", Find(click, "BM_DecodeJpeg").realMicroseconds, 0);
  const double mapRepaint = Find(click, "BM_SkyMapRepaint").realMicroseconds;
  ratioRow("Sky map, full repaint, 4458 galaxies at 1600×1000", mapRepaint, "the same dots alone",
           Find(click, "BM_SkyMapDotsFloor").realMicroseconds, 2.0);
  // The same repaint judged a second time, against a fixed 16.70 ms.
  limitRow("Sky map, full repaint, beside a 60 Hz frame", mapRepaint, 16700.0);

  const json& viewer = startup.at("viewer");
  const json& empty = startup.at("empty_window");
  const json& withoutData = startup.at("window_without_data");
  // The start-up file gives milliseconds, while the row helpers take microseconds.
  const double viewerPaint = viewer.at("median_paint_ms").get<double>() * 1000.0;
  ratioRow("Start-up to first galaxy painted", viewerPaint, "empty window painted",
           empty.at("median_paint_ms").get<double>() * 1000.0, 2.0);
  ratioRow("Start-up to first galaxy painted", viewerPaint, "main window without data painted",
           withoutData.at("median_paint_ms").get<double>() * 1000.0, 1.4);
  const double viewerMiB = viewer.at("median_max_rss_kib").get<double>() / 1024.0;
  const double emptyMiB = empty.at("median_max_rss_kib").get<double>() / 1024.0;
  // Memory is judged by the difference, shown in the ratio column: 95 MiB against 70 MiB prints
  // "+25.0 MiB" and holds.
  rows.push_back({"Peak memory at start-up", Format("%.1f MiB", viewerMiB), Format("empty window %.1f MiB", emptyMiB),
                  Format("%+.1f MiB", viewerMiB - emptyMiB), "≤ +30 MiB", viewerMiB - emptyMiB <= 30.0});

  // Each format's whole export, loading included, against loading alone and within half a second.
  for (const auto& [format, caption] : {std::pair{"csv", "CSV"}, std::pair{"ecsv", "ECSV"}, std::pair{"json", "JSON"},
                                        std::pair{"votable", "VOTable"}, std::pair{"fits", "FITS"}}) {
    const double exportTime = Find(core, std::string("BM_Export/") + format).realMicroseconds;
    // Built by hand because it mixes both kinds of row: the ratio to loading is only shown, and
    // the half-second limit alone decides.
    rows.push_back({std::string("kaldo export (") + caption + "), whole sample", Time(exportTime),
                    "ReadData " + Time(readData), Format("%.2f×", exportTime / readData), "≤ " + Time(500000.0),
                    exportTime <= 500000.0});
  }

  // The raw results are kept beside the medians, since LargestCounter needs the separate runs and
  // "max" entries that Medians drops.
  const json galleryResults = Load(inputs["gallery"]);
  const auto gallery = Medians(galleryResults);
  struct PictureKind {
    std::string_view set;       // the benchmarks' suffix
    std::string_view pictures;  // in the rows' captions
  };
  for (const PictureKind& kind : {PictureKind{"sample", "the sample's pictures"}, PictureKind{"large", "1600×1600 JPEGs"}}) {
    // The slash matters to the prefix search: "BM_GalleryScroll/sample" cannot match
    // "BM_GalleryScrollWarm/sample".
    const auto of = [&kind](std::string_view benchmark) { return Joined({benchmark, "/", kind.set}); };
    // Each against the same work with every thumbnail already cached, plus decoding the same
    // pictures on all cores.
    const auto againstWarmAndDecodes = [&](std::string_view what, std::string_view measure, std::string_view warm,
                                           std::string_view warmCaption, std::string_view decodes,
                                           std::string_view decodesCaption, double target) {
      const double warmTime = Find(gallery, of(warm)).realMicroseconds;
      const double decodeTime = Find(gallery, of(decodes)).realMicroseconds;
      // The caption ends in "=" because ratioRow appends the summed floor. Warm 40 ms and decodes
      // 60 ms read "40.00 ms + ... 60.00 ms = 100.00 ms", and a figure of 140 ms is then 1.40×,
      // within 1.5 but not 1.3.
      ratioRow(Joined({what, ", ", kind.pictures}), Find(gallery, of(measure)).realMicroseconds,
               Joined({warmCaption, " ", Time(warmTime), " + ", decodesCaption, " ", Time(decodeTime), " ="}),
               warmTime + decodeTime, target);
    };
    againstWarmAndDecodes("Gallery 1400×900, first screenful painted", "BM_GalleryFirstScreenful",
                          "BM_GalleryFirstScreenfulWarm", "open with them cached", "BM_DecodeFirstScreenful",
                          "their decodes", 1.5);
    againstWarmAndDecodes("Gallery, whole catalogue scrolled a screenful a step", "BM_GalleryScroll",
                          "BM_GalleryScrollWarm", "scroll with all cached", "BM_DecodeAll", "4458 decodes", 1.3);
    // The counter is in milliseconds, so it is scaled before being held to 16000 µs. The worst run
    // counts here, not the median.
    limitRow(Joined({"Gallery, longest UI-thread busy time in the scroll (worst run), ", kind.pictures}),
             LargestCounter(galleryResults, of("BM_GalleryScroll"), "longest_busy_ms") * 1000.0, 16000.0);
    // The same in the thread's own processor time: what is left of it when no other process
    // takes the core away.
    rows.push_back({Joined({"Gallery, the same in the UI thread's own processor time, ", kind.pictures}),
                    Time(LargestCounter(galleryResults, of("BM_GalleryScroll"), "longest_busy_cpu_ms") * 1000.0), "",
                    "", "reported", std::nullopt});
    // `set` also completes the option name, so each value of it needs its "gallery-memory-" entry
    // in the list of required inputs.
    const json memory = Load(inputs[Joined({"gallery-memory-", kind.set})]);
    const double mainMiB = memory.at("main_window_kib").get<double>() / 1024.0;
    const double afterMiB = memory.at("after_scroll_kib").get<double>() / 1024.0;
    rows.push_back({Joined({"Gallery, peak memory after the whole-catalogue scroll, ", kind.pictures}),
                    Format("%.1f MiB", afterMiB), Format("main window %.1f MiB", mainMiB),
                    Format("%+.1f MiB", afterMiB - mainMiB), "≤ +100 MiB", afterMiB - mainMiB <= 100.0});
  }

  std::printf("| Measure | Figure | Floor (same run) | Ratio | Target | Result |\n");
  std::printf("|---|---|---|---|---|---|\n");
  int missed = 0;
  for (const Row& row : rows) {
    const char* result = !row.holds ? "—" : *row.holds ? "pass" : "FAIL";
    // A row that is only reported has no `holds` and never counts as missed.
    if (row.holds && !*row.holds) ++missed;
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.what.c_str(), row.figure.c_str(),
                row.floor.empty() ? "—" : row.floor.c_str(), row.ratio.empty() ? "—" : row.ratio.c_str(),
                row.target.c_str(), result);
  }
  // The text made by Format lives until the end of this statement, so its c_str() is still valid
  // while printf reads it.
  std::printf("\n%s\n", missed == 0 ? "Every target holds." : Format("%.0f target(s) missed.", missed).c_str());
  return missed == 0 ? 0 : 1;
}
