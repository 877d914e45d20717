/*
 * Shows the notes of the shipment in ctx() and runs the actions on them, from manual entry to
 * cancelling and freight bills. The base constructor builds queries, buttons, menu and footer; the
 * derived one attaches the handlers. FormShow fills tela_ with settings, then a scroll of
 * Q_Nota_Fiscal describes the row in a LinhaNota, RegraLinha turns both into acoes_, and
 * aplicaAcoes sets the controls. Q_Nota_Fiscal caches its updates, so a posted row is written by
 * Q_Nota_FiscalAfterPost or by the transaction already open. Handlers that change notes finish
 * through Ativa_Query, which reloads the list and the totals.
 */
#include "shipments/notes/list/nota_faturada.h"

#include "shipments/notes/list/nota_faturada_dialogos.h"
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/gerar_frete.h"
#include "shipments/prescriptions/receituarios.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/audit_log.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QLocale>

// Points to the screen constructed last. The destructor clears it only when it still points to the
// instance being destroyed.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

using namespace shipments;

// Gives the session under Database1, the same database whose transactions Q_Nota_FiscalAfterPost
// opens and commits. Both pointers are dereferenced directly, so the data module and its database
// handle must exist before the first call.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Returns the query closed and owned by the given object. Callers bind the parameters and open it,
// closing it first when it may still hold an earlier result.
TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// Shared by the footer legend and the grid's row painting, so that both show a denied note in the
// same colour.
const QColor kDenegada(29, 158, 165);

// Grid columns, in the order the screen addresses them by index.
const fw::GridColumn kColunas[] = {{"NUMERO_PEDIDO", {"Pedido"}, 70},
                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", {"Categoria"}, 72},
                                   {"NOTA_SAIDA", {"Nota Fiscal"}, 82},
                                   {"CODIGO_CLIENTE", {"Cliente"}, 60},
                                   {"RAZAO_SOCIAL", {"Razão Social"}, 225},
                                   {"NOME_FANTAZIA", {"Fantasia"}, 0},
                                   {"VALOR_TOTAL", {"Valor"}, 95},
                                   {"DESCRICAO_SITUACAO", {"Situação"}, 75},
                                   {"BOLETO", {"Boleto"}, 50},
                                   {"DUPLICATA", {"Duplicata"}, 70},
                                   {"SELO_FISCAL_NUMERO", {"Selo Fiscal"}, 0},
                                   {"SELO_FISCAL_DIGITO", {"Díg."}, 30},
                                   {"SELO_FISCAL_SERIE", {"Serie"}, 40},
                                   {"DATA_EMISSAO", {"Emissão"}, 80},
                                   {"DATA_SAIDA", {"Saída"}, 80}};

// Formats with Brazilian separators and two decimals: 1234.5 becomes "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// An invalid colour leaves the label in the palette's normal text colour. Lb_Impressa passes {}
// for this reason.
TLabel* legenda(QHBoxLayout* linha, QWidget* pai, const char* nome, const char* texto, const QColor& cor) {
    TLabel* l = fw::label(pai, nome, texto);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    linha->addWidget(l);
    return l;
}

}  // namespace

