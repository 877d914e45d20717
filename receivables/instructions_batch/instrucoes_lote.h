#pragma once
// Collection instructions given to many receivable titles at once, and in a
// return of goods: the title search's condition, the listed titles kept out,
// the confirmation of the instruction list, the fine and interest a species
// change brings, and the return's instruction code, complement and closing
// check. No widgets.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace receivables::lote {

// Two decimals, half up, with a guard of 0.0001 against binary fractions.
double Truncar(double valor);

// The field names of the title list, in its order.
QStringList CamposTitulo();

// The title list's texts: open titles of :empresa and :codigo_empresa_local
// (0 = any), optionally due or issued between :data_inicial and :data_final;
// or the open titles of closed shipments' orders bound for the bank and not
// yet sent (" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE" narrows the species).
enum class Periodo { Nenhum, Vencimento, Emissao };
QString SqlTitulos(Periodo periodo);
QString SqlPastasFechadas(bool porEspecie);
// The open titles of a returned order (:SEQUENCIAL_PEDIDO), as the return
// hands them over: the same columns, ending in its WHERE clause.
QString SqlTitulosPedido();
// The line a confirmation in a return adds, so its titles leave the list.
inline const char* const kSemInstruidosDevolucao =
    "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 5)";
// "Pesquisar e Incluir": the titles gathered in the selection list of key 0.
QString SqlReunidos(const QString& base);
// A search over a base text: the base wrapped, the marker lines, the condition.
QString SqlPesquisa(const QString& base, const QString& condicao);
// The last search with the listed titles kept out.
QString SqlSemListados(const QString& pesquisa, const std::vector<qint64>& chaves);

// The WHERE line of a search: `coluna` must be one of `campos` and is written
// quoted; the value is bound as :VALOR_PESQUISA, and under the pattern
// operators a typed "%" or "_" matches itself. An unknown column or operator
// is refused (std::invalid_argument).
struct Condicao {
    QString sql;
    hostdb::Params params;
};
Condicao CondicaoPesquisa(const QStringList& campos, const QString& coluna, const QString& operador,
                          const QString& valor);

// The line that keeps the listed titles out ("" when none), keys as numbers.
QString ExclusaoTitulos(const std::vector<qint64>& chaves);

// The dialog's check of a complement: 'N' no negative number ("-1" is
// refused), 'D' a date; the message, nullopt when it passes. An 'N'
// complement that is no number raises std::invalid_argument.
std::optional<QString> VerificaComplemento(const QString& tipo, const QString& complemento);

// The accounts a species change may take: of the species' bank, of the local
// company or of a company that has it as a branch, ordered by bank and number.
extern const char* const kContasEspecie;  // parameters :BANCO, :EMPRESA
// The account for a species change: its key, or the warning that refuses it.
// `numero` empty: none was typed.
struct Conta {
    double chave = 0;
    QString mensagem;
    bool varias = false;  // several accounts have that number: the look-up chooses
};
Conta SelecionaConta(hostdb::Session& s, const QVariant& especie, const QString& empresaLocal, const QString& numero);

// One row of the instruction list.
struct LinhaInstrucao {
    qint64 titulo = 0;
    QVariant codigo;
    QDate data;
    QString complemento, observacao;
    QVariant especie;  // the new collection species, Null unless the instruction changes it
    double conta = 0;  // the chosen account's key, 0 = none
    double valor = 0;  // the title's value
};

// The fine and daily interest a title takes when the species changes; nullopt
// when it keeps its own (not miscellaneous, the species not 'CO', or the
// species' bank already the title's).
struct Encargos {
    double multa = 0, moraDiaria = 0;
};
std::optional<Encargos> EncargosEspecie(hostdb::Session& s, qint64 titulo, const QVariant& especie);

// Normal mode: every row inserted, each instruction's change to its title,
// and the species' fine and interest, in one transaction; all or nothing.
void Confirma(hostdb::Session& s, const std::vector<LinhaInstrucao>& linhas);

// The return being made, as its opener holds it.
struct ContextoDevolucao {
    QVariant sequencialPedido, idDevolucao;
    int tipo = 0;         // 0 "Devolução" ... 8 "Devolução com Abatimento Outra Venda"
    bool integral = false;
    bool quebraPeso = false;
    int agrupado = 0;     // 1: the titles came through the order's grouping
    double totalDesconto = 0, totalDesconto2 = 0, totalIcmsSt = 0, totalGeral = 0, descontoSobrepreco = 0;
    QString composicao;
    QVariant instrucaoIntegral;  // the return's codigo_instrucao_integral
};

// The instruction code the return proposes for a species; nullopt leaves the
// code as it was (species not found, or a kind without its own code).
std::optional<QVariant> CodigoDevolucao(hostdb::Session& s, const ContextoDevolucao& d, const QVariant& especie);

// The complement of a new instruction on a title of the return.
QString ComplementoDevolucao(const ContextoDevolucao& d, double valor, double abatimento, double valorAberto);

// Returns mode: the rows inserted, each tied to the return and its title put
// in the selection list of key 5; no transaction of its own. Answers the new
// instruction keys.
std::vector<qint64> ConfirmaDevolucao(hostdb::Session& s, const std::vector<LinhaInstrucao>& linhas,
                                      const ContextoDevolucao& d);

// The closing check of an integral return: the question to ask, nullopt when
// the screen may close.
std::optional<QString> VerificaFechamento(hostdb::Session& s, const ContextoDevolucao& d);
// "No" to the question: the instructions confirmed in this opening go.
void ExcluiInstrucoes(hostdb::Session& s, const std::vector<qint64>& instrucoes);

}  // namespace receivables::lote
