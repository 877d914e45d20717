/*
 * Finds open titles, settles those chosen, and lists past settlements so they can be cancelled,
 * modified or printed. Searches fill Q_Titulo_Aberto; the chosen rows are copied into
 * WORK_RECEBIMENTO, reopened through Q_Recebimento_Titulo and handed to a dialog picked by the
 * first letter of the settlement type. On the second tab, the current row of Q_Baixa decides which
 * detail query is open and which buttons work. The queries are reused with changing SQL, so the
 * base texts saved at the end of the constructor are put back before new conditions are added. A
 * settlement has to enter through b_baixarClick, which empties the work table and makes the checks
 * that the later steps rely on.
 */
#include "receivables/settlement/recebimento_titulo.h"

#include "receivables/settlement/recebimento_titulo_banco.h"
#include "receivables/settlement/recebimento_titulo_banco_detalhe.h"
#include "receivables/settlement/cheques/recebimento_titulo_cheque.h"
#include "receivables/settlement/conversion/recebimento_titulo_conversao.h"
#include "receivables/promissory/rel_nota_promissoria.h"
#include "receivables/settlement/rules/liquidacao.h"
#include "receivables/settlement/rules/liquidacao_sql.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/entry_grid2.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <data/format.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Points to the form built last: the constructor sets it and the destructor clears it, so it is
// null while no such form exists.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

namespace lq = receivables::liquidacao;

// The data module must exist and its database must have a handle before the first call, since both
// pointers are followed directly.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Only builds the query. It stays closed until a handler has set its parameters and opens it.
TQuery* consulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

TDataSource* fonte(QObject* owner, const char* name, TDataSet* d) {
    auto* s = new TDataSource(owner);
    s->setObjectName(name);
    s->setDataSet(d);
    return s;
}

TEdit* edit(QWidget* pai, const char* nome, int largura) {
    auto* e = new TEdit(pai);
    e->setObjectName(nome);
    if (largura) e->setFixedWidth(largura);
    return e;
}

TSpeedButton* botao(QWidget* pai, const char* nome, const QString& texto, int largura = 0) {
    auto* b = new TSpeedButton(pai, texto);
    b->setObjectName(nome);
    if (largura) b->setFixedWidth(largura);
    return b;
}

TDateEdit* campoData(QWidget* pai, const char* nome) {
    auto* d = new TDateEdit(pai);
    d->setObjectName(nome);
    d->setFixedWidth(110);
    return d;
}

// The default QColor is invalid, and an invalid colour leaves the column with the grid's own
// background.
void coluna(TDBGrid* g, const char* campo, const QString& titulo, int largura, const QColor& cor = {}) {
    TColumn* c = g->Columns.Add();
    c->setFieldName(campo);
    c->setTitleCaption(titulo);
    c->setWidth(largura);
    if (cor.isValid()) c->setColor(cor);
}

// Fields absent from the dataset are skipped, so one list of names can serve queries with
// different columns. It is called from AfterOpen handlers, when the fields of the result exist.
void formatos(TDataSet* d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (TField* f = d->FindField(c)) f->setDisplayFormat(formato);
}

// Date parameters are sent as date and time. Midnight gives them no time part, so they compare
// evenly with dates stored without one.
QDateTime meiaNoite(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// These are the positions of the items in ComboBox1. The order of the setItems list in the
// constructor must stay the same as these numbers, because the searches branch on ItemIndex alone.
constexpr int kChave = 0, kNumero = 1, kCliente = 2, kPeriodo = 3, kBarras = 4, kRepresentante = 5;

}  // namespace

