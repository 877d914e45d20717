/*
 * Builds and runs the dialog that edits one settlement row: amounts, producer notes and ICMS
 * fields on the first tab, linked slaughter lots on the second. The constructor creates the
 * widgets in code and binds the fields through one data source to the owning editor's Q_Acerto;
 * showing the form sets what may be edited and loads the lots. Field changes go through the data
 * set and wait for its post, whereas lots are inserted and deleted straight in ACERTO_LOTE by SQL.
 * For that reason the lot buttons save a pending settlement first and reopen the lot query
 * afterwards.
 */
#include "entry_notes/settlements/nota_entrada_acerto.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/settlements/acerto_nota_regras.h"

#include "framework/logins/login_faturamento.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

// Points to the dialog constructed last and is null when that one is destroyed; a second dialog
// takes the pointer over from the first.
TF_NotaEntradaAcerto* F_NotaEntradaAcerto = nullptr;

namespace {

// Fetched again on every call rather than kept, so callers use whatever session Database1 holds at
// that moment. The handle is dereferenced at once, so it must exist by then.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Insert counts as editing as well, so callers that test this before Edit() leave a new row in its
// insert state. A null data set counts as not editing.
bool editando(TDataSet* q) { return q && (q->State() == dsInsert || q->State() == dsEdit); }

}  // namespace

