// Random editing sessions (fixed seeds) checked against a reference model
// kept by displayed numbers, with the consistency of the three views after
// every operation, every branch ending at its element, and a save and
// reload that gives the same chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "edit_test_support.h"
#include "gt_norm.h"
#include "parse_gt.h"

using edit_test::consistent;
using edit_test::same_chart;

namespace {

// A grid cell as the chart stores it in an element's x and y; `matches` compares it field by field
// against the model.
struct cellxy {
  int x, y;
  bool operator==(const cellxy& o) const { return x == o.x && y == o.y; }
};

// An action as the user sees it, with its output given by name rather than by table index, so that
// a reordered outputs table in `replace_outputs` leaves the model unchanged.
struct model_action {
  std::string output;
  int qualifier;
  std::string condition;
  bool operator==(const model_action& o) const
  {
    return output == o.output && qualifier == o.qualifier && condition == o.condition;
  }
};

// The chart as its user sees it: elements by displayed number.
struct model {
  // The i-th entry is the displayed number of the chart's i-th element. `matches` therefore
  // requires that deleting an element shifts the later indices down while every number stays
  // attached to its element.
  std::vector<int> steps, transitions;  // numbers in index order
  std::map<int, cellxy> step_cell, transition_cell;
  std::map<int, std::vector<model_action>> actions;
  std::set<std::pair<int, int>> into_transition;  // (step, transition)
  std::set<std::pair<int, int>> into_step;        // (transition, step)
  // Names of the current outputs table, in table order; only `replace_outputs` changes it.
  std::vector<std::string> outputs;

  // Removes step number n together with every connection that names it, on either side. n must be
  // present, because the `erase` takes whatever `find` returns.
  void drop_step(int n)
  {
    steps.erase(std::find(steps.begin(), steps.end(), n));
    for (auto it = into_transition.begin(); it != into_transition.end();)
      it = it->first == n ? into_transition.erase(it) : std::next(it);
    for (auto it = into_step.begin(); it != into_step.end();)
      it = it->second == n ? into_step.erase(it) : std::next(it);
  }

