// The component console's start-up, emission mode, service status,
// contingency indicator, print preferences and certificate warning.
#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/modos_emissao.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/consoles/shared/vencimento_certificado.h"
#include "edoc/shared/retornos_sefaz.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStandardItemModel>

namespace {

bool temLinhas(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

QVariant empresaDe(TQuery* atual) { return atual ? atual->FieldByName("codigo_empresa")->Value() : QVariant(); }

}  // namespace

// ---------------------------------------------------------------- creation and show

void TF_eDoc_Nativo::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    edoc::FormCreateConsole(estado, *hooksPlugBoleto, TabSheetDFe);
    auto* upd = new TUpdateSQL(this);
    upd->setObjectName("UPD_UsuarioPreferencias");
    upd->ModifySQL().setText(QStringLiteral(
        "UPDATE KARVO.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, IMPRESSORA = :IMPRESSORA\n"
        " WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS"));
    upd->InsertSQL().setText(QStringLiteral(
        "INSERT INTO KARVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)\n"
        "VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)"));
    Q_UsuarioPreferencias->setUpdateObject(upd);
    Q_UsuarioPreferencias->AfterInsert = [this](TDataSet*) {
        Q_UsuarioPreferencias->FieldByName("id_usuario_preferencias")
            ->setValue(ProximaSequencia(QStringLiteral("KARVO.SQ_USUARIO_PREFERENCIAS")));
    };
    Q_UsuarioPreferencias->AfterPost = [this](TDataSet*) {
        Q_UsuarioPreferencias->ApplyUpdates();
        Q_UsuarioPreferencias->CommitUpdates();
    };
}

void TF_eDoc_Nativo::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    carregarPreferenciasUsuario();
    if (temLinhas(Q_NotasDestinadas) && Q_NotasDestinadas->FieldByName("Importada")->AsInteger() == 1 &&
        vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo")) {
        GroupBoxEdoc->setVisible(false);
        return;
    }
    TTabSheet* ativa = PageControl1->ActivePage();
    auto campo = [this](const char* nome) {
        TField* f = temLinhas(Q_NFe) ? Q_NFe->FindField(QLatin1String(nome)) : nullptr;
        return f ? f->AsString() : QString();
    };
    BtnCertificados->setVisible(ativa == TabSheetNFe && campo("ORIGEM") == QLatin1String("A") &&
                                campo("SITUACAO") == QLatin1String("A"));
    btnDocumentos->setVisible(ativa == TabSheetNFe || ativa == TabSheetRomaneio || ativa == TabSheetViagem ||
                              ativa == TabSheetCTe || ativa == TabSheetNFSe);
    btnTermoCompromisso->setVisible(ativa == TabSheetRomaneio);
    carregarPreferenciasUsuario();
    btnImprimeNota->setEnabled(temComando(btnImprimeNota));
    BtnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    try {
        HabilitarControleContingenciaEPEC(true);
    } catch (const EAbort&) {
        return;
    }
    TrataIndicadoresContingencia(formaEmissaoSelecionada());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaDe(datasetAtual()).toDouble());
    // Without FS-DA the list draws its FS-DA item greyed.
    if (auto* m = qobject_cast<QStandardItemModel*>(comboModo->model()); m && m->rowCount() > 1)
        m->item(1)->setForeground(vPermiteContigenciaFSDA ? QBrush() : QBrush(Qt::gray));
    if (btnAtualizaStatus->isEnabled()) btnAtualizaStatus->setFocus();
}

void TF_eDoc_Nativo::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_Single_Form5::FormClose(Sender, Action);
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

// ---------------------------------------------------------------- slips, certificate, EPEC

QString TF_eDoc_Nativo::tipoRemessaContaPadrao() { return hooksPlugBoleto->tipoRemessaContaPadrao(); }
void TF_eDoc_Nativo::incluirBoletosPlugBoleto() { hooksPlugBoleto->incluirBoletosPlugBoleto(); }