// The owner is expected to be the note editor: the cast yields null for any other widget, and the
// data source then stays without a data set and the bound fields have nothing to show.
TF_NotaEntradaAcerto::TF_NotaEntradaAcerto(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_NotaEntradaAcerto");
    setCaption("Detalhes do Acerto");
    F_NotaEntradaAcerto = this;
    auto* editor = qobject_cast<TF_NotaEntradaDetalhe*>(owner);
    auto* ds = new TDataSource(this);
    ds->setObjectName("DS_Acerto");
    if (editor) ds->setDataSet(editor->Q_Acerto);

    auto* topo = new QWidget(this);
    auto* ht = new QGridLayout(topo);
    // Creates a bound edit at row l, column c, spanning `largura` columns, and returns it so that
    // the caller can lock it or keep the pointer. All of them share ds, so they move together with
    // the current settlement.
    auto mostra = [&](QWidget* pai, QGridLayout* g, int l, int c, const char* nome, const char* field, int largura = 1) {
        auto* e = new TDBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(field));
        g->addWidget(e, l, c, 1, largura);
        return e;
    };
    ht->addWidget(fw::label(topo, "Label_Data", "Data"), 0, 0);
    mostra(topo, ht, 0, 1, "DBEdit_Data", "DATA")->setReadOnly(true);
    ht->addWidget(fw::label(topo, "Label_Usuario", "Usuário"), 0, 2);
    mostra(topo, ht, 0, 3, "DBEdit_Usuario", "USUARIO")->setReadOnly(true);
    fw::layoutOf(this)->addWidget(topo);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new TTabSheet(PageControl1, "G&eral");
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new TTabSheet(PageControl1, "&Lotes");
    TabSheet2->setObjectName("TabSheet2");
    fw::layoutOf(this)->addWidget(PageControl1, 1);

    auto* g = new QGridLayout(TabSheet1);
    // The row being filled. Both lambdas below capture it by reference, so a row's buttons have to
    // be created before the ++l that closes it; otherwise they land beside the next field.
    int l = 0;
    auto botao = [&](const char* nome, const char* dica, int coluna) {
        auto* b = new TSpeedButton(TabSheet1, "...");
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        g->addWidget(b, l, coluna);
        return b;
    };
    // Adds a caption in column 0 and its edit in column 1 of the current row, and returns both.
    // The label's name is the edit's name with a prefix, as in Label_DBEdit_Ordem.
    auto linha = [&](const char* rotulo, const char* nome, const char* field) {
        TLabel* r = fw::label(TabSheet1, (QByteArray("Label_") + nome).constData(), rotulo);
        g->addWidget(r, l, 0);
        TDBEdit* e = mostra(TabSheet1, g, l, 1, nome, field);
        return std::pair{r, e};
    };
    DBEdit_Ordem = linha("Ordem de Compra", "DBEdit_Ordem", "ID_ORDEM_COMPRA_GADO").second;
    SpeedButton27 = botao("SpeedButton27", "Pesquisa Ordem de Compra", 2);
    ++l;
    DBEdit_Propriedade = linha("Propriedade Rural", "DBEdit_Propriedade", "ID_PROPRIEDADE_RURAL").second;
    SpeedButton28 = botao("SpeedButton28", "Pesquisa Propriedade Rural", 2);
    mostra(TabSheet1, g, l, 3, "DBText_Propriedade", "DESCRICAO", 2)->setReadOnly(true);
    ++l;
    linha("Despesas Acessorias - Adicional de Custo", "DBEdit_IcmsOrigem", "ICMS_ORIGEM");
    ++l;
    std::tie(Label_Aliquota, DBEdit_Aliquota) = linha("Alíquota ", "DBEdit_Aliquota", "ALIQUOTA_FUNRURAL");
    ++l;
    linha("Subtotal", "DBEdit_Subtotal", "VALOR_BRUTO");
    ++l;
    std::tie(Label_Despesas, DBEdit_Despesas) = linha("Despesa", "DBEdit_Despesas", "VALOR_DESPESAS");
    ++l;
    // A local is enough here: std::tie needs an lvalue for the edit, but only the label is used
    // later, when FormShow gives it its caption.
    TDBEdit* funrural = nullptr;
    std::tie(Label_Funrural, funrural) = linha("", "DBEdit_Funrural", "VALOR_FUNRURAL");
    ++l;
    DBEdit_Adiantamento = linha("Adiantamento", "DBEdit_Adiantamento", "VALOR_ADIANTAMENTO").second;
    ++l;
    linha("Total Líquido", "DBEdit_Liquido", "VALOR_LIQUIDO");
    ++l;
    DBEdit_NotaProdutor = linha("Nota Fiscal do Produtor", "DBEdit_NotaProdutor", "NOTA_FISCAL_PRODUTOR").second;
    // The edit was placed in column 1 by linha. It is taken out and put back spanning columns 1 to
    // 3, which leaves columns 4 and 5 for its search and clear buttons.
    g->removeWidget(DBEdit_NotaProdutor);
    g->addWidget(DBEdit_NotaProdutor, l, 1, 1, 3);
    SpeedButton29 = botao("SpeedButton29", "Pesquisa Nota Fiscal do Produtor", 4);
    SpeedButton1 = botao("SpeedButton1", "Limpa Nota Fiscal do Produtor", 5);
    SpeedButton1->setCaption("X");
    ++l;
    auto* icms = new TGroupBox(TabSheet1, "&Demonstrativo de Crédito de ICMS - Gado");
    icms->setObjectName("GroupBox_ICMS");
    auto* gi = new QGridLayout(icms);
    const char* const demonstrativo[][3] = {{"Data", "DBEdit_DataIcms", "DATA_ICMS"},
                                            {"Espécie", "DBEdit_EspecieIcms", "ESPECIE_ICMS"},
                                            {"Município", "DBEdit_CidadeIcms", "CIDADE_ICMS"}};
    // Each of the three pairs takes two columns of a single row: captions go to 0, 2 and 4, edits
    // to 1, 3 and 5.
    for (int i = 0; i < 3; ++i) {
        gi->addWidget(fw::label(icms, (QByteArray("Label_") + demonstrativo[i][1]).constData(), demonstrativo[i][0]), 0,
                      i * 2);
        mostra(icms, gi, 0, i * 2 + 1, demonstrativo[i][1], demonstrativo[i][2]);
    }
    g->addWidget(icms, l, 0, 1, 6);
    // The empty row after the group box takes the spare height, so the rows above keep together at
    // the top.
    g->setRowStretch(l + 1, 1);
    g->setColumnStretch(3, 1);

    Q_AcertoLote = new TQuery(this);
    Q_AcertoLote->setObjectName("Q_AcertoLote");
    Q_AcertoLote->setDatabaseName("Data_Base");
    Q_AcertoLote->SQL().setText(
        "SELECT AL.ID_ACERTO_LOTE, AL.ID_ACERTO, AL.ID_LOTE_ABATE, L.DATA, L.SEQUENCIA, L.NUMERO_LOTE "
        "FROM KARVO_PEC.ACERTO_LOTE AL JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE "
        "WHERE AL.ID_ACERTO = :id_acerto\n/* Clausula WHERE */");
    auto* dsLote = new TDataSource(this);
    dsLote->setDataSet(Q_AcertoLote);
    auto* vl = new QVBoxLayout(TabSheet2);
    auto* barra = new TToolBar(TabSheet2);
    SpeedButton31 = fw::speedButton(barra, "SpeedButton31", "Incluir Lote", QStyle::SP_FileDialogNewFolder);
    SpeedButton30 = fw::speedButton(barra, "SpeedButton30", "Excluir Lote", QStyle::SP_TrashIcon);
    vl->addWidget(barra);
    DBGrid6 = new TDBGrid(TabSheet2);
    DBGrid6->setObjectName("DBGrid6");
    DBGrid6->setDataSource(dsLote);
    // The grid only displays the links; they are changed with the two toolbar buttons, which write
    // by SQL.
    DBGrid6->setReadOnly(true);
    const fw::GridColumn colunas[] = {{"ID_LOTE_ABATE", {"Lote"}, 70},
                                      {"NUMERO_LOTE", {"Número Lote"}, 90},
                                      {"SEQUENCIA", {"Sequencia"}, 80},
                                      {"DATA", {"Data"}, 90}};
    fw::addColumns(DBGrid6, colunas);
    DBGrid6->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    vl->addWidget(DBGrid6, 1);

    // Look-ups on F3.
    auto f3 = [](TDBEdit* e, TSpeedButton* b) {
        // The handler forwards F3 to the button's click, so keyboard and mouse run the same
        // search. The button is captured by value because the parameter is gone when the key
        // arrives.
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) b->Click();
        };
    };
    f3(DBEdit_Ordem, SpeedButton27);
    f3(DBEdit_NotaProdutor, SpeedButton29);
    SpeedButton27->OnClick = [this](QObject* s) { SpeedButton27Click(s); };
    SpeedButton29->OnClick = [this](QObject* s) { SpeedButton29Click(s); };
    SpeedButton1->OnClick = [this](QObject*) {
        // A field can be changed only in an edit or insert state, so a row that is merely being
        // browsed is put into edit first.
        if (!editando(MainTable)) MainTable->Edit();
        campo("NOTA_FISCAL_PRODUTOR")->Clear();
    };
    SpeedButton31->OnClick = [this](QObject* s) { SpeedButton31Click(s); };
    SpeedButton30->OnClick = [this](QObject* s) { SpeedButton30Click(s); };
    VisualizaDadosReais = fw::menuItem(PopupMenu1, "VisualizaDadosReais", "Visualiza dados Reais", "Ctrl+Shift+F12");
    VisualizaDadosReais->setVisible(false);
    VisualizaDadosReais->OnClick = [this](QObject* s) { VisualizaDadosReaisClick(s); };
    FirstTabField = DBEdit_Ordem;
    resize(760, 560);
}

