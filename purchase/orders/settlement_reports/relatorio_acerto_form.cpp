/*
 * Gathers the options of a settlement statement, loads its data and previews or prints it. The
 * constructor builds the queries, reports and controls, and FormShow resets the options and
 * proposes the recorded advance. Preview and printing share one handler, which copies the controls
 * into the v fields, calls CarregarDadosAcerto to open one of three statements and then asks
 * relatorioEscolhido for the same one. That choice rests on the contract flag and on the layout
 * held in Q_Parametros, so loading has to come before choosing. The send button hands the same
 * fields to the mailing methods.
 */
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "framework/forms/base_layout.h"
#include "framework/reports/preview.h"
#include "purchase/orders/settlement_reports/valores_relatorio_acerto.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_a.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"

#include <data/data.h>
#include <report/devices.h>
#include <textprint/rdprint.h>
#include <ui/component.h>
#include <ui/consts.h>
#include <ui/controls.h>

#include <QPrinter>
#include <QVBoxLayout>

namespace {

// The company is reached through the order, so only the order's key is bound. Flags and rates have
// NVL and read as 0 when not filled in, while the layout and the descriptions may still come back
// null.
const char* const kParametros =
    "SELECT /*3325*/ P.CODIGO_EMPRESA, TRIM(P.LAYOUT_ACERTO) LAYOUT_ACERTO, NVL(P.IMPRIME_INSS, 0) IMPRIME_INSS,\n"
    "       NVL(P.IMPR_FRETE_COMISS_DESPESA_GTA, 0) IMPR_FRETE_COMISS_DESPESA_GTA, P.DESCRICAO_FUNRURAL,\n"
    "       P.DESCRICAO_CAMPO_FUNDEPEC, P.DESCRICAO_CAMPO_FUNDEINFRA,\n"
    "       NVL(P.DIGITA_FUNRURAL_ORDEM_COMPRA, 0) DIGITA_FUNRURAL_ORDEM_COMPRA,\n"
    "       NVL(P.ALIQUOTA_FUNDEPEC, 0) ALIQUOTA_FUNDEPEC, NVL(P.ALIQUOTA_FUNDEINFRA, 0) ALIQUOTA_FUNDEINFRA\n"
    "  FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
    " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA";

// The unit 'A' is returned as '@', so both ways of storing it reach the reader as one value.
const char* const kParametroCompra =
    "SELECT /*3325*/ NVL(CONTA_BANCARIA_FAVORECIDO, 0) CONTA_BANCARIA_FAVORECIDO,\n"
    "       DECODE(UNIDADE_COMPRA, 'A', '@', UNIDADE_COMPRA) UNIDADE_COMPRA,\n"
    "       NVL(ACERTO_POR_IDADE_ANIMAL, 0) ACERTO_POR_IDADE_ANIMAL, NVL(PROGRAMA_BONUS, 0) PROGRAMA_BONUS\n"
    "  FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// No row when the order has no settlement that is not cancelled.
const char* const kAdiantamento =
    "SELECT /*3325*/ SUM(NVL(VALOR_ADIANTAMENTO, 0)) VALOR_ADIANTAMENTO FROM KARVO_PEC.ACERTO\n"
    " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(CANCELADO, 0) = 0\n"
    " GROUP BY ID_ORDEM_COMPRA_GADO";

double num(const QVariant& v) { return data::variantToFloat(v); }

}  // namespace

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    setCaption(QString::fromUtf8("Relatório de Acerto"));
    using purchase::waybills::novaConsulta;
    Q_Parametros = novaConsulta(this, "Q_Parametros", QString::fromUtf8(kParametros));
    Q_Parametro_Compra = novaConsulta(this, "Q_Parametro_Compra", QString::fromUtf8(kParametroCompra));
    Q_Adiantamento = novaConsulta(this, "Q_Adiantamento", QString::fromUtf8(kAdiantamento));
    // These two queries start without SQL. The mailing sets the text of each just before opening
    // it.
    Q_ParametrosEmail = novaConsulta(this, "Q_ParametrosEmail", QString());
    QLotes = novaConsulta(this, "QLotes", QString());
    relatorioA = new purchase::RelatorioAcertoA(this);
    relatorioB = new purchase::RelatorioAcertoB(this);
    relatorioContrato = new purchase::RelatorioAcertoContrato(this);
    romaneioH = new purchase::RelatorioRomaneioH(this);
    RDprint1 = new TRDprint(this);

    auto* body = new TPanel(this);
    body->setObjectName("Panel_Acerto");
    body->setBevelOuter(bvNone);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(12, 10, 12, 10);
    ckbInformaValorAdiantamento = new TCheckBox(body, QStringLiteral("Valor do Adiantamento"));
    ckbInformaValorAdiantamento->setObjectName("ckbInformaValorAdiantamento");
    edtValorAdiantamento = new TNumEdit(body);
    edtValorAdiantamento->setObjectName("edtValorAdiantamento");
    edtValorAdiantamento->setDecimals(2);
    edtValorAdiantamento->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    edtValorAdiantamento->setMaximumWidth(140);
    ui::setHint(edtValorAdiantamento, QStringLiteral("Informe o Valor do Adiantamento"));
    ckbImprimirGraxaria = new TCheckBox(body, QStringLiteral("Imprimir Graxaria"));
    ckbImprimirGraxaria->setObjectName("ckbImprimirGraxaria");
    ckbImprimirContasBancarias =
        new TCheckBox(body, QString::fromUtf8("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"));
    ckbImprimirContasBancarias->setObjectName("ckbImprimirContasBancarias");
    chkRomaneioDoAbate = new TCheckBox(body, QStringLiteral("Enviar o Romaneio do Abate por e-mail"));
    chkRomaneioDoAbate->setObjectName("chkRomaneioDoAbate");
    for (QWidget* w : std::initializer_list<QWidget*>{ckbInformaValorAdiantamento, edtValorAdiantamento,
                                                      ckbImprimirGraxaria, ckbImprimirContasBancarias,
                                                      chkRomaneioDoAbate})
        col->addWidget(w);
    col->addStretch(1);
    fw::layoutOf(this)->addWidget(body, 1);
    resize(420, 300);

    ckbInformaValorAdiantamento->OnClick = [this](QObject* s) { ckbInformaValorAdiantamentoClick(s); };
    // While the user is in the field, the typed text has to be committed before Value() reflects
    // it. If the commit fails on half-typed text, the handler returns and vVALOR_ADIANTAMENTO
    // keeps the last amount that could be read.
    edtValorAdiantamento->OnChange = [this](QObject*) {
        if (edtValorAdiantamento->Entered()) {
            try {
                edtValorAdiantamento->commitText();
            } catch (...) {
                return;  // a text still being typed
            }
        }
        vVALOR_ADIANTAMENTO = num(edtValorAdiantamento->Value());
    };
    for (TSpeedButton* b : {B_Visualiza, B_Imprime, B_Envia}) b->setVisible(true);
    B_Exportar->setVisible(false);
    B_Envia->OnClick = [this](QObject* s) { B_EnviaClick(s); };
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

