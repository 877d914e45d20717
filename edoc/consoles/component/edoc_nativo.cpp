/*
 * Builds the electronic-document console in its constructor and keeps its buttons, log and failure
 * panel in step afterwards. Tabs and queries come first, then the grids and panels that show them,
 * and last the calls that wire the console's commands. defineComando records the buttons that have
 * a command, and habilitarBotoes passes that set on when it switches buttons on or off.
 * gerenciarMDFe arranges the page and opens it through abre, which blocks until the form closes.
 * Service replies go through validaException, which throws, and verificarCertificadoVencido, which
 * swaps the progress area for the failure panel.
 */
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/shared/aba_nfse.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "shipments/freight_letters/carta_frete.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/consoles/shared/impressao_layout.h"

#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/cte/records/registro_cte.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/cte/component/componente_cte.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/mdfe/component/transporte_mdfe.h"
#include "edoc/cte/insurance/averbacao_cte.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <report/document.h>
#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextOption>
#include <QVBoxLayout>

#include <span>
#include <stdexcept>

// The constructor does not set this pointer; the destructor clears it when it still names the
// console being destroyed.
TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
}

// Returns one entry per text block, blank lines included: "a", an empty line and "b" give three
// entries. A QTextDocument with no text still holds one empty block, so that case is turned into
// an empty list; without it an empty log would count as one line.
QStringList TRichEdit::Lines() const {
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) out << b.text();
    if (out.size() == 1 && out.first().isEmpty() && document()->isEmpty()) out.clear();
    return out;
}

namespace {

TBitBtn* botao(QWidget* parent, const char* name, const char* caption) {
    auto* b = new TBitBtn(parent, QString::fromUtf8(caption));
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(96);
    return b;
}

// The query belongs to the owner and has no SQL yet; whoever opens it must set the text and bind
// the parameters first.
TQuery* consulta(QObject* owner, const char* name) {
    auto* q = new TQuery(owner);
    q->setObjectName(QLatin1String(name));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setCachedUpdates(true);  // what the console edits is for showing only
    return q;
}

using edoc::temLinhas;

// A row of buttons whose commands come with later work: shown, disabled.
QHBoxLayout* fileiraDesabilitada(TPanel* painel, std::initializer_list<TBitBtn*> botoes) {
    // The layout is returned so that the caller can still add to it, as Panel4 does with a
    // trailing stretch.
    auto* l = new QHBoxLayout(painel);
    for (TBitBtn* b : botoes) {
        b->setEnabled(false);
        l->addWidget(b);
    }
    return l;
}

}  // namespace

