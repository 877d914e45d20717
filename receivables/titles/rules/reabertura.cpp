/*
 * Copies a settled title's stored values into a new row that continues it. LeTituloReabertura
 * reads the columns of kCopiados for one key into a map, and PreencheReabertura writes that map
 * into the row and then lays the reopening's own values on top. Both walk the same array, so a
 * column added there is read and copied with no other change.
 */
#include "receivables/titles/rules/reabertura.h"

#include <data/data.h>

#include <QDateTime>

namespace receivables {
namespace {

// The copied columns; the local company is the title's company of origin.
const char* const kCopiados[] = {"NUMERO_TITULO", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO",
                                 "DATA_VENCIMENTO_ORIGINAL", "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO",
                                 "DATA_DESCONTO", "ABATIMENTO", "DESPESAS", "NUMERO_TITULO_BANCO",
                                 "CODIGO_EMPRESA_LOCAL", "CODIGO_REPRESENTANTE", "COMISSAO",
                                 "TERMO_RESPONSABILIDADE", "SEQUENCIAL_ESPECIE_TITULO"};
// Amounts: an empty one of the old title becomes 0.
const char* const kValores[] = {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS", "COMISSAO",
                                "TERMO_RESPONSABILIDADE"};

// A column the dataset doesn't have is skipped silently, so the row may hold fewer fields than are
// set here.
void poe(TDataSet& d, const char* campo, const QVariant& v) {
    if (TField* f = d.FindField(campo)) f->setValue(v);
}

}  // namespace

std::optional<ValoresTitulo> LeTituloReabertura(hostdb::Session& s, const QVariant& chave) {
    QString colunas;
    for (const char* c : kCopiados) colunas += (colunas.isEmpty() ? "" : ", ") + QString::fromLatin1(c);
    auto q = s.prepare("SELECT " + colunas + " FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    q->bind("CHAVE", chave);
    q->execute();
    if (!q->next()) return std::nullopt;
    ValoresTitulo v;
    // Result column i belongs to kCopiados[i] because the SELECT list was built from that array in
    // the same order.
    for (int i = 0; i < q->columnCount(); ++i) v[QString::fromLatin1(kCopiados[i])] = q->value(i);
    return v;
}

void PreencheReabertura(TDataSet& novo, const ValoresTitulo& antigo, const Reabertura& r) {
    // Kept before the loop, which overwrites the row's default discount date with the old title's,
    // possibly null.
    const QVariant dataDescontoPadrao = novo.FindField("DATA_DESCONTO") ? novo.FieldByName("DATA_DESCONTO")->Value()
                                                                        : QVariant();
    for (const char* c : kCopiados) {
        // at() throws on a missing column, so the map must hold every name in kCopiados, as
        // LeTituloReabertura fills it.
        QVariant v = antigo.at(QString::fromLatin1(c));
        for (const char* n : kValores)
            if (qstrcmp(n, c) == 0 && v.isNull()) v = 0;
        poe(novo, c, v);
    }
    // Has to follow the loop, which has just copied the number unchanged. "1234" becomes "1234-1",
    // and reopening that one gives "1234-1-1".
    poe(novo, "NUMERO_TITULO", antigo.at("NUMERO_TITULO").toString() + "-1");
    poe(novo, "NUMERO_TITULO_BANCO", antigo.at("NUMERO_TITULO_BANCO").isNull()
                                         ? QVariant()
                                         : QVariant(antigo.at("NUMERO_TITULO_BANCO").toString()));
    if (antigo.at("DATA_DESCONTO").isNull()) poe(novo, "DATA_DESCONTO", dataDescontoPadrao);
    poe(novo, "CODIGO_ESPECIE", r.codigoEspecie);
    poe(novo, "SEQUENCIAL_TITULO_ANTERIOR", r.chaveAnterior);
    const QDateTime hoje(r.hoje, QTime(0, 0));
    poe(novo, "DATA_REABERTURA", hoje);
    poe(novo, "DATA_EMISSAO", hoje);
    poe(novo, "ORIGEM", "D");
    poe(novo, "USUARIO_REABERTURA", r.usuario);
    poe(novo, "CODIGO_EMPRESA", r.empresa);
}

}  // namespace receivables
