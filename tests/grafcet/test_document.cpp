// Chart document: construction from the parser's lists, normalisation of
// the parsed transitions, accessors and their error lines, searches,
// maxima, growth, copies and hand-over.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "gt_norm.h"

namespace {

// Builds a transition in the form the parser hands over, with step indices in the pre and post
// lists that may repeat, be negative or point past the step table. The constructor gets pointers
// to this function's own parameters, which live only for the duration of the call. The condition
// defaults to "c" and the position to the origin.
tpe_transition raw_transition(int numero, std::list<int> pre, std::list<int> post, std::string cond = "c",
                      int x = 0, int y = 0)
{
  return tpe_transition(numero, x, y, &pre, &post, &cond);
}

// Builds type-2 steps with no actions, numbered from the vector. The k-th step sits at x = k and y
// = 2k, so {3, 12, 7} lands at x 0, 1, 2 and y 0, 2, 4, as the Maxima test relies on.
std::list<tpen_etape> steps_named(std::vector<int> numbers)
{
  std::list<tpen_etape> l;
  int x = 0;
  for (int n : numbers) {
    l.push_back(tpen_etape(2, n, x, 2 * x, nullptr));
    ++x;
  }
  return l;
}

gt_declaration_variables decl(std::string type, std::string name)
{
  // The name goes in by pointer to this function's own parameter.
  return gt_declaration_variables(type, &name);
}

// A chart built the way the parser builds it.
tpen_fichier parsed_chart(std::vector<int> step_numbers, std::list<tpe_transition> transitions,
                          std::list<std::string> assertions = {},
                          std::list<lien_graphique> links = {})
{
  // Every chart from this helper has module "m", three inputs (two bool, one event) and two
  // outputs; the counts tested below (3 inputs, 2 bool, 1 event) come from here.
  std::string name = "m";
  std::list<gt_declaration_variables> in{decl("bool", "a"), decl("event", "b"),
                                         decl("bool", "c")};
  std::list<gt_declaration_variables> out{decl("bool", "o1"), decl("event", "o2")};
  tpen_fichier f(&name, &in, &out);
  std::list<tpen_etape> steps = steps_named(step_numbers);
  // Steps are loaded before the body: the normalisation tests show parse_body checking transition
  // indices against the steps already present.
  f.parse_etapes(&steps);
  f.parse_body(&transitions, &links, &assertions);
  return f;
}

}  // namespace

// A default-constructed chart and one loaded from empty lists must be indistinguishable: zero
// counts, null tables, empty index sets and the same neutral maxima.
TEST(Document, EmptyChart)
{
  std::string name = "";
  std::list<gt_declaration_variables> none;
  tpen_fichier loaded(&name, &none, &none);
  std::list<tpen_etape> no_steps;
  std::list<tpe_transition> no_trans;
  std::list<lien_graphique> no_links;
  std::list<std::string> no_assert;
  loaded.parse_etapes(&no_steps);
  loaded.parse_body(&no_trans, &no_links, &no_assert);

  tpen_fichier fresh;
  // Both charts go through the same checks, so any difference between default construction and an
  // empty parse shows up here.
  for (tpen_fichier* f : {&fresh, &loaded}) {
    EXPECT_EQ(f->nbr_etapes() + f->nb_transitions + f->nbr_liens() + f->nbr_inputs() +
                  f->nbr_outputs() + f->nbr_assertions(),
              0);
    EXPECT_EQ(f->table_etapes, nullptr);
    EXPECT_EQ(f->table_inputs, nullptr);
    EXPECT_EQ(f->table_assertions, nullptr);
    EXPECT_TRUE(f->ens_ident_etapes().empty());
    EXPECT_TRUE(f->ens_ident_transitions().empty());
    // The width has a floor of 10 even with no elements. The Maxima test shows it as the largest x
    // clamped at 0, plus 10, while the height has no such margin.
    EXPECT_EQ(f->largueur_max(), 10);
    EXPECT_EQ(f->hauteur_max(), 0);
    EXPECT_EQ(f->identification_numero_etape_max(), 0);
    EXPECT_EQ(f->identification_numero_transition_max(), 0);
    EXPECT_EQ(f->mon_nom_module(), "");
    // -1 is the not-found value of every search in this file.
    EXPECT_EQ(f->ident_etape(""), -1);
  }
}

