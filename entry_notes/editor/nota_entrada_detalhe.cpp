/*
 * Builds the entry-note detail form in code and drives it over the record it shares with the list
 * form. The constructor creates pages, queries and handlers; FormShow then loads the note's
 * company settings, opens the sub-record queries and decides what is visible, locked or read-only.
 * A look-up writes a code into the record and fires that field's exit handler, which fetches the
 * description and may refuse the value by raising an abort. Saving goes through GravaNota, which
 * stores the header, runs the tax routine on the stored row and writes the header again in one
 * transaction. Most handlers write fields only while the record is in edit or insert state.
 */
#include "entry_notes/editor/nota_entrada_detalhe.h"

#include "entry_notes/due_dates/vencimentos_editor.h"
#include "entry_notes/settlements/acertos_nota.h"
#include "entry_notes/list/nota_entrada.h"
#include "packages/karvo_mat/nota_entrada_regras.h"
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <stdexcept>

TF_NotaEntradaDetalhe* F_NotaEntradaDetalhe = nullptr;

namespace {

// Statements sent through this session run on Database1, the same database whose transaction
// GravaNota opens, so the tax routine called there sees the header row just written and is rolled
// back with it.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// A plain query for reading: unlike consultaCache it turns on no cached updates, so it suits lists
// and parameter rows but not rows edited in place.
TQuery* consulta(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// The data source and the grid belong to the page and go with it, while the query keeps its own
// owner. The stretch of 1 lets the grid take the height that bars and fields leave free.
TDBGrid* grade(QWidget* page, QVBoxLayout* v, const char* name, TQuery* q) {
    auto* ds = new TDataSource(page);
    ds->setDataSet(q);
    auto* g = new TDBGrid(page);
    g->setObjectName(name);
    g->setReadOnly(true);
    g->setDataSource(ds);
    v->addWidget(g, 1);
    return g;
}

// A tool bar of buttons whose actions come with their own screens.
void barraDesligada(QWidget* page, QVBoxLayout* v, std::initializer_list<std::pair<TSpeedButton**, const char*>> bs,
                    std::initializer_list<const char*> captions) {
    auto* bar = new TToolBar(page);
    // Captions are read in step with the buttons, one for each, so the caption list must be at
    // least as long as the button list; a shorter one would be read past its end.
    auto c = captions.begin();
    for (auto [b, name] : bs) {
        *b = fw::speedButton(bar, name, QString::fromUtf8(*c++), QStyle::SP_FileIcon);
        (*b)->setEnabled(false);
    }
    v->addWidget(bar);
}

}  // namespace

// The order of the steps matters: look-up buttons must exist before they are handed to liga, and
// the item and tax queries before the grids that show them. Nothing here reads the note; that
// waits for FormShow.
TF_NotaEntradaDetalhe::TF_NotaEntradaDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_NotaEntradaDetalhe");
    setCaption("Detalhes da Nota Fiscal de Entrada");
    // The header controls bind to the list form's main table source. Without a list form the
    // source is null and they stay unbound.
    TDataSource* ds = F_NotaEntrada ? F_NotaEntrada->DS_MainTable : nullptr;

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    // Takes the member by reference, so the same call creates the sheet and fills the pointer. The
    // order of the calls is the order of the tabs.
    auto pagina = [&](TTabSheet*& p, const char* name, const char* caption) {
        p = new TTabSheet(PageControl1, QString::fromUtf8(caption));
        p->setObjectName(name);
    };
    pagina(TabSheet1, "TabSheet1", "Corpo da Nota");
    pagina(TabSheet2, "TabSheet2", "Itens");
    // Two pages carry the same caption on purpose of use: FormShow shows TabSheet2 for service
    // notes and TabSheet5 for the others, so the user sees one item page at a time.
    pagina(TabSheet5, "TabSheet5", "Itens");
    pagina(TabSheet3, "TabSheet3", "Tributação ICMS/IPI");
    pagina(TabSheet4, "TabSheet4", "Outras Tributações");
    pagina(TabSheet6, "TabSheet6", "Acerto");

