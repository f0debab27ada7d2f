// Editing a chart: connecting steps and transitions, removing connections,
// deleting steps and transitions with renumbering, renumbering actions.
// A connection is held three times: in the step's set, in the transition's
// set and as a step branch in the transition's convergence or divergence.
#include <iostream>
#include <iterator>
#include <utility>

#include "gt_norm.h"

namespace {

bool valid(int i, int n) { return i >= 0 && i < n; }

// true when the link has a step branch reaching s
bool holds_step(const lien_graphique& l, int s)
{
  for (const lien_graphique_elem& e : l.liste_liens_elem)
    if (e.type_souslien == 0 && e.ident == s)
      return true;
  return false;
}

// A link still worth drawing: a transition branch and a step branch at least.
bool drawable(const lien_graphique& l)
{
  bool transition = false, step = false;
  for (const lien_graphique_elem& e : l.liste_liens_elem) {
    if (e.type_souslien == 1)
      transition = true;
    else
      step = true;
  }
  return transition && step;
}

// Drops `removed` from the set and lowers the members above it by one;
// members outside 0 .. count - 1 are dropped. The nodes are reused in place,
// which keeps their order.
void renumber(std::set<int>& members, int removed, int count)
{
  while (!members.empty() && *members.begin() < 0)
    members.erase(members.begin());
  std::set<int>::iterator it = members.lower_bound(removed);
  while (it != members.end()) {
    std::set<int>::iterator next = std::next(it);
    const int v = *it;
    if (v == removed || v >= count) {
      members.erase(it);
    } else {
      std::set<int>::node_type node = members.extract(it);
      node.value() = v - 1;
      members.insert(next, std::move(node));
    }
    it = next;
  }
}

}  // namespace

// ---------------------------------------------------------- link array

// The links array grows by one empty link; returns its index.
static int append_empty_link(lien_graphique*& table, int& n)
{
  const int old_n = n < 0 ? 0 : n;
  lien_graphique* a = new lien_graphique[old_n + 1];
  if (table != nullptr)
    for (int i = 0; i < old_n; ++i)
      a[i] = std::move(table[i]);
  delete[] table;
  table = a;
  n = old_n + 1;
  return old_n;
}

// Link i leaves the array: the later ones move down one place.
static void remove_link(lien_graphique* table, int& n, int i)
{
  for (int k = i; k < n - 1; ++k)
    table[k] = std::move(table[k + 1]);
  if (n > 0 && i < n)
    table[n - 1] = lien_graphique();
  --n;
}

// ---------------------------------------------------------- connecting

void tpen_fichier::add_etape_transition_link(int s, int t)
{
  if (!valid(s, nb_etapes) || !valid(t, nb_transitions))
    return;
  tpen_etape& step = table_etapes[s];
  tpen_transition& tr = table_transitions[t];
  step.ens_post.insert(t);
  tr.ens_pre.insert(s);

  int target = -1;
  for (int l = 0; l < nb_liens; ++l) {
    if (table_liens[l].trans_aval() != t)
      continue;
    if (holds_step(table_liens[l], s))
      return;  // already drawn
    if (target < 0)
      target = l;
  }
  if (target < 0)
    target = append_empty_link(table_liens, nb_liens);
  // the references above stay valid: only the links array was replaced
  table_liens[target].add_etape_transition_sublink(s, step.x, step.y, t, tr.x, tr.y);
}

void tpen_fichier::add_transition_etape_link(int t, int s)
{
  if (!valid(s, nb_etapes) || !valid(t, nb_transitions))
    return;
  tpen_etape& step = table_etapes[s];
  tpen_transition& tr = table_transitions[t];
  step.ens_pre.insert(t);
  tr.ens_post.insert(s);

  int target = -1;
  for (int l = 0; l < nb_liens; ++l) {
    if (table_liens[l].trans_amont() != t)
      continue;
    if (holds_step(table_liens[l], s))
      return;
    if (target < 0)
      target = l;
  }
  if (target < 0)
    target = append_empty_link(table_liens, nb_liens);
  table_liens[target].add_transition_etape_sublink(t, tr.x, tr.y, s, step.x, step.y);
}

// ---------------------------------------------------------- disconnecting

void tpen_fichier::sup_etape_transition_link(int s, int t)
{
  if (!valid(s, nb_etapes) || !valid(t, nb_transitions)) {
    std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE" << std::endl;
    return;
  }
  table_transitions[t].ens_pre.erase(s);
  table_etapes[s].ens_post.erase(t);
  int i = 0;
  while (i < nb_liens) {
    lien_graphique& l = table_liens[i];
    if (l.type_lien == 1) {
      l.sup_etape_transition_sublink(s, t);
      if (l.trans_aval() == -1) {
        remove_link(table_liens, nb_liens, i);
        continue;
      }
    }
    ++i;
  }
}

void tpen_fichier::sup_transition_etape_link(int t, int s)
{
  if (!valid(s, nb_etapes) || !valid(t, nb_transitions)) {
    std::cerr << "ERROR in tpen_fichier::sup_transition_etape_link(): OUT OF RAGE" << std::endl;
    return;
  }
  table_etapes[s].ens_pre.erase(t);
  table_transitions[t].ens_post.erase(s);
  int i = 0;
  while (i < nb_liens) {
    lien_graphique& l = table_liens[i];
    if (l.type_lien == 0) {
      l.sup_transition_etape_sublink(t, s);
      if (l.trans_amont() == -1) {
        remove_link(table_liens, nb_liens, i);
        continue;
      }
    }
    ++i;
  }
}

