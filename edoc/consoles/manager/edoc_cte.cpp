// The console's freight documents over the manager: the CT-e and trip tabs,
// the ticked CT-e as the selection, the trip of a shipment, the CT-e service
// status and modes, and "Envia" and "Resolve" on those tabs.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/abas_cte.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/registro_cte.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/cte/manager/envio_cte_manager.h"
#include "edoc/cte/tx2/montar_tx2_cte.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "secrets/secret.h"
#include "framework/forms/grid_marcacao.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QVBoxLayout>

using edoc::cte::CorLog;
using edoc::temLinhas;

namespace {

// Builds the CT-e and trip grids, turns their ticks into Q_CTeSelecionado, and sends or resolves
// those CT-e through EnvioCTeManager. The ticks travel through selection key 1, so selecionarCTe
// must run before a check or operation that depends on it. An operation validates, refreshes the
// service status, works inside an Operacao and ends in concluirOperacaoCTe; an error marks the
// rows again and goes to the log. A shipment that has a trip puts another statement into Q_Viagem
// and shows the trip tab. The general send and resolve entries also branch from here to the other
// document kinds.
QColor cor(CorLog c) { return c == CorLog::Vermelho ? clRed : c == CorLog::Verde ? clGreen : clBlack; }

// The trip orders with CT-e whose orders carry outgoing notes of the shipment.
const char* const kVerificaFatNFeCTe = R"(/*PRG# 9011*/
SELECT DISTINCT VP.ID_CTE_VIAGEM id_cte_viagem
  FROM KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_FIS.CTE C, KARVO_MAT.NOTA_SAIDA S
 WHERE C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO
   AND S.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO
   AND S.SEQUENCIAL_ROMANEIO = :sequencial_romaneio
 ORDER BY 1)";

// The outgoing NF-e of the CT-e's trip order.
const char* const kBuscaNotaPorCte = R"(/*PRG# 9011*/
SELECT NF.SITUACAO situacao, NF.ID_NOTA_FISCAL id_nota_fiscal, NF.NUMERO_DOCUMENTO numero_documento
  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_MAT.NOTA_SAIDA S, KARVO_NFE.NOTA_FISCAL NF
 WHERE C.ID_CTE = :id_cte
   AND VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
   AND S.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO
   AND NF.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
 ORDER BY NF.NUMERO_DOCUMENTO)";

// The query is returned closed and belongs to owner.
TQuery* consulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(QLatin1String(name));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setCachedUpdates(true);  // the ticks are never written back
    q->SQL().setText(sql);
    return q;
}

// A column the statement does not have is skipped, so one list of names can serve statements with
// different columns, such as the two that Q_ViagemAfterOpen handles.
void formataValores(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QLatin1String(c))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The ticked rows of a CT-e grid, in record order, into selection key 1.
void marcadosCTe(TcxGridDBTableView* view) {
    TDataSet* d = view->DataSource() ? view->DataSource()->DataSet() : nullptr;
    // A grid without a data source or with a closed list adds nothing, which leaves the selection
    // empty.
    if (!d || !d->Active()) return;
    ui::DataGrid* t = view->Control()->table();
    // Reads the ticks from the grid and not from the query. SEL is compared as text, so an empty
    // value counts as not ticked. Ids are only added here: the caller must have cleared key 1.
    for (int row = 0; row < t->RowCount(); ++row)
        if (t->RowValue(row, QStringLiteral("SEL")).toString() == u"1")
            InsereClausulaIn(1, t->RowValue(row, QStringLiteral("ID_CTE")).toString().toDouble());
}

}  // namespace

