// Editing a chart: connections, removals, deletions with renumbering and the
// renumbering of actions; the three views of every connection must agree.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "edit_test_support.h"
#include "gt_norm.h"

using edit_test::add_step;
using edit_test::add_transition;
using edit_test::branch;
using edit_test::consistent;
using edit_test::poly;
using edit_test::same_chart;
using edit_test::vals;
using V = std::vector<long>;
using S = std::set<int>;

namespace {

// ------------------------------------------------------------- connecting

TEST(EditConnect, StepIntoTransitionMakesOneConvergence)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  // One call updates both sets and creates one convergence link (type 1) with two branches: the
  // transition's branch first, then the step's branch naming step 0.
  f.add_etape_transition_link(0, 0);
  EXPECT_EQ(f.table_etapes[0].ens_post, S{0});
  EXPECT_EQ(f.table_transitions[0].ens_pre, S{0});
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].type_lien, 1);
  ASSERT_EQ(f.table_liens[0].nombre_sousliens(), 2);
  EXPECT_EQ(branch(f, 0, 0).type_souslien, 1);
  EXPECT_EQ(vals(branch(f, 0, 0).line), (V{40, 50, 40, 60}));
  EXPECT_EQ(branch(f, 0, 1).type_souslien, 0);
  EXPECT_EQ(branch(f, 0, 1).ident, 0);
  EXPECT_EQ(vals(branch(f, 0, 1).line), (V{40, 50, 40, 20}));
  // consistent checks that the two index sets and the link branches agree.
  EXPECT_TRUE(consistent(f));
}

TEST(EditConnect, SecondStepJoinsTheLinkAndDivergenceIsSeparate)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_step(f, 3, 2, 6);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  // A second step into the same transition joins link 0 as a third branch instead of opening a new
  // link.
  f.add_etape_transition_link(1, 0);
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].nombre_sousliens(), 3);
  EXPECT_EQ(branch(f, 0, 2).ident, 1);

  // Transition into step is a separate divergence link (type 0), whose upstream transition is 0.
  f.add_transition_etape_link(0, 2);
  ASSERT_EQ(f.nb_liens, 2);
  EXPECT_EQ(f.table_liens[1].type_lien, 0);
  EXPECT_EQ(f.table_liens[1].trans_amont(), 0);
  EXPECT_EQ(vals(branch(f, 1, 1).line), (V{40, 70, 40, 120}));
  EXPECT_EQ(f.table_etapes[2].ens_pre, S{0});
  EXPECT_EQ(f.table_transitions[0].ens_post, S{2});
  EXPECT_TRUE(consistent(f));
}

TEST(EditConnect, AlreadyConnectedPairAddsNoSecondBranch)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 2, 6);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  f.add_transition_etape_link(0, 1);
  // A copy of the chart after the first connections, for comparing whole charts.
  const tpen_fichier once = f;
  // Repeating existing connections adds neither set members nor branches.
  f.add_etape_transition_link(0, 0);
  f.add_transition_etape_link(0, 1);
  EXPECT_TRUE(same_chart(f, once));

  // connected in the sets only (as a file may hold it): the branch is drawn
  f.table_liens[0].liste_liens_elem.pop_back();
  f.add_etape_transition_link(0, 0);
  EXPECT_TRUE(same_chart(f, once));
}

TEST(EditConnect, OutOfRangeIndicesChangeNothingSilently)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  const tpen_fichier before = f;
  // Each pair puts one index out of range: -1 or 1 for the single step, then for the single
  // transition.
  const std::vector<std::pair<int, int>> pairs = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  ::testing::internal::CaptureStderr();
  for (const std::pair<int, int>& p : pairs) {
    f.add_etape_transition_link(p.first, p.second);
    // The same pairs are reversed for the transition-to-step call.
    f.add_transition_etape_link(p.second, p.first);
  }
  // Out-of-range adds print nothing, unlike the removals below.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(same_chart(f, before));
}

// ------------------------------------------------------------ disconnecting

// Steps 0 and 1 into transitions 0 and 1 respectively, two links.
tpen_fichier two_convergences()
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_transition(f, 1, 2, 3);
  add_transition(f, 2, 4, 3);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 1);
  return f;
}