// Builds the options from the form's fields, where CarregarDadosAcerto builds them from its
// arguments. A flag counts as set only when it is exactly 1. The rate is the one used for
// statement A; the label's rate for B and the contract is not applied here.
purchase::ParametrosAcerto TF_OrdemCompraDetalheRelAdiantamento::parametros() const {
    purchase::ParametrosAcerto p;
    p.ordem = vORDEM_COMPRA;
    p.filtraLote = vFILTRA_LOTE_ABATE == 1;
    p.reciboUnico = vIMPRIME_RECIBO_UNICO == 1;
    p.informaAdto = vINFORMA_ADTO == 1;
    p.valorAdiantamento = vVALOR_ADIANTAMENTO;
    p.graxaria = vIMPRIME_GRAXARIA == 1;
    p.aliquotaFunrural = aliquotaFunrural;
    p.layoutAcerto = layoutAcerto();
    p.agruparPorIdade = agruparPorIdade;
    return p;
}

QString TF_OrdemCompraDetalheRelAdiantamento::layoutAcerto() const {
    // Before the first load, or when the company has no parameter row, the layout is empty, and
    // the callers take that as no letter.
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return {};
    return Q_Parametros->FieldByName("LAYOUT_ACERTO")->AsString().trimmed();
}

// The tick decides where the advance comes from. With it on, the amount in the field is used even
// when it is 0; with it off, informaAdto is false and the calculation sums the advances recorded
// for the order.
void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick(QObject*) {
    const bool informa = ckbInformaValorAdiantamento->Checked();
    // Zeroed before the value is copied at the end, so that an amount typed earlier does not stay
    // behind in vVALOR_ADIANTAMENTO.
    if (!informa) edtValorAdiantamento->setValue(0.0);
    edtValorAdiantamento->setReadOnly(!informa);
    edtValorAdiantamento->setColor(informa ? clWindow : clBtnFace);
    vINFORMA_ADTO = informa ? 1 : 0;
    vVALOR_ADIANTAMENTO = num(edtValorAdiantamento->Value());
}

