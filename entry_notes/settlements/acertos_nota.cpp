/*
 * Runs the settlement tab of the entry note editor by attaching SQL, events, buttons and columns
 * to the editor's own Q_Acerto. A button opens the settlement dialog on that query, and the
 * query's events do the rest: an insert fills the defaults, a post writes the row and then the
 * entries that depend on it, and a delete removes those entries first. The flag novo_acerto, kept
 * in the editor, must be set before the dialog posts, because Q_AcertoAfterPost reads it to tell a
 * new settlement from a changed one. Each action ends by reading the list again.
 */
#include "entry_notes/settlements/acertos_nota.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/settlements/acerto_nota_regras.h"
#include "entry_notes/settlements/nota_entrada_acerto.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QVBoxLayout>

namespace {

// Statements run here share the library database's session with the rest of the editor, and the
// data module must already exist.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Lists the note's settlements in situation 'C', the value Q_AcertoAfterInsert assigns; with
// another one, a new settlement would vanish from the list once it is read again. Owner, property
// and note number come from joined tables and are for display.
const char* const kAcertos =
    "SELECT /*3337*/ A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, A.DATA, A.USUARIO, "
    "A.ID_PROPRIEDADE_RURAL, P.INSCRICAO_PRODUTOR, P.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, "
    "A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_LIQUIDO, "
    "A.VALOR_DESPESAS, A.ENCERRADO, A.CANCELADO, A.VALOR_LIQUIDO \"Valor Total\", A.SITUACAO_ACERTO, "
    "SUBSTR(A.NOTA_FISCAL_PRODUTOR, 1, 250) NOTA_FISCAL_PRODUTOR, A.CIDADE_ICMS, A.DATA_ICMS, A.ESPECIE_ICMS "
    "FROM KARVO_PEC.ACERTO A JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
    "JOIN KARVO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL "
    "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
    "LEFT JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND A.SITUACAO_ACERTO = 'C' ORDER BY A.ID_ACERTO";

// The order's company goes with the settlement, as billing lists its settlements by company.
const char* const kInsereAcerto =
    "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, USUARIO, "
    "ID_PROPRIEDADE_RURAL, SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, "
    "VALOR_ADIANTAMENTO, VALOR_LIQUIDO, VALOR_DESPESAS, SITUACAO_ACERTO, NOTA_FISCAL_PRODUTOR, CIDADE_ICMS, DATA_ICMS, "
    "ESPECIE_ICMS) VALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, (SELECT O.CODIGO_EMPRESA FROM "
    "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO), :DATA, :USUARIO, "
    ":ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA, ROUND(:VALOR_BRUTO, 2), ROUND(:ICMS_ORIGEM, 2), "
    ":ALIQUOTA_FUNRURAL, ROUND(:VALOR_FUNRURAL, 2), ROUND(:VALOR_ADIANTAMENTO, 2), ROUND(:VALOR_LIQUIDO, 2), "
    "ROUND(:VALOR_DESPESAS, 2), :SITUACAO_ACERTO, :NOTA_FISCAL_PRODUTOR, UPPER(:CIDADE_ICMS), TRUNC(:DATA_ICMS), "
    ":ESPECIE_ICMS)";

// Finds the row by OLD_ID_ACERTO, the key as it was read. Order, company, note and situation are
// left out, so changing them in the dataset has no effect on a stored settlement.
const char* const kAlteraAcerto =
    "UPDATE KARVO_PEC.ACERTO SET DATA = :DATA, USUARIO = :USUARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL, "
    "VALOR_BRUTO = ROUND(:VALOR_BRUTO, 2), ICMS_ORIGEM = ROUND(:ICMS_ORIGEM, 2), ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, "
    "VALOR_FUNRURAL = ROUND(:VALOR_FUNRURAL, 2), VALOR_ADIANTAMENTO = ROUND(:VALOR_ADIANTAMENTO, 2), "
    "VALOR_LIQUIDO = ROUND(:VALOR_LIQUIDO, 2), VALOR_DESPESAS = ROUND(:VALOR_DESPESAS, 2), "
    "NOTA_FISCAL_PRODUTOR = :NOTA_FISCAL_PRODUTOR, CIDADE_ICMS = UPPER(:CIDADE_ICMS), DATA_ICMS = TRUNC(:DATA_ICMS), "
    "ESPECIE_ICMS = :ESPECIE_ICMS WHERE ID_ACERTO = :OLD_ID_ACERTO";

// Removes the settlement row alone; Q_AcertoBeforeDelete takes care of the rows that refer to it.
const char* const kExcluiAcerto = "DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :OLD_ID_ACERTO";

}  // namespace

