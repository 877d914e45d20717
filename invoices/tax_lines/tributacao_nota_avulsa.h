#pragma once
// The outgoing tax lines (KARVO_FIS.TRIBUTACAO_SAIDA) of a manual note without
// widgets: the generation from the items, the nature-of-operation rule by the
// states of company and recipient, the checks before a line typed by hand is
// stored, the line's save and delete, and the field rules of the line dialog.
// Refusals are RecusaNota naming the control that takes the focus.

#include "invoices/rules/nota_avulsa_regras.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <functional>

namespace invoices {

// Regenerates the note's lines through GERA_TRIBUTACAO_NOTA_AVULSA: always
// for a company that uses NF-e; otherwise when the note has lines already, or
// when it has none, `reprocesso` is 1 and `pergunta` (the reprocess question)
// answers yes. Runs in the caller's transaction; true when it generated.
bool GerarTributacaoNota(hostdb::Session& s, const QVariant& nota, int utilizaNfe, int reprocesso,
                         const std::function<bool()>& pergunta);
int LinhasTributacao(hostdb::Session& s, const QVariant& nota);

// What the line's checks read beside the row.
struct ContextoTributacao {
    QVariant nota;  // SEQUENCIAL_NOTA_SAIDA
    QVariant codigoEmpresa;  // the note's company
    QString ufEmpresa;  // the chosen company's state (the list's company)
};

// The nature of operation `codigo` (outgoing, OPERACAO 'S') against the
// company's state and the recipient's state stored on the note; its upper-case
// name, or a refusal focusing `campo`. An empty or non-numeric code does not
// exist.
QString ChecaNaturezaSaida(hostdb::Session& s, const QString& codigo, const QString& ufEmpresa, const QVariant& nota,
                           const QString& campo);
// The recipient's state stored on the note (Q_UF).
QString UfNota(hostdb::Session& s, const QVariant& nota);

// "Tributado", "Isentas", "Outras", "" (4), "Substituicao"; empty otherwise.
QString DescricaoTipoTributacao(int codigo);
// The tax a rate takes on a base: the product taken to the nearest whole
// number (ties to even), over 100.
double ImpostoDebitado(double aliquota, double base);

// The defaults of a new line.
NotaLinha NovaLinhaTributacao(hostdb::Session& s, const QVariant& nota);
// The checks before a line is stored (the nature as typed in its edit),
// filling the display columns.
void ChecaLinhaTributacao(hostdb::Session& s, NotaLinha& linha, const QString& textoNatureza,
                          const ContextoTributacao& c);
// The checks, then the line inserted or updated in one transaction (the
// caller's when open) and read back. ORIGEM is not written.
void GravaLinhaTributacao(hostdb::Session& s, NotaLinha& linha, const QString& textoNatureza,
                          const ContextoTributacao& c);
void ExcluiLinhaTributacao(hostdb::Session& s, const QVariant& sequencial);
// A generated line ('A') of a company that uses NF-e is neither changed nor
// deleted.
bool LinhaAlteravel(const QVariant& origem, int utilizaNfe);

// The line dialog's field rules ("Tributação Nota Avulsa").
enum class CorTributacao { Janela, BtnFace, Menu, BordaInativa };
struct EstadoTributacao {
    QString legendaBase = QStringLiteral("Base Cálculo");
    bool aliquotaLeitura = false;  // the classification's read-only rate
    CorTributacao corAliquotaLeitura = CorTributacao::Janela;
    bool aliquota = true, imposto = true, correspondente = true;
    CorTributacao corAliquota = CorTributacao::Janela, corImposto = CorTributacao::Janela,
                  corCorrespondente = CorTributacao::Janela;
    bool substituicao = true;  // the option "Substituição Tributária"
};
// Leaving the classification: a line not taxed (1) takes no rate.
void SaiClassificacao(NotaLinha& linha, EstadoTributacao& e);
// Leaving the rate: the tax from rate and base, unless the base is 0.
void SaiAliquota(NotaLinha& linha);
// The enabling step by the selected classification and the tax type.
void HabilitaTributacao(NotaLinha& linha, EstadoTributacao& e);
// Leaving the tax type: its description (none for the generated types) and
// the substitution option.
void SaiTipoImposto(hostdb::Session& s, NotaLinha& linha, EstadoTributacao& e);
// The look-ups: the natures the states allow and the tax types the company's
// country has that may be typed.
QString SqlNaturezasTributacao(hostdb::Session& s, const QString& ufEmpresaNota, const QVariant& nota);
QString SqlTiposImpostoTributacao();

}  // namespace invoices
