#pragma once
// The due dates of an entry note without widgets: the note's payable titles,
// the supplier's advance titles offered to it, what its due-date rows cover,
// the number of a new title, and tying and untying an advance.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <vector>

namespace entry_notes::vencimentos {

// The note's titles (parameters SEQUENCIAL_NOTA_ENTRADA and EMPRESA, 0 for
// any company): its own titles without due-date rows at their value, and the
// titles its due-date rows name at the part applied to it; only titles whose
// company and local company the user may see; by due date.
QString SqlTitulosNota();

// The supplier's open advance and contract titles (parameters CGC and
// CODIGO_EMPRESA) of the supplier's group and the company's head office and
// branches, with their open value.
QString SqlTitulosAdiantamento();

// The sum of VALOR_PAGO of the note's due-date rows; `semTributo` counts only
// rows whose title belongs to no tax row.
double ValorVencimentos(hostdb::Session& s, const QVariant& nota, bool semTributo);

// The number of a new title of the note: KARVO_FIN.COMPLEMENTO_TITULO with the
// company's complement text and the note's complement number.
QString NumeroNovoTitulo(hostdb::Session& s, const QVariant& nota, const QVariant& empresa,
                         const QVariant& numeroComplemento);

struct Adiantamento {
    QVariant titulo;  // SEQUENCIAL_TITULO_PAGAR
    double aberto = 0;  // its open value
};

// Ties the titles to the note in the given order, in one transaction: each
// title's SEQUENCIAL_NOTA_ENTRADA becomes the note, and while the note's
// VALOR_TOTAL is not covered by its due-date rows, a due-date row applies the
// smaller of the title's open value and what the note still lacks.
void VinculaAdiantamentos(hostdb::Session& s, const QVariant& nota, const QVariant& fornecedor,
                          const std::vector<Adiantamento>& titulos);

// Unties an advance or contract title from the note, in one transaction: the
// title no longer names the note and its due-date rows of the note and the
// supplier (or of no supplier) go; the title stays.
void DesvinculaTitulo(hostdb::Session& s, const QVariant& nota, const QVariant& fornecedor, const QVariant& titulo);

}  // namespace entry_notes::vencimentos
