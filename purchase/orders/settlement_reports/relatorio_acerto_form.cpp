#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "framework/forms/base_layout.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_a.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"

#include <data/data.h>
#include <textprint/rdprint.h>
#include <ui/controls.h>

#include <QVBoxLayout>

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    setCaption(QString::fromUtf8("Relatório de Acerto"));
    using purchase::waybills::novaConsulta;
    Q_Parametros = novaConsulta(this, "Q_Parametros", QString());
    Q_Parametro_Compra = novaConsulta(this, "Q_Parametro_Compra", QString());
    Q_Adiantamento = novaConsulta(this, "Q_Adiantamento", QString());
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
    ckbInformaValorAdiantamento = new TCheckBox(body, QStringLiteral("Valor do Adiantamento"));
    ckbInformaValorAdiantamento->setObjectName("ckbInformaValorAdiantamento");
    edtValorAdiantamento = new TNumEdit(body);
    edtValorAdiantamento->setObjectName("edtValorAdiantamento");
    edtValorAdiantamento->setDecimals(2);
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
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

purchase::ParametrosAcerto TF_OrdemCompraDetalheRelAdiantamento::parametros() const {
    purchase::ParametrosAcerto p;
    p.ordem = vORDEM_COMPRA;
    p.filtraLote = vFILTRA_LOTE_ABATE == 1;
    p.reciboUnico = vIMPRIME_RECIBO_UNICO == 1;
    p.informaAdto = vINFORMA_ADTO == 1;
    p.valorAdiantamento = vVALOR_ADIANTAMENTO;
    p.graxaria = vIMPRIME_GRAXARIA == 1;
    p.aliquotaFunrural = aliquotaFunrural;
    p.agruparPorIdade = agruparPorIdade;
    return p;
}

void TF_OrdemCompraDetalheRelAdiantamento::CarregarDadosAcerto(double, double, double, double, double, double) {}

report::Document* TF_OrdemCompraDetalheRelAdiantamento::relatorioEscolhido() const { return nullptr; }

TQuery* TF_OrdemCompraDetalheRelAdiantamento::dadosEscolhidos() const { return nullptr; }

void TF_OrdemCompraDetalheRelAdiantamento::FormShow(QObject* Sender) { TF_Print_Form5::FormShow(Sender); }

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
}

namespace purchase {

void abreRelatorioAcerto(TF_OrdemCompraDetalhe&) {}

void enviaAcertoPorEmail(QWidget*, const QVariant&) {}

}  // namespace purchase
