#pragma once
// The cost split of a payable title without widgets: the user's rights over
// it, the checks of a row before it is written, the ledger-account facts of
// a commitment, the check that the rows add up to the title's value, and the
// regeneration from the entry note. Refusals come back as a Recusa.

#include "payables/titles/rules/titulo_pagar_regras.h"

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDataSet;

namespace payables {

// 0 add, 1 change, 2 delete.
enum class AcaoDistribuicao { Adicionar = 0, Alterar = 1, Excluir = 2 };

// Whether the user may change the split of a title of that approval
// situation and origin; `aprovacaoPagamento` is the configuration switch.
std::optional<Recusa> PermissaoDistribuicao(hostdb::Session& s, AcaoDistribuicao acao, bool aprovacaoPagamento,
                                            const QString& situacaoAprovacao, const QString& origem);

// The ledger account of a commitment code for the title's company (its own
// accounts or those of a company it is a branch of).
struct ContaContabilEmpenho {
    bool existe = false;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;  // cost objects listed for the account
    QVariant codigoObjetoCusto;  // the one object when there is exactly one
    QVariant codigoContaContabil;
    QVariant conta;
    QString descricaoObjeto;
};
ContaContabilEmpenho LeContaContabil(hostdb::Session& s, const QVariant& codigoEmpenho, const QVariant& empresa);

// "(code) description" of a commitment, or empty when there is none.
QString DescricaoEmpenho(hostdb::Session& s, const QVariant& codigoEmpenho);
// "CONTA - DESCRICAO" of the account the commitment and cost object post to.
QString TextoContaContabil(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa,
                           const QVariant& objeto);

// The entry-note lock: a title of a hand-typed note whose cost date has come
// keeps the note's split.
bool BloqueioNotaEntrada(hostdb::Session& s, TDataSet& titulo);
QString MensagemBloqueioNotaEntrada();

// The checks before a cost row is posted, in their order; the first refusal
// stops them. Sets the row's ID_HISTORICO and may clear its cost object.
std::optional<Recusa> VerificaCusto(hostdb::Session& s, TDataSet& custo, TDataSet& titulo, bool unificado,
                                    const QString& usuarioLiberacao);

// The rows add up to the title's value to the cent when its species demands
// it; the refusal names both amounts.
std::optional<Recusa> VerificaRateio(hostdb::Session& s, const QVariant& chave, const QVariant& especie,
                                     double valor);

// Regenerates the rows of an entry-note title from the note's split: only for
// a title with a note whose rows are missing or whose value changed, once the
// configuration's cost date has come. `gravar` runs first when the title is
// being edited (its value is written to the stored row before). True when the
// rows were written.
bool regeraCustoTitulo(hostdb::Session& s, TDataSet& titulo, const QDate& vencimento,
                       const std::function<void()>& gravar = {});

// "##,###,###,##0.00" with the Brazilian separators.
QString FormataValorRateio(double valor);

}  // namespace payables