TF_NotaEntradaAcerto::~TF_NotaEntradaAcerto() {
    if (F_NotaEntradaAcerto == this) F_NotaEntradaAcerto = nullptr;
}

TField* TF_NotaEntradaAcerto::campo(const char* nome) const { return MainTable->FieldByName(nome); }

void TF_NotaEntradaAcerto::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The advance can be typed while the settlement is new, but is locked once an existing row is
    // opened for editing.
    DBEdit_Adiantamento->setEnabled(MainTable->State() != dsEdit);
    DBEdit_Propriedade->setEnabled(false);
    SpeedButton28->setEnabled(false);
    ReabreLotes();
    PageControl1->setActivePage(TabSheet1);
    QString descricao;
    // The tax's caption comes from the list form's parameters. Without that form, or with its
    // query closed or empty, the text stays empty and the rate label reads just "Alíquota ".
    if (F_NotaEntrada && F_NotaEntrada->Q_Parametros->Active() && !F_NotaEntrada->Q_Parametros->IsEmpty())
        descricao = F_NotaEntrada->Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString();
    Label_Funrural->setCaption(descricao);
    Label_Aliquota->setCaption(QString::fromUtf8("Alíquota ") + descricao);
}

// Closes the query before binding the key, so that the new value takes effect on opening. With a
// null ID_ACERTO the SQL comparison matches no row and the grid is empty.
void TF_NotaEntradaAcerto::ReabreLotes() {
    Q_AcertoLote->Close();
    Q_AcertoLote->ParamByName("id_acerto")->setValue(campo("ID_ACERTO")->Value());
    Q_AcertoLote->Open();
}