// Reopens the parameters, then opens exactly one statement or none. The contract flag is tested
// first, then the layout's first letter. The tests must agree with escolha(), or the report picked
// afterwards would be one that was not opened.
void TF_OrdemCompraDetalheRelAdiantamento::CarregarDadosAcerto(double graxaria, double reciboUnico, double informaAdto,
                                                               double filtraLote, double adiantamento, double ordem) {
    relatorioA->fecha();
    // This query goes first because its company code is the key of the next one. Without a row, a
    // null key is bound instead of reading a field from an empty query.
    purchase::waybills::reabre(Q_Parametros, {{"ID_ORDEM_COMPRA_GADO", ordem}});
    purchase::waybills::reabre(
        Q_Parametro_Compra,
        {{"CODIGO_EMPRESA", Q_Parametros->IsEmpty() ? QVariant() : Q_Parametros->FieldByName("CODIGO_EMPRESA")->Value()}});
    purchase::ParametrosAcerto p;
    p.ordem = ordem;
    p.filtraLote = filtraLote == 1;
    p.reciboUnico = reciboUnico == 1;
    p.informaAdto = informaAdto == 1;
    p.valorAdiantamento = adiantamento;
    p.graxaria = graxaria == 1;
    p.aliquotaFunrural = aliquotaFunrural;
    p.layoutAcerto = layoutAcerto();
    p.agruparPorIdade = agruparPorIdade;
    // Only the first character counts and case does not matter, so a layout stored as "b2" selects
    // statement B.
    const QChar letra = p.layoutAcerto.isEmpty() ? QChar() : p.layoutAcerto.at(0).toUpper();
    // Statement B and the contract: the rate shown on the order screen, and
    // layout 'C' always takes every lot of the order.
    purchase::ParametrosAcerto porLote = p;
    // The change is made on a copy, so p still carries aliquotaFunrural and the caller's lot
    // filter for statement A.
    porLote.aliquotaFunrural = aliquotaFunruralRotulo;
    if (letra == u'C') porLote.filtraLote = false;
    // A contract overrides the letter: an order with the flag at 1 and layout A opens the contract
    // statement.
    if (vPOSSUI_CONTRATO == 1) {
        relatorioContrato->abre(porLote);
        return;
    }
    if (letra == u'B' || letra == u'C') {
        relatorioB->abre(porLote);
        return;
    }
    // An empty or unknown letter opens nothing, and escolha() returns 0 for the same cases, so the
    // caller gets a null report.
    if (letra != u'A') return;
    const bool compra = Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty();
    // This is a reference to the report's own options, and they are filled before abre is called
    // at the end.
    purchase::RelatorioAcertoA::Opcoes& o = relatorioA->opcoes;
    o.contasNoCabecalho = ckbImprimirContasBancarias->Checked();
    // Without a purchase parameter row the flag is false and the field is not read.
    o.contaFavorecido = compra && num(Q_Parametro_Compra->FieldByName("CONTA_BANCARIA_FAVORECIDO")->Value()) == 1;
    if (!Q_Parametros->IsEmpty()) {
        o.digitaFunrural = num(Q_Parametros->FieldByName("DIGITA_FUNRURAL_ORDEM_COMPRA")->Value()) == 1;
        o.freteComissaoGta = num(Q_Parametros->FieldByName("IMPR_FRETE_COMISS_DESPESA_GTA")->Value()) == 1;
        o.descricaoFunrural = Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString();
        o.descricaoFundepec = Q_Parametros->FieldByName("DESCRICAO_CAMPO_FUNDEPEC")->AsString();
        o.descricaoFundeinfra = Q_Parametros->FieldByName("DESCRICAO_CAMPO_FUNDEINFRA")->AsString();
    }
    relatorioA->abre(p);
}

