// The main window, the command line and the polled main loop.
#include "qor_interface.h"

#include <climits>
#include <cstdlib>
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/forms.H>

#include "formspp.h"
#include "g_time.h"
#include "qor_ui.h"

namespace {

// Zoom levels in order; dispatch moves an index through this table, and activation starts at index
// 6, which is 30.
const int zoom_table[9] = {5, 8, 10, 15, 20, 25, 30, 40, 50};

Fl_Slider* slider(int type, int x, int y, int w, int h, double max) {
  Fl_Slider* s = new Fl_Slider(x, y, w, h, "");
  s->type(static_cast<uchar>(type));
  s->bounds(0, max);
  return s;
}

// A key of 0 leaves the button without a shortcut.
Fl_Button* button(int type, int x, int y, int w, int h, const char* label, int size, int key) {
  Fl_Button* b = new Fl_Button(x, y, w, h, label);
  b->type(static_cast<uchar>(type));
  b->labelfont(8);
  b->labelsize(size);
  if (key) b->shortcut(key);
  return b;
}

// The main window's callback: a close hides it and queues it, as the
// toolkit's own does; the Escape key, which the toolkit sends the same way,
// does nothing.
void fermeture(Fl_Widget* w, void* data) {
  // Returning here keeps the window open on Escape; otherwise atclose hides it, and the next pass
  // sees it unshown and ends the main loop.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  Fl::atclose(static_cast<Fl_Window*>(w), data);
}

// A slider's value as a scroll offset, truncated toward zero.
int offset(double v) {
  // Clamped before the cast because converting a double outside the int range is undefined
  // behaviour.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// Scales the slider's current position by the zoom ratio so the view keeps its place: from zoom 30
// to 40 the factor is 4/3, and a value of 300 becomes 400.
void fl_scale_set_slider_value(Fl_Widget* slider, double factor) {
  Fl_Valuator* v = static_cast<Fl_Valuator*>(slider);
  v->value(factor * v->value());
}

OFD_editeur::OFD_editeur(int argc, char** argv, std::string version) {
  fl_initialize(&argc, argv, 0, 0, 0);
  canevas = new visugrafcet();

  fenetre = new Fl_Window(880, 670);
  fenetre->callback(fermeture);
  // Each axis has two sliders, ranges 0 to 1000 and 0 to 10000; dispatch scrolls by the sum of the
  // pair.
  vslider1 = slider(FL_VERT_NICE_SLIDER, 840, 60, 20, 570, 1000);
  vslider2 = slider(FL_VERT_NICE_SLIDER, 860, 60, 20, 590, 10000);
  hslider1 = slider(FL_HOR_NICE_SLIDER, 10, 630, 830, 20, 1000);
  hslider1->value(0);
  hslider2 = slider(FL_HOR_NICE_SLIDER, 10, 650, 850, 20, 10000);
  hslider2->value(0);
  zoom_moins = button(FL_TOGGLE_BUTTON, 220, 20, 30, 30, "-", 14, FL_CTRL + '-');
  fenetre->add(zoom_moins);
  zoom_plus = button(FL_TOGGLE_BUTTON, 260, 20, 30, 30, "+", 14, FL_CTRL + '+');
  fenetre->add(zoom_plus);
  bandeau = new Fl_Output(340, 20, 190, 30, "");
  bandeau->box(FL_FLAT_BOX);
  bandeau->color(49);
  bandeau->labelfont(8);
  bandeau->labelsize(14);
  bandeau->value(("qor  Grafcet Editor v." + version).c_str());
  menu_file = new Fl_Menu_Button(20, 20, 60, 30, "File");
  menu_file->labelfont(8);
  menu_file->labelsize(14);
  menu_io = new Fl_Menu_Button(100, 20, 90, 30, "I/O");
  menu_io->labelfont(8);
  menu_io->labelsize(14);
  bouton_check = button(FL_NORMAL_BUTTON, 580, 20, 40, 30, "Check", 12, 0);
  // Grouping the four radio buttons makes pressing one release the others.
  Fl_Group* modes = new Fl_Group(655, 20, 885, 55);
  modes->box(FL_NO_BOX);
  bouton_ins = button(FL_RADIO_BUTTON, 660, 20, 30, 30, "Ins", 12, FL_CTRL + 'i');
  bouton_edit = button(FL_RADIO_BUTTON, 690, 20, 30, 30, "Edit", 12, FL_CTRL + 'e');
  bouton_mov = button(FL_RADIO_BUTTON, 720, 20, 30, 30, "Mov", 12, FL_CTRL + 'm');
  bouton_del = button(FL_RADIO_BUTTON, 750, 20, 30, 30, "Del", 12, FL_CTRL + 'd');
  modes->add(bouton_ins);
  modes->add(bouton_edit);
  modes->add(bouton_mov);
  modes->add(bouton_del);
  modes->end();
  fenetre->add(modes);

  // Attached at zoom 0 here; activation attaches it again at zoom 30 once the window is shown.
  canevas->fl_add_visugrafcet(fenetre, 10, 60, 830, 570, 50, 0);

  // The order of these entries fixes the item indices dispatch switches on: the Export submenu
  // title takes index 3 and its closing entry 7, so About is 8 and Quit 9.
  menu_file->add(
      "  New  |  Load  |  Save  |  Export/ pdf portrait |  Export/ pdf landscape |  Export/ pdf "
      "real size | About |  Quit  ");
  menu_io->add("  Inputs  |  Outputs | Assertions ");
}

OFD_editeur::~OFD_editeur() {}

// Leaves the four mode buttons matching mode 1, which the call above just set.
void OFD_editeur::add_visugrafcet(visugrafcet* canvas, int zoom) {
  canvas->fl_add_visugrafcet(fenetre, 10, 60, 830, 570, 50, zoom);
  canvas->change_scale(zoom);
  canvas->change_mode(1);
  canvas->xforms_redraw(zoom);
  bouton_ins->value(1);
  bouton_edit->value(0);
  bouton_mov->value(0);
  bouton_del->value(0);
}

// Shows the window, then loads a file named on the command line, then polls until pass returns
// false.
void OFD_editeur::activation(int argc, char** argv, const std::string& version) {
  int index = 6;
  canevas->change_scale(30);
  canevas->change_mode(1);
  bouton_ins->value(1);
  fl_show_form(fenetre, FL_PLACE_MOUSE, FL_TRANSIENT, "qor");
  add_visugrafcet(canevas, 30);

  // The toolkit's switches are gone from argv, which stays null-terminated.
  int n = 0;
  while (n < argc && argv[n]) n++;
  // Only exactly one remaining argument is used; any other count opens the empty chart.
  if (n == 2) {
    const std::string arg = argv[1];
    // Both switches print and show their text and end the process before the main loop starts.
    if (arg == "-v" || arg == "-h") {
      fenetre->hide();
      const std::string text =
          arg == "-v" ? "qor version: " + version
                      : "qor <file.gt>\n\n  or qor -v\n  or qor -h\n\n  -v: version\n  -h: this help\n";
      std::cerr << text << std::endl;
      qor_ui::show_messages(text);
      std::exit(0);
    }
    charge(arg, 30);
  }

  while (pass(zoom_table, index)) {
  }
  fenetre->hide();
}

// One poll: handles pending events, dispatches at most one queued widget, then sleeps 1 ms;
// returns false when Quit was chosen or the window is no longer shown.
bool OFD_editeur::pass(const int* zooms, int& index) {
  Fl::check();
  Fl_Widget* w = Fl::readqueue();
  const bool go = w ? dispatch(w, zooms, index) : true;
  usleep(1000);
  if (!fenetre->shown()) return false;
  return go;
}

bool OFD_editeur::dispatch(Fl_Widget* w, const int* zooms, int& index) {
  if (w == menu_file) {
    const Fl_Menu_Item* item = menu_file->mvalue();
    if (!item) return true;
    // The entry's offset in the menu array is its index, e.g. Quit at 9 stops the loop.
    switch (item - menu_file->menu()) {
      case 0: commande_new(zooms[index]); break;
      case 1: commande_load(zooms[index]); break;
      case 2: commande_save(); break;
      case 4: commande_export(0); break;
      case 5: commande_export(1); break;
      case 6: commande_export(2); break;
      case 8: fl_show_ms(); break;
      case 9: return false;
      default: break;
    }
  } else if (w == menu_io) {
    const Fl_Menu_Item* item = menu_io->mvalue();
    if (!item) return true;
    switch (item - menu_io->menu()) {
      case 0: canevas->inputs_handling(); break;
      case 1: canevas->outputs_handling(); break;
      case 2: canevas->assertions_handling(); break;
      default: break;
    }
  } else if (w == zoom_moins || w == zoom_plus) {
    // The toggle is released at once so the zoom buttons act as push buttons.
    static_cast<Fl_Button*>(w)->value(0);
    const int step = w == zoom_moins ? -1 : 1;
    const int next = index + step;
    // Past either end the index stays clamped and the sliders are not rescaled: at index 8, "+"
    // gives next 9, index stays 8 and the redraw uses 50.
    if (next < 0 || next > 8) {
      index = next < 0 ? 0 : 8;
      canevas->xforms_redraw(next < 0 ? 5 : 50);
    } else {
      // All four sliders are rescaled before the index changes, since the factor needs both the
      // old and the new zoom.
      const double factor = static_cast<double>(zooms[next]) / static_cast<double>(zooms[index]);
      fl_scale_set_slider_value(hslider2, factor);
      fl_scale_set_slider_value(hslider1, factor);
      fl_scale_set_slider_value(vslider2, factor);
      fl_scale_set_slider_value(vslider1, factor);
      index = next;
      canevas->xforms_redraw(zooms[index]);
    }
    hslider1->redraw();
    hslider2->redraw();
    vslider1->redraw();
    vslider2->redraw();
  } else if (w == hslider1 || w == hslider2 || w == vslider1 || w == vslider2) {
    // Either slider of a pair scrolls by the pair's sum, e.g. 200 + 3000 scrolls to 3200.
    if (w == hslider1 || w == hslider2)
      canevas->xforms_hslide(offset(hslider1->value() + hslider2->value()));
    else
      canevas->xforms_vslide(offset(vslider1->value() + vslider2->value()));
    canevas->xforms_redraw(zooms[index]);
    hslider1->redraw();
    hslider2->redraw();
    vslider1->redraw();
    vslider2->redraw();
  } else if (w == bouton_ins || w == bouton_edit || w == bouton_mov || w == bouton_del) {
    Fl_Button* modes[4] = {bouton_ins, bouton_edit, bouton_mov, bouton_del};
    for (int k = 0; k < 4; ++k) {
      // k + 1 maps the buttons to modes 1 Ins, 2 Edit, 3 Mov and 4 Del, the numbering
      // add_visugrafcet and activation use.
      if (modes[k] == w) canevas->change_mode(k + 1);
      modes[k]->value(modes[k] == w ? 1 : 0);
    }
  } else if (w == bouton_check) {
    canevas->check_grafcet();
  }
  // Every widget except Quit keeps the loop running.
  return true;
}