TEST(Document, BuiltFromParserLists)
{
  // The links here are a default one, a type-0 link with a null branch list and a type-1 link
  // whose only branch names step 99. All three must be stored exactly as given.
  std::list<lien_graphique> links{lien_graphique(), lien_graphique(0, nullptr)};
  // a branch that points past the step table is kept as read
  std::list<lien_graphique_elem> b{lien_graphique_elem(0, 0, 99, nullptr)};
  links.push_back(lien_graphique(1, &b));
  tpen_fichier f = parsed_chart({1, 2}, {raw_transition(10, {}, {}, "x", 3, 4), raw_transition(11, {}, {})},
                                {"a", "b + c"}, links);

  EXPECT_EQ(f.mon_nom_module(), "m");
  ASSERT_EQ(f.nbr_inputs(), 3);
  // Inputs keep declaration order, so index 1 is the event "b".
  EXPECT_TRUE(f.ma_table_inputs()[1] == decl("event", "b"));
  ASSERT_EQ(f.nbr_outputs(), 2);
  EXPECT_EQ(f.ma_table_outputs()[0].nom(), "o1");
  EXPECT_EQ(f.nombre_input_bool(), 2);
  EXPECT_EQ(f.nombre_input_ev(), 1);

  ASSERT_EQ(f.nbr_etapes(), 2);
  // A step's name is the decimal text of its number: number 2 at index 1 gives "2".
  EXPECT_EQ(f.nom_etape(1), "2");
  ASSERT_EQ(f.nb_transitions, 2);
  EXPECT_EQ(f.table_transitions[0].numero, 10);
  EXPECT_EQ(f.table_transitions[0].receptivite, "x");
  EXPECT_EQ(f.table_transitions[0].x, 3);
  EXPECT_EQ(f.table_transitions[0].y, 4);
  // The transition index set holds positions 0..count-1, not the numero fields 10 and 11.
  EXPECT_EQ(f.ens_ident_transitions(), (std::set<int>{0, 1}));

  ASSERT_EQ(f.nbr_assertions(), 2);
  EXPECT_EQ(f.ma_table_assertions_textuelle()[1], "b + c");
  EXPECT_EQ(f.assertion_textuelle(0), "a");

  ASSERT_EQ(f.nbr_liens(), 3);
  // The link with the out-of-range branch comes through whole; nothing is checked against the step
  // table.
  EXPECT_TRUE(f.table_liens[2] == links.back());
  EXPECT_EQ(f.table_liens[1].suisje_convergence(), 0);
}

// Trace for transition 2: pre {2, -1, 3} keeps only 2, since -1 and 3 fall outside steps 0..2, and
// post {0, 1, 1, 3} becomes {0, 1}. The step side is then filled from these sets: step 0 is before
// transition 0 and after transition 1.
TEST(Document, NormalisationFillsBothDirections)
{
  // FR (0, 7, 0) TO (2): index 7 is dropped, 0 is stored once
  tpen_fichier f = parsed_chart({1, 2, 3}, {raw_transition(1, {0, 7, 0}, {2}),
                                            raw_transition(2, {2, -1, 3}, {0, 1, 1, 3}),
                                            raw_transition(3, {}, {})});
  ASSERT_EQ(f.nb_transitions, 3);
  const tpen_transition* t = f.table_transitions;
  EXPECT_EQ(t[0].ens_pre, std::set<int>{0});
  EXPECT_EQ(t[0].ens_post, std::set<int>{2});
  EXPECT_EQ(t[1].ens_pre, std::set<int>{2});
  EXPECT_EQ(t[1].ens_post, (std::set<int>{0, 1}));
  // The third transition was given empty lists, so it ends with no connection on either side.
  EXPECT_TRUE(t[2].unconnected());

  const tpen_etape* s = f.table_etapes;
  EXPECT_EQ(s[0].ens_post, std::set<int>{0});
  EXPECT_EQ(s[0].ens_pre, std::set<int>{1});
  EXPECT_TRUE(s[1].ens_post.empty());
  EXPECT_EQ(s[1].ens_pre, std::set<int>{1});
  EXPECT_EQ(s[2].ens_pre, std::set<int>{0});
  EXPECT_EQ(s[2].ens_post, std::set<int>{1});

  // the two sides agree everywhere
  for (int tr = 0; tr < f.nb_transitions; ++tr)
    for (int st = 0; st < f.nb_etapes; ++st) {
      // This is the mirror invariant: step st is in transition tr's pre set exactly when tr is in
      // st's post set, and likewise for post and pre.
      EXPECT_EQ(t[tr].ens_pre.count(st), s[st].ens_post.count(tr));
      EXPECT_EQ(t[tr].ens_post.count(st), s[st].ens_pre.count(tr));
    }
}

