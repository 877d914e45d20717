#include "framework/forms/detail_grid_base.h"

#include "framework/forms/permissions.h"
#include "framework/forms/record_state.h"

#include <data/database.h>
#include <data/query.h>
#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

namespace fw {

namespace {

struct Text3 {
    const char* key;
    const char* pt;
    const char* es;
    const char* en;
};

const Text3 kTexts[] = {
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
    {"IDS_2", "Usuário sem permissão para incluir registros.", "Usuario sin permiso para incluir registros.",
     "User without permission to insert records."},
    {"IDS_3", "Usuário sem permissão para alterar registros.", "Usuario sin permiso para modificar registros.",
     "User without permission to change records."},
    {"IDS_4", "Usuário sem permissão para excluir registros.", "Usuario sin permiso para borrar registros.",
     "User without permission to delete records."},
};

bool editing(const TQuery* q) { return q && (q->State() == dsEdit || q->State() == dsInsert); }

bool canFocus(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// A step of the way back after a failure: the failure is what the caller
// sees, so that this one may not hide it.
template <class Fn>
void quietly(Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
    }
}

// Runs the steps in a transaction (started when none is active) and commits
// it; on a failure rolls back, runs `undo` and lets the failure go on.
template <class Steps, class Undo>
void inTransaction(TDatabase* db, Steps steps, Undo undo) {
    if (!db->InTransaction()) db->StartTransaction();
    try {
        steps();
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        quietly([db] {
            if (db->InTransaction()) db->Rollback();
        });
        quietly(undo);
        throw;
    }
}

// The control of the kit that holds a focused widget (an edit inside a combo box...).
QWidget* kitControl(QWidget* w, const QWidget* form) {
    for (; w && w != form; w = w->parentWidget())
        if (ui::control(w)) return w;
    return nullptr;
}

}  // namespace

DetailGridBase::DetailGridBase(QWidget* owner, Generation generation) : TForm(owner), generation_(generation) {
    const bool gen5 = generation == Gen5;
    setObjectName(gen5 ? "F_DetailGrid5" : "F_DetailGrid2");
    KeyPreview = true;
    buildToolbarFrameInto(this);

    B_Novo = speedButton(ToolBar1, "B_Novo", "&Novo", QStyle::SP_FileIcon);
    B_Grava = speedButton(ToolBar1, "B_Grava", "&Grava", QStyle::SP_DialogSaveButton);
    B_Sair = speedButton(ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Novo1 = menuItem(PopupMenu1, "Novo1", "&Novo", "Ins");
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Grava1 = menuItem(PopupMenu1, "Grava1", "&Grava", "Ctrl+S");
    Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
    Sair1 = menuItem(PopupMenu1, "Sair1", "&Sair", "Esc");
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    setPopupMenu(PopupMenu1);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Adiciona1 = menuItem(PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
    Modifica1 = menuItem(PopupMenu2, "Modifica1", "&Modifica", gen5 ? "Enter" : "Alt+Enter");
    Exclui1 = menuItem(PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");

    lang_ = translator(this, gen5 ? "siLang_F_DetailGrid5" : "siLang_F_DetailGrid2");
    for (auto [name, t] : {std::pair{"B_Novo", texts::Novo},
                           {"B_Grava", texts::Grava},
                           {"B_Sair", texts::Sair},
                           {"Novo1", texts::Novo},
                           {"Grava1", texts::Grava},
                           {"Sair1", texts::Sair},
                           {"Adiciona1", texts::Adiciona},
                           {"Modifica1", texts::Modifica},
                           {"Exclui1", texts::Exclui}})
        caption(lang_, name, t);
    for (const Text3& t : kTexts)
        lang_->Text(t.key, QString::fromUtf8(t.pt), QString::fromUtf8(t.es), QString::fromUtf8(t.en));
}

QString DetailGridBase::text(const char* key) const {
    if (generation_ == Gen5) return lang_->GetTextOrDefault(key);
    for (const Text3& t : kTexts)
        if (qstrcmp(t.key, key) == 0) return QString::fromUtf8(t.pt);
    return {};
}

TDatabase* DetailGridBase::database() const {
    if (TDatabase* db = MainTable->Database()) return db;
    if (TDatabase* db = TDatabase::FindDatabase(MainTable->DatabaseName())) return db;
    DatabaseError("Database '" + MainTable->DatabaseName() + "' not found", MainTable);
}

void DetailGridBase::defaultHooks() {
    if (!OnCommit) OnCommit = [](int) {};
    if (!OnCancel) OnCancel = [] {};
}

void DetailGridBase::readPermissions() {
    const TPermissoes p = LePermissoes(this);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void DetailGridBase::requireRight(bool denied, const char* key) {
    if (!denied) return;
    Application.MessageBox(text(key), QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
    Abort();
}

void DetailGridBase::inserir() {
    MainTable->Insert();
    inserting_ = true;
}

void DetailGridBase::editar() { MainTable->Edit(); }

void DetailGridBase::cancelar() {
    if (!MainTable) return;
    if (editing(MainTable)) MainTable->Cancel();
    if (MainTable->CachedUpdates()) MainTable->CancelUpdates();
}

void DetailGridBase::gravar() {
    if (!MainTable) return;
    // Saving a new record needs the insert right, any other save the update right.
    const bool inserting = MainTable->State() == dsInsert || inserting_;
    requireRight(inserting ? NO_Insert : NO_Update, inserting ? "IDS_2" : "IDS_3");
    inTransaction(
        database(),
        [this] {
            MainTable->Post();
            MainTable->ApplyUpdates();
            if (OnCommit) OnCommit(0);
        },
        [this] { runAltera(); });
    MainTable->CommitUpdates();
    inserting_ = false;
}

void DetailGridBase::excluir(TQuery* Query, bool ask) {
    readPermissions();
    requireRight(NO_Delete, "IDS_4");
    if (ask && MessageDlg(text("IDS_0"), mtConfirmation, mbYesNo) != mrYes) return;
    MainTable = Query;
    inTransaction(
        database(),
        [this] {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            if (OnCommit) OnCommit(1);
        },
        [this] { cancelar(); });
    MainTable->CommitUpdates();
}

void DetailGridBase::showModalThenCancel() {
    auto cancel = [this] {
        if (editing(MainTable)) MainTable->Cancel();
    };
    try {
        ShowModal();
    } catch (...) {
        quietly(cancel);
        throw;
    }
    cancel();
}

void DetailGridBase::NovoRegistro(TQuery* Query) {
    MainTable = Query;
    readPermissions();
    if (SavedObjectsCount > 0) restoreSaved();
    inserting_ = true;
    runNovo();
    showModalThenCancel();
}

void DetailGridBase::AlteraRegistro(TQuery* Query) {
    MainTable = Query;
    readPermissions();
    if (!OnShow) OnShow = keptOnShow_;
    // A user who has the right now gets the controls an earlier read-only showing disabled.
    if (!NO_Update && SavedObjectsCount > 0) restoreSaved();
    SaveObjectsNow = NO_Update;
    inserting_ = false;
    runAltera();
    showModalThenCancel();
}

void DetailGridBase::consultar(TQuery* Query, bool restoreAsBefore) {
    MainTable = Query;
    inserting_ = false;
    const bool gravaWas = Grava1->isEnabled();
    const bool novoWas = Novo1->isEnabled();
    auto setStates = [this](bool grava, bool novo) {
        B_Grava->setEnabled(grava);
        Grava1->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Novo1->setEnabled(novo);
    };
    setStates(false, false);
    auto restore = [&] { restoreAsBefore ? setStates(gravaWas, novoWas) : setStates(true, true); };
    try {
        ShowModal();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void DetailGridBase::saveForReadOnly() {
    // States saved by an earlier showing go back first, so that the saved ones are the designed ones.
    if (SavedObjectsCount > 0) restoreSaved();
    keptOnShow_ = OnShow;
    OnShow = nullptr;
    SavedObjects.assign(1, TSavedObject{});
    for (QObject* c : ui::components(this)) {
        TSavedObject entry;
        entry.SavedObject = c;
        entry.SavedClass = ui::kindOf(c);
        if ((ui::isButton(c) && c != B_Sair) || (ui::isMenuItem(c) && c != Sair1)) {
            entry.Enabled = ui::enabled(c);
            ui::setEnabled(c, false);
        } else if (ui::isGrid(c)) {
            entry.ReadOnly = ui::readOnly(c);
            ui::setReadOnly(c, true);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(entry));
    }
    SavedObjectsCount = int(SavedObjects.size());
    SaveObjectsNow = false;
}

void DetailGridBase::restoreSaved() {
    OnShow = keptOnShow_;
    for (size_t i = 1; i < SavedObjects.size(); ++i) {
        const TSavedObject& e = SavedObjects[i];
        QObject* c = e.SavedObject;
        if (!c) continue;
        if (ui::isButton(c) || ui::isMenuItem(c))
            ui::setEnabled(c, e.Enabled);
        else if (ui::isGrid(c))
            ui::setReadOnly(c, e.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void DetailGridBase::FormActivate(QObject*) {
    if (SaveObjectsNow) saveForReadOnly();
}

void DetailGridBase::executaOnExit(bool anyControl) {
    QWidget* active = ActiveControl();
    QWidget* ctl = kitControl(active, this);
    if (!ctl || !ui::isKind(ctl, "TDBEdit")) {
        if (anyControl && active) setActiveControl(nullptr);
        return;
    }
    ui::Control* c = ui::control(ctl);
    TNotifyEvent handler = c->OnExit;
    c->OnExit = nullptr;
    QPointer<QWidget> keep(ctl);
    auto reattach = [&] {
        if (!keep) return;
        c->OnExit = handler;
        if (canFocus(keep)) setActiveControl(keep);
    };
    try {
        setActiveControl(nullptr);
        if (handler) handler(ctl);
    } catch (...) {
        reattach();
        throw;
    }
    reattach();
}

void DetailGridBase::closeQuestion(TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    // What is being typed reaches its field first, so that the question sees it
    // (generation 5: any active control leaves; generation 2: a data-aware edit).
    if (editing(MainTable)) executaOnExit(generation_ == Gen5);
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable))) return;
    switch (MessageDlg(text("IDS_1"), mtConfirmation, mbYesNoCancel)) {
    case mrYes: {
        // A failed save keeps the editor open; the error goes to the error form.
        bool saved = false;
        ui::guarded(this, [&] {
            runGrava();
            saved = true;
        });
        if (!saved) Action = caNone;
        break;
    }
    case mrNo:
        cancelar();
        break;
    default:
        Action = caNone;
        break;
    }
}

void DetailGridBase::FormKeyPress(QObject*, QChar& Key) {
    ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
}

void DetailGridBase::B_SairClick(QObject*) { Close(); }
void DetailGridBase::Novo1Click(QObject*) { B_Novo->Click(); }
void DetailGridBase::Grava1Click(QObject*) { B_Grava->Click(); }
void DetailGridBase::Sair1Click(QObject*) { B_Sair->Click(); }

}  // namespace fw
