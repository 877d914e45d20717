/*
 * Lists the settlements of one cattle purchase order and opens the selected one in its detail
 * form. AbreAcertosOrdemCompra creates the list, gives it the order and shows it modally; the
 * BeforeOpen handler hands that order to the query. The list owns the detail form, which it
 * creates in FormCreate and which works on the list's own MainTable, so both share the current
 * row.
 */
#include "entry_notes/settlements/acerto.h"

#include "entry_notes/settlements/acerto_detalhe.h"
#include "entry_notes/settlements/acerto_sql.h"

#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <QVBoxLayout>

TF_Acerto* F_Acerto = nullptr;

TF_Acerto::TF_Acerto(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName("F_Acerto");
    setCaption("Acerto");
    MainTable->SQL().setText(QString::fromUtf8(entry_notes::sql::kAcertos));
    // The order is copied into the parameter at every open, so it has to be set before the table
    // opens, not before construction.
    MainTable->BeforeOpen = [this](TDataSet*) {
        MainTable->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(FIdOrdemCompraGado);
    };
    Q_Parametros = new TQuery(this);
    Q_Parametros->setObjectName("Q_Parametros");
    Q_Parametros->setDatabaseName("Data_Base");
    Q_Parametros->SQL().setText("SELECT * FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Exclui->setVisible(false);
    Exclui1->setVisible(false);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect);
    Grid = DBGrid1;
    const fw::GridColumn colunas[] = {{"DATA", {"Data"}, 90},
                                      {"CODIGO_ENTIDADE", {"Pecuarista"}, 80},
                                      {"PROPRIETARIO", {"Nome"}, 260},
                                      {"ID_PROPRIEDADE_RURAL", {"Propriedade Rural"}, 110},
                                      {"DESCRICAO", {"Nome"}, 240}};
    fw::addColumns(DBGrid1, colunas);
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // A double click obeys the button: nothing opens while B_Altera is disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_AlteraClick(B_Altera);
    };
    if (auto* corpo = qobject_cast<QVBoxLayout*>(layout())) corpo->addWidget(DBGrid1, 1);
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    Altera1->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    resize(900, 480);
}

TF_Acerto::~TF_Acerto() {
    // The global is cleared only if it still points here, so destroying an older list leaves a
    // newer one reachable.
    if (F_Acerto == this) F_Acerto = nullptr;
}

void TF_Acerto::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The detail is created only if none exists, with this list as owner, from which its
    // constructor takes the data source.
    if (!F_AcertoDetalhe) F_AcertoDetalhe = TForm::Create<TF_AcertoDetalhe>(this);
}

void TF_Acerto::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // Frees only a detail owned by this list; one created under another owner is left alone.
    if (F_AcertoDetalhe && F_AcertoDetalhe->parent() == this) {
        F_AcertoDetalhe->Free();
        F_AcertoDetalhe = nullptr;
    }
}

void TF_Acerto::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    Q_Parametros->Close();
    // The company is taken from the current settlement. An empty list gives a null parameter,
    // which matches no row.
    Q_Parametros->ParamByName("CODIGO_EMPRESA")
        ->setValue(MainTable->IsEmpty() ? QVariant() : MainTable->FieldByName("Empresa")->Value());
    Q_Parametros->Open();
}

void TF_Acerto::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS",
                          "VALOR_FUNRURAL", "VALOR_IRRF", "VALOR_CSLL"})
        MainTable->FieldByName(c)->setDisplayFormat("##,###,##0.00");
    MainTable->FieldByName("ALIQUOTA_FUNRURAL")->setDisplayFormat("##,###,##0.0000");
    MainTable->FieldByName("DATA")->setDisplayFormat("dd/mm/yyyy");
}

void TF_Acerto::B_AlteraClick(QObject*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    F_AcertoDetalhe->AlteraRegistro(MainTable);
}

void AbreAcertosOrdemCompra(QWidget* owner, const QVariant& ordem) {
    auto* f = F_Acerto = TForm::Create<TF_Acerto>(owner);
    // Must come before ShowModal; a null order becomes 0.
    f->FIdOrdemCompraGado = ordem.toDouble();
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}