    // The header.
    auto* corpo = new QVBoxLayout(TabSheet1);
    Label_Empresa = fw::label(TabSheet1, "Label_Empresa", "");
    QFont negrito = Label_Empresa->font();
    negrito.setBold(true);
    Label_Empresa->setFont(negrito);
    corpo->addWidget(Label_Empresa);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    corpo->addLayout(g);
    // A cursor into the grid, shared by the helpers below: each places its widget at this cell and
    // moves the column on. In the first row the supplier label and edit take columns 0 and 1, the
    // button 2, the name 3 to 6 and the CGC 7 to 8, leaving the cursor at 9.
    int linha = 0, coluna = 0;
    // Takes 1 + largura columns: the label, then the edit. The label is named "Label_" plus the
    // edit's name, and FormShow relies on that to find and hide it, as with
    // Label_DBEdit_Documento.
    auto edit = [&](TDBEdit*& e, const char* name, const char* caption, const char* field, int largura = 1) {
        g->addWidget(fw::label(TabSheet1, (QByteArray("Label_") + name).constData(), caption), linha, coluna);
        e = new TDBEdit(TabSheet1);
        e->setObjectName(name);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(field));
        g->addWidget(e, linha, coluna + 1, 1, largura);
        coluna += 1 + largura;
        return e;
    };
    // Shows a description held in the note's own dataset. It is read-only and skipped by the tab
    // key, because the exit handlers of the code fields fill these columns.
    auto descricao = [&](const char* name, const char* field, int largura) {
        auto* e = new TDBEdit(TabSheet1);
        e->setObjectName(name);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(field));
        e->setReadOnly(true);
        e->setTabStop(false);
        e->setColor(clMenu);
        g->addWidget(e, linha, coluna, 1, largura);
        coluna += largura;
        return e;
    };
    // Each button sits in a tool bar of its own named "Bar_" plus the button's name. FormShow
    // hides the bar together with the button, or an empty bar would stay in the grid.
    auto botao = [&](TSpeedButton*& b, const char* name, const char* hint) {
        auto* bar = new TToolBar(TabSheet1);
        bar->setObjectName((QByteArray("Bar_") + name).constData());
        b = fw::speedButton(bar, name, QString(), QStyle::SP_FileDialogContentsView);
        b->setToolTip(QString::fromUtf8(hint));
        g->addWidget(bar, linha, coluna++);
    };
    auto proxima = [&] {
        ++linha;
        coluna = 0;
    };
    edit(DBEdit1, "DBEdit1", "Fornecedor", "CODIGO_FORNECEDOR");
    botao(SpeedButton8, "SpeedButton8", "Consulta Fornecedor");
    descricao("DBEdit_RazaoSocial", "RAZAO_SOCIAL_FORNECEDOR", 4);
    descricao("DBEdit_Cgc", "CGC_FORNECEDOR", 2);
    proxima();
    edit(DBEdit3, "DBEdit3", "Espécie", "ESPECIE");
    edit(DBEdit4, "DBEdit4", "Série", "SERIE");
    edit(DBEdit25, "DBEdit25", "Nota", "NOTA_ENTRADA");
    edit(DBEdit_Documento, "DBEdit_Documento", "Documento", "DOCUMENTO");
    Label_Complemento = fw::label(TabSheet1, "Label_Complemento", "a");
    g->addWidget(Label_Complemento, linha, coluna++);
    DBEdit_NumeroComplemento = new TDBEdit(TabSheet1);
    DBEdit_NumeroComplemento->setObjectName("DBEdit_NumeroComplemento");
    DBEdit_NumeroComplemento->setDataSource(ds);
    DBEdit_NumeroComplemento->setDataField("NUMERO_COMPLEMENTO");
    g->addWidget(DBEdit_NumeroComplemento, linha, coluna++);
    proxima();
    auto data = [&](TDBDateEdit*& e, const char* name, const char* caption, const char* field) {
        g->addWidget(fw::label(TabSheet1, (QByteArray("Label_") + name).constData(), caption), linha, coluna++);
        e = new TDBDateEdit(TabSheet1);
        e->setObjectName(name);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(field));
        e->setMinimumWidth(120);
        g->addWidget(e, linha, coluna++);
    };
    data(DBDateEdit1, "DBDateEdit1", "Emissão", "DATA_EMISSAO");
    data(DBDateEdit2, "DBDateEdit2", "Entrada", "DATA_ENTRADA");
    edit(DBEdit2, "DBEdit2", "Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA");
    botao(SpeedButton1, "SpeedButton1", "Consulta Categoria Entrada");
    descricao("DBEdit_Categoria", "NOME_CATEGORIA", 3);
    proxima();
    edit(DBEdit35, "DBEdit35", "Moeda", "CODIGO_INDICE");
    botao(b_moeda, "b_moeda", "Consulta Moeda");
    descricao("DBEdit_Indice", "DESCRICAO_INDICE", 2);
    edit(DBEdit34, "DBEdit34", "Ordem Compra", "ID_ORDEM_COMPRA_GADO");
    botao(b_ordem_compra, "b_ordem_compra", "Consulta Ordem de Compra");
    descricao("DBEdit_Pecuarista", "NOME_PECUARISTA_ORDEM_COMPRA", 2);
    proxima();
    edit(DBEdit11, "DBEdit11", "Empenho", "CODIGO_EMPENHO");
    // edit does not hand back its label, so it is taken from column 0 of the current row. This
    // holds as long as DBEdit11 is the first field of its row; anything but a label there gives
    // null, which FormShow checks before it changes the caption.
    Label_Empenho = qobject_cast<TLabel*>(g->itemAtPosition(linha, 0)->widget());
    botao(SpeedButton3, "SpeedButton3", "Consulta Empenho");
    descricao("DBEdit_Empenho", "DESCRICAO_EMPENHO", 2);
    edit(DBEdit12, "DBEdit12", "Objeto Custo", "CODIGO_OBJETO_CUSTO");
    botao(SpeedButton2, "SpeedButton2", "Consulta Objeto de Custo");
    descricao("DBEdit_ObjetoCusto", "DESCRICAO_OBJETO_CUSTO", 2);
    proxima();
    edit(DBEdit28, "DBEdit28", "Propriedade", "ID_PROPRIEDADE_RURAL");
    botao(SpeedButton5, "SpeedButton5", "Consulta Propriedade Rural");
    descricao("DBEdit_Propriedade", "Propriedade Rural", 2);
    edit(DBEdit27, "DBEdit27", "Transportadora", "SEQUENCIAL_TRANSPORTADORA");
    botao(SpeedButton4, "SpeedButton4", "Consulta Transportadora");
    descricao("DBEdit_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 2);
    proxima();
    // One local pointer is reused for edits that need no member. They live on as children of the
    // page and can still be found by object name.
    TDBEdit* e = nullptr;
    edit(DBEdit_Placa, "DBEdit_Placa", "Placa", "PLACA_VEICULO");
    edit(e, "DBEdit_UFPlaca", "UF Placa", "UF_PLACA");
    edit(e, "DBEdit_TipoFrete", "Frete", "TIPO_FRETE");
    edit(e, "DBEdit_EspecieVolumes", "Volumes", "ESPECIE_VOLUMES");
    edit(e, "DBEdit_PesoBruto", "Peso Bruto", "PESO_BRUTO");
    edit(e, "DBEdit_PesoLiquido", "Peso Líquido", "PESO_LIQUIDO");
    proxima();
    // The note's values: typed, or computed from its items; the total follows them.
    edit(DBEdit5, "DBEdit5", "Total Produtos", "TOTAL_PRODUTOS");
    edit(DBEdit6, "DBEdit6", "Descontos", "DESCONTOS");
    edit(DBEdit7, "DBEdit7", "Valor Frete", "FRETE");
    edit(DBEdit8, "DBEdit8", "Despesas Acessórias", "DESPESAS_ACESSORIAS");
    edit(DBEdit_ValorIpi, "DBEdit_ValorIpi", "IPI", "VALOR_IPI");
    for (TDBEdit* v : {DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit_ValorIpi}) v->setAlignment(Qt::AlignRight);
    g->addWidget(fw::label(TabSheet1, "Label_DBEdit_ValorTotal", "Valor Total"), linha, coluna++);
    descricao("DBEdit_ValorTotal", "VALOR_TOTAL", 1)->setAlignment(Qt::AlignRight);
    // Runs after the last row, since columnCount covers just the cells filled so far; columns
    // added later would get no stretch.
    for (int c = 0; c < g->columnCount(); ++c) g->setColumnStretch(c, 1);

    auto* caixas = new QHBoxLayout;
    // These two boxes are not bound to a column. FormShow sets them from TIPO and TipoDevolucao
    // turns them back into its value.
    DBCheckBox2 = new TCheckBox(TabSheet1, QString::fromUtf8("Devolução"));
    DBCheckBox2->setObjectName("DBCheckBox2");
    DBCheckBox3 = new TCheckBox(TabSheet1, QString::fromUtf8("Condenação"));
    DBCheckBox3->setObjectName("DBCheckBox3");
    // Both boxes share one handler and pass themselves, so that it can tell which was clicked and
    // clear the other.
    DBCheckBox2->OnClick = [this](QObject*) { DBCheckBox2Click(DBCheckBox2); };
    DBCheckBox3->OnClick = [this](QObject*) { DBCheckBox2Click(DBCheckBox3); };
    DBCheckBox_BaseIcms = new TDBCheckBox(TabSheet1, QString::fromUtf8("Imprime Base ICMS p/ Tributação Outras"));
    DBCheckBox_BaseIcms->setObjectName("DBCheckBox_BaseIcms");
    DBCheckBox_BaseIcms->ValueChecked = "1";
    DBCheckBox_BaseIcms->ValueUnchecked = "0";
    DBCheckBox_BaseIcms->setDataSource(ds);
    DBCheckBox_BaseIcms->setDataField("IMPRESSAO_BASE_ICMS");
    // The box gets a panel of its own so that FormShow can show or hide it as a unit, depending on
    // whether the company uses NFe.
    Panel_PessoaJuridica = new TPanel(TabSheet1);
    Panel_PessoaJuridica->setObjectName("Panel_PessoaJuridica");
    Panel_PessoaJuridica->setBevelOuter(bvNone);
    DBCheckBox5 = new TDBCheckBox(Panel_PessoaJuridica, QString::fromUtf8("Acerto Pessoa Jurídica"));
    DBCheckBox5->setObjectName("DBCheckBox5");
    DBCheckBox5->ValueChecked = "1";
    DBCheckBox5->ValueUnchecked = "0";
    DBCheckBox5->setDataSource(ds);
    DBCheckBox5->setDataField("ACERTO_PESSOA_JURIDICA");
    DBCheckBox5->OnClick = [this](QObject*) { DBCheckBox5Click(); };
    (new QHBoxLayout(Panel_PessoaJuridica))->addWidget(DBCheckBox5);
    caixas->addWidget(DBCheckBox2);
    caixas->addWidget(DBCheckBox3);
    caixas->addWidget(DBCheckBox_BaseIcms);
    caixas->addWidget(Panel_PessoaJuridica);
    caixas->addStretch(1);
    corpo->addLayout(caixas);

    auto* baixo = new QHBoxLayout;
    // Creates a titled box with a memo inside and fills both members. The title is left blank
    // here, because FormShow picks the wording by the company's NFe setting.
    auto memo = [&](TGroupBox*& box, TDBMemo*& m, const char* boxName, const char* name, const char* field) {
        box = new TGroupBox(TabSheet1);
        box->setObjectName(boxName);
        m = new TDBMemo(box);
        m->setObjectName(name);
        m->setDataSource(ds);
        m->setDataField(field);
        // Enter neither breaks the line nor moves on.
        m->OnKeyPress = [](QObject*, QChar& k) {
            if (k == QLatin1Char('\r')) k = QChar();
        };
        (new QVBoxLayout(box))->addWidget(m);
        baixo->addWidget(box, 1);
    };
    memo(GroupBox_Obs1, DBMemo1, "GroupBox_Obs1", "DBMemo1", "OBSERVACOES");
    memo(GroupBox_Obs2, DBMemo2, "GroupBox_Obs2", "DBMemo2", "OBSERVACOES_ADICIONAIS");
    GroupBox_INAC = new TGroupBox(TabSheet1, QString::fromUtf8("Integração INAC"));
    GroupBox_INAC->setObjectName("GroupBox_INAC");
    {
        auto* l = new QGridLayout(GroupBox_INAC);
        auto* lote = new TDBEdit(GroupBox_INAC);
        lote->setObjectName("DBEdit_NumeroLote");
        lote->setDataSource(ds);
        lote->setDataField("NUMERO_LOTE");
        l->addWidget(fw::label(GroupBox_INAC, "Label_Lote", "Lote"), 0, 0);
        l->addWidget(lote, 0, 1);
        DBEdit37 = new TDBEdit(GroupBox_INAC);
        DBEdit37->setObjectName("DBEdit37");
        DBEdit37->setDataSource(ds);
        DBEdit37->setDataField("CODIGO_CONDICAO_PAGAMENTO");
        l->addWidget(fw::label(GroupBox_INAC, "Label_Condicao", "Condição Pagamento"), 1, 0);
        l->addWidget(DBEdit37, 1, 1);
        auto* bar = new TToolBar(GroupBox_INAC);
        SpeedButton28 = fw::speedButton(bar, "SpeedButton28", QString(), QStyle::SP_FileDialogContentsView);
        l->addWidget(bar, 1, 2);
        auto* d = new TDBEdit(GroupBox_INAC);
        d->setObjectName("DBEdit_Condicao");
        d->setDataSource(ds);
        d->setDataField("DESC_CONDICAO_PAGAMENTO");
        d->setReadOnly(true);
        d->setColor(clMenu);
        l->addWidget(d, 1, 3);
    }
    baixo->addWidget(GroupBox_INAC);
    corpo->addLayout(baixo, 1);

    // Due dates of the note.
    Q_Titulo_Pagar = consulta(this, "Q_Titulo_Pagar", "");
    barraDesligada(TabSheet1, corpo, {{&SpeedButton24, "SpeedButton24"}, {&SpeedButton25, "SpeedButton25"}},
                   {"Promissória", "Promissória Resumida"});
    DBGrid2 = grade(TabSheet1, corpo, "DBGrid2", Q_Titulo_Pagar);
    DBGrid2->setMaximumHeight(140);
    Vencimentos = new TVencimentosNota(this);

    // The aba calls further down receive Q_ItemNota, Q_ItemEspecieNota, Q_Tributacao and
    // Q_Outra_Tributacao as plain pointers, so these must be set before that point; setting them
    // later would leave the grids without a dataset.
    montaItens();
    montaTributos();
    Q_Acerto = consulta(this, "Q_Acerto",
                        "SELECT /*3337*/ A.ID_ACERTO \"Acerto\", A.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", "
                        "A.DATA_ACERTO \"Data\", A.ENCERRADO FROM KARVO_PEC.ACERTO A "
                        "WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY A.ID_ACERTO");
    // An aggregate without GROUP BY returns one row even for a note with no settlement, and NVL
    // makes that row 0. FormShow can therefore read ENCERRADO without testing for an empty result.
    // With settlements marked 0 and 1 the answer is 1: one closed settlement is enough.
    Q_Consulta_Acerto = consulta(this, "Q_Consulta_Acerto",
                                 "SELECT /*3337*/ NVL(MAX(ENCERRADO), 0) ENCERRADO FROM KARVO_PEC.ACERTO "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // One row of settings for the company, or none; the code that reads CONTROLA_NUMERACAO_NOTA
    // tests IsEmpty first.
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*3337*/ * FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    // Fills a page with a button bar and a grid. An empty button list gives a page with the grid
    // alone, as for the settlements.
    auto aba = [&](TTabSheet* p, std::initializer_list<std::pair<TSpeedButton**, const char*>> bs,
                   std::initializer_list<const char*> captions, const char* gridName, TQuery* q) {
        auto* v = new QVBoxLayout(p);
        if (bs.size()) barraDesligada(p, v, bs, captions);
        return grade(p, v, gridName, q);
    };
    DBGrid3 = aba(TabSheet2, {{&SpeedButton13, "SpeedButton13"}, {&SpeedButton14, "SpeedButton14"}, {&SpeedButton15, "SpeedButton15"}},
                  {"Inclui Item Nota", "Modifica Item Nota", "Exclui Item Nota"}, "DBGrid3", Q_ItemNota);
    DBGrid1 = aba(TabSheet5, {{&SpeedButton6, "SpeedButton6"}, {&SpeedButton9, "SpeedButton9"}, {&SpeedButton23, "SpeedButton23"}},
                  {"Inclui Item Nota", "Modifica Item Nota", "Exclui Item Nota"}, "DBGrid1", Q_ItemEspecieNota);
    DBGrid4 = aba(TabSheet3,
                  {{&SpeedButton16, "SpeedButton16"}, {&SpeedButton17, "SpeedButton17"},
                   {&SpeedButton18, "SpeedButton18"}, {&SpeedButton19, "SpeedButton19"}},
                  {"Adiciona", "Modifica", "Exclui", "E&xecuta"}, "DBGrid4", Q_Tributacao);
    DBGrid5 = aba(TabSheet4,
                  {{&SpeedButton20, "SpeedButton20"}, {&SpeedButton21, "SpeedButton21"}, {&SpeedButton22, "SpeedButton22"},
                   {&SpeedButton27, "SpeedButton27"}},
                  {"Adiciona", "Modifica", "Exclui", "Uruguai"}, "DBGrid5", Q_Outra_Tributacao);
    DBGrid6 = aba(TabSheet6, {}, {}, "DBGrid6", Q_Acerto);
    Acertos = new TAcertosNota(this);

    fw::layoutOf(this)->addWidget(PageControl1, 1);

    // Look-ups and exits of the coded fields.
    auto liga = [this](TDBEdit* e, TSpeedButton* b, void (TF_NotaEntradaDetalhe::*saida)()) {
        // The member pointer may be null for a field with a look-up but no exit check, and the
        // button may be null for a field without a look-up, such as the series.
        if (saida) e->OnExit = [this, saida](QObject*) { (this->*saida)(); };
        if (b)
            e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
                // F3 does what the button does and obeys its enabled state, so disabling the
                // button locks the keyboard way too.
                if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
            };
    };
    // The button pointers are copied into the handlers here, so each button must already exist.
    // The exit handlers set here are also the ones pesquisa fires after a choice.
    liga(DBEdit1, SpeedButton8, &TF_NotaEntradaDetalhe::DBEdit1Exit);
    liga(DBEdit2, SpeedButton1, &TF_NotaEntradaDetalhe::DBEdit2Exit);
    liga(DBEdit3, nullptr, &TF_NotaEntradaDetalhe::DBEdit3Exit);
    // Species and series share one handler, since the note number depends on the pair.
    liga(DBEdit4, nullptr, &TF_NotaEntradaDetalhe::DBEdit3Exit);
    liga(DBEdit11, SpeedButton3, &TF_NotaEntradaDetalhe::DBEdit11Exit);
    liga(DBEdit12, SpeedButton2, &TF_NotaEntradaDetalhe::DBEdit12Exit);
    liga(DBEdit25, nullptr, &TF_NotaEntradaDetalhe::DBEdit25Exit);
    liga(DBEdit27, SpeedButton4, &TF_NotaEntradaDetalhe::DBEdit27Exit);
    liga(DBEdit28, SpeedButton5, &TF_NotaEntradaDetalhe::DBEdit28Exit);
    liga(DBEdit34, b_ordem_compra, &TF_NotaEntradaDetalhe::DBEdit34Exit);
    liga(DBEdit35, b_moeda, &TF_NotaEntradaDetalhe::DBEdit35Exit);
    liga(DBEdit37, SpeedButton28, &TF_NotaEntradaDetalhe::DBEdit37Exit);
    SpeedButton8->OnClick = [this](QObject*) {
        pesquisa(SpeedButton8, DBEdit1,
                 "SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\", "
                 "E.NOME \"Fantasia\" FROM KARVO_MAT.FORNECEDOR F, KARVO_VEN.ENTIDADE E "
                 "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE",
                 2, true, 1, 1);
    };
    SpeedButton1->OnClick = [this](QObject*) {
        pesquisa(SpeedButton1, DBEdit2,
                 "SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" "
                 "FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1",
                 2, false, 1, 1);
    };
    SpeedButton3->OnClick = [this](QObject*) {
        QString sql = "SELECT G.CODIGO_EMPENHO \"Código\", G.DESCRICAO \"Descrição\" FROM KARVO_GER.EMPENHO G";
        // With a unified chart of accounts the list keeps accounts that have no child accounts and
        // belong to the note's company or to one linked to it through FILIAL. Both %1 marks are
        // replaced by the single arg call.
        if (F_NotaEntrada && F_NotaEntrada->plano_contas_unificado == 1)
            sql += QStringLiteral(
                       " WHERE EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = G.CODIGO_EMPENHO "
                       "AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                       "KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1)) "
                       "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)")
                       .arg(campo("CODIGO_EMPRESA")->AsInteger());
        pesquisa(SpeedButton3, DBEdit11, sql, 1, true, 1, 1);
    };
    SpeedButton2->OnClick = [this](QObject*) {
        pesquisa(SpeedButton2, DBEdit12,
                 "SELECT DESCRICAO \"Descrição\", CODIGO_OBJETO_CUSTO \"Código\" FROM KARVO_GER.OBJETO_CUSTO "
                 "WHERE ATIVO = 1",
                 2, true, 1, 1);
    };
    SpeedButton4->OnClick = [this](QObject*) {
        pesquisa(SpeedButton4, DBEdit27,
                 "SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\" "
                 "FROM KARVO_VEN.TRANSPORTADORA T, KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = T.ID_ENTIDADE",
                 1, true, 2, 1);
    };
    SpeedButton5->OnClick = [this](QObject*) {
        // The id goes through qint64 because QString::arg writes a double with six significant
        // digits: 1234567 would enter the SQL as 1.23457e+06.
        pesquisa(SpeedButton5, DBEdit28,
                 QStringLiteral("SELECT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", "
                                "P.INSCRICAO_ESTADUAL \"Inscrição\", P.CEP \"Cep\", P.CNPJ_PROPRIEDADE "
                                "\"CNPJ Propriedade\" FROM KARVO_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = %1")
                     .arg(qint64(campo("ID_ENTIDADE")->AsFloat())),
                 1, true, 2, 3);
    };
    b_ordem_compra->OnClick = [this](QObject*) {
        // The left join keeps orders without an owner, and NVL keeps orders with no SITUACAO,
        // which a bare comparison with 'CA' would drop.
        QString sql = "SELECT O.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", E.NOME \"Pecuarista\" "
                      "FROM KARVO_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KARVO_VEN.ENTIDADE E "
                      "ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO WHERE NVL(O.SITUACAO, ' ') <> 'CA'";
        // Once a supplier is chosen the list narrows to that supplier's orders, and the condition
        // on E also removes orders without an owner. With no supplier yet, orders of all owners
        // are offered.
        if (!campo("CODIGO_FORNECEDOR")->IsNull())
            sql += QStringLiteral(" AND E.CODIGO_ENTIDADE = %1").arg(qint64(campo("CODIGO_FORNECEDOR")->AsFloat()));
        pesquisa(b_ordem_compra, DBEdit34, sql, 1, false, 1, 1);
    };
    b_moeda->OnClick = [this](QObject*) {
        pesquisa(b_moeda, DBEdit35, "SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KARVO_FIN.INDICE", 2,
                 false, 1, 1);
    };
    SpeedButton28->OnClick = [this](QObject*) {
        pesquisa(SpeedButton28, DBEdit37,
                 "SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM KARVO_VEN.CONDICAO_PAGAMENTO",
                 2, false, 1, 1);
    };
    PageControl1->OnChange = [this](QObject*) { PageControl1Change(); };
    // Comes near the end, when the pages, grids, buttons and queries of the items and taxes exist.
    ligaItensETributos();
    FirstTabField = DBEdit1;
    resize(1180, 760);
}

