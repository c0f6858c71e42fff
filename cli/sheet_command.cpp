/*
 * Gathers the options of a contact sheet into a SheetJob and has the separately loaded drawing
 * module write it. The parse fills the members, UseCatalogueRoot supplies the folder, and Run
 * needs both done first. Failures to load and to draw both end in kExitOutputFailed, with the
 * reason on err.
 */
#include "sheet_command.h"

#include "browse/selection_title.h"
#include "exit_status.h"
#include "file_extension.h"
#include "progress_bar.h"
#include "render_module.h"
#include "render_module_loader.h"
#include "selection_option.h"

namespace kaldo::cli {

CLI::App& SheetCommand::Declare(CLI::App& parent) {
  CLI::App* command = parent.add_subcommand(
      "sheet", "Write a contact sheet of every galaxy (or of a selection, in its order): their pictures in a "
               "grid with names and type codes, under a title naming the selection, with the catalogue's "
               "citation. Needs no display; shows its progress when standard error is a terminal");
  command->add_option("--output", output_, "The sheet's file: a PDF of A4 or Letter pages, or one PNG picture")
      ->type_name("FILE.pdf|FILE.png")
      ->required()
      ->check([](const std::string& file) {
        // An empty string accepts the name. Run looks at the extension again and takes whatever is
        // not .png as PDF, so a third format needs a case there too.
        const std::string extension = LowerExtension(file);
        return extension == ".pdf" || extension == ".png" ? std::string()
                                                          : "the sheet's file name must end in .pdf or .png";
      });
  // The transform replaces the text with the listed spelling: LETTER is stored as letter, which
  // the exact comparison in Run relies on.
  command->add_option("--paper", paper_, "The PDF's page size: a4 (the default) or letter")
      ->type_name("{a4,letter}")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case).description(""));
  command->add_flag("--original", original_, "The original pictures instead of the enhanced ones");
  AddSelectionOptions(*command, selection_);
  return *command;
}

int SheetCommand::Run(const Catalogue& cat, std::ostream&, std::ostream& err) const {
  std::string why;
  // Loaded before the selection is worked out, so a missing module is reported at once.
  const auto write = LoadRenderFunction<WriteSheetFunction>(kWriteSheetSymbol, why);
  if (write == nullptr) {
    err << "kaldo: the contact sheets of KALDO Explorer are missing or damaged (" << why
        << "); reinstall the program\n";
    return kExitOutputFailed;
  }
  SheetJob job;
  job.cat = &cat;
  job.root = root_;
  job.caption = SelectionCaption(selection_);
  job.galaxies = SelectedGalaxies(cat, selection_);
  job.enhanced = !original_;
  job.format = LowerExtension(output_) == ".png" ? SheetFormat::Png : SheetFormat::Pdf;
  job.letter = paper_ == "letter";
  job.output = output_;
  ProgressBar bar(err, "kaldo sheet");
  // The callback refers to `bar`, which is declared after `job` and so destroyed before it.
  // Clearing the callback after the write keeps the job from holding a reference to a bar that is
  // gone.
  job.progress = [&bar](std::size_t done, std::size_t total) { bar.Show(done, total); };
  std::string error;
  // The function is noexcept, so a failure to draw or write arrives as false with `error` filled.
  const bool written = write(job, error);
  job.progress = nullptr;
  if (!written) {
    err << "kaldo: " << error << '\n';
    return kExitOutputFailed;
  }
  return kExitOk;
}

}  // namespace kaldo::cli
