#include "progress_bar.h"

#include <unistd.h>

namespace kaldo::cli {

namespace {

constexpr int kBarWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, std::string label)
    : err_(err), label_(std::move(label)), shown_(::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
  if (drawn_) err_ << '\n' << std::flush;
}

void ProgressBar::Show(std::size_t done, std::size_t total) {
  if (!shown_ || total == 0) return;
  const int filled = static_cast<int>(done * kBarWidth / total);
  // Redrawing a terminal line thousands of times would cost more than the work it shows.
  if (filled == lastWidth_ && done != total) return;
  lastWidth_ = filled;
  err_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << done << '/' << total
       << std::flush;
  drawn_ = true;
}

}  // namespace kaldo::cli