TF_NotaEntradaDetalhe::~TF_NotaEntradaDetalhe() {
    // The global pointer is cleared only if it names this form, so destroying one instance does
    // not drop the pointer to another.
    if (F_NotaEntradaDetalhe == this) F_NotaEntradaDetalhe = nullptr;
}

// Needs MainTable to be set. Where a column may be absent, FormShow uses FindField and tests the
// result instead.
TField* TF_NotaEntradaDetalhe::campo(const char* nome) const { return MainTable->FieldByName(nome); }

// False also when there is no main table, so handlers can ask it first. Field writes depend on it:
// a dataset takes new values only in edit or insert state.
bool TF_NotaEntradaDetalhe::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Without a list form the note counts as a service note. The answer chooses the visible item page
// in FormShow and the tax routine in GravaNota.
bool TF_NotaEntradaDetalhe::servico() const { return !F_NotaEntrada || F_NotaEntrada->RadioButton1->isChecked(); }

// Closing first makes the query run again with the current note's values. Parameters a query lacks
// are skipped, so one method serves them all: Q_Parametros takes just CODIGO_EMPRESA, Q_Acerto
// just the note. EMPRESA and CODIGO_EMPRESA both receive the note's company.
void TF_NotaEntradaDetalhe::abre(TQuery* q) {
    q->Close();
    if (TParam* p = q->Params().FindParam("SEQUENCIAL_NOTA_ENTRADA")) p->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    if (TParam* p = q->Params().FindParam("EMPRESA")) p->setValue(campo("CODIGO_EMPRESA")->Value());
    if (TParam* p = q->Params().FindParam("CODIGO_EMPRESA")) p->setValue(campo("CODIGO_EMPRESA")->Value());
    q->Open();
}

