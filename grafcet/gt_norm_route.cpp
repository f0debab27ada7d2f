// Link routing: end rules of a polyline, the routes of new branches, the
// refit of a branch after its element or its bar moved, and segment drags.
// Polylines may come from files in any shape: a value that is missing reads
// as 0 and a write to it is skipped.
#include <climits>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

#include "gt_norm.h"

namespace {

// a + b, clamped to the range of long
long add_sat(long a, long b)
{
  long r = 0;
  // Overflow is only possible when both operands have the same sign, so the sign of b tells which
  // limit was passed. For example, add_sat(LONG_MAX, 10) gives LONG_MAX.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? LONG_MAX : LONG_MIN;
  return r;
}

// 20 link units per grid cell
long cell(int v) { return 20L * v; }

// Random access to the values of a polyline, bounded on both sides. Short
// polylines (all that routing builds) stay off the heap.
class values {
public:
  // Up to 16 values are copied into the inline buffer. A longer list goes into big_, and p_ is
  // pointed at that vector's data.
  explicit values(const std::list<long>& l) : n_(static_cast<long>(l.size()))
  {
    if (n_ > small_size) {
      big_.assign(l.begin(), l.end());
      p_ = big_.data();
    } else {
      long* q = small_;
      for (long v : l)
        *q++ = v;
    }
  }
  // p_ may point into this object's own small_ buffer, so a memberwise copy would leave the copy
  // reading and writing the source's storage.
  values(const values&) = delete;
  values& operator=(const values&) = delete;

  long n() const { return n_; }

  // An index outside the polyline reads as 0, as the file-level rule says.
  long get(long i) const { return (i >= 0 && i < n_) ? p_[i] : 0; }

  // A write outside the polyline is dropped rather than growing it.
  void set(long i, long x)
  {
    if (i >= 0 && i < n_)
      p_[i] = x;
  }

  // Writes the values back in list order. This relies on the list still holding the same n_
  // elements it held at construction.
  void store(std::list<long>& l) const
  {
    const long* q = p_;
    for (long& x : l)
      x = *q++;
  }

private:
  static const long small_size = 16;
  long n_;
  long small_[small_size];
  std::vector<long> big_;
  // Defaults to the inline buffer; the constructor repoints it at big_ only for long polylines.
  long* p_ = small_;
};

// column of the detour around a first step on the wrong side of the bar
long detour_column(int tx, int sx)
{
  // Gives the column one cell left of the step when the step lies more than one cell right of the
  // transition, and otherwise one cell left of the transition. For example, tx=2, sx=5 gives
  // cell(5)-20 = 80, while tx=4, sx=5 gives cell(4)-20 = 60.
  return static_cast<long>(tx) + 1 < sx ? cell(sx) - 20 : cell(tx) - 20;
}

void set_points(tpe_graphique& p, std::initializer_list<long> v) { p.coords.assign(v); }

}  // namespace

// ------------------------------------------------------------- end rules

void tpe_graphique::update_last_x_and_co(long x)
{
  values c(coords);
  long n = c.n();
  // With one point only, its x moves. With two points, both move, so the segment stays vertical.
  // With three or more points, the last point and the one before it move (for 8 values: indices 4
  // and 6). Odd counts below 6, and empty lists, return without storing.
  if (n == 2) {
    c.set(0, x);
  } else if (n == 4) {
    c.set(0, x);
    c.set(2, x);
  } else if (n >= 6) {
    c.set(n - 4, x);
    c.set(n - 2, x);
  } else {
    return;
  }
  c.store(coords);
}

void tpe_graphique::update_first_x_and_co(long x)
{
  values c(coords);
  // The first point's x always moves, and the second point's x follows when the list has an index
  // 2, keeping the first segment vertical.
  c.set(0, x);
  if (c.n() >= 3)
    c.set(2, x);
  c.store(coords);
}

void tpe_graphique::update_first_y_and_co(long y, int direction)
{
  values c(coords);
  c.set(1, y);
  // The first bend (indices 3 and 5) exists only with more than four values. For example, with
  // y=100, direction 3 and coords[3]=95, the bend limit is 90 and both indices become 90.
  if (c.n() > 4) {
    // the first bend keeps 10 units from the bar, on the element's side
    if (direction == 3) {
      long bend = add_sat(y, -10);
      if (c.get(3) > bend) {
        c.set(3, bend);
        c.set(5, bend);
      }
    } else {
      long bend = add_sat(y, 10);
      if (c.get(3) < bend) {
        c.set(3, bend);
        c.set(5, bend);
      }
    }
  }
  c.store(coords);
}

