// Chart element records: defaults, code tables, value semantics,
// comparisons and link queries.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "gt_norm.h"

namespace {

// Wraps a coordinate list, values alternating x and y, as a polyline.
tpe_graphique poly(std::list<long> v) { return tpe_graphique(&v); }

// The branch constructor takes kind, direction, target index and polyline, in that order.
lien_graphique_elem branch(int kind, int ident, std::list<long> v, int dir = 0)
{
  tpe_graphique p = poly(v);
  return lien_graphique_elem(kind, dir, ident, &p);
}

// The link constructor resets each branch's direction from the kind, as
// LinkDirectionsFollowTheKind checks.
lien_graphique link(int kind, std::list<lien_graphique_elem> b) { return lien_graphique(kind, &b); }

// convergence of steps 4 (x 100) and 5 (x 180) into transition 2 (x 140, y 60)
lien_graphique sample_convergence()
{
  // Kind 1 holds two kind-0 branches, for steps 4 and 5, and one kind-1 branch for transition 2.
  return link(1, {branch(0, 4, {100, 20, 100, 0}), branch(0, 5, {180, 20, 180, 0}),
                  branch(1, 2, {140, 60, 140, 80})});
}

}  // namespace

TEST(Records, Defaults)
{
  tpen_action a;
  // A default action has qualifier code 10, which the qualifier table maps to "VIDE", no output
  // (-1) and condition "1".
  EXPECT_EQ(a.qualificatif, 10);
  EXPECT_EQ(a.output, -1);
  EXPECT_EQ(a.condition, "1");

  // output first, qualifier second
  std::string c = "x";
  tpen_action b(3, 1, &c);
  EXPECT_EQ(b.output, 3);
  EXPECT_EQ(b.qualificatif, 1);
  EXPECT_EQ(b.condition, "x");
  EXPECT_EQ(tpen_action(3, 1, std::string("x")), b);

  // Step arguments are type, number, x, y and an optional action list, and the number is stored as
  // decimal text.
  tpen_etape e(2, 12, 4, 5, nullptr);
  EXPECT_EQ(e.nom, "12");
  EXPECT_EQ(e.x, 4);
  EXPECT_EQ(e.y, 5);
  EXPECT_TRUE(e.actions.empty());
  EXPECT_TRUE(e.ens_pre.empty() && e.ens_post.empty());
  // The number is written as an unsigned 32-bit value, so -1 reads 4294967295.
  EXPECT_EQ(tpen_etape(2, -1, 0, 0, nullptr).nom, "4294967295");
  std::list<tpen_action> acts{b, a};
  EXPECT_EQ(tpen_etape(1, 0, 0, 0, &acts).actions, acts);

  tpen_etape d;
  EXPECT_EQ(d.type_etape, 2);
  EXPECT_EQ(d.nom, "");

  // Transition arguments are x, y and number, and the receptivity starts empty.
  tpen_transition t(7, 8, 9);
  EXPECT_EQ(t.receptivite, "");
  EXPECT_EQ(t.numero, 9);
  // A transition counts as unconnected while both its sets are empty; one downstream step changes
  // that.
  EXPECT_TRUE(t.unconnected());
  t.ens_post.insert(0);
  EXPECT_FALSE(t.unconnected());

  gt_declaration_variables g;
  EXPECT_EQ(g.typev(), "?");
  EXPECT_EQ(g.nom(), "?");

  // A default branch has kind 0, direction 3, index -1 and no coordinates, and a default link is a
  // convergence.
  lien_graphique_elem le;
  EXPECT_EQ(le.type_of_link(), 0);
  EXPECT_EQ(le.sens_of_link(), 3);
  EXPECT_EQ(le.ident, -1);
  EXPECT_EQ(le.line_nb_coords(), 0);
  EXPECT_EQ(lien_graphique().suisje_convergence(), 1);

  std::list<int> pre{1, 2}, post{3};
  std::string cond = "a";
  // The summary transition takes number, x, y, then the upstream list, the downstream list and the
  // receptivity.
  tpe_transition pt(5, 6, 7, &pre, &post, &cond);
  EXPECT_EQ(pt.numero, 5);
  EXPECT_EQ(pt.x, 6);
  EXPECT_EQ(pt.y, 7);
  EXPECT_EQ(pt.receptivite, "a");
  EXPECT_EQ(pt.liste_pre, pre);
  EXPECT_EQ(pt.liste_post, post);
}

