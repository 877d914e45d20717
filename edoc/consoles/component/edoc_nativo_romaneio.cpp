// The component console's follow-ups of a shipment's notes: Supplier Pay and
// card checks (integrations/checkout/card_sales) around the send and resolve, trip monitoring, traceability,
// the carrier's e-mails, the undo of the shipment's billing and the
// purchase order's cancellation guards.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/painel_console.h"
#include "shipments/undo_invoicing/desfazer_faturamento_nativo.h"
#include "edoc/nfe/component/notas_nfe.h"
#include "integrations/checkout/card_sales/vendas_cartao.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/document.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

namespace {

QColor corDe(edoc::romaneio::Cor c) {
    return c == edoc::romaneio::Cor::Verde ? clGreen : c == edoc::romaneio::Cor::Vermelho ? clRed : clBlack;
}

bool visivel(TTabSheet* aba) { return aba && aba->TabVisible(); }

QString texto(TQuery* q, const char* campo, const QString& padrao = {}) {
    TField* f = q->FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : padrao;
}

}  // namespace

edoc::romaneio::IntegracoesRomaneio TF_eDoc_Nativo::integracoesRomaneio() {
    edoc::romaneio::ConsoleRomaneio c;
    c.log = [this](const QString& t, edoc::romaneio::Cor cor) { exibirLog(t, corDe(cor)); };
    c.traduzir = [](const QString& t) { return TraduzMensagemErro(t); };
    return edoc::romaneio::IntegracoesRomaneio(Q_NFe->session(), std::move(c));
}

edoc::vendas_cartao::ConsoleVendasCartao TF_eDoc_Nativo::consoleVendasCartao() {
    return {[this](const QString& linha, const QColor& cor) { exibirLog(linha, cor); },
            [this](double id) { edoc::nfe::NotasNFe(Q_NFe->session()).setarNFeProcessamento(id); }};
}

int TF_eDoc_Nativo::empresaAtual() const {
    TQuery* q = datasetAtual();
    if (edoc::temLinhas(q)) return int(q->FieldByName("CODIGO_EMPRESA")->AsInteger());
    return estado.vCodigoEmpresa;
}

void TF_eDoc_Nativo::ligarIntegracoesRomaneio() {
    cancelarSupplierPay = [this](double id) { integracoesRomaneio().cancelarFaturamentoSupplierPay(id); };
    cancelarMonitoramento = [this] { integracoesRomaneio().cancelarXMLMonitoramentoViagem(empresaAtual()); };
    // The trip XML of the last selection's shipments; without the trip service's
    // client each ready shipment logs in red that it is not available.
    BtnMonitoramento->OnClick = [this](QObject* s) { BtnMonitoramentoClick(s); };
    BtnMonitoramento->setEnabled(true);
    defineComando(btnDesfazer, [this] {
        try {
            btnDesfazerClick(btnDesfazer);
        } catch (const EAbort&) {
        }
    });
}

void TF_eDoc_Nativo::antesEnvioRomaneio() {
    if (!visivel(TabSheetRomaneio)) return;
    edoc::romaneio::IntegracoesRomaneio i = integracoesRomaneio();
    i.validarPreAutorizacoesSupplierPay();
    edoc::vendas_cartao::consultarVendasCartao(consoleVendasCartao());
}

void TF_eDoc_Nativo::aposEnvioRomaneio() {
    if (!visivel(TabSheetRomaneio)) return;
    edoc::romaneio::IntegracoesRomaneio i = integracoesRomaneio();
    i.enviarFaturamentoSupplierPay();
    i.solicitarBoletosSupplierPay();
    edoc::vendas_cartao::capturarVendasCartao(consoleVendasCartao());
}

void TF_eDoc_Nativo::integracoesTransporte() {
    integracoesRomaneio().enviarIntegracoesTransporte(empresaAtual(), utilizaSistemaMonitoramento,
                                                      utilizaIntegracaoSafeTrace);
}

