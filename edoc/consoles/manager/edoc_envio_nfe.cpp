// The console's NF-e road over the manager: "Envia" and "Resolve" of the
// NF-e, order and shipment tabs, the emission mode and its reason, and the
// EPEC alert.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/modos_emissao.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/consoles/manager/documentos_console.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "edoc/nfe/component/selecao_nfe.h"
#include "secrets/secret.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "integrations/checkout/card_sales/vendas_cartao.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QStandardItemModel>

using edoc::manager::CorLog;
using edoc::manager::NotaLote;

namespace {

QColor cor(CorLog c) { return c == CorLog::Vermelho ? clRed : c == CorLog::Verde ? clGreen : clBlack; }

double entidadeDoUsuario() {
    auto q = routines::consulta({"SELECT F.ID_ENTIDADE FROM KARVO_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = TRIM(USER)"});
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("ID_ENTIDADE")->AsFloat();
}

// A company that sends the technical responsible's hash must have its code:
// checked for every selected note before any is stamped.
void verificarCodigoCSRT(const std::vector<NotaLote>& notas) {
    for (const NotaLote& n : notas) {
        auto p = routines::consulta({"SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA, P.CODIGO_CSRT_RESP_TECNICO CODIGO",
                                     "  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_NFE.PARAMETROS P",
                                     " WHERE P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.ID_NOTA_FISCAL = :id"});
        p->ParamByName("id")->setAsFloat(n.id_nota_fiscal);
        p->Open();
        if (!p->IsEmpty() && p->FieldByName("ENVIA")->AsInteger() == 1 && p->FieldByName("CODIGO")->AsString().trimmed().isEmpty())
            throw edoc::manager::ErroEnvioNFe(QString::fromUtf8(
                "Atenção! O envio do Hash do Responsável Técnico (CSRT) está ativo nos Parâmetros da NFe, mas o "
                "código CSRT da empresa não está informado. Informe o código ou desative o envio do Hash."));
    }
}

NotaLote notaDe(TQuery* q) {
    NotaLote n;
    n.id_nota_fiscal = q->FieldByName("ID_NOTA_FISCAL")->AsFloat();
    n.tipo_documento = q->FieldByName("TIPO_DOCUMENTO")->IsNull() ? 1 : int(q->FieldByName("TIPO_DOCUMENTO")->AsInteger());
    n.forma_emissao = q->FieldByName("FORMA_EMISSAO")->IsNull() ? 1 : int(q->FieldByName("FORMA_EMISSAO")->AsInteger());
    n.numero_documento = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
    n.serie = q->FieldByName("SERIE")->AsString();
    n.chave_acesso = q->FieldByName("CHAVE_ACESSO")->AsString();
    return n;
}

// The card checks log in the console's pane and set its notes back to processing.
edoc::vendas_cartao::ConsoleVendasCartao consoleVendasCartao(TF_eDoc& f) {
    return {[&f](const QString& linha, const QColor& cor) { f.exibirLog(linha, cor); },
            [&f](double id) { f.envioNFe().setarNFeProcessamento(id); }};
}

}  // namespace

TFormaEmissao TF_eDoc::formaEmissaoAtual() const {
    return edoc::formaEmissaoNFe(comboModo->currentIndex(), comboModo->currentText());
}

QString TF_eDoc::motivoContingenciaAtual() const { return ComboBoxMotivoContingencia->currentText(); }

