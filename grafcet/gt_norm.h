// The chart model: element records and the chart document.
// No window code here.
#ifndef QOR_GT_NORM_H
#define QOR_GT_NORM_H

#include "gt_records.h"
#include "gt_document.h"

#endif
