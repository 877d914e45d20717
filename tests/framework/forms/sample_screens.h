/*
 * Supplies a product list on each of two form bases, and one editor template that serves both. A
 * list passes its data source to the editor in FormCreate, so the editor's controls work on the
 * list's current row. The new, change and delete buttons all go through the editor, whose OnCommit
 * calls back into the list to write a history row. PRODUTO, PRODUTO_HISTORICO and the Data_Base
 * connection have to exist before the lists are used.
 */
#pragma once
// A small product register built on the bases as the system's screens are:
// a list (generation 5 and 2) that opens a record editor on its MainTable.

#include "framework/forms/detail_grid2.h"
#include "framework/forms/detail_grid5.h"
#include "framework/forms/entry_grid2.h"
#include "framework/forms/entry_grid5.h"
#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

#include <QFormLayout>
#include <QHBoxLayout>

namespace forms_test {

// Both lists share these statements, whose parameters are filled from the dataset fields of the
// same name. A column added to the SELECT of the lists has to be added here as well, or its edits
// are not written.
inline void productStatements(TUpdateSQL* upd) {
    upd->InsertSQL().Add(
        "INSERT INTO PRODUTO (CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS) "
        "VALUES (:CODIGO, :DESCRICAO, :UNIDADE, :PRECO, :ATIVO, :OBS)");
    // OLD_CODIGO is the value before the edit, so the key itself can be changed: turning 103 into
    // 203 sets CODIGO to 203 on the row where it is still 103.
    upd->ModifySQL().Add(
        "UPDATE PRODUTO SET CODIGO = :CODIGO, DESCRICAO = :DESCRICAO, UNIDADE = :UNIDADE, PRECO = :PRECO, "
        "ATIVO = :ATIVO, OBS = :OBS WHERE CODIGO = :OLD_CODIGO");
    upd->DeleteSQL().Add("DELETE FROM PRODUTO WHERE CODIGO = :OLD_CODIGO");
}

// The order of the entries matters outside this function: TF_Produtos5 translates the titles by
// position, and callers pick columns by index.
inline void productColumns(TDBGrid* grid) {
    const fw::GridColumn colunas[] = {{"CODIGO", {"Código"}, 70},
                                      {"DESCRICAO", {"Descrição"}, 260},
                                      {"UNIDADE", {"Unidade"}, 70},
                                      {"PRECO", {"Preço"}, 110},
                                      {"ATIVO", {"Ativo"}, 60}};
    for (const fw::GridColumn& c : colunas) {
        TColumn* col = fw::addColumn(grid, c);
        // ATIVO holds a one-letter flag, so its column is drawn as a check box instead of text.
        if (QString(c.field) == "ATIVO") col->setCheckBox(true);
    }
}

// The controls of the product editor, on either generation.
template <class Base>
class ProdutoDetalhe : public Base {
public:
    ProdutoDetalhe(QWidget* owner, TDataSource* source) : Base(owner) {
        this->setCaption("Produto");
        this->setObjectName("F_ProdutoDetalhe");
        auto* body = new QWidget(this);
        auto* form = new QFormLayout(body);
        form->setContentsMargins(16, 12, 16, 12);
        // Returns the control with its own type, so creating, binding and storing it in the typed
        // member fit in one expression. The source pointer is captured by value, and the data
        // source itself has to outlive the editor's use of it.
        auto bind = [source](auto* control, const char* field) {
            control->setDataSource(source);
            control->setDataField(field);
            return control;
        };
        EdCodigo = bind(new TDBEdit(body), "CODIGO");
        EdCodigo->setObjectName("EdCodigo");
        EdDescricao = bind(new TDBEdit(body), "DESCRICAO");
        EdDescricao->setObjectName("EdDescricao");
        EdUnidade = bind(new TDBComboBox(body), "UNIDADE");
        EdUnidade->setObjectName("EdUnidade");
        // UNIDADE has room for three characters, so longer entries would not fit the column.
        EdUnidade->setItems({"KG", "UN", "CX"});
        EdPreco = bind(new TDBNumEdit(body), "PRECO");
        EdPreco->setObjectName("EdPreco");
        CbAtivo = bind(new TDBCheckBox(body, "Ativo"), "ATIVO");
        CbAtivo->setObjectName("CbAtivo");
        // These two letters are what is stored in ATIVO; the demo rows and the fixture's inserts
        // use the same coding.
        CbAtivo->ValueChecked = "S";
        CbAtivo->ValueUnchecked = "N";
        MmObs = bind(new TDBMemo(body), "OBS");
        MmObs->setObjectName("MmObs");
        MmObs->setFixedHeight(60);
        BtnLimpaObs = new TBitBtn(body, "&Limpa observação");
        BtnLimpaObs->setObjectName("BtnLimpaObs");
        GridHistorico = new TDBGrid(body);
        GridHistorico->setObjectName("GridHistorico");
        GridHistorico->setFixedHeight(90);
        form->addRow(QString::fromUtf8("Código"), EdCodigo);
        form->addRow(QString::fromUtf8("Descrição"), EdDescricao);
        form->addRow("Unidade", EdUnidade);
        form->addRow(QString::fromUtf8("Preço"), EdPreco);
        form->addRow("", CbAtivo);
        form->addRow(QString::fromUtf8("Observação"), MmObs);
        form->addRow("", BtnLimpaObs);
        form->addRow(QString::fromUtf8("Histórico"), GridHistorico);
        // The stretch factor of 1 gives the body the height the base's own widgets leave over.
        fw::layoutOf(this)->addWidget(body, 1);
        this->resize(520, 460);
        EdCodigo->setFocus();
    }