void tpen_fichier::sup_lien(int link, int k)
{
  if (!valid(link, nb_liens))
    return;
  const lien_graphique& l = table_liens[link];
  if (k < 0 || k > l.nombre_sousliens())
    return;
  // the transition branch stands for the whole link
  bool whole = k == 0;
  int step = -1;
  if (k != 0) {
    const lien_graphique_elem branch = l.liens_elem(k);
    if (branch.type_souslien == 1)
      whole = true;
    else
      step = branch.ident;
  }

  if (l.type_lien == 1) {
    const int t = l.trans_aval();
    if (!whole) {
      sup_etape_transition_link(step, t);
      return;
    }
    const std::set<int> steps = l.etapes_amont();
    for (int s : steps)
      if (s >= 0 && s < nb_etapes)
        sup_etape_transition_link(s, t);
  } else if (l.type_lien == 0) {
    const int t = l.trans_amont();
    if (!whole) {
      sup_transition_etape_link(t, step);
      return;
    }
    const std::set<int> steps = l.etapes_aval();
    for (int s : steps)
      sup_transition_etape_link(t, s);
  }
}

// ---------------------------------------------------------- deleting

// Drops the branches of the given kind (1 transition, anything else a step)
// that reach `removed` or lie outside 0 .. count - 1; a link left without a
// transition branch or without a step branch leaves the array.
static void drop_branches(tpen_fichier& f, int kind, int removed, int count)
{
  int i = 0;
  while (i < f.nb_liens) {
    std::list<lien_graphique_elem>& branches = f.table_liens[i].liste_liens_elem;
    bool dropped = false;
    for (std::list<lien_graphique_elem>::iterator it = branches.begin(); it != branches.end();) {
      const bool of_kind = kind == 1 ? it->type_souslien == 1 : it->type_souslien != 1;
      if (of_kind && (it->ident == removed || it->ident < 0 || it->ident >= count)) {
        it = branches.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
    if (dropped && !drawable(f.table_liens[i])) {
      remove_link(f.table_liens, f.nb_liens, i);
      continue;
    }
    ++i;
  }
}

void tpen_fichier::sup_etape(int i)
{
  if (!valid(i, nb_etapes)) {
    std::cerr << "ERROR in tpen_fichier::sup_etape: out of range" << std::endl;
    return;
  }
  const std::set<int> upstream = table_etapes[i].ens_pre;
  const std::set<int> downstream = table_etapes[i].ens_post;
  std::set<int> both = upstream;
  both.insert(downstream.begin(), downstream.end());
  for (int j : both) {
    if (!valid(j, nb_transitions))
      continue;
    if (upstream.count(j))
      sup_transition_etape_link(j, i);
    if (downstream.count(j))
      sup_etape_transition_link(i, j);
  }
  const int count = nb_etapes;
  drop_branches(*this, 0, i, count);

  for (int k = i; k < nb_etapes - 1; ++k)
    table_etapes[k] = std::move(table_etapes[k + 1]);
  table_etapes[nb_etapes - 1] = tpen_etape();
  --nb_etapes;

  for (int t = 0; t < nb_transitions; ++t) {
    tpen_transition& tr = table_transitions[t];
    renumber(tr.ens_pre, i, count);
    renumber(tr.ens_post, i, count);
  }
  for (int l = 0; l < nb_liens; ++l)
    table_liens[l].decrement_identification(0, i);
}

void tpen_fichier::sup_transition(int i)
{
  if (!valid(i, nb_transitions)) {
    std::cerr << "ERROR in tpen_fichier::sup_transition: out of range" << std::endl;
    return;
  }
  const std::set<int> upstream = table_transitions[i].ens_pre;
  const std::set<int> downstream = table_transitions[i].ens_post;
  std::set<int> both = upstream;
  both.insert(downstream.begin(), downstream.end());
  for (int j : both) {
    if (!valid(j, nb_etapes))
      continue;
    if (downstream.count(j))
      sup_transition_etape_link(i, j);
    if (upstream.count(j))
      sup_etape_transition_link(j, i);
  }
  const int count = nb_transitions;
  drop_branches(*this, 1, i, count);

  for (int k = i; k < nb_transitions - 1; ++k)
    table_transitions[k] = std::move(table_transitions[k + 1]);
  table_transitions[nb_transitions - 1] = tpen_transition();
  --nb_transitions;

  for (int s = 0; s < nb_etapes; ++s) {
    tpen_etape& step = table_etapes[s];
    renumber(step.ens_pre, i, count);
    renumber(step.ens_post, i, count);
  }
  for (int l = 0; l < nb_liens; ++l)
    table_liens[l].decrement_identification(1, i);
}

// ---------------------------------------------------------- actions

void tpen_etape::update_outputs_ident(const int* map, int nb_map)
{
  std::list<tpen_action> kept;
  for (const tpen_action& a : actions) {
    const int o = a.output;
    if (map == nullptr || o < 0 || o >= nb_map || map[o] < 0)
      continue;  // no counterpart in the new table
    kept.push_back(tpen_action(map[o], a.qualificatif, a.condition));
  }
  actions.swap(kept);
}
