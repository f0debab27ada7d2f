// Link routing: end rules, routes of new branches, refits after moves,
// junction and segment drags. Every expected polyline is worked by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "edit_test_support.h"
#include "gt_norm.h"

using edit_test::add_step;
using edit_test::add_transition;
using edit_test::branch;
using edit_test::poly;
using edit_test::vals;
using V = std::vector<long>;

namespace {

// --------------------------------------------------------------- new branches

struct new_branch_case {
  const char* what;
  // True builds a convergence (steps into the transition); false builds a divergence (transition
  // into the steps).
  bool convergence;
  // Cells lie 20 units apart, so cell (2, 3) is at (40, 60).
  int tx, ty;
  std::vector<std::pair<int, int>> steps;  // cells, in connection order
  // Expected transition branch after the last connection.
  V transition_branch;
  // Expected polyline of the most recently added step branch.
  V last_step_branch;
};

TEST(RouteNewBranch, PolylinesOfNewConnections)
{
  // A convergence bar sits 10 above the transition, at y 50, and a divergence bar 10 below, at y
  // 70. A step on the open side gets a straight branch. One on the other side gets a detour: it
  // leaves the bar by 10, runs sideways, passes 20 beyond the step and returns to it. The first
  // step's branch starts at the transition's x; later ones start at their own x.
  const std::vector<new_branch_case> cases = {
      {"step above a convergence", true, 2, 3, {{2, 1}}, {40, 50, 40, 60}, {40, 50, 40, 20}},
      {"second step above", true, 2, 3, {{2, 1}, {4, 1}}, {40, 50, 40, 60}, {80, 50, 80, 20}},
      {"later step below the bar", true, 2, 3, {{2, 1}, {4, 1}, {4, 6}}, {40, 50, 40, 60},
       {80, 50, 80, 40, 60, 40, 60, 140, 80, 140, 80, 120}},
      {"first step below, to the right", true, 2, 3, {{4, 5}}, {40, 50, 40, 60},
       {40, 50, 40, 40, 60, 40, 60, 120, 80, 120, 80, 100}},
      {"first step below, next column", true, 2, 3, {{3, 5}}, {40, 50, 40, 60},
       {40, 50, 40, 40, 20, 40, 20, 120, 60, 120, 60, 100}},
      {"first step below, left", true, 2, 3, {{0, 4}}, {40, 50, 40, 60},
       {40, 50, 40, 40, 20, 40, 20, 100, 0, 100, 0, 80}},
      {"step below a divergence", false, 2, 3, {{2, 6}}, {40, 70, 40, 60}, {40, 70, 40, 120}},
      {"first step on the transition's row", false, 2, 3, {{2, 3}}, {40, 70, 40, 60},
       {40, 70, 40, 80, 20, 80, 20, 40, 40, 40, 40, 60}},
      {"first step above, far right", false, 2, 3, {{6, 1}}, {40, 70, 40, 60},
       {40, 70, 40, 80, 100, 80, 100, 0, 120, 0, 120, 20}},
      {"later step above a divergence", false, 2, 3, {{2, 6}, {5, 1}}, {40, 70, 40, 60},
       {100, 70, 100, 80, 80, 80, 80, 0, 100, 0, 100, 20}},
      {"later step just below the bar", false, 2, 3, {{2, 6}, {5, 4}}, {40, 70, 40, 60},
       {100, 70, 100, 80}},
  };
  for (const new_branch_case& c : cases) {
    SCOPED_TRACE(c.what);
    lien_graphique l;
    // Steps are indexed from 0 in connection order, and the transition is always index 7.
    int s = 0;
    for (const std::pair<int, int>& cellxy : c.steps) {
      if (c.convergence)
        l.add_etape_transition_sublink(s, cellxy.first, cellxy.second, 7, c.tx, c.ty);
      else
        l.add_transition_etape_sublink(7, c.tx, c.ty, s, cellxy.first, cellxy.second);
      ++s;
    }
    // Each connection adds one step branch beside the single transition branch.
    ASSERT_EQ(l.nombre_sousliens(), static_cast<int>(c.steps.size()) + 1);
    EXPECT_EQ(l.type_lien, c.convergence ? 1 : 0);
    const lien_graphique_elem& head = l.liste_liens_elem.front();
    EXPECT_EQ(head.type_souslien, 1);
    EXPECT_EQ(head.ident, 7);
    // These directions match those the link constructor gives by kind.
    EXPECT_EQ(head.sens_souslien, c.convergence ? 2 : 3);
    EXPECT_EQ(vals(head.line), c.transition_branch);
    const lien_graphique_elem& last = l.liste_liens_elem.back();
    EXPECT_EQ(last.type_souslien, 0);
    EXPECT_EQ(last.ident, s - 1);
    EXPECT_EQ(last.sens_souslien, c.convergence ? 3 : 2);
    EXPECT_EQ(vals(last.line), c.last_step_branch);
  }
}

// A step exactly at the bar's height is "above" for a new convergence branch.
TEST(RouteNewBranch, StepAtTheBarOfAMovedConvergence)
{
  lien_graphique l;
  // Step 0 at cell (2, 1) and transition 0 at (2, 5) form a convergence, and the bar is then moved
  // to y 60.
  l.add_etape_transition_sublink(0, 2, 1, 0, 2, 5);
  l.update_mon_y(60);
  // The new step at (5, 3) is at y 60, level with the bar, and gets a straight zero-length branch
  // at x 100, not a detour.
  l.add_etape_transition_sublink(1, 5, 3, 0, 2, 5);
  EXPECT_EQ(vals(l.liste_liens_elem.back().line), (V{100, 60, 100, 60}));
}

// ------------------------------------------------------------------ end rules

TEST(RouteEndRules, EndsKeepTheirSegmentsVerticalAndBendsClear)
{
  struct end_case {
    const char* what;
    V before;
    int rule;  // 0 last x, 1 first x, 2 first y, 3 last y
    long v;
    int direction;
    V after;
  };
  // An upward detour from the bar at y 100: up to 90, left to 20, down to 160, then back up to the
  // element at (60, 140).
  const V detour3 = {40, 100, 40, 90, 20, 90, 20, 160, 60, 160, 60, 140};
  // A downward detour from the bar at 70: down to 80, left to 20, up to 20, then down to the
  // element at (40, 40).
  const V detour2 = {40, 70, 40, 80, 20, 80, 20, 20, 40, 20, 40, 40};
  // The x rules set both points of the end segment, so it stays vertical. At the bar end the bend
  // is kept at least 10 beyond the new y: smaller for direction 3, larger for 2. At the element
  // end it is kept at least 20 beyond, on the opposite side. With five values the last-y rule
  // counts from the end, putting the bend in slots 0 and 2.
  const std::vector<end_case> cases = {
      {"last x, one point", {5, 6}, 0, 9, 0, {9, 6}},
      {"last x, two points", {1, 2, 3, 4}, 0, 9, 0, {9, 2, 9, 4}},
      {"last x, detour", detour3, 0, 80, 0, {40, 100, 40, 90, 20, 90, 20, 160, 80, 160, 80, 140}},
      {"last x, odd count untouched", {1, 2, 3}, 0, 9, 0, {1, 2, 3}},
      {"last x, empty", {}, 0, 9, 0, {}},
      {"first x, one value", {5}, 1, 9, 0, {9}},
      {"first x, two points", {1, 2, 3, 4}, 1, 9, 0, {9, 2, 9, 4}},
      {"first y, two points", {1, 2, 3, 4}, 2, 9, 3, {1, 9, 3, 4}},
      {"first y, bend pushed up", detour3, 2, 95, 3,
       {40, 95, 40, 85, 20, 85, 20, 160, 60, 160, 60, 140}},
      {"first y, bend far enough", detour3, 2, 120, 3,
       {40, 120, 40, 90, 20, 90, 20, 160, 60, 160, 60, 140}},
      {"first y, bend pushed down", detour2, 2, 75, 2,
       {40, 75, 40, 85, 20, 85, 20, 20, 40, 20, 40, 40}},
      {"first y, odd count", {0, 0, 0, 0, 0}, 2, 50, 2, {0, 50, 0, 60, 0}},
      {"last y, one value", {5}, 3, 9, 3, {9}},
      {"last y, bend pushed down", detour3, 3, 150, 3,
       {40, 100, 40, 90, 20, 90, 20, 170, 60, 170, 60, 150}},
      {"last y, bend far enough", detour3, 3, 130, 3,
       {40, 100, 40, 90, 20, 90, 20, 160, 60, 160, 60, 130}},
      {"last y, bend pushed up", detour2, 3, 30, 2,
       {40, 70, 40, 80, 20, 80, 20, 10, 40, 10, 40, 30}},
      {"last y, odd count", {0, 0, 0, 0, 0}, 3, 50, 3, {70, 0, 70, 0, 50}},
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.what);
    tpe_graphique p;
    p.coords.assign(c.before.begin(), c.before.end());
    if (c.rule == 0)
      p.update_last_x_and_co(c.v);
    else if (c.rule == 1)
      p.update_first_x_and_co(c.v);
    else if (c.rule == 2)
      p.update_first_y_and_co(c.v, c.direction);
    else
      p.update_last_y_and_co(c.v, c.direction);
    // In "first y, bend pushed up", 95 − 10 = 85 is smaller than the bend's 90, so both bend
    // points move to 85. From 120, 110 would exceed 90, so the bend stays.
    EXPECT_EQ(vals(p), c.after);
  }
}

