#pragma once
// What a settlement of an entry note writes besides its own row, without
// widgets: the note's advance and FUNRURAL entries, its ICMS of origin from
// the producer notes, and the billing link of the settlement to the note.

#include <hostdb/hostdb.h>

#include <QStringList>
#include <QVariant>

namespace entry_notes::acerto {

// The producer-note numbers of a settlement's list "4106, 4107".
QStringList NumerosNotaProdutor(const QString& lista);

// The advance entries of a new settlement: one per advance row of its order,
// or one of the whole advance with the parameters' budget item when the order
// has none; one more of the FUNRURAL value with its budget item.
void LancaAdiantamentos(hostdb::Session& s, const QVariant& nota, const QVariant& ordem, double adiantamento,
                        double funrural, const QVariant& empenhoAdiantamento, const QVariant& empenhoFunrural);

// The ICMS of the producer notes of the order and property for one species
// in the UF: per note group the item values times the ICMS rate, cut to
// cents; `desconto` takes off the price list's discount of each group.
struct IcmsEspecie {
    double icms = 0;
    double comDesconto = 0;
};
IcmsEspecie IcmsNotasProdutor(hostdb::Session& s, const QVariant& ordem, const QVariant& propriedade,
                              const QVariant& especie, const QString& uf, const QStringList& numeros);

// The note's ICMS of origin: for every species item of the note, the plain
// ICMS for a rancher under the special regime, else the discounted one;
// written into the note's ICMS_REC_ORIGEM. Returns it.
double GravaIcmsOrigem(hostdb::Session& s, const QVariant& nota, const QVariant& ordem, const QVariant& propriedade,
                       const QString& notasProdutor, bool regimeEspecial);

// The billing link of the settlement to its note (TIPO_NOTA 'F'), written once.
void LigaNotaAcerto(hostdb::Session& s, const QVariant& acerto, const QVariant& nota, const QVariant& valor);

}  // namespace entry_notes::acerto