TEST(EditDisconnect, RemovingTheOnlyConnectionRemovesTheLink)
{
  // Transition 0 keeps only step 0 as input and transition 1 only step 1.
  tpen_fichier f = two_convergences();
  const lien_graphique second = f.table_liens[1];
  // Removing a link's only step connection removes the whole link, and the other link moves down
  // to index 0 unchanged.
  f.sup_etape_transition_link(0, 0);
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_TRUE(f.table_liens[0] == second);
  EXPECT_TRUE(f.table_etapes[0].ens_post.empty());
  EXPECT_TRUE(f.table_transitions[0].ens_pre.empty());
  EXPECT_TRUE(consistent(f));
}

TEST(EditDisconnect, RemovingOneOfTwoKeepsTheOtherBranchUntouched)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 6);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 0);
  f.add_transition_etape_link(0, 0);  // the divergence is not touched
  const lien_graphique conv = f.table_liens[0];
  const lien_graphique div = f.table_liens[1];
  f.sup_etape_transition_link(0, 0);
  ASSERT_EQ(f.nb_liens, 2);
  ASSERT_EQ(f.table_liens[0].nombre_sousliens(), 2);
  // liens_elem counts from 1 here. The branches that remain are the old first (the transition's)
  // and third (step 1's), in their old order.
  EXPECT_TRUE(branch(f, 0, 0) == conv.liens_elem(1));
  EXPECT_TRUE(branch(f, 0, 1) == conv.liens_elem(3));
  EXPECT_TRUE(f.table_liens[1] == div);
  EXPECT_TRUE(consistent(f));
}

TEST(EditDisconnect, DoubledBranchesGoTogether)
{
  tpen_fichier f = two_convergences();
  // Step 0's branch is doubled.
  f.table_liens[0].liste_liens_elem.push_back(f.table_liens[0].liste_liens_elem.back());
  // Both copies go together, so the link disappears and the remaining link's downstream transition
  // is 1.
  f.sup_etape_transition_link(0, 0);
  EXPECT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].trans_aval(), 1);
}

TEST(EditDisconnect, OutOfRangeIsReportedAndChangesNothing)
{
  tpen_fichier f = two_convergences();
  const tpen_fichier before = f;
  struct report_case {
    std::function<void(tpen_fichier&)> op;
    std::string message;
  };
  // The four connection removals, sup_etape and sup_transition print one error line for a bad
  // index. sup_lien prints nothing for a bad link or branch index, and no case changes the chart.
  const std::vector<report_case> cases = {
      {[](tpen_fichier& c) { c.sup_etape_transition_link(2, 0); },
       "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n"},
      {[](tpen_fichier& c) { c.sup_etape_transition_link(0, -1); },
       "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n"},
      {[](tpen_fichier& c) { c.sup_transition_etape_link(0, -1); },
       "ERROR in tpen_fichier::sup_transition_etape_link(): OUT OF RAGE\n"},
      {[](tpen_fichier& c) { c.sup_transition_etape_link(2, 0); },
       "ERROR in tpen_fichier::sup_transition_etape_link(): OUT OF RAGE\n"},
      {[](tpen_fichier& c) { c.sup_etape(-1); }, "ERROR in tpen_fichier::sup_etape: out of range\n"},
      {[](tpen_fichier& c) { c.sup_etape(2); }, "ERROR in tpen_fichier::sup_etape: out of range\n"},
      {[](tpen_fichier& c) { c.sup_transition(2); },
       "ERROR in tpen_fichier::sup_transition: out of range\n"},
      {[](tpen_fichier& c) { c.sup_lien(2, 0); }, ""},
      {[](tpen_fichier& c) { c.sup_lien(-1, 0); }, ""},
      {[](tpen_fichier& c) { c.sup_lien(0, -1); }, ""},
      {[](tpen_fichier& c) { c.sup_lien(0, 3); }, ""},
  };
  // Every case runs on the same f, so a case that changed the chart would also show up in the
  // later comparisons.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ::testing::internal::CaptureStderr();
    cases[i].op(f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), cases[i].message);
    EXPECT_TRUE(same_chart(f, before));
  }
}

// ---------------------------------------------------------------- sup_lien