TEST(RouteEndRules, ExtremeValuesDoNotOverflow)
{
  tpe_graphique p = poly({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Adding 10 to LONG_MAX or taking 20 from LONG_MIN would leave the range of long; the bends stop
  // at the limit instead.
  p.update_first_y_and_co(LONG_MAX, 2);
  p.update_last_y_and_co(LONG_MIN, 2);
  EXPECT_EQ(vals(p)[3], LONG_MAX);
  EXPECT_EQ(vals(p)[9], LONG_MIN);
  EXPECT_EQ(vals(p)[11], LONG_MIN);
}

// ------------------------------------------------------- refit after a move

TEST(RouteRefit, ElementEndAgainstTheBar)
{
  struct refit_case {
    const char* what;
    V before;
    int direction;
    long y;
    // Nonzero asks for the short detour that starts on the bar at the side column.
    int single;
    V after;
  };
  const V straight3 = {40, 100, 40, 20};
  const V straight2 = {40, 70, 40, 120};
  // For direction 3 the element must stay at a y smaller than the bar's: 99 against 100 stays
  // straight, while 100 or more gets a detour rising 20, moving 20 left and passing 20 beyond.
  // Direction 2 needs a y at least the bar's, and its detour leaves the bar by 10. A detour back
  // on the right side is straightened on its last x. An empty branch reads its bar end as (0, 0).
  const std::vector<refit_case> cases = {
      {"up-branch below its bar", straight3, 3, 150, 0,
       {40, 100, 40, 80, 20, 80, 20, 170, 40, 170, 40, 150}},
      {"up-branch below its bar, single", straight3, 3, 150, 1, {20, 100, 20, 170, 40, 170, 40, 150}},
      {"up-branch still above", straight3, 3, 99, 0, {40, 100, 40, 99}},
      {"up-branch at its bar is below", straight3, 3, 100, 0,
       {40, 100, 40, 80, 20, 80, 20, 120, 40, 120, 40, 100}},
      {"up-detour back above, straightened on the last x",
       {40, 100, 40, 90, 20, 90, 20, 160, 60, 160, 60, 140}, 3, 60, 0, {60, 100, 60, 60}},
      {"up-detour still below keeps its route",
       {40, 100, 40, 90, 20, 90, 20, 160, 60, 160, 60, 140}, 3, 150, 0,
       {40, 100, 40, 90, 20, 90, 20, 170, 60, 170, 60, 150}},
      {"single up-detour back above", {20, 100, 20, 170, 40, 170, 40, 150}, 3, 20, 1,
       {40, 100, 40, 20}},
      {"down-branch above its bar", straight2, 2, 40, 0,
       {40, 70, 40, 80, 20, 80, 20, 20, 40, 20, 40, 40}},
      {"down-branch above its bar, single", straight2, 2, 40, 1, {20, 70, 20, 20, 40, 20, 40, 40}},
      {"down-branch at its bar stays", straight2, 2, 70, 0, {40, 70, 40, 70}},
      {"down-detour back below", {40, 70, 40, 80, 20, 80, 20, 20, 40, 20, 40, 40}, 2, 100, 0,
       {40, 70, 40, 100}},
      {"empty branch gets a detour from zeros", {}, 3, 40, 0,
       {0, 0, 0, -20, -20, -20, -20, 60, 0, 60, 0, 40}},
  };
  for (const refit_case& c : cases) {
    SCOPED_TRACE(c.what);
    tpe_graphique p;
    p.coords.assign(c.before.begin(), c.before.end());
    // A kind-0 branch for index 0 with the case's direction.
    lien_graphique_elem e(0, c.direction, 0, &p);
    e.update_last_y(c.y, c.single);
    EXPECT_EQ(vals(e.line), c.after);
  }
}

TEST(RouteRefit, UnknownDirectionIsReported)
{
  tpe_graphique p = poly({40, 100, 40, 20});
  // Direction 0 is neither 2 nor 3; the refit writes a line and leaves the polyline as it was.
  lien_graphique_elem e(0, 0, 0, &p);
  ::testing::internal::CaptureStderr();
  e.update_last_y(150, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "PROBLEME SUR LIEN\n");
  EXPECT_EQ(vals(e.line), (V{40, 100, 40, 20}));
}

TEST(RouteRefit, BranchFollowsItsElement)
{
  // The step sits at cell (2, 7), y 140, below the bar at y 50.
  tpen_etape steps[1] = {tpen_etape(2, 1, 2, 7, nullptr)};
  tpen_transition transitions[1] = {tpen_transition(2, 3, 1)};
  tpe_graphique p = poly({40, 50, 40, 20});
  // A direction-3 step branch, still drawn straight up to (40, 20).
  lien_graphique_elem e(0, 3, 0, &p);

  // The result is 1 when the polyline changed. The short detour passes 20 below the step, at 160.
  EXPECT_EQ(e.update_deplacements(steps, 1, transitions, 1, 1), 1);
  EXPECT_EQ(vals(e.line), (V{20, 50, 20, 160, 40, 160, 40, 140}));
  // Nothing has moved since, so the second call reports 0.
  EXPECT_EQ(e.update_deplacements(steps, 1, transitions, 1, 1), 0);

  steps[0].x = 3;
  steps[0].y = 1;
  // Back above the bar at cell (3, 1), the branch is straightened on the step's new x, 60.
  EXPECT_EQ(e.update_deplacements(steps, 1, transitions, 1, 1), 1);
  EXPECT_EQ(vals(e.line), (V{60, 50, 60, 20}));

  // A transition branch naming transition 1 lies past the single transition given. It gives an
  // error line and result 0, and leaves the polyline unchanged.
  lien_graphique_elem bad(1, 2, 1, &p);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(bad.update_deplacements(steps, 1, transitions, 1, 1), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "internal erreur 1 in lien_graphique_elem::update_deplacements()\n");
  EXPECT_TRUE(bad.line == p);
}

// --------------------------------------------- moves through the whole chart

TEST(RouteChart, ConvergenceBarRecentresBetweenStepAndTransition)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  f.table_transitions[0].y = 5;
  // With the step at y 20 and the transition moved to y 100, the bar recentres to (20 + 100) / 2 =
  // 60. Both branches are rebuilt straight from it, and a second pass finds nothing to update.
  EXPECT_EQ(f.update_deplacements_liens(), 1);
  EXPECT_EQ(vals(branch(f, 0, 0).line), (V{40, 60, 40, 100}));
  EXPECT_EQ(vals(branch(f, 0, 1).line), (V{40, 60, 40, 20}));
  EXPECT_EQ(f.table_liens[0].mon_y(), 60);
  EXPECT_EQ(f.update_deplacements_liens(), 0);
}

TEST(RouteChart, DivergenceBarRecentresAndOffColumnStepsDoNot)
{
  tpen_fichier f;
  add_transition(f, 1, 2, 3);
  add_step(f, 1, 2, 6);
  f.add_transition_etape_link(0, 0);
  f.table_etapes[0].y = 9;
  // The step moves to row 9, y 180, below the transition at 60, so the bar goes to (60 + 180) / 2
  // = 120.
  f.update_deplacements_liens();
  EXPECT_EQ(vals(branch(f, 0, 0).line), (V{40, 120, 40, 60}));
  EXPECT_EQ(vals(branch(f, 0, 1).line), (V{40, 120, 40, 180}));

  // one column over: the bar stays, the branch is refitted
  f.table_etapes[0].x = 3;
  // The step branch stays straight at the new x, 60.
  f.update_deplacements_liens();
  EXPECT_EQ(vals(branch(f, 0, 0).line), (V{40, 120, 40, 60}));
  EXPECT_EQ(vals(branch(f, 0, 1).line), (V{60, 120, 60, 180}));
}

// The bar recentres only for a step in the transition's column, on its own
// side or on its row; every link of that transition follows.
TEST(RouteChart, RecentringNeedsTheColumnAndTheSide)
{
  struct recentre_case {
    const char* what;
    bool convergence;
    int sx, sy;  // the step's cell after the move; the transition stays at (2, 4)
    long bar;
  };
  // The transition at row 4 lies at y 80, so the bar starts at 70 for a convergence and 90 for a
  // divergence. A column-2 step on its own side or row moves the bar midway, e.g. (20 + 80) / 2 =
  // 50 or (80 + 160) / 2 = 120. Anywhere else leaves 70 or 90.
  const std::vector<recentre_case> cases = {
      {"upstream step above", true, 2, 1, 50},
      {"upstream step on the row", true, 2, 4, 80},
      {"upstream step below", true, 2, 6, 70},
      {"upstream step in another column", true, 3, 1, 70},
      {"downstream step below", false, 2, 8, 120},
      {"downstream step on the row", false, 2, 4, 80},
      {"downstream step above", false, 2, 2, 90},
      {"downstream step in another column", false, 1, 8, 90},
  };
  for (const recentre_case& c : cases) {
    SCOPED_TRACE(c.what);
    tpen_fichier f;
    add_step(f, 1, 2, c.convergence ? 1 : 7);
    add_transition(f, 1, 2, 4);
    if (c.convergence)
      f.add_etape_transition_link(0, 0);
    else
      f.add_transition_etape_link(0, 0);
    // a second link of the same kind for that transition, as a file may hold
    lien_graphique* links = new lien_graphique[2];
    links[0] = f.table_liens[0];
    links[1] = f.table_liens[0];
    delete[] f.table_liens;
    f.table_liens = links;
    f.nb_liens = 2;

    f.table_etapes[0].x = c.sx;
    f.table_etapes[0].y = c.sy;
    f.update_deplacements_liens();
    // Both copies receive the same bar.
    EXPECT_EQ(f.table_liens[0].mon_y(), c.bar);
    EXPECT_EQ(f.table_liens[1].mon_y(), c.bar);
    // The step branch ends on the step's new y, 20 per row, wherever the bar went.
    EXPECT_EQ(branch(f, 0, 1).last_y(), 20L * c.sy);
  }
}

TEST(RouteChart, TwoStepsUpstreamDoNotMoveTheBar)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 0);
  // With two steps upstream the bar stays at 50, 10 above the transition's old y 60. Only the
  // transition branch stretches to the new y 100.
  f.table_transitions[0].y = 5;
  f.update_deplacements_liens();
  EXPECT_EQ(f.table_liens[0].mon_y(), 50);
  EXPECT_EQ(vals(branch(f, 0, 0).line), (V{40, 50, 40, 100}));
}