// Meant to run once, before the tabs are used: it adds a layout to each tab and creates the
// queries the other methods expect to find.
void TF_eDoc::montarAbasCTe() {
    Q_Cte->SQL().setText(edoc::sqlCTeAvulso());
    Q_Viagem->SQL().setText(edoc::sqlViagem());
    Q_CTeSelecionado->SQL().setText(edoc::sqlCTeSelecionado());
    // Serves here as the holder of a statement: habilitaEdoc_Nfe_Cte copies its text into
    // Q_Viagem.
    Q_ViagemCteNfe = consulta(this, "Q_ViagemCteNfe", edoc::sqlViagemCteNfe());
    Q_VerificaFat_NFe_CTe = consulta(this, "Q_VerificaFat_NFe_CTe", QString::fromUtf8(kVerificaFatNFeCTe));
    Q_buscaNotaporCte = consulta(this, "Q_buscaNotaporCte", QString::fromUtf8(kBuscaNotaPorCte));
    // The display formats hang on AfterOpen because the lists are closed and reopened often; they
    // are applied again each time.
    Q_Cte->AfterOpen = [this](TDataSet* d) { Q_CteAfterOpen(d); };
    Q_Viagem->AfterOpen = [this](TDataSet* d) { Q_ViagemAfterOpen(d); };
    Q_ViagemCteNfe->AfterOpen = [this](TDataSet* d) { Q_ViagemAfterOpen(d); };
    Q_Romaneio->AfterScroll = [this](TDataSet*) { Q_RomaneioAfterScroll(); };
    DS_Cte = new TDataSource(this);
    DS_Cte->setDataSet(Q_Cte);
    DS_Viagem = new TDataSource(this);
    DS_Viagem->setDataSet(Q_Viagem);
    cxGridCTe = new TcxGrid(TabSheetCTe);
    cxGridCTe->setObjectName("cxGridCTe");
    cxGridDBTCTeAvulso = fw::visaoComMarcacao(cxGridCTe, DS_Cte, "cxGridDBTCTeAvulso", edoc::colunasCTe());
    cxGridViagem = new TcxGrid(TabSheetViagem);
    cxGridViagem->setObjectName("cxGridViagem");
    cxGridDBTViagem = fw::visaoComMarcacao(cxGridViagem, DS_Viagem, "cxGridDBTViagem", edoc::colunasViagem());
    (new QVBoxLayout(TabSheetCTe))->addWidget(cxGridCTe, 1);
    (new QVBoxLayout(TabSheetViagem))->addWidget(cxGridViagem, 1);
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
}

