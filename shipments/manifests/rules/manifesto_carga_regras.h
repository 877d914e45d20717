#pragma once
// The rules of cargo manifests: the list's query, the number, the freight
// bill a manifest is made for, the notes it takes from the bill, the state
// changes and the manifest's text pages. No widgets: the screens ask,
// confirm and show.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>

namespace textprint {
class TextPages;
}

namespace shipments {

// A refusal the screen shows as information; nothing is written.
class RecusaManifesto : public std::exception {
public:
    explicit RecusaManifesto(QString mensagem);
    const char* what() const noexcept override { return utf8_.constData(); }
    QString mensagem;

private:
    QByteArray utf8_;
};

// The list's query: parameters CODIGO_EMPRESA, GERADAS, IMPRESSOS, CANCELADOS.
QString SqlManifestos();
// The detail's items of :ID_MANIFESTO_CARGA, by note number.
QString SqlItensManifesto();
// The freight-bill search: every bill of the company :CODIGO_EMPRESA.
QString SqlPesquisaFretes();

// The highest manifest number of every company plus 1 (1 when none); the
// list takes it again inside the save's transaction.
qlonglong ProximoNumeroManifesto(hostdb::Session& s);

// The bill of a number within a company (the first by key when several).
struct FreteManifesto {
    bool existe = false;
    QVariant ID_FRETE_CTRC, NUMERO_CTRC;
    QString NOTAS_MANIFESTO;
};
FreteManifesto LeFreteManifesto(hostdb::Session& s, const QVariant& numeroCtrc, const QVariant& empresa);
FreteManifesto LeFreteManifestoPorId(hostdb::Session& s, const QVariant& idFrete);

// The numbers of NOTAS_MANIFESTO; a piece that is not a whole number is skipped.
QList<qlonglong> NumerosNotas(const QString& notasManifesto);

// Loads the notes of the manifest's bill (NOTAS_MANIFESTO, notes of the
// bill's company) as items, one transaction; only while the manifest is 'G',
// and a note already on it is not added again. Refuses a bill without
// notes ("Nenhuma Nota Fiscal Encontrada para o Frete Informado!").
// Returns the items added.
int CarregaNotasManifesto(hostdb::Session& s, const QVariant& idManifesto);

void CancelaManifesto(hostdb::Session& s, const QVariant& id);
void VoltaManifestoGerado(hostdb::Session& s, const QVariant& id);
// 'I' on one manifest, or on every manifest of a bill.
void MarcaManifestoImpresso(hostdb::Session& s, const QVariant& id);
void MarcaManifestosDoFreteImpressos(hostdb::Session& s, const QVariant& idFrete);

// The print rows of a bill: every note of every manifest linked to it,
// ordered by note number or in the database's order.
QList<QVariantMap> LinhasImpressaoManifesto(hostdb::Session& s, const QVariant& idFrete, bool ordenaPorNota);

// The pages of the rows on a 51 × 170 page: header, note lines from line 9,
// a footer at line 45 when a page is full and after the last row.
// `cidadeTela` is the city of the company chosen on the screen; `mes` the
// month's name in upper case.
void ImprimeManifesto(textprint::TextPages& p, const QList<QVariantMap>& linhas, const QString& cidadeTela,
                      const QDate& hoje, const QString& mes);

}  // namespace shipments