void tpe_graphique::update_last_y_and_co(long y, int direction)
{
  values c(coords);
  long n = c.n();
  // On an empty list n-1 is -1, so the write is skipped.
  c.set(n - 1, y);
  if (n > 4) {
    // the last bend keeps 20 units from the element, on the bar's side
    if (direction == 2) {
      // For 8 values, y=200, direction 2 and coords[5]=190, the limit is 180 and indices 5 and 3
      // become 180. The bend is only pulled back, never pushed out.
      long bend = add_sat(y, -20);
      if (c.get(n - 3) > bend) {
        c.set(n - 3, bend);
        c.set(n - 5, bend);
      }
    } else {
      long bend = add_sat(y, 20);
      if (c.get(n - 3) < bend) {
        c.set(n - 3, bend);
        c.set(n - 5, bend);
      }
    }
  }
  c.store(coords);
}

// ------------------------------------------------------------ segment drag

int tpe_graphique::update_segment(int seg, long x, long y, long element_y, int element_kind,
                                  int direction)
{
  values c(coords);
  long n = c.n();
  if (n < 4) {
    std::cerr << "in tpe_graphique::update_segment(int seg, long x,long y)" << std::endl;
    std::cerr << "   error: less than 2 points !" << std::endl;
    return 0;
  }
  // Segment seg needs points seg-1 and seg, that is 2*seg+2 values. For example, seg=3 needs at
  // least 8 values.
  if (n < 2L * seg + 2) {
    std::cerr << "in tpe_graphique::update_segment(int seg, long x,long y)" << std::endl;
    std::cerr << "   error: not enough points !" << std::endl;
    return 0;
  }
  if (seg < 1)
    return 0;  // segments are numbered from 1
  // segment seg joins point seg - 1 (a) and point seg (b)
  long ax = 2L * (seg - 1), ay = ax + 1, bx = 2L * seg, by = bx + 1;
  // A vertical segment can only slide sideways: both of its x values take the new x, and y is
  // ignored. A drag that does not move it reports 0.
  if (c.get(ax) == c.get(bx)) {
    if (x == c.get(ax))
      return 0;
    c.set(ax, x);
    c.set(bx, x);
    c.store(coords);
    return 1;
  }
  if (c.get(ay) != c.get(by))
    return 1;  // slanted: left as it is
  if (y == c.get(ay))
    return 0;
  // The dragged horizontal must stay beyond the element: 14 units for a step (kind 0) and 4 for a
  // transition. For example, with element_y=200, a step and direction 3, y must exceed 214. With
  // directions other than 2 and 3 the drag is never applied.
  long clearance = element_kind == 0 ? 14 : 4;
  bool clear = false;
  if (direction == 3)
    clear = y > add_sat(element_y, clearance);
  else if (direction == 2)
    clear = y < add_sat(element_y, -clearance);
  if (clear) {
    c.set(ay, y);
    c.set(by, y);
    c.store(coords);
  }
  // It still reports 1 when the new y is refused, so the caller treats the drag as handled.
  return 1;
}

int lien_graphique_elem::update_deplacements(int seg, long x, long y)
{
  // The last point is the end at the reached element (the refit sets it to the element's cell), so
  // its y serves as the element's y.
  return line.update_segment(seg, x, y, line.last_y(), type_souslien, sens_souslien);
}

void lien_graphique::update_deplacements_souslien(int k, int seg, long x, long y)
{
  // k counts branches from 1.
  if (k < 1 || k > nombre_sousliens())
    return;
  std::list<lien_graphique_elem>::iterator it = liste_liens_elem.begin();
  std::advance(it, k - 1);
  // The drag runs on a copy, and the copy replaces the branch only when the drag reports 1. A
  // return of 0 discards it.
  lien_graphique_elem copy(*it);
  if (copy.update_deplacements(seg, x, y) == 1)
    *it = std::move(copy);
}

// --------------------------------------------------------- refit of a branch