void TF_eDoc_Nativo::aposResolve(TQuery* Q_Notas) {
    try {
        edoc::romaneio::IntegracoesRomaneio i = integracoesRomaneio();
        i.enviarFaturamentoSupplierPay();
        i.solicitarBoletosSupplierPay();
        edoc::vendas_cartao::capturarVendasCartao(consoleVendasCartao());
        if (Q_Notas && Q_Notas->Active())
            for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next())
                i.cancelarFaturamentoSupplierPay(Q_Notas->FieldByName("ID_NOTA_FISCAL")->AsFloat());
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc_Nativo::EnviarEmailTransportadora(TQuery* selecao) {
    integracoesRomaneio().EnviarEmailTransportadora(edoc::romaneio::notasSelecionadas(selecao));
}

void TF_eDoc_Nativo::BtnMonitoramentoClick(QObject*) {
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

bool TF_eDoc_Nativo::verificaSelecaoFaturamento(TQuery* selecao) {
    std::vector<edoc::romaneio::DocumentoFaturado> documentos;
    if (selecao && selecao->Active())
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            documentos.push_back({texto(selecao, "ID_NOTA_FISCAL", QStringLiteral("0")).toDouble(),
                                  texto(selecao, "CTE_IMPORTADO_TERCEIRO", QStringLiteral("0")).toInt(),
                                  texto(selecao, "REENTREGA", QString::fromUtf8("Não")), texto(selecao, "SITUACAO")});
    TTabSheet* ativa = PageControl1->ActivePage();
    const edoc::romaneio::AbaFaturamento aba = ativa == TabSheetMDFe ? edoc::romaneio::AbaFaturamento::MDFe
                                               : (ativa == TabSheetCTe || ativa == TabSheetViagem)
                                                   ? edoc::romaneio::AbaFaturamento::CTe
                                                   : edoc::romaneio::AbaFaturamento::NFe;
    const QString aviso = edoc::romaneio::verificaSelecaoFaturamento(Q_NFe->session(), documentos, aba);
    if (aviso.isEmpty()) return true;
    MessageDlg(aviso, mtWarning, mbOK);
    return false;
}

void TF_eDoc_Nativo::btnDesfazerClick(QObject*) {
    TQuery* selecao = selecionarNFe();
    if (!verificaSelecaoFaturamento(selecao)) return;
    if (MessageDlg(QString::fromUtf8("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    const int reentregas = texto(Q_Romaneio, "QTDE_REENTREGA", QStringLiteral("0")).toInt();
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        MessageDlg(QString::fromUtf8("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                     "Deseja continuar?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    habilitarBotoes(false, false);
    std::vector<edoc::romaneio::NotaRomaneio> notas;
    TQuery* atual = datasetAtual();
    for (atual->First(); !atual->Eof(); atual->Next())
        notas.push_back({atual->FieldByName("SEL")->AsString() == QLatin1String("1"),
                         atual->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat(),
                         atual->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat(),
                         atual->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(), texto(atual, "REENTREGA", QString::fromUtf8("Não"))});
    try {
        edoc::romaneio::desfazerFaturamento(selecao->session(), notas);
    } catch (...) {
        habilitarBotoes(true, true);
        remarcarSelecionados(selecao);
        throw;
    }
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    remarcarSelecionados(selecao);
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::guardasCancelamentoOrdemCompra(double id_ordem_compra, double codigo_empresa) {
    hostdb::Session& s = Q_NFe->session();
    estado.V_ValidaSigSifApuracaoFechamentoAbate = edoc::romaneio::apuracaoSigSifFechada(s, id_ordem_compra);
    estado.V_ExistGuiaRecolhimento = edoc::romaneio::existeGuiaRecolhimento(s, codigo_empresa, id_ordem_compra);
}

void TF_eDoc_Nativo::guardaCancelamentoNota() {
    estado.V_ExistGuiaRecolhimento =
        edoc::temLinhas(Q_NFe) &&
        edoc::romaneio::existeGuiaRecolhimentoNota(Q_NFe->session(), Q_NFe->FieldByName("ORIGEM")->AsString(),
                                                   Q_NFe->FieldByName("SEQUENCIAL_NOTA")->Value(),
                                                   Q_NFe->FieldByName("CODIGO_EMPRESA")->AsFloat());
}

void TF_eDoc_Nativo::ppDetailBand7BeforePrint(report::Band& Sender) {
    report::Element* logo = Sender.find(QStringLiteral("ppLogoEmpresa"));
    if (!logo || !logo->visible) return;
    for (const char* nome : {"ppLogoEmpresa", "ppLogoEmpresa1", "ppLogoEmpresa2"})
        carregarLogoRelatorio(Sender.find(QString::fromLatin1(nome)));
}
