#include "framework/forms/entry_grid2.h"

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

#include <memory>

namespace {

// The sort list a click leaves, for the filtered query of a generation-2 list.
void keepOrder(TQuery* query, const QString& field) {
    if (auto* list = qobject_cast<TF_EntryGrid2*>(query->parent()); list && list->MainTableFiltro == query)
        list->ULTIMO_ORDER_BY_Filtro = fw::quotedField(field);
}

void orderWrapped(TQuery* query, const QString& field, bool toggle) {
    if (!query) return;
    {
        ui::Hourglass hourglass;
        query->SQL().setText(fw::orderByColumnWrapped(query->SQL().Text(), field, toggle));
        query->Open();
    }
    keepOrder(query, field);
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : TForm(owner) {
    setObjectName("F_EntryGrid2");
    KeyPreview = true;
    fw::buildToolbarFrameInto(this);
    siLang_F_EntryGrid2 = fw::translator(this, "siLang_F_EntryGrid2");
    fw::buildListToolbar(this, siLang_F_EntryGrid2);
    Permisses1 = fw::menuItem(PopupMenu1, "Permisses1", QString::fromUtf8("Permissões"));
    fw::caption(siLang_F_EntryGrid2, "Permisses1", fw::texts::Permissoes);
    using namespace fw::texts;
    // B_Altera reads "&Visualiza" or "&Altera" by the user's rights (FormShow).
    siLang_F_EntryGrid2->Text("Altera", Altera.pt, Altera.es, Altera.en);
    siLang_F_EntryGrid2->Text("Visualiza", Visualiza.pt, Visualiza.es, Visualiza.en);
}

void TF_EntryGrid2::FormCreate(QObject*) {
    LogAuditoriaLigado = true;
    MarcaFormCriado();
}

void TF_EntryGrid2::FormShow(QObject*) {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    RegistraFormAtual(Name());
    Application.ProcessMessages();
    const TPermissoes p = LePermissoes(this);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setCaption(siLang_F_EntryGrid2->GetTextOrDefault(NO_Update ? "Visualiza" : "Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(QObject*) {
    if (MainTable) MainTable->Close();
    LimpaFormAtual();
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterTab); }

void TF_EntryGrid2::B_AlteraClick(QObject*) {}
void TF_EntryGrid2::B_ExcluiClick(QObject*) {}
void TF_EntryGrid2::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid2::B_FiltroClick(QObject*) { filtrar(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filtrar(Condicao, true); }

void TF_EntryGrid2::filtrar(const QString& extra, bool oculto) {
    const fw::FiltroGlobalFn& filtro = fw::frameworkDialogs().FiltroGlobal;
    if (!filtro) fw::dialogMissing("TF_FiltroGlobal");
    const QString kept = MainTableFiltro->SQL().Text();
    fw::FiltroGlobalPedido pedido;
    pedido.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    pedido.Criterio = ULTIMO_CRITERIO_Filtro;
    pedido.CONDICAO_EXTRA = extra;
    pedido.OrderBy = ULTIMO_ORDER_BY_Filtro;
    pedido.Oculto = oculto;
    const fw::FiltroGlobalResposta r = filtro(MainTableFiltro, pedido);
    if (r.Texto.compare(kept, Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = r.Criterio;
    ULTIMO_ORDER_BY_Filtro = r.OrderBy;
    if (oculto) ULTIMA_CONDICAO_EXTRA = r.CONDICAO_EXTRA;
    ui::Hourglass hourglass;
    MainTableFiltro->SQL().setText(r.Texto);
    for (const fw::FiltroGlobalParametro& kp : r.Parametros)
        if (TParam* p = MainTableFiltro->Params().FindParam(kp.Name)) {
            p->setDataType(kp.DataType);
            p->setValue(kp.Value);
        }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_PrintClick(QObject*) {
    const QString titulo = "Listagem " + Caption();
    const fw::FrameworkDialogs& d = fw::frameworkDialogs();
    if (Grid) {
        if (!d.Listagem) fw::dialogMissing("TF_Listagem");
        d.Listagem(Grid, titulo);
        return;
    }
    QObject* view = cxGridTV ? static_cast<QObject*>(cxGridTV) : static_cast<QObject*>(cxGridBandTV);
    if (!view) return;
    if (!d.Listagem5) fw::dialogMissing("TF_Listagem5");
    d.Listagem5(view, titulo);
}

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
    if (Column) orderWrapped(fw::queryOf(Column), Column->FieldName(), true);
}

void CliqueTituloGrid(TDBGrid* Grid, TColumn* Column) {
    if (Grid && Column) orderWrapped(qobject_cast<TQuery*>(Grid->DataSet()), Column->FieldName(), false);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& Chave) {
    auto temp = std::make_unique<TQuery>(this);
    temp->setDatabaseName("Data_Base");
    temp->SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    temp->SQL().Add(" WHERE " + Chave + " = :pChaveUnica");
    for (int i = 0; i < temp->ParamCount(); ++i) {
        TParam* p = temp->Params()[i];
        if (p->Name().compare("pChaveUnica", Qt::CaseInsensitive) == 0)
            p->AssignField(MainTable->FieldByName(Chave));
        else if (i < MainTable->ParamCount()) {
            p->setDataType(MainTable->Params()[i]->DataType());
            p->setValue(MainTable->Params()[i]->Value());
        }
    }
    temp->Open();
    if (temp->IsEmpty()) return;

    // The row takes the database's values through a cached update that writes nothing.
    TUpdateSQL* upd = MainTable->UpdateObject();
    std::unique_ptr<TUpdateSQL> own;
    if (!upd) {
        own = std::make_unique<TUpdateSQL>();
        upd = own.get();
        MainTable->setUpdateObject(upd);
    }
    const QStringList modify = upd->ModifySQL();
    auto restore = [&] {
        upd->ModifySQL() = modify;
        if (own) MainTable->setUpdateObject(nullptr);
    };
    try {
        upd->ModifySQL() = QStringList{"UPDATE DUAL SET DUMMY = DUMMY"};
        MainTable->Edit();
        // By position; calculated and look-up fields have no column to take.
        int column = 0;
        for (int i = 0; i < MainTable->FieldCount() && column < temp->FieldCount(); ++i)
            if (TField* f = MainTable->Fields(i); f->FieldKind() == fkData)
                f->setValue(temp->Fields(column++)->Value());
        MainTable->Post();
        if (MainTable->CachedUpdates()) {
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
