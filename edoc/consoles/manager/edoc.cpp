/*
 * Builds the manager console for electronic fiscal documents and opens it for a note, a purchase
 * order or a shipment. The constructor creates the queries, tabs, grids and buttons in one pass
 * and wires them. A gerenciar method then shows one tab, opens its query, reads the company's
 * parameters, picks the print-only or the full layout and blocks in the modal window until it
 * closes. That order matters: the parameters take the company from the open document query, and
 * the layout choice reads the parameters. Command buttons are registered in comandos_, the set
 * used to enable and disable them. Timer ticks that fall inside an operation are noted in flags
 * and replayed when the outermost Operacao ends.
 */
#include "edoc/consoles/manager/edoc.h"

#include "edoc/mdfe/manager/envio_mdfe.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "shipments/freight_letters/carta_frete.h"

#include "edoc/consoles/manager/cancelamento_manager.h"
#include "edoc/consoles/manager/dialogos_console.h"
#include "edoc/consoles/manager/documentos_console.h"
#include "edoc/consoles/shared/impressao_layout.h"

#include "edoc/cte/manager/envio_cte_manager.h"
#include "edoc/cte/tx2/montar_tx2_cte.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "edoc/prints/receipts/comprovantes.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"

#include <QStandardItemModel>
#include "edoc/consoles/shared/painel_console.h"

#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/shared/modos_emissao.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/manager/consultas_edoc.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <report/document.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The destructor resets this pointer when it refers to the console being destroyed, so test it for
// null before use.
TF_eDoc* F_eDoc = nullptr;

