// The console's print preferences: whether the manager prints on a printer
// of its own list and which, kept per user in KARVO.USUARIO_PREFERENCIAS,
// loaded when the console shows and written when it closes.
#include "edoc/consoles/manager/edoc.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/guard.h>

void TF_eDoc::montarPreferenciasImpressao() {
    Q_UsuarioPreferencias = new TQuery(this);
    Q_UsuarioPreferencias->setObjectName(QStringLiteral("Q_UsuarioPreferencias"));
    Q_UsuarioPreferencias->setDatabaseName(QStringLiteral("Data_Base"));
    Q_UsuarioPreferencias->setCachedUpdates(true);
    Q_UsuarioPreferencias->SQL().setText(QStringLiteral(
        "SELECT /*PRG# 9040*/ P.ID_USUARIO_PREFERENCIAS, P.UTILIZA_IMPRESSAO_EDOC, P.IMPRESSORA, P.ID_ENTIDADE\n"
        "  FROM KARVO.USUARIO_PREFERENCIAS P\n"
        " WHERE P.ID_ENTIDADE = :id_entidade"));
    UPD_UsuarioPreferencias = new TUpdateSQL(this);
    UPD_UsuarioPreferencias->setObjectName(QStringLiteral("UPD_UsuarioPreferencias"));
    UPD_UsuarioPreferencias->ModifySQL().setText(QStringLiteral(
        "UPDATE KARVO.USUARIO_PREFERENCIAS\n"
        "   SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, IMPRESSORA = :IMPRESSORA\n"
        " WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS"));
    UPD_UsuarioPreferencias->InsertSQL().setText(QStringLiteral(
        "INSERT INTO KARVO.USUARIO_PREFERENCIAS\n"
        "       (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)\n"
        "VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)"));
    Q_UsuarioPreferencias->setUpdateObject(UPD_UsuarioPreferencias);
    Q_UsuarioPreferencias->AfterInsert = [this](TDataSet*) { Q_UsuarioPreferenciasAfterInsert(); };
    Q_UsuarioPreferencias->AfterPost = [this](TDataSet*) { Q_UsuarioPreferenciasAfterPost(); };
    CheckUtilizaImpressaoEdoc->OnClick = [this](QObject* s) { CheckUtilizaImpressaoEdocClick(s); };
    ComboBoxImpressoras->OnCloseUp = [this](QObject* s) { ComboBoxImpressorasCloseUp(s); };
    ComboBoxImpressoras->OnChange = [this](QObject* s) { ComboBoxImpressorasCloseUp(s); };
}

void TF_eDoc::Q_UsuarioPreferenciasAfterInsert() {
    Q_UsuarioPreferencias->FieldByName("ID_USUARIO_PREFERENCIAS")
        ->setValue(ProximaSequencia(QStringLiteral("KARVO.SQ_USUARIO_PREFERENCIAS")));
}

void TF_eDoc::Q_UsuarioPreferenciasAfterPost() {
    TDatabase* db = Q_UsuarioPreferencias->Database();
    const bool propria = db && !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        Q_UsuarioPreferencias->ApplyUpdates();
        if (propria) db->Commit();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        throw;
    }
    Q_UsuarioPreferencias->CommitUpdates();
}

void TF_eDoc::carregarPreferenciasImpressao() {
    ComboBoxImpressoras->clear();
    auto usuario = routines::consulta({"SELECT /*PRG# 9041*/ F.ID_ENTIDADE FROM KARVO_RH.FUNCIONARIO F",
                                       " WHERE UPPER(F.USERNAME) = TRIM(USER)"});
    usuario->Open();
    // A user without an employee row keeps the row of entity 0, found again next time.
    const double entidade = usuario->IsEmpty() ? 0 : usuario->FieldByName("ID_ENTIDADE")->AsFloat();
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->ParamByName("id_entidade")->setValue(entidade);
    Q_UsuarioPreferencias->Open();
    const bool semLinha = Q_UsuarioPreferencias->IsEmpty();
    if (semLinha)
        Q_UsuarioPreferencias->Append();
    else
        Q_UsuarioPreferencias->Edit();
    idEntidadeUsuario = entidade;
    if (semLinha || Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC")->AsInteger() == 0) {
        CheckUtilizaImpressaoEdoc->setChecked(false);
        ComboBoxImpressoras->setVisible(false);
    } else if (CheckUtilizaImpressaoEdoc->Checked()) {
        CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
    } else {
        CheckUtilizaImpressaoEdoc->setChecked(true);  // runs the click handler
    }
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(QObject*) {
    if (!Q_UsuarioPreferencias->Active()) return;
    if (Q_UsuarioPreferencias->State() == dsBrowse) Q_UsuarioPreferencias->Edit();
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->setVisible(true);
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC")->setValue(1);
        carregarImpressoras(Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                ? Q_Parametros->FieldByName("IMPRESSORAS_EDOC")->AsString()
                                : QString(),
                            Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->AsString());
    } else {
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->setVisible(false);
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC")->setValue(0);
    }
}

void TF_eDoc::carregarImpressoras(const QString& lista, const QString& atual) {
    ComboBoxImpressoras->clear();
    int escolhida = 0;
    for (const QString& peca : edoc::impressorasDaLista(lista)) {
        if (peca == atual) escolhida = ComboBoxImpressoras->count();
        ComboBoxImpressoras->addItem(peca);
    }
    ComboBoxImpressoras->setCurrentIndex(ComboBoxImpressoras->count() ? escolhida : -1);
}

void TF_eDoc::ComboBoxImpressorasCloseUp(QObject*) {
    if (!Q_UsuarioPreferencias->Active() || !CheckUtilizaImpressaoEdoc->Checked()) return;
    if (Q_UsuarioPreferencias->State() == dsBrowse) Q_UsuarioPreferencias->Edit();
    Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->setValue(ComboBoxImpressoras->Text());
}

void TF_eDoc::gravarPreferenciasImpressao() {
    if (!Q_UsuarioPreferencias->Active()) return;
    if (Q_UsuarioPreferencias->IsEmpty() && Q_UsuarioPreferencias->State() == dsBrowse) Q_UsuarioPreferencias->Append();
    if (Q_UsuarioPreferencias->State() == dsBrowse) Q_UsuarioPreferencias->Edit();
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC")->setValue(1);
        if (!ComboBoxImpressoras->Text().isEmpty())
            Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->setValue(ComboBoxImpressoras->Text());
    } else {
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC")->setValue(0);
        Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->setValue(QVariant());
    }
    Q_UsuarioPreferencias->FieldByName("ID_ENTIDADE")->setValue(idEntidadeUsuario);
    Q_UsuarioPreferencias->Post();
}

QString TF_eDoc::impressoraSelecionada() const {
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->currentIndex() <= 0) return {};
    return ComboBoxImpressoras->currentText();
}

namespace edoc {

QStringList impressorasDaLista(const QString& lista) {
    QStringList r;
    for (const QString& peca : lista.split(u';'))
        if (!peca.trimmed().isEmpty()) r << peca.trimmed();
    return r;
}

}  // namespace edoc