    // These are plain pointers because body is the Qt parent of the controls and deletes them
    // along with the form.
    TDBEdit* EdCodigo;
    TDBEdit* EdDescricao;
    TDBComboBox* EdUnidade;
    TDBNumEdit* EdPreco;
    TDBCheckBox* CbAtivo;
    TDBMemo* MmObs;
    TBitBtn* BtnLimpaObs;
    TDBGrid* GridHistorico;
};

using TF_ProdutoDetalhe5 = ProdutoDetalhe<TF_DetailGrid5>;
using TF_ProdutoDetalhe2 = ProdutoDetalhe<TF_DetailGrid2>;

// Each save and delete writes a history row in the same transaction.
inline void writeHistory(TQuery* main, int tipo) {
    TQuery q;
    // The same database name as the lists use puts this insert on their connection, which is what
    // makes it part of their transaction.
    q.setDatabaseName("Data_Base");
    q.SQL().Add("INSERT INTO PRODUTO_HISTORICO (CODIGO, OPERACAO) VALUES (:c, :t)");
    // The code is taken from the row main stands on at the moment of the call.
    q.ParamByName("c")->setValue(main->FieldByName("CODIGO")->Value());
    q.ParamByName("t")->setAsInteger(tipo);
    q.ExecSQL();
}

// The generation 5 list. MainTable, UPD_MainTable and DS_MainTable come from the base, so the
// constructor only fills in the SQL and hangs the grid on them.
class TF_Produtos5 : public TF_EntryGrid5 {
public:
    explicit TF_Produtos5(QWidget* owner = nullptr) : TF_EntryGrid5(owner) {
        setObjectName("F_Produtos");
        setCaption("Produtos");
        MainTable->SQL().Add("SELECT CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS FROM PRODUTO");
        productStatements(UPD_MainTable);
        DBGrid1 = new TDBGrid(this);
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->setReadOnly(true);
        productColumns(DBGrid1);
        DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
        // Goes through the button, so a double click takes the same path as pressing it. The grid
        // is read-only, and changes are made in the editor.
        DBGrid1->OnDblClick = [this](QObject*) { B_Altera->Click(); };
        fw::layoutOf(this)->addWidget(DBGrid1, 1);
        // Hands the grid to the base through its own member.
        Grid = DBGrid1;
        // Wired by hand because B_NovoClick is a method of this class, whereas the change and
        // delete handlers override virtual ones of the base.
        B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
        siLang_F_EntryGrid5->Caption("F_Produtos", "Produtos", "Productos", "Products");
        // The lists are Portuguese, Spanish and English, each matched to the columns by position.
        // A new column needs an entry at the same place in all three.
        siLang_F_EntryGrid5->Items("DBGrid1", {"Código", "Descrição", "Unidade", "Preço", "Ativo"},
                                   {"Código", "Descripción", "Unidad", "Precio", "Activo"},
                                   {"Code", "Description", "Unit", "Price", "Active"});
        resize(760, 420);
    }