QChar TF_OrdemCompraDetalheRelAdiantamento::letraLayout() const {
    const QString l = layoutAcerto();
    // An empty layout gives a null character, which equals none of the letters compared in
    // escolha().
    return l.isEmpty() ? QChar() : l.at(0).toUpper();
}

// 0 none, 1 statement A, 2 statement B, 3 the contract statement.
int TF_OrdemCompraDetalheRelAdiantamento::escolha() const {
    // The contract is tested before the letter, as in the loading. Layout C with no contract gives
    // 2, because it shares statement B's report; with a contract it gives 3.
    if (vPOSSUI_CONTRATO == 1) return 3;
    const QChar l = letraLayout();
    if (l == u'A') return 1;
    return l == u'B' || l == u'C' ? 2 : 0;
}

report::Document* TF_OrdemCompraDetalheRelAdiantamento::relatorioEscolhido() const {
    // The positions follow the numbers returned by escolha(), with null at 0. The array in
    // dadosEscolhidos has the same order, so a report and its data stay paired; a new statement
    // needs an entry in both.
    report::Document* r[] = {nullptr, &relatorioA->ppRelatorioA, &relatorioB->ppRelatorioB,
                             &relatorioContrato->ppRelatorioContrato};
    return r[escolha()];
}

TQuery* TF_OrdemCompraDetalheRelAdiantamento::dadosEscolhidos() const {
    TQuery* q[] = {nullptr, relatorioA->Q_RelatorioA, relatorioB->Q_RelatorioB, relatorioContrato->Q_RelatorioContrato};
    return q[escolha()];
}

void TF_OrdemCompraDetalheRelAdiantamento::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // The handler is called directly after the tick so that the field's colour, its read-only
    // state and vINFORMA_ADTO agree with it. This puts vINFORMA_ADTO at 1 whatever the opener had
    // set.
    ckbInformaValorAdiantamento->setChecked(true);
    ckbInformaValorAdiantamentoClick(ckbInformaValorAdiantamento);
    ckbImprimirGraxaria->setChecked(false);
    // The proposed amount is the sum over the order's settlements that are not cancelled, for
    // example 1000 and 500 give 1500. The user may change it before printing.
    purchase::waybills::reabre(Q_Adiantamento, {{"ID_ORDEM_COMPRA_GADO", vORDEM_COMPRA}});
    if (!Q_Adiantamento->IsEmpty())
        edtValorAdiantamento->setValue(num(Q_Adiantamento->FieldByName("VALOR_ADIANTAMENTO")->Value()));
    vVALOR_ADIANTAMENTO = num(edtValorAdiantamento->Value());
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

// Printing runs the preview's handler, which prints for this sender.
void TF_OrdemCompraDetalheRelAdiantamento::B_ImprimeClick(QObject* Sender) { B_VisualizaClick(Sender); }

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject* Sender) {
    // The inherited handler runs first, then the options are read again from the controls, so the
    // statement follows what is on screen at the moment of the click.
    TF_Print_Form5::B_VisualizaClick(Sender);
    vVALOR_ADIANTAMENTO = num(edtValorAdiantamento->Value());
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->Checked() ? 1 : 0;
    CarregarDadosAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE, vVALOR_ADIANTAMENTO,
                        vORDEM_COMPRA);
    report::Document* r = relatorioEscolhido();
    // With no contract and no known layout letter there is nothing to show, and the click ends
    // quietly.
    if (!r) return;
    // The sender is the only thing that separates printing from preview. A default-constructed
    // QPrinter stands for the system's default printer, and no print dialog is opened here.
    if (Sender == B_Imprime) {
        QPrinter printer;
        report::print(r->layOut(), printer);
        return;
    }
    PreviewRelatorio(*r);
}
