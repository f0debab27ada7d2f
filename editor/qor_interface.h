// The editor object: the main window, its polled loop and its commands.
#ifndef QOR_QOR_INTERFACE_H
#define QOR_QOR_INTERFACE_H

#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include "visugrafcet.h"

class OFD_editeur {
 public:
  Fl_Window* fenetre;
  Fl_Output* bandeau;
  Fl_Slider* vslider1;
  Fl_Slider* vslider2;
  Fl_Slider* hslider1;
  Fl_Slider* hslider2;
  Fl_Button* zoom_moins;
  Fl_Button* zoom_plus;
  Fl_Menu_Button* menu_file;
  Fl_Menu_Button* menu_io;
  Fl_Button* bouton_ins;
  Fl_Button* bouton_edit;
  Fl_Button* bouton_mov;
  Fl_Button* bouton_del;
  Fl_Button* bouton_check;
  visugrafcet* canevas;

  OFD_editeur(int argc, char** argv, std::string version);
  ~OFD_editeur();
  OFD_editeur(const OFD_editeur&) = delete;
  OFD_editeur& operator=(const OFD_editeur&) = delete;

  void add_visugrafcet(visugrafcet* canvas, int zoom);
  void activation(int argc, char** argv, const std::string& version);

  // One pass of the main loop; false once the loop must end.
  bool pass(const int* zooms, int& index);
  // The action of one widget taken from the forms queue; false after Quit.
  bool dispatch(Fl_Widget* w, const int* zooms, int& index);

  // commands
  void commande_new(int zoom);
  void commande_load(int zoom);
  void commande_save();
  void commande_export(int page_type);
  // Loads a chart file at the zoom; the open chart stays when it fails.
  bool charge(const std::string& name, int zoom);
};

void fl_scale_set_slider_value(Fl_Widget* slider, double factor);

#endif