// ------------------------------------------------------------------- drags

TEST(RouteDrag, JunctionBarMovesEveryBranch)
{
  lien_graphique l;
  l.add_etape_transition_sublink(0, 2, 1, 0, 2, 3);
  l.add_etape_transition_sublink(1, 4, 1, 0, 2, 3);
  // The bar moves to y 10 while every x stays, and the transition branch runs from 10 to 60. Both
  // steps at y 20 are now on the wrong side. Each gets a detour rising to -10, moving 20 left,
  // passing 20 below the step at 40 and coming back.
  l.update_deplacements(999, 10);
  std::list<lien_graphique_elem>::iterator it = l.liste_liens_elem.begin();
  EXPECT_EQ(vals((it++)->line), (V{40, 10, 40, 60}));
  EXPECT_EQ(vals((it++)->line), (V{40, 10, 40, -10, 20, -10, 20, 40, 40, 40, 40, 20}));
  EXPECT_EQ(vals(it->line), (V{80, 10, 80, -10, 60, -10, 60, 40, 80, 40, 80, 20}));

  // Back at y 50 both steps are above the bar again and their branches are straightened.
  l.update_deplacements(0, 50);
  it = l.liste_liens_elem.begin();
  EXPECT_EQ(vals((it++)->line), (V{40, 50, 40, 60}));
  EXPECT_EQ(vals((it++)->line), (V{40, 50, 40, 20}));
  EXPECT_EQ(vals(it->line), (V{80, 50, 80, 20}));
}