// The order of the steps matters: queries come before the data sources that point to them, data
// sources before the grids and lookup boxes that show them, and widgets before their handlers. The
// base SQL texts are saved last, once each query has its final text.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_Recebimento_Titulo");
    setCaption(QString::fromUtf8("Liquidação de Títulos"));
    F_Recebimento_Titulo = this;

    // Datasets.
    Q_Local = consulta(this, "Q_Local",
                       "SELECT /*PRG #4060*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL "
                       "       RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 "
                       " ORDER BY 2");
    // The added row with code 0 stands for all companies. FormShow selects it at the start, and
    // the title lookups treat 0 as no restriction through decode(:EMPRESA, 0, codigo_empresa,
    // :EMPRESA).
    Q_Empresa = consulta(this, "Q_Empresa",
                         "SELECT /*PRG #4060*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM ("
                         " SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL"
                         "   FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"
                         " UNION ALL SELECT 0, '(0) ' || '<Todas> ' FROM DUAL) ORDER BY 2");
    Q_Titulo_Aberto = consulta(this, "Q_Titulo_Aberto", QString::fromUtf8(lq::sql::kTituloAberto));
    // The row template takes the table as %1 and extra columns as %2. Here it reads the work table
    // with its work columns; b_modificaClick fills the same template with a table of settled
    // receipts and no extra columns. Later conditions are appended as lines starting with AND, so
    // the text must end inside its WHERE clause.
    Q_Recebimento_Titulo =
        consulta(this, "Q_Recebimento_Titulo",
                 QString::fromUtf8(lq::sql::kLinhasRecebimento)
                         .arg(QStringLiteral("WORK_RECEBIMENTO"), QString::fromUtf8(lq::sql::kColunasTrabalho)) +
                     QStringLiteral("\n") + QString::fromUtf8(lq::sql::kChavesPositivas));
    // Edits to these rows stay in the cache until they are applied, and are then written by the
    // statements of the update object attached at that moment. That object must therefore match
    // the table the query currently reads.
    Q_Recebimento_Titulo->setCachedUpdates(true);
    Upd_Recebimento_Titulo = new TUpdateSQL(this);
    Upd_Recebimento_Titulo->setObjectName("Upd_Recebimento_Titulo");
    Upd_Recebimento_Titulo->ModifySQL().setText(QString::fromUtf8(lq::sql::kWorkModify));
    Upd_Recebimento_Titulo->DeleteSQL().setText(QString::fromUtf8(lq::sql::kWorkDelete));
    Q_Recebimento_Titulo->setUpdateObject(Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo->BeforePost = [this](TDataSet* d) { Q_Recebimento_TituloBeforePost(d); };
    Q_Recebimento_Titulo->AfterOpen = [](TDataSet* d) {
        formatos(d, {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR",
                     "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"},
                 "##,###,##0.00");
    };
    // Describes one table of settled receipts and its key condition. The pointer to pointer lets
    // the loop below create the object and store it in the form's own member.
    struct Liquidado {
        TUpdateSQL** upd;
        const char* nome;
        const char* tabela;
        const char* chave;
    };
    // The bank receipt table needs two columns in its condition because one movement can settle
    // several titles; the other two tables have a key of their own. The :OLD_ parameters carry the
    // values read before the edit, so the row is still found if a field has changed. For the third
    // entry the delete reads DELETE FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE
    // SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA.
    for (const Liquidado& l : {Liquidado{&Upd_Recebimento_Titulo2, "Upd_Recebimento_Titulo2", "KARVO_FIN.RECEBIMENTO_TITULO",
                                         "SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO AND "
                                         "SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"},
                               Liquidado{&Upd_Recebimento_Titulo3, "Upd_Recebimento_Titulo3",
                                         "KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE",
                                         "ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE"},
                               Liquidado{&Upd_Recebimento_Titulo4, "Upd_Recebimento_Titulo4", "KARVO_FIN.RECEBIMENTO_FATURA",
                                         "SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA"}}) {
        *l.upd = new TUpdateSQL(this);
        (*l.upd)->setObjectName(l.nome);
        (*l.upd)->ModifySQL().setText(
            QString::fromUtf8(lq::sql::kContasModify).arg(QLatin1String(l.tabela), QLatin1String(l.chave)));
        (*l.upd)->DeleteSQL().setText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(l.tabela), QLatin1String(l.chave)));
    }
    // The six type letters are the ones Edit3Exit accepts, so a new type has to be added in both
    // places and in the search of b_tipobaixaClick. The code of the added row is the text '0',
    // which SpeedButton1Click also sends when nothing is chosen.
    Q_Tipo_Baixa = consulta(this, "Q_Tipo_Baixa",
                            QString::fromUtf8("SELECT /*PRG #4060*/ CODIGO_TIPO_BAIXA, DESCRICAO || ' (' || CODIGO_TIPO_BAIXA || ')' DESCRICAO "
                                              "  FROM KARVO_FIN.TIPO_BAIXA "
                                              " WHERE Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) AND RECEBER = 1 "
                                              "   AND KARVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(codigo_tipo_baixa) = 1 "
                                              " UNION ALL SELECT '0', '<Todos>' FROM DUAL ORDER BY 1"));
    Q_Baixa = consulta(this, "Q_Baixa", QString::fromUtf8(lq::sql::kBaixa));
    Q_Baixa->AfterOpen = [this](TDataSet* d) { Q_BaixaAfterOpen(d); };
    Q_Baixa->AfterScroll = [this](TDataSet* d) { Q_BaixaAfterScroll(d); };
    // One template serves the four detail queries: %1 is the source, %2 the key column shown and
    // %3 the condition. b_modificaClick reads the key column back by name to find the row to edit,
    // so it has to stay in the select list.
    const QString detalhe = QString::fromUtf8(lq::sql::kDetalhe);
    Q_Recebimento = consulta(this, "Q_Recebimento",
                             detalhe.arg("KARVO_FIN.RECEBIMENTO_TITULO R", "R.SEQUENCIAL_MOVIMENTO_BANCARIO",
                                         "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO"));
    // The selected row knows the cheque but not its receipts, so the link table leads from the
    // cheque to the receipt rows it paid.
    Q_Recebimento_Titulo_Cheque =
        consulta(this, "Q_Recebimento_Titulo_Cheque",
                 detalhe.arg("KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN KARVO_FIN.LINK_RECEBIMENTO_CHEQUE L "
                             "ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE",
                             "R.ID_RECEBIMENTO_TITULO_CHEQUE", "L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE"));
    Q_Recebimento_Fatura = consulta(this, "Q_Recebimento_Fatura",
                                    detalhe.arg("KARVO_FIN.RECEBIMENTO_FATURA R", "R.SEQUENCIAL_RECEBIMENTO_FATURA",
                                                "R.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA"));
    // A conversion has no receipt key of its own here, so its rows are found through its origin
    // titles. The filter on type 'V' keeps out other settlements the same titles may have had,
    // such as an earlier partial one.
    Q_Recebimento_Conversao =
        consulta(this, "Q_Recebimento_Conversao",
                 detalhe.arg("KARVO_FIN.RECEBIMENTO_FATURA R", "R.SEQUENCIAL_RECEBIMENTO_FATURA",
                             "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM "
                             "  FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO) "
                             "   AND R.CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM KARVO_FIN.TIPO_BAIXA WHERE TIPO = 'V')"));
    for (TQuery* q : {Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Fatura, Q_Recebimento_Conversao})
        q->AfterOpen = [](TDataSet* d) {
            formatos(d, {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}, ",0.00");
        };
    Q_Titulo_Aberto->AfterOpen = [this](TDataSet* d) { Q_Titulo_AbertoAfterOpen(d); };
    // New and changed cheques wait in the cache, too. This lets Q_Cheque_PreAfterInsert give up an
    // insert with CancelUpdates before anything reaches CHEQUE_PRE.
    Q_Cheque_Pre = consulta(this, "Q_Cheque_Pre", QString::fromUtf8(lq::sql::kChequePre));
    Q_Cheque_Pre->setCachedUpdates(true);
    UpdateSQL3 = new TUpdateSQL(this);
    UpdateSQL3->setObjectName("UpdateSQL3");
    UpdateSQL3->InsertSQL().setText(QString::fromUtf8(lq::sql::kChequeInsert));
    UpdateSQL3->ModifySQL().setText(QString::fromUtf8(lq::sql::kChequeModify));
    UpdateSQL3->DeleteSQL().setText(
        QStringLiteral("DELETE FROM KARVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"));
    Q_Cheque_Pre->setUpdateObject(UpdateSQL3);
    Q_Cheque_Pre->AfterOpen = [](TDataSet* d) {
        formatos(d, {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"}, "##,###,##0.00");
    };
    Q_Cheque_Pre->BeforeInsert = [this](TDataSet* d) { Q_Cheque_PreBeforeInsert(d); };
    Q_Cheque_Pre->AfterInsert = [this](TDataSet* d) { Q_Cheque_PreAfterInsert(d); };
    Q_Cheque_Pre->BeforePost = [this](TDataSet* d) { Q_Cheque_PreBeforePost(d); };
    DS_Cheque_Pre = fonte(this, "DS_Cheque_Pre", Q_Cheque_Pre);
    DS_Local = fonte(this, "DS_Local", Q_Local);
    DS_Empresa = fonte(this, "DS_Empresa", Q_Empresa);
    DS_Titulo_Aberto = fonte(this, "DS_Titulo_Aberto", Q_Titulo_Aberto);
    DS_Recebimento_Titulo = fonte(this, "DS_Recebimento_Titulo", Q_Recebimento_Titulo);
    DS_Tipo_Baixa = fonte(this, "DS_Tipo_Baixa", Q_Tipo_Baixa);
    DS_Baixa = fonte(this, "DS_Baixa", Q_Baixa);
    // This is only the starting query. Q_BaixaAfterScroll points the source to the detail query
    // that fits the current settlement, and detalheAtual reads it back from here.
    DS_Detalhe = fonte(this, "DS_Detalhe", Q_Recebimento);

    // Layout: two tabs under the toolbar.
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    fw::layoutOf(this)->addWidget(PageControl1, 1);
    TabSheet1 = new TTabSheet(PageControl1, QString::fromUtf8("Títulos Pendentes"));
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new TTabSheet(PageControl1, QString::fromUtf8("Títulos Liquidados"));
    TabSheet2->setObjectName("TabSheet2");

    auto* v1 = new QVBoxLayout(TabSheet1);
    auto* criterios = new QGridLayout;
    criterios->setHorizontalSpacing(6);
    v1->addLayout(criterios);
    DBLookupComboBox1 = new TDBLookupComboBox(TabSheet1);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setListSource(DS_Local);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    DBLookupComboBox1->setMinimumWidth(280);
    DBLookupComboBox3 = new TDBLookupComboBox(TabSheet1);
    DBLookupComboBox3->setObjectName("DBLookupComboBox3");
    DBLookupComboBox3->setListSource(DS_Empresa);
    DBLookupComboBox3->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox3->setListField("RAZAO_SOCIAL");
    DBLookupComboBox3->setMinimumWidth(280);
    DataBase = campoData(TabSheet1, "DataBase");
    criterios->addWidget(fw::label(TabSheet1, "Label_Local", "&Local"), 0, 0);
    criterios->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    criterios->addWidget(fw::label(TabSheet1, "Label_Empresa", "&Empresa"), 0, 4);
    criterios->addWidget(DBLookupComboBox3, 0, 5, 1, 3);
    criterios->addWidget(fw::label(TabSheet1, "Label_DataBase", "Da&ta Base"), 0, 8);
    criterios->addWidget(DataBase, 0, 9);
    ComboBox1 = new TComboBox(TabSheet1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setItems({"Chave", QString::fromUtf8("Número Título"), "Cliente", QString::fromUtf8("Período"),
                         QString::fromUtf8("Código Barras"), "Representante"});
    criterios->addWidget(fw::label(TabSheet1, "Label_Criterio", "&Critério"), 1, 0);
    criterios->addWidget(ComboBox1, 1, 1);
    auto* busca = new QHBoxLayout;
    Edit1 = edit(TabSheet1, "Edit1", 110);
    Edit4 = edit(TabSheet1, "Edit4", 200);
    Edit2 = edit(TabSheet1, "Edit2", 80);
    b_cliente = botao(TabSheet1, "b_cliente", "...", 24);
    Label2 = fw::label(TabSheet1, "Label2", "");
    Label2->setMinimumWidth(220);
    Label_Mes = fw::label(TabSheet1, "Label_Mes", "Mês &Vencimento");
    Edit_Mes = edit(TabSheet1, "Edit_Mes", 40);
    // Month 0 means every month, so a search by client or representative is not narrowed until a
    // month is typed.
    Edit_Mes->setText("0");
    DateEdit1 = campoData(TabSheet1, "DateEdit1");
    DateEdit2 = campoData(TabSheet1, "DateEdit2");
    b_executa = botao(TabSheet1, "b_executa", "Executa");
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, Edit2, b_cliente, Label2, Label_Mes, Edit_Mes,
                                                      DateEdit1, DateEdit2, b_executa})
        busca->addWidget(w);
    busca->addStretch(1);
    criterios->addLayout(busca, 1, 2, 1, 8);
    Edit3 = edit(TabSheet1, "Edit3", 60);
    b_tipobaixa = botao(TabSheet1, "b_tipobaixa", "...", 24);
    Label4 = fw::label(TabSheet1, "Label4", "");
    Label4->setMinimumWidth(220);
    b_detalhes = botao(TabSheet1, "b_detalhes", "&Detalhes");
    b_baixar = botao(TabSheet1, "b_baixar", "&Baixar");
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(Edit3);
    tipo->addWidget(b_tipobaixa);
    tipo->addWidget(Label4);
    tipo->addStretch(1);
    tipo->addWidget(b_detalhes);
    tipo->addWidget(b_baixar);
    criterios->addWidget(fw::label(TabSheet1, "Label_TipoBaixa", "T&ipo Baixa"), 2, 0);
    criterios->addLayout(tipo, 2, 1, 1, 9);
    criterios->setColumnStretch(7, 1);
    DBGrid3 = new TDBGrid(TabSheet1);
    DBGrid3->setObjectName("DBGrid3");
    DBGrid3->setDataSource(DS_Titulo_Aberto);
    DBGrid3->setReadOnly(true);
    coluna(DBGrid3, "CODIGO_EMPRESA", "Empresa", 60);
    coluna(DBGrid3, "SEQUENCIAL_TITULO_RECEBER", "Chave", 70);
    coluna(DBGrid3, "CODIGO_ESPECIE", QString::fromUtf8("Espécie"), 60);
    coluna(DBGrid3, "NUMERO_TITULO", QString::fromUtf8("Título"), 110);
    coluna(DBGrid3, "DESCRICAO", "Favorecido", 260);
    coluna(DBGrid3, "DATA_VENCIMENTO", "Vencimento", 90);
    coluna(DBGrid3, "VALOR", "Valor", 100);
    coluna(DBGrid3, "VALOR_ABERTO", "Valor Aberto", 100, QColor(0xCC, 0xEE, 0xFF));
    coluna(DBGrid3, "VALOR_ATUALIZADO", "Valor Atualizado", 110, QColor(0xFF, 0xFF, 0xCC));
    DBGrid3->OnDrawColumnCell = [](QObject*, int, TColumn*, TGridDrawState s, TCellStyle& st) {
        if (s & gdSelected) st.Foreground = Qt::white;
    };
    DBGrid3->OnDblClick = [this](QObject*) {
        if (b_detalhes->isEnabled()) b_detalhes->Click();
    };
    DBGrid3->OnTitleClick = [this](TColumn* c) { CliqueTituloGrid(DBGrid3, c); };
    v1->addWidget(DBGrid3, 1);

    // "Títulos Liquidados".
    auto* v2 = new QVBoxLayout(TabSheet2);
    auto* filtro = new QHBoxLayout;
    AdrockDateTimeEdit1 = campoData(TabSheet2, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit2 = campoData(TabSheet2, "AdrockDateTimeEdit2");
    DBLookupComboBox2 = new TDBLookupComboBox(TabSheet2);
    DBLookupComboBox2->setObjectName("DBLookupComboBox2");
    DBLookupComboBox2->setListSource(DS_Tipo_Baixa);
    DBLookupComboBox2->setKeyField("CODIGO_TIPO_BAIXA");
    DBLookupComboBox2->setListField("DESCRICAO");
    DBLookupComboBox2->setMinimumWidth(240);
    SpeedButton1 = botao(TabSheet2, "SpeedButton1", "Pesquisar");
    filtro->addWidget(fw::label(TabSheet2, "Label_Periodo", "Período"));
    filtro->addWidget(AdrockDateTimeEdit1);
    filtro->addWidget(AdrockDateTimeEdit2);
    filtro->addWidget(fw::label(TabSheet2, "Label_Tipo", "Tipo Baixa"));
    filtro->addWidget(DBLookupComboBox2);
    filtro->addWidget(SpeedButton1);
    filtro->addStretch(1);
    v2->addLayout(filtro);
    auto* movimento = new QGroupBox(QStringLiteral("Movimento"), TabSheet2);
    movimento->setObjectName("GroupBox_Movimento");
    auto* vm = new QVBoxLayout(movimento);
    auto* bm = new QHBoxLayout;
    b_cancelar = botao(movimento, "b_cancelar", "C&ancelar");
    B_Imprime = botao(movimento, "B_Imprime", "Im&prime");
    B_Imprime->setToolTip("Imprime os titulos");
    bm->addWidget(b_cancelar);
    bm->addWidget(B_Imprime);
    bm->addStretch(1);
    Label_ValorTotal = fw::label(movimento, "Label_ValorTotal", "");
    Label_Quantidade = fw::label(movimento, "Label_Quantidade", "");
    bm->addWidget(fw::label(movimento, "Label_TextoValor", "Valor Total"));
    bm->addWidget(Label_ValorTotal);
    bm->addSpacing(16);
    bm->addWidget(fw::label(movimento, "Label_TextoQuantidade", "Quantidade"));
    bm->addWidget(Label_Quantidade);
    vm->addLayout(bm);
    DBGrid1 = new TDBGrid(movimento);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Baixa);
    DBGrid1->setReadOnly(true);
    coluna(DBGrid1, "DATA", "Data", 90);
    coluna(DBGrid1, "CODIGO_TIPO_BAIXA", "Tipo", 50);
    coluna(DBGrid1, "ESPECIE", "Esp.", 60);
    coluna(DBGrid1, "DOCUMENTO", "Documento", 120);
    coluna(DBGrid1, "DESCRICAO_HISTORICO", QString::fromUtf8("Histórico"), 260);
    coluna(DBGrid1, "VALOR", "Valor", 110);
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTituloGrid(DBGrid1, c); };
    vm->addWidget(DBGrid1, 1);
    v2->addWidget(movimento, 1);
    auto* detalhes = new QGroupBox(QStringLiteral("Detalhes do Movimento"), TabSheet2);
    detalhes->setObjectName("GroupBox_Detalhes");
    auto* vd = new QVBoxLayout(detalhes);
    auto* bd = new QHBoxLayout;
    SpeedButton2 = botao(detalhes, "SpeedButton2", "Ca&ncelar");
    b_modifica = botao(detalhes, "b_modifica", "&Modifica");
    bd->addWidget(SpeedButton2);
    bd->addWidget(b_modifica);
    bd->addStretch(1);
    vd->addLayout(bd);
    DBGrid2 = new TDBGrid(detalhes);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setDataSource(DS_Detalhe);
    DBGrid2->setReadOnly(true);
    coluna(DBGrid2, "CODIGO_ESPECIE", QString::fromUtf8("Espécie"), 60);
    coluna(DBGrid2, "NUMERO_TITULO", QString::fromUtf8("Título"), 110);
    coluna(DBGrid2, "CODIGO_CLIENTE", "Cliente", 70);
    coluna(DBGrid2, "DESCRICAO", "Sacado", 240);
    coluna(DBGrid2, "VALOR_BRUTO", "Bruto", 90);
    coluna(DBGrid2, "ACRESCIMOS", QString::fromUtf8("Acrésc."), 80);
    coluna(DBGrid2, "DESCONTOS", "Desc.", 80);
    coluna(DBGrid2, "VALOR_LIQUIDO", QString::fromUtf8("Líquido"), 90, QColor(0xFF, 0xFF, 0xE1));
    // The button's state decides: Q_BaixaAfterScroll disables it for conversions, so a double
    // click on their details does nothing.
    DBGrid2->OnDblClick = [this](QObject*) {
        if (b_modifica->isEnabled() && b_modifica->isVisible()) b_modifica->Click();
    };
    vd->addWidget(DBGrid2, 1);
    v2->addWidget(detalhes, 1);
    // Nothing is listed yet. Q_BaixaAfterOpen and Q_BaixaAfterScroll enable these buttons
    // according to the row and the user's permission.
    for (TSpeedButton* b : {b_cancelar, SpeedButton2, b_modifica}) b->setEnabled(false);
    resize(1060, 620);

    // Handlers.
    ComboBox1->OnChange = [this](QObject* s) { ComboBox1Change(s); };
    // Searches by key, number and bar code have no visible button: leaving the field is what runs
    // them.
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
    Edit4->OnExit = [this](QObject* s) { Edit4Exit(s); };
    Edit2->OnExit = [this](QObject* s) { Edit2Exit(s); };
    Edit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) b_clienteClick(b_cliente);
    };
    b_cliente->OnClick = [this](QObject* s) { b_clienteClick(s); };
    Edit_Mes->OnExit = [this](QObject*) { b_executa->Click(); };
    b_executa->OnClick = [this](QObject* s) { b_executaClick(s); };
    DataBase->OnEnter = [this](QObject* s) { DataBaseEnter(s); };
    DataBase->OnExit = [this](QObject* s) { DataBaseExit(s); };
    // Choosing a location also sets the company box to the same code, which narrows the searches
    // to it. To see all companies of that location, the user sets the box back to code 0
    // afterwards.
    DBLookupComboBox1->OnCloseUp = [this](QObject*) { DBLookupComboBox3->setKeyValue(DBLookupComboBox1->KeyValue()); };
    Edit3->OnExit = [this](QObject* s) { Edit3Exit(s); };
    Edit3->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) b_tipobaixaClick(b_tipobaixa);
    };
    b_tipobaixa->OnClick = [this](QObject* s) { b_tipobaixaClick(s); };
    b_detalhes->OnClick = [this](QObject* s) { b_detalhesClick(s); };
    b_baixar->OnClick = [this](QObject* s) { b_baixarClick(s); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    b_cancelar->OnClick = [this](QObject* s) { b_cancelarClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    // "Executa Consulta" (F9) runs the search of the tab shown, while its button is visible.
    TMenuItem* executa = fw::menuItem(PopupMenu3, "ExecutaConsulta1", "Executa Consulta", "F9");
    executa->OnClick = [this](QObject*) {
        // With a search by key, number or bar code b_executa is hidden, so F9 does nothing on the
        // first tab.
        TSpeedButton* b = PageControl1->ActivePage() == TabSheet2 ? SpeedButton1 : b_executa;
        if (b->isVisibleTo(this)) b->Click();
    };
    // Insert in a search field adds the title typed so far and stays in it.
    for (TEdit* e : {Edit1, Edit4})
        e->OnKeyDown = [this, e](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key != Qt::Key_Insert) return;
            if (e == Edit1) Edit1Exit(e); else Edit4Exit(e);
            e->setFocus();
        };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };

    // Taken here, while the queries still hold their bare text. Searches and settlements add
    // conditions to the live SQL and go back to these copies, so conditions from one run do not
    // pile up in the next.
    sql_anterior = Q_Recebimento_Titulo->SQL().Text();
    sql_anterior_titulo = Q_Titulo_Aberto->SQL().Text();
    sql_anterior_cheque = Q_Cheque_Pre->SQL().Text();
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    // A form created later may have taken the pointer over, so it is cleared only while it still
    // refers to this one.
    if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
}

