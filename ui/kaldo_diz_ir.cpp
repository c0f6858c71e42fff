// KALDO_DizIr: the desktop viewer of the KALDO galaxy catalogue. It reads data/ and images/
// from the folder it is started in and takes no arguments of its own.
#include "kaldo_application.h"
#include "start_up.h"

int main(int argc, char* argv[]) {
  kaldo::ui::KaldoApplication app(argc, argv);
  return kaldo::ui::RunKaldoDizIr(app);
}
