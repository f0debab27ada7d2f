// The I/O menu's operations: inputs, outputs and assertions of the chart.
#include "visugrafcet.h"

#include <list>
#include <string>

#include "list_templates.h"
#include "visugrafcet_forms.h"

// Opens the inputs dialog on the current table. Only OK (activation returning 1) replaces the
// table with the dialog's list; otherwise the function returns 0 and the chart is unchanged.
int visugrafcet::inputs_handling() {
  OFD_IO_form form(fenetre, "INPUTS", grafcet.nb_inputs, grafcet.table_inputs);
  if (form.activation() != 1) return 0;
  // The form copied the old entries in its constructor, so the old array can be freed before the
  // new one is built.
  delete[] grafcet.table_inputs;
  const std::list<gt_declaration_variables>& l = *form.value();
  grafcet.nb_inputs = static_cast<int>(l.size());
  grafcet.table_inputs = array_convert(l);
  return 1;
}

// Works like inputs_handling, but step actions refer to outputs by index, so those indexes are
// remapped once the new table is in place.
int visugrafcet::outputs_handling() {
  OFD_IO_form form(fenetre, "OUTPUTS", grafcet.nb_outputs, grafcet.table_outputs);
  if (form.activation() != 1) return 0;
  const int old_count = grafcet.nb_outputs;
  gt_declaration_variables* old_table = grafcet.table_outputs;
  const std::list<gt_declaration_variables>& l = *form.value();
  grafcet.nb_outputs = static_cast<int>(l.size());
  grafcet.table_outputs = array_convert(l);
  // With no old outputs there is nothing to remap.
  if (old_count <= 0 || !old_table) {
    delete[] old_table;
    return 1;
  }

  // new index of each old output, -1 when it has no counterpart
  int* map = new int[old_count];
  // Outputs are matched by equality, and the first match wins. For example, old [a, b, c] and new
  // [c, a] give map {1, -1, 0}.
  for (int j = 0; j < old_count; ++j) {
    map[j] = -1;
    for (int k = 0; k < grafcet.nb_outputs; ++k) {
      if (grafcet.table_outputs[k] == old_table[j]) {
        map[j] = k;
        break;
      }
    }
  }
  // Each step gets the map together with its length, old_count.
  for (int i = 0; i < grafcet.nb_etapes && grafcet.table_etapes; ++i)
    grafcet.table_etapes[i].update_outputs_ident(map, old_count);
  // The map and the old table are freed only after every step has used them.
  delete[] map;
  delete[] old_table;
  return 1;
}

// Works like inputs_handling, but this dialog's activation needs the canvas.
int visugrafcet::assertions_handling() {
  OFD_ASSERTION_form form(fenetre, "ASSERTIONS", grafcet.nb_assertions, grafcet.table_assertions);
  if (form.activation(*this) != 1) return 0;
  delete[] grafcet.table_assertions;
  const std::list<std::string>& l = *form.value();
  grafcet.nb_assertions = static_cast<int>(l.size());
  grafcet.table_assertions = array_convert(l);
  return 1;
}