// In a return (devolucao) FormShow does not open Q_Local, so the company is taken from the current
// open title, and the result then changes as that cursor moves. Where there is no row to read, the
// result is 0.
QVariant TF_Recebimento_Titulo::EmpresaLocal() const {
    if (devolucao) return Q_Titulo_Aberto->Active() ? Q_Titulo_Aberto->FieldByName("CODIGO_EMPRESA_LOCAL")->Value() : QVariant(0);
    return Q_Local->Active() && !Q_Local->IsEmpty() ? Q_Local->FieldByName("CODIGO_EMPRESA")->Value() : QVariant(0);
}

// In a return the search runs at once, so devolucao, the criterion and the fields it reads must be
// set before the form is shown. Otherwise the form starts with the user's company, all companies
// in the filter, today's date and the search by key, with b_baixar off until a valid type is
// entered.
void TF_Recebimento_Titulo::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    PageControl1->setActivePage(TabSheet1);
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    if (devolucao) {
        b_executa->Click();
    } else {
        Q_Local->Open();
        DBLookupComboBox1->setKeyValue(EmpresaAtual());
        // EmpresaLocal reads the current row of Q_Local and not the box, so the cursor is moved to
        // the same company as well.
        Q_Local->Locate("CODIGO_EMPRESA", EmpresaAtual());
        DBLookupComboBox3->setKeyValue(0);
        DataBase->setDate(hostdb::clock::now().date());
        ComboBox1->setItemIndex(kChave);
        // Called directly so that the visible fields match the criterion just set in code.
        ComboBox1Change(ComboBox1);
        b_baixar->setEnabled(false);
    }
    // A user without a row, or with a null there, gets 0. The cancelling handlers go on only when
    // the value is 1, so cancelling then stays off.
    permite_cancelar = sessao()
                           .scalar("select cancelar_liquidacao from karvo_rh.funcionario  where username = user ")
                           .toInt();
    if (!devolucao) DataBase->setFocus();
    B_Imprime->setVisible(false);
}

