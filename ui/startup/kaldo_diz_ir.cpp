// KALDO_DizIr: the desktop viewer of the KALDO galaxy catalogue. Its command line is read before
// the application object exists, so that --help, --version and mistakes need no display.
#include <cstdio>

#include "kaldo_application.h"
#include "start_up.h"
#include "viewer_arguments.h"

int main(int argc, char* argv[]) {
  using kaldo::ui::ViewerArguments;
  const ViewerArguments arguments = kaldo::ui::ParseViewerArguments(argc, argv);
  switch (arguments.action) {
    case ViewerArguments::Action::Help:
      std::fputs(kaldo::ui::ViewerUsage().c_str(), stdout);
      return 0;
    case ViewerArguments::Action::Version:
      std::fputs(kaldo::ui::ViewerVersion().c_str(), stdout);
      return 0;
    case ViewerArguments::Action::UsageError:
      std::fprintf(stderr, "KALDO_DizIr: %s\n\n%s", arguments.error.c_str(), kaldo::ui::ViewerUsage().c_str());
      return 2;
    case ViewerArguments::Action::Run:
      break;
  }
  kaldo::ui::KaldoApplication app(argc, argv);
  return kaldo::ui::StartKaldoDizIr(app, arguments.folder);
}