void lien_graphique_elem::update_last_y(long y, int single)
{
  if (sens_souslien != 2 && sens_souslien != 3) {
    std::cerr << "PROBLEME SUR LIEN" << std::endl;
    return;
  }
  // The first point is the end on the link's bar.
  const long x0 = line.first_x();
  const long j = line.first_y();
  const bool down = sens_souslien == 2;
  // For direction 2 the element must lie at or below the bar; for direction 3 it must lie strictly
  // above it.
  const bool proper = down ? y >= j : y < j;
  // Two points or fewer: a proper position only moves the end's y. Otherwise the line is rebuilt
  // as a detour through the column 20 units left of x0.
  if (line.nb_coords() <= 4) {
    if (proper) {
      line.update_last_y_and_co(y, sens_souslien);
      return;
    }
    // detour around the element, built from the first point
    const long side = add_sat(x0, -20);
    if (down) {
      const long end_bend = add_sat(y, -20);
      // For example, with x0=100, j=200 and y=160, direction 2 and single set, the points become
      // (80,200),(80,140),(100,140),(100,160). In the non-single form the line first leaves the
      // bar vertically: 10 units for direction 2, 20 units for direction 3.
      if (single)
        set_points(line, {side, j, side, end_bend, x0, end_bend, x0, y});
      else
        set_points(line, {x0, j, x0, add_sat(j, 10), side, add_sat(j, 10), side, end_bend, x0,
                          end_bend, x0, y});
    } else {
      const long end_bend = add_sat(y, 20);
      if (single)
        set_points(line, {side, j, side, end_bend, x0, end_bend, x0, y});
      else
        set_points(line, {x0, j, x0, add_sat(j, -20), side, add_sat(j, -20), side, end_bend, x0,
                          end_bend, x0, y});
    }
    return;
  }
  // A longer detour that is no longer needed collapses to a straight vertical at the element's x.
  if (proper) {
    const long last = line.last_x();
    set_points(line, {last, j, last, y});
    return;
  }
  line.update_last_y_and_co(y, sens_souslien);
}

int lien_graphique_elem::update_deplacements(long, long y, int single)
{
  // Only the bar's y is used; x is ignored. An unchanged bar y reports no change.
  if (line.first_y() == y)
    return 0;
  line.update_first_y_and_co(y, sens_souslien);
  // After the bar end moves, the element end is refitted against it, since the element may now lie
  // on the wrong side of the bar.
  update_last_y(line.last_y(), single);
  return 1;
}

int lien_graphique_elem::update_deplacements(tpen_etape* steps, int nb_steps,
                                             tpen_transition* transitions, int nb_transitions,
                                             int single)
{
  long ex = 0, ey = 0;
  // Kind 1 reaches a transition and any other kind reaches a step. ident must index the matching
  // table.
  if (type_souslien == 1) {
    if (transitions == nullptr || ident < 0 || ident >= nb_transitions) {
      std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()" << std::endl;
      return 0;
    }
    ex = cell(transitions[ident].x);
    ey = cell(transitions[ident].y);
  } else {
    if (steps == nullptr || ident < 0 || ident >= nb_steps) {
      std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()" << std::endl;
      return 0;
    }
    ex = cell(steps[ident].x);
    ey = cell(steps[ident].y);
  }
  // The branch already ends on the element's cell, converted to link units.
  if (line.last_x() == ex && line.last_y() == ey)
    return 0;
  // x is set before the y refit because update_last_y reads last_x when it collapses a detour.
  line.update_last_x_and_co(ex);
  update_last_y(ey, single);
  return 1;
}

// ------------------------------------------------------------ link level

void lien_graphique::update_deplacements(long x, long y)
{
  // With at most two branches, a detour starts directly at its side column instead of leaving the
  // bar first.
  const int single = nombre_sousliens() <= 2 ? 1 : 0;
  for (lien_graphique_elem& e : liste_liens_elem)
    e.update_deplacements(x, y, single);
}

int lien_graphique::update_deplacements(tpen_etape* steps, int nb_steps,
                                        tpen_transition* transitions, int nb_transitions)
{
  const int single = nombre_sousliens() <= 2 ? 1 : 0;
  int changed = 0;
  // a branch is left untouched when its refit reports no change, so it can
  // be refitted in place
  for (lien_graphique_elem& e : liste_liens_elem)
    if (e.update_deplacements(steps, nb_steps, transitions, nb_transitions, single) == 1)
      changed = 1;
  return changed;
}

// ------------------------------------------------------------ new branches

void lien_graphique::add_etape_transition_sublink(int s, int sx, int sy, int t, int tx, int ty)
{
  // The link becomes a convergence. Its first branch runs from a bar 10 units above the transition
  // down to the transition, and that bar's y is g.
  type_lien = 1;
  long g = 0;
  if (liste_liens_elem.empty()) {
    tpe_graphique p;
    set_points(p, {cell(tx), cell(ty) - 10, cell(tx), cell(ty)});
    liste_liens_elem.push_back(lien_graphique_elem(1, 2, t, &p));
    g = cell(ty) - 10;
  } else {
    g = mon_y();
  }
  const long x = cell(sx), y = cell(sy);
  tpe_graphique p;
  // A step at or above the bar is joined by a straight vertical. For example, sx=3, sy=5, tx=3,
  // ty=8 gives g=150 and the points (60,150),(60,100).
  if (y <= g) {
    set_points(p, {x, g, x, y});
  } else if (liste_liens_elem.size() == 1) {
    const long d = detour_column(tx, sx);
    const long up = add_sat(g, -10);
    set_points(p, {cell(tx), g, cell(tx), up, d, up, d, y + 20, x, y + 20, x, y});
  } else {
    const long up = add_sat(g, -10);
    set_points(p, {x, g, x, up, x - 20, up, x - 20, y + 20, x, y + 20, x, y});
  }
  liste_liens_elem.push_back(lien_graphique_elem(0, 3, s, &p));
}

