// The component console's freight documents: the CT-e and trip tabs, the
// CT-e selection, the CT-e record and situation writes of the console, and
// the manager questions their sends ask.
#include "edoc/consoles/shared/abas_cte.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/registro_cte.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "secrets/secret.h"

#include "framework/forms/grid_marcacao.h"
#include "framework/forms/grid_columns.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QVBoxLayout>

#include <span>

namespace {

// Takes the company of the current list's row first, then the one in the form's state, then
// EmpresaAtual. A null or absent field falls through to the next source, and so does a state of 0:
// with no list and vCodigoEmpresa 3 the answer is 3, with 0 it is EmpresaAtual.
int empresaDoConsole(TF_eDoc_Nativo& f) {
    if (TQuery* atual = f.datasetAtual())
        if (TField* e = atual->FindField(QStringLiteral("codigo_empresa")); e && !e->IsNull()) return e->AsInteger();
    return f.estado.vCodigoEmpresa > 0 ? f.estado.vCodigoEmpresa : EmpresaAtual().toInt();
}

// A name the dataset lacks is passed over, so a list may hold fields that only some selects
// return. Only the display changes, to grouped thousands and two decimals; the stored value keeps
// its precision.
void formataValores(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QLatin1String(c))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

}  // namespace

// Runs before the other wiring: ligarCartaFrete needs the grids made here, and montarComandosCTe
// adds its button row to the layout this gives the trip tab. The queries get their SQL here but
// stay closed until an opener runs.
void TF_eDoc_Nativo::montarAbasCTe() {
    Q_Cte->SQL().setText(edoc::sqlCTeAvulso());
    Q_Viagem->SQL().setText(edoc::sqlViagem());
    Q_CTeSelecionado->SQL().setText(edoc::sqlCTeSelecionado());
    Q_Cte->AfterOpen = [this](TDataSet* d) { Q_CteAfterOpen(d); };
    // Builds the grid and gives the tab a vertical layout in which the grid takes the spare
    // height, so rows added below it later keep their own.
    auto grade = [this](TTabSheet* aba, const char* nome, TQuery* q, std::span<const fw::GridColumn> colunas) {
        TDBGrid* g = edoc::gradeComMarcacao(this, aba, nome, q, colunas);
        (new QVBoxLayout(aba))->addWidget(g, 1);
        return g;
    };
    cxGridDBTCTeAvulso = grade(TabSheetCTe, "cxGridDBTCTeAvulso", Q_Cte, edoc::colunasCTe());
    cxGridDBTViagem = grade(TabSheetViagem, "cxGridDBTViagem", Q_Viagem, edoc::colunasViagem());
}