// Does not return to its caller: Abort raises the silent EAbort, which stops the running action
// after the user has read the message. The focus is set before that, and a hidden control is
// skipped. Callers holding an open statement release it first where they can.
void TF_NotaEntradaDetalhe::recusa(const QString& texto, int tipo, QWidget* foco) {
    MessageDlg(texto, TMsgDlgType(tipo), mbOK);
    if (foco && foco->isVisible()) foco->setFocus();
    Abort();
}

// The calls in the constructor pass as resultado the position, counted from 1, of the code column
// in their SELECT: 2 for "Descrição, Código", 1 for "Código, Descrição". Changing a column order
// means changing this number too. palavras chooses between the shared search helper and a dialog
// created here.
void TF_NotaEntradaDetalhe::pesquisa(TSpeedButton* botao, TDBEdit* edit, const QString& sql, int resultado,
                                     bool palavras, int campoPadrao, int operador) {
    if (!botao->isEnabled()) return;
    if (edit->isVisible()) edit->setFocus();
    QVariant valor;
    if (palavras) {
        valor = fw::pesquisaGlobal5(this, sql, resultado, campoPadrao, operador);
    } else {
        // The dialog is freed on both ways out; an exception from Open is passed on after that.
        auto* dialogo = TForm::Create<TF_PesquisaGlobal5>(this);
        try {
            valor = dialogo->Open(sql, resultado, campoPadrao, operador, pgSingle);
        } catch (...) {
            dialogo->Free();
            throw;
        }
        dialogo->Free();
    }
    // A null value means nothing was chosen, and the record is left as it was, without being put
    // into edit state.
    if (valor.isNull()) return;
    // The record must be in edit state before the field is written, and also for the exit handler
    // fired below, which otherwise returns without filling the description.
    if (!editando()) MainTable->Edit();
    edit->Field()->setValue(valor);
    // Setting the field from code does not leave the control, so its exit handler is run by hand.
    // Choosing a currency writes CODIGO_INDICE here, and DBEdit35Exit then writes
    // DESCRICAO_INDICE.
    ui::fire(edit->OnExit, static_cast<QObject*>(edit));
}