TAcertosNota::TAcertosNota(TF_NotaEntradaDetalhe* editor) : QObject(editor), editor_(editor) {
    setObjectName("Acertos");
    TQuery* q = editor->Q_Acerto;
    q->SQL().setText(QString::fromUtf8(kAcertos));
    // With cached updates a post stays in memory until ApplyUpdates sends it through Upd_Acerto.
    // The query joins several tables, so the statements that write to ACERTO are given explicitly.
    q->setCachedUpdates(true);
    Upd_Acerto = new TUpdateSQL(editor);
    Upd_Acerto->setObjectName("Upd_Acerto");
    Upd_Acerto->InsertSQL().setText(QString::fromUtf8(kInsereAcerto));
    Upd_Acerto->ModifySQL().setText(QString::fromUtf8(kAlteraAcerto));
    Upd_Acerto->DeleteSQL().setText(QString::fromUtf8(kExcluiAcerto));
    q->setUpdateObject(Upd_Acerto);
    q->AfterInsert = [this](TDataSet* d) { Q_AcertoAfterInsert(d); };
    q->AfterPost = [this](TDataSet* d) { Q_AcertoAfterPost(d); };
    q->BeforeDelete = [this](TDataSet* d) { Q_AcertoBeforeDelete(d); };
    q->AfterOpen = [this](TDataSet* d) { Q_AcertoAfterOpen(d); };

    auto* barra = new TToolBar(editor->TabSheet6);
    barra->setObjectName("ToolBar_Acerto");
    SpeedButton31 = fw::speedButton(barra, "SpeedButton31", "Inclui Item na Oferta", QStyle::SP_FileDialogNewFolder);
    SpeedButton26 = fw::speedButton(barra, "SpeedButton26", "Altera Item da Oferta", QStyle::SP_FileDialogDetailedView);
    SpeedButton30 = fw::speedButton(barra, "SpeedButton30", "Exclui Item da Oferta", QStyle::SP_TrashIcon);
    // One handler serves the three buttons and tells the action by comparing the sender, so a
    // further button needs its own case there or it would insert.
    for (TSpeedButton* b : {SpeedButton31, SpeedButton26, SpeedButton30})
        b->OnClick = [this](QObject* s) { SpeedButton31Click(s); };
    if (auto* v = qobject_cast<QVBoxLayout*>(editor->TabSheet6->layout())) v->insertWidget(0, barra);
    // A double-click passes the edit button as sender and so changes the current row.
    editor->DBGrid6->OnDblClick = [this](QObject*) { SpeedButton31Click(SpeedButton26); };
    const fw::GridColumn colunas[] = {{"DATA", {"Data"}, 90},
                                      {"PROPRIETARIO", {"Pecuarista"}, 260},
                                      {"INSCRICAO_PRODUTOR", {"Inscrição Produtor"}, 130},
                                      {"VALOR_LIQUIDO", {"Valor Total"}, 120},
                                      {"NOTA_ENTRADA", {"Nota Entrada"}, 100}};
    fw::addColumns(editor->DBGrid6, colunas);
}

// Applies the editor's read-only state. SpeedButton31Click tests the first button, so disabling it
// here also stops the double-click on the grid. The list is read only when its tab is shown.
void TAcertosNota::Habilita() {
    const bool livre = !editor_->somente_leitura;
    for (TSpeedButton* b : {SpeedButton31, SpeedButton26, SpeedButton30}) b->setEnabled(livre);
    if (editor_->PageControl1->isTabVisible(editor_->PageControl1->indexOf(editor_->TabSheet6))) Reabre();
}

// The parameter is set while the query is closed, so that the opening uses the key of the editor's
// current note. Changes still in the cache are lost, so they must have been applied before.
void TAcertosNota::Reabre() {
    TQuery* q = editor_->Q_Acerto;
    q->Close();
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
}

void TAcertosNota::Q_AcertoAfterOpen(TDataSet* d) {
    // Affects the display only: 0.5 is shown with two decimals while the stored value stays as it
    // is.
    for (const char* c : {"ALIQUOTA_FUNRURAL", "ICMS_ORIGEM", "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO"})
        d->FieldByName(c)->setDisplayFormat("#,###,###,##0.00");
    d->FieldByName("DATA")->setDisplayFormat("dd/mm/yyyy");
}