  // The mirror of `drop_step` for transition number n: it removes the number and every pair that
  // names it.
  void drop_transition(int n)
  {
    transitions.erase(std::find(transitions.begin(), transitions.end(), n));
    for (auto it = into_transition.begin(); it != into_transition.end();)
      it = it->second == n ? into_transition.erase(it) : std::next(it);
    for (auto it = into_step.begin(); it != into_step.end();)
      it = it->first == n ? into_step.erase(it) : std::next(it);
  }
};

::testing::AssertionResult matches(const tpen_fichier& f, const model& m)
{
  // Counts are compared first, because the loops below index the model's vectors with the chart's
  // indices.
  if (f.nb_etapes != static_cast<int>(m.steps.size()) ||
      f.nb_transitions != static_cast<int>(m.transitions.size()))
    return ::testing::AssertionFailure() << "element counts";
  for (int i = 0; i < f.nb_etapes; ++i) {
    const tpen_etape& e = f.table_etapes[i];
    const int n = m.steps[static_cast<std::size_t>(i)];
    // The step name must be the decimal form of its model number: model number 7 needs `nom` "7".
    if (e.nom != std::to_string(n) || !(cellxy{e.x, e.y} == m.step_cell.at(n)))
      return ::testing::AssertionFailure() << "step " << i;
    std::vector<model_action> acts;
    for (const tpen_action& a : e.actions) {
      // An action whose output index falls outside the table fails the check, so `table_outputs`
      // is never read out of range.
      if (a.output < 0 || a.output >= f.nb_outputs)
        return ::testing::AssertionFailure() << "step " << i << " action on " << a.output;
      // Translating the index to a name makes the comparison hold after outputs are reordered.
      acts.push_back({f.table_outputs[a.output].nom_variable, a.qualificatif, a.condition});
    }
    if (!(acts == m.actions.at(n)))
      return ::testing::AssertionFailure() << "actions of step " << i;
  }
  for (int i = 0; i < f.nb_transitions; ++i) {
    const tpen_transition& t = f.table_transitions[i];
    const int n = m.transitions[static_cast<std::size_t>(i)];
    if (t.numero != n || !(cellxy{t.x, t.y} == m.transition_cell.at(n)))
      return ::testing::AssertionFailure() << "transition " << i;
  }
  // Rebuilds both connection sets from the step side alone. `ens_post` lists the transitions after
  // a step and `ens_pre` the transitions before it, and both map indices to numbers. Sets collapse
  // duplicates, so a repeated entry in the chart goes unnoticed here.
  std::set<std::pair<int, int>> into_t, into_s;
  for (int s = 0; s < f.nb_etapes; ++s) {
    const int sn = m.steps[static_cast<std::size_t>(s)];
    for (int t : f.table_etapes[s].ens_post)
      into_t.insert({sn, m.transitions[static_cast<std::size_t>(t)]});
    for (int t : f.table_etapes[s].ens_pre)
      into_s.insert({m.transitions[static_cast<std::size_t>(t)], sn});
  }
  if (into_t != m.into_transition || into_s != m.into_step)
    return ::testing::AssertionFailure() << "connections differ";
  return ::testing::AssertionSuccess();
}

// Every branch ends at its element and starts on its link's bar.
::testing::AssertionResult routed(const tpen_fichier& f)
{
  // Checks the geometry only: every branch of every link, whichever kind of link it belongs to.
  for (int l = 0; l < f.nb_liens; ++l) {
    const lien_graphique& k = f.table_liens[l];
    for (const lien_graphique_elem& e : k.liste_liens_elem) {
      // `type_souslien` 1 is read as a branch ending at a transition; any other value means a
      // step.
      const bool tr = e.type_souslien == 1;
      // Cells are scaled by 20 into link units: a step at cell (3, 5) needs its branch to end at
      // (60, 100).
      const long x = 20L * (tr ? f.table_transitions[e.ident].x : f.table_etapes[e.ident].x);
      const long y = 20L * (tr ? f.table_transitions[e.ident].y : f.table_etapes[e.ident].y);
      // At least two points (4 coordinates) and an even count are required, so that a whole last
      // x, y pair exists.
      if (e.line.nb_coords() < 4 || e.line.nb_coords() % 2 != 0 || e.last_x() != x ||
          e.last_y() != y)
        return ::testing::AssertionFailure() << "link " << l << " branch to " << e.ident
                                             << " does not end at its element";
      if (e.first_y() != k.mon_y())
        return ::testing::AssertionFailure() << "link " << l << " branch to " << e.ident
                                             << " does not start on the bar";
    }
  }
  return ::testing::AssertionSuccess();
}

// Writes the chart in gt form with every step and transition ident, then parses the file back with
// the flex scanner. Parser messages go to path + ".log". A nonzero parse code is recorded without
// stopping the run, and the caller owns `parser.result`, which may be null.
std::unique_ptr<tpen_fichier> reload(tpen_fichier& f, const std::string& path)
{
  f.put_gt(path, "session", f.ens_ident_etapes(), f.ens_ident_transitions());
  std::ifstream in(path.c_str());
  std::fstream log((path + ".log").c_str(), std::ios::out | std::ios::trunc);
  class_gt_parser parser;
  gtFlexLexer scanner(&in, &log);
  parser.scanner = &scanner;
  const int code = parser.parse(log, 0);
  std::unique_ptr<tpen_fichier> chart(parser.result);
  EXPECT_EQ(code, 0);
  return chart;
}

// Holds the chart `f` and the model `m` and applies the same random operation to both. They are
// public so the test can check them after each step.
class session {
public:
  // The seed fixes the whole sequence of operations, so a failing seed replays exactly.
  explicit session(std::uint32_t seed) : rng_(seed) {}