TEST(EditRemoveLink, ByBranchOrWholeLink)
{
  // steps 2 and 5 into transition 0 (link 0), transition 0 into 1 and 3 (link 1)
  tpen_fichier base;
  for (int i = 0; i < 6; ++i)
    add_step(base, i + 1, 2 * i, i == 1 || i == 3 ? 6 : 1);
  add_transition(base, 1, 2, 3);
  base.add_etape_transition_link(2, 0);
  base.add_etape_transition_link(5, 0);
  base.add_transition_etape_link(0, 1);
  base.add_transition_etape_link(0, 3);

  struct remove_case {
    int link, k;
    S pre, post;
    int links;
  };
  // The cases show the branch numbers. k 0 and 1 both drop the whole link. k 2 and 3 name the step
  // branches in the order they were connected, so only that one connection goes and both links
  // remain.
  const std::vector<remove_case> cases = {
      {0, 0, {}, {1, 3}, 1},
      {0, 1, {}, {1, 3}, 1},  // the transition branch stands for the link
      {0, 2, {5}, {1, 3}, 2},
      {0, 3, {2}, {1, 3}, 2},
      {1, 0, {2, 5}, {}, 1},
      {1, 1, {2, 5}, {}, 1},
      {1, 3, {2, 5}, {1}, 2},
  };
  for (const remove_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "link " << c.link << " branch " << c.k);
    // Each case starts from its own copy of base.
    tpen_fichier f = base;
    f.sup_lien(c.link, c.k);
    EXPECT_EQ(f.table_transitions[0].ens_pre, c.pre);
    EXPECT_EQ(f.table_transitions[0].ens_post, c.post);
    EXPECT_EQ(f.nb_liens, c.links);
    EXPECT_TRUE(consistent(f));
  }
}

// -------------------------------------------------------------- deleting

TEST(EditDelete, StepShiftsLaterStepsAndLowersTheirIndices)
{
  tpen_fichier f;
  add_step(f, 10, 1, 1);
  add_step(f, 11, 3, 1);
  add_step(f, 12, 5, 1);
  // This action must travel with its step when the step moves down.
  f.table_etapes[2].actions.push_back(tpen_action(0, 1, std::string("a")));
  add_transition(f, 7, 5, 3);
  f.add_etape_transition_link(2, 0);
  // This is the route of step 2's branch, which must survive the renumbering unchanged.
  const V step_route = vals(branch(f, 0, 1).line);

  // Deleting step 1 moves step 12 to index 1 with its position and actions. The transition's pre
  // set and the branch ident drop from 2 to 1, and the transition's numero is not touched.
  f.sup_etape(1);
  ASSERT_EQ(f.nb_etapes, 2);
  EXPECT_EQ(f.table_etapes[0].nom, "10");
  EXPECT_EQ(f.table_etapes[1].nom, "12");
  EXPECT_EQ(f.table_etapes[1].x, 5);
  ASSERT_EQ(f.table_etapes[1].actions.size(), 1u);
  EXPECT_EQ(f.table_etapes[1].actions.front().condition, "a");
  EXPECT_EQ(f.table_transitions[0].ens_pre, S{1});
  EXPECT_EQ(f.table_transitions[0].numero, 7);
  EXPECT_EQ(branch(f, 0, 1).ident, 1);
  EXPECT_EQ(vals(branch(f, 0, 1).line), step_route);
  EXPECT_TRUE(consistent(f));
}

TEST(EditDelete, ConnectedStepLeavesItsLinks)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 0);
  f.add_transition_etape_link(0, 1);
  // Step 1's connections go with it: the divergence that led only to step 1 disappears, and the
  // convergence keeps the transition's branch and step 0's.
  f.sup_etape(1);
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].nombre_sousliens(), 2);
  EXPECT_EQ(f.table_transitions[0].ens_pre, S{0});
  EXPECT_TRUE(f.table_transitions[0].ens_post.empty());
  EXPECT_TRUE(consistent(f));
}

TEST(EditDelete, TransitionEveryStepLedIntoGoesWithItsLink)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_transition(f, 1, 2, 3);
  add_transition(f, 2, 2, 8);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 0);
  f.add_transition_etape_link(1, 0);
  // Deleting transition 0 removes its convergence and clears both steps' post sets. Transition 1
  // moves to index 0, so its divergence's upstream transition becomes 0.
  f.sup_transition(0);
  ASSERT_EQ(f.nb_transitions, 1);
  EXPECT_EQ(f.table_transitions[0].numero, 2);
  EXPECT_TRUE(f.table_etapes[0].ens_post.empty());
  EXPECT_TRUE(f.table_etapes[1].ens_post.empty());
  EXPECT_EQ(f.table_etapes[0].ens_pre, S{0});
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].trans_amont(), 0);
  EXPECT_TRUE(consistent(f));
}

