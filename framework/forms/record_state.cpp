/*
 * Scans the current record's fields and stops at the first sign of an unposted change; which sign
 * counts depends on the dataset's state.
 */
#include "framework/forms/record_state.h"

#include <data/data.h>

namespace {

QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool isBlob(const TField* f) { return f->DataType() == ftBlob || f->DataType() == ftMemo; }

}  // namespace

bool RegistroAlterado(TDataSet* query) {
    if (!query || !query->Active()) return false;
    const TDataSetState state = query->State();
    // A record being inserted into an empty query is a record.
    if (state != dsInsert && query->IsEmpty()) return false;
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TField* f = query->Fields(i);
        if (isBlob(f) && f->Modified()) return true;
        // Null and an empty string both read as empty text, so going from one to the other is no
        // change.
        if (state == dsEdit && asText(f->Value()) != asText(f->OldValue())) return true;
        // A value filled in by code counts as much as a typed one.
        if (state == dsInsert && !f->IsNull()) return true;
    }
    return false;
}