  // One random operation on the chart and the model alike.
  void step()
  {
    // op is in 0..19. When either list is empty, an add is forced first. Every later branch
    // therefore has at least one step and one transition, and `disconnect`, `delete_*` and `move`
    // can index the model directly.
    const int op = pick(20);
    if (op < 3 || m.steps.empty())
      add_step();
    else if (op < 5 || m.transitions.empty())
      add_transition();
    else if (op < 8)
      connect(true);
    else if (op < 10)
      connect(false);
    else if (op == 10)
      disconnect(true);
    else if (op == 11)
      disconnect(false);
    else if (op == 12)
      remove_link();
    else if (op == 13)
      delete_step();
    else if (op == 14)
      delete_transition();
    else if (op == 15 || op == 16)
      move();
    else if (op == 17)
      drag_bar();
    else if (op == 18)
      drag_segment();
    else
      replace_outputs();
  }

  tpen_fichier f;
  model m;

private:
  // Gives 0 for n <= 0, so callers with an empty table still get an index.
  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  // an index, now and then one out of range
  int index(int n) { return pick(20) == 0 ? (pick(2) ? -1 : n) : pick(n); }
  // x in 0..15, y in 0..29.
  cellxy cell() { return {pick(16), pick(30)}; }

  void add_step()
  {
    // Numbers come from a counter that never goes back, so a deleted step's number is never
    // reused. The "o" output names draw on the same counter.
    const int n = next_number_++;
    const cellxy c = cell();
    std::list<tpen_action> acts;
    std::vector<model_action> macts;
    // Zero to two actions, and only while outputs exist, so o is always a valid table index.
    for (int k = pick(3); k > 0 && f.nb_outputs > 0; --k) {
      const int o = pick(f.nb_outputs);
      const int q = 1 + pick(10);
      const std::string cond = pick(2) ? "1" : "x" + std::to_string(k);
      acts.push_back(tpen_action(o, q, cond));
      macts.push_back({f.table_outputs[o].nom_variable, q, cond});
    }
    // A random step type from 1 to 9. The model keeps the actions by output name, taken from the
    // same table entry.
    tpen_etape e(1 + pick(9), n, c.x, c.y, &acts);
    f.add_fin_etape(e);
    m.steps.push_back(n);
    m.step_cell[n] = c;
    m.actions[n] = macts;
  }

  void add_transition()
  {
    const int n = next_number_++;
    const cellxy c = cell();
    tpen_transition t(c.x, c.y, n);
    t.receptivite = "1";
    f.add_fin_transition(t);
    m.transitions.push_back(n);
    m.transition_cell[n] = c;
  }

  void connect(bool into_transition)
  {
    // Indices may be out of range (see `index`). The chart call is still made to exercise its
    // range checks, but the model changes only when both indices are valid. The set makes a
    // repeated connection a no-op, so the chart must not duplicate it either.
    const int s = index(f.nb_etapes), t = index(f.nb_transitions);
    if (into_transition)
      f.add_etape_transition_link(s, t);
    else
      f.add_transition_etape_link(t, s);
    if (s < 0 || s >= f.nb_etapes || t < 0 || t >= f.nb_transitions)
      return;
    const int sn = m.steps[static_cast<std::size_t>(s)];
    const int tn = m.transitions[static_cast<std::size_t>(t)];
    if (into_transition)
      m.into_transition.insert({sn, tn});
    else
      m.into_step.insert({tn, sn});
  }

  void disconnect(bool into_transition)
  {
    // Both indices are in range here. Erasing an absent pair leaves the model as it was, so
    // disconnecting an unconnected pair must leave the chart unchanged.
    const int s = pick(f.nb_etapes), t = pick(f.nb_transitions);
    if (into_transition)
      f.sup_etape_transition_link(s, t);
    else
      f.sup_transition_etape_link(t, s);
    const int sn = m.steps[static_cast<std::size_t>(s)];
    const int tn = m.transitions[static_cast<std::size_t>(t)];
    if (into_transition)
      m.into_transition.erase({sn, tn});
    else
      m.into_step.erase({tn, sn});
  }