TCF_Nota_Faturada::TCF_Nota_Faturada(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_Nota_Faturada");
    setCaption("Notas Faturadas");
    Q_Nota_Fiscal = consulta(this, "Q_Nota_Fiscal", SqlNotasRomaneio());
    // With cached updates a Post stays in memory until ApplyUpdates, which sends the inserts,
    // changes and deletions through the three statements of Upd_Nota_Fiscal.
    Q_Nota_Fiscal->setCachedUpdates(true);
    Upd_Nota_Fiscal = new TUpdateSQL(this);
    Upd_Nota_Fiscal->setObjectName("Upd_Nota_Fiscal");
    Upd_Nota_Fiscal->InsertSQL().setText(SqlInsereNota());
    Upd_Nota_Fiscal->ModifySQL().setText(SqlAlteraNota());
    Upd_Nota_Fiscal->DeleteSQL().setText(SqlExcluiNota());
    Q_Nota_Fiscal->setUpdateObject(Upd_Nota_Fiscal);
    MainTable = Q_Nota_Fiscal;
    DS_Nota_Fiscal = new TDataSource(this);
    DS_Nota_Fiscal->setObjectName("DS_Nota_Fiscal");
    DS_Nota_Fiscal->setDataSet(Q_Nota_Fiscal);

    Q_Total = consulta(this, "Q_Total", SqlTotalRomaneio());
    Q_Peso_Romaneio = consulta(this, "Q_Peso_Romaneio", SqlPesoRomaneio());
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*4492*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, "
                            "IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, "
                            "FORNECEDOR_FRETE, TRAVAR_FAT_VALOR_DIVERGENTE FROM KARVO_VEN.PARAMETROS "
                            "WHERE CODIGO_EMPRESA = :empresa");
    Q_ItemPedidoLote = consulta(this, "Q_ItemPedidoLote", SqlItemPedidoLote());
    Q_Distribuido = consulta(this, "Q_Distribuido", SqlDistribuido());
    // Gives a row just when the shipment has DISTRIBUIR = 'C', so the answer lies in whether the
    // result is empty.
    Q_VerificaDistribuicao = consulta(this, "Q_VerificaDistribuicao",
                                      "SELECT /*4492*/ 1 DISTRIBUI FROM KARVO_VEN.ROMANEIO "
                                      "WHERE SEQUENCIAL_ROMANEIO = :romaneio AND DISTRIBUIR = 'C'");
    // Counts the shipment's orders whose representative has commission type 3. Being an aggregate
    // it yields one row even with no match, so QUANTIDADE can be read without testing Eof.
    Q_VerificaRurezadu = consulta(this, "Q_VerificaRurezadu",
                                  "SELECT /*4492*/ COUNT(*) QUANTIDADE FROM KARVO_VEN.PEDIDO P "
                                  "JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
                                  "WHERE P.SEQUENCIAL_ROMANEIO = :romaneio AND R.ID_TIPO_COMISSAO = 3");
    // Yields a row when the shipment's carrier has the same registration number as a company of
    // branch TRAN, both passed through SO_NUMERO before the comparison. FormShow then offers the
    // CTRC button even if the freight export setting is off.
    Q_Romaneio = consulta(this, "Q_Romaneio",
                          "SELECT /*4492*/ E.CODIGO_EMPRESA FROM KARVO_VEN.ROMANEIO R "
                          "JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                          "JOIN KARVO_FIS.EMPRESA E ON E.RAMO_ATIVIDADE = 'TRAN' "
                          "WHERE R.SEQUENCIAL_ROMANEIO = :romaneio AND KARVO.SO_NUMERO(E.CGC) = KARVO.SO_NUMERO(T.CNPJ)");
    Q_VerificaBExcluir = consulta(this, "Q_VerificaBExcluir", SqlVerificaBExcluir());

    auto botao = [this](const char* nome, const char* texto, QStyle::StandardPixmap g) {
        return fw::speedButton(ToolBar1, nome, QString::fromUtf8(texto), g);
    };
    B_Adiciona = botao("B_Adiciona", "&Adiciona", QStyle::SP_FileIcon);
    B_Modifica = botao("B_Modifica", "&Modifica", QStyle::SP_FileDialogDetailedView);
    B_Excluir = botao("B_Excluir", "&Exclui", QStyle::SP_TrashIcon);
    B_Cancela = botao("B_Cancela", "&Cancela", QStyle::SP_DialogCancelButton);
    B_Desfazer = botao("B_Desfazer", "&Desfazer", QStyle::SP_ArrowBack);
    B_Nota_Fiscal = botao("B_Nota_Fiscal", "&Nota Fiscal", QStyle::SP_FileDialogContentsView);
    B_Boleto = botao("B_Boleto", "&Boleto", QStyle::SP_FileDialogInfoView);
    B_Duplicata = botao("B_Duplicata", "&Duplicata", QStyle::SP_FileLinkIcon);
    B_Seleciona_Todos = botao("B_Seleciona_Todos", "Selecionar &Todos", QStyle::SP_DialogApplyButton);
    B_Alterar_Volumes = botao("B_Alterar_Volumes", "&Alterar Volumes", QStyle::SP_DirOpenIcon);
    B_Gerar_CTRC = botao("B_Gerar_CTRC", "Gerar CTRC", QStyle::SP_ComputerIcon);
    B_Alterar_Obs = botao("B_Alterar_Obs", "Alterar Obs", QStyle::SP_FileDialogListView);
    B_Liberar_Notas = botao("B_Liberar_Notas", "Liberar Notas", QStyle::SP_BrowserReload);
    B_Ordem_Entrega = botao("B_Ordem_Entrega", "&Ordem Entrega", QStyle::SP_DirHomeIcon);
    B_Receituario = botao("B_Receituario", "&Receituário", QStyle::SP_FileDialogNewFolder);
    B_Desfazer->setToolTip(QString::fromUtf8("Exclui as Notas Fiscais geradas e volta a situação do Pedido para "
                                             "Aprovado."));
    B_Alterar_Volumes->setToolTip("Alterar volumes da nota");
    B_Alterar_Obs->setToolTip(QString::fromUtf8("Alterar Observação"));
    // The inherited buttons and menu items are hidden because this screen has its own set, with
    // separate rules for enabling them.
    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) b->setVisible(false);
    for (TMenuItem* m : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, Permisses1}) m->setVisible(false);

    // The grid's menu: an item clicks its button only when the button is enabled.
    auto item = [this](const char* nome, const char* texto, const char* atalho, TSpeedButton* b, bool visivel) {
        // The shortcut belongs to the menu item, so the item has to repeat the button's own
        // conditions. Legenda2 passes no button and gets no handler here.
        TMenuItem* m = fw::menuItem(PopupMenu1, nome, QString::fromUtf8(texto), atalho);
        if (b)
            m->OnClick = [b, visivel](QObject*) {
                // With visivel set, a hidden button blocks its shortcut too: when
                // faturamento_manual is not 1, Ins does nothing although B_Adiciona may still be
                // enabled. isVisibleTo the parent tests the button's own hiding, whether or not
                // the form is on screen.
                if (b->isEnabled() && (!visivel || b->isVisibleTo(b->parentWidget()))) b->Click();
            };
        return m;
    };
    Adiciona2 = item("Adiciona2", "&Adiciona", "Ins", B_Adiciona, true);
    Modifica2 = item("Modifica2", "&Modifica", "Enter", B_Modifica, true);
    Exclui2 = item("Exclui2", "&Exclui", "Ctrl+Del", B_Excluir, true);
    Cancela2 = item("Cancela2", "&Cancela", "Alt+C", B_Cancela, false);
    NotaFiscal2 = item("NotaFiscal2", "&Nota Fiscal", "Alt+N", B_Nota_Fiscal, false);
    Boleto2 = item("Boleto2", "&Boleto", "Alt+B", B_Boleto, false);
    SelecionarTodos2 = item("SelecionarTodos2", "Selecionar &Todos", "Alt+T", B_Seleciona_Todos, false);
    Duplicata2 = item("Duplicata2", "&Duplicata", "Alt+D", B_Duplicata, false);
    Legenda2 = item("Legenda2", "&Legenda", "Alt+L", nullptr, false);

    makeGrid(kColunas, DS_Nota_Fiscal);
    // Multiple selection fills SelectedRows, which the freight and release handlers walk through.
    DBGrid1->setOptions(DBGrid1->Options() | dgMultiSelect);
    // Edited in place: the fiscal seal only.
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i) DBGrid1->Columns[i]->setReadOnly(i < 10 || i > 12);

    Panel_Rodape = new TPanel(this);
    Panel_Rodape->setObjectName("Panel_Rodape");
    auto* rodape = new QHBoxLayout(Panel_Rodape);
    rodape->setContentsMargins(8, 4, 8, 4);
    rodape->addWidget(fw::label(Panel_Rodape, "Label1", "Quantidade"));
    Label_Quantidade = fw::label(Panel_Rodape, "Label_Quantidade", "0");
    rodape->addWidget(Label_Quantidade);
    rodape->addSpacing(24);
    rodape->addWidget(fw::label(Panel_Rodape, "Label2", "Valor Total"));
    Label_Valor_Total = fw::label(Panel_Rodape, "Label_Valor_Total", "0,00");
    rodape->addWidget(Label_Valor_Total);
    rodape->addSpacing(24);
    rodape->addWidget(fw::label(Panel_Rodape, "Label3", "Peso Total"));
    Label_Peso_Total = fw::label(Panel_Rodape, "Label_Peso_Total", "0,00");
    rodape->addWidget(Label_Peso_Total);
    rodape->addStretch(1);
    Lb_Gerada = legenda(rodape, Panel_Rodape, "Lb_Gerada", "Gerada", Qt::darkGreen);
    Lb_Impressa = legenda(rodape, Panel_Rodape, "Lb_Impressa", "Impressa", {});
    Lb_Cancelada = legenda(rodape, Panel_Rodape, "Lb_Cancelada", "Cancelada", Qt::gray);
    Lb_Denegada = legenda(rodape, Panel_Rodape, "Lb_Denegada", "Denegada", kDenegada);
    fw::layoutOf(this)->addWidget(Panel_Rodape);
    resize(1180, 560);
}

