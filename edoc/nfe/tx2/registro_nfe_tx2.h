#pragma once
// The note as the producer-invoice record builder reads it, by kind, for the
// NF-e TX2: the header row as the columns of KARVO_NFE.VW_NFE2 and the items
// as the columns of KARVO_NFE.ITEM_NOTA, each bound as a row of DUAL, so the
// tag queries keep their rules and read the same tables the records read.
// A note the builder has no kind or no header for reads its own row.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace hostdb {
class Session;
}

namespace edoc::tx2 {

// The builder's kind of a document row ("FE", "ES", "F", "A"); empty when the
// builder does not read it.
QString tipoRegistroNota(const QString& origem, int tipoDocumento);

using Coluna = std::pair<QString, QVariant>;  // upper-case name, value (Null for absent)

struct RegistroTX2 {
    QString tipo;
    QList<Coluna> nota;  // the columns of VW_NFE2 with CMUN_EMIT, CMUN_DEST, VPIS, VCOFINS
    QList<QList<Coluna>> itens;  // the columns of ITEM_NOTA the item query reads
};

// Reads the note through the builder. The connection's selection list 1 is
// used for the read and given back as it was. None without kind or header.
std::optional<RegistroTX2> registroDaNota(hostdb::Session& s, double idNota);

// The FROM source of the header query: the bound row, or VW_NFE2 with the
// added columns empty. Parameters are named `prefixo` + column.
QString fonteNota(const std::optional<RegistroTX2>& r);
// The items' source: the bound rows ("I<n>_" + column), or ITEM_NOTA.
QString fonteItens(const std::optional<RegistroTX2>& r);

// The parameters the two sources name.
QList<Coluna> parametrosNota(const RegistroTX2& r);
QList<Coluna> parametrosItens(const RegistroTX2& r);

}  // namespace edoc::tx2
