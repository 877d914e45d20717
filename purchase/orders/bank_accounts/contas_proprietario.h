#pragma once
// The order owner's accounts a payee's account is picked from: the owner's
// active registry accounts and its supplier bank data not registered yet,
// numbered, the owner bound. The advance lists the owner's document with
// each account; the favoured link the account's own document and its key.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;
class TDataSet;

namespace purchase {

enum class ListaContas { Adiantamento, ContaFavorecido };

// The listing's columns, in this order, for both lists; the favoured link's
// list adds "ID Conta Corrente" before the row number.
enum ColunaConta {
    ccBanco, ccDescricao, ccAgencia, ccDigitoAgencia, ccConta, ccDigitoConta, ccFavorecido, ccCnpjCpf,
    ccCodigoFavorecido, ccTipoConta, ccTipoPessoa, ccIdConta
};

QString SqlContasProprietario(ListaContas lista);

// The global search over the owner's accounts: the chosen row's columns (by
// ColunaConta), empty on cancel.
QVariantList EscolheContaProprietario(QWidget* owner, ListaContas lista, const QVariant& entidade);

// The shell's global search (one of the owner's own when the shell has none)
// over a query with bound values: the first `colunas` columns of the chosen
// row, empty on cancel.
QVariantList EscolheNaPesquisaGlobal(QWidget* owner, const QString& sql, const hostdb::Params& valores, int ResultField,
                                     bool WordSearch, int colunas);

// The fields a chosen account goes into, by the names the dataset gives them.
struct CamposConta {
    const char* favorecido;
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digitoConta;
};
// The chosen account's payee, document, bank, agency, account with their
// digits, account type and person type into the dataset, and the document's
// mask by the kind of the account's entity.
void PoeContaEscolhida(TDataSet& d, const QVariantList& conta, const CamposConta& campos);

// The CNPJ or CPF mask of the configuration for the entity's kind.
QString MascaraDaEntidade(const QVariant& entidade);

}  // namespace purchase
