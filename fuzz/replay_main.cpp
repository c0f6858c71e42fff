// Runs fuzz targets' entry functions over saved inputs, without libFuzzer, so that the seed corpora
// and every input a fuzzer once failed on are checked by the ordinary test suite (and its
// sanitizer build). Usage: kaldo_fuzz_replay <target> <file or folder>...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_targets.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
  std::string_view name;
  Entry entry;
};

constexpr Target kTargets[] = {
    {"read_data", kaldo::fuzz::read_data::TestOneInput},
    {"parse_number", kaldo::fuzz::parse_number::TestOneInput},
    {"format_general", kaldo::fuzz::format_general::TestOneInput},
    {"field_texts", kaldo::fuzz::field_texts::TestOneInput},
    {"search", kaldo::fuzz::search::TestOneInput},
    {"samp_lock_file", kaldo::fuzz::samp_lock_file::TestOneInput},
    {"votable_rows", kaldo::fuzz::votable_rows::TestOneInput},
    {"samp_request", kaldo::fuzz::samp_request::TestOneInput},
};

// The files named, and the files inside the folders named, in a stable order. A folder that does
// not exist holds nothing (a target may have no regression inputs yet).
std::vector<std::filesystem::path> InputsOf(const std::vector<std::filesystem::path>& places) {
  std::vector<std::filesystem::path> inputs;
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::is_directory(place)) {
      std::vector<std::filesystem::path> inFolder;
      for (const auto& item : std::filesystem::directory_iterator(place)) {
        if (item.is_regular_file() && item.path().filename().string().front() != '.') inFolder.push_back(item.path());
      }
      std::sort(inFolder.begin(), inFolder.end());
      inputs.insert(inputs.end(), inFolder.begin(), inFolder.end());
    } else if (std::filesystem::is_regular_file(place)) {
      inputs.push_back(place);
    }
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
    return 2;
  }
  const std::string_view name = argv[1];
  const auto target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                   [name](const Target& t) { return t.name == name; });
  if (target == std::end(kTargets)) {
    std::fprintf(stderr, "unknown fuzz target '%s'\n", argv[1]);
    return 2;
  }
  const std::vector<std::filesystem::path> inputs = InputsOf({argv + 2, argv + argc});
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 2;
  }
  for (const std::filesystem::path& file : inputs) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failing input aborts inside the entry function; naming it first says which one it was.
    std::fprintf(stderr, "%s\n", file.string().c_str());
    target->entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs replayed through %s\n", inputs.size(), argv[1]);
  return 0;
}