// The base constructors run before this body, so the queries, buttons and grid already exist when
// the handlers are attached.
TF_Nota_Faturada::TF_Nota_Faturada(QWidget* owner) : TCF_Nota_Faturada(owner), TDadosImpressaoNota(this) {
    F_Nota_Faturada = this;
    Formats.add(",0.00", {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"});
    // Binding the shipment here makes each Open read the current ctx(), so Ativa_Query can reopen
    // the list without setting the parameter itself.
    Q_Nota_Fiscal->BeforeOpen = [this](TDataSet*) {
        Q_Nota_Fiscal->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
    };
    Q_Nota_Fiscal->AfterOpen = [this](TDataSet* d) { Formats.apply(d); };
    Q_Nota_Fiscal->AfterScroll = [this](TDataSet* d) { Q_Nota_FiscalAfterScroll(d); };
    Q_Nota_Fiscal->BeforeInsert = [this](TDataSet* d) { Q_Nota_FiscalBeforeInsert(d); };
    Q_Nota_Fiscal->OnNewRecord = [this](TDataSet* d) { Q_Nota_FiscalNewRecord(d); };
    Q_Nota_Fiscal->BeforePost = [this](TDataSet* d) { Q_Nota_FiscalBeforePost(d); };
    Q_Nota_Fiscal->AfterPost = [this](TDataSet* d) { Q_Nota_FiscalAfterPost(d); };
    B_Desfazer->OnClick = [this](QObject* s) { B_DesfazerClick(s); };
    B_Seleciona_Todos->OnClick = [this](QObject* s) { B_Seleciona_TodosClick(s); };
    B_Alterar_Volumes->OnClick = [this](QObject* s) { B_Alterar_VolumesClick(s); };
    B_Alterar_Obs->OnClick = [this](QObject* s) { B_Alterar_ObsClick(s); };
    B_Liberar_Notas->OnClick = [this](QObject* s) { B_Liberar_NotasClick(s); };
    B_Excluir->OnClick = [this](QObject* s) { B_ExcluirClick(s); };
    B_Adiciona->OnClick = [this](QObject* s) { B_AdicionaClick(s); };
    B_Modifica->OnClick = [this](QObject* s) { B_ModificaClick(s); };
    // A double click obeys the same conditions as the menu's Modifica item, so it cannot open the
    // editor while manual invoicing is off.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Modifica->isEnabled() && B_Modifica->isVisibleTo(this)) B_Modifica->Click();
    };
    B_Gerar_CTRC->OnClick = [this](QObject* s) { B_Gerar_CTRCClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    ligaImpressao();
    DBGrid1->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        // Selected rows are painted white whatever their situation, since the situation colours
        // are meant for the normal background. An unknown situation keeps the style it came with.
        if (state & gdSelected) {
            style.Foreground = Qt::white;
            return;
        }
        // Reads the row being painted, which need not be the dataset's current row; FieldByName
        // would colour the whole grid by the current note.
        const QString s = DBGrid1->RowValue(row, QStringLiteral("DESCRICAO_SITUACAO")).toString();
        if (s == u"Cancelada")
            style.Foreground = Qt::gray;
        else if (s == u"Denegada")
            style.Foreground = kDenegada;
        else if (s == u"Impressa")
            style.Foreground = Qt::black;
        else if (s == u"Gerada")
            style.Foreground = Qt::darkGreen;
    };
    // Puts the initial acoes_ on the controls before any data is open. The Active() tests in
    // aplicaAcoes are what allow it to run with Q_Nota_Fiscal closed.
    aplicaAcoes();
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    // If another instance has been constructed meanwhile, the pointer already belongs to that one
    // and must stay.
    if (F_Nota_Faturada == this) F_Nota_Faturada = nullptr;
}

void TF_Nota_Faturada::FormCreate(QObject* Sender) {
    TCF_Nota_Faturada::FormCreate(Sender);
    // Keeps the print query's text as it stands at creation, before any printing can have changed
    // it.
    sql_impressao = Q_Imprime_Nota->SQL().Text();
    // The three helper forms live in global pointers and are created just when missing. Button
    // handlers use F_Faturamento_Nota_Saida and F_Nota_Faturada_Volumes without a null test, so
    // they rely on this method having run.
    if (!F_Receituarios) {
        F_Receituarios = TForm::Create<TF_Receituarios>(this);
        F_Receituarios->Imprime_Receituario = [this] { Imprime_Receituario(); };
    }
    if (!F_Faturamento_Nota_Saida) F_Faturamento_Nota_Saida = TForm::Create<TF_Faturamento_Nota_Saida>(this);
    if (!F_Nota_Faturada_Volumes) F_Nota_Faturada_Volumes = TForm::Create<TF_Nota_Faturada_Volumes>(this);
}

void TF_Nota_Faturada::FormDestroy(QObject* Sender) {
    TCF_Nota_Faturada::FormDestroy(Sender);
    // Setting each pointer to null after Free matters because FormCreate tests it: a stale pointer
    // would keep the form from being created again.
    if (F_Receituarios) {
        F_Receituarios->Free();
        F_Receituarios = nullptr;
    }
    if (F_Nota_Faturada_Volumes) {
        F_Nota_Faturada_Volumes->Free();
        F_Nota_Faturada_Volumes = nullptr;
    }
    if (F_Faturamento_Nota_Saida) {
        F_Faturamento_Nota_Saida->Free();
        F_Faturamento_Nota_Saida = nullptr;
    }
}

// Looks up a company's branch once and keeps it in ramos_ for the life of the screen, as this is
// called on scrolls and on refreshes of the controls. An empty answer is kept as well, and a
// branch changed in the database shows up only in a new instance.
QString TF_Nota_Faturada::ramoDa(const QVariant& empresa) {
    const QString chave = empresa.toString();
    auto it = ramos_.constFind(chave);
    if (it != ramos_.constEnd()) return *it;
    const QString r = RamoDaEmpresa(sessao(), empresa);
    ramos_.insert(chave, r);
    return r;
}

QString TF_Nota_Faturada::dataServidor() const { return DataHoraServidor().date().toString("dd/MM/yyyy"); }

// Handlers pass "insert", "update" or "delete", and a cancellation counts as an update. They log
// before the editor or dialog opens, so an entry records that the action was started, not that it
// was completed.
void TF_Nota_Faturada::registraAuditoria(const QString& texto, const char* acao) {
    RegistraLogAuditoria(texto, QLatin1String(acao), QStringLiteral("F_Nota_Faturada"));
}

// The order matters: settings go into tela_ first, then the notes are opened, then the branch of
// the first note decides columns, buttons and the duplicate's SQL. The scroll handler runs once
// more at the end, when tela_ is complete.
void TF_Nota_Faturada::FormShow(QObject* Sender) {
    TCF_Nota_Faturada::FormShow(Sender);
    {
        auto p = routines::consulta({"SELECT /*4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR",
                                     "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"});
        // These electronic note settings belong to EmpresaAtual(), while Q_Parametros below is
        // read for ctx().CODIGO_EMPRESA_SELECIONADA; the two companies can differ. Without a
        // parameter row the three members keep their earlier values.
        p->ParamByName("EMPRESA")->setValue(EmpresaAtual());
        p->Open();
        if (!p->Eof()) {
            utiliza_nfe = p->Fields(0)->AsInteger();
            tipo_ambiente = p->Fields(1)->AsInteger();
            tipo_emissor = p->Fields(2)->AsInteger();
        }
    }
    // Zero makes Q_Nota_FiscalBeforeInsert refuse new rows until B_AdicionaClick raises it.
    novo_registro = 0;
    controla_formulario = RetornaConfiguracao("controla_formulario").toDouble();
    forma_faturamento = RetornaConfiguracao("forma_faturamento").toString();
    faturamento_manual = RetornaConfiguracao("faturamento_manual").toInt();
    sequencial_romaneio = ctx().SEQUENCIAL_ROMANEIO.toDouble();
    setCaption("Notas Faturadas  -  Romaneio: " + ctx().SEQUENCIAL_ROMANEIO.toString());

    Q_Parametros->Close();
    Q_Parametros->ParamByName("empresa")->setValue(ctx().CODIGO_EMPRESA_SELECIONADA);
    Q_Parametros->Open();
    // Starts from defaults so that nothing remains from an earlier shipment. distribuidoAberto,
    // for one, is set in a single branch below and would otherwise stay true.
    tela_ = {};
    tela_.utilizaSeloFiscal = !Q_Parametros->Eof() && Q_Parametros->FieldByName("UTILIZA_SELO_FISCAL")->AsInteger() == 1;
    // Columns are addressed by their position in kColunas, where 10 is the fiscal seal number.
    // Width 0 hides a column, so reordering kColunas means changing the indexes here, in the
    // constructor and in Q_Nota_FiscalNewRecord.
    DBGrid1->Columns[10]->setWidth(tela_.utilizaSeloFiscal ? 70 : 0);
    B_Desfazer->setVisible(forma_faturamento == u"P");
    for (QWidget* b : {static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Modifica),
                       static_cast<QWidget*>(B_Excluir)})
        b->setVisible(faturamento_manual == 1);
    for (TMenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->setVisible(faturamento_manual == 1);

    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    Q_ItemPedidoLote->Close();
    Q_ItemPedidoLote->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
    Q_ItemPedidoLote->Open();

    Q_Nota_Fiscal->First();
    // The first note's company gives the branch for the whole list. An empty list gives an empty
    // branch, so neither the volumes button (OUTR) nor the delivery order button (AGRI) is shown.
    const QString ramo = Q_Nota_Fiscal->Eof() ? QString() : ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value());
    B_Alterar_Volumes->setVisible(ramo == u"OUTR");
    SQL_Exportacao = Q_Exportacao_Frete_Menvaro->SQL().Text();
    SQL_Somas = Q_SomaPesoNotas->SQL().Text();

    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
    Q_Romaneio->Open();
    // Visible when freight export is configured or when Q_Romaneio found the carrier among the
    // TRAN companies. Keeping the flag in tela_ lets RegraLinha take it into account.
    tela_.ctrcVisivel = RetornaConfiguracao("EXPORTACAO_FRETE").toInt() == 1 || !Q_Romaneio->Eof();
    B_Gerar_CTRC->setVisible(tela_.ctrcVisivel);
    // Without freight bills yet, every note alive still needs one.
    legendaCtrc();

    for (TQuery* q : {Q_VerificaRurezadu, Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
        q->Open();
    }
    tela_.controlaFormulario = int(controla_formulario);
    tela_.bloqueiaInclusao = ctx().bloqueia_inclusao;
    tela_.revendaOuDistribuicao = ctx().revendaOuDistribuicao();
    // Columns 4 and 5 take turns: FRIG and SOAP show the trade name, the other branches the
    // company name, and the unused one gets width 0. The trade name narrows from 225 to 192 when
    // the seal column is also on screen.
    if (!FrigOuSoap(ramo)) {
        DBGrid1->Columns[4]->setWidth(225);
        DBGrid1->Columns[5]->setWidth(0);
        B_Liberar_Notas->setVisible(false);
        sql_impressao_duplicata = Q_Impressao_Duplicata->SQL().Text();
    } else {
        DBGrid1->Columns[4]->setWidth(0);
        DBGrid1->Columns[5]->setWidth(tela_.utilizaSeloFiscal ? 192 : 225);
        // Releasing notes needs controla_formulario 1 and is withheld when all three electronic
        // note settings are 1, the same combination that stops B_CancelaClick. With the values 1,
        // 2 and 1 the button is still shown.
        B_Liberar_Notas->setVisible(controla_formulario == 1 &&
                                    !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
        // Picks the duplicate's SQL for FRIG and SOAP. Outside resale and distribution it is the
        // MetodoC text, replaced by the SemTitulo text when the shipment has at least one order
        // under commission type 3; otherwise the Rurezadu text is used.
        if (!tela_.revendaOuDistribuicao) {
            sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC->SQL().Text();
            if (!Q_Nota_Fiscal->IsEmpty()) {
                Q_VerificaRurezadu->Close();
                Q_VerificaRurezadu->ParamByName("romaneio")->setValue(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO")->Value());
                Q_VerificaRurezadu->Open();
                if (Q_VerificaRurezadu->FieldByName("QUANTIDADE")->AsInteger() > 0)
                    sql_impressao_duplicata = Q_DuplicataSemTitulo->SQL().Text();
            }
        } else {
            sql_impressao_duplicata = Q_Duplicata_Rurezadu->SQL().Text();
            Q_Distribuido->Close();
            Q_Distribuido->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
            Q_Distribuido->Open();
            // Tells a distributed count of zero from a count that was not read, because
            // distribuidos is 0 in both cases.
            tela_.distribuidoAberto = true;
            tela_.distribuidos = Q_Distribuido->FieldByName("QUANTIDADE")->AsInteger();
        }
    }
    CalculaPeso();
    // MAX gives one row even when no employee has this user name, and its null converts to 0, so
    // an unknown user gets no permission to cancel.
    Permite_Cancelar =
        sessao()
            .scalar("SELECT MAX(CANCELAR_PEDIDO) FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U", {{"U", UsuarioAtual().trimmed()}})
            .toInt() == 1;
    tela_.permiteCancelar = Permite_Cancelar;
    B_Ordem_Entrega->setVisible(ramo == u"AGRI");
    // Scrolls during loading were judged with tela_ partly filled. This call works out the actions
    // again from the finished settings, and it also covers an empty list.
    Q_Nota_FiscalAfterScroll(Q_Nota_Fiscal);
}

// Reloads the notes and totals while keeping the user on the same note. The argument goes to
// Q_Total alone; the note list takes its shipment from ctx() in BeforeOpen, so callers pass that
// same value.
void TF_Nota_Faturada::Ativa_Query(const QVariant& romaneio) {
    // The key has to be read before Close, since the current row is lost with it. It stays null
    // for a closed or empty list, and the Locate is then skipped.
    const QVariant nota =
        Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->Eof() ? Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value()
                                                         : QVariant();
    Q_Nota_Fiscal->Close();
    Q_Nota_Fiscal->Open();
    // A note that has just been deleted is not found, and the cursor simply stays where the
    // reopened list put it.
    if (!nota.isNull()) Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", nota, {});
    Q_Total->Close();
    Q_Total->ParamByName("romaneio")->setValue(romaneio);
    Q_Total->Open();
    mostraRodape();
}

// Ativa_Query does not refresh the weight, so handlers that add, change, delete, undo or cancel
// notes call this after it.
void TF_Nota_Faturada::CalculaPeso() {
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName("romaneio")->setValue(ctx().SEQUENCIAL_ROMANEIO);
    Q_Peso_Romaneio->Open();
    Label_Peso_Total->setCaption(moeda(Q_Peso_Romaneio->FieldByName("PESO")->AsFloat()));
}

void TF_Nota_Faturada::mostraRodape() {
    // The quantity is the LINHA value of the current row, not a count made here, so it depends on
    // where the cursor stands. Eof and Bof together mean an empty list, where there is no value to
    // read.
    Label_Quantidade->setCaption(Q_Nota_Fiscal->Eof() && Q_Nota_Fiscal->Bof()
                                     ? QStringLiteral("0")
                                     : Q_Nota_Fiscal->FieldByName("LINHA")->AsString());
    Label_Valor_Total->setCaption(Q_Total->Active() ? moeda(Q_Total->FieldByName("VALOR_TOTAL")->AsFloat())
                                                    : QStringLiteral("0,00"));
}

// Gathers what the rule needs from the current row and refreshes the controls. FormShow also calls
// it directly, so it has to cope with a closed or empty dataset.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(TDataSet* d) {
    if (!d->Active()) return;
    LinhaNota l;
    // For an empty list the other members keep their defaults, and vazia tells the rule not to
    // read them as a real note.
    l.vazia = d->Eof() && d->Bof();
    if (!l.vazia) {
        l.situacao = d->FieldByName("SITUACAO")->AsString();
        l.nota = d->FieldByName("NOTA_SAIDA")->Value();
        l.maiorNota = d->FieldByName("MAIOR_NOTA")->Value();
        l.alterarNotaSaida = d->FieldByName("ALTERAR_NOTA_SAIDA")->AsInteger();
        l.duplicata = d->FieldByName("DUPLICATA")->AsString();
        l.operacaoPedido = d->FieldByName("OPERACAO_PEDIDO")->AsString();
        l.ramo = ramoDa(d->FieldByName("CODIGO_EMPRESA")->Value());
        // The extra query runs only for a generated note whose number may be altered, which spares
        // a trip to the database on the other rows. Elsewhere pedidoTemCanceladaOuDenegada keeps
        // its default.
        if (l.situacao == u"G" && l.alterarNotaSaida == 1) {
            Q_VerificaBExcluir->Close();
            Q_VerificaBExcluir->ParamByName("sequencial_pedido")->setValue(d->FieldByName("SEQUENCIAL_PEDIDO")->Value());
            Q_VerificaBExcluir->Open();
            l.pedidoTemCanceladaOuDenegada = !Q_VerificaBExcluir->Eof();
        }
    }
    // The previous acoes_ goes in as well, so the rule is able to carry a state over from the row
    // shown before.
    acoes_ = RegraLinha(tela_, l, acoes_);
    aplicaAcoes();
}

// The rule's states on the controls.
void TF_Nota_Faturada::aplicaAcoes() {
    B_Alterar_Obs->setEnabled(acoes_.alterarObs);
    DBGrid1->setReadOnly(!acoes_.gridEditavel);
    // The mask takes seven digits, a space and one more digit, as in "1234567 8". It is set only
    // while the dataset is active, because the field is looked up on it.
    if (acoes_.gridEditavel && Q_Nota_Fiscal->Active())
        Q_Nota_Fiscal->FieldByName("SELO_FISCAL_NUMERO")->setEditMask("0000000 0");
    B_Desfazer->setEnabled(acoes_.desfazer);
    B_Excluir->setEnabled(acoes_.exclui);
    Exclui2->setEnabled(acoes_.exclui);
    B_Adiciona->setEnabled(acoes_.adiciona);
    Adiciona2->setEnabled(acoes_.adiciona);
    B_Modifica->setEnabled(acoes_.modifica);
    Modifica2->setEnabled(acoes_.modifica);
    B_Cancela->setEnabled(acoes_.cancela);
    Cancela2->setEnabled(acoes_.cancela);
    B_Liberar_Notas->setEnabled(acoes_.liberar);
    B_Receituario->setVisible(acoes_.receituario);
    // Off first, and enabled again only for an open list with a visible button. The visibility
    // test also avoids the count in legendaCtrc, which would otherwise run at each refresh of a
    // screen that does not show the button.
    B_Gerar_CTRC->setEnabled(false);
    if (Q_Nota_Fiscal->Active() && B_Gerar_CTRC->isVisibleTo(this)) {
        legendaCtrc();
        B_Gerar_CTRC->setEnabled(acoes_.ctrc);
    }
    B_Nota_Fiscal->setEnabled(acoes_.notaFiscal);
    // The menu item has a flag of its own, and unlike the button it is also switched off for an
    // open but empty list.
    NotaFiscal2->setEnabled(acoes_.notaFiscalMenu && !(Q_Nota_Fiscal->Active() && Q_Nota_Fiscal->IsEmpty()));
    // FRIG and SOAP print duplicates of any note; the others of notes whose
    // collection makes one.
    const bool duplicata = acoes_.duplicata || (Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty() &&
                                                 FrigOuSoap(ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value())));
    B_Duplicata->setEnabled(duplicata);
    Duplicata2->setEnabled(duplicata);
    B_Ordem_Entrega->setEnabled(true);
    B_Receituario->setEnabled(true);
    // Bank slips depend on nothing but the presence of a note; RegraLinha has no part in this one.
    const bool notas = Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty();
    B_Boleto->setEnabled(notas);
    Boleto2->setEnabled(notas);
}

// "Gerar CTRC" while a live note of the shipment has no freight bill, else "CTRC".
void TF_Nota_Faturada::legendaCtrc() {
    // Counts notes that are neither cancelled nor denied and are linked to a freight bill neither
    // directly nor through FRETE_CTRC_NOTA. NVL keeps notes without a situation in the count,
    // since NULL NOT IN (...) is not true in SQL. With 5 live notes, 3 linked directly and 1
    // through the second table, the result is 1 and the caption "Gerar CTRC".
    const int semFrete =
        sessao()
            .scalar("SELECT /*PRG #4492*/ COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :R "
                    "AND N.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') AND NOT EXISTS "
                    "(SELECT 1 FROM KARVO_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                    "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.FRETE_CTRC_NOTA FN "
                    "WHERE FN.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
                    {{"R", ctx().SEQUENCIAL_ROMANEIO}})
            .toInt();
    // The caption is also a state: B_Gerar_CTRCClick compares it with "CTRC" to choose its path,
    // so both texts must change together.
    B_Gerar_CTRC->setCaption(semFrete > 0 ? "Gerar CTRC" : "CTRC");
}

void TF_Nota_Faturada::B_Gerar_CTRCClick(QObject*) {
    if (!B_Gerar_CTRC->isEnabled()) return;
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), mtInformation, mbOK);
        return;
    }
    // "Gerar CTRC" means that some live note lacks a freight bill, so generation starts at once.
    // With "CTRC" the user first chooses between generating again and viewing the existing bills.
    if (B_Gerar_CTRC->Caption() != u"CTRC") {
        GerarFrete();
        if (B_Gerar_CTRC->isVisibleTo(this)) legendaCtrc();
        return;
    }
    auto* opcoes = TForm::Create<TF_Nota_Faturada_CTRC>(this);
    // Frees the dialog and refreshes the caption on every way out, exceptions included. It is
    // declared before liberaFretes and so destroyed after it, which means the count sees whatever
    // was changed in the freight screen.
    struct Libera {
        TF_Nota_Faturada* lista;
        TForm* f;
        ~Libera() {
            f->Free();
            lista->legendaCtrc();
        }
    } libera{this, opcoes};
    if (opcoes->ShowModal() != mrOk) return;
    // The second option generates freight again; any other choice goes on to list the existing
    // bills.
    if (opcoes->RadioGroup1->ItemIndex() == 1) {
        GerarFrete();
        return;
    }
    opcoes->Q_FreteCTRC->Close();
    opcoes->Q_FreteCTRC->ParamByName("SEQUENCIAL_ROMANEIO")->setValue(ctx().SEQUENCIAL_ROMANEIO);
    opcoes->Q_FreteCTRC->Open();
    // Without a freight bill there is no company or issue date to fill the filters below, so the
    // method ends here.
    if (opcoes->Q_FreteCTRC->IsEmpty()) return;
    auto* fretes = TForm::Create<TF_Fretes_CTRC>(this);
    struct LiberaFretes {
        TF_Fretes_CTRC* f;
        ~LiberaFretes() { f->Free(); }
    } liberaFretes{fretes};
    fretes->editar_frete = 1;
    // The clause is appended as the last line, so the query's text must end where a WHERE can
    // follow. The parameter comes into being with this line, which is why it gets its value
    // further down.
    fretes->Q_Fretes->SQL().Add("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    fretes->Q_Empresa->Open();
    fretes->DBLookupComboBox1->setKeyValue(opcoes->Q_FreteCTRC->FieldByName("CODIGO_EMPRESA")->Value());
    // The period runs from the issue date in the row just read up to today on the server, and with
    // the three boxes ticked bills of every listed status can appear.
    fretes->AdrockDateTimeEdit1->setDate(opcoes->Q_FreteCTRC->FieldByName("DATA_EMISSAO")->AsDateTime().date());
    fretes->AdrockDateTimeEdit2->setDate(DataHoraServidor().date());
    fretes->Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO")->setValue(ctx().SEQUENCIAL_ROMANEIO.toDouble());
    for (TCheckBox* c : {fretes->cbPendentes, fretes->cbImpressos, fretes->cbCancelados}) c->setChecked(true);
    fretes->ShowModal();
}