// Brings the form in line with the current note each time it is shown. Settings are read first,
// then the queries are opened, because locks and visibility further down depend on both.
void TF_NotaEntradaDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    hostdb::Session& s = sessao();
    const QVariant empresa = campo("CODIGO_EMPRESA")->Value();
    // Reset first, so that a company without a parameter row counts as not using NFe instead of
    // keeping the values of the note shown before.
    utiliza_nfe = tipo_ambiente = 0;
    {
        auto q = s.prepare(
            "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM KARVO_VEN.PARAMETROS "
            "WHERE CODIGO_EMPRESA = :E");
        q->bind("E", empresa);
        q->execute();
        if (q->next()) {
            utiliza_nfe = q->value(0).toInt();
            tipo_ambiente = q->value(1).toInt();
        }
    }
    const bool nfe = utiliza_nfe == 1;
    for (TSpeedButton* b : {SpeedButton16, SpeedButton17, SpeedButton18, SpeedButton19}) b->setEnabled(false);
    Panel_PessoaJuridica->setVisible(nfe);
    GroupBox_Obs1->setTitle(nfe ? "Reservado ao Fisco" : QString::fromUtf8("Observação Corpo"));
    GroupBox_Obs2->setTitle(nfe ? QString::fromUtf8("Informações Complementares")
                                : QString::fromUtf8("Observação - Dados Adicionais"));
    const int unificado = F_NotaEntrada ? F_NotaEntrada->plano_contas_unificado : 0;
    if (Label_Empenho) Label_Empenho->setCaption(unificado != 0 ? QString::fromUtf8("Conta Contábil") : "Empenho");
    const bool inserindo = MainTable->State() == dsInsert;
    // The account is checked for stored notes; a new note has none yet and is checked when the
    // field is left.
    if (!inserindo && unificado == 1 && F_NotaEntrada)
        F_NotaEntrada->verifica_conta_contabil(campo("CODIGO_EMPENHO")->AsFloat());
    // The name comes from the dataset when it has one; otherwise it is read from the company
    // table.
    Label_Empresa->setCaption(campo("RAZAO_SOCIAL_EMPRESA")->AsString().isEmpty()
                                  ? s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                             {{"E", empresa}})
                                        .toString()
                                  : campo("RAZAO_SOCIAL_EMPRESA")->AsString());
    // Kept so that RecalculaNumeroNota can give back the first number when the user returns to the
    // first species and series.
    serie_inicial = campo("SERIE")->AsString();
    especie_inicial = campo("ESPECIE")->AsString();
    nota_inicial = campo("NOTA_ENTRADA")->AsFloat();
    abre(Q_Parametros);
    const bool controla = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() == 1;
    // Species, series and number are locked when the company controls numbering, or when NFe is in
    // use with environment 1, unless ACERTO_PESSOA_JURIDICA is set. NFe with environment 2 and no
    // numbering control leaves them open. DBCheckBox5Click applies the same rule when the box
    // changes.
    const bool travaNumero = (controla || (nfe && tipo_ambiente == 1)) && campo("ACERTO_PESSOA_JURIDICA")->AsInteger() == 0;
    for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) HabilitaEdicaoControle(e, !travaNumero);
    DBDateEdit1->setEnabled(true);
    const QString pais = s.scalar("SELECT P.CODIGO_PAIS FROM KARVO_FIS.EMPRESA E, KARVO_FIS.PAIS P "
                                  "WHERE E.CODIGO_EMPRESA = :E AND P.ID_PAIS = E.ID_PAIS",
                                  {{"E", empresa}})
                             .toString();
    codigo_pais = pais;
    abre(Q_Tributacao);
    ReabreOutraTributacao();
    // The codes are compared as text, so a company without a country gives an empty string and the
    // page stays hidden.
    TabSheet3->setTabVisible(pais == QLatin1String("55"));
    abre(Q_Titulo_Pagar);
    abre(Q_ItemNota);
    abre(Q_ItemEspecieNota);
    // Run by hand because no field has been left yet. For a note not being edited it changes
    // nothing and just checks that the stored entity is active.
    DBEdit1Exit();
    PageControl1->setActivePage(TabSheet1);
    const bool documento = RetornaConfiguracao("DOCUMENTO_NOTA_ENTRADA").toInt() == 1;
    DBEdit_Documento->setVisible(documento);
    // The label has no member; it is found by the name that edit gave it.
    if (QWidget* l = findChild<QWidget*>("Label_DBEdit_Documento")) l->setVisible(documento);
    const bool complemento = RetornaConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO").toInt() == 1;
    DBEdit_NumeroComplemento->setVisible(complemento);
    Label_Complemento->setVisible(complemento);
    const bool objetoCusto = RetornaConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA").toInt() == 1;
    // Both fields go as a whole, with labels, descriptions and tool bars; a part left out of this
    // list would stay on the page alone.
    for (const char* n : {"DBEdit11", "DBEdit12", "SpeedButton3", "SpeedButton2", "DBEdit_Empenho",
                          "DBEdit_ObjetoCusto", "Label_DBEdit11", "Label_DBEdit12", "Bar_SpeedButton3",
                          "Bar_SpeedButton2"})
        if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(objetoCusto);
    DBEdit2Exit();
    // Category and currency can be chosen while the note is new and are fixed afterwards.
    // HabilitarCategoria below tightens the rule for the category.
    for (TDBEdit* e : {DBEdit2, DBEdit35}) HabilitaEdicaoControle(e, inserindo);
    SpeedButton1->setEnabled(inserindo);
    b_moeda->setEnabled(inserindo);
    // Must come after the item queries are opened, since it treats a closed query as a reason to
    // lock the category.
    HabilitarCategoria();
    const bool svc = servico();
    TabSheet2->setTabVisible(svc);
    DBCheckBox_BaseIcms->setVisible(svc);
    TabSheet5->setTabVisible(!svc);
    TabSheet6->setTabVisible(!svc);
    abre(Q_Consulta_Acerto);
    const QVariant tipo = campo("TIPO")->Value();
    // D and C each tick one box; any other TIPO, or none, leaves both clear.
    DBCheckBox2->setChecked(tipo.toString() == QLatin1String("D"));
    DBCheckBox3->setChecked(tipo.toString() == QLatin1String("C"));
    // A stored note that is not a service note becomes read-only once one of its settlements is
    // closed, provided the list form has RadioButton2 selected.
    somente_leitura = !svc && F_NotaEntrada && F_NotaEntrada->RadioButton2->isChecked() && !inserindo &&
                      Q_Consulta_Acerto->FieldByName("ENCERRADO")->AsInteger() == 1;
    servico_impressa = false;
    // These two columns are read from the table, which holds no row for a note still being
    // inserted. USO_INTERNO of I, or a SITUACAO starting with C or R, makes the note read-only
    // whatever the check above decided; a SITUACAO of "CA" is enough.
    if (!inserindo) {
        auto q = s.prepare("SELECT USO_INTERNO, SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N");
        q->bind("N", campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->execute();
        if (q->next()) {
            const QString situacao = q->value(1).toString();
            if (q->value(0).toString() == QLatin1String("I") || situacao.startsWith('C') || situacao.startsWith('R')) {
                servico_impressa = true;
                somente_leitura = true;
            }
        }
    }
    if (somente_leitura) {
        HabilitaControles(this, false);
        B_Grava->setEnabled(false);
        B_Novo->setEnabled(false);
        // Has to follow HabilitaControles, which switches off the whole form; otherwise the user
        // would have no exit button.
        B_Sair->setEnabled(true);
    }
    // A number is proposed for a new note when NFe is off or in environment 2 and the billing
    // method is METODO_C. Stored notes keep theirs.
    if ((utiliza_nfe == 0 || tipo_ambiente == 2) && inserindo &&
        RetornaConfiguracao("CALCULO_FATURAMENTO").toString() == QLatin1String("METODO_C") && F_NotaEntrada)
        campo("NOTA_ENTRADA")->setValue(F_NotaEntrada->ProximoNumeroNF());
    // By the usual mask rules L is a letter, 0 a digit and A either, so both ABC 1234 and ABC 1D23
    // fit. The mask is skipped when the dataset lacks the column.
    if (TField* f = MainTable->FindField("PLACA_VEICULO")) f->setEditMask("LLL 0A00");
    const bool inac = RetornaConfiguracao("INTEGRACAO_INAC").toInt() == 1;
    integracao_inac = inac;
    SpeedButton27->setVisible(inac);
    GroupBox_INAC->setVisible(inac && svc);
    // These three come last, after somente_leitura, servico_impressa and integracao_inac have been
    // set for this note, so they do not work from the state of the one shown before.
    habilitaItens();
    Vencimentos->Habilita();
    Acertos->Habilita();
}

