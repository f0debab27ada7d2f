// Editing and routing on charts of any content: the bytes build steps,
// transitions, index sets and links (stale indices, polylines of any length
// and values included), then drive a sequence of editing operations.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <list>
#include <vector>

#include "gt_norm.h"

namespace {

// Reads the fuzz input one byte at a time; past the end every read yields 0 instead of failing.
class bytes {
public:
  bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool more() const { return p_ < end_; }
  int next() { return p_ < end_ ? *p_++ : 0; }
  // Reinterprets the byte as signed, so 200 gives -56.
  int small() { return static_cast<std::int8_t>(next()); }  // -128 .. 127
  long value()
  {
    const int k = next();
    // Bytes 255 and 254 inject the long extremes; any other byte k gives ten times its signed
    // value, within -1280..1270.
    if (k == 255)
      return LONG_MAX;
    if (k == 254)
      return LONG_MIN;
    return 10L * small();
  }

private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

lien_graphique_elem make_branch(bytes& in)
{
  tpe_graphique line;
  // From 0 to 14 values, each drawn from value().
  for (int n = in.next() % 15; n > 0; --n)
    line.add(in.value());
  return lien_graphique_elem(in.next() % 3, in.next() % 5, in.small() % 16, &line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static bool quiet = [] {
    // A null buffer makes every later write to std::cerr fail silently; the lambda runs only on
    // the first call.
    std::cerr.rdbuf(nullptr);  // the error lines are expected here
    return true;
  }();
  (void)quiet;

  bytes in(data, size);
  tpen_fichier f;
  for (int n = in.next() % 12; n > 0; --n) {
    // 1 + next() % 9 keeps the first argument within 1..9.
    tpen_etape e(1 + in.next() % 9, in.next(), in.small(), in.small(), nullptr);
    f.add_fin_etape(e);
  }
  for (int n = in.next() % 12; n > 0; --n) {
    tpen_transition t(in.small(), in.small(), in.next());
    f.add_fin_transition(t);
  }
  // stale set members, as a file may leave them
  for (int n = in.next() % 4; n > 0 && f.nb_etapes > 0; --n)
    f.table_etapes[in.next() % f.nb_etapes].ens_post.insert(in.small() % 16);
  for (int n = in.next() % 4; n > 0 && f.nb_transitions > 0; --n)
    f.table_transitions[in.next() % f.nb_transitions].ens_pre.insert(in.small() % 16);
  // From 0 to 5 links, each with 0 to 4 branches.
  const int nb_links = in.next() % 6;
  if (nb_links > 0) {
    f.table_liens = new lien_graphique[nb_links];
    f.nb_liens = nb_links;
    for (int l = 0; l < nb_links; ++l) {
      std::list<lien_graphique_elem> branches;
      for (int n = in.next() % 5; n > 0; --n)
        branches.push_back(make_branch(in));
      f.table_liens[l] = lien_graphique(in.next() % 3, &branches);
    }
  }
  for (int s = 0; s < f.nb_etapes; ++s)
    for (int n = in.next() % 3; n > 0; --n)
      f.table_etapes[s].actions.push_back(tpen_action(in.small() % 8, 1, std::string("1")));

  // Each operation reads three or more bytes; if the input ends mid-operation, the remaining reads
  // are 0, so a truncated tail still runs.
  while (in.more()) {
    // The remainder keeps the sign, so a and b fall within -13..13, reaching negative and
    // out-of-range indices.
    const int a = in.small() % 14, b = in.small() % 14;
    switch (in.next() % 13) {
      case 0: f.add_etape_transition_link(a, b); break;
      case 1: f.add_transition_etape_link(a, b); break;
      case 2: f.sup_etape_transition_link(a, b); break;
      case 3: f.sup_transition_etape_link(a, b); break;
      case 4: f.sup_lien(a, b); break;
      case 5: f.sup_etape(a); break;
      case 6: f.sup_transition(a); break;
      case 7:
        if (f.nb_etapes > 0) {
          // a & 0xff maps a negative a to 243..255 before the modulo, so the index is always
          // valid: a = -1 with 4 steps picks 255 % 4 = 3.
          tpen_etape& e = f.table_etapes[(a & 0xff) % f.nb_etapes];
          e.x = in.small();
          e.y = in.small();
        }
        f.update_deplacements_liens();
        break;
      case 8:
        if (f.nb_transitions > 0) {
          tpen_transition& t = f.table_transitions[(a & 0xff) % f.nb_transitions];
          t.x = in.small();
          t.y = in.small();
        }
        f.update_deplacements_liens();
        break;
      case 9:
        if (f.nb_liens > 0)
          f.table_liens[(a & 0xff) % f.nb_liens].update_deplacements(0L, in.value());
        break;
      case 10:
        if (f.nb_liens > 0)
          f.table_liens[(a & 0xff) % f.nb_liens].update_deplacements_souslien(b, in.small(),
                                                                              in.value(), in.value());
        break;
      case 11: {
        // The map holds 0 to 5 entries, each within -7..7; an empty map passes size 0.
        std::vector<int> map(static_cast<std::size_t>(in.next() % 6));
        for (int& m : map)
          m = in.small() % 8;
        for (int s = 0; s < f.nb_etapes; ++s)
          f.table_etapes[s].update_outputs_ident(map.data(), static_cast<int>(map.size()));
        break;
      }
      default: {
        tpen_etape e(2, in.next(), in.small(), in.small(), nullptr);
        f.add_fin_etape(e);
        tpen_transition t(in.small(), in.small(), in.next());
        f.add_fin_transition(t);
        break;
      }
    }
  }
  return 0;
}