// Hides all search fields first and shows those of the new criterion after, so a change cannot
// leave fields of the previous one behind. An index outside the known ones leaves them all hidden.
void TF_Recebimento_Titulo::ComboBox1Change(QObject*) {
    const int c = ComboBox1->ItemIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, b_executa, Label2, Edit2, Edit_Mes, Label_Mes,
                                                      Edit4, b_cliente, Edit1})
        w->setVisible(false);
    if (c == kChave) {
        Edit1->setVisible(true);
        Edit1->setText({});
    } else if (c == kNumero || c == kBarras) {
        Edit4->setVisible(true);
        Edit4->setText({});
    } else if (c == kCliente || c == kRepresentante) {
        for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2, Label_Mes, Edit_Mes, b_executa})
            w->setVisible(true);
        Edit2->setText({});
        Label2->setText({});
    } else if (c == kPeriodo) {
        for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, b_executa}) w->setVisible(true);
        DateEdit1->setDate({});
        DateEdit2->setDate({});
    }
    // Titles gathered under the old criterion are forgotten and the list is closed, so a new
    // search starts empty and does not mix with them.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->Close();
    b_detalhes->setEnabled(false);
}

// Starts from the base text on each call, so the new line replaces the previous condition and is
// not added to it. The line must carry its values in its own text, because just the three base
// parameters are bound here.
void TF_Recebimento_Titulo::abreTitulos(const QString& linha) {
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->SQL().setText(sql_anterior_titulo);
    Q_Titulo_Aberto->ParamByName("EMPRESA")->setValue(DBLookupComboBox3->KeyValue().isNull() ? QVariant(0)
                                                                                             : DBLookupComboBox3->KeyValue());
    Q_Titulo_Aberto->ParamByName("LOCAL")->setValue(EmpresaLocal());
    Q_Titulo_Aberto->ParamByName("DATA_BASE")->setValue(meiaNoite(DataBase->Date()));
    Q_Titulo_Aberto->SQL().Add(linha);
    Q_Titulo_Aberto->Open();
}

// Each title found is added to those found before, so the list grows with every lookup. With 120
// already gathered and 345 found, the condition becomes AND SEQUENCIAL_TITULO_RECEBER IN
// (120,345). A title entered twice repeats its key in the list but still gives one row. The key
// must not be null; both callers check that first.
void TF_Recebimento_Titulo::acrescentaChave(const QVariant& chave, TEdit* e) {
    clausula_in_titulo += (clausula_in_titulo.isEmpty() ? QString() : QStringLiteral(",")) +
                          QString::number(chave.toLongLong());
    abreTitulos(QStringLiteral("AND SEQUENCIAL_TITULO_RECEBER IN (") + clausula_in_titulo + QStringLiteral(")"));
    // The title just looked up is the current one ("&Baixar" includes it).
    Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", chave);
    // The emptied field takes the focus for the next title. Leaving it empty does nothing, as both
    // exit handlers return early on blank text.
    e->setText({});
    e->setFocus();
}

