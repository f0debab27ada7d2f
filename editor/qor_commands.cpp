// The File menu's commands: New, Load, Save and the PDF exports.
#include <cctype>
#include <fstream>

#include "Stringpp.h"
#include "qor_interface.h"
#include "qor_ui.h"

namespace {

// The name the chart's PDF export writes for base.
std::string pdf_written(const std::string& base) {
  const std::string ext = ".pdf";
  const std::string::size_type slash = base.rfind('/');
  const std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
  if (base.size() >= start + ext.size() + 1) {
    bool same = true;
    for (std::string::size_type k = 0; k < ext.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(base[base.size() - ext.size() + k])) != ext[k])
        same = false;
    if (same) return base;
  }
  return base + ext;
}

// A PDF file that ends with its end-of-file marker.
bool pdf_complete(const std::string& file) {
  std::ifstream in(file.c_str(), std::ios::in | std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 6) return false;
  const std::streamoff take = size < 16 ? size : 16;
  in.seekg(size - take);
  std::string tail(static_cast<std::size_t>(take), '\0');
  in.read(&tail[0], static_cast<std::streamsize>(tail.size()));
  return in && tail.find("%%EOF") != std::string::npos;
}

}  // namespace

void OFD_editeur::commande_new(int zoom) {
  delete canevas;
  canevas = new visugrafcet();
  add_visugrafcet(canevas, zoom);
}

bool OFD_editeur::charge(const std::string& name, int zoom) {
  int error = 0;
  visugrafcet* loaded = parse_visugrafcet(name, &error);
  if (!loaded) {
    if (error == 2)
      qor_ui::show_message("SYNTAX ERROR!", name.c_str(),
                           ("is not a valid chart file: see " + name + ".log").c_str());
    else
      qor_ui::show_message("", "FILE NOT FOUND!", "");
    return false;
  }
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
  const std::string module = extract_filename_name(supress_filename_extension(name));
  std::string message;
  if (!canevas->sauve(name, module, &message)) qor_ui::show_alert(message);
}

void OFD_editeur::commande_export(int page_type) {
  const char* chosen = qor_ui::file_chooser("export pdf file", "*.gt", "export.pdf", 0);
  if (!chosen) return;
  const std::string base = supress_filename_extension(std::string(chosen));
  const std::string file = pdf_written(base);
  canevas->grafcet.put_pdf(base, page_type);
  if (!pdf_complete(file)) qor_ui::show_alert("Cannot write " + file + ".");
}