void lien_graphique::add_transition_etape_sublink(int t, int tx, int ty, int s, int sx, int sy)
{
  // The mirror of the convergence case: a divergence whose bar lies 10 units below the transition.
  // Its branches head down (direction 2), and a detour passes 20 units above a step that lies
  // above the bar.
  type_lien = 0;
  long g = 0;
  if (liste_liens_elem.empty()) {
    tpe_graphique p;
    set_points(p, {cell(tx), cell(ty) + 10, cell(tx), cell(ty)});
    liste_liens_elem.push_back(lien_graphique_elem(1, 3, t, &p));
    g = cell(ty) + 10;
  } else {
    g = mon_y();
  }
  const long x = cell(sx), y = cell(sy);
  tpe_graphique p;
  if (y >= g) {
    set_points(p, {x, g, x, y});
  } else if (liste_liens_elem.size() == 1) {
    const long d = detour_column(tx, sx);
    const long down = add_sat(g, 10);
    set_points(p, {cell(tx), g, cell(tx), down, d, down, d, y - 20, x, y - 20, x, y});
  } else {
    const long down = add_sat(g, 10);
    set_points(p, {x, g, x, down, x - 20, down, x - 20, y - 20, x, y - 20, x, y});
  }
  liste_liens_elem.push_back(lien_graphique_elem(0, 2, s, &p));
}

// ------------------------------------------------------------ whole chart

int tpen_fichier::update_deplacements_liens()
{
  // A negative count or a null table counts as an empty table.
  const int nt = nb_transitions > 0 && table_transitions != nullptr ? nb_transitions : 0;
  const int ns = nb_etapes > 0 && table_etapes != nullptr ? nb_etapes : 0;
  const int nl = nb_liens > 0 && table_liens != nullptr ? nb_liens : 0;

  // links by transition, built once: convergences and divergences, each a
  // chain through next[] in link order
  std::vector<int> first_conv(static_cast<std::size_t>(nt), -1);
  std::vector<int> first_div(static_cast<std::size_t>(nt), -1);
  std::vector<int> next(static_cast<std::size_t>(nl), -1);
  // The walk runs backwards so that prepending leaves each chain in ascending link order. A link
  // with a valid downstream transition joins only that transition's convergences.
  for (int l = nl - 1; l >= 0; --l) {
    const int down = table_liens[l].trans_aval();
    const int up = table_liens[l].trans_amont();
    if (down >= 0 && down < nt) {
      next[l] = first_conv[down];
      first_conv[down] = l;
    } else if (up >= 0 && up < nt) {
      next[l] = first_div[up];
      first_div[up] = l;
    }
  }

  // a transition with one step straight above (or below) it gets its bar
  // halfway between them
  for (int i = 0; i < nt; ++i) {
    const tpen_transition& tr = table_transitions[i];
    if (tr.ens_pre.size() == 1) {
      const int a = *tr.ens_pre.begin();
      if (a >= 0 && a < ns && table_etapes[a].x == tr.x && table_etapes[a].y <= tr.y) {
        // 10*(ty+sy) is the midpoint of cell(ty) and cell(sy). For example, ty=8 and sy=6 give
        // 140, halfway between 160 and 120.
        const long bar = 10L * (static_cast<long>(tr.y) + table_etapes[a].y);
        for (int l = first_conv[i]; l >= 0; l = next[l])
          table_liens[l].update_mon_y(bar);
      }
    }
    if (tr.ens_post.size() == 1) {
      const int b = *tr.ens_post.begin();
      if (b >= 0 && b < ns && table_etapes[b].x == tr.x && table_etapes[b].y >= tr.y) {
        const long bar = 10L * (static_cast<long>(tr.y) + table_etapes[b].y);
        for (int l = first_div[i]; l >= 0; l = next[l])
          table_liens[l].update_mon_y(bar);
      }
    }
  }

  // The refit runs after every bar has moved. Only this pass decides the returned flag.
  int changed = 0;
  for (int l = 0; l < nl; ++l)
    if (table_liens[l].update_deplacements(table_etapes, ns, table_transitions, nt) == 1)
      changed = 1;
  return changed;
}
