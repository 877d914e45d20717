#pragma once
// The rules of road freight bills (CTRC): the list's query, the bill's
// number, the freight composition, the titles decision with its data, the
// state changes of the list (print, cancel, back to pending, release for
// CT-e emission and back) and the bill's page on the pre-printed form. No
// widgets: the screens ask, confirm and show; each bill's write is one
// transaction of its own.

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>

namespace textprint {
class TextPages;
}

namespace shipments {

// A refusal the screen shows; nothing of the refused bill is written.
class RecusaFreteCTRC : public std::exception {
public:
    enum Tipo { Informacao, Erro, Aviso };
    explicit RecusaFreteCTRC(QString mensagem, Tipo tipo = Erro);
    const char* what() const noexcept override { return utf8_.constData(); }
    QString mensagem;
    Tipo tipo;

private:
    QByteArray utf8_;
};

// round(x × 10^n) / 10^n, halves to even.
double Arredonda(int n, double x);
// The subtotal of a weight (kg) at a value per tonne.
double SubtotalFrete(double pesoKg, double valorTonelada);
// The ICMS of a base at a rate (%), in the cents the bill's column keeps
// (halves away from zero, as the save rounds it).
double IcmsFrete(double base, double aliquota);

struct ComposicaoFrete {
    double subtotal = 0, secCat = 0, despesas = 0, pedagio = 0, outros = 0, icms = 0;
};
struct TotaisFrete {
    double base = 0, total = 0;
};
// BASE_CALCULO and VALOR_TOTAL; the ICMS counts when the taker pays it.
TotaisFrete Calcula_Total(const ComposicaoFrete& c, bool icmsPagoTomador);

// The company's freight parameters (`Q_Parametros`): empty, every value 0
// or empty, when the company has no freight supplier.
struct ParametrosFrete {
    bool vazio = true;
    QVariant FORNECEDOR_TITULO_FRETE, ID_ENTIDADE_FORNECEDOR;
    QString SERIE, OBSERVACAO_CTRC, ESPECIE_NOTA_FRETE, SERIE_NOTA_FRETE, SERIE_CTE;
    int ICMS_PAGO_TOMADOR = 0, CONTROLA_CTRC_EMPRESA = 0, UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 0;
};
ParametrosFrete LeParametrosFrete(hostdb::Session& s, const QVariant& empresa);

// The list's query: parameters EMPRESA, PENDENTES, IMPRESSOS, CANCELADOS,
// DATA_INICIAL, DATA_FINAL; wrapped so a caller may append a WHERE.
QString SqlFretes();
// The value of a situation box: the letter when checked, else a blank.
QString ParametroSituacao(bool marcado, const QString& letra);

// The number a new bill is shown with. Environment 2: the highest number
// plus 1, among the company's bills (CONTROLA_CTRC_EMPRESA 1) or among the
// bills of every company that does not number apart; CT-e in environment 1:
// what GERAR_NUMERO_CTE would hand out (reserved only with `reserva`);
// otherwise 1.
qlonglong ProximoNumeroCTRC(hostdb::Session& s, const QVariant& empresa, bool reserva = false);

// Inserts a new bill (column name → value; ID_FRETE_CTRC and CODIGO_EMPRESA
// among them) in one transaction; a NUMERO_CTRC still equal to the number it
// was shown with is taken again there, so two sessions never store one
// number twice. Returns the number stored.
qlonglong GravaNovoFrete(hostdb::Session& s, QVariantMap campos, qlonglong numeroProposto);

// The titles a print or release of a bill needs.
struct DecisaoTitulos {
    bool coligada = false;  // payer and freight supplier are group companies
    bool terceiros = false;  // outside payer with receivables for outside payers on
    bool gerarTituloFreteCtrc = false;  // configuration gerar_titulo_frete_ctrc = 1
    bool incluiTituloPagar = false;  // the cargo nature's inclui_titulo_pagar = 1
    bool precisaDialogo() const { return coligada || gerarTituloFreteCtrc || terceiros; }
    bool pagar() const { return (gerarTituloFreteCtrc || coligada) && !terceiros; }
    bool receber() const { return !coligada || gerarTituloFreteCtrc; }
    bool lado(const DecisaoTitulos& o) const {
        return coligada == o.coligada && terceiros == o.terceiros && gerarTituloFreteCtrc == o.gerarTituloFreteCtrc;
    }
};
DecisaoTitulos DecideTitulos(hostdb::Session& s, const QVariant& idFrete);

// What the titles dialog collected; the due dates default to now.
struct DadosTitulos {
    QString objeto_custo, observacao, objeto_custo_receber, especie_cobranca_receber, observacao_receber, empenho_receber,
        empenho_pagar;
    QDateTime vencimento_pagar, vencimento_receber;
};
DadosTitulos DadosTitulosIniciais();
// The check after the dialog closed with OK: the message that stops the
// print, empty when it may go on.
QString VerificaDadosTitulos(const DecisaoTitulos& d, const DadosTitulos& dados);
// A due date earlier than today is refused ("Data Inválida para o Vencimento").
bool VencimentoValido(const QDate& vencimento);

// GERA_NOTA for each bill in order, each in one transaction with its 'I'
// when `argumento` is 0 (print); 1 (release) leaves the state. Refuses
// before anything is written when the bills differ from `decisao` (the
// current row's). A company without freight supplier stops at its bill.
void GeraNotaFrete(hostdb::Session& s, const QList<QVariant>& ids, const DadosTitulos& dados, int argumento,
                   const DecisaoTitulos& decisao);

void CancelaFretes(hostdb::Session& s, const QList<QVariant>& ids);
// DESFAZER_NOTA and 'P' with ALTERADO 1, each bill in one transaction.
void VoltaFretesPendente(hostdb::Session& s, const QList<QVariant>& ids);
bool TemNotasTransportadas(hostdb::Session& s, const QVariant& idFrete);
// Release of the current bill for CT-e emission: refused without transported
// notes; with titles needed, GERA_NOTA, LIBERADO 1 and SITUACAO_CTE 'D' in
// one transaction; without, nothing changes. Returns whether it released.
bool LiberaParaEmissao(hostdb::Session& s, const QVariant& idFrete, const DadosTitulos& dados,
                       const DecisaoTitulos& decisao);
// Back to alteration: a bill whose CT-e is authorised ('A') is refused
// before it changes; the others get DESFAZER_NOTA, 'P', ALTERADO 1 and
// LIBERADO 0.
void LiberaParaAlteracao(hostdb::Session& s, const QList<QVariant>& ids);

// Before posting a transported note: refuses a model other than the first
// stored note's.
void VerificaModeloNota(hostdb::Session& s, const QVariant& idFrete, const QString& modelo);

// The bill's page: `linha` is the list query's row (column → value),
// `cidadeEmpresa` the company's city; rural properties read from `s`.
QString ObservacaoImpressaCTRC(const QVariantMap& linha);
void ImprimeFreteCTRC(textprint::TextPages& p, hostdb::Session& s, const QVariantMap& linha,
                      const QString& cidadeEmpresa);

}  // namespace shipments