TEST(Document, TransitionsWithoutStepsKeepNoIndex)
{
  // With no steps every index is out of range, so both lists are emptied rather than kept.
  tpen_fichier f = parsed_chart({}, {raw_transition(1, {0}, {0, 1})});
  ASSERT_EQ(f.nb_transitions, 1);
  EXPECT_TRUE(f.table_transitions[0].unconnected());
}

TEST(Document, AccessorErrorLines)
{
  tpen_fichier f = parsed_chart({1, 2, 3}, {raw_transition(4, {}, {}, "r")});
  const char* head = "PROBLEME DANS L'UTILISATION DE '";
  // Captures stderr around one accessor call, then checks both the printed lines and the returned
  // text. Numeric accessors are wrapped in to_string so one lambda serves every case.
  auto run = [&](auto call, std::string want, std::string lines) {
    testing::internal::CaptureStderr();
    std::string got = call();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, lines) << "for " << want;
    EXPECT_EQ(got, want);
  };
  // Valid input indices are 0..2. For an out-of-range index, nom_input prints a different second
  // line from type_input.
  run([&] { return f.nom_input(-1); }, "?",
      head + std::string("nom_input()':\nAUCUNE VARIABLE DE CE TYPE\n"));
  run([&] { return f.nom_input(3); }, "?",
      head + std::string("nom_input()':\nAUCUNE VARIABLE DE CE TYPE\n"));
  run([&] { return f.type_input(3); }, "?", head + std::string("type_input()':\nIDENT HORS LIMITE\n"));
  run([&] { return f.nom_output(2); }, "?", head + std::string("nom_output()':\nIDENT HORS LIMITE\n"));
  run([&] { return f.type_output(5); }, "?",
      head + std::string("type_output()':\nIDENT HORS LIMITE\n"));
  // String accessors for steps and transitions return "" out of range, and num_grafcet_transition
  // returns -1. Their error line quotes the requested index.
  run([&] { return f.nom_etape(3); }, "", head + std::string("nom_etape()':\nIDENT 3 DEMANDE\n"));
  run([&] { return std::to_string(f.num_grafcet_transition(-2)); }, "-1",
      head + std::string("num_grafcet_transition()':\nIDENT -2 DEMANDE\n"));
  // The chart has one transition, so index 1 is already out of range.
  run([&] { return f.receptivite_transition(1); }, "",
      head + std::string("receptivite_transition()':\nIDENT 1 DEMANDE\n"));
  // in range: the value, silently
  run([&] { return f.nom_input(2); }, "c", "");
  run([&] { return f.type_input(1); }, "event", "");
  run([&] { return f.nom_output(1); }, "o2", "");
  run([&] { return f.type_output(0); }, "bool", "");
  run([&] { return f.nom_etape(2); }, "3", "");
  run([&] { return std::to_string(f.num_grafcet_transition(0)); }, "4", "");
  run([&] { return f.receptivite_transition(0); }, "r", "");
  // silent neutral values
  run([&] { return f.assertion_textuelle(0); }, "1", "");
  run([&] { return f.assertion_textuelle(-1); }, "1", "");
  run([&] { return std::to_string(f.etape_initiale(3)); }, "0", "");
  run([&] { return std::to_string(f.etape_initiale(-1)); }, "0", "");
}