    void FormCreate(QObject* Sender) override {
        // The base runs first; the editor is then created with the list as owner. Until this
        // method has run Detalhe is null, and the button handlers use it without a check.
        TF_EntryGrid5::FormCreate(Sender);
        Detalhe = TForm::Create<TF_ProdutoDetalhe5>(this, DS_MainTable);
        // The lambda captures this list, so the history row is taken from its MainTable whenever
        // the editor commits.
        Detalhe->OnCommit = [this](int tipo) { writeHistory(MainTable, tipo); };
    }
    void MainTableAfterOpen(TDataSet* DataSet) override {
        TF_EntryGrid5::MainTableAfterOpen(DataSet);
        // The fields can be looked up once the query is open, so the format is set here and again
        // on every later opening. Its zeros force digits: a price of 5 shows two decimals.
        MainTable->FieldByName("PRECO")->setDisplayFormat("##,###,##0.00");
    }
    void B_NovoClick(QObject*) { Detalhe->NovoRegistro(MainTable); }
    void B_AlteraClick(QObject* Sender) override {
        // If the base handler throws, the editor is not opened.
        TF_EntryGrid5::B_AlteraClick(Sender);
        Detalhe->AlteraRegistro(MainTable);
    }
    void B_ExcluiClick(QObject* Sender) override {
        TF_EntryGrid5::B_ExcluiClick(Sender);
        Detalhe->ExcluiRegistro(MainTable, true, mrNone);
    }

    TDBGrid* DBGrid1;
    TF_ProdutoDetalhe5* Detalhe = nullptr;
};

// The generation 2 list. Here the constructor creates the query, update object and data source
// itself and links them, work the generation 5 list leaves to its base.
class TF_Produtos2 : public TF_EntryGrid2 {
public:
    explicit TF_Produtos2(QWidget* owner = nullptr) : TF_EntryGrid2(owner) {
        setObjectName("F_Produtos");
        setCaption("Produtos");
        MainTable = new TQuery(this);
        MainTable->setObjectName("MainTable");
        MainTable->setDatabaseName("Data_Base");
        // Edits stay in memory until they are applied, and are then written with the statements of
        // the update object linked below.
        MainTable->setCachedUpdates(true);
        MainTable->SQL().Add("SELECT CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS FROM PRODUTO");
        UPD_MainTable = new TUpdateSQL(this);
        productStatements(UPD_MainTable);
        MainTable->setUpdateObject(UPD_MainTable);
        DS_MainTable = new TDataSource(this);
        DS_MainTable->setDataSet(MainTable);
        MainTable->AfterOpen = [](TDataSet* d) { d->FieldByName("PRECO")->setDisplayFormat("##,###,##0.00"); };
        DBGrid1 = new TDBGrid(this);
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->setReadOnly(true);
        productColumns(DBGrid1);
        DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
        fw::layoutOf(this)->addWidget(DBGrid1, 1);
        Grid = DBGrid1;
        // Detalhe is still null at this point; the lambda reads it only on a click, after
        // FormCreate has set it.
        B_Novo->OnClick = [this](QObject*) { Detalhe->NovoRegistro(MainTable); };
        resize(760, 420);
    }

    void FormCreate(QObject* Sender) override {
        TF_EntryGrid2::FormCreate(Sender);
        // DS_MainTable was created in the constructor, so it is ready to be passed on to the
        // editor.
        Detalhe = TForm::Create<TF_ProdutoDetalhe2>(this, DS_MainTable);
        Detalhe->OnCommit = [this](int tipo) { writeHistory(MainTable, tipo); };
    }
    void B_AlteraClick(QObject* Sender) override {
        TF_EntryGrid2::B_AlteraClick(Sender);
        Detalhe->AlteraRegistro(MainTable);
    }
    void B_ExcluiClick(QObject* Sender) override {
        TF_EntryGrid2::B_ExcluiClick(Sender);
        Detalhe->ExcluiRegistro(MainTable);
    }

    TUpdateSQL* UPD_MainTable;
    TDataSource* DS_MainTable;
    TDBGrid* DBGrid1;
    TF_ProdutoDetalhe2* Detalhe = nullptr;
};

}  // namespace forms_test
