// The I/O menu's operations: inputs, outputs and assertions of the chart.
#include "visugrafcet.h"
#include "visugrafcet_forms.h"

int visugrafcet::inputs_handling() { return 0; }
int visugrafcet::outputs_handling() { return 0; }
int visugrafcet::assertions_handling() { return 0; }