TEST(Document, InitialStepTypes)
{
  tpen_fichier f;
  for (int type = 0; type <= 10; ++type) {
    // Each step's type equals its index, so etape_initiale(type) asks about a step of that type.
    tpen_etape s(type, type, 0, 0, nullptr);
    f.add_fin_etape(s);
  }
  for (int type = 0; type <= 10; ++type)
    EXPECT_EQ(f.etape_initiale(type), type == 1 || type == 7 || type == 9) << type;
}

TEST(Document, SearchesGoByTheCount)
{
  tpen_fichier f = parsed_chart({4, 5, 4, 6}, {});
  // The numbers {4, 5, 4, 6} repeat "4"; the search returns the first match, index 0.
  EXPECT_EQ(f.ident_etape("4"), 0);
  EXPECT_EQ(f.ident_etape("6"), 3);
  EXPECT_EQ(f.ident_etape("7"), -1);
  char o2[] = "o2", none[] = "o3";
  EXPECT_EQ(f.ident_output(o2), 1);
  EXPECT_EQ(f.ident_output(none), -1);
  // A null name gives -1 instead of being compared.
  EXPECT_EQ(f.ident_output(static_cast<char*>(nullptr)), -1);

  // array longer than the count, as after deletions
  f.nb_etapes = 3;
  // Step "6" is still in the array at index 3, but searches and ens_ident_etapes stop at the
  // count.
  EXPECT_EQ(f.ident_etape("6"), -1);
  EXPECT_EQ(f.ens_ident_etapes(), (std::set<int>{0, 1, 2}));
  f.nb_etapes = 0;
  EXPECT_EQ(f.ident_etape("4"), -1);
  f.nb_outputs = 1;
  // With the count at 1, "o2" at index 1 is hidden.
  EXPECT_EQ(f.ident_output(o2), -1);
}

TEST(Document, Maxima)
{
  tpen_fichier f = parsed_chart({3, 12, 7}, {raw_transition(5, {}, {}, "", 30, 1), raw_transition(9, {}, {}, "", 1, 8)});
  // steps sit at x 0, 1, 2 and y 0, 2, 4
  EXPECT_EQ(f.identification_numero_etape_max(), 12);
  EXPECT_EQ(f.identification_numero_transition_max(), 9);
  // Trace: the largest x is transition 5's 30, so the width is 30 + 10 = 40. The height is
  // transition 9's y of 8, above the steps' largest y of 4.
  EXPECT_EQ(f.largueur_max(), 40);
  EXPECT_EQ(f.hauteur_max(), 8);

  // elements past the count do not take part
  f.table_etapes[2].y = 50;
  f.nb_etapes = 2;
  f.table_transitions[1].numero = 90;
  f.table_transitions[1].y = 90;
  f.nb_transitions = 1;
  EXPECT_EQ(f.identification_numero_etape_max(), 12);
  EXPECT_EQ(f.identification_numero_transition_max(), 5);
  EXPECT_EQ(f.hauteur_max(), 2);

  // negative coordinates and numbers never go below 0
  tpen_fichier g;
  // All coordinates and numbers are negative, so each result clamps at 0, leaving the width at its
  // floor of 10.
  tpen_etape s(2, -1, -4, -4, nullptr);
  g.add_fin_etape(s);
  tpen_transition t(-3, -3, -3);
  g.add_fin_transition(t);
  EXPECT_EQ(g.largueur_max(), 10);
  EXPECT_EQ(g.hauteur_max(), 0);
  EXPECT_EQ(g.identification_numero_transition_max(), 0);
}