void TF_eDoc::Q_CteAfterOpen(TDataSet* d) {
    formataValores(d, {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"});
}

void TF_eDoc::Q_ViagemAfterOpen(TDataSet* d) { formataValores(d, {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL"}); }

// ---------------------------------------------------------------- openings

bool TF_eDoc::prepararConsoleCTe(TTabSheet* aba, TQuery* lista, const char* vazio) {
    mostraSo(aba);
    for (TBitBtn* b : {btnExportaRomaneioExcel, BtnCertificados, btnTermoCompromisso, btnComprovante})
        b->setVisible(false);
    Panel4->setVisible(true);
    btnDocumentos->setVisible(true);
    LblDanfeDacte->setText(QStringLiteral("DACTE"));
    // Closed first, so that a list already open is read anew.
    lista->Close();
    lista->Open();
    // Stops before the manager is configured, because the CNPJ for that is read from the list's
    // first row. On false the callers do not show the form.
    if (!temLinhas(lista)) {
        MessageDlg(QString::fromUtf8(vazio), mtWarning, mbOK);
        return false;
    }
    configurarManager(lista->FieldByName("CNPJ")->Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia();
    carregarModosCTe();
    return true;
}

void TF_eDoc::gerenciarCTe() {
    if (!prepararConsoleCTe(TabSheetCTe, Q_Cte, "Nenhum documento eletrônico (Próprio) a ser gerenciado")) return;
    mostraModal();
}

void TF_eDoc::gerenciarViagem() {
    if (!prepararConsoleCTe(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado")) return;
    // Passes the trip of the first row and 0 for the shipment; Q_RomaneioAfterScroll does the
    // reverse.
    prepararMDFeRomaneioViagem(0, Q_Viagem->FieldByName("ID_CTE_VIAGEM")->AsInteger());
    mostraModal();
}

// ---------------------------------------------------------------- selection

bool TF_eDoc::telaCTeAtiva() const {
    // The CT-e tab counts as soon as it is visible. The trip tab must also be the active page,
    // since it can stand beside the shipment tab, where the console works on notes.
    return TabSheetCTe->TabVisible() || (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem);
}

void TF_eDoc::selecionarCTeAvulso() { marcadosCTe(cxGridDBTCTeAvulso); }

void TF_eDoc::selecionarCTeViagem() { marcadosCTe(cxGridDBTViagem); }

// Returns the form's one selection query, standing on its first row or empty. A later call refills
// the same object, so a pointer kept from an earlier call then shows the new rows.
TQuery* TF_eDoc::selecionarCTe() {
    // Without this, ids left from the previous selection would be picked again.
    LimpaClausulaIn(1);
    if (TabSheetCTe->TabVisible())
        selecionarCTeAvulso();
    else
        selecionarCTeViagem();
    // The query has to be reopened after the ids are inserted; an open one would still hold the
    // earlier rows.
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    Q_CTeSelecionado->First();
    return Q_CTeSelecionado;
}

void TF_eDoc::remarcarSelecaoCTe(TQuery* selecao) {
    try {
        // The CT-e grid's own list: on an invoiced shipment the shipment's notes come first.
        TQuery* atual = telaCTeAtiva() ? (TabSheetCTe->TabVisible() ? Q_Cte : Q_Viagem) : datasetAtual();
        // With no list or no selection there is nothing to mark.
        if (!atual || !selecao) return;
        // Reopening shows the new situations but reads the rows afresh, so the ticks have to be
        // set after it.
        atual->Close();
        atual->Open();
        if (!selecao->Active()) return;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            // A CT-e that the list no longer returns is passed over.
            if (!atual->Locate("ID_CTE", selecao->FieldByName("ID_CTE")->Value())) continue;
            atual->Edit();
            atual->FieldByName("SEL")->setValue(1);
            atual->Post();
        }
    } catch (const std::exception& e) {
        // Logged and not thrown, because this also runs inside error handlers: in enviarCTeFacade
        // it stands before the original message is logged, and a second exception would hide that
        // one.
        exibirLog(texto(e), clBlack);
    }
}

// ---------------------------------------------------------------- trip of a shipment

void TF_eDoc::Q_RomaneioAfterScroll() {
    if (!temLinhas(Q_Romaneio)) return;
    const int romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    // AfterScroll also fires when the list comes back to the same shipment; the remembered number
    // keeps the lookups to one per change.
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    // Stored before the lookups, so a further scroll event for the same shipment during them
    // returns at once.
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
    prepararMDFeRomaneioViagem(romaneio, 0);
}

void TF_eDoc::verificarViagemRomaneio(int sequencial_romaneio) {
    // Closed before the parameter changes, so that Open runs for this shipment.
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio")->setValue(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe->Open();
    if (Q_VerificaFat_NFe_CTe->IsEmpty()) return;
    // The statement sorts by trip id, so of several trips the lowest is taken.
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe->FieldByName("ID_CTE_VIAGEM")->AsInteger();
    // A value other than 0 tells ajustarBotoesPagina that Q_Viagem now runs the statement with the
    // shipment parameter.
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    Q_Viagem->Close();
    // Changes the statement and keeps the query, since DS_Viagem and the trip grid are tied to
    // Q_Viagem. From here on it needs sequencial_romaneio set before it is opened.
    Q_Viagem->SQL().setText(Q_ViagemCteNfe->SQL().Text());
    Q_Viagem->ParamByName("sequencial_romaneio")->setValue(sequencial_romaneio);
    Q_Viagem->Open();
    if (temLinhas(Q_Viagem)) TabSheetViagem->setTabVisible(true);
}

void TF_eDoc::PageControl1Change(QObject*) {
    // The openings choose their tab before the form shows: only the user's changes adjust it.
    if (isVisible()) ajustarBotoesPagina();
}

void TF_eDoc::ajustarBotoesPagina() {
    const TTabSheet* ativa = PageControl1->ActivePage();
    if (ativa == TabSheetViagem) {
        // Only the shipment's statement has this parameter. With 0 the trip list is used as it was
        // opened.
        if (v_sequencial_romaneio_viagem != 0) {
            Q_Viagem->Close();
            Q_Viagem->ParamByName("sequencial_romaneio")->setValue(v_sequencial_romaneio_viagem);
            Q_Viagem->Open();
        }
        // Without rows there is no CNPJ to configure the manager with, so the buttons stay as they
        // were.
        if (!temLinhas(Q_Viagem)) return;
        for (TBitBtn* b : {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados}) b->setVisible(false);
        for (TBitBtn* b : {btnDocumentos, btnPreview, btnExporta, btnInutiliza}) b->setVisible(true);
        LblDanfeDacte->setText(QStringLiteral("DACTE"));
        configurarManager(Q_Viagem->FieldByName("CNPJ")->Value());
        // Comes after the manager is set to this trip's company and before the status query,
        // because lerStatusServicoCTe picks one of the entries loaded here.
        carregarModosCTe();
        try {
            atualizarStatusCTe();
        } catch (const std::exception& e) {
            // A failing status query leaves a red line in the log, and the page change still
            // completes.
            exibirLog(texto(e), clRed);
        }
    } else if (ativa == TabSheetRomaneio) {
        for (TBitBtn* b : {btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza})
            b->setVisible(true);
        for (TBitBtn* b : {btnEncerra, BtnCertificados}) b->setVisible(false);
        LblDanfeDacte->setText(QStringLiteral("DANFE"));
        // An empty variant, so no CNPJ is given here; the trip and MDF-e pages take it from their
        // lists.
        configurarManager(QVariant());
        carregarModosNFe();
    } else if (ativa == TabSheetMDFe && temLinhasMDFe(Q_MDFe)) {
        for (TBitBtn* b : {btnComprovante, btnDocumentos, btnTermoCompromisso, btnInutiliza, BtnCertificados,
                           btnInserirCondutor})
            b->setVisible(false);
        for (TBitBtn* b : {btnEncerra, btnPreview, btnExporta}) b->setVisible(true);
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        configurarManager(Q_MDFe->FieldByName("EMITENTE_CNPJ")->Value());
        carregarModosMDFe();
    }
}

// ---------------------------------------------------------------- status and modes

void TF_eDoc::carregarModosCTe() {
    // The positions carry meaning: formaEmissaoCTe turns 0, 1, 2 and 3 into the codes 1, 5, 7 and
    // 8, and other methods test for index 1 as FS-DA. That is why a forbidden FS-DA is disabled
    // and not left out: SVC-RS would otherwise move from 2 to 1 and be read as FS-DA.
    comboModo->clear();
    for (const char* m : {"Normal", "FS-DA", "SVC-RS", "SVC-SP"}) comboModo->addItem(QString::fromUtf8(m));
    comboModo->setCurrentIndex(0);
    if (!vPermiteContigenciaFSDA) desabilitarItemCombo(comboModo, 1, true);
}

// With nothing chosen the index is -1, which falls to the default and counts as Normal. Code 5
// makes a send ask for a reason, and code 1 is the one resolverCTeFacade accepts.
TFormaEmissao TF_eDoc::formaEmissaoCTe() const {
    const QString motivo = motivoContingenciaAtual();
    switch (comboModo->currentIndex()) {
    case 1:
        return {5, QStringLiteral("FS-DA"), motivo};
    case 2:
        return {7, QStringLiteral("SVC-RS"), motivo};
    case 3:
        return {8, QStringLiteral("SVC-SP"), motivo};
    default:
        return {1, QStringLiteral("Normal"), motivo};
    }
}

QString TF_eDoc::retornaModoCTe() {
    edoc::pdv::CuponsPDV& c = cupons();
    // The coupon module's manager client is set up just when it is not configured yet, with the
    // company of the current list or, when there is no list, the current company.
    if (!c.manager().configurado()) {
        TQuery* atual = datasetAtual();
        c.setarParametrosEDocNFCe(atual ? atual->FieldByName("CODIGO_EMPRESA")->AsFloat() : EmpresaAtual().toDouble(),
                                  TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
    }
    return c.retornaModoCTe();
}

void TF_eDoc::lerStatusServicoCTe(const QString& retorno) {
    const edoc::manager::StatusServico s = edoc::manager::lerStatusServicoCTe(retorno);
    lblAmbiente->setText(s.ambiente);
    const int i = edoc::manager::indiceModoStatusCTe(s.modo);
    // A negative index or one past the end leaves the chosen mode as it is.
    if (i >= 0 && i < comboModo->count()) comboModo->setCurrentIndex(i);
    // Decided by the combo and not by the reply, so the group matches the entry really chosen,
    // even when the line above changed nothing.
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    lblScan->setText(s.scan);
    lblSefaz->setText(s.sefaz);
}

void TF_eDoc::atualizarStatusCTe() {
    // The disabled button doubles as a lock: a call made while it is disabled returns without
    // asking the service.
    if (!btnAtualizaStatus->isEnabled()) return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QString::fromUtf8("Consultando Status do Serviço..."), clBlack);
        QString retorno;
        {
            // The inner block ends the Operacao as soon as the answer is in, before the reply is
            // judged.
            Operacao op(this);
            retorno = manager().get(QStringLiteral("/ManagerAPIWeb/cte/status"));
        }
        if (verificarCertificadoVencido(retorno)) return;
        // Hiding the failure panel enabled the buttons: this one waits for its timer.
        btnAtualizaStatus->setEnabled(false);
        // Stands before the labels are written, so an exception here leaves the last status on
        // screen.
        validaException(retorno);
        lerStatusServicoCTe(retorno);
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        // Switching the timer off and on restarts its interval, so the full wait counts from this
        // answer.
        TimerAtualizaStatus->setEnabled(false);
        TimerAtualizaStatus->setEnabled(true);
    } catch (const std::exception& e) {
        // Callers get a plain runtime_error with the text alone; the original exception type is
        // lost, so they cannot branch on it.
        throw std::runtime_error(e.what());
    }
}

void TF_eDoc::alterarModoCTe(const QString& modo) {
    try {
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        exibirLog(QString::fromUtf8("Solicitando alteração de modo ..."), clBlack);
        QString retorno;
        {
            Operacao op(this);
            // The hyphen is taken out for the request: "SVC-RS" goes as Modo=SVCRS and "FS-DA" as
            // Modo=FSDA.
            retorno = manager().get(QStringLiteral("/ManagerAPIWeb/cte/modo?Modo=") +
                                    QString(modo).remove(u'-').trimmed());
        }
        exibirLog(QString::fromUtf8("recuperando retorno ..."), clBlack);
        // Both checks come before the messages, so an exception from either skips the announcement
        // of success.
        validaException(retorno);
        validarModo(retorno);
        // FS-DA skips the status query. For the other modes its answer may move the combo, so the
        // branch below tests the requested modo instead.
        if (comboModo->currentIndex() != 1) atualizarStatusCTe();
        if (modo.toUpper() != u"FS-DA") {
            GroupBoxMotivoContingencia->setVisible(false);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para ") + modo, mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->setVisible(true);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                           QStringLiteral("\r") + QString::fromUtf8("Informe o Motivo da Contingência."),
                       mtInformation, mbOK);
        }
    } catch (const EAbort&) {
        // Passed on without the red line and the error dialog; it has to be caught ahead of
        // std::exception for that.
        throw;
    } catch (const std::exception& e) {
        exibirLog(texto(e), clRed);
        MessageDlg(QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       texto(e),
                   mtError, mbOK);
    }
}

// The screen decides how id is read: as a CT-e on the CT-e and trip pages, as a note elsewhere.
// The caller must pass a key and an id of the kind shown.
void TF_eDoc::consultarDocumento(const QString& chave, TRetornoManager& retorno, double id) {
    if (telaCTeAtiva())
        envioCTe().consultarCTe(chave, retorno, id);
    else
        envioNFe().consultarNFe(chave, retorno, id);
}

void TF_eDoc::exibirRetornoCTe(const TRetornoManager& retorno) {
    edoc::cte::exibirResultadoCTe(retorno, [this](const QString& t, CorLog c) { exibirLog(t, cor(c)); });
}

// ---------------------------------------------------------------- the road

edoc::manager::MontadorTX2CTe& TF_eDoc::montadorCTe() {
    if (!montadorCTe_) {
        // Captured by value, so the callback can work out the key later without going back to the
        // session.
        const QString banco = Q_Cte->session().path();
        montadorCTe_ = std::make_unique<edoc::manager::MontadorTX2CTe>(
            [this](const QString& t, CorLog c) { exibirLog(t, cor(c)); },
            [banco](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(banco), guardado); });
    }
    return *montadorCTe_;
}

// Built once: its callbacks run inside calls that reach here again, and the
// cancellation keeps a reference to its situations.
edoc::manager::EnvioCTeManager& TF_eDoc::envioCTe() {
    if (!envioCTe_) {
        edoc::manager::ConsoleCTe c;
        c.log = [this](const QString& t, CorLog k) { exibirLog(t, cor(k)); };
        c.formaEmissao = [this] { return formaEmissaoCTe(); };
        c.motivoContingencia = [this] { return motivoContingenciaAtual(); };
        c.dataServidor = [] { return DataHoraServidor(); };
        c.validarCamposCTe = [this](const QString& numero, double id) { return validarCamposCTe(numero, id); };
        // The manager is asked whenever the sender wants to know; just the trimmed answer "1"
        // means automatic.
        c.numeracaoAutomatica = [this] {
            return edoc::lerNumeroAutomaticoManager(manager(), QStringLiteral("CTE")).trimmed() == u"1";
        };
        c.servicoParalisado = [this](const QString& r) {
            return edoc::sefazParalisada(r, [this](const QString& t, CorLog k) { exibirLog(t, cor(k)); });
        };
        c.descricaoSituacao = [this](const QString& s) { return descricaoSituacaoNFe(s); };
        // montadorCTe() builds the TX2 builder on demand, so no order of calls between the two is
        // needed.
        envioCTe_ = std::make_unique<edoc::manager::EnvioCTeManager>(Q_Cte->session(), manager(), montadorCTe(),
                                                                     std::move(c));
    }
    // The callbacks above are fixed at creation, while these two values are set on every call and
    // so follow the current parameters.
    edoc::manager::ConsoleCTe& c = envioCTe_->console();
    c.delimitador = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    // Stays empty when the parameters are closed or have no row.
    c.versaoCteModal = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                           ? Q_Parametros->FieldByName("VERSAO_CTE_MODAL")->AsString()
                           : QString();
    return *envioCTe_;
}

bool TF_eDoc::validarCamposCTe(const QString& numero, double id_cte) {
    // Takes the tag queries of the TX2 builder, so the check reads the same tag data objects the
    // builder holds.
    edoc::manager::MontadorTX2CTe& m = montadorCTe();
    return edoc::validarTagsCTe(m.Q_TagsCTeVeiculos, m.Q_TagsCTe, numero, id_cte,
                                [this](const QString& t, CorLog k) { exibirLog(t, cor(k)); });
}

// The order of the tests matters: telaCTeAtiva comes first, so a visible CT-e tab wins over the
// active page. Only the NF-e path reports a result of its own. The other paths return true even
// when their selection was refused, so true does not mean that something was sent.
bool TF_eDoc::enviarFacade() {
    const TTabSheet* ativa = PageControl1->ActivePage();
    if (telaCTeAtiva())
        enviarCTeFacade(selecionarCTe());
    else if (abaMDFeAtiva())
        enviarMDFeFacade(selecionarMDFe());
    else if (abaNFSeAtiva())
        enviarNFSeFacade(selecionarNFSe());
    else if (ativa == TabSheetNFe || ativa == TabSheetOrdemCompra || ativa == TabSheetRomaneio)
        return enviarNFeFacade(selecionarNFe());
    return true;
}

// Tests in the same order as enviarFacade; a page that matches none of them does nothing.
void TF_eDoc::resolverFacade() {
    const TTabSheet* ativa = PageControl1->ActivePage();
    if (telaCTeAtiva())
        resolverCTeFacade(selecionarCTe());
    else if (abaMDFeAtiva())
        resolverMDFeFacade(selecionarMDFe());
    else if (abaNFSeAtiva())
        resolverNFSeFacade(selecionarNFSe());
    else if (ativa == TabSheetNFe || ativa == TabSheetOrdemCompra || ativa == TabSheetRomaneio)
        resolverNFeFacade(selecionarNFe());
}

// Shows each objection that applies instead of stopping at the first, and returns false if there
// was one. Key 1 and Q_CTeSelecionado must have been filled by selecionarCTe just before, because
// the count reads the key and the other checks read the query.
bool TF_eDoc::validarSelecaoOperacaoCTe(const QString& operacao) {
    // A value other than "E" is treated as a resolve; resolverCTeFacade passes "R".
    const bool envio = operacao == u"E";
    bool ok = true;
    // Warns and clears ok without throwing, so the checks after it still run.
    auto recusa = [&](const QString& aviso) {
        MessageDlg(aviso, mtWarning, mbOK);
        ok = false;
    };
    if (!temLinhas(Q_CTeSelecionado)) recusa(QString::fromUtf8("Atenção! Selecione um CTe para prosseguir! "));
    {
        // Counts the CT-e that do not fit. A send wants "D" and closed, a resolve "P" and closed.
        // NVL is needed because a comparison with null would drop the row from the count. For a
        // send, the rows D closed, D with null FECHADO and P closed give 2, and the selection is
        // refused.
        auto q = routines::consulta({"SELECT COUNT(*) QUANTIDADE FROM KARVO_FIS.CTE",
                                     " WHERE ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)",
                                     "   AND (NVL(SITUACAO, ' ') <> :situacao OR NVL(FECHADO, 0) = 0)"});
        q->ParamByName("situacao")->setValue(envio ? QStringLiteral("D") : QStringLiteral("P"));
        q->Open();
        if (q->FieldByName("QUANTIDADE")->AsInteger() > 0)
            recusa(envio ? QString::fromUtf8("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize "
                                             "o botão resolver caso tenha CTe em Processamento.")
                         : QString::fromUtf8("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o "
                                             "botão enviar caso tenha CTe em Digitação."));
    }
    // Opened for an invoiced shipment: the first CT-e's trip notes must be authorised.
    if (temLinhas(Q_VerificaFat_NFe_CTe) && temLinhas(Q_CTeSelecionado)) {
        Q_CTeSelecionado->First();
        Q_buscaNotaporCte->Close();
        Q_buscaNotaporCte->ParamByName("id_cte")->setValue(Q_CTeSelecionado->FieldByName("ID_CTE")->Value());
        Q_buscaNotaporCte->Open();
        QStringList pendentes;
        for (Q_buscaNotaporCte->First(); !Q_buscaNotaporCte->Eof(); Q_buscaNotaporCte->Next())
            if (Q_buscaNotaporCte->FieldByName("SITUACAO")->AsString() != u"A")
                pendentes << QStringLiteral("CTe ") + Q_CTeSelecionado->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                                 QStringLiteral(" - NFe ") +
                                 Q_buscaNotaporCte->FieldByName("NUMERO_DOCUMENTO")->AsString();
        Q_buscaNotaporCte->Close();
        // The list is gathered for both operations, but it holds back a send only.
        if (envio && !pendentes.isEmpty())
            recusa(QString::fromUtf8("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: "
                                     "\r") +
                   pendentes.join(QStringLiteral("\r")));
    }
    // Code 5 is FS-DA, the one mode here that needs a reason; spaces alone do not count as one.
    if (envio && formaEmissaoCTe().codigo == 5 && motivoContingenciaAtual().trimmed().isEmpty())
        recusa(QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "));
    // resolverCTeFacade walks on from the current row, so the query must stand on the first one
    // again.
    if (temLinhas(Q_CTeSelecionado)) Q_CTeSelecionado->First();
    return ok;
}

// The common end of send, resolve and cancellation, so a step that all three need belongs here.
void TF_eDoc::concluirOperacaoCTe(TQuery* selecao, bool atualizarStatus) {
    // The cargo insurance endorsement, which ticks the selection again.
    averbarSeguroCTe(selecao, atualizarStatus);
}

void TF_eDoc::enviarCTeFacade(TQuery* selecao) {
    // A refused selection returns before the try block, so the ticks and the progress text stay as
    // they are.
    if (!validarSelecaoOperacaoCTe(QStringLiteral("E"))) return;
    try {
        // An exception from the status query goes to the handler below, and nothing is sent.
        if (temLinhas(selecao)) atualizarStatusCTe();
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        edoc::manager::EnvioCTeManager& envio = envioCTe();
        std::vector<edoc::manager::CTeEnvio> lista;
        auto item = [](TDataSet& d) {
            return edoc::manager::CTeEnvio{d.FieldByName("ID_CTE")->AsFloat(),
                                           d.FieldByName("NUMERO_DOCUMENTO")->AsString(),
                                           d.FieldByName("CHAVE_ACESSO")->AsString()};
        };
        // The layout version changes just the way the list is put together; in both cases the
        // whole list goes to enviarCTe in one call.
        const bool umPorUm = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                             Q_Parametros->FieldByName("VERSAO_CTE_MODAL")->AsString().trimmed() == u"4.00";
        if (!umPorUm) {
            for (selecao->First(); !selecao->Eof(); selecao->Next()) lista.push_back(item(*selecao));
        } else {
            // The grid's rows in record order, each found in the selection by its id.
            TcxGridDBTableView* view =
                PageControl1->ActivePage() == TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
            // Gives the selected CT-e in the order of the grid: rows outside the selection are not
            // found by Locate and drop out. A grid showing 30, 10, 20 with 10 and 30 selected
            // gives 30, 10.
            ui::DataGrid* t = view->Control()->table();
            for (int row = 0; row < t->RowCount(); ++row)
                if (selecao->Locate("ID_CTE", t->RowValue(row, QStringLiteral("ID_CTE"))))
                    lista.push_back(item(*selecao));
        }
        // The loop or the last Locate moved the query, so it is put back on its first row.
        selecao->First();
        TRetornoManager retorno;
        {
            // Covers the sending alone; it has ended before the insurance step starts.
            Operacao op(this);
            envio.enviarCTe(lista, retorno);
        }
        exibirLog(QString(), clBlack);
        concluirOperacaoCTe(selecao, true);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // An exception may have skipped concluirOperacaoCTe, so the rows are marked again here
        // before the message is logged.
        remarcarSelecaoCTe(selecao);
        exibirLog(texto(e), clRed);
    }
}

void TF_eDoc::resolverCTeFacade(TQuery* selecao) {
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    // Tested before the selection, so in a contingency mode the user gets this one message and no
    // check of the rows.
    if (formaEmissaoCTe().codigo != 1) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, mbOK);
        return;
    }
    if (!validarSelecaoOperacaoCTe(QStringLiteral("R"))) return;
    try {
        if (temLinhas(selecao)) atualizarStatusCTe();
        edoc::manager::EnvioCTeManager& envio = envioCTe();
        {
            Operacao op(this);
            // Goes on from the first row, where validarSelecaoOperacaoCTe left the query. An
            // exception at one CT-e ends the loop: the earlier ones stay resolved, the later ones
            // are not tried.
            for (; !selecao->Eof(); selecao->Next()) {
                // A new object for each CT-e, so nothing of the previous answer carries over.
                TRetornoManager retorno;
                envio.resolverCTe(selecao->FieldByName("ID_CTE")->AsFloat(),
                                  selecao->FieldByName("CHAVE_ACESSO")->AsString(), retorno);
                exibirLog(QString(), clBlack);
            }
        }
        // Runs once after the whole loop, outside the Operacao, and not once per CT-e.
        concluirOperacaoCTe(selecao, true);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(selecao);
        exibirLog(texto(e), clRed);
    }
}
