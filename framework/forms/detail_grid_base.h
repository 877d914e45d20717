#pragma once
// What the two generations of record editors share: the components, the
// permission flags, the save and delete protocols in one transaction, the
// read-only mode and the unsaved-changes question. TF_DetailGrid5 and
// TF_DetailGrid2 put their own operations on top.

#include "framework/forms/base_layout.h"

#include <ui/consts.h>
#include <ui/form.h>

#include <QPointer>

#include <functional>
#include <vector>

class TDatabase;
class TQuery;
class TsiLang;

// A component whose state the read-only mode changed, to be put back.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // its component kind
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow, OnEnter, OnExit;
    TKeyEvent OnKeyDown;
};
// Entries from index 1 on; index 0 is not used.
using TSavedObjects = std::vector<TSavedObject>;

// Called inside the save transaction after the cached updates were applied:
// 0 after saving, 1 after deleting.
using TCommitEvent = std::function<void(int Tipo)>;
using TCancelEvent = std::function<void()>;

namespace fw {

class DetailGridBase : public TForm, public ToolbarFrame {
    Q_OBJECT
public:
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* Sair1;
    TPopupMenu* PopupMenu2;  // for the editor's sub-grids; screens bind its items
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    TQuery* MainTable = nullptr;
    TCommitEvent OnCommit;
    TCancelEvent OnCancel;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QString LogKarvo;

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    // Open the editor modally on the caller's query: a new row, or its
    // current row (read-only for a user without the update right).
    void NovoRegistro(TQuery* Query);
    void AlteraRegistro(TQuery* Query);

    void FormActivate(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void B_SairClick(QObject* Sender);
    virtual void Novo1Click(QObject* Sender);
    virtual void Grava1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

protected:
    enum Generation { Gen5, Gen2 };
    DetailGridBase(QWidget* owner, Generation generation);

    // The generation's own Novo, Altera and Grava.
    virtual void runNovo() = 0;
    virtual void runAltera() = 0;
    virtual void runGrava() = 0;

    // A translator text: gen 5 in the active language, gen 2 in Portuguese.
    QString text(const char* key) const;
    TsiLang* lang_;

    // OnCommit and OnCancel do nothing unless the opener or screen set them.
    void defaultHooks();
    void readPermissions();
    // The protocols; each failure rolls back and goes on to the caller.
    void gravar();
    void excluir(TQuery* Query, bool ask);
    void cancelar();
    void editar();
    void inserir();
    // The active data-aware edit writes what is typed and its exit handler
    // runs once; `anyControl`: other active controls lose the focus too.
    void executaOnExit(bool anyControl);
    // The unsaved-changes question on closing.
    void closeQuestion(TCloseAction& Action);
    void consultar(TQuery* Query, bool restoreAsBefore);

private:
    TDatabase* database() const;
    void showModalThenCancel();
    void saveForReadOnly();
    void restoreSaved();
    // Save and delete refuse without the right.
    void requireRight(bool denied, const char* key);

    TNotifyEvent keptOnShow_;
    Generation generation_;
    // The record being saved is new (opened by NovoRegistro or "&Novo").
    bool inserting_ = false;
};

}  // namespace fw