void TF_NotaEntradaDetalhe::FormClose(QObject*, TCloseAction&) {
    // No question: a header change neither saved nor kept by a sub-record action is dropped.
    // With the INAC integration a note without other taxes gets the Uruguay ones.
    if (!MainTable || !integracao_inac || campo("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    // Taxes already present are left alone. A query that is not open does not count as having
    // rows, so it does not hold back the generation.
    if (Q_Outra_Tributacao->Active() && !Q_Outra_Tributacao->IsEmpty()) return;
    entry_notes::ExecutaTributacao(sessao(), QStringLiteral("KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.gera_tributacao_uruguai("
                                                            ":p_sequencial_nota_entrada);"),
                                   {{"p_sequencial_nota_entrada", campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}});
    // The list is read again before the values are worked out, so that it holds the rows the
    // procedure has just made.
    ReabreOutraTributacao();
    CalculaValores();
}

// Runs the database's tax routine for the stored note as an anonymous PL/SQL block: the billing
// routine when automatica is 1, the other one for any other value. With confirma the COMMIT is
// part of the block and ends the whole open transaction; GravaNota passes false, because it has
// still to write the header again and must be able to undo everything.
void TF_NotaEntradaDetalhe::GerarTributacao(int automatica, bool confirma) {
    const QString rotina = automatica == 1
                               ? QStringLiteral("KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO("
                                                ":NOTA_ENTRADA, :CODIGO_EMPRESA, 1);")
                               : QStringLiteral("KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:NOTA_ENTRADA, "
                                                ":CODIGO_EMPRESA);");
    sessao().execute(QStringLiteral("BEGIN ") + rotina + (confirma ? QStringLiteral(" COMMIT;") : QString()) +
                         QStringLiteral(" END;"),
                     {{"NOTA_ENTRADA", campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                      {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->Value()}});
}

void TF_NotaEntradaDetalhe::B_GravaClick(QObject*) {
    if (!MainTable || somente_leitura) return;
    // An exception from the save skips Close, so the form stays open with the user's values.
    GravaNota();
    Close();
}

// Stores a header still being edited before a sub-record action, so that the note's row exists for
// the rows that refer to it. With nothing pending, or on a read-only note, it does nothing.
void TF_NotaEntradaDetalhe::GravaSubRegistro() {
    if (editando() && !somente_leitura) GravaNota();
}

// Writes the header twice around the tax routine: the routine works on the stored row, so the
// first write must reach the database before it, and the second stores the header after it. Both
// writes, the taxes and the OnCommit work are committed or undone together.
void TF_NotaEntradaDetalhe::GravaNota() {
    // Moving the focus makes a field still being typed in lose it, so its text reaches the record
    // before Post.
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    // Comes before the transaction is started, so a refused value leaves from here with nothing to
    // undo.
    ExecutaOnExit();
    TDatabase* db = DataModule_Library->Database1;
    // A transaction already open is joined, not nested: the commit or rollback below then ends
    // that one, together with whatever the caller did in it.
    if (!db->InTransaction()) db->StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        GerarTributacao(servico() ? 0 : 1, false);
        // After the first Post the record is back in browse state. Editing and posting it again
        // gives the cache a change for the second ApplyUpdates to write.
        MainTable->Edit();
        MainTable->Post();
        // The row is new to the cache but stored already: written as a change.
        MainTable->OnUpdateRecord = [this](TDataSet*, TUpdateKind kind, TUpdateAction& acao) {
            // For a new note the cache still reports ukInsert, because CommitUpdates has not run
            // yet; sent as it is, the same row would be inserted a second time. ukInsert therefore
            // becomes ukModify, and other kinds pass unchanged.
            F_NotaEntrada->UPD_MainTable->Apply(kind == ukInsert ? ukModify : kind);
            // Tells the dataset that the row has been written, so it does not apply it again
            // itself.
            acao = uaApplied;
        };
        MainTable->ApplyUpdates();
        // The handler must be gone before the next save, or the first write of a new note would be
        // sent as a change to a row that does not exist. Both catch blocks remove it for the same
        // reason.
        MainTable->OnUpdateRecord = nullptr;
        // Called while the transaction is still open, so an exception from the callback undoes the
        // header and the taxes as well.
        if (OnCommit) OnCommit(0);
        if (db->InTransaction()) db->Commit();
    } catch (const EAbort&) {
        // EAbort has its own block so that it travels on unchanged and stays silent; the general
        // block below would turn it into an error with a message.
        MainTable->OnUpdateRecord = nullptr;
        if (db->InTransaction()) db->Rollback();
        // After a failure the record goes back to edit state, so the user can correct it and save
        // again; otherwise editando would report nothing to save.
        if (MainTable->State() == dsBrowse) MainTable->Edit();
        throw;
    } catch (const std::exception& e) {
        MainTable->OnUpdateRecord = nullptr;
        if (db->InTransaction()) db->Rollback();
        if (MainTable->State() == dsBrowse) MainTable->Edit();
        // Passes on the message text, but not the original exception type, so callers cannot tell
        // database errors apart by class.
        throw std::runtime_error(e.what());
    }
    // The cache forgets its pending changes only after the database has committed. Done earlier, a
    // rollback would leave the note unsaved with nothing left to apply again.
    MainTable->CommitUpdates();
}

void TF_NotaEntradaDetalhe::B_NovoClick(QObject* Sender) {
    // The base class starts the new record first; the date fields are then opened for it, whatever
    // state the previous note left them in.
    TF_DetailGrid5::B_NovoClick(Sender);
    DBDateEdit1->setEnabled(true);
    DBDateEdit2->setEnabled(true);
}

// Turns the two boxes into the TIPO value: D, C or null when neither is ticked. D is tested first,
// but DBCheckBox2Click keeps both from being ticked together.
QVariant TF_NotaEntradaDetalhe::TipoDevolucao() const {
    if (DBCheckBox2->isChecked()) return QStringLiteral("D");
    if (DBCheckBox3->isChecked()) return QStringLiteral("C");
    return {};
}

void TF_NotaEntradaDetalhe::DBCheckBox2Click(TCheckBox* Sender) {
    // Clearing the other box cannot start a loop: should that fire this handler again, the sender
    // is then unticked and neither condition holds.
    if (Sender == DBCheckBox2 && DBCheckBox2->isChecked()) DBCheckBox3->setChecked(false);
    if (Sender == DBCheckBox3 && DBCheckBox3->isChecked()) DBCheckBox2->setChecked(false);
    // The boxes are not bound to the dataset, so a click alone would not mark the note as changed
    // and GravaSubRegistro would skip it.
    if (MainTable && !editando()) MainTable->Edit();
}

void TF_NotaEntradaDetalhe::HabilitarCategoria() {
    // The category is free while the note is new and both item lists are open and empty. The first
    // item of either kind locks it, and so does a query not yet opened.
    const bool livre = MainTable->State() == dsInsert && Q_ItemNota->Active() && Q_ItemNota->IsEmpty() &&
                       Q_ItemEspecieNota->Active() && Q_ItemEspecieNota->IsEmpty();
    HabilitaEdicaoControle(DBEdit2, livre);
    SpeedButton1->setEnabled(livre);
}

void TF_NotaEntradaDetalhe::LiberaObjetoCusto(bool livre) {
    HabilitaEdicaoControle(DBEdit12, livre);
    // The button follows the field, as F3 on the field works through the button.
    SpeedButton2->setEnabled(livre);
}

// Gives the note the next number for its species and series. It acts only where the company
// controls numbering; otherwise the number typed by the user stands.
void TF_NotaEntradaDetalhe::RecalculaNumeroNota() {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() ||
        Q_Parametros->FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() != 1)
        return;
    const QString serie = campo("SERIE")->AsString(), especie = campo("ESPECIE")->AsString();
    // Back on the first pair the first number returns. A note opened as 50 gets a new number when
    // its series changes, and 50 again when the series is changed back.
    if (serie == serie_inicial && especie == especie_inicial) {
        campo("NOTA_ENTRADA")->setValue(nota_inicial);
        return;
    }
    // Entry and exit notes share one sequence within company, species and series: with 120 as the
    // highest exit note and 118 as the highest entry note the result is 121, and with no notes at
    // all it is 1. Entry notes count when ORIGEM is D or F, or when the series is 6.
    const double numero = sessao()
                              .scalar("SELECT NVL(MAX(N), 0) + 1 FROM (SELECT NOTA_SAIDA N FROM KARVO_MAT.NOTA_SAIDA "
                                      "WHERE CODIGO_EMPRESA = :E AND ESPECIE = :ESPECIE AND SERIE = :SERIE "
                                      "UNION ALL SELECT NOTA_ENTRADA N FROM KARVO_MAT.NOTA_ENTRADA "
                                      "WHERE CODIGO_EMPRESA = :E AND ESPECIE = :ESPECIE AND SERIE = :SERIE "
                                      "AND (ORIGEM IN ('D','F') OR :SERIE = '6'))",
                                      {{"E", campo("CODIGO_EMPRESA")->Value()},
                                       {"ESPECIE", especie},
                                       {"SERIE", serie}})
                              .toDouble();
    campo("NOTA_ENTRADA")->setValue(entry_notes::AjustaNumero(numero));
}

void TF_NotaEntradaDetalhe::DBEdit3Exit() {
    if (!editando()) return;
    // With NFe in environment 1 the number is left alone; with NFe off or in environment 2 it
    // follows the species and series.
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) RecalculaNumeroNota();
}