TEST(Document, GrowthByOne)
{
  tpen_fichier f;
  tpen_etape s(1, 1, 2, 3, nullptr);
  f.add_fin_etape(s);
  ASSERT_EQ(f.nbr_etapes(), 1);
  // Only operator!= is used to compare the stored copy with the argument.
  EXPECT_FALSE(f.table_etapes[0] != s);

  // the argument may live in the array being replaced
  for (int i = 2; i <= 5; ++i) {
    // The argument is an element of the array that add_fin_etape replaces, so its value has to be
    // taken before the old array goes. The name is then changed on the new last slot.
    f.add_fin_etape(f.table_etapes[0]);
    f.table_etapes[i - 1].nom = std::to_string(i);
  }
  ASSERT_EQ(f.nbr_etapes(), 5);
  // The step at index 4 was renamed "5" and keeps type 1 copied from the first step.
  EXPECT_EQ(f.nom_etape(4), "5");
  EXPECT_EQ(f.table_etapes[4].type_etape, 1);
  // This appends the current last element itself, the boundary case of the same aliasing.
  f.add_fin_etape(f.table_etapes[f.nb_etapes - 1]);
  EXPECT_EQ(f.nom_etape(5), "5");

  tpen_transition t(1, 2, 3);
  t.receptivite = "go";
  f.add_fin_transition(t);
  // The same aliasing case for transitions: the copy keeps the condition "go".
  f.add_fin_transition(f.table_transitions[0]);
  ASSERT_EQ(f.nb_transitions, 2);
  EXPECT_EQ(f.receptivite_transition(1), "go");

  // after a deletion the array is longer than the count: the slot past the
  // count is replaced, not kept
  f.nb_etapes = 2;
  // The count is 2 while the array holds six steps. The append writes at index 2, and the old "5"s
  // stay past the new count of 3, where ident_etape no longer finds them.
  tpen_etape n(2, 42, 0, 0, nullptr);
  f.add_fin_etape(n);
  EXPECT_EQ(f.nbr_etapes(), 3);
  EXPECT_EQ(f.nom_etape(2), "42");
  EXPECT_EQ(f.ident_etape("5"), -1);

  tpen_action a;
  // add_fin_action and sup_action only print a fixed line each; the test pins that exact text.
  testing::internal::CaptureStderr();
  f.add_fin_action(a);
  f.sup_action(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tpen_fichier::add_fin_action(tpen_action & action) a refaire !\n"
            "tpen_fichier::sup_action(int num) a refaire !\n");
}

TEST(Document, CopiesAreIndependent)
{
  tpen_fichier f = parsed_chart({1, 2}, {raw_transition(1, {0}, {1})}, {"a"});
  f.ens_conditions_internes = {3};
  // g gets its own arrays. Each change below (step name, transition set, input, assertion, an
  // appended step) must leave f untouched, and the internal-condition set is copied along.
  tpen_fichier g(f);
  g.table_etapes[0].nom = "9";
  g.table_transitions[0].ens_pre.clear();
  g.table_inputs[0].nom_variable = "z";
  g.table_assertions[0] = "b";
  tpen_etape s;
  g.add_fin_etape(s);
  EXPECT_EQ(f.nom_etape(0), "1");
  EXPECT_EQ(f.table_transitions[0].ens_pre, std::set<int>{0});
  EXPECT_EQ(f.nom_input(0), "a");
  EXPECT_EQ(f.assertion_textuelle(0), "a");
  EXPECT_EQ(f.nbr_etapes(), 2);
  EXPECT_EQ(g.ens_conditions_internes, std::set<int>{3});

  // only the first count elements are copied
  f.nb_etapes = 1;
  // Assignment copies only the first nb_etapes steps, so h ends with one step.
  tpen_fichier h;
  h = f;
  EXPECT_EQ(h.nbr_etapes(), 1);
  EXPECT_EQ(h.nom_etape(0), "1");

  // self-assignment keeps everything
  tpen_fichier& self = f;
  // Self-assignment through a reference must not release the arrays before reading them.
  f = self;
  EXPECT_EQ(f.nbr_etapes(), 1);
  EXPECT_EQ(f.nom_etape(0), "1");
  EXPECT_EQ(f.nom_output(1), "o2");
  EXPECT_EQ(f.assertion_textuelle(0), "a");

  // assignment replaces what was there
  h = tpen_fichier();
  // Assigning a default chart empties h and leaves its step table null.
  EXPECT_EQ(h.nbr_etapes(), 0);
  EXPECT_EQ(h.table_etapes, nullptr);
}

