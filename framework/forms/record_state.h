#pragma once
// Whether the current record of a query holds changes not yet posted.

class TDataSet;

// False for a missing, closed or empty query. Otherwise true at the first
// field that is a modified blob, or, while editing, whose value differs from
// its old value as text, or, while inserting, that is not Null.
bool RegistroAlterado(TDataSet* query);