// Blank or 0 is ignored, so the user can pass through the field. Text that is not a whole number
// skips the query, leaves achado null and gets the same message as an unknown title.
void TF_Recebimento_Titulo::Edit1Exit(QObject*) {
    const QString texto = Edit1->Text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) return;
    const QVariant empresa = DBLookupComboBox3->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox3->KeyValue();
    const std::optional<qlonglong> chave = lq::InteiroValido(texto);
    QVariant achado;
    if (chave)
        achado = sessao().scalar("select sequencial_titulo_receber from karvo_fin.titulo_receber"
                                 " where sequencial_titulo_receber = :CHAVE "
                                 "   and codigo_empresa = decode(:EMPRESA, 0, codigo_empresa, :EMPRESA) "
                                 "   and codigo_empresa_local = :LOCAL and data_baixa is null",
                                 {{"CHAVE", *chave}, {"EMPRESA", empresa}, {"LOCAL", EmpresaLocal()}});
    if (achado.isNull()) {
        MessageDlg(QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !"), mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    acrescentaChave(achado, Edit1);
}

// Serves both the title number and the bar code. The bar code search looks in numero_titulo_banco
// and also accepts settled titles, which is why its message leaves out the words about settlement.
// Titles can share a number; the ordering makes the one with the lowest key the first result.
void TF_Recebimento_Titulo::Edit4Exit(QObject*) {
    const QString texto = Edit4->Text().trimmed();
    if (texto.isEmpty()) return;
    const QVariant empresa = DBLookupComboBox3->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox3->KeyValue();
    const bool barras = ComboBox1->ItemIndex() == kBarras;
    const QVariant achado = sessao().scalar(
        QStringLiteral("select sequencial_titulo_receber from karvo_fin.titulo_receber where %1 = :TEXTO "
                       "   and codigo_empresa = decode(:EMPRESA, 0, codigo_empresa, :EMPRESA) "
                       "   and codigo_empresa_local = :LOCAL %2 order by sequencial_titulo_receber")
            .arg(barras ? "numero_titulo_banco" : "numero_titulo", barras ? "" : "and data_baixa is null"),
        {{"TEXTO", texto}, {"EMPRESA", empresa}, {"LOCAL", EmpresaLocal()}});
    if (achado.isNull()) {
        MessageDlg(barras ? QString::fromUtf8("Título receber inexistente nesta empresa!")
                          : QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado!"),
                   mtError, mbOK);
        Edit4->setFocus();
        return;
    }
    acrescentaChave(achado, Edit4);
}

void TF_Recebimento_Titulo::Edit2Exit(QObject*) {
    // Cleared before the check, so a name from an earlier code does not stay beside an invalid
    // one. This handler only shows the name; the search itself waits for b_executa or for leaving
    // the month field.
    Label2->setText({});
    const std::optional<qlonglong> codigo = lq::InteiroValido(Edit2->Text());
    if (!codigo) return;
    const bool cliente = ComboBox1->ItemIndex() == kCliente;
    Label2->setText(BuscaCampo(cliente ? "KARVO_FIN.CLIENTE" : "KARVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
                               cliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE", {}, *codigo)
                        .toString());
}

void TF_Recebimento_Titulo::b_clienteClick(QObject*) {
    Edit2->setFocus();
    const bool cliente = ComboBox1->ItemIndex() == kCliente;
    const QString sql = cliente ? QString::fromUtf8("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", "
                                                    "nome_fantazia \"Fantasia\" FROM KARVO_FIN.Cliente")
                                : QString::fromUtf8("SELECT razao_social \"Razão Social\", codigo_representante \"Código\", "
                                                    "nome_fantasia \"Fantasia\" FROM KARVO_FIN.Representante");
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit2->setText(v.toString());
    // Run by hand because the code was set from the search window, and the name label has to
    // follow it.
    Edit2Exit(Edit2);
}

// Searches by client or representative, with an optional month; every other criterion searches by
// due date. The second case also serves a return, whose search FormShow starts by clicking this
// button. Q_Titulo_Aberto is already closed when the location is worked out, so it comes from
// Q_Local, or is 0 when that is not open.
void TF_Recebimento_Titulo::b_executaClick(QObject*) {
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->SQL().setText(devolucao && !sql_devolucao.isEmpty() ? sql_devolucao : sql_anterior_titulo);
    const int c = ComboBox1->ItemIndex();
    const QVariant empresa = DBLookupComboBox3->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox3->KeyValue();
    const QVariant local = Q_Local->Active() && !Q_Local->IsEmpty() ? Q_Local->FieldByName("CODIGO_EMPRESA")->Value() : QVariant(0);
    if (c != kCliente && c != kRepresentante) {
        Q_Titulo_Aberto->SQL().Add(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        // A missing date on either side is refused together with a reversed period; equal dates
        // are a valid period of one day. Abort leaves the handler with the list closed.
        if (DateEdit2->Date() < DateEdit1->Date() || !DateEdit1->Date().isValid() || !DateEdit2->Date().isValid()) {
            MessageDlg(QString::fromUtf8("Data Inicial não pode ser maior que Data Final !"), mtError, mbOK);
            DateEdit1->setDate({});
            DateEdit1->setFocus();
            Abort();
        }
        // The parameters INICIAL and FINAL exist only once the line above has been added, so they
        // have to be bound after it.
        Q_Titulo_Aberto->ParamByName("INICIAL")->setValue(meiaNoite(DateEdit1->Date()));
        Q_Titulo_Aberto->ParamByName("FINAL")->setValue(meiaNoite(DateEdit2->Date()));
    } else {
        const std::optional<qlonglong> codigo = lq::InteiroValido(Edit2->Text());
        // Without a usable code there is no search, and the list stays closed.
        if (!codigo || *codigo == 0) return;
        Q_Titulo_Aberto->SQL().Add(c == kCliente ? "AND CODIGO_CLIENTE = :codigo " : "AND CODIGO_REPRESENTANTE = :codigo ");
        Q_Titulo_Aberto->SQL().Add("AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
        Q_Titulo_Aberto->ParamByName("codigo")->setValue(*codigo);
        const std::optional<qlonglong> mes = lq::InteiroValido(Edit_Mes->Text());
        // The month must have two digits to equal TO_CHAR(..., 'MM'): 7 is sent as "07". A blank,
        // text that is no number, or a value above 12 such as 13 becomes "00", which DECODE
        // matches with 0 and so accepts every month.
        const int m = mes && *mes <= 12 ? int(*mes) : 0;
        Q_Titulo_Aberto->ParamByName("MES")->setValue(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    Q_Titulo_Aberto->ParamByName("EMPRESA")->setValue(empresa);
    Q_Titulo_Aberto->ParamByName("LOCAL")->setValue(local);
    Q_Titulo_Aberto->ParamByName("DATA_BASE")->setValue(meiaNoite(DataBase->Date()));
    Q_Titulo_Aberto->Open();
    PageControl1->setActivePage(TabSheet1);
}

// Reads the open titles again after a settlement, a cancellation or a new base date. For a period
// the text is rebuilt from the date fields; for the other criteria the last search is simply
// reopened with the SQL and parameters it still holds.
void TF_Recebimento_Titulo::Reativa_Sql(QObject*) {
    if (ComboBox1->ItemIndex() != kPeriodo) {
        if (Q_Titulo_Aberto->Active() || !Q_Titulo_Aberto->SQL().Text().isEmpty()) {
            Q_Titulo_Aberto->Close();
            // Reopened only if a search was made: either keys were gathered or a condition changed
            // the text. With the bare base text the query stays closed, as it would otherwise list
            // titles nobody asked for.
            if (!clausula_in_titulo.isEmpty() || Q_Titulo_Aberto->SQL().Text() != sql_anterior_titulo) Q_Titulo_Aberto->Open();
        }
        return;
    }
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->SQL().setText(devolucao && !sql_devolucao.isEmpty() ? sql_devolucao : sql_anterior_titulo);
    Q_Titulo_Aberto->SQL().Add(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
    Q_Titulo_Aberto->ParamByName("INICIAL")->setValue(meiaNoite(DateEdit1->Date()));
    Q_Titulo_Aberto->ParamByName("FINAL")->setValue(meiaNoite(DateEdit2->Date()));
    Q_Titulo_Aberto->ParamByName("EMPRESA")->setValue(DBLookupComboBox3->KeyValue().isNull() ? QVariant(0)
                                                                                             : DBLookupComboBox3->KeyValue());
    Q_Titulo_Aberto->ParamByName("LOCAL")->setValue(EmpresaLocal());
    Q_Titulo_Aberto->ParamByName("DATA_BASE")->setValue(meiaNoite(DataBase->Date()));
    Q_Titulo_Aberto->Open();
    // The query's AfterOpen enables the button whenever there are rows. A call from the second
    // tab, after a cancellation for example, has to switch it off again.
    b_detalhes->setEnabled(PageControl1->ActivePage() == TabSheet1 && !Q_Titulo_Aberto->IsEmpty());
}

void TF_Recebimento_Titulo::Q_Titulo_AbertoAfterOpen(TDataSet* d) {
    b_detalhes->setEnabled(!d->IsEmpty());
    formatos(d, {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "ACRESCIMO1", "DESCONTO1"}, "##,###,##0.00");
}

void TF_Recebimento_Titulo::DataBaseEnter(QObject*) { v_data_base = DataBase->Date(); }

// Compares with the date kept by DataBaseEnter, so just passing through the field does not run the
// query again.
void TF_Recebimento_Titulo::DataBaseExit(QObject*) {
    if (DataBase->Date() == v_data_base) return;
    // The new date is put into the parameter first, because Reativa_Sql reopens the query without
    // binding it unless the criterion is the period.
    if (Q_Titulo_Aberto->Params().FindParam("DATA_BASE"))
        Q_Titulo_Aberto->ParamByName("DATA_BASE")->setValue(meiaNoite(DataBase->Date()));
    if (Q_Titulo_Aberto->Active()) Reativa_Sql(DataBase);
}

// Returns true only for a type this user may settle with, and sets v_tipo_baixa, the label, the
// grid's selection mode and b_baixar to suit. Blank or 0 merely disables b_baixar, while text that
// is no number also clears the type and its description. b_baixarClick calls it again and depends
// on its result.
bool TF_Recebimento_Titulo::Edit3Exit(QObject*) {
    const std::optional<qlonglong> codigo = lq::InteiroValido(Edit3->Text());
    if (!codigo || *codigo == 0) {
        b_baixar->setEnabled(false);
        if (!Edit3->Text().trimmed().isEmpty() && !codigo) {
            v_tipo_baixa.clear();
            Label4->setText({});
        }
        return false;
    }
    // Both lookups share this condition, so a type that is unknown, not meant for receivables or
    // not permitted to the user gives an empty letter. It is then refused without a message.
    const QString condicao = "RECEBER = 1 AND karvo_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1";
    Label4->setText(BuscaCampo("KARVO_FIN.Tipo_Baixa", "Descricao", "codigo_tipo_baixa", condicao, *codigo).toString());
    v_tipo_baixa = BuscaCampo("KARVO_FIN.Tipo_Baixa", "Tipo", "codigo_tipo_baixa", condicao, *codigo).toString();
    if (v_tipo_baixa.isEmpty()) {
        b_baixar->setEnabled(false);
        return false;
    }
    const QChar letra = v_tipo_baixa.at(0);
    TGridOptions o = DBGrid3->Options() & ~TGridOptions(dgMultiSelect);
    // Bank, cheque and conversion settlements can take several titles at once, so the grid allows
    // marking rows. The other three types settle the current title alone; marks left from before
    // are cleared so the grid does not show titles that would be ignored.
    if (letra == u'B' || letra == u'C' || letra == u'V') {
        DBGrid3->setOptions(o | dgMultiSelect);
        b_baixar->setEnabled(true);
    } else if (letra == u'D' || letra == u'F' || letra == u'N') {
        DBGrid3->SelectedRows.Clear();
        DBGrid3->setOptions(o);
        b_baixar->setEnabled(true);
    } else {
        b_baixar->setEnabled(false);
        MessageDlg(QString::fromUtf8("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
                                     "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."),
                   mtInformation, mbOK);
        Edit3->setFocus();
        return false;
    }
    return true;
}

void TF_Recebimento_Titulo::b_tipobaixaClick(QObject*) {
    Edit3->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4060*/ Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\", "
        "       DECODE(Tipo, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha', "
        "              'D', 'A Vista', 'V', 'Conversão', '') \"Tipo\" "
        "  FROM KARVO_FIN.Tipo_Baixa "
        " WHERE Descricao like :wordsearch "
        "AND Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) "
        "AND RECEBER = 1 AND karvo_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1 "));
    // Column 2 of the select is the code, which is what Edit3 expects, so the order of the columns
    // matters. The query filters on the same letters and permission as Edit3Exit, and a type
    // picked here therefore passes that check.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    Edit3Exit(Edit3);
}

// Opens the detail of the current title by way of the titles list: a temporary list form is built,
// its query is narrowed to this one key, and the form's own detail is called on it. The list lives
// on the stack and goes away when the detail returns.
void TF_Recebimento_Titulo::b_detalhesClick(QObject*) {
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    TF_Titulo_Receber_Novo lista(this);
    TQuery* q = lista.Q_Titulo_Receber;
    q->Close();
    q->ParamByName("EMPRESA")->setValue(Q_Titulo_Aberto->FieldByName("CODIGO_EMPRESA")->Value());
    q->ParamByName("CHAVE")->setValue(Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
    // All three states are switched on so the title is found whatever its state; the key alone
    // should select it.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
    q->Open();
    lista.Detalhe->ConsultaRegistro(q);
}

// Puts back both the base text and the work table's update object, since b_modificaClick may have
// left the query on a table of settled receipts. An empty line opens the rows under the base
// conditions only.
void TF_Recebimento_Titulo::AbreLinhasTrabalho(const QString& linha) {
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().setText(sql_anterior);
    Q_Recebimento_Titulo->setUpdateObject(Upd_Recebimento_Titulo);
    if (!linha.isEmpty()) Q_Recebimento_Titulo->SQL().Add(linha);
    Q_Recebimento_Titulo->Open();
}

// The user edits the accounts in the displayed columns, and this turns them into the codes that
// are stored, for the current company. It runs on every post, both for work rows and for settled
// receipts. A stored column the dataset lacks is skipped, but its displayed partner must exist
// wherever the stored one does.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(TDataSet* d) {
    const QVariant empresa = EmpresaLocal();
    struct Par {
        const char* mostrada;
        const char* gravada;
    };
    for (const Par& p : {Par{"CONTA_CA1", "CONTA_ACRESCIMO1"}, Par{"CONTA_CA2", "CONTA_ACRESCIMO2"},
                         Par{"CONTA_CD1", "CONTA_DESCONTO1"}, Par{"CONTA_CD2", "CONTA_DESCONTO2"}})
        if (TField* f = d->FindField(p.gravada))
            f->setValue(lq::CodigoConta(sessao(), d->FieldByName(p.mostrada)->Value(), empresa));
}

// Runs the checks in the order type, forbidden pairs, company parameters, and hands over to one
// branch only when all have passed. Up to that point nothing has been written apart from emptying
// the work table.
void TF_Recebimento_Titulo::b_baixarClick(QObject*) {
    const std::optional<qlonglong> codigo = lq::InteiroValido(Edit3->Text());
    if (!codigo || *codigo == 0) {
        MessageDlg(QString::fromUtf8("Tipo de baixa inválida !"), mtInformation, mbOK);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        Abort();
    }
    // Validated again because the text may have changed since the field was last left. Success
    // also guarantees that v_tipo_baixa is not empty, which the at(0) further down needs.
    if (!Edit3Exit(Edit3)) Abort();
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    hostdb::Session& s = sessao();
    // Rows of an earlier or abandoned settlement must go first: baixaConversao counts clients over
    // the whole table, and old rows would be counted with the new ones.
    s.execute("delete from work_recebimento");
    const QChar letra = v_tipo_baixa.at(0);
    const bool unica = letra == u'D' || letra == u'F' || letra == u'N';
    const int criterio = ComboBox1->ItemIndex();
    // The title just looked up by key, number or bar code is always included.
    if (!unica && (criterio == kChave || criterio == kNumero || criterio == kBarras))
        DBGrid3->SelectedRows.setCurrentRowSelected(true);
    // Every title being settled passes the forbidden-pair check: the marked
    // ones, or the current one when nothing is marked.
    const TBookmark atual = Q_Titulo_Aberto->GetBookmark();
    QVariantList chaves;
    // Types that settle one title use the current row even if marks exist. Otherwise the cursor
    // visits each marked row to read its key and then returns, because the steps that follow start
    // from the current row.
    if (unica || DBGrid3->SelectedRows.Count() == 0) {
        chaves << Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    } else {
        for (int i = 0; i < DBGrid3->SelectedRows.Count(); ++i) {
            Q_Titulo_Aberto->GotoBookmark(DBGrid3->SelectedRows[i]);
            chaves << Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
        }
        Q_Titulo_Aberto->GotoBookmark(atual);
    }
    const QStringList proibidos = lq::TitulosProibidos(s, QString::number(*codigo), chaves);
    if (!proibidos.isEmpty()) {
        MessageDlg(lq::MensagemProibidos(proibidos), mtInformation, mbOK);
        Abort();
    }
    // Tested here because baixaFatura and entregaLinhas read the parameters again and use the
    // result without testing it. A new path to those methods needs the same check.
    if (!lq::LeParametros(s, EmpresaLocal())) {
        MessageDlg(QString::fromUtf8("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), mtWarning, mbOK);
        Abort();
    }
    if (unica)
        baixaFatura();
    else if (letra == u'B')
        baixaBanco();
    else if (letra == u'C')
        baixaCheque();
    else if (letra == u'V')
        baixaConversao();
    // Reached only when the branch returns normally. Settled titles then leave the list, while an
    // Abort or an error in a branch keeps the list as it was.
    Reativa_Sql(this);
}

namespace {

// Copies the current row into a plain structure, so the rules that work out the amounts do not
// depend on the dataset or its cursor. A null discount date becomes an invalid QDate, which means
// no date.
lq::TituloAberto tituloAtual(TDataSet* q) {
    lq::TituloAberto t;
    t.chave = q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    t.valorAberto = q->FieldByName("VALOR_ABERTO")->AsFloat();
    t.valorAtualizado = q->FieldByName("VALOR_ATUALIZADO")->AsFloat();
    t.multa = q->FieldByName("VALOR_MULTA")->AsFloat();
    t.mora = q->FieldByName("VALOR_MORA")->AsFloat();
    t.diasAtraso = int(q->FieldByName("DIAS_ATRASO")->AsInteger());
    t.dataDesconto = q->FieldByName("DATA_DESCONTO")->IsNull() ? QDate() : q->FieldByName("DATA_DESCONTO")->AsDateTime().date();
    t.desconto = q->FieldByName("DESCONTO")->AsFloat();
    t.abatimento = q->FieldByName("ABATIMENTO")->AsFloat();
    return t;
}

}  // namespace

// Settles the current title alone. Its default line goes into the work table, the detail dialog
// edits that line, and only a Tag of 1 from the dialog makes it a receipt. With any other answer
// the line stays behind in the work table until the next settlement clears it.
void TF_Recebimento_Titulo::baixaFatura() {
    hostdb::Session& s = sessao();
    const auto p = lq::LeParametros(s, EmpresaLocal());
    const lq::TituloAberto t = tituloAtual(Q_Titulo_Aberto);
    lq::InsereLinhaTrabalho(s, lq::LinhaPadrao(t, *p, DataBase->Date(), Edit3->Text().trimmed(), devolucao_integral),
                            EmpresaLocal());
    AbreLinhasTrabalho(QStringLiteral("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(t.chave.toLongLong()));
    auto* d = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    int resposta = 0;
    try {
        d->DateEnabled = true;
        d->AlteraRegistro(Q_Recebimento_Titulo);
        // Read before Release, after which the dialog must no longer be used.
        resposta = d->Tag;
    } catch (...) {
        d->Release();
        AbreLinhasTrabalho({});
        throw;
    }
    d->Release();
    if (resposta == 1) lq::GravaRecebimentoFatura(s, t.chave);
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().setText(sql_anterior);
}

// Copies the marked titles, or the current one when none is marked, into the work table with their
// default amounts, opens those rows in Q_Recebimento_Titulo and returns the sum of the net values.
// Two titles with 100.00 and 50.50 net give 150.50.
double TF_Recebimento_Titulo::entregaLinhas() {
    hostdb::Session& s = sessao();
    const auto p = lq::LeParametros(s, EmpresaLocal());
    QStringList chaves;
    double total = 0;
    auto insere = [&] {
        const lq::LinhaTrabalho l = lq::LinhaPadrao(tituloAtual(Q_Titulo_Aberto), *p, DataBase->Date(), Edit3->Text().trimmed());
        lq::InsereLinhaTrabalho(s, l, EmpresaLocal());
        total += l.liquido;
        chaves << QString::number(l.titulo.toLongLong());
    };
    Q_Titulo_Aberto->DisableControls();
    if (DBGrid3->SelectedRows.Count() == 0) {
        insere();
    } else {
        // Goes through the list and not through the marks, so the lines are inserted in the order
        // shown in the grid. The break ends the search at the first match, so a title is inserted
        // once.
        for (Q_Titulo_Aberto->First(); !Q_Titulo_Aberto->Eof(); Q_Titulo_Aberto->Next())
            for (int i = 0; i < DBGrid3->SelectedRows.Count(); ++i)
                if (DBGrid3->SelectedRows[i] == Q_Titulo_Aberto->GetBookmark()) {
                    insere();
                    break;
                }
        // After marked titles the cursor is on the first row, so code that runs later cannot count
        // on finding the title that was current before.
        Q_Titulo_Aberto->First();
    }
    Q_Titulo_Aberto->EnableControls();
    DBGrid3->SelectedRows.Clear();
    // The condition names the keys just inserted, so it needs at least one: an empty IN list is
    // not valid SQL.
    AbreLinhasTrabalho(QStringLiteral("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND "
                                      "WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (%1)")
                           .arg(chaves.join(',')));
    return total;
}

// The work rows are opened before the cheques, because Q_Cheque_PreAfterInsert takes the
// representative from them for each new cheque.
void TF_Recebimento_Titulo::baixaCheque() {
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->SQL().setText(sql_anterior_cheque);
    entregaLinhas();
    // Drawn from the same sequence that Q_Cheque_PreAfterInsert uses for the keys of new cheques,
    // and passed to the query before it opens.
    const QVariant ultima = sessao().scalar("select karvo_fin.sq_cheque_pre.nextval sequence from dual");
    Q_Cheque_Pre->ParamByName("ultima_sequence")->setValue(ultima);
    Q_Cheque_Pre->ParamByName("DATA")->setValue(meiaNoite(DataBase->Date()));
    Q_Cheque_Pre->Open();
    // From here on the list collects the keys created during this dialog, so those of an earlier
    // run have to be removed before it opens.
    cheques_novos.clear();
    auto* f = new TF_Recebimento_Titulo_Cheque(this);
    f->operacao_cheque = "N";
    mostraDialogo(f);
}

// The client check comes after the rows are inserted because it counts in the work table, joined
// to the titles. Clients 7, 7 and 9 give a count of 2 and stop the conversion; the rows left there
// are removed at the start of the next settlement.
void TF_Recebimento_Titulo::baixaConversao() {
    entregaLinhas();
    const int clientes = sessao()
                             .scalar("select count(distinct t.codigo_cliente) from work_recebimento w, karvo_fin.titulo_receber t"
                                     " where t.sequencial_titulo_receber = w.sequencial_titulo_receber ")
                             .toInt();
    if (clientes > 1) {
        Q_Recebimento_Titulo->Close();
        Q_Recebimento_Titulo->SQL().setText(sql_anterior);
        MessageDlg(QString::fromUtf8("ATENÇÃO: Os titulos devem ser do mesmo cliente !"), mtError, mbOK);
        Abort();
    }
    auto* f = new TF_Recebimento_Titulo_Conversao(this);
    f->Q_Titulo_Destino->Close();
    f->Q_Titulo_Destino->Open();
    mostraDialogo(f);
}

// Takes over the dialog, which is released whether it closes normally or throws, so the caller
// must not use the pointer afterwards. Both ways also close the work query and restore its base
// text; an error is then passed on.
void TF_Recebimento_Titulo::mostraDialogo(TForm* f) {
    try {
        f->ShowModal();
    } catch (...) {
        f->Release();
        Q_Recebimento_Titulo->Close();
        Q_Recebimento_Titulo->SQL().setText(sql_anterior);
        throw;
    }
    f->Release();
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().setText(sql_anterior);
}

// Settles the titles through one bank movement. The work rows must be opened first, since the
// dialog's total and document number are taken from them.
void TF_Recebimento_Titulo::baixaBanco() {
    hostdb::Session& s = sessao();
    const double total = entregaLinhas();
    TF_Recebimento_Titulo_Banco banco(this);
    banco.DateEdit1->setDate(DataBase->Date());
    banco.Label9->setText(FormatFloat("#,###,###,##0.00", total));
    // A single title gives its own number as the document; from two titles on, the text is
    // DIVERSOS.
    banco.Edit7->setText(Q_Recebimento_Titulo->RecordCount() < 2 ? Q_Recebimento_Titulo->FieldByName("NUMERO_TITULO")->AsString()
                                                                 : QStringLiteral("DIVERSOS"));
    // Suggests the history and the index set for the company. The join needs an index on the
    // company row; without one there is no result and the fields keep what the dialog gave them.
    auto q = s.prepare("select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, indice.descricao "
                       " from karvo_fin.indice, karvo_fis.empresa"
                       " where (indice.codigo_indice = empresa.codigo_indice)"
                       "   and empresa.codigo_empresa = :codigo_empresa");
    q->bind("codigo_empresa", EmpresaLocal());
    q->execute();
    if (q->next()) {
        banco.Edit5->setText(q->value(0).toString());
        // Setting the text is not leaving the field, so the exit handler is called to look up what
        // belongs to the code.
        banco.Edit5Exit(nullptr);
        banco.Label14->setText(q->value(2).toString());
    }
    banco.operacao = "N";
    banco.ShowModal();
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().setText(sql_anterior);
}

// ---- "Títulos Liquidados"

void TF_Recebimento_Titulo::PageControl1Change(QObject*) {
    if (PageControl1->ActivePage() == TabSheet1) {
        b_detalhes->setEnabled(Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty());
        return;
    }
    b_detalhes->setEnabled(false);
    // The period of the first tab is taken over only while both dates here are still empty, so
    // dates the user has entered are kept.
    if (!AdrockDateTimeEdit1->Date().isValid() && !AdrockDateTimeEdit2->Date().isValid() &&
        ComboBox1->ItemIndex() == kPeriodo) {
        AdrockDateTimeEdit1->setDate(DateEdit1->Date());
        AdrockDateTimeEdit2->setDate(DateEdit2->Date());
    }
    if (!Q_Tipo_Baixa->Active()) {
        Q_Tipo_Baixa->Open();
        DBLookupComboBox2->setKeyValue("0");
    }
    // The first visit with a full period searches by itself. Once the list is open, changing tabs
    // leaves it and its current row alone.
    if (!Q_Baixa->Active() && AdrockDateTimeEdit1->Date().isValid() && AdrockDateTimeEdit2->Date().isValid())
        SpeedButton1Click(SpeedButton1);
}

// The company and the location still come from the first tab, so what is chosen there also limits
// this list. A missing company or type is sent as 0, the code of the rows for all.
void TF_Recebimento_Titulo::SpeedButton1Click(QObject*) {
    Q_Baixa->Close();
    Q_Baixa->ParamByName("DATA_INICIAL")->setValue(meiaNoite(AdrockDateTimeEdit1->Date()));
    Q_Baixa->ParamByName("DATA_FINAL")->setValue(meiaNoite(AdrockDateTimeEdit2->Date()));
    Q_Baixa->ParamByName("EMPRESA")->setValue(DBLookupComboBox3->KeyValue().isNull() ? QVariant(0)
                                                                                     : DBLookupComboBox3->KeyValue());
    Q_Baixa->ParamByName("LOCAL")->setValue(EmpresaLocal());
    const QVariant tipo = DBLookupComboBox2->KeyValue();
    Q_Baixa->ParamByName("TIPO_BAIXA")->setValue(tipo.isNull() ? QStringLiteral("0") : tipo.toString());
    Q_Baixa->Open();
}

// The total and the count are columns of the query, so they are read from the current row and
// nothing is added up here.
void TF_Recebimento_Titulo::Q_BaixaAfterOpen(TDataSet* d) {
    formatos(d, {"VALOR", "VALOR_TOTAL"}, "##,###,##0.00");
    const bool linhas = !d->IsEmpty();
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    b_modifica->setEnabled(linhas);
    Label_ValorTotal->setText(linhas ? d->FieldByName("VALOR_TOTAL")->DisplayText() : QString());
    Label_Quantidade->setText(linhas ? d->FieldByName("QUANTIDADE_TOTAL")->AsString() : QString());
    if (!linhas) {
        // With no row Q_BaixaAfterScroll returns at once, so the details of the previous search
        // have to be closed here.
        for (TQuery* q : {Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao, Q_Recebimento_Fatura})
            q->Close();
        SpeedButton2->setEnabled(false);
        return;
    }
    // Called directly to load the details of the first row. It also corrects b_modifica, which was
    // enabled above for any row but must be off for a conversion.
    Q_BaixaAfterScroll(d);
}

QVariant TF_Recebimento_Titulo::valorBaixa(const char* campo) const { return Q_Baixa->FieldByName(campo)->Value(); }

// Works out the kind of settlement from three columns of the row, opens the one detail query that
// fits and closes the others. It then points the detail grid to that query and sets the buttons
// for the kind.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll(TDataSet* d) {
    if (d->IsEmpty()) return;
    const lq::Tipo tipo = lq::TipoDaLinha(valorBaixa("TITULO"), valorBaixa("MOVIMENTO_BANCARIO"), valorBaixa("CHEQUE_PRE"));
    TQuery* abre = nullptr;
    const char* parametro = nullptr;
    QVariant valor;
    switch (tipo) {
    case lq::Tipo::Fatura:
        abre = Q_Recebimento_Fatura;
        parametro = "SEQUENCIAL_RECEBIMENTO_FATURA";
        valor = valorBaixa("SEQUENCIAL_RECEBIMENTO_FATURA");
        break;
    case lq::Tipo::Movimento:
        abre = Q_Recebimento;
        parametro = "MOVIMENTO_BANCARIO";
        valor = valorBaixa("MOVIMENTO_BANCARIO");
        break;
    case lq::Tipo::Cheque:
        abre = Q_Recebimento_Titulo_Cheque;
        parametro = "CHEQUE_PRE";
        valor = valorBaixa("CHEQUE_PRE");
        break;
    case lq::Tipo::Conversao:
        abre = Q_Recebimento_Conversao;
        parametro = "SEQUENCIAL_CONVERSAO";
        // For conversions this column holds the key of the conversion and not that of a receipt;
        // b_cancelarClick and B_ImprimeClick read it the same way.
        valor = valorBaixa("SEQUENCIAL_RECEBIMENTO_FATURA");
        break;
    }
    for (TQuery* q : {Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao, Q_Recebimento_Fatura})
        if (q != abre) q->Close();
    abre->Close();
    abre->ParamByName(parametro)->setValue(valor);
    abre->Open();
    DS_Detalhe->setDataSet(abre);
    // Conversions can be printed but not modified. Taking out a single title is offered only for a
    // bank movement, the one kind whose detail SpeedButton2Click handles.
    b_modifica->setEnabled(tipo != lq::Tipo::Conversao);
    SpeedButton2->setEnabled(tipo == lq::Tipo::Movimento && permite_cancelar == 1);
    B_Imprime->setVisible(tipo == lq::Tipo::Conversao);
}

// The cast holds because DS_Detalhe is given nothing but TQuery objects, in the constructor and in
// Q_BaixaAfterScroll.
TQuery* TF_Recebimento_Titulo::detalheAtual() const { return static_cast<TQuery*>(DS_Detalhe->DataSet()); }

// Checks the permission again and asks before cancelling. The key passed on depends on the kind of
// row: the receipt or conversion, the bank movement, or the cheque. The open titles are read again
// first, as cancelled ones may return there, and then the settlements.
void TF_Recebimento_Titulo::b_cancelarClick(QObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty() || permite_cancelar != 1) return;
    if (MessageDlg("Deseja Realmente Cancelar a Baixa ?", mtConfirmation, mbYesNo) != mrYes) return;
    const lq::Tipo tipo = lq::TipoDaLinha(valorBaixa("TITULO"), valorBaixa("MOVIMENTO_BANCARIO"), valorBaixa("CHEQUE_PRE"));
    QVariant chave;
    switch (tipo) {
    case lq::Tipo::Fatura:
    case lq::Tipo::Conversao:
        chave = valorBaixa("SEQUENCIAL_RECEBIMENTO_FATURA");
        break;
    case lq::Tipo::Movimento:
        chave = valorBaixa("MOVIMENTO_BANCARIO");
        break;
    case lq::Tipo::Cheque:
        chave = valorBaixa("CHEQUE_PRE");
        break;
    }
    lq::CancelaBaixa(sessao(), tipo, chave, devolucao);
    Reativa_Sql(this);
    Q_Baixa->Close();
    Q_Baixa->Open();
}

// Takes one title out of a bank movement and leaves the others in it. Both keys are copied out of
// the row first, as the refresh below closes the datasets.
void TF_Recebimento_Titulo::SpeedButton2Click(QObject*) {
    TQuery* d = detalheAtual();
    if (d != Q_Recebimento || !d->Active() || d->IsEmpty() || permite_cancelar != 1) return;
    const QVariant movimento = d->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->Value();
    const QVariant titulo = d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    const bool foi = lq::RetiraTituloMovimento(sessao(), movimento, titulo, devolucao);
    // On true the list of settlements itself is read again, and its AfterOpen reloads the details.
    // On false only the titles of the movement are reloaded, which keeps the current row of the
    // list.
    if (foi) {
        Q_Baixa->Close();
        Q_Baixa->Open();
    } else {
        Q_Recebimento->Close();
        Q_Recebimento->Open();
    }
    Reativa_Sql(this);
}

// Edits a receipt already settled by pointing the query and dialog used for work rows at the table
// behind the current detail. Each detail query brings its table, key condition, update object and
// parameters, and these four must be changed together. A conversion matches none of them and is
// left alone.
void TF_Recebimento_Titulo::b_modificaClick(QObject*) {
    TQuery* d = detalheAtual();
    if (!d || !d->Active() || d->IsEmpty()) return;
    QString tabela, condicao;
    TUpdateSQL* upd = nullptr;
    hostdb::Params params;
    if (d == Q_Recebimento_Fatura) {
        tabela = "KARVO_FIN.RECEBIMENTO_FATURA";
        // The conditions say WORK_RECEBIMENTO whichever table is read, so the template must give
        // the table that name.
        condicao = "   AND WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA ";
        upd = Upd_Recebimento_Titulo4;
        params = {{"SEQUENCIAL_RECEBIMENTO_FATURA", d->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")->Value()}};
    } else if (d == Q_Recebimento) {
        tabela = "KARVO_FIN.RECEBIMENTO_TITULO";
        condicao = "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO \n"
                   "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER     = :SEQUENCIAL_TITULO_RECEBER ";
        upd = Upd_Recebimento_Titulo2;
        params = {{"SEQUENCIAL_MOVIMENTO_BANCARIO", d->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->Value()},
                  {"SEQUENCIAL_TITULO_RECEBER", d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value()}};
    } else if (d == Q_Recebimento_Titulo_Cheque) {
        tabela = "KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE";
        condicao = "   AND WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE ";
        upd = Upd_Recebimento_Titulo3;
        params = {{"ID_RECEBIMENTO_TITULO_CHEQUE", d->FieldByName("ID_RECEBIMENTO_TITULO_CHEQUE")->Value()}};
    } else {
        return;
    }
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().setText(QString::fromUtf8(lq::sql::kLinhasRecebimento).arg(tabela, QString()) +
                                        QStringLiteral("\n") + condicao);
    // Without this change an edit would be written with the work table's statements. It is not
    // undone here: AbreLinhasTrabalho puts the usual object back before the next settlement.
    Q_Recebimento_Titulo->setUpdateObject(upd);
    for (const auto& [nome, valor] : params) Q_Recebimento_Titulo->ParamByName(nome)->setValue(valor);
    Q_Recebimento_Titulo->Open();
    auto* f = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    try {
        // Has to be set before AlteraRegistro, which runs the dialog.
        f->ValoresSomenteLeitura = true;
        f->AlteraRegistro(Q_Recebimento_Titulo);
    } catch (...) {
        f->Release();
        throw;
    }
    f->Release();
    detalheAtual()->Close();
    detalheAtual()->Open();
}

// ---- Cheques of a receipt by cheques

void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert(TDataSet* d) {
    // Counts the cheques already there when a new one is begun: 0 for an empty list, 3 when three
    // are entered. The walk leaves the cursor at the end of the list.
    v_total_cheques_inserido = 0;
    if (d->IsEmpty()) return;
    for (d->First(); !d->Eof(); d->Next()) v_total_cheques_inserido += 1;
}

// Fills in what the user does not type: the company, the date, a key from the sequence, the
// representative of the titles, the account and the species. It needs the work rows open to find
// the representative; without them that field stays empty.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(TDataSet* d) {
    hostdb::Session& s = sessao();
    d->FieldByName("TIPO_PESSOA")->setValue("F");
    d->FieldByName("CODIGO_EMPRESA")->setValue(EmpresaLocal());
    d->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(EmpresaLocal());
    d->FieldByName("NUMERO_COBRANCA")->setValue(0);
    d->FieldByName("DATA")->setValue(meiaNoite(DataBase->Date()));
    const QVariant chave = qlonglong(ProximaSequencia("KARVO_FIN.SQ_CHEQUE_PRE"));
    d->FieldByName("SEQUENCIAL_CHEQUE_PRE")->setValue(chave);
    cheques_novos << chave;
    if (Q_Recebimento_Titulo->Active() && !Q_Recebimento_Titulo->IsEmpty())
        d->FieldByName("CODIGO_REPRESENTANTE")->setValue(Q_Recebimento_Titulo->FieldByName("CODIGO_REPRESENTANTE")->Value());
    // The account is typed once in the cheque dialog and applies to each cheque added there. With
    // no dialog open this step is skipped.
    if (F_Recebimento_Titulo_Cheque) {
        const QVariant conta = s.scalar("select C.sequencial_conta_corrente from karvo_fin.conta_corrente C "
                                        "where C.numero_conta = :conta",
                                        {{"conta", F_Recebimento_Titulo_Cheque->Edit3->Text()}});
        if (conta.isNull()) {
            MessageDlg(QString::fromUtf8("Número de Conta Corrente Inválido !"), mtError, mbOK);
            F_Recebimento_Titulo_Cheque->Edit3->setFocus();
            // Removes the row just begun, so that no cheque without a valid account stays behind.
            // It works on the whole cache, so other cheques not yet applied are dropped as well.
            Q_Cheque_Pre->CancelUpdates();
            Abort();
        }
        d->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->setValue(conta);
    }
    // The species for cheques comes from the company's parameters. If none is set both fields stay
    // empty, and the user has to supply the code.
    auto q = s.prepare("SELECT e.codigo_especie, e.descricao FROM KARVO_FIN.PARAMETROS p, KARVO_FIN.ESPECIE_TITULO e "
                       " WHERE p.sequencial_especie_cheque = e.sequencial_especie_titulo"
                       "   AND p.codigo_empresa = :empresa");
    q->bind("empresa", d->FieldByName("CODIGO_EMPRESA")->Value());
    q->execute();
    if (q->next()) {
        d->FieldByName("CODIGO_ESPECIE")->setValue(q->value(0));
        d->FieldByName("DESCRICAO_ESPECIE")->setValue(q->value(1));
    }
}

// The user works with codes while the table stores keys, so the keys are looked up at the last
// moment, from the codes as they finally stand. The agency is searched by its code together with
// the bank, so an equal code in another bank does not match. A code that is not found gives a null
// key.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(TDataSet* d) {
    hostdb::Session& s = sessao();
    d->FieldByName("SEQUENCIAL_AGENCIA")
        ->setValue(s.scalar("SELECT sequencial_agencia FROM KARVO_FIN.Agencia WHERE codigo_agencia = :agencia "
                            "   AND CODIGO_BANCO = :banco",
                            {{"agencia", d->FieldByName("CODIGO_AGENCIA")->Value()},
                             {"banco", d->FieldByName("CODIGO_BANCO")->Value()}}));
    d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        ->setValue(s.scalar("SELECT sequencial_especie_titulo FROM KARVO_FIN.ESPECIE_TITULO WHERE Codigo_especie = :e",
                            {{"e", d->FieldByName("CODIGO_ESPECIE")->Value()}}));
}

// Prints the new titles created by the selected conversion. Their keys are handed to the report
// through list 0 of the IN clause routines, so that list must be filled before the report's query
// is opened.
void TF_Recebimento_Titulo::B_ImprimeClick(QObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) return;
    // Empties the list first, otherwise the titles of an earlier print would be added to this one.
    LimpaClausulaIn(0);
    auto q = sessao().prepare("select i.sequencial_titulo_destino sequencial from karvo_fin.item_conversao_receber i "
                              " where i.sequencial_conversao = :sequencial_conversao ");
    q->bind("sequencial_conversao", valorBaixa("SEQUENCIAL_RECEBIMENTO_FATURA"));
    q->execute();
    QVariantList destinos;
    while (q->next())
        if (!q->value(0).isNull()) destinos << q->value(0);
    // Ends the reading before the inserts begin, which is why the keys were collected in a list
    // first.
    q.reset();
    // The routine takes a double, which holds whole keys exactly up to 9007199254740992.
    for (const QVariant& d : destinos) InsereClausulaIn(0, d.toDouble());
    TF_RRelatorioNotaPromissoria relatorio(this);
    relatorio.Q_Relatorio->Close();
    relatorio.Q_Relatorio->Open();
    relatorio.Preview();
}