// Switches between automatic and typed numbering while the note is being edited. Outside edit
// state, as when the record is merely displayed, it leaves the fields alone.
void TF_NotaEntradaDetalhe::DBCheckBox5Click() {
    if (!Q_Parametros->Active() || !editando()) return;
    const bool controla = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() == 1;
    // With the box cleared and the numbering rule in force, the three fields are locked and filled
    // from the next number and the company's parameters. Ticking the box, or having no such rule,
    // empties them and opens them for typing.
    if ((controla || (utiliza_nfe == 1 && tipo_ambiente == 1)) && !DBCheckBox5->isChecked()) {
        for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) HabilitaEdicaoControle(e, false);
        // The focus moves to the supplier because the fields just locked can no longer hold it.
        if (DBEdit1->isVisible()) DBEdit1->setFocus();
        campo("NOTA_ENTRADA")->setValue(F_NotaEntrada ? F_NotaEntrada->ProximoNumeroNF() : 0);
        campo("ESPECIE")->setValue(Q_Parametros->FieldByName("ESPECIE_MATERIA_PRIMA")->Value());
        campo("SERIE")->setValue(Q_Parametros->FieldByName("SERIE_MATERIA_PRIMA")->Value());
        return;
    }
    for (const char* c : {"NOTA_ENTRADA", "ESPECIE", "SERIE"}) campo(c)->Clear();
    for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) HabilitaEdicaoControle(e, true);
    if (DBEdit3->isVisible()) DBEdit3->setFocus();
}

// Looks the supplier up once, copies its data into a note being edited, and refuses an entity that
// is inactive. FormShow calls it too, for the check alone when the note is not being edited.
void TF_NotaEntradaDetalhe::DBEdit1Exit() {
    hostdb::Session& s = sessao();
    const QVariant codigo = campo("CODIGO_FORNECEDOR")->Value();
    QVariant razao, cgc, entidade;
    if (!codigo.isNull()) {
        auto q = s.prepare("SELECT RAZAO_SOCIAL, CGC, ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C");
        q->bind("C", codigo);
        q->execute();
        if (q->next()) {
            razao = q->value(0);
            cgc = q->value(1);
            entidade = q->value(2);
        }
    }
    if (editando()) {
        // An empty code keeps the name already in the note while CGC and entity are cleared. A
        // code not found clears all three, because the values stay null.
        if (!codigo.isNull()) campo("RAZAO_SOCIAL_FORNECEDOR")->setValue(razao);
        campo("CGC_FORNECEDOR")->setValue(cgc);
        campo("ID_ENTIDADE")->setValue(entidade);
    } else {
        // Outside edit state the entity stored in the note is checked, not the one just read from
        // the supplier table.
        entidade = campo("ID_ENTIDADE")->Value();
    }
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        recusa(QString::fromUtf8("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "),
               mtError, DBEdit1);
}

void TF_NotaEntradaDetalhe::DBEdit2Exit() {
    if (!editando()) return;
    // An unknown or inactive category gives no row, so the name is emptied; the code itself is not
    // refused here. The text is cut to 40 characters in the query.
    campo("NOME_CATEGORIA")->setValue(sessao().scalar(
        "SELECT SUBSTR(DESCRICAO, 1, 40) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C "
        "AND ATIVA = 1",
        {{"C", campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}}));
}