  void remove_link()
  {
    // An out-of-range link index is passed to `sup_lien` with branch 0, and the model is not
    // touched.
    const int l = index(f.nb_liens);
    if (l < 0 || l >= f.nb_liens) {
      f.sup_lien(l, 0);
      return;
    }
    // A copy is taken before `sup_lien`, which may change or remove `table_liens[l]`.
    const lien_graphique link = f.table_liens[l];
    // k = 0 stands for the whole link and 1..n for one branch; -1 and n + 1 fall outside.
    const int k = pick(link.nombre_sousliens() + 3) - 1;  // -1 .. n + 1
    f.sup_lien(l, k);
    if (k < 0 || k > link.nombre_sousliens())
      return;
    // `type_lien` 1 is treated as a convergence: steps into the downstream transition, kept in
    // `into_transition`. Any other value is a divergence from the upstream transition into steps,
    // kept in `into_step`.
    const bool conv = link.type_lien == 1;
    const int tn =
        m.transitions[static_cast<std::size_t>(conv ? link.trans_aval() : link.trans_amont())];
    const lien_graphique_elem b = k > 0 ? link.liens_elem(k) : lien_graphique_elem();
    std::set<std::pair<int, int>>& pairs = conv ? m.into_transition : m.into_step;
    for (auto it = pairs.begin(); it != pairs.end();) {
      const int pt = conv ? it->second : it->first;
      const int ps = conv ? it->first : it->second;
      // With k = 0, or a branch to the transition itself, every pair of that transition goes. A
      // branch to a step removes only that step's pair. For a divergence from transition 4 to
      // steps 2 and 5, removing step 5's branch drops (4, 5) only.
      const bool hit = pt == tn && (k == 0 || b.type_souslien == 1 ||
                                    ps == m.steps[static_cast<std::size_t>(b.ident)]);
      it = hit ? pairs.erase(it) : std::next(it);
    }
  }

  void delete_step()
  {
    // Always in range, since `step` forced at least one step. The model drops by number, so later
    // steps keep their numbers while their indices shift down.
    const int i = pick(f.nb_etapes);
    f.sup_etape(i);
    m.drop_step(m.steps[static_cast<std::size_t>(i)]);
  }

  void delete_transition()
  {
    const int i = pick(f.nb_transitions);
    f.sup_transition(i);
    m.drop_transition(m.transitions[static_cast<std::size_t>(i)]);
  }

  void move()
  {
    cellxy c = cell();
    // A step is moved on half the calls, and always when there is no transition.
    if (pick(2) || f.nb_transitions == 0) {
      const int i = pick(f.nb_etapes);
      f.table_etapes[i].x = c.x;
      f.table_etapes[i].y = c.y;
      m.step_cell[m.steps[static_cast<std::size_t>(i)]] = c;
    } else {
      const int i = pick(f.nb_transitions);
      // now and then straight under or over a step, to recentre its bar
      if (pick(3) == 0 && !f.table_transitions[i].ens_pre.empty())
        c.x = f.table_etapes[*f.table_transitions[i].ens_pre.begin()].x;
      f.table_transitions[i].x = c.x;
      f.table_transitions[i].y = c.y;
      m.transition_cell[m.transitions[static_cast<std::size_t>(i)]] = c;
    }
    // Links are rerouted after the move; `routed` then checks that every branch still reaches its
    // element.
    f.update_deplacements_liens();
  }

  void drag_bar()
  {
    if (f.nb_liens == 0)
      return;
    // Drags a random link's bar by 0 and by a value from -20 to 570 in steps of 10. The model is
    // unchanged, so dragging must never alter connections.
    f.table_liens[pick(f.nb_liens)].update_deplacements(0, 10L * pick(60) - 20);
    f.update_deplacements_liens();
  }