void TF_NotaEntradaAcerto::SpeedButton27Click(QObject*) {
    DBEdit_Ordem->setFocus();
    const QVariant ordem = fw::pesquisaGlobal5(
        this,
        "SELECT O.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\", "
        "NVL2(E.ID_ENTIDADE, LPAD(TO_CHAR(E.CODIGO_ENTIDADE), 6, '0'), '') || ' - ' || E.NOME \"Pecuarista\", "
        "O.SITUACAO \"Situação\" FROM KARVO_PEC.ORDEM_COMPRA_GADO O "
        "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        1, 1, 4);
    // A null result means that no order was picked; returning here keeps the row out of edit state
    // for a cancelled search.
    if (ordem.isNull()) return;
    if (!editando(MainTable)) MainTable->Edit();
    campo("ID_ORDEM_COMPRA_GADO")->setValue(ordem);
}

void TF_NotaEntradaAcerto::SpeedButton29Click(QObject*) {
    DBEdit_NotaProdutor->setFocus();
    const QString atual = campo("NOTA_FISCAL_PRODUTOR")->AsString();
    // The numbers already chosen are left out; each is a bound value.
    const QStringList numeros = entry_notes::acerto::NumerosNotaProdutor(atual);
    hostdb::Session& s = sessao();
    // The exclusion list is passed to the search through rows of a work table under one key. Rows
    // left under that key would hide notes wrongly, so they are removed before filling as well as
    // after use.
    s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 3345");
    for (const QString& n : numeros)
        s.execute("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (3345, :N)", {{"N", n}});
    // Without an order the condition becomes "= NULL", which is never true, so no note is offered.
    // The IS NOT NULL in the subquery matters too: a single null in a NOT IN list would make the
    // whole search come back empty.
    const QString sql = QStringLiteral(
                            "SELECT NF.NUMERO_NOTA_FISCAL_PRODUTOR \"NFP\", NF.DATA_EMISSAO \"Data Emissão\", "
                            "NF.VALOR_TOTAL \"Valor Total\", NF.VALOR_ICMS \"Valor ICMS\" "
                            "FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF WHERE NF.ID_ORDEM_COMPRA_GADO = %1 "
                            "AND TO_CHAR(NF.NUMERO_NOTA_FISCAL_PRODUTOR) NOT IN "
                            "(SELECT C.CARACTER FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 3345 AND C.CARACTER IS NOT NULL)")
                            .arg(campo("ID_ORDEM_COMPRA_GADO")->IsNull()
                                     ? QStringLiteral("NULL")
                                     : QString::number(qlonglong(campo("ID_ORDEM_COMPRA_GADO")->AsFloat())));
    QVariant nfp;
    try {
        nfp = fw::pesquisaGlobal5(this, sql, 1, 2, 3);
    } catch (...) {
        // The work rows are removed on failure as well, and the exception is then passed on to the
        // caller.
        s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 3345");
        throw;
    }
    s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 3345");
    if (nfp.isNull()) return;
    if (!editando(MainTable)) MainTable->Edit();
    // Passing through an integer gives plain digits without decimals. The number is appended to
    // the text read at the start: "120, 135" and a chosen 140 give "120, 135, 140", while a blank
    // field becomes just "140".
    const QString numero = QString::number(qlonglong(nfp.toDouble()));
    campo("NOTA_FISCAL_PRODUTOR")->setValue(atual.trimmed().isEmpty() ? numero : atual + ", " + numero);
}

// A lot link stores the settlement's ID_ACERTO, so a pending row is saved before links are
// touched. Edit() then lets the user go on typing; a row that was being inserted continues as an
// edited one. Nothing happens when the row is only being browsed.
void TF_NotaEntradaAcerto::gravaAntesDoLote() {
    if (!editando(MainTable)) return;
    Grava();
    MainTable->Edit();
}

void TF_NotaEntradaAcerto::SpeedButton31Click(QObject*) {
    gravaAntesDoLote();
    const double ordem = campo("ID_ORDEM_COMPRA_GADO")->AsFloat();
    QString sql = QStringLiteral(
        "SELECT L.ID_LOTE_ABATE \"Lote\", L.NUMERO_LOTE \"Número Lote\", L.SEQUENCIA \"Sequencia\", L.DATA \"Data\", "
        "L.ID_ORDEM_COMPRA_GADO \"Ordem de Compra\" FROM KARVO_PEC.LOTE_ABATE L WHERE ");
    // Order 0 stands for none chosen and offers the lots of all orders, though not lots without an
    // order. Order 512 narrows the list to "L.ID_ORDEM_COMPRA_GADO = 512".
    sql += ordem == 0 ? QStringLiteral("L.ID_ORDEM_COMPRA_GADO IS NOT NULL")
                      : QStringLiteral("L.ID_ORDEM_COMPRA_GADO = %1").arg(qlonglong(ordem));
    // Leaves out lots already linked to this settlement, which prevents choosing one twice. A lot
    // linked only to another settlement is still listed.
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = "
                          "L.ID_LOTE_ABATE AND AL.ID_ACERTO = %1)")
               .arg(qlonglong(campo("ID_ACERTO")->AsFloat()));
    const QVariant lote = fw::pesquisaGlobal5(this, sql, 1, 2, 3);
    if (lote.isNull()) return;
    sessao().execute("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
                     "VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :A, :L)",
                     {{"A", campo("ID_ACERTO")->Value()}, {"L", lote}});
    // The insert bypassed Q_AcertoLote, so the grid shows the new link only after the query is
    // reopened.
    ReabreLotes();
}