TEST(RouteDrag, SegmentMovesWithinItsClearances)
{
  // Six points make five segments, numbered 1 to 5 from the bar end. Segment k joins points k − 1
  // and k, and the element end is at y 280.
  const V route = {0, 100, 0, 90, 20, 90, 20, 300, 40, 300, 40, 280};
  struct segment_case {
    const char* what;
    int seg;
    long x, y;
    int kind, direction;
    int result;
    V after;
  };
  // A horizontal segment beside the element end must stay 15 clear of a step (295 passes, 294 does
  // not) and 5 clear of a transition (285, 284). For direction 2 it must stay 15 on the other side
  // (265 passes, 266 does not). A blocked drag leaves the route but returns 1. An unchanged
  // position, segment 0 or a negative number returns 0.
  const std::vector<segment_case> cases = {
      {"horizontal clear of the step", 4, 0, 295, 0, 3, 1,
       {0, 100, 0, 90, 20, 90, 20, 295, 40, 295, 40, 280}},
      {"horizontal too close to the step", 4, 0, 294, 0, 3, 1, route},
      {"horizontal clear of a transition", 4, 0, 285, 1, 3, 1,
       {0, 100, 0, 90, 20, 90, 20, 285, 40, 285, 40, 280}},
      {"horizontal too close to a transition", 4, 0, 284, 1, 3, 1, route},
      {"horizontal below a downstream step", 4, 0, 265, 0, 2, 1,
       {0, 100, 0, 90, 20, 90, 20, 265, 40, 265, 40, 280}},
      {"horizontal under a downstream step's clearance", 4, 0, 266, 0, 2, 1, route},
      {"horizontal, unknown direction", 4, 0, 500, 0, 0, 1, route},
      {"horizontal at its own height", 4, 0, 300, 0, 3, 0, route},
      {"near the bar, blocked", 2, 0, 95, 0, 3, 1, route},
      {"vertical sideways", 3, 30, 0, 0, 3, 1, {0, 100, 0, 90, 30, 90, 30, 300, 40, 300, 40, 280}},
      {"vertical in place", 3, 20, 0, 0, 3, 0, route},
      {"first segment carries the bar end", 1, 10, 0, 0, 3, 1,
       {10, 100, 10, 90, 20, 90, 20, 300, 40, 300, 40, 280}},
      {"last segment carries the element end", 5, 50, 0, 0, 3, 1,
       {0, 100, 0, 90, 20, 90, 20, 300, 50, 300, 50, 280}},
      {"segment 0", 0, 50, 50, 0, 3, 0, route},
      {"negative segment", -3, 50, 50, 0, 3, 0, route},
  };
  for (const segment_case& c : cases) {
    SCOPED_TRACE(c.what);
    tpe_graphique p;
    p.coords.assign(route.begin(), route.end());
    // The fourth argument is the element end's y, 280; kind 0 is a step and 1 a transition.
    EXPECT_EQ(p.update_segment(c.seg, c.x, c.y, 280, c.kind, c.direction), c.result);
    EXPECT_EQ(vals(p), c.after);
  }
}