void TAcertosNota::Q_AcertoAfterInsert(TDataSet* d) {
    TDataSet* nota = editor_->MainTable;
    // The key is drawn at insert, not left to the database, because the billing link written after
    // the post needs it.
    d->FieldByName("ID_ACERTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO"));
    // Midnight of the current day, so the settlement carries a date without a time.
    d->FieldByName("DATA")->setValue(QDateTime(hostdb::clock::today(), QTime(0, 0)));
    d->FieldByName("USUARIO")->setValue(UsuarioAtual());
    d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(nota->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    d->FieldByName("SITUACAO_ACERTO")->setValue("C");
    // Expenses and FUNRURAL rate start at 0 instead of Null. The order is not set here and must be
    // filled in before the post, since the company in the insert statement is looked up from it.
    d->FieldByName("VALOR_DESPESAS")->setValue(0);
    d->FieldByName("ALIQUOTA_FUNRURAL")->setValue(0);
    d->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(nota->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
    // Only for showing the property's name: DESCRICAO belongs to the joined property table and the
    // insert statement does not write it.
    d->FieldByName("DESCRICAO")->setValue(nota->FieldByName("Propriedade Rural")->Value());
}

// Stores the posted settlement, then what hangs on it: advance entries and billing link for a new
// one, and the note's ICMS of origin in both cases.
void TAcertosNota::Q_AcertoAfterPost(TDataSet* d) {
    hostdb::Session& s = sessao();
    const QVariant nota = editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QVariant ordem = d->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
    // The row's own insert or update is written first, inside the dialog's transaction, so that its note
    // link and entries point to it; the dialog's save then finds nothing left to write.
    d->ApplyUpdates();
    // Despite its name this commits no transaction; it empties the cache of the changes just
    // applied, so that the insert is not sent again.
    d->CommitUpdates();
    // Skipped for a changed settlement, because LancaAdiantamentos inserts without looking and
    // would write the entries twice.
    if (editor_->novo_acerto) {
        QVariant empenhoAdiantamento, empenhoFunrural;
        // Without the list form or its parameter row both budget items stay Null, and the entries
        // are written with that.
        if (F_NotaEntrada && F_NotaEntrada->Q_Parametros->Active() && !F_NotaEntrada->Q_Parametros->IsEmpty()) {
            empenhoAdiantamento = F_NotaEntrada->Q_Parametros->FieldByName("EMPENHO_ADIANTAMENTO")->Value();
            empenhoFunrural = F_NotaEntrada->Q_Parametros->FieldByName("EMPENHO_FUNRURAL")->Value();
        }
        entry_notes::acerto::LancaAdiantamentos(s, nota, ordem, d->FieldByName("VALOR_ADIANTAMENTO")->AsFloat(),
                                                d->FieldByName("VALOR_FUNRURAL")->AsFloat(), empenhoAdiantamento,
                                                empenhoFunrural);
        entry_notes::acerto::LigaNotaAcerto(s, d->FieldByName("ID_ACERTO")->Value(), nota,
                                            d->FieldByName("VALOR_LIQUIDO")->Value());
    }
    // MAX with NVL gives 0 when the order or its owner is not found, so the discounted ICMS is
    // then used.
    const QVariant regime = s.scalar(
        "SELECT NVL(MAX(E.REGIME_ESPECIAL), 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E "
        "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        {{"O", ordem}});
    // Repeated on every post, as a change of property or producer-note list changes the result.
    entry_notes::acerto::GravaIcmsOrigem(s, nota, ordem, d->FieldByName("ID_PROPRIEDADE_RURAL")->Value(),
                                         d->FieldByName("NOTA_FISCAL_PRODUTOR")->AsString(), regime.toInt() != 0);
}

// The entries go before the settlement, so none is left pointing to a missing row. These deletes
// reach the database at once, while the row's own deletion waits in the cache until the updates
// are applied.
void TAcertosNota::Q_AcertoBeforeDelete(TDataSet* d) {
    hostdb::Session& s = sessao();
    // Advance entries hold the note's key and none of the settlement, hence the removal by note.
    s.execute("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
              {{"N", editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value()}});
    // The settlement's billing link to the note goes with it.
    s.execute("DELETE FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A AND TIPO_NOTA = 'F'",
              {{"A", d->FieldByName("ID_ACERTO")->Value()}});
}

void TAcertosNota::SpeedButton31Click(QObject* Sender) {
    editor_->GravaSubRegistro();
    // Needed for the double-click, which gets here even when the buttons are disabled.
    if (!SpeedButton31->isEnabled()) return;
    TQuery* q = editor_->Q_Acerto;
    if (!q->Active()) Reabre();
    const bool altera = Sender == SpeedButton26;
    const bool exclui = Sender == SpeedButton30;
    // Changing and deleting need a current row; inserting also works on an empty list.
    if ((altera || exclui) && (!q->Active() || q->IsEmpty())) return;
    auto* d = F_NotaEntradaAcerto = TForm::Create<TF_NotaEntradaAcerto>(editor_);
    try {
        // Set before the dialog opens because the post happens inside it, and reset on both ways
        // out so that a later post is not taken for a new settlement.
        editor_->novo_acerto = !altera && !exclui;
        if (exclui) d->ExcluiRegistro(q, true, mrNone);
        else if (altera) d->AlteraRegistro(q);
        else d->NovoRegistro(q);
    } catch (...) {
        // The same clean-up as after a normal end, followed by the rethrow, so the caller still
        // learns of the failure. Reading again drops a half-finished row from the list.
        d->Free();
        editor_->novo_acerto = false;
        Reabre();
        throw;
    }
    d->Free();
    editor_->novo_acerto = false;
    // Also done after a cancel. After an insert it fills the joined columns, such as the owner's
    // name, which the new row does not receive from Q_AcertoAfterInsert.
    Reabre();
}