void TF_NotaEntradaAcerto::SpeedButton30Click(QObject*) {
    // Asked before the save below, so answering no leaves both the settlement and its lots as they
    // were.
    if (MessageDlg("Deseja excluir o registro?", mtConfirmation, mbYesNo) != mrYes) return;
    gravaAntesDoLote();
    if (Q_AcertoLote->IsEmpty()) return;
    // Deletes the link under the grid's current row, by the link's own key; the lot itself stays
    // in LOTE_ABATE.
    sessao().execute("DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO_LOTE = :L",
                     {{"L", Q_AcertoLote->FieldByName("ID_ACERTO_LOTE")->Value()}});
    ReabreLotes();
}

void TF_NotaEntradaAcerto::VisualizaDadosReaisClick(QObject*) {
    auto* login = TForm::Create<TF_LoginFaturamento>(this);
    try {
        login->ShowModal();
        if (login->conectou) {
            // Each successful login flips the rate and expense fields between shown and hidden,
            // with the rate label's state deciding for all four. isHidden() reports an explicit
            // hide only, so the result is the same when the other tab is in front.
            const bool mostra = Label_Aliquota->isHidden();
            for (QWidget* w : {static_cast<QWidget*>(Label_Aliquota), static_cast<QWidget*>(DBEdit_Aliquota),
                               static_cast<QWidget*>(Label_Despesas), static_cast<QWidget*>(DBEdit_Despesas)})
                w->setVisible(mostra);
        }
    } catch (...) {
        // The login form is freed on both paths: here before rethrowing, and below after a normal
        // close.
        login->Free();
        throw;
    }
    login->Free();
}
