#pragma once
// A payable title's rules on the list's query: the defaults of a new title,
// the checks before it is written, the deletion rules, the search blocks and
// values of the list, and the cheque-request marking. No widgets: a refusal
// comes back as a Recusa that the screen shows.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class TDataSet;

namespace payables {

struct Recusa {
    enum Tipo { Erro, Aviso, Informacao };
    Recusa(Tipo t, QString m, QString c = {}, QString ti = {})
        : tipo(t), mensagem(std::move(m)), campo(std::move(c)), titulo(std::move(ti)) {}
    Tipo tipo = Erro;
    QString mensagem;
    QString campo;  // the column whose edit takes the focus, or empty
    QString titulo;  // the box's caption, or empty for the kind's own
};

// The situation of approval as the list shows it.
QString TextoSituacao(const QString& situacao);

// KARVO_FIS.PARAMETRO_CONTABIL "p$dias_emissao_titulo_avulso", 0 without it.
int DiasEmissaoTituloAvulso(hostdb::Session& s);
// The emission date may be typed: a new title of origin D and a back-dating
// window above 0 days.
bool HabilitarDataEmissao(hostdb::Session& s, TDataSet& titulo);
// The emission-date window of a new manual title; empty when allowed.
std::optional<Recusa> ValidaDataEmissao(hostdb::Session& s, TDataSet& titulo, const QDate& hoje);

// The defaults of a new title (empresaEscolhida 0: the current company).
void PreencheNovoTitulo(hostdb::Session& s, TDataSet& titulo, const QVariant& empresaEscolhida, const QDate& hoje);

struct ContextoGravacao {
    bool temCusto = false;  // the editor's cost split has rows
    bool alterando = false;  // an existing title is being changed
};
// The checks before a title is written, in their order; the first refusal
// stops them. Columns the checks set stay set.
std::optional<Recusa> VerificaTitulo(hostdb::Session& s, TDataSet& titulo, const ContextoGravacao& c,
                                     const QDate& hoje);

// The kinds of occurrence whose complements add up to the title's ABATIMENTO
// (a condition on OCORRENCIA_PAGAR aliased O), and that sum for a stored title.
inline constexpr const char* kOcorrenciaAbatimento =
    "O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1";
QVariant AbatimentoOcorrencias(hostdb::Session& s, const QVariant& chave);

// The deletion rules; `mostrada` is whether the list was shown (the origin
// rule holds only then).
std::optional<Recusa> VerificaExclusao(hostdb::Session& s, TDataSet& titulo, bool mostrada);
// Inside the deleting transaction, after the title row went: its cost rows.
void ExcluiDependentes(hostdb::Session& s, const QVariant& chave);

// PEDIDO_CHEQUE := 1 on the titles, in one statement over a selection list;
// its own transaction.
void MarcaPedidoCheque(hostdb::Session& s, const QList<qint64>& chaves);
// The cheque request's rows: the titles with their late interest and discount.
QString SqlSolicitacaoCheque(int chaveLista);

// The search of the list.
struct Pesquisa {
    bool aberto = true, liquidado = false, vencido = false, pagfor = false;
    qint64 chave = 0;  // 0: the state boxes apply
    QVariant empresa = 0;
    int campo = 0;  // 0 to 13
    QString operador;  // "Contendo", "Iniciado", "Finalizado", "=", "<", ...
    int caixa = 0;  // 0 upper case, 1 lower case, 2 as typed
    QString texto;
};
// The fields whose operators are only comparisons.
bool CampoDeComparacao(int campo);
QStringList Operadores(int campo);
// The blocks a search turns on.
QStringList BlocosDaPesquisa(const Pesquisa& p, bool restringeUsuario);
// "=" replaced by the operator in every line holding the block's name.
QString AplicaOperadorCriterio(const QString& sql, const QString& bloco, const QString& operador);
// The parameter of the search field and its bound value; throws
// std::invalid_argument with the user's message on a non-number or non-date.
std::pair<QString, QVariant> ValorDaPesquisa(const Pesquisa& p);
// Whether the user sees only the titles he created.
bool RestringeTitulosUsuario(hostdb::Session& s);

// A title number cleaned of the signs banks refuse.
QString LimpaNumeroTitulo(const QString& numero);

}  // namespace payables
