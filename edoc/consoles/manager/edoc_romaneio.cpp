// The document-manager console's follow-ups of a shipment's notes: Supplier
// Pay around the send, resolve and cancellation, the trip monitoring and
// traceability hand-overs, the carrier's e-mails, and the purchase order's
// cancellation guards.
#include "edoc/consoles/manager/edoc.h"

#include "framework/routines/grid_export.h"
#include "framework/routines/u_karvo_lookups.h"
#include "edoc/consoles/shared/painel_console.h"
#include "integrations/clientes/clientes_integracao.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

namespace {

QColor corDe(edoc::romaneio::Cor c) {
    return c == edoc::romaneio::Cor::Verde ? clGreen : c == edoc::romaneio::Cor::Vermelho ? clRed : clBlack;
}

}  // namespace

edoc::romaneio::IntegracoesRomaneio TF_eDoc::integracoesRomaneio() {
    edoc::romaneio::ConsoleRomaneio c;
    c.log = [this](const QString& t, edoc::romaneio::Cor cor) { exibirLog(t, corDe(cor)); };
    c.traduzir = [](const QString& t) { return TraduzMensagemErro(t); };
    return edoc::romaneio::IntegracoesRomaneio(Q_NFe->session(), std::move(c));
}

int TF_eDoc::empresaAtual() const {
    TQuery* q = datasetAtual();
    if (q && q->Active() && !q->IsEmpty()) return int(q->FieldByName("CODIGO_EMPRESA")->AsInteger());
    return vCodigoEmpresa;
}

void TF_eDoc::verificarPreAutorizacaoSupplierPay(TQuery*) { integracoesRomaneio().validarPreAutorizacoesSupplierPay(); }

void TF_eDoc::requisitarFaturamentoSupplierPay(TQuery*) {
    edoc::romaneio::IntegracoesRomaneio i = integracoesRomaneio();
    i.enviarFaturamentoSupplierPay();
    i.solicitarBoletosSupplierPay();
}

void TF_eDoc::cancelarSupplierPay(TQuery* selecao) {
    if (!selecao || !selecao->Active()) return;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        integracoesRomaneio().cancelarFaturamentoSupplierPay(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat());
}

void TF_eDoc::enviarIntegracoesTransporte(TQuery*) {
    integracoesRomaneio().enviarIntegracoesTransporte(empresaAtual(), utilizaSistemaMonitoramento,
                                                      utilizaIntegracaoSafeTrace);
}

void TF_eDoc::EnviarEmailTransportadora(TQuery* selecao) {
    integracoesRomaneio().EnviarEmailTransportadora(edoc::romaneio::notasSelecionadas(selecao));
}

void TF_eDoc::BtnMonitoramentoClick(QObject*) {
    if (!BtnMonitoramento->isEnabled()) return;
    if (MessageDlg(QString::fromUtf8("Confirma o envio do XML Viagem para Monitoramento?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The shipments of the notes ticked now, not of what an earlier action left in key 1.
    TQuery* notas = selecionarNFe();
    edoc::romaneio::IntegracoesRomaneio i = integracoesRomaneio();
    edoc::romaneio::enviarMonitoramentoSelecionadas(i, notas, empresaAtual(),
                                                    [](const QString& t) { MessageDlg(t, mtWarning, mbOK); });
}

void TF_eDoc::guardasCancelamentoOrdemCompra(double id_ordem_compra, double codigo_empresa) {
    hostdb::Session& s = Q_NFe->session();
    V_ValidaSigSifApuracaoFechamentoAbate = edoc::romaneio::apuracaoSigSifFechada(s, id_ordem_compra);
    V_ExistGuiaRecolhimento = edoc::romaneio::existeGuiaRecolhimento(s, codigo_empresa, id_ordem_compra);
}

void TF_eDoc::guardaCancelamentoNota() {
    V_ExistGuiaRecolhimento =
        edoc::temLinhas(Q_NFe) &&
        edoc::romaneio::existeGuiaRecolhimentoNota(Q_NFe->session(), Q_NFe->FieldByName("ORIGEM")->AsString(),
                                                   Q_NFe->FieldByName("SEQUENCIAL_NOTA")->Value(),
                                                   Q_NFe->FieldByName("CODIGO_EMPRESA")->AsFloat());
}

void TF_eDoc::btnExportaRomaneioExcelClick(QObject*) {
    if (edoc::temLinhas(Q_Romaneio)) ExportaGridExcel(*cxGridRomaneio);
}
