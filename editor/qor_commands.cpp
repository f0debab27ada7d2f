// The File menu's commands: New, Load, Save and the PDF exports.
#include <cstring>

#include "Stringpp.h"
#include "qor_interface.h"
#include "qor_ui.h"

// Deletes the current canvas and attaches a new empty one; add_visugrafcet then sets the scale to
// zoom and resets the mode to Ins.
void OFD_editeur::commande_new(int zoom) {
  delete canevas;
  canevas = new visugrafcet();
  add_visugrafcet(canevas, zoom);
}

// Returns true only when the file parsed and its canvas replaced the current one; on any failure
// the open chart stays as it was.
bool OFD_editeur::charge(const std::string& name, int zoom) {
  int error = 0;
  int cause = 0;
  visugrafcet* loaded = parse_visugrafcet(name, &error, &cause);
  if (!loaded) {
    // Each error code gets its own message: 2 syntax, 3 a read failure whose cause is an errno
    // value, 5 not a regular file, 4 empty; any other code is reported as not found.
    if (error == 2) {
      // point at the log only when it was written
      const std::string log = name + ".log";
      // A nonzero cause here is the errno from writing the log, so the message names the log only
      // when cause is 0.
      const std::string why =
          cause == 0 ? "is not a valid chart file: see " + log
                     : "is not a valid chart file: its log " + log + " could not be written (" +
                           std::strerror(cause) + ")";
      qor_ui::show_message("SYNTAX ERROR!", name.c_str(), why.c_str());
    } else if (error == 3) {
      qor_ui::show_message("CANNOT READ FILE!", name.c_str(), std::strerror(cause));
    } else if (error == 5) {
      qor_ui::show_message("CANNOT READ FILE!", name.c_str(), "Not a regular file");
    } else if (error == 4) {
      qor_ui::show_message("EMPTY FILE!", name.c_str(), "is empty: it holds no chart");
    } else {
      qor_ui::show_message("", "FILE NOT FOUND!", "");
    }
    return false;
  }
  // The old canvas is freed only after the new one exists, so a failed load never leaves canevas
  // dangling.
  delete canevas;
  canevas = loaded;
  add_visugrafcet(canevas, zoom);
  return true;
}

void OFD_editeur::commande_load(int zoom) {
  const char* chosen = qor_ui::file_chooser("gt file selection", "*.gt", "", 0);
  if (!chosen) return;
  charge(std::string(chosen), zoom);
}

void OFD_editeur::commande_save() {
  const std::string proposed = canevas->grafcet.mon_nom_module() + ".gt";
  const char* chosen = qor_ui::file_chooser("save gt file", "*.gt", proposed.c_str(), 0);
  if (!chosen) return;
  const std::string name = chosen;
  // The module name passed to sauve is derived from the chosen path, not taken from the chart's
  // current name.
  const std::string module = extract_filename_name(supress_filename_extension(name));
  std::string message;
  if (!canevas->sauve(name, module, &message)) qor_ui::show_alert(message);
}

void OFD_editeur::commande_export(int page_type) {
  const char* chosen = qor_ui::file_chooser("export pdf file", "*.gt", "export.pdf", 0);
  if (!chosen) return;
  // The chosen name's extension is stripped, so exporte receives a base name; page_type comes from
  // the menu entry (0, 1 or 2).
  const std::string base = supress_filename_extension(std::string(chosen));
  std::string message;
  if (!canevas->exporte(base, page_type, &message)) qor_ui::show_alert(message);
}
