#pragma once
// The posting of a settlement row: every post of the header's settlement
// query turns the settlement into its entry note with species items and
// taxes, and, when asked, into its advances and payment lines; afterwards
// the payment lines are adjusted to their titles and the producer notes'
// ICMS is stored on the note.

#include "billing/posting/campos_acerto.h"

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

class TDatabase;
class TQuery;

namespace billing {

// What the posting reads of the screens around the settlement row, and the
// screen steps it triggers. The header form answers for itself, the billing
// list and the item dialog.
class TelaLancamento {
public:
    virtual ~TelaLancamento() = default;

    // Header form.
    virtual bool Terceiros() = 0;  // CheckBox1 ticked
    virtual QVariant CategoriaEntrada() = 0;  // edtCategoriaEntrada
    virtual QDate DataEmissao() = 0;  // cxDateEdit1
    virtual QDate DataEntrada() = 0;  // cxDateEdit2
    virtual QString CodFormaPgtoSefaz() = 0;  // key of DBLKPgtoSEFAZ
    virtual QString DescMeioPagamento() = 0;  // dbeDescricaoMeioPagamento
    virtual QVariant PropriedadeRural() = 0;  // DBEdit3, the order's ranch
    // The checks of a new note; each shows its own warning when it fails.
    virtual bool ValidaCategoriaEntrada() = 0;
    virtual bool ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto) = 0;
    // Reopen the settlement list on the same settlement.
    virtual void AtivaQueryAcerto() = 0;
    // B_Bonus enabled only while the settlement list is empty.
    virtual void HabilitaBonus() = 0;

    // Billing list: the current order row and the company.
    virtual QVariant OrdemCompra() = 0;  // "Número Ordem Compra"
    virtual QVariant Empresa() = 0;  // CODIGO_EMPRESA of Q_Empresa
    virtual QString UfEmpresa() = 0;  // UF of Q_Empresa
    virtual QVariant TipoFrete() = 0;
    virtual QVariant CodigoIndice() = 0;
    virtual QVariant DataAbate() = 0;  // "Data Abate"
    virtual QVariant DataEmbarque() = 0;  // "Data Embarque"
    virtual int CompraTransferencia() = 0;  // compra_transferencia

    // Item dialog.
    virtual void PostaOcorrencias() = 0;  // Q_OcorrenciaAcerto, when being edited
    virtual QString UfPropriedade() = 0;  // UF of Q_Estado
    // ALIQUOTA_ICMS of Q_ForaDoEstado (true) or of Q_CalculaAcerto (false).
    virtual QVariant AliquotaIcms(bool foraDoEstado) = 0;
    // Reopen Q_Quantidade_Itens (settlement, lot) and Q_Estado (ranch).
    virtual void AtualizaItens(double idAcerto, double numeroLote, const QVariant& idPropriedade) = 0;
    // ID_ACERTO_FORMA_PAGAMENTO of the current row of Q_FormaPagamento.
    virtual QVariant FormaPagamentoAtual() = 0;
    // Reopen Q_FormaPagamento for the current fiscal-note row and go to the
    // line `localiza`, or to the first line when it is Null.
    virtual void ReabreFormasPagamento(const QVariant& localiza) = 0;
};

// A failed posting step: the step's text, a line break and the database's message.
class ELancamentoAcerto : public std::runtime_error {
public:
    explicit ELancamentoAcerto(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A check of the posting that stops the save: the screen shows the text in
// an error box and stops silently.
class EAvisoLancamento : public ELancamentoAcerto {
public:
    using ELancamentoAcerto::ELancamentoAcerto;
};

class LancamentoAcerto {
public:
    LancamentoAcerto(TDatabase* database, CamposAcerto& campos, TelaLancamento& tela);
    ~LancamentoAcerto();
    LancamentoAcerto(const LancamentoAcerto&) = delete;
    LancamentoAcerto& operator=(const LancamentoAcerto&) = delete;

    // The order's payment forms, due dates from the billing date the company
    // chooses (FORMA_CALCULO_VENCIMENTO).
    const std::unique_ptr<TQuery> Q_FormaPagamentoOC;
    void AbreFormaPagamentoOC();

    // After-post step of the header's settlement query: Q_Acerto stands on
    // the row just posted, its change still cached. Raises on failure
    // (EAvisoLancamento for a check whose text the screen shows). A new note
    // that a failure leaves behind is removed; when that fails too, both
    // failures are raised, the note's key stays in `nota_entrada` and
    // `nota_pendente`, and the next post removes that note first.
    void Q_AcertoAfterPost(TQuery* Q_Acerto);

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

// Settlement values the posting and the screens share.
// Credits less debits of the settlement's occurrences; credits that make a
// complement note count 0.
double ValorOcorrencia(hostdb::Session& session, double ID_Acerto);
// Debit occurrences of the settlement that make a complement note.
double ValorOcorrenciaNFComplementoDebito(hostdb::Session& session, double ID_Acerto);
// Value of the settlement's returned animals; 0 without returns.
double ValorDevolucaoAcerto(hostdb::Session& session, double id_acerto);
// gera_financeiro of the company's operation parameters for the entry
// category; 1 when the category has no row.
int GeraFinanceiro(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& categoria);
// NVL(CONTABILIZAR, 0) of the entry category.
double CategoriaContabiliza(hostdb::Session& session, const QVariant& categoria);
// The note clean-up: the note and its complement with their items, advances,
// note links and titles (titles of the order's advances are only detached),
// and the settlement's note keys.
void Q_Exclui_Nota(hostdb::Session& session, double sequencial_nota_entrada, double sequencial_nota_complemento,
                   const QVariant& ID_ORDEM_COMPRA_GADO);

}  // namespace billing
