// The paged text viewer: a modal window over lines in the viewer's line
// language, with paging, a text file and a PDF file opened in a viewer.
#ifndef QOR_FORMSPP_AFFICHEUR_H
#define QOR_FORMSPP_AFFICHEUR_H

#include <list>
#include <string>

#include <FL/forms.H>

#include "formspp_afficheur_filtres.h"

class OFD_afficheur {
  int english;  // 0: French labels and messages
  int page;
  OFD_afficheur_filtre_affichage* filtre_affichage;
  OFD_afficheur_filtre_impression* filtre_impression;
  OFD_afficheur_filtre_texte* filtre_texte;
  std::string commande_visualiseur;
  Fl_Window* window;
  Fl_Window* parent;
  Fl_FormsText* titre;
  Fl_FormsText* label_page;
  Fl_Browser* browser;
  Fl_Widget* precedente;
  Fl_Widget* suivante;
  Fl_Widget* annuler;
  Fl_Widget* bouton_pdf;
  Fl_Widget* bouton_texte;
  Fl_Input* champ_page;
  Fl_Widget* aller;

  void libere_filtres();
  void boucle(std::string* lines, int count, const std::string& title, const std::string& viewer);
  // Runs the program on the file and waits for it; false (with a message)
  // when it could not be started.
  bool lance(const std::string& program, const char* file);
  std::string texte(const char* french, const char* english_text) const;

 public:
  OFD_afficheur(Fl_Window* parent, int english);
  ~OFD_afficheur();
  OFD_afficheur(const OFD_afficheur&) = delete;
  OFD_afficheur& operator=(const OFD_afficheur&) = delete;

  void activation(std::string* lines, int count, const std::string& title, const std::string& viewer);
  void activation(std::list<std::string>& lines, const std::string& title, const std::string& viewer);

  void visu_page();
  void page_precedente();
  void page_suivante();
  void page_numero(int p);
  void fichier_texte();
  void fichier_pdf();
  void imprime_tmp_pdf();
  void imprime_tmp_ps();
};

#endif