void TF_eDoc_Nativo::VerificaVencimentoCertificado(const QString& tipo) {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("codigo_empresa")->setValue(empresaDe(datasetAtual()));
        Q_Parametros->Open();
    }
    const int notificacao =
        Q_Parametros->IsEmpty() ? edoc::kDiasNotificacaoPadrao : int(Q_Parametros->FieldByName("qtd_dias_notificacao")->AsInteger());
    dfe::TspdComponente* componente = tipo == QLatin1String("cte")    ? static_cast<dfe::TspdComponente*>(spdCTe.get())
                                      : tipo == QLatin1String("mdfe") ? static_cast<dfe::TspdComponente*>(spdMDFe.get())
                                      : tipo == QLatin1String("nfe")  ? static_cast<dfe::TspdComponente*>(spdNFe.get())
                                                                      : nullptr;
    edoc::verificarVencimentoCertificado(
        {lblInfoDataCertificado, lblInfoCertificado}, notificacao,
        [componente] { return componente ? componente->VencimentoCertificado().toString(QStringLiteral("dd/MM/yyyy")) : QString(); },
        QString::fromUtf8(edoc::kFalhaCertificadoComponentes));
}

void TF_eDoc_Nativo::HabilitarControleContingenciaEPEC(bool Habilitar) {
    edoc::HabilitarControleContingenciaEPEC(*Q_Parametros, datasetAtual(), *TimerStandBy, Habilitar);
}

bool TF_eDoc_Nativo::permiteContingenciaFSDA(double codigoEmpresa) { return edoc::permiteContingenciaFSDA(codigoEmpresa); }

void TF_eDoc_Nativo::desabilitarItemModo(TComboBox* lista, int indice, bool desabilitar) {
    edoc::desabilitarItemModo(lista, indice, desabilitar, vPermiteContigenciaFSDA);
}

// ---------------------------------------------------------------- emission mode

TFormaEmissao TF_eDoc_Nativo::formaEmissaoSelecionada() const {
    return edoc::formaEmissaoNFe(comboModo->ItemIndex(), comboModo->Text());
}

QString TF_eDoc_Nativo::motivoContingenciaAtual() const { return ComboBoxMotivoContingencia->Text(); }

void TF_eDoc_Nativo::carregarMotivosContingencia(const QString& texto) {
    ComboBoxMotivoContingencia->setItems(edoc::motivosContingencia(texto));
    ComboBoxMotivoContingencia->setItemIndex(-1);
}

void TF_eDoc_Nativo::gravarFormaEmissao(double idNota, int formaEmissao) {
    try {
        auto q = routines::consulta({"BEGIN", "  KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:p_id_nota, :p_forma_emissao, "
                                              ":p_justificativa);",
                                     "  COMMIT;", "END;"});
        q->ParamByName("p_id_nota")->setValue(idNota);
        q->ParamByName("p_forma_emissao")->setValue(formaEmissao);
        q->ParamByName("p_justificativa")->setValue(motivoContingenciaAtual());
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QString::fromUtf8("Problemas ao setar a forma de Emissão para Contingência! ") + QString::fromUtf8(e.what()))
                .toStdString());
    }
}

void TF_eDoc_Nativo::gravarFormaEmissaoNota(TNFe& nfe) {
    const TFormaEmissao forma = formaEmissaoSelecionada();
    nfe.descricaoFormaEmissao = forma.descricao;
    gravarFormaEmissao(nfe.id_nota, forma.codigo);
}

void TF_eDoc_Nativo::registrarRetornoNoLog(const TRetornoManager& r, const QString& rotulo) {
    const QString simples = rotulo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ") + r.descricaoRetorno;
    const QString comCodigo = rotulo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : Código ") +
                              r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    const QStringList contingencia = {"FS-DA", "DPEC", "SCAN", "EPEC"};
    if ((r.situacao == QLatin1String("P") && contingencia.contains(r.descricaoFormaEmissao)) ||
        r.situacao == QLatin1String("C"))
        exibirLog(simples, clGreen);
    else if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        exibirLog(comCodigo, clRed);
    else if (r.situacao == QLatin1String("A"))
        exibirLog(simples, clGreen);
    else
        exibirLog(comCodigo, clBlack);
}

void TF_eDoc_Nativo::trocarModo(const QString& descricao, const std::function<bool()>& troca) {
    try {
        if (troca())
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência ") + descricao +
                           QStringLiteral("\rInforme o Motivo da Contingência."),
                       mtInformation, mbOK);
        else
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal"), mtInformation, mbOK);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       QString::fromUtf8(e.what()),
                   mtError, mbOK);
    }
}

