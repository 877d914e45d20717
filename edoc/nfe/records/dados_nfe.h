#pragma once
// The data of the producer invoice by note kind: the header rows of the notes
// of selection list 1, the items of one note, its referenced notes, its extra
// additional information and its instalments, each as rows whose columns carry
// the names and formats of the records. Reads only; every value is bound.

#include "edoc/nfe/records/linha_nfe.h"

#include <hostdb/hostdb.h>

#include <stdexcept>

namespace nfe {

// An unknown note kind: raised before anything is read.
class ETipoNFe : public std::runtime_error {
public:
    explicit ETipoNFe(const QString& tpnf);
};

// The seven kinds: "F", "A", "DE", "DS", "FE", "ES", "EC".
bool TipoNFeValido(const QString& tpnf);

class DadosNFe {
public:
    DadosNFe(hostdb::Session& session, const QString& tpnf);

    const QString& tipo() const { return tpnf_; }
    // One row per note of selection list 1 that has every required part, in
    // the kind's order; "SEQUENCIAL" and "nNF" name the note.
    QList<LinhaNFe> Cabecalhos();
    QList<LinhaNFe> Itens(const LinhaNFe& cabecalho);
    QList<LinhaNFe> Referenciadas(const LinhaNFe& cabecalho);  // A, DE, DS; none otherwise
    // The extra additional information, at most 4344 characters.
    QString InformacoesExtras(const LinhaNFe& cabecalho);
    QList<LinhaNFe> Titulos(const LinhaNFe& cabecalho, const QString& numero);  // F, A; none otherwise
    // The reference text of the referenced notes (A, DE, DS), empty without rows.
    QString TextoReferencia(const QList<LinhaNFe>& referenciadas) const;

    // A whole note: its header row, items, references, instalments and
    // additional information, numbered `numero` (the header's nNF when empty).
    NotaNFe Nota(const LinhaNFe& cabecalho, const QString& numero = {});

private:
    hostdb::Session& s_;
    QString tpnf_;
};

}  // namespace nfe