// Built once, the builder too: a callback may reach here while either runs.
// The environment and the user are refreshed on each call.
edoc::manager::EnvioNFeManager& TF_eDoc::envioNFe() {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    hostdb::Session& sessao = q.session();
    const QString banco = sessao.path();

    if (!montadorTX2_) {
        edoc::tx2::ConsoleTX2 tx2;
        tx2.log = [this](const QString& t, bool vermelho) { exibirLog(t, vermelho ? clRed : clBlack); };
        tx2.decifrar = [banco](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(banco), guardado); };
        // The receiver's and the carrier's billing addresses.
        tx2.emails = [&sessao](QStringList& linhas, double id) {
            edoc::nfe::adicionarEmailsNFe(linhas, edoc::nfe::obterEmailsFaturamento(sessao, id));
        };
        tx2.difalConsumidorFinal = true;
        montadorTX2_ = std::make_unique<edoc::tx2::MontadorTX2NFe>(tx2);
    }
    edoc::tx2::ConsoleTX2& tx2 = montadorTX2_->console();
    tx2.rotuloAmbiente = lblAmbiente->Caption();
    // The first printer of the list is the manager's own: no printer is named.
    tx2.entidadeUsuario =
        CheckUtilizaImpressaoEdoc->isChecked() && ComboBoxImpressoras->currentIndex() > 0 ? entidadeDoUsuario() : 0;

    if (!envioNFe_) {
        edoc::manager::ConsoleEnvio c;
        c.log = [this](const QString& t, CorLog k) { exibirLog(t, cor(k)); };
        c.montarTX2 = [this](double id, QString& chave) {
            TNFe nfe;
            nfe.id_nota = int(id);
            try {
                montadorTX2_->montarTX2NFe(nfe);
            } catch (const edoc::tx2::ParadaSilenciosa&) {
                throw edoc::manager::ErroEnvioNFe(QString::fromUtf8("Envio interrompido."));
            }
            chave = nfe.chave_acesso;
            return nfe.NFe;
        };
        c.modoAtual = [this] { return formaEmissaoAtual(); };
        c.motivoContingencia = [this] { return motivoContingenciaAtual(); };
        c.exibirRetorno = [this](const TRetornoManager& r) { exibirRetorno(r, QStringLiteral("NFe")); };
        c.numeracaoAtualizada = [this](const NotaLote& n) {
            auto grava = [&](TQuery* q) {
                if (!q || !q->Active() || !q->Locate("ID_NOTA_FISCAL", n.id_nota_fiscal)) return;
                q->Edit();
                q->FieldByName("NUMERO_DOCUMENTO")->setValue(n.numero_documento.isEmpty() ? QVariant() : QVariant(n.numero_documento));
                q->FieldByName("SERIE")->setValue(n.serie.isEmpty() ? QVariant() : QVariant(n.serie));
                q->FieldByName("CHAVE_ACESSO")->setValue(n.chave_acesso.isEmpty() ? QVariant() : QVariant(n.chave_acesso));
                q->Post();
            };
            grava(datasetAtual());
            grava(Q_NFeSelecionada);
        };
        c.numeracaoAutomatica = [this] { return numeracaoAutomaticaNFe(); };
        c.descricaoSituacao = [this](const QString& s) { return descricaoSituacaoNFe(s); };
        c.setarSituacaoNFeCancelada = [this](const TRetornoManager& r) {
            setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, r.id_documento);
        };
        envioNFe_ = std::make_unique<edoc::manager::EnvioNFeManager>(sessao, *manager_, std::move(c));
    }
    envioNFe_->console().delimitador = delimitador;
    return *envioNFe_;
}

bool TF_eDoc::numeracaoAutomaticaNFe() {
    return edoc::lerNumeroAutomaticoManager(*manager_, QStringLiteral("NFE")).trimmed() == u"1";
}

