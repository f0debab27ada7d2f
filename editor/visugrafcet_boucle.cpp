/*
 * Runs the polled, modal dialog loop that every editor dialog shares, and removes a browser's
 * selected line.
 */
#include "visugrafcet_boucle.h"

#include <FL/Fl.H>
#include <FL/forms.H>

#include "g_time.h"

Fl_Widget* boucle_dialogue(Fl_Window* window, const char* title, Fl_Widget* ok, Fl_Widget* cancel,
                           const std::function<void(Fl_Widget*)>& other) {
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, title);
  Fl_Widget* w = nullptr;
  do {
    Fl::check();
    w = Fl::readqueue();
    // A window closed from its title bar ends the loop as cancel.
    if (!window->shown()) w = cancel;
    usleep(1000);
    if (w && w != ok && w != cancel && other) other(w);
  } while (w != ok && w != cancel);
  window->hide();
  return w;
}

void supprime_ligne_choisie(Fl_Browser* list) {
  const int selected = list->value();
  if (selected > 0) list->remove(selected);
}
