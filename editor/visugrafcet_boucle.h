// The polled loop that every editor dialog runs.
#ifndef QOR_VISUGRAFCET_BOUCLE_H
#define QOR_VISUGRAFCET_BOUCLE_H

#include <functional>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>

// Shows the window modal under the pointer with the title and polls the
// forms queue until ok or cancel comes out of it; a window closed from its
// title bar counts as cancel. Every other widget goes to other, when given.
// The window is hidden before the button is returned.
Fl_Widget* boucle_dialogue(Fl_Window* window, const char* title, Fl_Widget* ok, Fl_Widget* cancel,
                           const std::function<void(Fl_Widget*)>& other = nullptr);

// Removes the selected line of a list; nothing when none is selected.
void supprime_ligne_choisie(Fl_Browser* list);

#endif
