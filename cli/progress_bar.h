// A progress bar on one terminal line, redrawn in place, for the subcommands that work long
// enough to need one; silent unless standard error is a terminal.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace kaldo::cli {

class ProgressBar {
 public:
  // Draws on `err` only when standard error is a terminal.
  ProgressBar(std::ostream& err, std::string label);
  // Ends the bar's line, so that what follows starts on a line of its own.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(std::size_t done, std::size_t total);

 private:
  std::ostream& err_;
  std::string label_;
  bool shown_ = false;
  bool drawn_ = false;
  int lastWidth_ = -1;
};

}  // namespace kaldo::cli