// Hands the selected notes with their orders to the freight form. An empty selection would open
// the form without notes; B_Gerar_CTRCClick, which makes both calls, has already refused that.
void TF_Nota_Faturada::GerarFrete() {
    auto* f = TForm::Create<TF_GerarFrete>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->sequencial_romaneio = ctx().SEQUENCIAL_ROMANEIO;
    f->frete = ctx().FRETE;
    // The company is that of the current row, read before the loop starts moving the cursor.
    f->empresa = Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value();
    // Reading a selected row means making it current, so the user's place is saved here and
    // restored before the form opens.
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Nota_Fiscal->GotoBookmark(DBGrid1->SelectedRows[i]);
        f->notas.append({Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value(),
                         Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO")->Value()});
    }
    Q_Nota_Fiscal->GotoBookmark(atual);
    f->ShowModal();
}

// A seal typed on an existing note must not be one a printed note carries.
void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(TDataSet* d) {
    // A new FRIG or SOAP note takes its number again under the note table's
    // lock, so that two sessions never give one number twice.
    if (d->State() == dsInsert && DataModule_Library->Database1->InTransaction() &&
        FrigOuSoap(ramoDa(d->FieldByName("CODIGO_EMPRESA")->Value())))
        d->FieldByName("NOTA_SAIDA")->setValue(NumeroNotaNaGravacao(sessao(), d->FieldByName("SERIE")->AsString()));
    // The seal is checked when an existing row is edited in a company that uses seals; new rows
    // pass without this check.
    if (!tela_.utilizaSeloFiscal || d->State() != dsEdit) return;
    try {
        VerificaSeloFiscal(sessao(), d->FieldByName("SELO_FISCAL_NUMERO")->Value());
    } catch (const RecusaNotaRomaneio& r) {
        MessageDlg(r.mensagem, mtInformation, mbOK);
        // The reason is already on screen, so the silent EAbort stops the Post without a second
        // message. The row stays in edit and the seal can be corrected.
        throw EAbort();
    }
}

// A row posted in the grid is written at once; inside an editor's save the
// editor's transaction writes it.
void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(TDataSet*) {
    TDatabase* db = DataModule_Library->Database1;
    // An open transaction means that an editor is saving, and committing here would end its work
    // halfway.
    if (db->InTransaction()) return;
    db->StartTransaction();
    try {
        Q_Nota_Fiscal->ApplyUpdates();
        db->Commit();
    } catch (...) {
        // Undoes a partly applied batch and passes the error on. CommitUpdates is then not
        // reached, so the pending changes remain in the cache.
        db->Rollback();
        throw;
    }
    // Clears the cache after the commit has succeeded; clearing it earlier would lose the changes
    // if the commit failed.
    Q_Nota_Fiscal->CommitUpdates();
}

// Rows are added by "&Adiciona" only.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeInsert(TDataSet*) {
    // novo_registro is 1 just while B_AdicionaClick runs, so an insert started from the grid
    // itself, such as moving past the last row, is silently dropped.
    if (novo_registro != 1) throw EAbort();
}