TEST(EditDelete, StaleBranchesAndSetMembersAreDropped)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_step(f, 2, 4, 1);
  add_step(f, 3, 6, 1);
  add_transition(f, 1, 2, 3);
  f.add_etape_transition_link(2, 0);
  // what a file may hold: branches for step 1 and step 9 the sets do not
  // know, a divergence to a step past the array, a set member without its
  // counterpart
  lien_graphique& conv = f.table_liens[0];
  // These branches name step 1 and step 9; neither is in the transition's pre set.
  conv.liste_liens_elem.push_back(lien_graphique_elem(0, 3, 1, nullptr));
  conv.liste_liens_elem.push_back(lien_graphique_elem(0, 3, 9, nullptr));
  // This divergence leads to step 7, past the three steps.
  std::list<lien_graphique_elem> stray = {lien_graphique_elem(1, 3, 0, nullptr),
                                          lien_graphique_elem(0, 2, 7, nullptr)};
  const lien_graphique div(0, &stray);
  // The link table is replaced by hand with new[], because the old one is released with delete[].
  lien_graphique* links = new lien_graphique[2];
  links[0] = f.table_liens[0];
  links[1] = div;
  delete[] f.table_liens;
  f.table_liens = links;
  f.nb_liens = 2;
  // This set member has no counterpart in step 1's post set.
  f.table_transitions[0].ens_pre.insert(1);

  // After the deletion only the branch for the old step 2 (now index 1) and the transition's own
  // branch are left. The stray divergence is dropped and the pre set becomes {1}.
  f.sup_etape(1);
  ASSERT_EQ(f.nb_liens, 1);
  ASSERT_EQ(f.table_liens[0].nombre_sousliens(), 2);
  EXPECT_EQ(branch(f, 0, 1).ident, 1);
  EXPECT_EQ(f.table_transitions[0].ens_pre, S{1});
  EXPECT_TRUE(consistent(f));
}

TEST(EditDelete, LinkOfAMissingTransitionIsDropped)
{
  tpen_fichier f;
  add_step(f, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  add_transition(f, 2, 4, 3);
  f.add_etape_transition_link(0, 1);
  // This link names transition 4, which does not exist.
  std::list<lien_graphique_elem> stale = {lien_graphique_elem(1, 2, 4, nullptr),
                                          lien_graphique_elem(0, 3, 0, nullptr)};
  lien_graphique* links = new lien_graphique[2];
  links[0] = lien_graphique(1, &stale);
  links[1] = f.table_liens[0];
  delete[] f.table_liens;
  f.table_liens = links;
  f.nb_liens = 2;

  // Deleting transition 0 drops the stale link. The remaining link's downstream transition drops
  // from 1 to 0, and the step's post set follows.
  f.sup_transition(0);
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].trans_aval(), 0);
  EXPECT_EQ(f.table_etapes[0].ens_post, S{0});
  EXPECT_TRUE(consistent(f));
}

// --------------------------------------------------------------- actions

TEST(EditActions, RenumberedByTheMapOrDropped)
{
  tpen_etape e(2, 1, 0, 0, nullptr);
  e.actions.push_back(tpen_action(0, 1, std::string("a")));
  e.actions.push_back(tpen_action(1, 2, std::string("b")));
  e.actions.push_back(tpen_action(2, 3, std::string("c")));
  e.actions.push_back(tpen_action(-1, 4, std::string("d")));  // no output
  e.actions.push_back(tpen_action(3, 5, std::string("e")));   // past the old table
  // The map sends old output 0 to 1 and 2 to 0, and -1 drops output 1. Its size is the old table's
  // size, 3.
  const int map[] = {1, -1, 0};
  // Each action's output index goes through the map and the second field stays as it is. Actions
  // mapped to -1, without an output, or at an index of 3 or more are dropped, which leaves only
  // "a" and "c".
  e.update_outputs_ident(map, 3);
  const std::vector<tpen_action> want = {tpen_action(1, 1, std::string("a")),
                                         tpen_action(0, 3, std::string("c"))};
  EXPECT_EQ(std::vector<tpen_action>(e.actions.begin(), e.actions.end()), want);

  // A null map of size 0 drops every action.
  e.update_outputs_ident(nullptr, 0);
  EXPECT_TRUE(e.actions.empty());
}

}  // namespace