void TF_eDoc_Nativo::alterarModoOperacao(const QString& descricao) {
    trocarModo(descricao, [&] {
        const QString modo = descricao.toUpper();
        if (modo == QLatin1String("NORMAL")) {
            spdNFe->ModoOperacao = dfe::TspdNFe::moNormal;
            ComboBoxMotivoContingencia->setItemIndex(-1);
        } else if (modo == QLatin1String("EPEC")) {
            spdNFe->ModoOperacao = dfe::TspdNFe::moEPEC;
        } else if (modo == QLatin1String("SVC-AN")) {
            spdNFe->ModoOperacao = dfe::TspdNFe::moSVCAN;
        } else if (modo == QLatin1String("SVC-RS")) {
            spdNFe->ModoOperacao = dfe::TspdNFe::moSVCRS;
        }
        // FS-DA leaves the component normal, but the send asks its reason:
        // the reason box is shown for it as for the component's contingencies.
        const bool contingencia = spdNFe->ModoOperacao != dfe::TspdNFe::moNormal || modo == QLatin1String("FS-DA");
        GroupBoxMotivoContingencia->setVisible(contingencia);
        return contingencia;
    });
}

void TF_eDoc_Nativo::atualizarStatusServico() {
    if (RetornaConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860 || !btnAtualizaStatus->isEnabled()) return;
    const QString modo = formaEmissaoSelecionada().descricao;
    if (modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC")) return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QString::fromUtf8("Consultando Status do Serviço..."), clBlack);
        consultarStatusServicoNFe();
        if (DataHoraServidor() <= spdNFe->VencimentoCertificado()) {
            TimerAtualizaStatus->setEnabled(spdNFe->ModoOperacao != dfe::TspdNFe::moEPEC);
            RichProgresso->clear();
            RichProgresso->setProperty("temLinha", false);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

void TF_eDoc_Nativo::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("codigo_empresa")->setValue(empresaDe(datasetAtual()));
        Q_Parametros->Open();
    }
    if (Forma_Emissao.codigo != 1 || Q_Parametros->FieldByName("ativa_controle_epec")->AsInteger() != 1) return;
    auto mostra = [this](qint64 quantidade) {
        lblTextoDocumentosPendentes->setText(
            QString::fromUtf8("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
        pnlAlerta->setVisible(quantidade > 0);
        pnlAlerta->setEnabled(pnlAlerta->isVisibleTo(this));
    };
    qint64 quantidade = 0;
    try {
        auto q = routines::consulta({"SELECT COUNT(*) QUANTIDADE", "  FROM KARVO_NFE.NOTA_FISCAL NF",
                                     " WHERE NF.CODIGO_EMPRESA = :codigo_empresa",
                                     "   AND substr(nf.chave_acesso_nfe,21,2) = '55'",
                                     "   AND NF.CHAVE_ACESSO_NFE IS NOT NULL", "   AND NF.SITUACAO = 'P'",
                                     "   AND NF.FORMA_EMISSAO = '4'"});
        q->ParamByName("codigo_empresa")->setValue(Q_Parametros->FieldByName("codigo_empresa")->Value());
        q->Open();
        quantidade = q->FieldByName("QUANTIDADE")->AsInteger();
    } catch (...) {
        mostra(0);
        throw;
    }
    mostra(quantidade);
}

void TF_eDoc_Nativo::comboModoChange(QObject*) {
    if (vPermiteContigenciaFSDA) return;
    if (edoc::itemModoDesabilitado(comboModo, comboModo->ItemIndex()))
        comboModo->setItemIndex(edoc::tagLista(comboModo));
    else
        edoc::defineTagLista(comboModo, comboModo->ItemIndex());
}

void TF_eDoc_Nativo::comboModoCloseUp(QObject*) {
    if (!vPermiteContigenciaFSDA && comboModo->ItemIndex() == 1) {
        comboModo->setItemIndex(0);
        MessageDlg(QString::fromUtf8("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), mtWarning, mbOK);
        Abort();
    }
    if (MessageDlg(QString::fromUtf8("Deseja realmente mudar o Modo de Transmissão?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    alterarModoPorAba();
}

void TF_eDoc_Nativo::TimerAtualizaStatusTimer(QObject*) {
    btnAtualizaStatus->setEnabled(true);
    TimerAtualizaStatus->setEnabled(false);
}

void TF_eDoc_Nativo::TimerStandByTimer(QObject*) { TrataIndicadoresContingencia(formaEmissaoSelecionada()); }

void TF_eDoc_Nativo::prepararModoEmissao(bool reabrirParametros) {
    if (reabrirParametros) {
        Q_Parametros->Close();
        Q_Parametros->ParamByName("codigo_empresa")->setValue(empresaDe(datasetAtual()));
        Q_Parametros->Open();
    }
    // The list marks FS-DA by the company's permission, read before the list is built.
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaDe(datasetAtual()).toDouble());
    carregarModosNFe();
    comboModo->setItemIndex(0);
    edoc::defineTagLista(comboModo, 0);
    consultarStatusServicoNFe();
    GroupBoxMotivoContingencia->setVisible(spdNFe->ModoOperacao != dfe::TspdNFe::moNormal);
    lblAmbiente->setText(spdNFe->Ambiente == dfe::akProducao ? QString::fromUtf8("Produção")
                                                              : QString::fromUtf8("Homologação"));
}

// ---------------------------------------------------------------- mode lists and status

void TF_eDoc_Nativo::carregarModosNFe() {
    const edoc::ListaModos l = edoc::modosNFe(spdNFe->UF);
    comboModo->setItems(l.itens);
    if (!l.legendaContingencia.isEmpty()) Label22->setText(l.legendaContingencia);
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

void TF_eDoc_Nativo::carregarModosCTe() {
    const edoc::ListaModos l = edoc::modosCTe(spdCTe->UF);
    comboModo->setItems(l.itens);
    if (!l.legendaContingencia.isEmpty()) Label22->setText(l.legendaContingencia);
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

TFormaEmissao TF_eDoc_Nativo::formaEmissaoCTe() const {
    return edoc::formaEmissaoCTe(comboModo->ItemIndex() < 0 ? QString() : comboModo->Text(), {});
}

void TF_eDoc_Nativo::consultarStatus(dfe::TspdComponente& c, const std::function<QString()>& status,
                                     std::optional<int> contingencia) {
    auto consulta = [&](TLabel* rotulo) {
        try {
            TRetornoManager r;
            edoc::lerRetornoStatus(status(), r);
            rotulo->setText(r.situacao == QLatin1String("107") ? QString::fromUtf8("Serviço em operação")
                                                                : r.descricaoRetorno);
        } catch (const std::exception&) {
            rotulo->setText(QString::fromUtf8("Não foi possível verificar o status do serviço"));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const int anterior = c.ModoOperacao;
    c.ModoOperacao = dfe::moNormal;
    consulta(lblSefaz);
    if (!contingencia) {
        // No contingency server for the state: the component stays in normal mode.
        lblScan->setText(QString::fromUtf8(edoc::kUfSemServidorScan));
        return;
    }
    c.ModoOperacao = *contingencia;
    consulta(lblScan);
    c.ModoOperacao = anterior;
}

void TF_eDoc_Nativo::consultarStatusServicoNFe() {
    consultarStatus(*spdNFe, [this] { return spdNFe->StatusDoServico(); }, edoc::modoContingenciaNFe(spdNFe->UF));
}

void TF_eDoc_Nativo::consultarStatusServicoCTe() {
    consultarStatus(*spdCTe, [this] { return spdCTe->StatusDoServico(); }, edoc::modoContingenciaCTe(spdCTe->UF));
}

void TF_eDoc_Nativo::consultarStatusServicoMDFe() {
    const int anterior = spdMDFe->ModoOperacao == dfe::moContingencia ? dfe::moContingencia : dfe::moNormal;
    spdMDFe->ModoOperacao = anterior;
    consultarStatus(*spdMDFe, [this] { return spdMDFe->StatusDoServicoMDFe(); }, dfe::moContingencia);
}

void TF_eDoc_Nativo::atualizarStatusComponente(const std::function<void()>& consultar,
                                               const std::function<QDateTime()>& vencimento) {
    if (!btnAtualizaStatus->isEnabled()) return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QString::fromUtf8("Consultando Status do Serviço..."), clBlack);
        consultar();
        if (!(DataHoraServidor() > vencimento())) TimerAtualizaStatus->setEnabled(true);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

void TF_eDoc_Nativo::atualizarStatusCTe() {
    atualizarStatusComponente([this] { consultarStatusServicoCTe(); }, [this] { return spdCTe->VencimentoCertificado(); });
}

// ---------------------------------------------------------------- preferences, CF-e, look-ups

void TF_eDoc_Nativo::carregarPreferenciasUsuario() {
    auto usuario = routines::consulta({"SELECT F.ID_ENTIDADE FROM KARVO_RH.FUNCIONARIO F",
                                       " WHERE UPPER(F.USERNAME) = TRIM(USER)"});
    usuario->Open();
    const QVariant entidade = usuario->IsEmpty() ? QVariant() : usuario->FieldByName("ID_ENTIDADE")->Value();
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->ParamByName("id_entidade")->setValue(entidade);
    Q_UsuarioPreferencias->Open();
    if (Q_UsuarioPreferencias->IsEmpty())
        Q_UsuarioPreferencias->Append();
    else
        Q_UsuarioPreferencias->Edit();
    idEntidadeUsuario = entidade.toDouble();
}

// This console sends no CF-e: no SAT object, no log line, the coupon and the
// caller's record as they were. The coupons' re-send ends here (see cupons()).
void TF_eDoc_Nativo::EnviarCFeSAT(double, QTextEdit*, const TFormaEmissao&, TTipoEnvioNFCe, TRetornoManager&) {}

QString TF_eDoc_Nativo::modeloDocumentoNota(double idNota) {
    auto q = routines::consulta({"SELECT NVL(M.CODIGO,'55') CODIGO", "  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_FIS.MODELO_DOCUMENTO_EFD M",
                                 " WHERE N.CODIGO_MODELO = M.CODIGO_MODELO(+)", "   AND N.ID_NOTA_FISCAL = :id_nota_fiscal"});
    q->ParamByName("id_nota_fiscal")->setValue(idNota);
    q->Open();
    const QString codigo = q->IsEmpty() ? QString() : q->FieldByName("CODIGO")->AsString();
    return codigo.isEmpty() ? QStringLiteral("55") : codigo;
}

QString TF_eDoc_Nativo::modeloDocumentoCupom(double idCupom) { return cupons().modeloDocumentoCupom(idCupom); }

edoc::pdv::CuponsPDV& TF_eDoc_Nativo::cupons() {
    if (!cuponsConsole_) {
        cuponsConsole_ = std::make_unique<edoc::CuponsConsole>(edoc::ganchosConsole(*this));
        cuponsConsole_->cupons().envioCFeConsole = [this](double id, edoc::pdv::FitaCupom*, const TFormaEmissao& forma,
                                                          TTipoEnvioNFCe tipo, TRetornoManager& resultado) {
            EnviarCFeSAT(id, nullptr, forma, tipo, resultado);
        };
    }
    return cuponsConsole_->cupons();
}

QVariant TF_eDoc_Nativo::tipoDocumentoNota(double idNota) {
    auto q = routines::consulta({"SELECT TIPO_DOCUMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota_fiscal"});
    q->ParamByName("id_nota_fiscal")->setValue(idNota);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->FieldByName("TIPO_DOCUMENTO")->Value();
}

void TF_eDoc_Nativo::Q_RomaneioAfterOpen(TDataSet*) {
    if (TField* f = Q_Romaneio->FindField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral("#,0.00"));
    if (TField* f = Q_Romaneio->FindField(QStringLiteral("PESO_BRUTO"))) f->setDisplayFormat(QStringLiteral("#,0.000"));
    TField* s = Q_Romaneio->FindField(QStringLiteral("sequencial_romaneio"));
    v_sequencial_romaneio_selecionado = s && !Q_Romaneio->IsEmpty() ? s->AsFloat() : 0;
}
