#pragma once
// A print run over a shipment's selected notes, without widgets: which note
// goes where (the key list, selection list 0, the NF-e list, the document
// without fiscal value), the value check of an order against its titles,
// the proposed first form number and the check of a typed one, and the
// situation 'I' of the documents once they reached a printer or a file.

#include "shipments/notes/rules/notas_romaneio_regras.h"

#include <hostdb/hostdb.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace shipments {

// The NF-e generation takes at most this many notes a run.
constexpr int kMaximoNotasNFe = 200;

// How the list's company emits its notes.
struct EmissaoNotas {
    int utilizaNfe = 0;
    int tipoAmbiente = 0;  // 1 production, 2 homologation
    double controlaFormulario = 0;
    // The print routine runs: no NF-e, or NF-e in homologation.
    bool rotinaImprime() const { return utilizaNfe == 0 || (utilizaNfe == 1 && tipoAmbiente == 2); }
    // The NF-e generation runs.
    bool geraNfe() const { return utilizaNfe == 1 && (tipoAmbiente == 1 || tipoAmbiente == 2); }
};

// A selected note as the run judges it.
struct NotaImpressao {
    QVariant nota;  // SEQUENCIAL_NOTA_SAIDA
    QVariant pedido;  // SEQUENCIAL_PEDIDO
    QString descricaoSituacao;  // 'Gerada', 'Impressa', 'Cancelada', 'Denegada'
    QString ramo;  // branch of the note's company
    int geraDocSemValidadeFiscal = 0;
    QString codigoPais;
    QString operacaoPedido;
    int existeTitulo = 0;
};

// Where one note of the run goes.
struct DestinoNota {
    bool pulada = false;  // cancelled or denied
    bool clausula = false;  // its key goes to `clausula_in` (else to selection list 0)
    bool nfe = false;  // into the NF-e list
    bool documento = false;  // sets the document-report flag
    bool confereValor = false;  // its order's value is checked against its titles
};
DestinoNota DestinoDaNota(const NotaImpressao& n, const EmissaoNotas& e);

// An order whose first note's value differs from its titles' sum.
struct DivergenciaValor {
    QString pedido;
    double valorNota = 0, valorTitulos = 0;
};
std::optional<DivergenciaValor> DivergenciaPedido(hostdb::Session& s, const QVariant& pedido);
// The two lines of the divergence dialog; `trava`: travar_fat_valor_divergente 1.
QStringList MensagemDivergencia(const DivergenciaValor& d, bool trava);

// The run refuses more notes for the NF-e generation than it takes,
// before anything is numbered.
QString MensagemLimiteNFe();

// The proposed first form number: the highest of the company's sequence
// plus 1 (neither FRIG nor SOAP), the highest note of the company with the
// series and species plus 1 (FRIG or SOAP), 0 without either; with the NF-e
// in production, GERAR_NUMERO_NFE of the company for 'NS'.
double NumeroProposto(hostdb::Session& s, const EmissaoNotas& e, const QString& ramo, const QVariant& empresa,
                      const QString& serie, const QString& especie);
// A FRIG or SOAP note of the company with this number, series and species.
bool NumeroJaImpresso(hostdb::Session& s, const QVariant& empresa, double numero, const QString& serie,
                      const QString& especie);
// The typed text as a whole number; empty when it does not convert.
std::optional<double> NumeroDigitado(const QString& texto);

// The document without fiscal value reached a printer or a file: every note
// of selection list 0 whose category issues it becomes 'I', in one
// statement, all or nothing. Returns how many changed.
int MarcaDocumentosImpressos(hostdb::Session& s);

// The notes of the shipment in situation G or I, by shipment and key (the
// loading order's selection list 0).
QList<QVariant> NotasOrdemCarregamento(hostdb::Session& s, const QVariant& romaneio);

}  // namespace shipments