void TF_eDoc_Nativo::Q_CteAfterOpen(TDataSet* d) {
    formataValores(d, {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"});
}

void TF_eDoc_Nativo::Q_CanhotosAfterOpen(TDataSet* d) { formataValores(d, {"VALOR_TOTAL"}); }

void TF_eDoc_Nativo::habilitaEdocViagem(double, double) {}

namespace {

// The openers' common steps after the list: parameters, certificate, reasons,
// the CT-e modes and status, the reason box and the environment.
void prepararCTe(TF_eDoc_Nativo& f, bool modoAntesDoStatus) {
    // Closed before the parameter changes, so that the open below reads the row of the company now
    // shown.
    f.Q_Parametros->Close();
    TQuery* atual = f.datasetAtual();
    // Without a current list the parameter is null. A current list must carry codigo_empresa, as
    // there is no test for the field here, unlike in empresaDoConsole.
    f.Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        ->setValue(atual ? atual->FieldByName(QStringLiteral("codigo_empresa"))->Value() : QVariant());
    f.Q_Parametros->Open();
    f.VerificaVencimentoCertificado(QStringLiteral("cte"));
    f.carregarMotivosContingencia(f.Q_Parametros->FieldByName(QStringLiteral("edoc_motivos_contingencia"))->AsString());
    f.carregarModosCTe();
    // The trip opener picks the first mode before the status query, the CT-e opener leaves what
    // carregarModosCTe set. Both are put on the first entry once the query is done.
    if (modoAntesDoStatus) f.comboModo->setItemIndex(0);
    f.consultarStatusServicoCTe();
    f.comboModo->setItemIndex(0);
    // Asked of the component rather than of the combo, after the status query, so the box follows
    // the mode actually in force.
    f.GroupBoxMotivoContingencia->setVisible(f.spdCTe->ModoOperacao != dfe::moNormal);
    f.lblAmbiente->setText(f.spdCTe->Ambiente == dfe::akProducao ? QString::fromUtf8("Produção")
                                                                 : QString::fromUtf8("Homologação"));
}

// Leaves one tab of the list visible, found by comparing pointers; a tab that is not in the list
// keeps its visibility. The buttons are then set for CT-e work, where certificates, the commitment
// term and the receipts are hidden.
void prepararAbas(TF_eDoc_Nativo& f, TTabSheet* mostrada) {
    for (TTabSheet* t : {f.TabSheetMDFe, f.TabSheetNFSe, f.TabSheetOrdemCompra, f.TabSheetRomaneio, f.TabSheetNFe,
                         f.TabSheetViagem, f.TabSheetCTe})
        t->setTabVisible(t == mostrada);
    for (TBitBtn* b : {f.BtnCertificados, f.btnTermoCompromisso, f.btnComprovante}) b->setVisible(false);
    f.Panel4->setVisible(true);
    f.btnDocumentos->setVisible(true);
    f.LblDanfeDacte->setText(QStringLiteral("DACTE"));
}

}  // namespace

// The list is read before anything is shown: when it is empty the user gets a warning, the form is
// not opened, and parameters and status are not asked for. Otherwise the call returns only when
// the modal form closes.
void TF_eDoc_Nativo::gerenciarCTe() {
    PageControl1->setActivePage(TabSheetCTe);
    prepararAbas(*this, TabSheetCTe);
    Q_Cte->Close();
    Q_Cte->Open();
    if (Q_Cte->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    prepararCTe(*this, false);
    ShowModal();
    // Runs once the form is closed, so the next opening starts with an empty log. The temLinha
    // property goes back together with the text, as in limpaLog.
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

// Same course as gerenciarCTe, on the trip list. It passes true to prepararCTe, so the first mode
// is already chosen when the status is asked.
void TF_eDoc_Nativo::gerenciarViagem() {
    prepararAbas(*this, TabSheetViagem);
    Q_Viagem->Close();
    Q_Viagem->Open();
    if (Q_Viagem->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    prepararCTe(*this, true);
    habilitaEdocViagem(Q_Viagem->FieldByName(QStringLiteral("id_cte_viagem"))->AsFloat(), 0);
    ShowModal();
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

// Both tabs list CT-e, so the dispatchers and the shared documents treat them as one kind. What
// differs between them, the grid and its query, is chosen again by whoever needs it.
bool TF_eDoc_Nativo::abaCTeAtiva() const {
    TTabSheet* ativa = PageControl1->ActivePage();
    return ativa == TabSheetCTe || ativa == TabSheetViagem;
}

// Fills key 1 with the ticked CT-e and reopens Q_CTeSelecionado on them. The result is the member
// itself, not a copy: a second call refills the very query an earlier caller still holds.
// validarSelecaoEnvioCTe reads the same key 1 straight from the table, so it must follow this
// call.
TQuery* TF_eDoc_Nativo::selecionarCTe() {
    LimpaClausulaIn(1);
    // The rows as the grid shows them, in its order.
    if (PageControl1->ActivePage() == TabSheetCTe)
        selecionarCTeAvulso();
    else
        selecionarCTeViagem();
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// Reopens the list shown and ticks the selection's CT-e in it again. It is called from inside
// catch blocks, so it lets no exception out: one escaping here would replace the failure being
// handled. Its own errors become black log lines.
void TF_eDoc_Nativo::remarcarSelecaoCTe(TQuery* selecao) {
    try {
        // The CT-e list of the tab showing: on a shipment's console the first
        // list with rows is the notes', which holds no CT-e.
        TPageControl* abas = PageControl1;
        TQuery* atual = abas->ActivePage() == TabSheetViagem ? Q_Viagem
                        : abas->ActivePage() == TabSheetCTe  ? Q_Cte
                                                             : datasetAtual();
        if (!atual || !selecao) return;
        // The list is reopened even when the selection turns out to be closed; in that case it is
        // refreshed and no row is ticked.
        atual->Close();
        atual->Open();
        if (!selecao->Active()) return;
        // A CT-e that is no longer in the reopened list is not located and is passed over. The
        // loop leaves the selection's cursor at its end.
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            if (atual->Locate(QStringLiteral("id_cte"), selecao->FieldByName(QStringLiteral("id_cte"))->Value())) {
                atual->Edit();
                atual->FieldByName(QStringLiteral("sel"))->setValue(1);
                atual->Post();
            }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clBlack);
    } catch (...) {
        exibirLog(QStringLiteral("Falha ao marcar novamente os CTe selecionados."), clBlack);
    }
}

// ---------------------------------------------------------------- record and writes

edoc::cte::RegistroCTe& TF_eDoc_Nativo::registroCTe() {
    // Built at the first use and kept. The session path is copied into the closure, and the key is
    // asked for at each decryption rather than stored in the record object.
    if (!registroCTe_) {
        const QString caminho = Q_Cte->session().path();
        registroCTe_ = std::make_unique<edoc::cte::RegistroCTe>(
            [caminho](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(caminho), guardado); });
    }
    return *registroCTe_;
}

// Any colour other than green and red comes out black, so a new value of CorLog would show as an
// ordinary line.
void TF_eDoc_Nativo::exibirLogCTe(const QString& texto, edoc::cte::CorLog cor) {
    exibirLog(texto, cor == edoc::cte::CorLog::Verde ? clGreen : cor == edoc::cte::CorLog::Vermelho ? clRed : clBlack);
}

// Built at the first use, on the session of Q_Cte. The log callback holds this, so the object must
// not outlive the form, whose member it is.
edoc::cte::SituacoesCTe& TF_eDoc_Nativo::situacoesCTe() {
    if (!situacoesCTe_)
        situacoesCTe_ = std::make_unique<edoc::cte::SituacoesCTe>(
            Q_Cte->session(), [this](const QString& t, edoc::cte::CorLog c) { exibirLogCTe(t, c); });
    return *situacoesCTe_;
}

// The mode, the reason and the server's time are read at each call, so the CT-e of one run may
// carry different times. The result is written into the caller's cte.
void TF_eDoc_Nativo::setarFormaEmissaoCTe(TCTe& cte) {
    situacoesCTe().setarFormaEmissaoCTe(cte, formaEmissaoCTe(), motivoContingenciaAtual(), DataHoraServidor());
}

// ---------------------------------------------------------------- manager

QString TF_eDoc_Nativo::lerNumeroAutomaticoManager(const QString& tipoDocumento) {
    edoc::pdv::CuponsPDV& c = cupons();
    // An existing configuration is kept as it is; the company is worked out only when the manager
    // has none yet.
    if (!c.manager().configurado())
        c.setarParametrosEDocNFCe(empresaDoConsole(*this), TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
    return edoc::lerNumeroAutomaticoManager(c.manager(), tipoDocumento);
}

// ---------------------------------------------------------------- karvo-screen

namespace edoc {

// The data source is created under dono and the grid under aba, while the query stays the
// caller's. The columns are added before the tick column is set up, as that step finds it by the
// SEL field name.
TDBGrid* gradeComMarcacao(QObject* dono, QWidget* aba, const char* nome, TQuery* q,
                          std::span<const fw::GridColumn> colunas) {
    auto* ds = new TDataSource(dono);
    ds->setDataSet(q);
    auto* g = new TDBGrid(aba);
    g->setObjectName(QLatin1String(nome));
    g->setDataSource(ds);
    fw::addColumns(g, colunas);
    fw::colunasComMarcacao(g, QStringLiteral("SEL"));
    return g;
}

namespace {

// Fills key 15 (or 14) with the company's CT-e (trips) and opens the console on them.
void abrirConsoleCTeDemo(bool viagem) {
    TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    const int empresa = banco->Handle()->scalar(QStringLiteral("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")).toInt();
    std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(empresa);
    if (!console) return;
    // Trips go to key 14 and CT-e to key 15; the same number clears and fills, so the other list
    // is left alone.
    const int chave = viagem ? 14 : 15;
    LimpaClausulaIn(chave);
    // Both selects name their column ID, which lets one loop fill either key.
    auto ids = routines::consulta({viagem
                                       ? "SELECT ID_CTE_VIAGEM ID FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = :e"
                                       : "SELECT ID_CTE ID FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = :e",
                                   " ORDER BY 1"});
    ids->ParamByName(QStringLiteral("e"))->setValue(empresa);
    ids->Open();
    for (; !ids->Eof(); ids->Next()) InsereClausulaIn(chave, ids->FieldByName(QStringLiteral("ID"))->AsFloat());
    if (viagem)
        console->gerenciarViagem();
    else
        console->gerenciarCTe();
}

}  // namespace

// Registers one opener per tab; they differ only in the flag, which picks the key, the select and
// the method called.
void registraTelasConsoleCTe() {
    ui::registerScreen({"TF_eDoc_Nativo_CTe", QStringLiteral("the component console's CT-e tab on the company's CT-e"),
                        [](QWidget*) { abrirConsoleCTeDemo(false); }, "TF_eDoc_Nativo"});
    ui::registerScreen({"TF_eDoc_Nativo_Viagem",
                        QStringLiteral("the component console's trip tab on the company's trips"),
                        [](QWidget*) { abrirConsoleCTeDemo(true); }, "TF_eDoc_Nativo"});
}

}  // namespace edoc
