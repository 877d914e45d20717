#pragma once
// A receivable title's rules on the list's query: the defaults of a new
// title, the checks before it is written, what is written after it (links,
// the extended due date), the list's search blocks and values, the export
// file and the slip inconsistencies. No widgets: a refusal comes back as a
// Recusa that the screen shows.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class TDataSet;

namespace receivables {

struct Recusa {
    enum Tipo { Erro, Aviso, Informacao, Simples };
    Recusa(Tipo t, QString m, QString c = {}, QString ti = {})
        : tipo(t), mensagem(std::move(m)), campo(std::move(c)), titulo(std::move(ti)) {}
    Tipo tipo = Erro;
    QString mensagem;
    QString campo;   // the column whose edit takes the focus, or empty
    QString titulo;  // the box's caption, or empty for the kind's own
};

// KARVO_FIS.PARAMETRO_CONTABIL "p$dias_emissao_titulo_avulso", 0 without it.
int diasEmissaoTituloAvulso(hostdb::Session& s);
// The emission date of a new manual title may be typed.
bool habilitarDataEmissao(hostdb::Session& s, TDataSet& titulo);
// Half-to-even rounding to 2 or 4 places.
double arredondarValor(int casas, double valor);

// The insert defaults (empresaEscolhida 0: the current company).
void PreencheNovoTitulo(hostdb::Session& s, TDataSet& titulo, const QVariant& empresaEscolhida, const QDate& hoje);

// What the checks need from the screens around the row.
struct ContextoGravacao {
    int planoContasUnificado = 0;
    bool telaNotaSaida = false;          // F_Faturamento_Nota_Saida is assigned
    QVariant empresaDetalhe;             // the company shown in the detail
    QString objetoCustoDigitado;         // the detail's cost-object edit
    double idAdiantamentoFornecedor = 0; // in: the list's; out: the advance found
    int telaAdiantamentoFornecedor = 0;
    // The detail's account check (ValidaContaCorrente); a refusal stops the post.
    std::function<std::optional<Recusa>()> validaContaCorrente;
};
// The post rules in their order; the first refusal stops them. A selection
// change (the "Gerar" box) is not passed here.
std::optional<Recusa> VerificaTitulo(hostdb::Session& s, TDataSet& titulo, ContextoGravacao& c, const QDate& hoje);

// The links written after a post, in the save's transaction.
struct Vinculos {
    QVariant notaFaturada, pedidoFaturado;  // F_Nota_Faturada's note and order (not avulsa)
    QVariant notaAvulsa;                    // F_Nota_Avulsa's note (avulsa)
    QVariant idCte;                         // cte and id_cte > 0
};
void GravaVinculos(hostdb::Session& s, const QVariant& chave, const Vinculos& v);
// The due date the database moves a title's due date to, or Null when it stays.
QVariant VencimentoProrrogado(hostdb::Session& s, TDataSet& titulo);

// The link of instalments (selection list `chave`) to an outgoing note.
void RelacionarTitulosNota(hostdb::Session& s, const QVariant& notaSaida, const QVariant& pedido, int chave);
// One inconsistency row of a title (no commit of its own).
void InsereInconsistencia(hostdb::Session& s, const QString& mensagem, const QVariant& titulo);

// The search of the list.
struct Pesquisa {
    bool aberto = true, liquidado = false, vencido = false;
    qint64 chave = 0;  // 0: the state boxes apply
    QVariant empresa = 0;
    int campo = 0;     // 0 to 21
    QString operador;  // one of the operator list's texts
    int caixa = 0;     // 0 upper case, 1 lower case, 2 as typed
    QString texto;
};
QStringList CamposPesquisa();
// The operators offered for a field; the design list before any change.
QStringList Operadores(int campo);
QStringList OperadoresIniciais();
// The status blocks and the others a search turns on.
QStringList BlocosDaPesquisa(const Pesquisa& p, bool restringeUsuario);
QStringList TodosOsBlocos();
// The field's block with its placeholder replaced by the operator; an
// operator outside the list is refused (std::invalid_argument).
QString AplicaOperadorCriterio(const QString& sql, const QString& bloco, const QString& operador);
// The field's parameter and its bound value; LIKE patterns escape % and _.
// Throws std::invalid_argument with the conversion message.
std::pair<QString, QVariant> ValorDaPesquisa(const Pesquisa& p);
// "sim" becomes "Sim", "não"/"nao" "Não" in any case.
QString NormalizaGerado(const QString& texto);
// The employee may see only his own titles.
bool RestringeTitulosUsuario(hostdb::Session& s);
// The ORDER BY of the sorted columns, restored marker included.
QString AplicaOrdenacao(const QString& sql, const QString& ordenacao);

// The export file: header and one line per row, from the dataset's first row.
void ExportaCsv(TDataSet& titulos, const QString& caminho);

}  // namespace receivables