TEST(Records, CodeTables)
{
  // Step type codes 1 to 9 have names; 0 and 10 give an empty string.
  const char* types[] = {"", "IS", "NS", "MS", "BMS", "EMS", "ES", "EIS", "SES", "SEIS", ""};
  for (int code = 0; code <= 10; ++code) {
    tpen_etape e;
    e.type_etape = code;
    EXPECT_EQ(e.convert_type(), types[code]) << code;
  }
  // Qualifier codes 1 to 10 have names; 0, 11 and negative codes give an empty string.
  const char* quals[] = {"", "N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "VIDE", ""};
  for (int code = 0; code <= 11; ++code)
    EXPECT_EQ(tpen_action(0, code, "1").convert_qualificatif(), quals[code]) << code;
  EXPECT_EQ(tpen_action(0, -5, "1").convert_qualificatif(), "");
}

TEST(Records, PolylineEnds)
{
  struct Case {
    std::list<long> v;
    long fx, fy, lx, ly;
  } cases[] = {
      {{}, 0, 0, 0, 0},
      {{7}, 7, 0, 0, 7},
      {{1, 2}, 1, 2, 1, 2},
      {{1, 2, 3, 4, 5, 6}, 1, 2, 5, 6},
  };
  // Values are read in pairs and a missing value reads 0. A lone value, as in {7}, is both the
  // first x and the last y.
  for (const Case& c : cases) {
    tpe_graphique p = poly(c.v);
    EXPECT_EQ(p.first_x(), c.fx);
    EXPECT_EQ(p.first_y(), c.fy);
    EXPECT_EQ(p.last_x(), c.lx);
    EXPECT_EQ(p.last_y(), c.ly);
    // A branch reports the same ends and length as its polyline.
    lien_graphique_elem e(0, 2, 1, &p);
    EXPECT_EQ(e.first_x(), c.fx);
    EXPECT_EQ(e.last_y(), c.ly);
    EXPECT_EQ(e.line_nb_coords(), static_cast<int>(c.v.size()));
  }
  tpe_graphique p;
  p.add(3);
  p.add(4);
  EXPECT_EQ(p.my_coords(), (std::list<long>{3, 4}));
  EXPECT_EQ(p.nb_coords(), 2);
}

TEST(Records, CopiesAreDeepAndSelfAssignmentIsHarmless)
{
  tpen_etape e(1, 3, 1, 2, nullptr);
  e.actions.push_back(tpen_action(0, 1, "a"));
  e.ens_pre = {1};
  e.ens_post = {2};
  // Copying a step copies its action list and sets, so changing the copy leaves the original as it
  // was.
  tpen_etape c(e);
  c.actions.front().condition = "b";
  c.ens_pre.insert(5);
  EXPECT_EQ(e.actions.front().condition, "a");
  EXPECT_EQ(e.ens_pre, std::set<int>{1});
  EXPECT_TRUE(c != e);
  c = e;
  EXPECT_FALSE(c != e);

  // Self-assignment keeps both the actions and the name.
  tpen_etape& self = e;
  e = self;
  EXPECT_EQ(e.actions.size(), 1u);
  EXPECT_EQ(e.nom, "3");

  lien_graphique l = sample_convergence();
  const lien_graphique& lself = l;
  l = lself;
  EXPECT_TRUE(l == sample_convergence());
  lien_graphique lc(l);
  // A copied link owns its own polylines: adding a coordinate to the copy makes the two differ.
  lc.ma_liste_liens_elem().front().my_line().add(1);
  EXPECT_TRUE(lc != l);

  tpen_transition t(1, 2, 3);
  t.receptivite = "r";
  t.ens_pre = {4};
  tpen_transition& tself = t;
  t = tself;
  EXPECT_EQ(t.receptivite, "r");
  EXPECT_EQ(t.ens_pre, std::set<int>{4});
}

TEST(Records, Comparisons)
{
  // Each of the five others differs from the base in exactly one thing: kind, index, one
  // coordinate, coordinate count or direction.
  lien_graphique_elem base = branch(0, 1, {1, 2});
  lien_graphique_elem other[] = {branch(1, 1, {1, 2}), branch(0, 2, {1, 2}), branch(0, 1, {1, 3}),
                                 branch(0, 1, {1, 2, 3}), branch(0, 1, {1, 2}, 2)};
  EXPECT_TRUE(base == branch(0, 1, {1, 2}));
  for (const lien_graphique_elem& o : other) {
    EXPECT_TRUE(base != o);
    EXPECT_FALSE(base == o);
  }

  // Links compare by kind and by their branches, branch count included.
  EXPECT_TRUE(link(1, {base}) == link(1, {base}));
  EXPECT_TRUE(link(1, {base}) != link(0, {base}));
  EXPECT_TRUE(link(1, {base}) != link(1, {base, base}));

  std::string bool_t = "bool", event_t = "event", n = "a";
  // Declarations compare type and name, and a type given by value or by pointer builds the same
  // declaration.
  EXPECT_NE(gt_declaration_variables(&bool_t, &n), gt_declaration_variables(&event_t, &n));
  EXPECT_EQ(gt_declaration_variables(bool_t, &n), gt_declaration_variables(&bool_t, &n));

  EXPECT_NE(tpen_action(1, 1, "a"), tpen_action(1, 1, "b"));
  EXPECT_NE(tpen_action(1, 1, "a"), tpen_action(2, 1, "a"));
  EXPECT_NE(tpen_action(1, 1, "a"), tpen_action(1, 2, "a"));

  // one field changed at a time
  tpen_etape s(2, 1, 1, 1, nullptr);
  // Seven copies, each with one field changed, show that step inequality covers type, x, y, name,
  // actions and both sets.
  std::vector<tpen_etape> steps(7, s);
  steps[0].type_etape = 1;
  steps[1].x = 9;
  steps[2].y = 9;
  steps[3].nom = "9";
  steps[4].actions.push_back(tpen_action());
  steps[5].ens_pre.insert(0);
  steps[6].ens_post.insert(0);
  EXPECT_FALSE(s != tpen_etape(s));
  for (const tpen_etape& o : steps)
    EXPECT_TRUE(s != o);

  std::list<int> l1{1}, l2{2};
  std::string c = "c", d = "d";
  tpe_transition p(1, 2, 3, &l1, &l2, &c);
  // The same is done for the summary transition's six fields.
  std::vector<tpe_transition> pts(6, p);
  pts[0].numero = 0;
  pts[1].x = 0;
  pts[2].y = 0;
  pts[3].receptivite = d;
  pts[4].liste_pre.push_back(1);
  pts[5].liste_post = l1;
  EXPECT_FALSE(p != tpe_transition(p));
  for (const tpe_transition& o : pts)
    EXPECT_TRUE(p != o);
}

TEST(Records, LinkDirectionsFollowTheKind)
{
  std::list<lien_graphique_elem> b{branch(1, 0, {}), branch(0, 1, {}), branch(0, 2, {})};
  // A divergence (0) gives its transition branch direction 3 and its step branches 2, and a
  // convergence (1) the reverse. Any other kind gives 3, as the first branch shows.
  lien_graphique div(0, &b), conv(1, &b), other(5, &b);
  std::vector<int> got;
  for (const lien_graphique_elem& e : div.liste_liens_elem)
    got.push_back(e.sens_souslien);
  EXPECT_EQ(got, (std::vector<int>{3, 2, 2}));
  got.clear();
  for (const lien_graphique_elem& e : conv.liste_liens_elem)
    got.push_back(e.sens_souslien);
  EXPECT_EQ(got, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(other.liste_liens_elem.front().sens_souslien, 3);
  // the caller's list keeps its directions
  EXPECT_EQ(b.front().sens_souslien, 0);
}

TEST(Records, LinkQueries)
{
  lien_graphique l = sample_convergence();
  // The sample has three branches; transition 2 lies downstream of this convergence and none lies
  // upstream.
  EXPECT_EQ(l.nombre_sousliens(), 3);
  EXPECT_EQ(l.trans_aval(), 2);
  EXPECT_EQ(l.trans_amont(), -1);
  EXPECT_EQ(l.etapes_amont(), (std::set<int>{4, 5}));
  EXPECT_TRUE(l.etapes_aval().empty());
  // The width runs from the smallest x, 100, to the largest, 180, giving 80. The centre is (100 +
  // 180) / 2 = 140, and the height is the transition branch's first y, 60.
  EXPECT_EQ(l.ma_largeur(), 80);
  EXPECT_EQ(l.mon_x(), 140);
  EXPECT_EQ(l.mon_y(), 60);
  // Branches are counted from 1: branch 2 is step 5's, while 0 and 4 fall outside and give a
  // default branch.
  EXPECT_EQ(l.liens_elem(2).ident, 5);
  EXPECT_TRUE(l.liens_elem(0) == lien_graphique_elem());
  EXPECT_TRUE(l.liens_elem(4) == lien_graphique_elem());

  lien_graphique empty;
  // Without branches the width and height are 0 and no transition is found.
  EXPECT_EQ(empty.ma_largeur(), 0);
  EXPECT_EQ(empty.mon_x(), 536870912);
  EXPECT_EQ(empty.mon_y(), 0);
  EXPECT_EQ(empty.trans_aval(), -1);
  EXPECT_EQ(empty.trans_amont(), -1);
  EXPECT_TRUE(empty.etapes_amont().empty());

  // a divergence answers the other pair; the last transition branch decides;
  // any kind other than 1 counts as a step
  lien_graphique d = link(0, {branch(1, 3, {10, 40}), branch(2, 6, {10}), branch(1, 8, {20, 50})});
  // With two transition branches the last one, index 8, answers, and its first y, 50, is the
  // height.
  EXPECT_EQ(d.trans_amont(), 8);
  EXPECT_EQ(d.trans_aval(), -1);
  EXPECT_EQ(d.etapes_aval(), std::set<int>{6});
  EXPECT_EQ(d.mon_y(), 50);

  // a kind that is neither 0 nor 1 answers no transition
  EXPECT_EQ(link(2, {branch(1, 3, {})}).trans_aval(), -1);
  EXPECT_EQ(link(2, {branch(1, 3, {})}).trans_amont(), -1);

  // the maximum starts at 0, and the centre truncates toward zero
  lien_graphique neg = link(1, {branch(0, 0, {-5, 0}), branch(0, 1, {-9, 0})});
  // With x values -5 and -9 the largest stays at 0 and the smallest is -9, so the width is 9 and
  // the centre is -9 / 2 = -4.
  EXPECT_EQ(neg.ma_largeur(), 9);
  EXPECT_EQ(neg.mon_x(), -4);
}

TEST(Records, RemovingStepBranches)
{
  lien_graphique l = sample_convergence();
  // Removal needs the matching transition and the matching kind: a convergence for
  // step-to-transition, a divergence for transition-to-step.
  l.sup_etape_transition_sublink(4, 9);  // other transition: nothing
  EXPECT_EQ(l.nombre_sousliens(), 3);
  l.sup_transition_etape_sublink(2, 4);  // not a divergence: nothing
  EXPECT_EQ(l.nombre_sousliens(), 3);
  // After step 4's branch goes, two branches remain. Removing step 5 leaves only the transition
  // branch, and the link is then emptied.
  l.sup_etape_transition_sublink(4, 2);
  EXPECT_EQ(l.nombre_sousliens(), 2);
  EXPECT_EQ(l.etapes_amont(), std::set<int>{5});
  EXPECT_EQ(l.trans_aval(), 2);
  l.sup_etape_transition_sublink(5, 2);
  EXPECT_EQ(l.nombre_sousliens(), 0);

  // only kind-0 branches are removed, every one of them for that step
  lien_graphique d = link(0, {branch(1, 1, {}), branch(0, 3, {}), branch(0, 3, {}),
                              branch(2, 3, {}), branch(0, 4, {})});
  // Both kind-0 branches for step 3 go, so 5 branches drop to 3. The kind-2 one stays and still
  // counts as a downstream step.
  d.sup_transition_etape_sublink(1, 3);
  EXPECT_EQ(d.nombre_sousliens(), 3);
  EXPECT_EQ(d.etapes_aval(), (std::set<int>{3, 4}));

  // a link holding only its transition branch is emptied even when no step
  // branch matched; with two branches left nothing changes
  lien_graphique lone = link(1, {branch(1, 2, {})});
  lone.sup_etape_transition_sublink(8, 2);
  EXPECT_EQ(lone.nombre_sousliens(), 0);
  lien_graphique pair = link(0, {branch(1, 2, {}), branch(0, 5, {})});
  pair.sup_transition_etape_sublink(2, 8);
  EXPECT_EQ(pair.nombre_sousliens(), 2);
}

TEST(Records, DecrementIdentification)
{
  lien_graphique l = link(1, {branch(0, 4, {}), branch(0, 7, {}), branch(0, 2, {}),
                              branch(0, 3, {}), branch(1, 9, {})});
  // Among kind-0 branches, indices above 3 lose one (4 to 3, 7 to 6) while 2 and 3 stay. The
  // kind-1 branch waits for the second call.
  l.decrement_identification(0, 3);
  std::vector<int> ids;
  for (const lien_graphique_elem& e : l.liste_liens_elem)
    ids.push_back(e.ident);
  EXPECT_EQ(ids, (std::vector<int>{3, 6, 2, 3, 9}));
  l.decrement_identification(1, 3);
  EXPECT_EQ(l.liste_liens_elem.back().ident, 8);
}

TEST(Records, StreamOutput)
{
  std::string t = "event", n = "go";
  std::ostringstream os;
  // A declaration prints as name, " : ", type; an action prints as output, qualifier code and
  // condition, separated by spaces.
  os << gt_declaration_variables(&t, &n) << "|" << tpen_action(2, 4, "a + b");
  EXPECT_EQ(os.str(), "go : event|2 4 a + b");
}
