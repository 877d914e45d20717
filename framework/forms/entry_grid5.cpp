#include "framework/forms/entry_grid5.h"

#include "framework/routines/audit_log.h"
#include "framework/forms/form_state.h"
#include "framework/forms/list_layout.h"
#include "framework/forms/framework_dialogs.h"
#include "framework/forms/permissions.h"
#include "framework/forms/title_sort.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

namespace {

// Closes and reopens the target, then appends each row of the source field
// by field, by position.
void copyRows(TDataSet* source, TDataSet* target) {
    target->Close();
    target->Open();
    source->First();
    while (!source->Eof()) {
        target->Append();
        for (int i = 0; i < source->FieldCount() && i < target->FieldCount(); ++i)
            target->Fields(i)->setValue(source->Fields(i)->Value());
        target->Post();
        source->Next();
    }
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : TForm(owner) {
    setObjectName("F_EntryGrid5");
    fw::buildToolbarFrameInto(this);
    siLang_F_EntryGrid5 = fw::translator(this, "siLang_F_EntryGrid5");
    fw::buildListToolbar(this, siLang_F_EntryGrid5);

    MainTable = new TQuery(this);
    MainTable->setObjectName("MainTable");
    MainTable->setDatabaseName("Data_Base");
    MainTable->setCachedUpdates(true);
    UPD_MainTable = new TUpdateSQL(this);
    UPD_MainTable->setObjectName("UPD_MainTable");
    MainTable->setUpdateObject(UPD_MainTable);
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    DS_MainTable->setDataSet(MainTable);
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };

    Q_Criterio_Filtro2 = new TQuery(this);
    Q_Criterio_Filtro2->setObjectName("Q_Criterio_Filtro2");
    Q_Criterio_Filtro2->setDatabaseName("Data_Base");
    Q_Criterio_Filtro2->SQL().Add(
        "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, RPAD(' ', 40) VALOR1, "
        "RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0");
    for (auto [name, size] :
         {std::pair{"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}})
        Q_Criterio_Filtro2->AddField<TStringField>(name)->setSize(size);
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Upd_Criterio = new TUpdateSQL(this);
    Upd_Criterio->setObjectName("Upd_Criterio");
    Upd_Criterio->ModifySQL().Add("/* inserido para permitir alterar */");
    Upd_Criterio->InsertSQL().Add("/* inserido para permitir inserir */");
    Upd_Criterio->DeleteSQL().Add("/* inserido para permitir excluir */");
    Q_Criterio_Filtro2->setUpdateObject(Upd_Criterio);

    siLang_F_EntryGrid5->Text("IDS_0", "Listagem ", "Listado", "Report");
}

void TF_EntryGrid5::FormCreate(QObject*) {
    LogAuditoriaLigado = true;
    MarcaFormCriado();
}

void TF_EntryGrid5::FormShow(QObject*) {
    RegistraFormAtual(Name());
    Q_Criterio_Filtro2->Open();
    Application.ProcessMessages();
    const TPermissoes p = LePermissoes(this);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRow = MainTable->Active() && !MainTable->IsEmpty();
    if (ui::visible(B_Altera)) B_Altera->setEnabled(hasRow);
    if (ui::visible(B_Print)) B_Print->setEnabled(hasRow);
    if (ui::visible(B_Exclui)) B_Exclui->setEnabled(hasRow && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_AlteraClick(QObject*) {}
void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick(QObject*) {
    const fw::FiltroGlobal2Api& api = fw::frameworkDialogs().FiltroGlobal2;
    if (!api.Create) fw::dialogMissing("TF_FiltroGlobal2");
    F_FiltroGlobal2 = api.Create(this);
    auto release = [this] {
        if (F_FiltroGlobal2) F_FiltroGlobal2->Free();
        F_FiltroGlobal2 = nullptr;
    };
    try {
        copyRows(Q_Criterio_Filtro2, api.Q_Criterio(F_FiltroGlobal2));
        api.Filtro(F_FiltroGlobal2, MainTable);
        if (api.OK(F_FiltroGlobal2)) copyRows(api.Q_Criterio(F_FiltroGlobal2), Q_Criterio_Filtro2);
    } catch (...) {
        release();
        throw;
    }
    release();
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    QObject* grid = Grid       ? static_cast<QObject*>(Grid)
                    : cxGridTV ? static_cast<QObject*>(cxGridTV)
                               : static_cast<QObject*>(cxGridBandTV);
    if (!grid) return;
    const fw::ListagemFn& listagem = fw::frameworkDialogs().Listagem5;
    if (!listagem) fw::dialogMissing("TF_Listagem5");
    QString titulo = siLang_F_EntryGrid5->GetTextOrDefault("IDS_0");
    if (!titulo.endsWith(' ')) titulo += ' ';
    listagem(grid, titulo + Caption());
}

void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid5::FormClose(QObject*, TCloseAction&) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy(QObject*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }

void TF_EntryGrid5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    fw::orderQueryByColumn(fw::queryOf(Column), Column->FieldName(), fw::WhereRule::WhenTextHasNone);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView* Sender, TcxGridDBColumn* Column) {
    if (!Sender || !Column || !Sender->DataSource()) return;
    const QString suffix = Column->SortOrder() == soAscending ? " DESC" : " ASC";
    fw::orderQueryByColumn(qobject_cast<TQuery*>(Sender->DataSource()->DataSet()), Column->FieldName(),
                           fw::WhereRule::WhenTextHasNone, suffix);
}
