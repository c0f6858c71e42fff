// `kaldo samp send-position GALAXY` and `kaldo samp send-table`: one message to the other tools
// of the desktop through the running SAMP hub; `kaldo samp listen`: the messages they send.
#pragma once

#include <string>

#include "browse/selection.h"
#include "subcommand.h"

namespace kaldo::cli {

class SampCommand : public Subcommand {
 public:
  // What the options say about where a message goes.
  struct Choices {
    std::string to;  // one recipient's name; every listener when empty
    bool allowRemoteHub = false;
  };

  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  CLI::App* sendPosition_ = nullptr;
  CLI::App* listen_ = nullptr;
  bool stay_ = false;
  std::string galaxy_;
  Selection selection_;
  Choices choices_;
};

}  // namespace kaldo::cli
