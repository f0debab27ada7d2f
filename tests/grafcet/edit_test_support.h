// Helpers for the editing and routing tests: building small charts,
// polylines from value lists, chart comparison and the consistency check
// of the three views of every connection.
#ifndef QOR_TEST_EDIT_SUPPORT_H
#define QOR_TEST_EDIT_SUPPORT_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gt_norm.h"

namespace edit_test {

// Copies the polyline's coordinates into a vector so tests can compare them with EXPECT_EQ.
inline std::vector<long> vals(const tpe_graphique& p)
{
  return std::vector<long>(p.coords.begin(), p.coords.end());
}

// Builds a polyline from a flat list of values, the reverse of vals.
inline tpe_graphique poly(std::initializer_list<long> v)
{
  tpe_graphique p;
  p.coords.assign(v);
  return p;
}

// Appends a step of type 2 at the given cell and returns nb_etapes - 1, which callers use as its
// index.
inline int add_step(tpen_fichier& f, int numero, int x, int y)
{
  tpen_etape e(2, numero, x, y, nullptr);
  f.add_fin_etape(e);
  return f.nb_etapes - 1;
}

inline int add_transition(tpen_fichier& f, int numero, int x, int y)
{
  tpen_transition t(x, y, numero);
  // The condition "1" is accepted by expression_valide on any chart.
  t.receptivite = "1";
  f.add_fin_transition(t);
  return f.nb_transitions - 1;
}

// The i-th branch (from 0) of link l.
inline const lien_graphique_elem& branch(const tpen_fichier& f, int l, int i)
{
  // Precondition: i is below the number of branches of link l.
  std::list<lien_graphique_elem>::const_iterator it = f.table_liens[l].liste_liens_elem.begin();
  std::advance(it, i);
  return *it;
}

// Formats a set as "{1 2 }", each value followed by a blank, for failure messages.
inline std::string sets_text(const std::set<int>& s)
{
  std::ostringstream o;
  o << '{';
  for (int v : s)
    o << v << ' ';
  o << '}';
  return o.str();
}

// Same counts, steps, transitions (every field) and links.
inline ::testing::AssertionResult same_chart(const tpen_fichier& a, const tpen_fichier& b)
{
  // Counts come first so that the index loops below stay inside both charts' tables.
  if (a.nb_etapes != b.nb_etapes || a.nb_transitions != b.nb_transitions ||
      a.nb_liens != b.nb_liens || a.nb_outputs != b.nb_outputs)
    return ::testing::AssertionFailure()
           << "counts differ: " << a.nb_etapes << '/' << a.nb_transitions << '/' << a.nb_liens
           << " vs " << b.nb_etapes << '/' << b.nb_transitions << '/' << b.nb_liens;
  for (int i = 0; i < a.nb_etapes; ++i)
    if (a.table_etapes[i] != b.table_etapes[i])
      return ::testing::AssertionFailure() << "step " << i << " differs";
  for (int i = 0; i < a.nb_transitions; ++i) {
    const tpen_transition& x = a.table_transitions[i];
    const tpen_transition& y = b.table_transitions[i];
    if (x.receptivite != y.receptivite || x.x != y.x || x.y != y.y || x.numero != y.numero ||
        x.ens_pre != y.ens_pre || x.ens_post != y.ens_post)
      return ::testing::AssertionFailure() << "transition " << i << " differs";
  }
  for (int i = 0; i < a.nb_liens; ++i)
    if (a.table_liens[i] != b.table_liens[i])
      return ::testing::AssertionFailure() << "link " << i << " differs";
  return ::testing::AssertionSuccess();
}

// The three views of every connection agree, every index is valid, every
// link is a transition branch followed by distinct step branches, and each
// transition has at most one convergence and one divergence.
inline ::testing::AssertionResult consistent(const tpen_fichier& f)
{
  const int ns = f.nb_etapes, nt = f.nb_transitions;
  // Step side first: every transition a step lists must list the step back, post against pre and
  // pre against post.
  for (int s = 0; s < ns; ++s) {
    const tpen_etape& e = f.table_etapes[s];
    for (int t : e.ens_post)
      if (t < 0 || t >= nt || !f.table_transitions[t].ens_pre.count(s))
        return ::testing::AssertionFailure() << "step " << s << " post " << t;
    for (int t : e.ens_pre)
      if (t < 0 || t >= nt || !f.table_transitions[t].ens_post.count(s))
        return ::testing::AssertionFailure() << "step " << s << " pre " << t;
  }
  // Then the transition side, so an entry present on one side only fails from whichever side holds
  // it.
  for (int t = 0; t < nt; ++t) {
    const tpen_transition& tr = f.table_transitions[t];
    for (int s : tr.ens_pre)
      if (s < 0 || s >= ns || !f.table_etapes[s].ens_post.count(t))
        return ::testing::AssertionFailure() << "transition " << t << " pre " << s;
    for (int s : tr.ens_post)
      if (s < 0 || s >= ns || !f.table_etapes[s].ens_pre.count(t))
        return ::testing::AssertionFailure() << "transition " << t << " post " << s;
  }
  // Per transition, the index of its convergence and of its divergence link, -1 for none.
  std::vector<int> conv(static_cast<std::size_t>(nt), -1), div(static_cast<std::size_t>(nt), -1);
  for (int l = 0; l < f.nb_liens; ++l) {
    const lien_graphique& k = f.table_liens[l];
    if (k.nombre_sousliens() < 2)
      return ::testing::AssertionFailure() << "link " << l << " has fewer than 2 branches";
    const lien_graphique_elem& first = k.liste_liens_elem.front();
    if (first.type_souslien != 1 || first.ident < 0 || first.ident >= nt)
      return ::testing::AssertionFailure() << "link " << l << " does not start at a transition";
    if (k.type_lien != 0 && k.type_lien != 1)
      return ::testing::AssertionFailure() << "link " << l << " kind " << k.type_lien;
    // type_lien 1 is a convergence, matched against the transition's ens_pre; 0 is a divergence,
    // matched against ens_post.
    std::vector<int>& owner = k.type_lien == 1 ? conv : div;
    if (owner[static_cast<std::size_t>(first.ident)] >= 0)
      return ::testing::AssertionFailure() << "transition " << first.ident << " has two links";
    owner[static_cast<std::size_t>(first.ident)] = l;
    const std::set<int>& expected = k.type_lien == 1
                                        ? f.table_transitions[first.ident].ens_pre
                                        : f.table_transitions[first.ident].ens_post;
    std::set<int> seen;
    // The first branch is the transition, already checked; only the ones after it are step
    // branches.
    bool head = true;
    for (const lien_graphique_elem& e : k.liste_liens_elem) {
      if (head) {
        head = false;
        continue;
      }
      if (e.type_souslien != 0 || e.ident < 0 || e.ident >= ns || !seen.insert(e.ident).second)
        return ::testing::AssertionFailure() << "link " << l << " bad step branch " << e.ident;
      // Step branches run in direction 3 in a convergence and 2 in a divergence.
      const int want = k.type_lien == 1 ? 3 : 2;
      if (e.sens_souslien != want)
        return ::testing::AssertionFailure() << "link " << l << " direction " << e.sens_souslien;
    }
    // For example a transition with ens_pre {1, 2} needs one convergence link whose branches are
    // the transition, then steps 1 and 2 in any order, each with direction 3.
    if (seen != expected)
      return ::testing::AssertionFailure() << "link " << l << " steps " << sets_text(seen)
                                           << " but sets say " << sets_text(expected);
  }
  // A transition with steps before it must own a convergence link and one with steps after it a
  // divergence link; an unconnected transition needs neither.
  for (int t = 0; t < nt; ++t) {
    const tpen_transition& tr = f.table_transitions[t];
    if (!tr.ens_pre.empty() && conv[static_cast<std::size_t>(t)] < 0)
      return ::testing::AssertionFailure() << "transition " << t << " has no convergence";
    if (!tr.ens_post.empty() && div[static_cast<std::size_t>(t)] < 0)
      return ::testing::AssertionFailure() << "transition " << t << " has no divergence";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace edit_test

#endif