namespace {

// The caption is decoded as UTF-8 because the literals carry accents, while the object name is
// plain ASCII. The parent passed in owns the button.
TBitBtn* botao(QWidget* parent, const char* name, const char* caption) {
    auto* b = new TBitBtn(parent, QString::fromUtf8(caption));
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(96);
    return b;
}

// Builds a query owned by the console. The SQL comes as an array of lines that must end in a null
// pointer, which is what stops the copy loop. Without an array the query is left with no text, so
// its SQL has to be set before it is opened.
TQuery* consulta(QObject* owner, const char* name, const char* const* sql = nullptr) {
    auto* q = new TQuery(owner);
    q->setObjectName(QLatin1String(name));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setCachedUpdates(true);  // the console's ticks are never written back
    if (sql)
        for (const char* const* l = sql; *l; ++l) q->SQL().Add(QString::fromUtf8(*l));
    return q;
}

// Makes a caption label. The bold variant copies the label's current font and changes just the
// weight, so family and size still follow the application.
TLabel* rotulo(QWidget* parent, const char* texto, bool negrito = false) {
    auto* l = new TLabel(parent);
    l->setText(QString::fromUtf8(texto));
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A bold, initially empty label for data shown to the user. Mouse selection is on so that long
// values such as the access key can be copied from the screen.
TLabel* valor(QWidget* parent, const char* name) {
    auto* l = rotulo(parent, "", true);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

using edoc::temLinhas;

// One grid column. The field name is read as Latin-1 and the title as UTF-8, so accents belong in
// the title alone; the name must match a field of the query behind the grid.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// Creates a view on the data source, adds the columns in the order of the list and makes it the
// grid's active view. A column bound to SEL is treated as the tick column; the others are
// read-only.
TcxGridDBTableView* grade(TcxGrid* g, TDataSource* ds, const char* nome, std::initializer_list<Coluna> colunas) {
    auto* v = new TcxGridDBTableView(g);
    v->setObjectName(QLatin1String(nome));
    v->setDataSource(ds);
    for (const Coluna& c : colunas) {
        TcxGridDBColumn* col = v->CreateColumn();
        col->setFieldName(QLatin1String(c.campo));
        col->setCaption(QString::fromUtf8(c.titulo));
        col->setWidth(c.largura);
        // Editing is granted by field name: SEL can be ticked, while a column such as VALOR_TOTAL
        // refuses input.
        col->setEditing(QLatin1String(c.campo) == QLatin1String("SEL"));
        if (QLatin1String(c.campo) == QLatin1String("SEL")) {
            col->column()->setCheckBox(true);
            // The tick is stored as the text 1 or 0, so code that reads SEL has to compare with
            // these two values.
            col->column()->ValueChecked = QStringLiteral("1");
            col->column()->ValueUnchecked = QStringLiteral("0");
        }
    }
    g->setActiveView(v);
    v->setGridMode(false);  // every row, so the user's filter and the selection see them all
    return v;
}

}  // namespace

// Scope object that marks an operation in progress by counting up. A counter is used instead of a
// flag because operations may nest: an inner one that ends must not announce that the console is
// idle.
TF_eDoc::Operacao::Operacao(TF_eDoc* f) : f_(f) { ++f_->operacoes_; }

TF_eDoc::Operacao::~Operacao() {
    // Two nested operations take the counter from 2 to 1, which returns here, and then from 1 to
    // 0, which goes on to the postponed ticks. The decrement comes first so that the handlers
    // below run with the counter already at zero.
    if (--f_->operacoes_ > 0) return;
    if (f_->statusPendente_) {
        // The flag is cleared before the handler is called. If the handler has to postpone itself
        // again, the flag it sets survives instead of being wiped afterwards.
        f_->statusPendente_ = false;
        f_->TimerAtualizaStatusTimer();
    }
    // Handled separately from the status tick, since both timers may have fired during the same
    // operation.
    if (f_->standByPendente_) {
        f_->standByPendente_ = false;
        f_->TimerStandByTimer();
    }
}

TF_eDoc::TF_eDoc(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_eDoc");
    setCaption(QStringLiteral("Gerenciador e-Doc"));
    resize(1120, 605);
    {
        // This query exists just to reach the database session's path, from which the manager
        // client is built. It is destroyed at the end of the block.
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        manager_ = std::make_unique<edoc::manager::ClienteManager>(q.session().path());
    }

    using namespace edoc::manager::sql;
    Q_NFe = consulta(this, "Q_NFe", kNFe);
    Q_OrdemCompra = consulta(this, "Q_OrdemCompra", kOrdemCompra);
    Q_Romaneio = consulta(this, "Q_Romaneio", kRomaneio);
    // Created without SQL, like the other queries below that pass just a name. Their text must be
    // supplied before the first Open.
    Q_Cte = consulta(this, "Q_Cte");
    Q_Viagem = consulta(this, "Q_Viagem");
    Q_MDFe = consulta(this, "Q_MDFe");
    Q_NFSe = consulta(this, "Q_NFSe");
    Q_NotasDestinadas = consulta(this, "Q_NotasDestinadas", kNotasDestinadas);
    Q_NFeSelecionada = consulta(this, "Q_NFeSelecionada", kNFeSelecionada);
    Q_CTeSelecionado = consulta(this, "Q_CTeSelecionado");
    Q_Parametros = consulta(this, "Q_Parametros", kParametros);
    Q_ParametrosVendas = consulta(this, "Q_ParametrosVendas", kParametrosVendas);
    // The display formats are applied on each opening rather than once here, because the handler
    // looks the fields up in the opened query. Three queries share one handler and pass themselves
    // as the argument.
    Q_NFe->AfterOpen = [this](TDataSet*) { Q_NFeAfterOpen(Q_NFe); };
    Q_OrdemCompra->AfterOpen = [this](TDataSet*) { Q_NFeAfterOpen(Q_OrdemCompra); };
    Q_NotasDestinadas->AfterOpen = [this](TDataSet*) { Q_NFeAfterOpen(Q_NotasDestinadas); };
    // The shipment query has its own handler, as it also formats the weight and records the
    // shipment number of the row it opens on.
    Q_Romaneio->AfterOpen = [this](TDataSet*) { Q_RomaneioAfterOpen(); };

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    // The tab's parent is the page control, so PageControl1 must already exist when this helper is
    // called.
    auto aba = [&](const char* name, const char* caption) {
        auto* t = new TTabSheet(PageControl1, QString::fromUtf8(caption));
        t->setObjectName(QLatin1String(name));
        return t;
    };
    TabSheetNFe = aba("TabSheetNFe", "NFe");
    TabSheetOrdemCompra = aba("TabSheetOrdemCompra", "Ordem de Compra");
    TabSheetRomaneio = aba("TabSheetRomaneio", "Romaneio");
    TabSheetCTe = aba("TabSheetCTe", "CTe");
    TabSheetViagem = aba("TabSheetViagem", "Viagem");
    TabSheetMDFe = aba("TabSheetMDFe", "MDFe");
    TabSheetNFSe = aba("TabSheetNFSe", "NFSe");
    TabSheetDFe = aba("TabSheetDFe", " DFe ");

    // The NF-e tab: the note's fields as labels.
    {
        auto* g = new QGridLayout(TabSheetNFe);
        // Each entry pairs a caption with the address of the member that will hold the value
        // label. The loop can then create the label and store it in the console in one step, and
        // preencheNFe() later fills it through that member.
        const struct {
            const char* titulo;
            TLabel** campo;
            const char* nome;
        } campos[] = {{"ID", &lblIdNota, "lblIdNota"},
                      {"Tipo", &lblTipo, "lblTipo"},
                      {"Número", &lblNumero, "lblNumero"},
                      {"Destinatário", &lblDestinatario, "lblDestinatario"},
                      {"Empresa", &lblEmpresa, "lblEmpresa"},
                      {"Emissão", &lblEmissao, "lblEmissao"},
                      {"Valor Total", &lblValorTotal, "lblValorTotal"},
                      {"Chave de Acesso", &lblChave, "lblChave"},
                      {"Situação", &lblSituacao, "lblSituacao"},
                      {"Modo", &lblModo, "lblModo"},
                      {"Protocolo", &lblProtocolo, "lblProtocolo"},
                      {"Usuário", &lblUsuario, "lblUsuario"}};
        int i = 0;
        for (const auto& c : campos) {
            *c.campo = valor(TabSheetNFe, c.nome);
            // Two fields share a row, each taking a caption column and a value column. Emissão has
            // index 5, so it lands on row 5 / 2 = 2 with its caption in column 2 and its value in
            // column 3.
            g->addWidget(rotulo(TabSheetNFe, c.titulo), i / 2, (i % 2) * 2);
            g->addWidget(*c.campo, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        GroupCancelamento = new TGroupBox(TabSheetNFe, QStringLiteral("Cancelamento"));
        GroupCancelamento->setObjectName("GroupCancelamento");
        auto* gc = new QGridLayout(GroupCancelamento);
        lblProtocoloCancelamento = valor(GroupCancelamento, "lblProtocoloCancelamento");
        lblUsuarioCancelamento = valor(GroupCancelamento, "lblUsuarioCancelamento");
        gc->addWidget(rotulo(GroupCancelamento, "Protocolo"), 0, 0);
        gc->addWidget(lblProtocoloCancelamento, 0, 1);
        gc->addWidget(rotulo(GroupCancelamento, "Usuário"), 1, 0);
        gc->addWidget(lblUsuarioCancelamento, 1, 1);
        // The division rounds up so the group starts below a half-filled last row. The twelve
        // fields give (12 + 1) / 2 = 6, just under rows 0 to 5; a thirteenth would push it to row
        // 7. It spans the four columns.
        g->addWidget(GroupCancelamento, (i + 1) / 2, 0, 1, 4);
        // The empty row below the group takes the spare height, which keeps the fields packed at
        // the top of the tab.
        g->setRowStretch((i + 1) / 2 + 1, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }

    // The purchase-order and shipment grids.
    DS_OrdemCompra = new TDataSource(this);
    DS_OrdemCompra->setDataSet(Q_OrdemCompra);
    DS_Romaneio = new TDataSource(this);
    DS_Romaneio->setDataSet(Q_Romaneio);
    DS_NotasDestinadas = new TDataSource(this);
    DS_NotasDestinadas->setDataSet(Q_NotasDestinadas);
    cxGridOrdemCompra = new TcxGrid(TabSheetOrdemCompra);
    cxGridOrdemCompra->setObjectName("cxGridOrdemCompra");
    // SEL comes first as an untitled tick column. The field names are also keys:
    // gerenciarOrdemCompra() finds ID_NOTA_FISCAL by name to hide it, so renaming the field here
    // breaks that lookup.
    DBTVOrdemCompra = grade(cxGridOrdemCompra, DS_OrdemCompra, "DBTVOrdemCompra",
                            {{"SEL", "", 28},
                             {"ID_NOTA_FISCAL", "ID", 60},
                             {"NUMERO_DOCUMENTO", "Documento", 80},
                             {"SERIE", "Série", 45},
                             {"ESPECIE", "Espécie", 55},
                             {"TIPO", "Tipo", 40},
                             {"DATA_EMISSAO", "Emissão", 80},
                             {"DEST_NOME", "Destinatário / Remetente", 220},
                             {"VALOR_TOTAL", "Valor Total", 95},
                             {"SITUACAO_NOTA", "Situação", 110},
                             {"MODO", "Modo", 70},
                             {"CHAVE_ACESSO", "Chave de Acesso", 300}});
    cxGridRomaneio = new TcxGrid(TabSheetRomaneio);
    cxGridRomaneio->setObjectName("cxGridRomaneio");
    DBTVRomaneio = grade(cxGridRomaneio, DS_Romaneio, "DBTVRomaneio",
                         {{"SEL", "", 28},
                          {"ID_NOTA_FISCAL", "ID", 60},
                          {"NUMERO_DOCUMENTO", "Documento", 80},
                          {"SERIE", "Série", 45},
                          {"SEQUENCIAL_ROMANEIO", "Romaneio", 70},
                          {"DEST_NOME", "Cliente", 210},
                          {"TRANSPORTADORA", "Transportadora", 160},
                          {"VALOR_TOTAL", "Valor Total", 95},
                          {"PESO_BRUTO", "Peso Bruto", 85},
                          {"REENTREGA", "Reentrega", 70},
                          {"SITUACAO_NOTA", "Situação", 110},
                          {"MODO", "Modo", 70},
                          {"CHAVE_ACESSO", "Chave de Acesso", 300}});
    cxGridDFe = new TcxGrid(TabSheetDFe);
    cxGridDFe->setObjectName("cxGridDFe");
    // No SEL column here: this list shows received documents and offers nothing to tick.
    DBTVDFe = grade(cxGridDFe, DS_NotasDestinadas, "DBTVDFe",
                    {{"NOTA_ENTRADA", "Documento", 80},
                     {"SERIE", "Série", 45},
                     {"NOME", "Fornecedor / Cliente", 240},
                     {"DATA_EMISSAO", "Emissão", 80},
                     {"VALOR_TOTAL", "Valor Total", 95},
                     {"SITUACAO_NOTA", "Situação", 100},
                     {"MODO", "Modo", 110},
                     {"CHAVE_ACESSO", "Chave de Acesso", 300}});
    btnObservacoesRomaneio = botao(TabSheetRomaneio, "btnObservacoesRomaneio", "Observações");
    btnDesfazer = botao(TabSheetRomaneio, "btnDesfazer", "Desfazer Faturamento");
    btnObservacoesCompraGado = botao(TabSheetOrdemCompra, "btnObservacoesCompraGado", "Observações");
    // The three tabs get the same layout: the grid takes the free height and the buttons sit
    // right-aligned below it. DFe passes an empty list, so the loop goes on before creating a
    // button row.
    for (auto [tab, g, botoes] :
         {std::tuple{TabSheetOrdemCompra, cxGridOrdemCompra, QList<TBitBtn*>{btnObservacoesCompraGado}},
          std::tuple{TabSheetRomaneio, cxGridRomaneio, QList<TBitBtn*>{btnObservacoesRomaneio, btnDesfazer}},
          std::tuple{TabSheetDFe, cxGridDFe, QList<TBitBtn*>{}}}) {
        auto* l = new QVBoxLayout(tab);
        l->addWidget(g, 1);
        if (botoes.isEmpty()) continue;
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        for (TBitBtn* b : botoes) linha->addWidget(b);
        l->addLayout(linha);
    }

    // The certificate banner and the EPEC alert.
    pnlVerificaCertificado = new TPanel(this);
    pnlVerificaCertificado->setObjectName("pnlVerificaCertificado");
    {
        auto* l = new QHBoxLayout(pnlVerificaCertificado);
        l->setContentsMargins(6, 2, 6, 2);
        lblInfoDataCertificado = valor(pnlVerificaCertificado, "lblInfoDataCertificado");
        lblInfoCertificado = valor(pnlVerificaCertificado, "lblInfoCertificado");
        l->addWidget(rotulo(pnlVerificaCertificado, "Data Certificado"));
        l->addWidget(lblInfoDataCertificado);
        l->addSpacing(24);
        l->addWidget(lblInfoCertificado, 1);
    }
    pnlAlerta = new TPanel(this);
    pnlAlerta->setObjectName("pnlAlerta");
    {
        auto* l = new QHBoxLayout(pnlAlerta);
        l->setContentsMargins(6, 2, 6, 2);
        lblTextoDocumentosPendentes = valor(pnlAlerta, "lblTextoDocumentosPendentes");
        btnContingencia = botao(pnlAlerta, "btnContingencia", "Transmitir");
        l->addWidget(lblTextoDocumentosPendentes, 1);
        l->addWidget(btnContingencia);
        btnContingencia->setEnabled(false);
    }
    pnlAlerta->setVisible(false);

    // The operation column.
    Panel1 = new TPanel(this);
    Panel1->setObjectName("Panel1");
    {
        auto* g = new QGridLayout(Panel1);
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
        lblOperacoes = rotulo(Panel1, "Operações", true);
        LblDanfeDacte = rotulo(Panel1, "DANFE", true);
        LblDanfeDacte->setObjectName("LblDanfeDacte");
        lblExtras = rotulo(Panel1, "Extras", true);
        // Each pair becomes one column of the panel, with the heading on row 0 and the buttons
        // from row 1 down. Adding a button to a list is enough to place it.
        const QList<QPair<TLabel*, QList<TBitBtn*>>> grupos = {
            {lblOperacoes, {btnEnvia, btnResolve, btnCancela, btnInutiliza, btnEncerra}},
            {LblDanfeDacte, {btnImprime, btnPreview, btnReenvia, btnExporta}},
            {lblExtras, {btnDocumentos, BtnCertificados, btnComprovante, BtnMonitoramento, btnTermoCompromisso}}};
        for (int c = 0; c < grupos.size(); ++c) {
            g->addWidget(grupos[c].first, 0, c);
            for (int r = 0; r < grupos[c].second.size(); ++r) g->addWidget(grupos[c].second[r], r + 1, c);
        }
        // The longest groups have five buttons and fill rows 1 to 5, so row 6 is the first free
        // one and takes the spare height. A sixth button in a group would land on the stretching
        // row; raise this index with it.
        g->setRowStretch(6, 1);
        btnEncerra->setVisible(false);
    }

    // The print-only column.
    Pnl_Impressao = new TPanel(this);
    Pnl_Impressao->setObjectName("Pnl_Impressao");
    {
        auto* g = new QGridLayout(Pnl_Impressao);
        btnImprimeNota = botao(Pnl_Impressao, "btnImprimeNota", "Imprime");
        BtnCancelaIntegral = botao(Pnl_Impressao, "BtnCancelaIntegral", "Integral");
        BtnCancelaFormulario = botao(Pnl_Impressao, "BtnCancelaFormulario", "Formulário");
        btnComprovantePy = botao(Pnl_Impressao, "btnComprovantePy", "Comprovante");
        btnDocumentosPy = botao(Panel1, "btnDocumentosPy", "Documentos");
        g->addWidget(rotulo(Pnl_Impressao, "Operações", true), 0, 0);
        g->addWidget(btnImprimeNota, 1, 0);
        g->addWidget(rotulo(Pnl_Impressao, "Cancelamento", true), 0, 1);
        g->addWidget(BtnCancelaIntegral, 1, 1);
        g->addWidget(BtnCancelaFormulario, 2, 1);
        g->addWidget(rotulo(Pnl_Impressao, "Extras", true), 0, 2);
        g->addWidget(btnComprovantePy, 1, 2);
        g->addWidget(btnDocumentosPy, 2, 2);
        g->setRowStretch(3, 1);
        // The print-only buttons start disabled. empresaSemNFe() asks the print layout to enable
        // its controls, and FormShow() sets btnImprimeNota according to its registration in
        // comandos_.
        for (TBitBtn* b : {btnImprimeNota, BtnCancelaIntegral, BtnCancelaFormulario, btnComprovantePy, btnDocumentosPy})
            b->setEnabled(false);
    }
    Pnl_Impressao->setVisible(false);
    {
        // The shared print layout knows nothing of this class; it reaches the console through the
        // callbacks set here. They capture this, which holds because the console itself owns the
        // layout object.
        edoc::ConsoleImpressao painel = edoc::consoleImpressao(*this);
        painel.remarcarSelecionados = [this](TQuery* q) { remarcarSelecao(q); };
        // The callback returns true whenever the check comes back, so a rejected selection can
        // stop the caller just by an exception thrown inside the check.
        painel.verificaSelecaoCancelamento = [this] {
            verificaSelecaoCancelamento(selecionarNFe());
            return true;
        };
        painel.cancelamentoConfirmado = [this] { return cancelamento().dados.confirmado; };
        painel.gerenciaCancelamento = [this](int imprime) { return cancelarImpressas(imprime); };
        // The callbacks are moved into the layout object, so painel must be complete by now and
        // must not be used after this.
        impressaoLayout = std::make_unique<edoc::ImpressaoLayout>(std::move(painel));
        defineComando(btnImprimeNota, [this] { impressaoLayout->btnImprimeNotaClick(); });
    }

    // The manager's group and the log.
    pnlGerenciador = new TPanel(this);
    pnlGerenciador->setObjectName("pnlGerenciador");
    GroupBoxProgresso = new TGroupBox(pnlGerenciador, QStringLiteral("Progresso"));
    GroupBoxProgresso->setObjectName("GroupBoxProgresso");
    RichProgresso = new TRichEdit(GroupBoxProgresso);
    RichProgresso->setObjectName("RichProgresso");
    (new QVBoxLayout(GroupBoxProgresso))->addWidget(RichProgresso);
    GroupBoxEdoc = new TGroupBox(pnlGerenciador, QStringLiteral("Gerenciador e-Doc"));
    GroupBoxEdoc->setObjectName("GroupBoxEdoc");
    {
        auto* g = new QGridLayout(GroupBoxEdoc);
        lblAmbiente = valor(GroupBoxEdoc, "lblAmbiente");
        lblSefaz = valor(GroupBoxEdoc, "lblSefaz");
        lblScan = valor(GroupBoxEdoc, "lblScan");
        lblSefaz->setWordWrap(true);
        lblScan->setWordWrap(true);
        comboModo = new TComboBox(GroupBoxEdoc);
        comboModo->setObjectName("comboModo");
        // The positions matter as well as the texts: FormShow() greys the FS-DA entry by its
        // index, 1. Inserting a mode before it would grey the wrong item.
        for (const char* m : {"Normal", "FS-DA", "SCAN", "EPEC"}) comboModo->addItem(QString::fromUtf8(m));
        btnAtualizaStatus = botao(GroupBoxEdoc, "btnAtualizaStatus", "Atualiza");
        int linha = 0;
        // The casts give the pairs one common type, which the initializer list needs, since the
        // labels and the combo box are different classes.
        for (auto [titulo, campo] : {std::pair{"Ambiente", static_cast<QWidget*>(lblAmbiente)},
                                     std::pair{"Modo", static_cast<QWidget*>(comboModo)},
                                     std::pair{"Situação SEFAZ", static_cast<QWidget*>(lblSefaz)},
                                     std::pair{"Situação SCAN", static_cast<QWidget*>(lblScan)}}) {
            g->addWidget(rotulo(GroupBoxEdoc, titulo), linha, 0);
            g->addWidget(campo, linha++, 1);
        }
        // linha counts the rows as they are used. The four pairs take rows 0 to 3, this button row
        // 4, the reason group row 5, the check box row 6 and the printers row 7, which leaves row
        // 8 to stretch.
        g->addWidget(btnAtualizaStatus, linha++, 1);
        GroupBoxMotivoContingencia = new TGroupBox(GroupBoxEdoc, QString::fromUtf8("Motivo Contingência"));
        GroupBoxMotivoContingencia->setObjectName("GroupBoxMotivoContingencia");
        ComboBoxMotivoContingencia = new TComboBox(GroupBoxMotivoContingencia);
        ComboBoxMotivoContingencia->setObjectName("ComboBoxMotivoContingencia");
        (new QVBoxLayout(GroupBoxMotivoContingencia))->addWidget(ComboBoxMotivoContingencia);
        // Hidden at first. carregarMotivosContingencia() fills the list whether or not the group
        // is showing.
        GroupBoxMotivoContingencia->setVisible(false);
        g->addWidget(GroupBoxMotivoContingencia, linha++, 0, 1, 2);
        CheckUtilizaImpressaoEdoc = new TCheckBox(GroupBoxEdoc, QStringLiteral("Utilizar Gerenciador eDoc"));
        CheckUtilizaImpressaoEdoc->setObjectName("CheckUtilizaImpressaoEdoc");
        ComboBoxImpressoras = new TComboBox(GroupBoxEdoc);
        ComboBoxImpressoras->setObjectName("ComboBoxImpressoras");
        ComboBoxImpressoras->addItem(QString::fromUtf8("Impressora Padrão eDoc"));
        g->addWidget(CheckUtilizaImpressaoEdoc, linha++, 0, 1, 2);
        g->addWidget(ComboBoxImpressoras, linha++, 0, 1, 2);
        g->setRowStretch(linha, 1);
        g->setColumnStretch(1, 1);
    }
    pnlStatusComunicacaoManager = new TPanel(pnlGerenciador);
    pnlStatusComunicacaoManager->setObjectName("pnlStatusComunicacaoManager");
    MemoMensagemFalhaComunicacao = new TMemo(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName("MemoMensagemFalhaComunicacao");
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    {
        // The palette is copied, changed and set back, so just the text colour of this memo turns
        // red.
        QPalette p = MemoMensagemFalhaComunicacao->palette();
        p.setColor(QPalette::Text, clRed);
        MemoMensagemFalhaComunicacao->setPalette(p);
    }
    (new QVBoxLayout(pnlStatusComunicacaoManager))->addWidget(MemoMensagemFalhaComunicacao);
    // Shares the stretch factor of the progress group in the layout below and takes no room while
    // hidden.
    pnlStatusComunicacaoManager->setVisible(false);
    {
        auto* l = new QHBoxLayout(pnlGerenciador);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(GroupBoxProgresso, 3);
        l->addWidget(pnlStatusComunicacaoManager, 3);
        l->addWidget(GroupBoxEdoc, 2);
    }

    // The selection panel.
    Panel4 = new TPanel(this);
    Panel4->setObjectName("Panel4");
    {
        auto* l = new QHBoxLayout(Panel4);
        l->setContentsMargins(4, 2, 4, 2);
        b_SelecionarTodos = botao(Panel4, "b_SelecionarTodos", "Selecionar Todos");
        b_DesmarcarTodos = botao(Panel4, "b_DesmarcarTodos", "Desmarcar Todos");
        b_InverterSelecao = botao(Panel4, "b_InverterSelecao", "Inverter Seleção");
        btnExportaRomaneioExcel = botao(Panel4, "btnExportaRomaneioExcel", "Exportar Excel");
        // This button and the three selection buttons set OnClick directly instead of using
        // defineComando(), so they stay out of comandos_ and are not registered as commands to be
        // switched during an operation.
        btnExportaRomaneioExcel->OnClick = [this](QObject* s) { btnExportaRomaneioExcelClick(s); };
        for (TBitBtn* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) l->addWidget(b);
        l->addStretch(1);
        l->addWidget(btnExportaRomaneioExcel);
        b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
        b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
        b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
    }

    // Both operation panels sit in the same row. empresaSemNFe() and empresaComNFe() show one and
    // hide the other, and the manager's panel takes the remaining width.
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Panel1);
    baixo->addWidget(Pnl_Impressao);
    baixo->addWidget(pnlGerenciador, 1);
    fw::layoutOf(this)->addWidget(pnlVerificaCertificado);
    fw::layoutOf(this)->addWidget(pnlAlerta);
    // The factor 1 gives the page control the extra height when the window grows; the banners
    // above and the panels below keep their own.
    fw::layoutOf(this)->addWidget(PageControl1, 1);
    fw::layoutOf(this)->addWidget(Panel4);
    fw::layoutOf(this)->addLayout(baixo);

    // The status timer runs from creation; the EPEC watch waits to be armed for the company.
    TimerAtualizaStatus = new TTimer(this, 180000, true);
    TimerAtualizaStatus->setObjectName("TimerAtualizaStatus");
    TimerAtualizaStatus->OnTimer = [this](QObject*) { TimerAtualizaStatusTimer(); };
    TimerStandBy = new TTimer(this, edoc::kIntervaloStandByDesign, false);
    TimerStandBy->setObjectName("TimerStandBy");
    TimerStandBy->OnTimer = [this](QObject*) { TimerStandByTimer(); };
    // Built after the tabs, the queries and the log control because it receives their pointers,
    // and before FormCreate(), which dereferences it. Its messages reach the console's log in
    // black.
    PlugBoleto = std::make_unique<edoc::HooksPlugBoleto>(
        this,
        edoc::ConsoleBoletos{TabSheetRomaneio, TabSheetNFe, Q_Romaneio, Q_NFe, RichProgresso,
                             [this](const QString& linha) { exibirLog(linha, clBlack); }},
        estado);

    // From here on the buttons get their actions. defineComando() also registers each one, so a
    // button that must be switched with the others belongs there and not on a bare OnClick.
    defineComando(btnAtualizaStatus, [this] { btnAtualizaStatusClick(btnAtualizaStatus); });
    // The NF-e road: send, resolve and the mode.
    defineComando(btnEnvia, [this] { btnEnviaClick(btnEnvia); });
    defineComando(btnResolve, [this] { btnResolveClick(btnResolve); });
    // Two events are wired: one for a change of the mode and one for the closing of the list,
    // which can happen without any change.
    comboModo->OnChange = [this](QObject* s) { comboModoChange(s); };
    comboModo->OnCloseUp = [this](QObject* s) { comboModoCloseUp(s); };
    // "Certificados": each selected authorised NF-e's certificate or guide.
    defineComando(BtnCertificados, [this] {
        // The adapter is built on each click, so the shared code works from the console as it is
        // at that moment instead of from a copy taken at construction.
        edoc::documentos::Console c = edoc::documentos::consoleDocumentos(*this);
        edoc::documentos::btnCertificadosClick(c);
    });
    // The after-life of authorised documents; "Cancela" is guarded by the
    // order's closed apuration and ICMS guides (V_ValidaSigSif..., V_ExistGuiaRecolhimento).
    defineComando(btnCancela, [this] { btnCancelaClick(btnCancela); });
    defineComando(btnExporta, [this] { exportarXmlFacade(); });
    defineComando(btnReenvia, [this] {
        reenviarEmailFacade();
        // The carrier e-mail and the shipping files belong to shipments, so the other tabs stop
        // after resending. The selection is taken anew for each of the two steps.
        if (PageControl1->ActivePage() == TabSheetRomaneio) {
            EnviarEmailTransportadora(selecionarNFe());
            edoc::documentos::enviarArquivosExpedicao(*this, selecionarNFe());
        }
    });
    // The trip XML of the last selection's shipments; without the trip service's
    // client each ready shipment logs in red that it is not available.
    BtnMonitoramento->OnClick = [this](QObject* s) { BtnMonitoramentoClick(s); };
    // Enabled by hand because the line above wires it outside comandos_. FormShow() decides
    // whether it is visible, from the company's monitoring parameters.
    BtnMonitoramento->setEnabled(true);
    for (TBitBtn* b : {btnObservacoesCompraGado, btnObservacoesRomaneio})
        defineComando(b, [this] {
            // EAbort is the silent way out of a click, used when the user or a check gives up, so
            // it ends here without a message. Other exceptions pass through to the caller.
            try {
                observacoes();
            } catch (const EAbort&) {
            }
        });
    edoc::ligaDialogosConsoleManager(*this);
    // These steps run once the shared controls exist. The calls that wire buttons must come before
    // the enabling call further down, which works from the commands registered so far.
    montarAbasCTe();
    ligarAverbacao();
    montarAbaMDFe();
    montarAbaNFSe();
    edoc::documentos::ligaDocumentosConsoleManager(*this);
    montarImpressao();
    ligarCartaFrete();
    montarPreferenciasImpressao();
    // Comes after the wiring on purpose: it hands over comandos_ as filled up to now, so a command
    // registered later is not covered by this call.
    habilitarBotoes(true, false);
    // The three texts are the Portuguese, Spanish and English captions, in that order.
    fw::captions(siLang_F_Single_Form5, {{"F_eDoc", {"Gerenciador e-Doc", "Gestor e-Doc", "e-Doc Manager"}},
                                         {"GroupBoxProgresso", {"Progresso", "Progreso", "Progress"}}});
    // Called explicitly as the last step, since it needs PlugBoleto and TabSheetDFe to exist.
    FormCreate(this);
}

TF_eDoc::~TF_eDoc() {
    // The manager client is cleared first, while the console's controls and queries still exist.
    manager_->limpar();
    // Compared with this so that destroying one console does not wipe the pointer to another.
    if (F_eDoc == this) F_eDoc = nullptr;
}

void TF_eDoc::FormCreate(QObject*) { edoc::FormCreateConsole(estado, *PlugBoleto, TabSheetDFe); }

// Registers the button as a command and makes the action its click handler. The handler holds its
// own copy of the action, so the caller's lambda may go out of scope. Calling this again for the
// same button replaces the earlier action.
void TF_eDoc::defineComando(TBitBtn* b, std::function<void()> comando) {
    comandos_.insert(b);
    b->OnClick = [comando](QObject*) { comando(); };
}

void TF_eDoc::habilitarBotoes(bool habilitar, bool manterExtras) {
    edoc::habilitarBotoesConsole(*this, comandos_, habilitar, manterExtras);
}

TQuery* TF_eDoc::datasetAtual() const { return edoc::datasetAtualConsole(*this); }

void TF_eDoc::Q_NFeAfterOpen(TQuery* q) {
    // FindField() returns null for a missing field, so a query without a total passes quietly. The
    // format shows 1234.5 with a thousands separator and two decimals.
    if (TField* f = q->FindField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
}

void TF_eDoc::Q_RomaneioAfterOpen() {
    if (TField* f = Q_Romaneio->FindField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
    // Weights keep three decimals, unlike the two of the money values.
    if (TField* f = Q_Romaneio->FindField("PESO_BRUTO")) f->setDisplayFormat("#,0.000");
    // Takes the number from the row the query opens on, and 0 when there are no rows.
    // gerenciarRomaneio() relies on it right after opening, to check the shipment's trip.
    v_sequencial_romaneio_selecionado =
        Q_Romaneio->IsEmpty() ? 0 : Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
}

// Loads the two parameter rows of the company that issued the current document, then derives the
// monitoring flags. Call it after the document query is open, because the company code is read
// from there. Without a current dataset the code is a null value.
void TF_eDoc::abreParametros() {
    TQuery* atual = datasetAtual();
    const QVariant empresa = atual ? atual->FieldByName("CODIGO_EMPRESA")->Value() : QVariant();
    // Each query is closed before its parameter changes and then reopened, so that a row of a
    // previous company is not kept.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(empresa);
    Q_Parametros->Open();
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName("codigo_empresa")->setValue(empresa);
    Q_ParametrosVendas->Open();
    const bool vendas = !Q_ParametrosVendas->IsEmpty();
    // Monitoring needs a sales row, the parameter equal to 1 and the layout R, all at once. With
    // no sales row the test stops at vendas and both flags become false, without reading a field.
    utilizaSistemaMonitoramento =
        vendas && Q_ParametrosVendas->FieldByName("UTILIZA_MONITORAMENTO_VIAGEM")->AsInteger() == 1 &&
        Q_ParametrosVendas->FieldByName("LAYOUT_INTEGRACAO")->AsString() == u"R";
    utilizaIntegracaoSafeTrace = vendas && Q_ParametrosVendas->FieldByName("INTEGRA_SAFE_TRACE")->AsInteger() == 1;
}

// Reads the row loaded by abreParametros(), so it means nothing before that call. A company with
// no sales parameters counts as not using NF-e and gets the print-only layout.
bool TF_eDoc::usaNFe() const {
    return !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() == 1;
}

void TF_eDoc::empresaSemNFe() {
    // FormShow() tests this flag to skip the manager's mode and the contingency set-up, so it must
    // be set before the window is shown.
    somenteImpressao_ = true;
    Panel1->setVisible(false);
    pnlVerificaCertificado->setVisible(false);
    Pnl_Impressao->setVisible(true);
    // The window shrinks by the height of the hidden operation panel: with a panel 180 pixels high
    // it becomes 607 - 180 = 427. The width stays as it is.
    resize(width(), 607 - Panel1->height());
    impressaoLayout->habilitaControlesImpressao(true, false);
}

// The full layout. The manager is configured before the certificate's expiry is checked, and the
// contingency reasons come from Q_Parametros, so abreParametros() must have run. The caller
// chooses the window height: 605 for notes and purchase orders, 600 for shipments.
void TF_eDoc::empresaComNFe(int altura) {
    configurarManager(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    pnlVerificaCertificado->setVisible(true);
    carregarMotivosContingencia();
    Panel1->setVisible(true);
    Pnl_Impressao->setVisible(false);
    resize(width(), altura);
}

void TF_eDoc::carregarMotivosContingencia() {
    // Emptied first, so that opening the console again does not repeat the reasons. A company
    // without a parameter row ends up with an empty list.
    ComboBoxMotivoContingencia->clear();
    if (!Q_Parametros->IsEmpty())
        ComboBoxMotivoContingencia->addItems(
            edoc::motivosContingencia(Q_Parametros->FieldByName("EDOC_MOTIVOS_CONTINGENCIA")->AsString()));
    // No reason is taken for the user.
    ComboBoxMotivoContingencia->setCurrentIndex(-1);
}

// Shows one tab and hides the other seven. A tab added to the console must join this list too,
// otherwise it stays visible in the modes that come through here.
void TF_eDoc::mostraSo(TTabSheet* aba) {
    for (TTabSheet* t : {TabSheetNFe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetCTe, TabSheetViagem, TabSheetMDFe,
                         TabSheetNFSe, TabSheetDFe})
        t->setTabVisible(t == aba);
    // Activated after the visibility is set, so the page made current is one that already shows.
    PageControl1->setActivePage(aba);
}

void TF_eDoc::mostraModal() {
    ShowModal();
}

// Copies the current row of Q_NFe to the labels, so the query must be open and have a row. The
// texts come from DisplayText(), which honours the format set when the query opened; the issue
// date is formatted here as day, month and year.
void TF_eDoc::preencheNFe() {
    auto texto = [&](const char* campo) { return Q_NFe->FieldByName(QLatin1String(campo))->DisplayText(); };
    lblIdNota->setText(texto("ID_NOTA_FISCAL"));
    lblTipo->setText(texto("TIPO"));
    lblNumero->setText(texto("NUMERO_DOCUMENTO"));
    lblDestinatario->setText(texto("DEST_NOME"));
    lblEmpresa->setText(texto("NOME_EMPRESA"));
    lblEmissao->setText(Q_NFe->FieldByName("DATA_EMISSAO")->AsDateTime().toString("dd/MM/yyyy"));
    lblValorTotal->setText(texto("VALOR_TOTAL"));
    lblChave->setText(texto("CHAVE_ACESSO"));
    lblSituacao->setText(texto("SITUACAO_NOTA"));
    lblModo->setText(texto("MODO"));
    lblProtocolo->setText(texto("PROTOCOLO"));
    lblUsuario->setText(texto("USUARIO_CRIACAO"));
    lblProtocoloCancelamento->setText(texto("PROTOCOLO_CANCELAMENTO"));
    lblUsuarioCancelamento->setText(texto("USUARIO_CANCELAMENTO"));
}

void TF_eDoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                               int pCodigoEmpresa) {
    // The three values are just kept for later use; nothing is checked on entry.
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

// Opens the console for a single note and returns its state after the window closes. Three
// outcomes are possible: a received document shown on the DFe tab, the company's own note on the
// NFe tab, or a warning and an empty result when neither has rows.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal) {
    // Clears the guide flag on any way out, whether a return or an exception, so that the next
    // document does not inherit it.
    struct Limpa {
        TF_eDoc* f;
        ~Limpa() { f->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    mostraSo(TabSheetNFe);
    btnExportaRomaneioExcel->setVisible(false);
    Panel4->setVisible(false);
    btnComprovante->setVisible(true);
    Q_NFe->Close();
    Q_NFe->ParamByName("id_nota_fiscal")->setValue(id_nota_fiscal);
    Q_NFe->ParamByName("codigo_pais")->setValue(RetornaConfiguracao("CODIGO_PAIS_EMPRESA"));
    Q_NFe->Open();
    // The identifier has to be set through fncSetIdentificador() before this call. It names the
    // incoming-note form, and just then is the received-documents query opened.
    const bool importacao = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
    if (importacao) {
        Q_NotasDestinadas->Close();
        Q_NotasDestinadas->ParamByName("id_nota_fiscal")->setValue(id_nota_fiscal);
        Q_NotasDestinadas->Open();
    }
    // Placed after the openings, as it reads the company from the document's row, and before both
    // branches, which depend on usaNFe().
    abreParametros();
    TNFe r;
    // Being called from the incoming-note form is not enough: the row must also be marked as
    // imported. Otherwise the note falls to the next branch and is treated as the company's own.
    if (importacao && temLinhas(Q_NotasDestinadas) && Q_NotasDestinadas->FieldByName("IMPORTADA")->AsInteger() == 1) {
        // mostraSo() has already hidden the other tabs, so swapping these two leaves DFe alone on
        // screen. FormShow() later tests this tab's visibility to recognise the mode.
        TabSheetNFe->setTabVisible(false);
        TabSheetDFe->setTabVisible(true);
        PageControl1->setActivePage(TabSheetDFe);
        comboModo->setEnabled(false);
        Panel1->setVisible(true);
        // A received document can be viewed, printed and exported but not sent or cancelled, so
        // the controls for those operations disappear. The printing and export buttons are shown
        // explicitly just below.
        for (QWidget* w : std::initializer_list<QWidget*>{pnlVerificaCertificado, Pnl_Impressao, GroupCancelamento,
                                                          GroupBoxEdoc, lblOperacoes, lblExtras, btnEnvia, btnResolve,
                                                          btnComprovante, btnDocumentos, btnTermoCompromisso, btnEncerra,
                                                          btnInutiliza, BtnCertificados, btnCancela, btnReenvia,
                                                          BtnMonitoramento})
            w->setVisible(false);
        for (QWidget* w : {btnPreview, btnImprime, btnExporta}) w->setVisible(true);
        // Upper-cased so that the comparison ignores the case stored in the database. A kind other
        // than NFE or CTE keeps the captions already on the form.
        const QString especie = Q_NotasDestinadas->FieldByName("ESPECIE")->AsString().toUpper();
        if (especie == u"NFE") {
            LblDanfeDacte->setText("DANFE");
            TabSheetDFe->setCaption(" NFe ");
        } else if (especie == u"CTE") {
            LblDanfeDacte->setText("DACTE");
            TabSheetDFe->setCaption(" CTe ");
        }
        // Without NF-e the manager is left unconfigured, yet the window still opens to show the
        // document.
        if (usaNFe()) {
            configurarManager(QVariant());
            Pnl_Impressao->setVisible(false);
            resize(width(), 531);
        }
        mostraModal();
    } else if (temLinhas(Q_NFe)) {
        preencheNFe();
        // The cancellation data appears just for situation C; in the others the group would show
        // empty labels.
        GroupCancelamento->setVisible(Q_NFe->FieldByName("SITUACAO")->AsString() == u"C");
        if (!usaNFe())
            empresaSemNFe();
        else
            empresaComNFe(605);
        // Runs before the window opens, so the cancellation guard is already in place when the
        // user can first press the button.
        guardaCancelamentoNota();
        mostraModal();
    } else {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return r;
    }
    // The user may have sent or cancelled the note in the window, so the query is reopened and the
    // result is taken from the fresh row. The parameters set earlier are reused.
    Q_NFe->Close();
    Q_NFe->Open();
    // If the note no longer comes back from the query, the result stays as it was created.
    if (temLinhas(Q_NFe)) {
        r.id_nota = Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        r.situacao = Q_NFe->FieldByName("SITUACAO")->AsString();
        r.descricao_situacao = Q_NFe->FieldByName("SITUACAO_NOTA")->AsString();
    }
    return r;
}

// Opens the console for the notes of one purchase order. It follows the path of gerenciarNFe() but
// returns nothing, and adds the guards that the order's closing and tax guides place on
// cancelling.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    // Both cancellation guards are dropped on any way out, so they cannot affect a document opened
    // later.
    struct Limpa {
        TF_eDoc* f;
        ~Limpa() {
            f->V_ValidaSigSifApuracaoFechamentoAbate = false;
            f->V_ExistGuiaRecolhimento = false;
        }
    } limpa{this};
    mostraSo(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->setVisible(false);
    btnComprovante->setVisible(false);
    DBTVOrdemCompra->GetColumnByFieldName("ID_NOTA_FISCAL")->setVisible(false);
    Panel4->setVisible(true);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("id_ordem_compra")->setValue(id_ordem_compra);
    Q_OrdemCompra->Open();
    // Reset before the guards are evaluated further down, so their starting point is false
    // whatever an earlier opening left.
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    // Leaves before the parameters are read, because without a row there is no company to read
    // them for.
    if (!temLinhas(Q_OrdemCompra)) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    abreParametros();
    if (!usaNFe())
        empresaSemNFe();
    else
        empresaComNFe(605);
    guardasCancelamentoOrdemCompra(id_ordem_compra, Q_OrdemCompra->FieldByName("CODIGO_EMPRESA")->AsFloat());
    mostraModal();
    // Execution gets here after the user has closed the window. The test avoids calling Edit() on
    // a query that was closed in the meantime, which would raise an exception.
    if (Q_OrdemCompra->Active()) Q_OrdemCompra->Edit();
    carregarModosNFe();
}

// Opens the console for the notes of a shipment. Unlike the other two modes it shows no warning
// when there are no rows: it returns quietly, and the cleanup still runs.
void TF_eDoc::gerenciarRomaneio() {
    // Releases the IN-clause entries and closes the queries at the end. As a destructor it also
    // covers the early return and an exception raised while the window is open.
    struct Limpa {
        TF_eDoc* f;
        ~Limpa() {
            LimpaClausulaIn(14);
            FechaQuerys(f);
        }
    } limpa{this};
    mostraSo(TabSheetRomaneio);
    btnExportaRomaneioExcel->setVisible(true);
    btnComprovante->setVisible(true);
    Panel4->setVisible(true);
    Q_Romaneio->Close();
    // Opening fires Q_RomaneioAfterOpen(), which stores the shipment number used by the trip check
    // below.
    Q_Romaneio->Open();
    abreParametros();
    if (!temLinhas(Q_Romaneio)) return;
    verificarViagemRomaneio(v_sequencial_romaneio_selecionado);
    if (!usaNFe())
        empresaSemNFe();
    else
        empresaComNFe(600);
    // The shipment's trip and MDF-e preparation waits for their issues.
    mostraModal();
    if (Q_Romaneio->Active()) Q_Romaneio->Edit();
    carregarModosNFe();
}

// The MDF-e and NF-S-e modes come with their work: their tabs hold no rows
// yet, so the console does not open.

void TF_eDoc::fncSetIdentificador(const QString& pIdentificador) { vIdentificador = pIdentificador; }
void TF_eDoc::fncSetEmitenteCTe(double) {}

// Last adjustments before the user sees the window. The tab, the queries and the layout were
// chosen by the gerenciar methods; here the buttons, the mode list and the contingency state are
// matched to them.
void TF_eDoc::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    carregarPreferenciasImpressao();
    // A company that prints only never talks to the manager: no failure to report.
    if (!somenteImpressao_) lerModoManager();
    // The visible DFe tab tells a received document from an own note opened by the same form; both
    // carry the same identifier.
    const bool importacao = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo") && TabSheetDFe->TabVisible();
    if (importacao) {
        // A received document is not transmitted, so the mode group is hidden and the return skips
        // the contingency and mode steps below.
        GroupBoxEdoc->setVisible(false);
        return;
    }
    const TTabSheet* ativa = PageControl1->ActivePage();
    // Offered for a note whose origin and situation are both A, and just on the NFe tab.
    // temLinhas() comes before the field reads, so an empty query is never asked for values.
    BtnCertificados->setVisible(ativa == TabSheetNFe && temLinhas(Q_NFe) &&
                                Q_NFe->FieldByName("ORIGEM")->AsString() == u"A" &&
                                Q_NFe->FieldByName("SITUACAO")->AsString() == u"A");
    btnDocumentos->setVisible(TabSheetNFe->TabVisible() || TabSheetRomaneio->TabVisible() ||
                              TabSheetViagem->TabVisible() || TabSheetCTe->TabVisible() ||
                              TabSheetNFSe->TabVisible());
    btnTermoCompromisso->setVisible(ativa == TabSheetRomaneio);
    // Its state follows its registration in comandos_, so it would stay disabled if it had no
    // action.
    btnImprimeNota->setEnabled(comandos_.contains(btnImprimeNota));
    BtnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    TQuery* atual = datasetAtual();
    // The permission belongs to the company of the current document; 0 is passed when there is no
    // dataset.
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(atual ? atual->FieldByName("CODIGO_EMPRESA")->AsFloat() : 0);
    if (!somenteImpressao_) {
        // The CT-e and MDF-e openings loaded their own modes.
        if (!telaCTeAtiva() && !abaMDFeAtiva()) carregarModosNFe();
        // Follows the loading of the modes, since it works on the combo's list and its current
        // entry.
        edoc::defineTagLista(comboModo, comboModo->currentIndex());
        TrataIndicadoresContingencia(formaEmissaoAtual());
        // Without FS-DA the list draws its FS-DA item greyed.
        if (auto* m = qobject_cast<QStandardItemModel*>(comboModo->model()); m && m->rowCount() > 1)
            m->item(1)->setForeground(vPermiteContigenciaFSDA ? QBrush() : QBrush(Qt::gray));
    }
    if (btnAtualizaStatus->isEnabled() && btnAtualizaStatus->isVisible()) btnAtualizaStatus->setFocus();
}

// Refuses to close during an operation; otherwise it leaves CanClose as received and saves the
// printing preferences. The test comes first, so a refused closing writes nothing.
void TF_eDoc::FormCloseQuery(QObject*, bool& CanClose) {
    // A reply still on its way would come back to a freed console.
    if (emOperacao()) {
        CanClose = false;
        return;
    }
    // Closing always writes the preference row; a failure is shown and the console still closes.
    ui::guarded(this, [this] { gravarPreferenciasImpressao(); });
}

void TF_eDoc::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_Single_Form5::FormClose(Sender, Action);
    RichProgresso->clear();
    // The marker goes back to false together with the text, so the emptied log and the property
    // agree when the console opens again.
    RichProgresso->setProperty("temLinha", false);
}

// The billing-date control, then the refusal while the manager was unreachable at show time.
void TF_eDoc::guardaTransmissao(const char* aviso) {
    // The date check runs before the control test because it may refuse the action for its own
    // reason. Callers invoke this guard before touching any button, so a refusal leaves the
    // console as it was.
    verificarControleDataFaturamento();
    if (!FSemControle) return;
    MessageDlg(QString::fromUtf8(aviso), mtWarning, mbOK);
    // The user has already read the warning, so the click is ended with the silent exception. Code
    // after the guard in the calling handler does not run.
    throw EAbort();
}

void TF_eDoc::btnEnviaClick(QObject*) {
    guardaTransmissao("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.");
    // Comes after the guard on purpose: were the buttons disabled first, a refusal there would
    // throw before reabilita exists and leave them off.
    habilitarBotoes(false, false);
    // Lives until the end of the click, so its destructor also runs on the early return below and
    // when an exception leaves the method.
    Reabilita reabilita{this};
    // A refused selection ends the click: no carrier e-mail or shipping file
    // follows a send that did not happen.
    if (!enviarFacade()) return;
    // Just a shipment has a carrier to inform and files to pass on. The selection is taken again
    // for each step instead of being kept from the sending.
    if (PageControl1->ActivePage() == TabSheetRomaneio) {
        EnviarEmailTransportadora(selecionarNFe());
        edoc::documentos::enviarArquivosExpedicao(*this, selecionarNFe());
    }
}

void TF_eDoc::btnResolveClick(QObject*) {
    guardaTransmissao("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.");
    // The same order as in sending: guard, disable, then the scope object that ends with the
    // click.
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    resolverFacade();
}

void TF_eDoc::btnCancelaClick(QObject*) {
    // Cancelling passes the same guard as sending, with its own warning text. The button states
    // are not changed in this method.
    guardaTransmissao("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle.");
    cancelarFacade();
}

void TF_eDoc::btnInutilizaClick(QObject*) {
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

void TF_eDoc::verificarControleDataFaturamento() {
    // The billing-date check of the shipment notes comes with its issue.
}

// A tick during an operation just leaves a flag, and the destructor of the last Operacao calls
// this again. Several ticks in one operation collapse into a single call. Outside an operation the
// handler re-enables the refresh button, provided it is a registered command, and stops its own
// timer, so it does not repeat unless the timer is started again.
void TF_eDoc::TimerAtualizaStatusTimer() {
    if (emOperacao()) {
        statusPendente_ = true;
        return;
    }
    btnAtualizaStatus->setEnabled(comandos_.contains(btnAtualizaStatus));
    TimerAtualizaStatus->setEnabled(false);
}

// Postponed in the same way as the status tick, but with its own flag. Outside an operation it
// refreshes the contingency indicators for the current issue mode and leaves its timer running, so
// the watch goes on.
void TF_eDoc::TimerStandByTimer() {
    if (emOperacao()) {
        standByPendente_ = true;
        return;
    }
    TrataIndicadoresContingencia(formaEmissaoAtual());
}
