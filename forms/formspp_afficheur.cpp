// The paged text viewer window.
#include "formspp_afficheur.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>

#include "Stringpp_numbers.h"
#include "formspp.h"
#include "formspp_commande.h"
#include "g_time.h"

namespace {

// A browser line holds at most this many characters, prefix included.
const std::string::size_type longueur_ligne_max = 160;

// Gives the button label font 8 at size 14. Every button of the viewer is made here, so they all
// share one look.
Fl_Widget* bouton(int x, int y, int w, int h, const char* label) {
  Fl_Button* b = fl_add_button(0, x, y, w, h, label);
  b->labelfont(8);
  b->labelsize(14);
  return b;
}

}  // namespace

// Builds every widget once, while the window is the current group, and fl_end_form closes that
// group. The filters stay null until boucle runs, so visu_page and the page buttons do nothing
// before then.
OFD_afficheur::OFD_afficheur(Fl_Window* parent_window, int english_labels)
    : english(english_labels),
      page(0),
      filtre_affichage(nullptr),
      filtre_impression(nullptr),
      filtre_texte(nullptr),
      commande_visualiseur(),
      window(nullptr),
      parent(parent_window),
      titre(nullptr),
      label_page(nullptr),
      browser(nullptr),
      precedente(nullptr),
      suivante(nullptr),
      annuler(nullptr),
      bouton_pdf(nullptr),
      bouton_texte(nullptr),
      champ_page(nullptr),
      aller(nullptr) {
  const bool en = english != 0;
  window = new Fl_Window(920, 700);
  window->box(FL_NO_BOX);
  // The window draws no box of its own, so this raised box behind all the widgets gives it its
  // background.
  new Fl_Box(FL_UP_BOX, 0, 0, 930, 700, "");
  browser = new Fl_Browser(10, 50, 910, 570);
  browser->box(FL_DOWN_BOX);
  browser->type(FL_HOLD_BROWSER);
  browser->color(49);
  browser->labelfont(8);
  titre = fl_add_Stext(FL_NO_BOX, 280, 20, 310, 20, "");
  titre->align(FL_ALIGN_INSIDE);
  titre->labelfont(1);
  titre->labelsize(14);
  label_page = fl_add_Stext(FL_NO_BOX, 80, 20, 120, 20, "");
  label_page->align(FL_ALIGN_LEFT);
  suivante = bouton(300, 630, 120, 20, en ? "next page" : "page suivante");
  precedente = bouton(300, 660, 120, 20, en ? "previous page" : "page precedente");
  annuler = bouton(40, 630, 90, 50, en ? "CANCEL" : "ANNULER");
  bouton_pdf = bouton(500, 630, 100, 50, en ? "pdf file" : "fichier pdf");
  bouton_texte = bouton(750, 630, 100, 50, en ? "text file" : "fichier texte");
  champ_page = new Fl_Input(150, 645, 40, 20, "");
  // This unlabelled button jumps to the page number typed in champ_page.
  aller = bouton(190, 645, 20, 20, "");
  fl_end_form();
}

OFD_afficheur::~OFD_afficheur() {
  // The filters are freed first. Deleting the window then deletes the widgets it holds as
  // children.
  libere_filtres();
  delete window;
}

std::string OFD_afficheur::texte(const char* french, const char* english_text) const {
  // Any nonzero english flag picks the English text.
  return english ? english_text : french;
}

void OFD_afficheur::libere_filtres() {
  delete filtre_affichage;
  delete filtre_impression;
  delete filtre_texte;
  filtre_affichage = nullptr;
  filtre_impression = nullptr;
  filtre_texte = nullptr;
}

// The parent is greyed out for as long as the modal loop runs and is re-enabled afterwards. That
// also happens when lines is null and nothing is shown.
void OFD_afficheur::activation(std::string* lines, int count, const std::string& title,
                               const std::string& viewer) {
  if (parent) parent->deactivate();
  if (lines) boucle(lines, count, title, viewer);
  if (parent) parent->activate();
}

void OFD_afficheur::activation(std::list<std::string>& lines, const std::string& title,
                               const std::string& viewer) {
  if (parent) parent->deactivate();
  // The filters take a pointer and an int count, so the list is copied into a plain array. An
  // empty list, or one longer than INT_MAX, shows nothing. The copy is freed only after boucle,
  // which has already dropped the filters pointing into it.
  if (!lines.empty() && lines.size() <= static_cast<std::size_t>(INT_MAX)) {
    const int count = static_cast<int>(lines.size());
    std::string* copy = new std::string[lines.size()];
    int i = 0;
    for (const std::string& l : lines) copy[i++] = l;
    boucle(copy, count, title, viewer);
    delete[] copy;
  }
  if (parent) parent->activate();
}