TEST(RouteDrag, SegmentReportsShortPolylines)
{
  // Each rejection writes this heading and one reason, returns 0 and leaves the polyline
  // unchanged.
  const std::string head = "in tpe_graphique::update_segment(int seg, long x,long y)\n";
  struct short_case {
    V before;
    int seg;
    std::string message;
  };
  // Fewer than two points, one pair or none, give the first reason. A segment whose end point is
  // missing gives the second: segment 6 of six points, segment 2 where point 2 has only its x, and
  // INT_MAX.
  const std::vector<short_case> cases = {
      {{0, 100, 0, 90, 20, 90, 20, 300, 40, 300, 40, 280}, 6, "   error: not enough points !\n"},
      {{0, 0}, 1, "   error: less than 2 points !\n"},
      {{}, 1, "   error: less than 2 points !\n"},
      {{0, 0, 0, 50, 7}, 2, "   error: not enough points !\n"},
      {{0, 0, 0, 50}, INT_MAX, "   error: not enough points !\n"},
  };
  for (const short_case& c : cases) {
    tpe_graphique p;
    p.coords.assign(c.before.begin(), c.before.end());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(p.update_segment(c.seg, 10, 10, 0, 0, 3), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), head + c.message);
    EXPECT_EQ(vals(p), c.before);
  }
  // an odd count still drags the segments it holds whole
  tpe_graphique odd = poly({0, 0, 0, 50, 7});
  // Segment 1 joins (0, 0) and (0, 50), both whole, so it moves to x 10; the lone trailing value
  // stays.
  EXPECT_EQ(odd.update_segment(1, 10, 0, 50, 0, 3), 1);
  EXPECT_EQ(vals(odd), (V{10, 0, 10, 50, 7}));
}

