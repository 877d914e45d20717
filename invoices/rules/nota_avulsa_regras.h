#pragma once
// The storing rules and the numbering of a manual outgoing note (ORIGEM 'M').
// No widgets: the screen hands over the note row and what its controls say,
// and shows a refusal's message, focusing the field it names.

#include <hostdb/hostdb.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <optional>

namespace invoices {

// The note row: current values and, on an edit, the values read from the
// database. Column names in upper case.
struct NotaLinha {
    QVariantMap valores;
    QVariantMap antigos;
    bool insercao = false;

    QVariant v(const QString& coluna) const { return valores.value(coluna); }
    QVariant antigo(const QString& coluna) const { return antigos.value(coluna); }
    void set(const QString& coluna, const QVariant& valor) { valores.insert(coluna, valor); }
    QString texto(const QString& coluna) const { return valores.value(coluna).toString().trimmed(); }
};

// Equal as a row holds them: numbers by value, Null and empty alike.
bool MesmoValor(const QVariant& a, const QVariant& b);

// A number proposed by the category exit from the NF-e numbering; the save
// takes it for real from GERAR_NUMERO_NFE.
struct PropostaNFe {
    QString tipo;  // 'NS', 'NSP', 'NFS'
    QString serie, especie;  // the category's own series, when it has one
    QVariant empresa;
};

// What the screen holds beside the row.
struct ContextoNota {
    QVariant empresaEscolhida;  // the list's chosen company
    int utilizaNfe = 0;  // the list's fields, 0 until it was shown
    int tipoAmbiente = 0;
    // The category's flags as the detail keeps them.
    int vCategoria = 0;  // NFE_PRODUTOR_RURAL
    double notaServicoEletronica = 0;
    double nfeProdutorRural = 0;
    double nfeTransferenciaIcms = 0;
    // Panels the category made visible.
    bool painelNotaReferencia = false;
    bool painelCupomFiscal = false;
    bool finalidadeVisivel = false;  // GroupBox2
    bool painelEmbarque = false;
    QString textoDataCupom;  // the coupon date edit's text ("  /  /    " when empty)
    bool propriedadeInformada = false;  // the rural-property edit has text
    std::optional<PropostaNFe> propostaNFe;
};

// A refusal: its message as the screen shows it, and the field to focus.
class RecusaNota : public std::exception {
public:
    enum class Tipo { Erro, Informacao, Aviso, Silenciosa, Excecao };
    RecusaNota(Tipo tipo, QString mensagem, QString campo = {}, bool primeiraPagina = false,
               QString titulo = {});
    const char* what() const noexcept override { return utf8_.constData(); }
    Tipo tipo;
    QString mensagem;
    QString campo;  // objectName of the control to focus
    bool primeiraPagina;  // show "Corpo da Nota" first
    QString titulo;  // a message box with its own title

private:
    QByteArray utf8_;
};

// Runs before every post of the note, inside the save's transaction. Refuses
// with RecusaNota (nothing written by the rules stays: the save rolls back),
// completes derived columns, takes the numbering lock and, for a new note or
// a changed category, takes its number for real.
void RegrasGravacao(hostdb::Session& s, NotaLinha& nota, const ContextoNota& ctx);

// The columns the note's insert and update write, in their order.
const QStringList& ColunasNotaSaida();

// Saves the note in one transaction (the caller's when open): the storing
// rules, then its row; a note printed by hand (NOTA_MANUAL 1) is stored in
// situation 'I'. On a refusal or a failure nothing is written.
void GravaNota(hostdb::Session& s, NotaLinha& nota, const ContextoNota& ctx);

// Species, series and number of the note from its category. Outside the save
// (reservar false) the number is a proposal and nothing is written; inside it
// (reservar true) an NF-e number comes from GERAR_NUMERO_NFE and a free
// number is searched again under the write lock.
void ValidarCategoria_ComValidacao(hostdb::Session& s, NotaLinha& nota, ContextoNota& ctx, bool reservar = false);
void ValidarCategoria_SemValidacao(hostdb::Session& s, NotaLinha& nota, const ContextoNota& ctx);

// The number proposed when species or series is left: the shown number when
// both are back to the shown ones, else one more than the greatest used.
double SugereNumeroNota(hostdb::Session& s, const NotaLinha& nota, const QString& serieInicial,
                        const QString& especieInicial, double notaInicial);

// A number of more than six digits ending in six zeros takes the next one.
double AjustaNumero(double numero);

// Refuses, before anything is asked or written, a note that has items or
// receivable titles.
void VerificaExclusaoNota(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// Deletes the note with its titles, tax lines, divergences, documents,
// containers and discounts, in one transaction (the caller's when open).
// Refused while the note has items or receivable titles.
void ExcluiNotaAvulsa(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// Runs `f` in one transaction: the caller's when one is open, else its own,
// committed when `f` returns and rolled back when it raises.
void NumaTransacao(hostdb::Session& s, const std::function<void()>& f);

// The situation the screens show: SITUACAO, or 'D' / 'P' when it is null.
QString SituacaoNota(hostdb::Session& s, const QVariant& sequencialNotaSaida);

}  // namespace invoices