void OFD_afficheur::boucle(std::string* lines, int count, const std::string& title,
                           const std::string& viewer) {
  // All three filters get the same pointer and count, and a negative count is treated as no lines.
  if (count < 0) count = 0;
  commande_visualiseur = viewer;
  page = 0;
  // Drops the filters from an earlier call before new ones replace them.
  libere_filtres();
  filtre_affichage = new OFD_afficheur_filtre_affichage(lines, count);
  filtre_impression = new OFD_afficheur_filtre_impression(lines, count);
  filtre_texte = new OFD_afficheur_filtre_texte(lines, count);

  visu_page();
  fl_set_object_Slabel(titre, title, 81);
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, "");
  for (;;) {
    // Polling loop. Fl::check handles pending events without blocking. readqueue returns a widget
    // that was activated, or null. The short sleep keeps the loop from spinning at full speed.
    Fl::check();
    Fl_Widget* got = Fl::readqueue();
    usleep(1000);
    if (got == precedente) {
      page_precedente();
    } else if (got == suivante) {
      page_suivante();
    } else if (got == bouton_pdf) {
      fichier_pdf();
    } else if (got == bouton_texte) {
      fichier_texte();
    } else if (got == aller) {
      // The field is 1-based and page is 0-based, so typing 3 asks for page 2. The range test
      // keeps the cast to int exact, and page_numero rejects pages that do not exist.
      const long p = Stol(champ_page->value() ? champ_page->value() : "") - 1;
      if (p >= INT_MIN && p <= INT_MAX) page_numero(static_cast<int>(p));
    }
    // Leaves on CANCEL, or when the window has been closed some other way.
    if (got == annuler || !window->shown()) break;
  }
  window->hide();
  // the filters point into the caller's lines
  libere_filtres();
}

void OFD_afficheur::visu_page() {
  if (!filtre_affichage) return;
  // The filter ends each line with a newline, so the split below takes every line. Each browser
  // line is cut to 160 characters.
  const std::string text = filtre_affichage->visu_page(page);
  browser->clear();
  std::string::size_type pos = 0;
  for (;;) {
    const std::string::size_type end = text.find('\n', pos);
    if (end == std::string::npos) break;
    fl_add_browser_Sline(browser, text.substr(pos, std::min(end - pos, longueur_ligne_max)));
    pos = end + 1;
  }
  browser->show();
  // nb_pages returns the index of the last page, so 1 is added to get the count. For example, 154
  // counted lines give nb_pages 1, shown as "page 1 / 2".
  fl_set_object_Slabel(label_page,
                       "page " + unslong2S(static_cast<unsigned long>(page) + 1) + " / " +
                           unslong2S(static_cast<unsigned long>(filtre_affichage->nb_pages()) + 1) + "    ",
                       25);
  fl_set_Sinput(champ_page, unslong2S(static_cast<unsigned long>(page) + 1));
}

void OFD_afficheur::page_precedente() {
  if (page > 0) {
    page--;
    visu_page();
  }
}

void OFD_afficheur::page_suivante() {
  // Because nb_pages is the index of the last page, page may step up to it and no further.
  if (filtre_affichage && page < filtre_affichage->nb_pages()) {
    page++;
    visu_page();
  }
}

void OFD_afficheur::page_numero(int p) {
  // Accepts only 0 through the last page index, so a negative or too-large number typed by the
  // user leaves the page unchanged.
  if (filtre_affichage && p >= 0 && p <= filtre_affichage->nb_pages()) {
    page = p;
    visu_page();
  }
}

void OFD_afficheur::fichier_texte() {
  if (!filtre_texte) return;
  // Writes tmp.txt in the working folder and replaces any earlier file. An alert is shown when the
  // open fails, or when the stream reports failure after closing.
  std::fstream file("tmp.txt", std::ios::out | std::ios::trunc);
  bool written = file.is_open();
  if (written) {
    filtre_texte->imprime(file);
    file.close();
    written = !file.fail();
  }
  if (!written) {
    fl_show_Salert(texte("impossible d'ecrire le fichier tmp.txt", "cannot write tmp.txt file"));
    return;
  }
  fl_show_Smessages(texte("generation du fichier tmp.txt", "generation of tmp.txt file"));
}

void OFD_afficheur::fichier_pdf() {
  if (!filtre_impression) return;
  // Same checks as fichier_texte, but for tmp.pdf. On success the file is either announced or,
  // when a viewer command was given, opened in it.
  std::fstream file("tmp.pdf", std::ios::out | std::ios::trunc);
  bool written = file.is_open();
  if (written) {
    filtre_impression->imprime_pdf(file);
    file.close();
    written = !file.fail();
  }
  if (!written) {
    fl_show_Salert(texte("impossible d'ecrire le fichier tmp.pdf", "cannot write tmp.pdf file"));
    return;
  }
  if (commande_visualiseur.empty())
    fl_show_Smessages(texte("generation du fichier tmp.pdf", "generation of tmp.pdf file"));
  else
    imprime_tmp_pdf();
}

bool OFD_afficheur::lance(const std::string& program, const char* file) {
  // A result of 0 means success, and ENOENT gets its own "not found" message. Any other error
  // number gets the generic one.
  const int err = formspp_lance_programme(program, {file});
  if (err == 0) return true;
  if (err == ENOENT)
    fl_show_Salert(texte("programme introuvable : ", "program not found: ") + program);
  else
    fl_show_Salert(texte("impossible de lancer ", "cannot run ") + program);
  return false;
}

// A file that no program could show is kept.
void OFD_afficheur::imprime_tmp_pdf() {
  // The file is removed only once the viewer has run.
  if (lance(commande_visualiseur, "tmp.pdf")) std::remove("tmp.pdf");
}

void OFD_afficheur::imprime_tmp_ps() {
  // Same as imprime_tmp_pdf, using ghostview on tmp.ps.
  if (lance("ghostview", "tmp.ps")) std::remove("tmp.ps");
}
