#pragma once
// The payable titles of an entry note, as the removal of a note's last
// occurrence or of the note itself takes them away.

#include <hostdb/hostdb.h>

namespace billing {

// True when the note has at least one payable title.
bool NotaPossuiTitulos(hostdb::Session& session, double SeqNota);

// Deletes the note's payable titles with the payment lines and note
// applications that point at them; an advance title (ORIGEM 'A', or an
// advance deducted on the note) is detached from the note instead. Runs in
// the caller's transaction. Writes nothing and answers False when a title of
// the note that is not an advance is paid.
bool ExcluiTitulosNota(hostdb::Session& session, double SeqNota);

}  // namespace billing