  void drag_segment()
  {
    if (f.nb_liens == 0)
      return;
    lien_graphique& l = f.table_liens[pick(f.nb_liens)];
    // The branch index goes up to n + 1, one past the last branch, so the out-of-range path is
    // exercised too.
    l.update_deplacements_souslien(pick(l.nombre_sousliens() + 2), pick(7), 10L * pick(40),
                                   10L * pick(60));
    f.update_deplacements_liens();
  }

  // A new outputs table: some old outputs kept in a new order, some new.
  void replace_outputs()
  {
    std::vector<std::string> names;
    // Each old name is kept with probability 3/4.
    for (const std::string& n : m.outputs)
      if (pick(4) != 0)
        names.push_back(n);
    // A Fisher–Yates shuffle of the kept names.
    for (std::size_t i = names.size(); i > 1; --i)
      std::swap(names[i - 1], names[static_cast<std::size_t>(pick(static_cast<int>(i)))]);
    for (int k = pick(3); k > 0; --k)
      names.push_back("o" + std::to_string(next_number_++));

    const int old_n = f.nb_outputs;
    // The old table stays alive until the steps' actions have been remapped, and is freed only
    // afterwards.
    gt_declaration_variables* old_table = f.table_outputs;
    f.nb_outputs = static_cast<int>(names.size());
    f.table_outputs = names.empty() ? nullptr : new gt_declaration_variables[names.size()];
    for (std::size_t i = 0; i < names.size(); ++i) {
      f.table_outputs[i].type_variable = "bool";
      f.table_outputs[i].nom_variable = names[i];
    }
    if (old_n > 0) {
      // Maps each old index to its new index, or -1 when the output was dropped. Old [a, b, c] and
      // new [c, a, o9] give map [1, -1, 0].
      std::vector<int> map(static_cast<std::size_t>(old_n), -1);
      for (int j = 0; j < old_n; ++j)
        for (int i = 0; i < f.nb_outputs; ++i)
          if (f.table_outputs[i] == old_table[j]) {
            map[static_cast<std::size_t>(j)] = i;
            break;
          }
      for (int s = 0; s < f.nb_etapes; ++s)
        f.table_etapes[s].update_outputs_ident(map.data(), old_n);
    }
    delete[] old_table;

    // The model removes the actions whose output name was not kept and leaves the order of the
    // rest intact.
    const std::set<std::string> kept(names.begin(), names.end());
    for (auto& entry : m.actions) {
      std::vector<model_action>& acts = entry.second;
      acts.erase(std::remove_if(acts.begin(), acts.end(),
                                [&](const model_action& a) { return !kept.count(a.output); }),
                 acts.end());
    }
    m.outputs = names;
  }

  std::mt19937 rng_;
  int next_number_ = 1;
};

TEST(EditProperty, RandomSessionsKeepTheChartSound)
{
  // Eight fixed seeds of 600 operations each. Every operation is followed by the three checks, and
  // the first failing `ASSERT` ends the test.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    session run(seed);
    ::testing::internal::CaptureStderr();  // out-of-range and short-polyline reports
    for (int n = 0; n < 600; ++n) {
      run.step();
      ASSERT_TRUE(consistent(run.f)) << "after operation " << n;
      ASSERT_TRUE(matches(run.f, run.m)) << "after operation " << n;
      ASSERT_TRUE(routed(run.f)) << "after operation " << n;
      // After operations 99, 199, … 599 the chart is saved, reloaded and compared as a whole.
      if (n % 100 == 99) {
        std::unique_ptr<tpen_fichier> back =
            reload(run.f, ::testing::TempDir() + "qor_edit_session_" + std::to_string(seed) + ".gt");
        ASSERT_TRUE(back != nullptr);
        ASSERT_TRUE(same_chart(*back, run.f)) << "reloaded after operation " << n;
      }
    }
    ::testing::internal::GetCapturedStderr();
    // At least one link must exist by the end, so `routed` has checked something.
    EXPECT_GT(run.f.nb_liens, 0);
  }
}

}  // namespace