TEST(RouteDrag, SegmentOfALinkBranch)
{
  lien_graphique l;
  l.add_etape_transition_sublink(0, 2, 1, 0, 2, 3);
  const lien_graphique before = l;
  // Branches are counted from 1; 0 and 3 lie outside the two branches and change nothing.
  l.update_deplacements_souslien(0, 1, 50, 0);
  l.update_deplacements_souslien(3, 1, 50, 0);
  EXPECT_TRUE(l == before);
  // Branch 2 is the step branch: its segment 1 moves to x 50, while the transition branch keeps x
  // 40.
  l.update_deplacements_souslien(2, 1, 50, 0);
  EXPECT_EQ(vals(l.liste_liens_elem.back().line), (V{50, 50, 50, 20}));
  EXPECT_EQ(vals(l.liste_liens_elem.front().line), (V{40, 50, 40, 60}));
}

}  // namespace

namespace {

// --------------------------------------------- polylines of any shape

TEST(RouteRobust, AnyPolylineIsReadAndWrittenWithinItsValues)
{
  // The fixed seed makes every run draw the same 4000 cases.
  std::mt19937 rng(11);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
  const long extremes[] = {0, 1, -1, 20, LONG_MAX, LONG_MIN, LONG_MAX - 5, LONG_MIN + 5};
  // Two draws in three give a multiple of 10 from -100 to 290; the rest take values at or near the
  // limits of long.
  auto value = [&]() { return pick(3) ? 10L * pick(40) - 100 : extremes[pick(8)]; };
  // Two steps, the second in column -3, and one transition are the targets of the branch refits.
  tpen_etape steps[2] = {tpen_etape(2, 1, 2, 1, nullptr), tpen_etape(2, 2, -3, 9, nullptr)};
  tpen_transition transitions[1] = {tpen_transition(2, 3, 1)};
  ::testing::internal::CaptureStderr();
  for (int round = 0; round < 4000; ++round) {
    tpe_graphique p;
    // Up to 14 values, odd counts included.
    for (int k = pick(15); k > 0; --k)
      p.add(value());
    const int n = p.nb_coords();
    // Directions 0 to 4 include values that are neither 2 nor 3.
    const int direction = pick(5);
    switch (pick(7)) {
      case 0: p.update_last_x_and_co(value()); break;
      case 1: p.update_first_x_and_co(value()); break;
      case 2: p.update_first_y_and_co(value(), direction); break;
      case 3: p.update_last_y_and_co(value(), direction); break;
      // Segment numbers -3 to 7 cover rejections on both sides.
      case 4: p.update_segment(pick(11) - 3, value(), value(), value(), pick(3), direction); break;
      case 5: {
        // Target indices -1 to 2 include some outside the two steps and one transition.
        lien_graphique_elem e(pick(3), direction, pick(4) - 1, &p);
        e.update_last_y(value(), pick(2));
        const int m = e.line.nb_coords();
        // A refit keeps the length, builds an 8- or 12-value detour, or straightens a longer
        // polyline to 4 values.
        EXPECT_TRUE(m == n || m == 8 || m == 12 || (m == 4 && n > 4)) << n << " -> " << m;
        continue;
      }
      default: {
        lien_graphique_elem e(pick(3), direction, pick(4) - 1, &p);
        // The results of these two refits are not checked; the round only has to complete.
        e.update_deplacements(steps, 2, transitions, 1, pick(2));
        e.update_deplacements(0L, value(), pick(2));
        continue;
      }
    }
    EXPECT_EQ(p.nb_coords(), n);  // the end rules never change the length
  }
  ::testing::internal::GetCapturedStderr();
}

TEST(RouteRobust, ChartWithStaleIndicesStillRoutes)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  // a set member and a branch past the arrays, and an empty branch
  f.table_transitions[0].ens_pre.insert(5);
  f.table_transitions[0].ens_post.insert(-2);
  // A branch for step 8, past the single step, with no coordinates.
  f.table_liens[0].liste_liens_elem.push_back(lien_graphique_elem(0, 3, 8, nullptr));
  // A second, empty branch for step 0.
  f.table_liens[0].liste_liens_elem.push_back(lien_graphique_elem(0, 3, 0, nullptr));
  f.table_etapes[0].y = 6;
  ::testing::internal::CaptureStderr();
  // Step 0 moves to row 6. The stale set members add no message, the branch for step 8 gives the
  // one error line, and the call still reports a change.
  EXPECT_EQ(f.update_deplacements_liens(), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "internal erreur 1 in lien_graphique_elem::update_deplacements()\n");
  // The empty branch for step 0 is rebuilt to end on the step's new y, 6 × 20 = 120.
  EXPECT_EQ(branch(f, 0, 3).last_y(), 120);
}

}  // namespace