bool TF_eDoc::enviarNFeFacade(TQuery* selecao) {
    if (!validarSelecaoOperacao(QStringLiteral("E"))) return false;
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    try {
        std::vector<NotaLote> notas;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) notas.push_back(notaDe(selecao));
        selecao->First();
        verificarCodigoCSRT(notas);
        const bool romaneio = PageControl1->ActivePage() == TabSheetRomaneio;
        if (romaneio) {
            verificarPreAutorizacaoSupplierPay(selecao);
            consultarVendasCartao(selecao);
        }
        TRetornoManager retorno;
        bool enviado = false;
        {
            Operacao op(this);
            enviado = envioNFe().enviarLoteNFe(notas, PageControl1->ActivePage() == TabSheetOrdemCompra, retorno);
        }
        if (!enviado) {
            MessageDlg(QString::fromUtf8("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                                         "Devolução!"),
                       mtError, mbOK);
            return false;
        }
        if (romaneio) {
            requisitarFaturamentoSupplierPay(selecao);
            capturarVendasCartao(selecao);
        }
        exibirLog(QString(), clBlack);
        gerarBoletosNotasFacade(selecao);
        try {
            imprimirValePallet();
        } catch (const std::exception&) {
            // The voucher is a courtesy print: its failure stops nothing.
        }
        remarcarSelecao(selecao);
        enviarIntegracoesTransporte(selecao);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecao(selecao);
        exibirLog(QString(), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
    return true;
}

void TF_eDoc::resolverNFeFacade(TQuery* Q_Notas) {
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    if (formaEmissaoAtual().codigo != 1) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, mbOK);
        return;
    }
    if (!validarSelecaoOperacao(QStringLiteral("R"))) return;
    try {
        edoc::manager::EnvioNFeManager& envio = envioNFe();
        Operacao op(this);
        for (; !Q_Notas->Eof(); Q_Notas->Next()) {
            const NotaLote n = notaDe(Q_Notas);
            if (!n.chave_acesso.isEmpty()) {
                TRetornoManager retorno;
                envio.resolverNFe(n.id_nota_fiscal, n.chave_acesso, retorno);
            } else {
                exibirLog(QString::fromUtf8("Resolvendo NFe..."), clBlack);
                envio.setarNFeDigitacao(n.id_nota_fiscal);
                exibirLog(QString::fromUtf8("NFe Resolvida!!"), clBlack);
            }
            exibirLog(QString(), clBlack);
        }
        remarcarSelecao(Q_Notas);
        requisitarFaturamentoSupplierPay(Q_Notas);
        capturarVendasCartao(Q_Notas);
        cancelarSupplierPay(Q_Notas);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecao(Q_Notas);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc::alterarModoNFe(const QString& modo) {
    try {
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        exibirLog(QString::fromUtf8("Solicitando alteração de modo ..."), clBlack);
        QString texto;
        {
            Operacao op(this);
            edoc::manager::EnvioNFeManager& envio = envioNFe();
            exibirLog(QString::fromUtf8("recuperando retorno ..."), clBlack);
            texto = envio.alterarModoNFe(modo);
        }
        exibirLog(texto, clBlack);
        if (modo.toUpper() != u"NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                           QStringLiteral("\r") + QString::fromUtf8("Informe o Motivo da Contingência."),
                       mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para ") + modo, mtInformation, mbOK);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
        MessageDlg(QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       QString::fromUtf8(e.what()),
                   mtError, mbOK);
        try {
            atualizarStatusNFe();
        } catch (const std::exception& s) {
            exibirLog(QString::fromUtf8(s.what()), clRed);
        }
    }
}

void TF_eDoc::alterarModoFacade() {
    const TTabSheet* ativa = PageControl1->ActivePage();
    if (telaCTeAtiva()) {
        alterarModoCTe(formaEmissaoCTe().descricao);
        return;
    }
    if (ativa == TabSheetMDFe) {
        alterarModoMDFe(formaEmissaoMDFe().descricao);
        return;
    }
    alterarModoNFe(formaEmissaoAtual().descricao);
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc::comboModoChange(QObject*) {
    if (vPermiteContigenciaFSDA) {
        edoc::defineTagLista(comboModo, comboModo->currentIndex());
        return;
    }
    if (edoc::itemModoDesabilitado(comboModo, comboModo->currentIndex()))
        comboModo->setCurrentIndex(edoc::tagLista(comboModo));
    else
        edoc::defineTagLista(comboModo, comboModo->currentIndex());
}

void TF_eDoc::comboModoCloseUp(QObject*) {
    if (!vPermiteContigenciaFSDA && comboModo->currentIndex() == 1) {
        comboModo->setCurrentIndex(0);
        MessageDlg(QString::fromUtf8("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), mtWarning, mbOK);
        throw EAbort();
    }
    if (MessageDlg(QString::fromUtf8("Deseja realmente mudar o Modo de Transmissão?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    alterarModoFacade();
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
    if (!Q_Parametros->Active()) abreParametros();
    if (Forma_Emissao.codigo != 1 || Q_Parametros->IsEmpty() ||
        Q_Parametros->FieldByName("ATIVA_CONTROLE_EPEC")->AsInteger() != 1)
        return;
    auto q = routines::consulta({"SELECT COUNT(*) QUANTIDADE", "  FROM KARVO_NFE.NOTA_FISCAL NF",
                                 " WHERE NF.CODIGO_EMPRESA = :codigo_empresa",
                                 "   AND SUBSTR(NF.CHAVE_ACESSO_NFE, 21, 2) = '55'",
                                 "   AND NF.CHAVE_ACESSO_NFE IS NOT NULL", "   AND NF.SITUACAO = 'P'",
                                 "   AND NF.FORMA_EMISSAO = '4'"});
    q->ParamByName("codigo_empresa")->setValue(Q_Parametros->FieldByName("CODIGO_EMPRESA")->Value());
    q->Open();
    const qint64 quantidade = q->FieldByName("QUANTIDADE")->AsInteger();
    lblTextoDocumentosPendentes->setText(
        QString::fromUtf8("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
    pnlAlerta->setVisible(quantidade > 0);
    pnlAlerta->setEnabled(quantidade > 0);
}

void TF_eDoc::consultarVendasCartao(TQuery*) { edoc::vendas_cartao::consultarVendasCartao(consoleVendasCartao(*this)); }
void TF_eDoc::capturarVendasCartao(TQuery*) { edoc::vendas_cartao::capturarVendasCartao(consoleVendasCartao(*this)); }
void TF_eDoc::gerarBoletosNotasFacade(TQuery* selecao) { edoc::documentos::gerarBoletosNotasFacade(*this, selecao); }
void TF_eDoc::imprimirValePallet() { edoc::documentos::imprimirValePallet(*this); }