void TF_NotaEntradaDetalhe::DBEdit11Exit() {
    // Nothing is looked up or checked until the note has a species.
    if (!editando() || campo("ESPECIE")->AsString().isEmpty()) return;
    hostdb::Session& s = sessao();
    const QVariant codigo = campo("CODIGO_EMPENHO")->Value();
    // The description is written before the checks, so the user sees which account a refusal is
    // about.
    campo("DESCRICAO_EMPENHO")->setValue(
        s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", codigo}}));
    const int unificado = F_NotaEntrada ? F_NotaEntrada->plano_contas_unificado : 0;
    if (unificado == 1) F_NotaEntrada->verifica_conta_contabil(campo("CODIGO_EMPENHO")->AsFloat());
    if (unificado != 0) {
        const QVariant ativo = s.scalar(
            "SELECT MAX(G.ATIVO) FROM KARVO_GER.EMPENHO G, KARVO_FIS.CONTA_CONTABIL C WHERE G.CODIGO_EMPENHO = :C "
            "AND C.CONTA = G.CODIGO_EMPENHO AND (C.CODIGO_EMPRESA = :E OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
            "FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :E)) "
            "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0",
            {{"C", codigo}, {"E", campo("CODIGO_EMPRESA")->Value()}});
        // MAX gives null when the code matches no account without children in the company or its
        // linked ones; that is refused with the same message as an inactive one.
        if (ativo.isNull() || ativo.toInt() == 0)
            recusa(QString::fromUtf8("Conta Contábil Desativada!!"), mtWarning, DBEdit11);
        // With a unified chart the account check replaces the two checks below, which apply to
        // companies without one.
        return;
    }
    auto q = s.prepare("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C");
    q->bind("C", codigo);
    q->execute();
    const bool existe = q->next();
    // A code not found reads as 0 in both columns. The refusal for an inactive code is tested
    // first, so an unknown code gets that message and not the financial one.
    const int ativo = existe ? q->value(0).toInt() : 0, financeiro = existe ? q->value(1).toInt() : 0;
    // Releases the statement before recusa, which waits for the user in a message box and then
    // leaves by exception.
    q.reset();
    if (!existe || ativo == 0) recusa(QString::fromUtf8("Empenho Desativado!!"), mtWarning, DBEdit11);
    if (financeiro == 0) recusa(QString::fromUtf8("Empenho não ativado para Financeiro!!"), mtWarning, DBEdit11);
}

void TF_NotaEntradaDetalhe::DBEdit12Exit() {
    const QVariant codigo = campo("CODIGO_OBJETO_CUSTO")->Value();
    hostdb::Session& s = sessao();
    // A code of 0 keeps the description as it is, while an empty code finds no row and clears it.
    if (editando() && (codigo.isNull() || codigo.toDouble() != 0))
        campo("DESCRICAO_OBJETO_CUSTO")->setValue(
            s.scalar("SELECT DESCRICAO FROM KARVO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C", {{"C", codigo}}));
    // The test is on the text shown, so an empty field passes. An unknown code gives 0 through NVL
    // and is refused like an inactive one. This check also runs when the note is not being edited.
    if (!DBEdit12->text().trimmed().isEmpty() &&
        s.scalar("SELECT NVL(MAX(ATIVO), 0) FROM KARVO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C", {{"C", codigo}})
                .toInt() == 0)
        recusa(QString::fromUtf8("Objeto de Custo não esta Ativo!!"), mtWarning, DBEdit12);
}

void TF_NotaEntradaDetalhe::DBEdit25Exit() {
    // A stored note would find itself in the count, so the duplicate check is limited to new ones.
    if (MainTable->State() != dsInsert) return;
    // Number and supplier together make a duplicate. While either is empty the comparison matches
    // no row and nothing is refused, so the supplier has to be filled in before this check has
    // effect.
    if (sessao()
            .scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N AND CODIGO_FORNECEDOR = :F",
                    {{"N", campo("NOTA_ENTRADA")->Value()}, {"F", campo("CODIGO_FORNECEDOR")->Value()}})
            .toInt() > 0)
        recusa(QString::fromUtf8("ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!"), mtError, DBEdit25);
}

void TF_NotaEntradaDetalhe::DBEdit27Exit() {
    const QVariant codigo = campo("SEQUENCIAL_TRANSPORTADORA")->Value();
    // An empty code or 0 means no carrier: the name is left alone and there is nothing to check.
    if (codigo.isNull() || codigo.toDouble() == 0) return;
    auto q = sessao().prepare(
        "SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T");
    q->bind("T", codigo);
    q->execute();
    const bool existe = q->next();
    const QVariant razao = existe ? q->value(0) : QVariant(), entidade = existe ? q->value(1) : QVariant();
    // The values have been copied out by now, so the statement can be released before a possible
    // message box.
    q.reset();
    if (editando()) campo("RAZAO_SOCIAL_TRANSPORTADORA")->setValue(razao);
    // Checked in any state, while the name above is written only during editing. A carrier without
    // an entity passes.
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        recusa(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                 "Cadastro de Entidades! "),
               mtError, DBEdit27);
}

void TF_NotaEntradaDetalhe::DBEdit28Exit() {
    const QVariant codigo = campo("ID_PROPRIEDADE_RURAL")->Value();
    // With no property chosen, or 0, the description shown is left as it was.
    if (!editando() || codigo.isNull() || codigo.toDouble() == 0) return;
    // The dataset's column really has this name with a space; the read-only field in the
    // constructor is bound to the same text, so both must change together.
    campo("Propriedade Rural")
        ->setValue(sessao().scalar("SELECT DESCRICAO FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P",
                                   {{"P", codigo}}));
}

void TF_NotaEntradaDetalhe::DBEdit34Exit() {
    const QVariant ordem = campo("ID_ORDEM_COMPRA_GADO")->Value();
    if (!editando() || ordem.isNull()) return;
    auto q = sessao().prepare(
        "SELECT E.NOME, O.CODIGO_INDICE, I.DESCRICAO FROM KARVO_PEC.ORDEM_COMPRA_GADO O "
        "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = O.CODIGO_INDICE WHERE O.ID_ORDEM_COMPRA_GADO = :O");
    q->bind("O", ordem);
    q->execute();
    const bool existe = q->next();
    // An order that is not found empties the owner's name; the order number itself stays.
    campo("NOME_PECUARISTA_ORDEM_COMPRA")->setValue(existe ? q->value(0) : QVariant());
    // The order's currency is taken over just for a new note, in line with FormShow, which closes
    // the currency field on stored ones. An order without a currency leaves the note's own choice
    // in place.
    if (existe && MainTable->State() == dsInsert && !q->value(1).isNull()) {
        campo("CODIGO_INDICE")->setValue(q->value(1));
        campo("DESCRICAO_INDICE")->setValue(q->value(2));
    }
}

void TF_NotaEntradaDetalhe::DBEdit35Exit() {
    if (!editando()) return;
    // A code that is empty or unknown finds no row, and the description is emptied.
    campo("DESCRICAO_INDICE")->setValue(sessao().scalar(
        "SELECT DESCRICAO FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :C", {{"C", campo("CODIGO_INDICE")->Value()}}));
}

void TF_NotaEntradaDetalhe::DBEdit37Exit() {
    if (!editando()) return;
    const QVariant codigo = campo("CODIGO_CONDICAO_PAGAMENTO")->Value();
    // Both start as null, so an empty or unknown code also clears the key and description left by
    // an earlier choice.
    QVariant chave, descricao;
    if (!codigo.isNull() && !codigo.toString().isEmpty()) {
        auto q = sessao().prepare(
            "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM KARVO_VEN.CONDICAO_PAGAMENTO "
            "WHERE CODIGO_CONDICAO_PAGAMENTO = :C");
        q->bind("C", codigo);
        q->execute();
        if (q->next()) {
            chave = q->value(0);
            descricao = q->value(1);
        }
    }
    // The user types the code, but the note also holds the table's sequential key. Both are
    // written together, so that the key does not point to another condition than the one shown.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(chave);
    campo("DESC_CONDICAO_PAGAMENTO")->setValue(descricao);
}