// Fills the defaults of a new note from the shipment and the company parameters, with situation G
// and neither slip nor duplicate, before the editor shows the row.
void TF_Nota_Faturada::Q_Nota_FiscalNewRecord(TDataSet* d) {
    const ContextoRomaneio& c = ctx();
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(ProximaSequencia("KARVO_MAT.SQ_NOTA_SAIDA"));
    d->FieldByName("SEQUENCIAL_ROMANEIO")->setValue(c.SEQUENCIAL_ROMANEIO);
    d->FieldByName("CODIGO_EMPRESA")->setValue(c.CODIGO_EMPRESA);
    d->FieldByName("TIPO_FRETE")->setValue("C");
    d->FieldByName("ESPECIE")->setValue("NF");
    const QString serie = Q_Parametros->Active() && !Q_Parametros->Eof() ? Q_Parametros->FieldByName("SERIE")->AsString()
                                                                         : QString();
    // A missing series is stored as null rather than as an empty text.
    d->FieldByName("SERIE")->setValue(serie.isEmpty() ? QVariant() : QVariant(serie));
    d->FieldByName("FRETE")->setValue(0);
    d->FieldByName("SITUACAO")->setValue("G");
    d->FieldByName("BOLETO")->setValue(QString::fromUtf8("Não"));
    d->FieldByName("DUPLICATA")->setValue(QString::fromUtf8("Não"));
    const QDate hoje = hostdb::clock::today();
    // An invalid QTime together with a valid date gives midnight, so both dates are stored without
    // a time of day.
    d->FieldByName("DATA_EMISSAO")->setValue(QDateTime(hoje, QTime()));
    d->FieldByName("DATA_SAIDA")->setValue(QDateTime(hoje, QTime()));
    d->FieldByName("ALIQUOTA_FRETE")->setValue(0);
    if (FrigOuSoap(ramoDa(c.CODIGO_EMPRESA))) {
        // This number is provisional and serves to show something in the editor.
        // Q_Nota_FiscalBeforePost fetches it again when the row is saved, as another session may
        // have used it meanwhile.
        d->FieldByName("NOTA_SAIDA")->setValue(ProximoNumeroNota(sessao(), serie));
        d->FieldByName("SEQUENCIAL_TRANSPORTADORA")
            ->setValue(sessao().scalar("SELECT SEQUENCIAL_TRANSPORTADORA FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                       {{"E", c.CODIGO_EMPRESA}}));
        d->FieldByName("ESPECIE_VOLUMES")->setValue("CARNE BOVINA");
    }
    DBGrid1->Columns[10]->setWidth(tela_.utilizaSeloFiscal ? 70 : 0);
    if (tela_.utilizaSeloFiscal) d->FieldByName("SELO_FISCAL_NUMERO")->setEditMask("0000000 0");
}

void TF_Nota_Faturada::B_AdicionaClick(QObject*) {
    registraAuditoria(QString::fromUtf8("(Inclusão) - Usuário: ") + UsuarioAtual() + " - Data: " + dataServidor(),
                      "insert");
    // Opens the gate in Q_Nota_FiscalBeforeInsert, so it has to come before NovoRegistro. The
    // guard below closes it again even if the editor throws.
    novo_registro = 1;
    struct Zera {
        TF_Nota_Faturada* l;
        ~Zera() { l->novo_registro = 0; }
    } zera{this};
    F_Faturamento_Nota_Saida->NovoRegistro(Q_Nota_Fiscal);
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    CalculaPeso();
}

void TF_Nota_Faturada::B_ModificaClick(QObject*) {
    if (Q_Nota_Fiscal->IsEmpty()) return;
    registraAuditoria(QString::fromUtf8("(Alteração) - Nota Saída: ") + Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")->AsString() +
                          " - Valor Total: " + Q_Nota_Fiscal->FieldByName("VALOR_TOTAL")->AsString() +
                          QString::fromUtf8(" - Usuário: ") + UsuarioAtual() + " - Data: " + dataServidor(),
                      "update");
    F_Faturamento_Nota_Saida->AlteraRegistro(Q_Nota_Fiscal);
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    // Comes after Ativa_Query because reloading sets the button again from acoes_. It reads ctx()
    // directly, so a block raised during the edit counts at once, while tela_ holds the value
    // copied in FormShow.
    if (FrigOuSoap(ramoDa(ctx().CODIGO_EMPRESA)) && ctx().bloqueia_inclusao) B_Adiciona->setEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::B_DesfazerClick(QObject*) {
    if (MessageDlg("Deseja desfazer faturamento?", mtConfirmation, mbYesNo) != mrYes) return;
    DesfazerFaturamento(sessao(), ctx().SEQUENCIAL_ROMANEIO, Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO")->Value());
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    // The footer quantity comes from the current row's LINHA, so the cursor goes to the last row
    // before the footer is written again.
    Q_Nota_Fiscal->Last();
    mostraRodape();
    CalculaPeso();
}

void TF_Nota_Faturada::B_Seleciona_TodosClick(QObject*) {
    // Selecting works on the current row, so the loop has to visit them all; disabling the
    // controls avoids a redraw at each step. The cursor ends on the first note, not on the one the
    // user had.
    Q_Nota_Fiscal->DisableControls();
    for (Q_Nota_Fiscal->First(); !Q_Nota_Fiscal->Eof(); Q_Nota_Fiscal->Next())
        DBGrid1->SelectedRows.setCurrentRowSelected(true);
    Q_Nota_Fiscal->First();
    Q_Nota_Fiscal->EnableControls();
}

void TF_Nota_Faturada::B_Alterar_VolumesClick(QObject*) {
    // The dialog is shared through a global pointer, so its data source is pointed at this list
    // before editing. It then changes the very rows the grid shows.
    F_Nota_Faturada_Volumes->DS_MainTable->setDataSet(Q_Nota_Fiscal);
    F_Nota_Faturada_Volumes->AlteraRegistro(Q_Nota_Fiscal);
}

void TF_Nota_Faturada::B_Alterar_ObsClick(QObject*) {
    TF_AtualizaObservacaoNota* d = TForm::Create<TF_AtualizaObservacaoNota>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    d->ShowModal();
}

void TF_Nota_Faturada::B_Liberar_NotasClick(QObject*) {
    if (!DBGrid1->SelectedRows.CurrentRowSelected()) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    // Empties IN list 0 so that keys from an earlier use do not mix with this selection.
    // LiberaNotas receives nothing but the session, so the selected notes have to reach it through
    // this list.
    LimpaClausulaIn(0);
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Nota_Fiscal->GotoBookmark(DBGrid1->SelectedRows[i]);
        InsereClausulaIn(0, Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
    }
    // The cursor goes back before the question, so a user who answers No still finds the same
    // note.
    Q_Nota_Fiscal->GotoBookmark(atual);
    if (MessageDlg(QString::fromUtf8("Deseja liberar as Notas Selecionadas para uma nova impressão? "), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // Runs only after the user confirms. The list is then reloaded, so the rows show their new
    // situation and the buttons follow it.
    LiberaNotas(sessao());
    MessageDlg(QString::fromUtf8("Processo concluído com sucesso!"), mtInformation, mbOK);
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
}

void TF_Nota_Faturada::B_ExcluirClick(QObject*) {
    registraAuditoria(QString::fromUtf8("(Exclusão) - Nota Saída: ") + Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")->AsString() +
                          QString::fromUtf8(" - Usuário: ") + UsuarioAtual() + " - Data: " + dataServidor(),
                      "delete");
    // The key and the branch are copied now, because they are needed while the row is being
    // deleted, when it may no longer be the current one.
    const QVariant nota = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    numero_nota = nota.toDouble();
    const QString ramo = ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value());
    // FRIG and SOAP refuse to delete a note whose titles have been received. The test runs before
    // the editor starts, so a refusal leaves the note untouched.
    if (FrigOuSoap(ramo)) {
        try {
            VerificaTitulosRecebidos(sessao(), nota);
        } catch (const RecusaNotaRomaneio& r) {
            MessageDlg(r.mensagem, mtInformation, mbOK);
            return;
        }
    }
    // The note's own rows go in the delete's transaction, after its row.
    TF_Faturamento_Nota_Saida* e = F_Faturamento_Nota_Saida;
    const ContextoRomaneio c = ctx();
    // The lambda captures copies, since it runs later from inside the editor. Only type 1 removes
    // the note's dependent rows; other commits pass through without effect.
    e->OnCommit = [c, nota, ramo](int tipo) {
        if (tipo == 1) ExclusaoNota(sessao(), c, nota, ramo);
    };
    // The editor form is shared with adding and modifying. Without this reset a later commit of
    // type 1 would run with this note's key again, so the callback is emptied even after an
    // exception.
    struct Restaura {
        TF_Faturamento_Nota_Saida* e;
        ~Restaura() { e->OnCommit = [](int) {}; }
    } restaura{e};
    try {
        e->ExcluiRegistro(Q_Nota_Fiscal);
    } catch (const RecusaNotaRomaneio& r) {
        MessageDlg(r.mensagem, mtInformation, mbOK);
    }
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    CalculaPeso();
}

void TF_Nota_Faturada::B_CancelaClick(QObject*) {
    // When all three settings are 1, cancelling belongs to the external issuer, so the method ends
    // before anything is logged or opened.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        MessageDlg(QString::fromUtf8("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Karvo."),
                   mtInformation, mbOK);
        return;
    }
    registraAuditoria(QString::fromUtf8("(Cancelamento) - Nota Saída: ") +
                          Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")->AsString() + QString::fromUtf8(" - Usuário: ") +
                          UsuarioAtual() + " - Data: " + dataServidor(),
                      "update");
    TF_Nota_Fiscal_Cancela* d = TForm::Create<TF_Nota_Fiscal_Cancela>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    d->ShowModal();
    // Reloads whatever the dialog's result was, since its outcome is not checked here; the totals
    // and weight follow the notes still counted.
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
    CalculaPeso();
}