// The order of the steps matters: tabs and queries are made before the grids and AbaMDFe that
// receive their pointers, and the button rows of two tabs before the grids inserted above them.
// The boleto hooks and the wiring calls follow once the widgets they may use exist.
TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_eDoc_Nativo");
    setCaption(QStringLiteral("Gerenciador e-Doc"));
    resize(1100, 680);
    spdNFe = std::make_unique<dfe::TspdNFe>();
    spdCTe = std::make_unique<dfe::TspdCTe>();
    spdMDFe = std::make_unique<dfe::TspdMDFe>();
    // The MDF-e component starts in the tax authority's test environment and stays there until its
    // Ambiente is set again.
    spdMDFe->Ambiente = dfe::akHomologacao;

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    auto aba = [&](const char* name, const char* caption) {
        auto* t = new TTabSheet(PageControl1, QString::fromUtf8(caption));
        t->setObjectName(QLatin1String(name));
        return t;
    };
    TabSheetNFe = aba("TabSheetNFe", "NFe");
    TabSheetRomaneio = aba("TabSheetRomaneio", "Romaneio");
    TabSheetOrdemCompra = aba("TabSheetOrdemCompra", "Ordem de Compra");
    TabSheetCTe = aba("TabSheetCTe", "CTe");
    TabSheetViagem = aba("TabSheetViagem", "Viagem");
    TabSheetNFSe = aba("TabSheetNFSe", "NFSe");
    TabSheetMDFe = aba("TabSheetMDFe", "MDFe");
    TabSheetDFe = aba("TabSheetDFe", " DFe ");
    // The page is hidden but still gets its grid further down, so DBTVDFe exists whether or not
    // the tab is shown.
    TabSheetDFe->setTabVisible(false);

    btnObservacoesRomaneio = botao(TabSheetRomaneio, "btnObservacoesRomaneio", "Observações");
    btnDesfazer = botao(TabSheetRomaneio, "btnDesfazer", "Desfazer Faturamento");
    btnObservacoesCompraGado = botao(TabSheetOrdemCompra, "btnObservacoesCompraGado", "Observações");
    // These two tabs get their vertical layout here, holding just the button row. The grade helper
    // below casts that layout and inserts the grid into it, so this loop must run first.
    for (auto [tab, botoes] : {std::pair{TabSheetRomaneio, QList<TBitBtn*>{btnObservacoesRomaneio, btnDesfazer}},
                               std::pair{TabSheetOrdemCompra, QList<TBitBtn*>{btnObservacoesCompraGado}}}) {
        auto* l = new QVBoxLayout(tab);
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        for (TBitBtn* b : botoes) linha->addWidget(b);
        l->addLayout(linha);
    }

    Q_NFe = consulta(this, "Q_NFe");
    Q_Romaneio = consulta(this, "Q_Romaneio");
    Q_OrdemCompra = consulta(this, "Q_OrdemCompra");
    Q_Cte = consulta(this, "Q_Cte");
    Q_Viagem = consulta(this, "Q_Viagem");
    Q_NFSe = consulta(this, "Q_NFSe");
    Q_MDFe = consulta(this, "Q_MDFe");
    // Q_MDFe must already exist, because its pointer is handed over here.
    abaMDFe_ = new edoc::AbaMDFe(this, TabSheetMDFe, Q_MDFe, true);
    montarAbaNFSe();
    // The driver inclusion runs only where a console shows its button, never on this tab.
    abaMDFe_->btnInserirCondutor->setVisible(false);
    // The command wrapper drops the sender, so the lambda passes the button itself to the click
    // handler.
    defineComando(abaMDFe_->btnObservacaoMDFe, [this] { btnObservacaoMDFeClick(abaMDFe_->btnObservacaoMDFe); });
    // The hook receives both numbers as double while the tab takes int, so a fraction would be cut
    // off: 12.0 arrives as 12.
    ganchos.verificarMDFeViagem = [this](double romaneio, double viagem) {
        abaMDFe_->verificarMDFeViagem(int(romaneio), int(viagem));
    };
    Q_NotasDestinadas = consulta(this, "Q_NotasDestinadas");
    Q_NFeSelecionada = consulta(this, "Q_NFeSelecionada");
    Q_CTeSelecionado = consulta(this, "Q_CTeSelecionado");
    Q_Parametros = consulta(this, "Q_Parametros");
    // The nested REPLACE calls strip dots, slashes and hyphens from the registration number, so
    // 12.3/4-5 becomes 12345. Nulls are replaced in the query: 2 for the environment, 50 for the
    // notification days and 0 for both EPEC settings, so readers of these columns need no null
    // case. The inner join returns no row when the company is absent from either table, and
    // :codigo_empresa must be bound before opening.
    Q_Parametros->SQL().setText(QStringLiteral(
        "SELECT P.CODIGO_EMPRESA, REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') cnpj, E.CIDADE cidade, P.EDOC_GRUPO edoc_grupo,\n"
        "       P.EDOC_MOTIVOS_CONTINGENCIA edoc_motivos_contingencia,\n"
        "       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) identificacao_ambiente_nfe,\n"
        "       NVL(P.QTD_DIAS_NOTIFICACAO, 50) qtd_dias_notificacao,\n"
        "       nvl(p.ativa_controle_epec,    0)  ativa_controle_epec,\n"
        "       nvl(p.controle_epec_intervalo,0)  controle_epec_intervalo\n"
        "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E\n"
        " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "   AND P.CODIGO_EMPRESA = :codigo_empresa"));
    Q_UsuarioPreferencias = consulta(this, "Q_UsuarioPreferencias");
    Q_UsuarioPreferencias->SQL().setText(
        QStringLiteral("SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE\n"
                       "  FROM KARVO.USUARIO_PREFERENCIAS\n"
                       " WHERE ID_ENTIDADE = :id_entidade"));
    // Set before the query is ever opened here, so that the first opening is handled as well.
    Q_Romaneio->AfterOpen = [this](TDataSet* d) { Q_RomaneioAfterOpen(d); };

    // The shipment and order grids: a tick column and the notes' columns.
    auto grade = [this](TTabSheet* aba, const char* nome, TQuery* q, std::span<const fw::GridColumn> colunas) {
        TDBGrid* g = edoc::gradeComMarcacao(this, aba, nome, q, colunas);
        // The note's ID stays in the grid as a hidden column.
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == QLatin1String("ID_NOTA_FISCAL")) g->Columns[i]->setVisible(false);
        // The cast is unchecked: it holds because both tabs passed to this helper already have a
        // QVBoxLayout from the loop above. Position 0 puts the grid over the button row, and
        // stretch 1 gives it the spare height.
        static_cast<QVBoxLayout*>(aba->layout())->insertWidget(0, g, 1);
        return g;
    };
    // The array has to be static: the initialiser of kOrdemCompra below captures nothing and can
    // read it only for that reason.
    static const fw::GridColumn kRomaneio[] = {
        {"SEL", {""}, 24},
        {"MODELO", {"Mod"}, 36},
        {"ESPECIE", {"Esp"}, 40},
        {"SERIE", {"Série"}, 40},
        {"NUMERO_DOCUMENTO", {"Documento"}, 70},
        {"SEQUENCIAL_ROMANEIO", {"Romaneio"}, 70},
        {"SITUACAO_NOTA", {"Situação"}, 110},
        {"MODO", {"Modo"}, 90},
        {"PEDIDO", {"Pedido"}, 60},
        {"REENTREGA", {"Reentrega"}, 60},
        {"ID_ENTIDADE_DEST", {"Destinatário"}, 70},
        {"NOME_DEST", {"Razão Social"}, 200},
        {"DATA_EMISSAO", {"Emissão"}, 80},
        {"DATA_SAIDA_ENTRADA", {"Movimento"}, 80},
        {"VALOR_TOTAL", {"Valor Total"}, 90},
        {"ESPECIE_COBRANCA", {"Esp. Cob"}, 70},
        {"BANCO", {"Banco"}, 50},
        {"CATEGORIA", {"Categoria"}, 90},
        {"USUARIO_CRIACAO", {"Usuário Criação"}, 90},
        {"ID_NOTA_FISCAL", {"ID"}, 60},
        {"CHAVE_ACESSO", {"Chave de Acesso"}, 280},
        {"PESO_BRUTO", {"Peso Bruto"}, 80},
        {"TRANSPORTADORA", {"Transportadora"}, 150},
    };
    // The order's notes: the shipment grid's columns but the shipment's own.
    static const std::vector<fw::GridColumn> kOrdemCompra = [] {
        // Works by exclusion: 23 shipment columns less these nine leave 14, in the same order. A
        // column added to kRomaneio therefore shows up in the order grid too unless its field is
        // listed here, spelled exactly alike, since the comparison is case-sensitive.
        const QStringList deRomaneio = {"SEQUENCIAL_ROMANEIO", "PEDIDO",    "REENTREGA",  "DATA_SAIDA_ENTRADA",
                                        "ESPECIE_COBRANCA",    "BANCO",     "CATEGORIA",  "PESO_BRUTO",
                                        "TRANSPORTADORA"};
        std::vector<fw::GridColumn> v;
        for (const fw::GridColumn& c : kRomaneio)
            if (!deRomaneio.contains(QLatin1String(c.field))) v.push_back(c);
        return v;
    }();
    DBTVRomaneio = grade(TabSheetRomaneio, "DBTVRomaneio", Q_Romaneio, kRomaneio);
    static const fw::GridColumn kDFe[] = {
        {"NOTA_ENTRADA", {"Documento"}, 80},   {"SERIE", {"Série"}, 45},
        {"NOME", {"Fornecedor / Cliente"}, 240}, {"DATA_EMISSAO", {"Emissão"}, 80},
        {"VALOR_TOTAL", {"Valor Total"}, 95},  {"SITUACAO_NOTA", {"Situação"}, 100},
        {"MODO", {"Modo"}, 110},               {"CHAVE_ACESSO", {"Chave de Acesso"}, 300},
    };
    // The grade helper is not used for this grid, because the tab has no layout until the next
    // statement makes one.
    DBTVDFe = edoc::gradeComMarcacao(this, TabSheetDFe, "DBTVDFe", Q_NotasDestinadas, kDFe);
    (new QVBoxLayout(TabSheetDFe))->addWidget(DBTVDFe, 1);
    DBTVOrdemCompra = grade(TabSheetOrdemCompra, "DBTVOrdemCompra", Q_OrdemCompra, kOrdemCompra);

    // The note of the NF-e tab as labelled fields.
    auto* DS_NFE = new TDataSource(this);
    DS_NFE->setObjectName("DS_NFE");
    // The labelled fields below are bound to this source and so show the current row of Q_NFe.
    DS_NFE->setDataSet(Q_NFe);
    {
        auto* grade = new QGridLayout(TabSheetNFe);
        const struct {
            const char* rotulo;
            const char* nome;
            const char* campo;
        } campos[] = {{"ID", "DBEditID", "ID_NOTA_FISCAL"},
                      {"Tipo", "DBEditTipo", "TIPO"},
                      {"Documento", "DBEditDocumento", "NUMERO_DOCUMENTO"},
                      {"Entidade", "DBEditEntidade", "ID_ENTIDADE_DEST"},
                      {"Razão Social", "DBEditRazaoSocial", "NOME_DEST"},
                      {"Data Emissão", "DBEditDataEmissao", "DATA_EMISSAO"},
                      {"Valor", "DBEditValor", "VALOR_TOTAL"},
                      {"Chave de Acesso", "DBEditChaveAcesso", "CHAVE_ACESSO"},
                      {"Situação", "DBEditSituacao", "SITUACAO_NOTA"},
                      {"Modo", "DBEditModo", "MODO"},
                      {"Protocolo", "DBEditProtocolo", "PROTOCOLO"},
                      {"Feito por", "DBEditFeitoPor", "USUARIO_CRIACAO"}};
        // Row counter of the grid layout. It advances when the edit is placed, after its label
        // took the same row: the 12 fields fill rows 0 to 11, the cancellation box takes row 12,
        // and the stretch falls on the empty row 13.
        int l = 0;
        for (const auto& c : campos) {
            auto* r = new TLabel(TabSheetNFe, QString::fromUtf8(c.rotulo));
            grade->addWidget(r, l, 0);
            TDBEdit* e = fw::dbEdit(TabSheetNFe, c.nome, DS_NFE, c.campo);
            e->setReadOnly(true);
            grade->addWidget(e, l++, 1);
        }
        GroupCancelamento = new TGroupBox(TabSheetNFe, QStringLiteral("Cancelamento"));
        GroupCancelamento->setObjectName("GroupCancelamento");
        auto* gc = new QGridLayout(GroupCancelamento);
        gc->addWidget(new TLabel(GroupCancelamento, QStringLiteral("Protocolo")), 0, 0);
        gc->addWidget(fw::dbEdit(GroupCancelamento, "DBEditProtocoloCancelamento", DS_NFE, "PROTOCOLO_CANCELAMENTO"), 0, 1);
        gc->addWidget(new TLabel(GroupCancelamento, QStringLiteral("Feito por")), 1, 0);
        gc->addWidget(fw::dbEdit(GroupCancelamento, "DBEditUsuarioCancelamento", DS_NFE, "USUARIO_CANCELAMENTO"), 1, 1);
        // Starts hidden; the box still has its row in the layout, and a hidden widget takes up no
        // space there.
        GroupCancelamento->setVisible(false);
        grade->addWidget(GroupCancelamento, l++, 0, 1, 2);
        grade->setColumnStretch(1, 1);
        grade->setRowStretch(l, 1);
    }

    // Operations panel: three groups of buttons.
    Panel1 = new TPanel(this);
    Panel1->setObjectName("Panel1");
    auto* painel = new QGridLayout(Panel1);
    btnEnvia = botao(Panel1, "btnEnvia", "Envia");
    btnResolve = botao(Panel1, "btnResolve", "Resolve");
    btnCancela = botao(Panel1, "btnCancela", "Cancela");
    btnInutiliza = botao(Panel1, "btnInutiliza", "Inutiliza");
    btnEncerra = botao(Panel1, "btnEncerra", "Encerra");
    btnImprime = botao(Panel1, "btnImprime", "Imprime");
    btnPreview = botao(Panel1, "btnPreview", "Preview");
    btnReenvia = botao(Panel1, "btnReenvia", "Reenvia Email");
    btnExporta = botao(Panel1, "btnExporta", "Exporta XML");
    btnDocumentos = botao(Panel1, "btnDocumentos", "Documentos");
    BtnCertificados = botao(Panel1, "BtnCertificados", "Certificados");
    btnComprovante = botao(Panel1, "btnComprovante", "Comprovantes");
    BtnMonitoramento = botao(Panel1, "BtnMonitoramento", "Monitoramento");
    btnTermoCompromisso = botao(Panel1, "btnTermoCompromisso", "Termo Compromisso");
    // The position in this list is the column in the panel, and the loop below also picks the
    // title's name and member by it. Reordering the groups means changing those tests on c as
    // well.
    const QList<QPair<const char*, QList<TBitBtn*>>> grupos = {
        {"Operações", {btnEnvia, btnResolve, btnCancela, btnInutiliza, btnEncerra}},
        {"DANFE", {btnImprime, btnPreview, btnReenvia, btnExporta}},
        {"Extras", {btnDocumentos, BtnCertificados, btnComprovante, BtnMonitoramento, btnTermoCompromisso}}};
    for (int c = 0; c < grupos.size(); ++c) {
        auto* titulo = new TLabel(Panel1);
        titulo->setText(QString::fromUtf8(grupos[c].first));
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        if (c == 1) {
            titulo->setObjectName("LblDanfeDacte");
            // Kept so that gerenciarMDFe can change the title to DAMDFE.
            LblDanfeDacte = titulo;
        }
        // For c = 1 this reference binds to lblExtras too, as it must bind to something. The test
        // below keeps the DANFE title from being stored there.
        TLabel*& membro = c == 0 ? lblOperacoes : lblExtras;
        if (c != 1) {
            titulo->setObjectName(c == 0 ? "lblOperacoes" : "lblExtras");
            membro = titulo;
        }
        painel->addWidget(titulo, 0, c);
        // Row 0 holds the title, so button r goes to row r + 1.
        for (int r = 0; r < grupos[c].second.size(); ++r) painel->addWidget(grupos[c].second[r], r + 1, c);
    }
    // The longest groups have five buttons, in rows 1 to 5, so row 6 is the first free one and
    // takes the spare height. A sixth button in a group would need this moved down.
    painel->setRowStretch(6, 1);
    // These four start hidden; gerenciarMDFe later shows btnEncerra.
    btnEncerra->setVisible(false);
    BtnCertificados->setVisible(false);
    btnTermoCompromisso->setVisible(false);
    BtnMonitoramento->setVisible(false);

    GroupBoxEdoc = new TGroupBox(this, QStringLiteral("Gerenciador e-Doc"));
    GroupBoxEdoc->setObjectName("GroupBoxEdoc");
    auto* edoc = new QGridLayout(GroupBoxEdoc);
    auto valor = [&](const char* name) {
        auto* l = new TLabel(GroupBoxEdoc);
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblAmbiente = valor("lblAmbiente");
    LBLSituacao = valor("LBLSituacao");
    lblSefaz = valor("lblSefaz");
    lblScan = valor("lblScan");
    comboModo = new TComboBox(GroupBoxEdoc);
    comboModo->setObjectName("comboModo");
    btnAtualizaStatus = botao(GroupBoxEdoc, "btnAtualizaStatus", "Atualiza");
    // The items are loaded before the handlers are assigned, so filling the list cannot reach
    // comboModoChange. For MDF-e the list is loaded anew by carregarModosMDFe.
    comboModo->setItems({"Normal", "FS-DA", "SCAN", "EPEC"});
    comboModo->OnChange = [this](QObject* s) { comboModoChange(s); };
    comboModo->OnCloseUp = [this](QObject* s) { comboModoCloseUp(s); };
    int linha = 0;
    for (auto [rotulo, campo] : {std::pair{"Ambiente", static_cast<QWidget*>(lblAmbiente)},
                                 std::pair{"Modo", static_cast<QWidget*>(comboModo)},
                                 std::pair{"Situação", static_cast<QWidget*>(LBLSituacao)},
                                 std::pair{"Situação SEFAZ", static_cast<QWidget*>(lblSefaz)},
                                 std::pair{"Situação SCAN", static_cast<QWidget*>(lblScan)}}) {
        auto* l = new TLabel(GroupBoxEdoc);
        l->setText(QString::fromUtf8(rotulo));
        // The title of the SCAN row is the one kept as a member, so that it can be reached
        // together with its value label.
        if (campo == lblScan) {
            l->setObjectName("Label22");
            Label22 = l;
        }
        edoc->addWidget(l, linha, 0);
        edoc->addWidget(campo, linha++, 1);
    }
    // The five labelled rows used 0 to 4, so the button lands in row 5, the contingency box in row
    // 6 and the stretch in row 7.
    edoc->addWidget(btnAtualizaStatus, linha++, 1);
    GroupBoxMotivoContingencia = new TGroupBox(GroupBoxEdoc, QString::fromUtf8("Motivo Contingência"));
    GroupBoxMotivoContingencia->setObjectName("GroupBoxMotivoContingencia");
    ComboBoxMotivoContingencia = new TComboBox(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia->setObjectName("ComboBoxMotivoContingencia");
    (new QVBoxLayout(GroupBoxMotivoContingencia))->addWidget(ComboBoxMotivoContingencia);
    GroupBoxMotivoContingencia->setVisible(false);
    edoc->addWidget(GroupBoxMotivoContingencia, linha++, 0, 1, 2);
    edoc->setRowStretch(linha, 1);

    GroupBoxProgresso = new TGroupBox(this, QStringLiteral("Progresso"));
    GroupBoxProgresso->setObjectName("GroupBoxProgresso");
    RichProgresso = new TRichEdit(GroupBoxProgresso);
    RichProgresso->setObjectName("RichProgresso");
    (new QVBoxLayout(GroupBoxProgresso))->addWidget(RichProgresso);

    // Counterpart of the progress box: exibirFalhaComunicacao shows one and hides the other.
    pnlStatusComunicacaoManager = new TPanel(this);
    pnlStatusComunicacaoManager->setObjectName("pnlStatusComunicacaoManager");
    MemoMensagemFalhaComunicacao = new TMemo(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName("MemoMensagemFalhaComunicacao");
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    (new QVBoxLayout(pnlStatusComunicacaoManager))->addWidget(MemoMensagemFalhaComunicacao);
    pnlStatusComunicacaoManager->setVisible(false);

    pnlVerificaCertificado = new TPanel(this);
    pnlVerificaCertificado->setObjectName("pnlVerificaCertificado");
    {
        auto* l = new QHBoxLayout(pnlVerificaCertificado);
        l->addWidget(new TLabel(pnlVerificaCertificado, QStringLiteral("Data Certificado")));
        lblInfoDataCertificado = new TLabel(pnlVerificaCertificado);
        lblInfoDataCertificado->setObjectName("lblInfoDataCertificado");
        lblInfoCertificado = new TLabel(pnlVerificaCertificado);
        lblInfoCertificado->setObjectName("lblInfoCertificado");
        for (TLabel* r : {lblInfoDataCertificado, lblInfoCertificado}) {
            QFont f = r->font();
            f.setBold(true);
            r->setFont(f);
        }
        l->addWidget(lblInfoDataCertificado);
        l->addSpacing(12);
        l->addWidget(lblInfoCertificado, 1);
    }
    pnlAlerta = new TPanel(this);
    pnlAlerta->setObjectName("pnlAlerta");
    {
        auto* l = new QHBoxLayout(pnlAlerta);
        lblTextoDocumentosPendentes = new TLabel(pnlAlerta);
        lblTextoDocumentosPendentes->setObjectName("lblTextoDocumentosPendentes");
        lblTextoDocumentosPendentes->setText(
            QString::fromUtf8("Documentos em Contingência não Autorizados: %s (Transmitir)"));
        lblTextoDocumentosPendentes->setFontColor(clRed);
        btnContingencia = botao(pnlAlerta, "btnContingencia", "Transmitir");
        l->addWidget(lblTextoDocumentosPendentes, 1);
        l->addWidget(btnContingencia);
    }
    pnlAlerta->setVisible(false);
    // Disabling the panel also disables the button inside it. Showing the panel is therefore not
    // enough to make btnContingencia usable; the panel must be enabled again too.
    pnlAlerta->setEnabled(false);
    Panel4 = new TPanel(this);
    Panel4->setObjectName("Panel4");
    btnInverter = botao(Panel4, "btnInverter", "Inverter");
    btnLimpar = botao(Panel4, "btnLimpar", "Limpar");
    btnSelecionarTodos = botao(Panel4, "btnSelecionarTodos", "Selecionar Todos");
    // The trailing stretch keeps the three buttons together at the left. The row for Pnl_Impressao
    // below has none, so its buttons share the full width.
    fileiraDesabilitada(Panel4, {btnInverter, btnLimpar, btnSelecionarTodos})->addStretch(1);
    Pnl_Impressao = new TPanel(this);
    Pnl_Impressao->setObjectName("Pnl_Impressao");
    btnImprimeNota = botao(Pnl_Impressao, "btnImprimeNota", "Imprime");
    BtnCancelaIntegral = botao(Pnl_Impressao, "BtnCancelaIntegral", "Integral");
    BtnCancelaFormulario = botao(Pnl_Impressao, "BtnCancelaFormulario", "Formulário");
    btnComprovantePy = botao(Pnl_Impressao, "btnComprovantePy", "Comprovante");
    btnDocumentosPy = botao(Pnl_Impressao, "btnDocumentosPy", "Documentos");
    fileiraDesabilitada(Pnl_Impressao, {btnImprimeNota, BtnCancelaIntegral, BtnCancelaFormulario, btnComprovantePy,
                                        btnDocumentosPy});
    Pnl_Impressao->setVisible(false);

    TimerAtualizaStatus = new TTimer(this, 180000, true);
    TimerAtualizaStatus->OnTimer = [this](QObject* s) { TimerAtualizaStatusTimer(s); };
    TimerStandBy = new TTimer(this, edoc::kIntervaloStandByDesign, false);
    TimerStandBy->OnTimer = [this](QObject* s) { TimerStandByTimer(s); };

    // The structure copies pointers, so it can be filled only after the tabs, queries and log have
    // been made; earlier it would carry members not yet set.
    edoc::ConsoleBoletos boletos;
    boletos.TabSheetRomaneio = TabSheetRomaneio;
    boletos.TabSheetNFe = TabSheetNFe;
    boletos.Q_Romaneio = Q_Romaneio;
    boletos.Q_NFe = Q_NFe;
    boletos.log = RichProgresso;
    // Lines from the boleto hooks take the same route as the console's own, in black.
    boletos.adicionaLinha = [this](const QString& l) { exibirLog(l, clBlack); };
    hooksPlugBoleto = std::make_unique<edoc::HooksPlugBoleto>(this, boletos, estado);

    // The progress box and the failure panel have the same stretch. As a hidden widget takes no
    // room, whichever is visible fills the rest of the row.
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Panel1);
    baixo->addWidget(Pnl_Impressao);
    baixo->addWidget(GroupBoxEdoc);
    baixo->addWidget(GroupBoxProgresso, 1);
    baixo->addWidget(pnlStatusComunicacaoManager, 1);
    fw::layoutOf(this)->addWidget(pnlAlerta);
    fw::layoutOf(this)->addWidget(PageControl1, 1);
    fw::layoutOf(this)->addWidget(Panel4);
    fw::layoutOf(this)->addWidget(pnlVerificaCertificado);
    fw::layoutOf(this)->addLayout(baixo);

    // Every button waits for its command; the status button for its timer.
    habilitarBotoes(false, false);
    // The wiring comes after all the widgets above and after the initial switch-off. Moving one of
    // these calls up could hand it a button or query that is not there yet.
    ligarComandosNFe();
    ligarIntegracoesRomaneio();
    montarAbasCTe();
    montarComandosCTe();
    ligarCartaFrete();
    montarImpressao();
    ligarComandosCancelamento();
    ligarDocumentos();
    ligarMDFe();
    // Captions are given in Portuguese, Spanish and English, in that order.
    fw::captions(siLang_F_Single_Form5, {{"F_eDoc_Nativo", {"Gerenciador e-Doc", "Gestor e-Doc", "e-Doc Manager"}},
                                         {"GroupBoxProgresso", {"Progresso", "Progreso", "Progress"}}});
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    // The comparison protects a second console: if the global already names another instance,
    // destroying this one leaves it alone.
    if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

// Gives a button its command and enters it in comandos_, the set habilitarBotoes works with.
// Setting OnClick directly would leave the button out of that set. A later call for the same
// button replaces the earlier command. The function is copied into the handler, so anything it
// captures by reference must outlive the button.
void TF_eDoc_Nativo::defineComando(TBitBtn* b, std::function<void()> comando) {
    comandos_.insert(b);
    b->OnClick = [comando](QObject*) { comando(); };
}

void TF_eDoc_Nativo::habilitarBotoes(bool habilitado, bool manterExtras) {
    edoc::habilitarBotoesConsole(*this, comandos_, habilitado, manterExtras);
}

TQuery* TF_eDoc_Nativo::datasetAtual() const { return edoc::datasetAtualConsole(*this); }

void TF_eDoc_Nativo::exibirLog(const QString& texto, const QColor& cor) {
    // Repaints while the operation runs; input waits, so the console cannot close mid-run.
    edoc::exibirLinhaLog(RichProgresso, texto, cor);
}

// The word counts anywhere in the reply and in any mix of case, so "eException" and "EXCEPTION"
// both match.
bool TF_eDoc_Nativo::validaExceptionSemRetornarExcecao(const QString& retorno) const {
    return retorno.toUpper().contains(QLatin1String("EXCEPTION"));
}

// Returns quietly unless the reply holds the word "exception"; otherwise it always throws. With
// the delimiter "|", the reply "EXCEPTION|EErro|Falha" first loses everything up to the first "|",
// then splits at the next one into the name "EErro" and the rest "Falha", and the error reads
// "EErro Falha".
void TF_eDoc_Nativo::validaException(const QString& retorno) {
    if (!validaExceptionSemRetornarExcecao(retorno)) return;
    QString resto = retorno;
    // With no delimiter set, nothing is cut and the whole reply becomes the message, after an
    // empty name and a space.
    if (!delimitador.isEmpty()) {
        const qsizetype p = resto.indexOf(delimitador);
        if (p >= 0) resto.remove(0, p + delimitador.size());
    }
    QString nome;
    if (!delimitador.isEmpty()) {
        const qsizetype p = resto.indexOf(delimitador);
        if (p >= 0) {
            nome = resto.left(p);
            resto.remove(0, p + delimitador.size());
        } else {
            // With no second delimiter, what is left is all name: "EXCEPTION|Falha" gives "Falha"
            // followed by a space.
            nome = resto;
            resto.clear();
        }
    }
    // toStdString encodes as UTF-8, so a handler that shows what() must decode it as UTF-8 to keep
    // the accents.
    throw std::runtime_error((nome + u' ' + resto).toStdString());
}

// Switches the console between two states. On failure the message panel replaces the progress and
// status boxes, and the buttons are switched off with the extras flag set; otherwise the boxes
// return and the buttons are switched on. It can be called repeatedly with the same value.
void TF_eDoc_Nativo::exibirFalhaComunicacao(bool visivel, const QString& texto) {
    edoc::mostrarTextoFalha(MemoMensagemFalhaComunicacao, texto);
    pnlStatusComunicacaoManager->setVisible(visivel);
    habilitarBotoes(!visivel, visivel);
    GroupBoxProgresso->setVisible(!visivel);
    GroupBoxEdoc->setVisible(!visivel);
}

// More than a test: either outcome changes the screen. Without the phrase, the failure panel is
// hidden, its text emptied and the buttons switched on again, so a call in the middle of an
// operation that had them off would undo that.
bool TF_eDoc_Nativo::verificarCertificadoVencido(const QString& texto) {
    const qsizetype p = texto.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    if (p >= 0) {
        // The search runs on an upper-case copy, but the message is cut from the original text.
        // The phrase has 22 characters, so 43 keeps up to 21 after it; a shorter reply yields what
        // there is.
        exibirFalhaComunicacao(true, QString::fromUtf8("Atenção! ") + texto.mid(p, 43));
        return true;
    }
    exibirFalhaComunicacao(false, QString());
    return false;
}

// Rereads the note's number, series and key from the database and writes them into the rows on
// screen, without reopening those queries and losing their position. A null, closed or empty query
// is ignored.
void TF_eDoc_Nativo::atualizarNumeracaoNota(TQuery* query) {
    if (!query || !query->Active() || query->IsEmpty()) return;
    // Taken before any row is edited or any cursor moved, since both the lookup and the Locate
    // below depend on it.
    const QVariant id = query->FieldByName("id_nota_fiscal")->Value();
    // The note's key is kept in CHAVE_ACESSO_NFE; the grids call it chave_acesso.
    auto nota = routines::consulta({"SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO_NFE CHAVE_ACESSO FROM KARVO_NFE.NOTA_FISCAL",
                                    " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
    nota->ParamByName("ID_NOTA_FISCAL")->setValue(id);
    nota->Open();
    // A note no longer found leaves the rows on screen as they were.
    if (nota->IsEmpty()) return;
    const QVariant numero = nota->FieldByName("NUMERO_DOCUMENTO")->Value();
    const QVariant serie = nota->FieldByName("SERIE")->Value();
    const QString chave = nota->FieldByName("CHAVE_ACESSO")->AsString();
    auto grava = [&](TQuery* q) {
        q->Edit();
        // Null stays null instead of turning into 0, which toLongLong would return for it. The
        // series is treated the same way, so a series that is not a number would be written as 0.
        q->FieldByName("numero_documento")->setValue(numero.isNull() ? QVariant() : QVariant(numero.toLongLong()));
        q->FieldByName("serie")->setValue(serie.isNull() ? QVariant() : QVariant(serie.toLongLong()));
        q->FieldByName("chave_acesso")->setValue(chave);
        q->Post();
    };
    // The visible tab may show the same note through another dataset. That one is updated only
    // when it is a different object and Locate finds the note, which also moves its cursor there;
    // otherwise some other note's row would be overwritten.
    if (TQuery* atual = datasetAtual(); atual && atual != query && atual->Locate("id_nota_fiscal", id)) grava(atual);
    grava(query);
    // Lets the grids repaint during a long run, while leaving out user input so that no click can
    // start another command in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ShowModal returns when the form is closed, so the clearing below happens after use and the next
// opening starts with an empty log.
void TF_eDoc_Nativo::abre(TTabSheet* aba) {
    PageControl1->setActivePage(aba);
    ShowModal();
    RichProgresso->clear();
    // Reset together with the text, so that the next log does not begin with a flag left over from
    // this one.
    RichProgresso->setProperty("temLinha", false);
}

void TF_eDoc_Nativo::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                      int pCodigoEmpresa) {
    estado.vParametroDataFaturamento = pParametroDataFaturamento;
    estado.vDataFaturamento = pDataFaturamento;
    estado.vCodigoEmpresa = pCodigoEmpresa;
}

// Arranges the console for MDF-e and opens it. The arrangement is made before the list is opened
// and is not undone, so after the warning for an empty list the form is not shown but the tabs and
// buttons keep their MDF-e state.
void TF_eDoc_Nativo::gerenciarMDFe() {
    // TabSheetDFe is not in this list because the constructor already hid it.
    for (TTabSheet* t : {TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetViagem})
        t->setTabVisible(false);
    TabSheetMDFe->setTabVisible(true);
    Panel4->setVisible(true);
    for (TBitBtn* b : {btnEncerra, btnPreview, btnExporta}) b->setVisible(true);
    for (TBitBtn* b : {abaMDFe_->btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso,
                       BtnCertificados})
        b->setVisible(false);
    if (LblDanfeDacte) LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    if (!abaMDFe_->abrirLista()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    // Replaces the NF-e modes loaded by the constructor. It must come before abre, which does not
    // return until the form is closed.
    edoc::AbaMDFe::carregarModosMDFe(comboModo);
    abre(TabSheetMDFe);
}

void TF_eDoc_Nativo::fncSetIdentificador(const QString& pIdentificador) { vIdentificador = pIdentificador; }
void TF_eDoc_Nativo::fncSetEmitenteCTe(double pEmitente) { estado.FEmitente_CTe = pEmitente; }
// Writes the same field as fncSetEmitenteCTe, so the later of the two calls decides the issuer.
void TF_eDoc_Nativo::parametroControleCTe(double vEmitente_CTe) { estado.FEmitente_CTe = vEmitente_CTe; }
