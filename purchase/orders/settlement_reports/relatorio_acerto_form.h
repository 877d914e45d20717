#pragma once
// "Relatório de Acerto": the settlement statement of an order (A, B or the
// contract statement) previewed, printed or mailed to the rancher with the
// slaughter waybills. Opened from the order detail's lot tab and from the
// settlement header of billing (mailing only).

#include "framework/reports/print_form.h"
#include "purchase/orders/settlement_reports/parametros_acerto.h"

#include <QString>
#include <QVariant>

class TCheckBox;
class TNumEdit;
class TQuery;
class TRDprint;
class TF_OrdemCompraDetalhe;

namespace report {
class Document;
}

namespace purchase {
class RelatorioAcertoA;
class RelatorioAcertoB;
class RelatorioAcertoContrato;
class RelatorioRomaneioH;
}  // namespace purchase

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // Set by the opener before showing (numbers, flags 0/1).
    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;
    double vPOSSUI_CONTRATO = 0;
    double vIMPRIME_RECIBO_UNICO = 0;
    double vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 0;
    // The funrural rate of the order screen that opened the form (0 from billing).
    double aliquotaFunrural = 0;
    // Whether the statements show the age column (the order screen's AgruparPorIdade).
    bool agruparPorIdade = false;

    TNumEdit* edtValorAdiantamento;  // "Informe o Valor do Adiantamento"
    TCheckBox* ckbInformaValorAdiantamento;  // "Valor do Adiantamento"
    TCheckBox* ckbImprimirGraxaria;  // "Imprimir Graxaria"
    TCheckBox* ckbImprimirContasBancarias;  // "Imprimir Contas Bancárias do Pecuarista no Cabeçalho"
    TCheckBox* chkRomaneioDoAbate;  // "Enviar o Romaneio do Abate por e-mail"

    TQuery* Q_Parametros;  // KARVO_PEC.PARAMETROS of the order's company, by :id_ordem_compra_gado
    TQuery* Q_Parametro_Compra;  // KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO of the company
    TQuery* Q_Adiantamento;  // the advances of the order's non-cancelled settlements

    purchase::RelatorioAcertoA* relatorioA;
    purchase::RelatorioAcertoB* relatorioB;
    purchase::RelatorioAcertoContrato* relatorioContrato;

    // The statement's options as the form holds them now.
    purchase::ParametrosAcerto parametros() const;
    // Loads the parameters and the data of the statement for the flags.
    void CarregarDadosAcerto(double graxaria, double reciboUnico, double informaAdto, double filtraLote,
                             double adiantamento, double ordem);
    // The statement chosen as printing chooses it (contract, else by the first
    // character of LAYOUT_ACERTO), after CarregarDadosAcerto; null when none.
    report::Document* relatorioEscolhido() const;
    TQuery* dadosEscolhidos() const;

    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_EnviaClick(QObject* Sender);

    // The rate shown in the order screen's funrural label (statement B and
    // the contract); 0 from billing.
    double aliquotaFunruralRotulo = 0;
    void B_ImprimeClick(QObject* Sender) override;
    void ckbInformaValorAdiantamentoClick(QObject* Sender);
    // LAYOUT_ACERTO of the order's company, trimmed, after CarregarDadosAcerto.
    QString layoutAcerto() const;
    QChar letraLayout() const;
    int escolha() const;

    // Mailing (queued in KARVO.NOTIFICACAO with its attachments).
    TQuery* Q_ParametrosEmail;  // notification process 8 and its texts
    TQuery* QLotes;  // the lots listed under key 1
    TRDprint* RDprint1;
    purchase::RelatorioRomaneioH* romaneioH;  // layout H, titled "Romaneo de Faena"
    QString nomeArquivoRomaneio;
    QString nomeArquivoRomaneioLotes;
    // The folder GerarArquivosRomaneio writes to: the e-mail's private one
    // while it runs, else the current folder.
    QString pastaArquivos;
    void EnviarEmail();
    void GerarArquivosRomaneio();
    // The layout-H waybill ("Romaneo de Faena") opened over the order's lots.
    void abreRomaneioH();
};

namespace purchase {
// "Imprimir Acerto" on the order detail's lot tab.
void abreRelatorioAcerto(TF_OrdemCompraDetalhe& detalhe);
// "Enviar Acerto Pecuarista por e-mail" of billing's settlement header.
void enviaAcertoPorEmail(QWidget* owner, const QVariant& ordemCompra);
}  // namespace purchase