TEST(Document, TakeOverEmptiesTheSource)
{
  // The chart is heap-allocated so it can be deleted after the hand-over.
  tpen_fichier* loaded = new tpen_fichier(parsed_chart({1, 2}, {raw_transition(1, {0}, {1})}, {"a"}));
  loaded->ens_evenements_externes = {1};
  // The step table's address is kept to prove that take_over moves the arrays rather than copying
  // them.
  tpen_etape* steps = loaded->table_etapes;

  // canvas already holds one step; take_over releases that before adopting the other chart's
  // arrays.
  tpen_fichier canvas = parsed_chart({5}, {});  // its old arrays are released
  canvas.take_over(*loaded);
  EXPECT_EQ(canvas.table_etapes, steps);
  EXPECT_EQ(canvas.nbr_etapes(), 2);
  EXPECT_EQ(canvas.nb_transitions, 1);
  EXPECT_EQ(canvas.nbr_inputs(), 3);
  EXPECT_EQ(canvas.nbr_outputs(), 2);
  EXPECT_EQ(canvas.nbr_assertions(), 1);
  EXPECT_EQ(canvas.mon_nom_module(), "m");
  EXPECT_EQ(canvas.ens_evenements_externes, std::set<int>{1});

  // The source is left like an empty chart: zero counts, null tables, empty name and sets. Its
  // destructor therefore frees nothing canvas now owns.
  EXPECT_EQ(loaded->nbr_etapes() + loaded->nb_transitions + loaded->nbr_liens() +
                loaded->nbr_inputs() + loaded->nbr_outputs() + loaded->nbr_assertions(),
            0);
  EXPECT_EQ(loaded->table_etapes, nullptr);
  EXPECT_EQ(loaded->table_transitions, nullptr);
  EXPECT_EQ(loaded->table_inputs, nullptr);
  EXPECT_EQ(loaded->table_outputs, nullptr);
  EXPECT_EQ(loaded->table_assertions, nullptr);
  EXPECT_EQ(loaded->table_liens, nullptr);
  EXPECT_EQ(loaded->mon_nom_module(), "");
  EXPECT_TRUE(loaded->ens_evenements_externes.empty());
  delete loaded;  // no double free

  // Taking over from itself keeps the contents.
  canvas.take_over(canvas);
  EXPECT_EQ(canvas.nom_etape(1), "2");

  // Move construction also leaves the source's step table null.
  tpen_fichier moved(std::move(canvas));
  EXPECT_EQ(moved.nbr_etapes(), 2);
  EXPECT_EQ(canvas.table_etapes, nullptr);
}

TEST(Document, LargeChartLoadsInLinearTime)
{
  const int n = 100000;
  std::vector<int> numbers(n);
  for (int i = 0; i < n; ++i)
    numbers[i] = i + 1;
  std::list<tpe_transition> trans;
  for (int i = 0; i < n; ++i)
    trans.push_back(raw_transition(i + 1, {i}, {(i + 1) % n}));
  // The timed part covers parsing with normalisation, a full copy and a take_over. It bounds work
  // that grows faster than the chart size.
  auto start = std::chrono::steady_clock::now();
  tpen_fichier f = parsed_chart(numbers, trans);
  tpen_fichier g(f);
  tpen_fichier h;
  h.take_over(g);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(h.nbr_etapes(), n);
  // Trace: step 0's only predecessor is transition n - 1, because (n - 1 + 1) % n = 0.
  EXPECT_EQ(h.table_etapes[0].ens_pre, std::set<int>{n - 1});
  EXPECT_EQ(h.identification_numero_etape_max(), n);
  EXPECT_LT(seconds, 20.0);
}
