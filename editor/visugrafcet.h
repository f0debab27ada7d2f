// The canvas: the editor's view of one open chart (the chart by value, zoom,
// scroll offsets, edit mode, highlight and pending link state) and the sheet
// widget that hands the toolkit's drawing and mouse events to it.
#ifndef QOR_VISUGRAFCET_H
#define QOR_VISUGRAFCET_H

#include <string>

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "formspp_sheet.h"
#include "gt_norm.h"

class visugrafcet;

// The drawing sheet widget: draws and forwards mouse events to its canvas.
class OFL_feuille : public Fl_Widget {
 public:
  int active;
  visugrafcet* owner;

  OFL_feuille(int x, int y, int w, int h, const char* label);
  ~OFL_feuille() override;
  void desactivate();
  void draw() override;
  int handle(int event) override;
};

class visugrafcet {
 public:
  tpen_fichier grafcet;       // the chart
  int couleur_fond;           // background colour, 49
  int zoom;                   // pixels per grid cell
  int decalage_x;             // horizontal scroll offset, pixels
  int decalage_y;             // vertical scroll offset, pixels
  OFL_feuille* feuille;       // sheet widget, null until attached
  Fl_Window* fenetre;         // parent window
  OFL_vision_sheet vision;    // clipped drawing surface
  int type_surligne;          // highlighted kind: 0 none, 1 step, 2 transition, 3 link
  int ident_surligne;         // highlighted index
  int branche_surligne;       // link: 0 the junction bar, k the k-th branch
  int segment_surligne;       // branch: 1-based segment under the pointer
  int type_source;            // pending link source: 0 none, 1 step, 2 transition
  int ident_source;           // pending link source index
  int mode;                   // 1 Ins, 2 Edit, 3 Mov, 4 Del
  int insertion_etape;        // 1: the next insertion is a step
  int numero_etape;           // highest step number in use
  int numero_transition;      // highest transition number in use
  int pointeur_x;             // where the last hover, press or drag was
  int pointeur_y;

  visugrafcet();
  explicit visugrafcet(tpen_fichier& chart);  // takes the chart's contents over
  ~visugrafcet();
  visugrafcet(const visugrafcet&) = delete;
  visugrafcet& operator=(const visugrafcet&) = delete;

  // attachment
  Fl_Widget* fl_add_visugrafcet(Fl_Window* window, int x, int y, int w, int h, unsigned colour,
                                int zoom);
  void fl_sup_visugrafcet();
  Fl_Widget* fl_xforms_objet();
  void desactivate();

  // setters, drawing nothing
  void change_scale(int zoom);
  void xforms_hslide(int offset);
  void xforms_vslide(int offset);
  void change_mode(int mode);

  static int scale2font_size(int zoom);
  static int g_max(int a, int b);

  // drawing and hit tests
  void xforms_draw();
  void xforms_redraw(int zoom);
  void step_xforms_draw(int step, unsigned colour);
  void actions_xforms_draw(int step, unsigned colour);
  void trans_xforms_draw(int transition, unsigned colour);
  void lien_xforms_draw(int link, int with_branches, unsigned colour);
  void line_xforms_draw(const tpe_graphique& polyline, int kind, int direction);
  void step_xforms_undraw(int step);
  void trans_xforms_undraw(int transition);
  void lien_xforms_undraw(int link);
  void actions_xforms_undraw(int step);
  int step_xforms_highlight(int step, int px, int py);
  int trans_xforms_highlight(int transition, int px, int py);
  int lien_xforms_highlight(int link, int* segment, int px, int py);
  int subline_xforms_highlight(const tpe_graphique& polyline, int px, int py);
  void xforms_unhighlight();

  // mouse editing
  void motion(int px, int py);
  void push(int px, int py);
  void drag(int px, int py);
  void release(int px, int py);
  void step_xforms_move(int step, int px, int py);
  void trans_xforms_move(int transition, int px, int py);
  void lien_xforms_move(int link, int px, int py);
  void souslien_xforms_move(int link, int branch, int segment, int px, int py);

  // files
  // 1 when the file was written; on failure the old file is untouched and
  // message says why.
  int sauve(const std::string& name, const std::string& module, std::string* message = nullptr);
  // The chart as a PDF drawing (page type 0, 1 or 2) in name with ".pdf"
  // appended unless it ends so; 1 when written, as sauve.
  int exporte(const std::string& name, int page_type, std::string* message = nullptr);

  // declarations
  int inputs_handling();
  int outputs_handling();
  int assertions_handling();

  // check report
  void check_grafcet();
  std::string check_report();

  // 1 when the parent window is shown and made current for drawing.
  bool drawable();
};

// The name made a valid module word of a chart file: characters other than
// letters, digits and '_' become '_'; an empty, all-digit or keyword name
// gets the prefix "g_".
std::string mot_gt_valide(const std::string& name);

// Loads a chart file; a new canvas the caller owns, or null. When error is
// given it receives 1 for a missing file, 2 for one that does not parse
// (cause then receives the errno value that kept its log from being written,
// or 0), 3 for one that cannot be read (cause receives the errno value), 4
// for an empty file and 5 for a name that leads to no regular file (a FIFO,
// a device, a socket), which is not read.
visugrafcet* parse_visugrafcet(const std::string& name, int* error = nullptr,
                               int* cause = nullptr);

#endif
