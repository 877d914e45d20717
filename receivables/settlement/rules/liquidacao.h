#pragma once
// Settling receivable titles without widgets: the default work row of a
// title, the forbidden settlement types of collection species, the invoice
// receipt, the bank movement of a bank settlement, and undoing a settlement
// or taking one title out of a bank movement. The settlement screen and its
// dialogs show what these raise; every write runs on the given session.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace receivables::liquidacao {

// A typed key or code that may enter a statement: a whole number of at most
// 10 digits, nothing else (no sign, no blanks inside, no decimals).
std::optional<qlonglong> InteiroValido(const QString& texto);

// The receipt parameters of a company (KARVO_FIN.PARAMETROS): the account
// numbers of the four default accounts (0 when missing) and where the
// title's charges go (only 1 means yes).
struct ParametrosRecebimento {
    QVariant contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    bool acrescimo1Multa = false, acrescimo1Mora = false, acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1Ate = false, desconto2Ate = false, desconto1Abatimento = false, desconto2Abatimento = false;
};
std::optional<ParametrosRecebimento> LeParametros(hostdb::Session& s, const QVariant& empresa);

// What the open-title list brings of one title.
struct TituloAberto {
    QVariant chave;
    double valorAberto = 0, valorAtualizado = 0, multa = 0, mora = 0;
    int diasAtraso = 0;
    QDate dataDesconto;
    double desconto = 0;  // a percentage
    double abatimento = 0;
};

// One row of the work table. The accounts are account numbers as shown; the
// row is stored with their account codes.
struct LinhaTrabalho {
    QVariant titulo;
    QVariant movimento = 1, cheque = 1;
    double bruto = 0, liquido = 0;
    double acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    QVariant contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    QVariant tipo;
    QDate data;
};

// The default row: gross = open value, net = updated value (not recomputed
// from the additions and discounts); fine and interest of a late title into
// the additions the flags name (both when both say so), the early discount
// while the base date is not after the discount date and the abatement into
// the discounts. A whole return gives a row of zeros without accounts.
LinhaTrabalho LinhaPadrao(const TituloAberto& t, const ParametrosRecebimento& p, const QDate& base, const QVariant& tipo,
                          bool devolucaoIntegral = false);

// The account code of an account number of the company or of one of its
// branches; Null for Null, 0 or an unknown number.
QVariant CodigoConta(hostdb::Session& s, const QVariant& numero, const QVariant& empresa);

// Writes the row into WORK_RECEBIMENTO (account numbers turned into codes,
// an account kept only with its amount, the date truncated).
void InsereLinhaTrabalho(hostdb::Session& s, const LinhaTrabalho& l, const QVariant& empresa);

// The numbers of the titles whose collection species the settlement type may
// not settle (KARVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA), through IN-list key 1.
QStringList TitulosProibidos(hostdb::Session& s, const QVariant& tipo, const QVariantList& chaves);
// "O tipo de baixa ... do(s) título(s): " + numbers + "!".
QString MensagemProibidos(const QStringList& numeros);

// The invoice receipt of a title's work row (types D, F, N): one insert, its
// key from the database.
void GravaRecebimentoFatura(hostdb::Session& s, const QVariant& titulo);

// The bank movement of a bank settlement and one bank receipt per work row,
// in one transaction (started when none is active, committed at the end; on
// failure rolled back whole). `chave` Null: a new key of the sequence.
struct MovimentoBanco {
    QVariant chave;
    QVariant contaCorrente;  // SEQUENCIAL_CONTA_CORRENTE
    QDate data;
    QVariant historico;
    QString especie, documento;
    QVariant empresa;
};
// The movement's key.
QVariant GravaMovimentoBancario(hostdb::Session& s, const MovimentoBanco& m);

// The four kinds of a settled row of "Títulos Liquidados".
enum class Tipo { Fatura, Movimento, Cheque, Conversao };
// The kind by the row's key columns.
Tipo TipoDaLinha(const QVariant& titulo, const QVariant& movimento, const QVariant& cheque);

// Undoes a whole settlement in one transaction (started when none is active);
// committed unless `devolucao`, whose transaction stays open for the opener.
void CancelaBaixa(hostdb::Session& s, Tipo tipo, const QVariant& chave, bool devolucao);

// Takes one title out of a bank movement; the title's state is then derived
// again from the receipts it still holds. The movement goes when nothing is
// left of it, else its VALOR becomes the remaining net. True when it went.
bool RetiraTituloMovimento(hostdb::Session& s, const QVariant& movimento, const QVariant& titulo, bool devolucao);

}  // namespace receivables::liquidacao
