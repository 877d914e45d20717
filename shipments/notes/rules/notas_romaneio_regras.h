#pragma once
// The rules of a shipment's outgoing notes: the list's queries, the row rule
// that decides which actions the current note allows, and the writes of the
// list and its dialogs (release for a new print, undo of the billing, the
// deletion's own rows, cancellation, body observations, the number of a new
// FRIG or SOAP note). No widgets: the screens ask and show; each write is
// all or nothing in the caller's transaction, or in one of its own.

#include "shipments/context/contexto_romaneio.h"

#include <hostdb/hostdb.h>
#include <hostdb/transacao.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <exception>

namespace shipments {

// A refusal the screen shows as an information message; nothing is written.
class RecusaNotaRomaneio : public std::exception {
public:
    explicit RecusaNotaRomaneio(QString mensagem);
    const char* what() const noexcept override { return utf8_.constData(); }
    QString mensagem;

private:
    QByteArray utf8_;
};

using hostdb::emTransacao;

bool FrigOuSoap(const QString& ramo);
// RAMO_ATIVIDADE of a company; empty when it is not found.
QString RamoDaEmpresa(hostdb::Session& s, const QVariant& empresa);

// The list's query (parameter `romaneio`, with the filter and sort markers),
// its rows' writes (TUpdateSQL statements with OLD_ parameters) and the side
// queries bound by `romaneio`, or by `sequencial_pedido` for the last one.
QString SqlNotasRomaneio();
QString SqlInsereNota();
QString SqlAlteraNota();
QString SqlExcluiNota();
QString SqlTotalRomaneio();  // value of the notes not cancelled or denied
QString SqlPesoRomaneio();  // weight of their items, 0 without
QString SqlItemPedidoLote();  // batches of the shipment's orders
QString SqlDistribuido();  // of those, the ones given to note items
QString SqlVerificaBExcluir();  // the order's cancelled or denied notes

// What the list fixed on showing, read by the row rule.
struct TelaNotas {
    bool utilizaSeloFiscal = false;
    int controlaFormulario = 0;
    bool permiteCancelar = false;  // CANCELAR_PEDIDO of the user
    bool revendaOuDistribuicao = false;
    bool distribuidoAberto = false;  // Q_Distribuido was opened
    int distribuidos = 0;  // and counted this
    bool bloqueiaInclusao = false;
    bool ctrcVisivel = false;
};

// The current note as the row rule sees it; `vazia`: the list has no row.
struct LinhaNota {
    bool vazia = true;
    QString situacao;  // G, I, C, R
    QVariant nota, maiorNota;
    int alterarNotaSaida = 0;
    QString duplicata;  // 'Sim' / 'Não'
    QString operacaoPedido;
    QString ramo;  // branch of the note's company
    bool pedidoTemCanceladaOuDenegada = false;  // Q_VerificaBExcluir found a row
};

// The actions' enabled states (and the grid's editing) the row rule sets.
struct AcoesNota {
    bool alterarObs = false;
    bool gridEditavel = false;
    bool desfazer = false;
    bool ctrc = false;
    bool adiciona = false;
    bool modifica = false;
    bool exclui = false;
    bool cancela = false;
    bool notaFiscal = false;  // the button
    bool notaFiscalMenu = false;
    bool liberar = false;
    bool duplicata = false;
    bool receituario = false;  // visible
};

// The row rule: the states that follow the current note, starting from those
// the actions have (a state the rule does not decide for that note stays).
AcoesNota RegraLinha(const TelaNotas& tela, const LinhaNota& linha, AcoesNota acoes);

// "Liberar Notas": every printed note in selection-list key 0 gets its
// number plus 1000 and situation 'G', in one statement; the others keep theirs.
void LiberaNotas(hostdb::Session& s);

// "&Desfazer": DESFAZER_FATURAMENTO of the shipment and the order in a
// transaction (the caller's when open).
void DesfazerFaturamento(hostdb::Session& s, const QVariant& romaneio, const QVariant& pedido);

// Deleting a note: refused while one of its receivable titles has an amount
// received. `ExclusaoNota` runs inside the delete's transaction: for FRIG and
// SOAP the shipment's items of the note, its titles and their links go and,
// on a reseller or distribution shipment, the batches given to its items are
// free again. It checks the receipts again, so a title received meanwhile
// rolls the whole deletion back.
void VerificaTitulosRecebidos(hostdb::Session& s, const QVariant& nota);
void ExclusaoNota(hostdb::Session& s, const ContextoRomaneio& ctx, const QVariant& nota, const QString& ramo);

// Cancellation of a printed note.
struct CancelamentoNota {
    QVariant nota, pedido;
    QString motivo;  // at most 40 characters
    bool reimprimir = false;
};
// The re-print box: a printed note, a billing method other than B and H.
bool ReimpressaoHabilitada(const QString& situacao, const QString& calculoFaturamento);
// The order package cancels the note: FRIG, SOAP, AGRI or METODO_B.
bool CancelaPeloPacote(const QString& ramo, const QString& calculoFaturamento);
// The reason, the package's cancellation (or the note set to 'C' here), the
// batch release and the order's closing, in a transaction (the caller's
// when open).
void CancelaNota(hostdb::Session& s, const ContextoRomaneio& ctx, const CancelamentoNota& c, const QString& ramo,
                 const QString& calculoFaturamento);

// "Alterar Obs": the body observation of each note still generated ('G'),
// replaced by the text or with the text added after one blank.
void AtualizaObservacoes(hostdb::Session& s, const QList<QVariant>& notas, const QString& texto, bool acrescentar);

// A fiscal seal typed on an existing note that a printed note carries
// already (compared with LIKE on what was typed) refuses the save.
void VerificaSeloFiscal(hostdb::Session& s, const QVariant& seloNumero);

// The number of a new FRIG or SOAP note: the highest of its series over
// every company plus 1 (1 for a new series). `NumeroNotaNaGravacao` reads it
// again under the note table's write lock, inside the save's transaction.
double ProximoNumeroNota(hostdb::Session& s, const QString& serie);
double NumeroNotaNaGravacao(hostdb::Session& s, const QString& serie);

}  // namespace shipments
