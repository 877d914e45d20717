#pragma once
// The dataset layer: databases, queries, fields, parameters, update objects
// and data sources.

#include "data/database.h"
#include "data/dataset.h"
#include "data/fields.h"
#include "data/format.h"
#include "data/params.h"
#include "data/query.h"
#include "data/row_update.h"
#include "data/types.h"
