/*
 * Checks and searches the issuer code typed in a print window. abreTipoEmitente has to run first,
 * since the exit and the search both take the type id from the query it opens. The exit looks the
 * entity up and counts its relations to that type; the search lists just the entities that have
 * one.
 */
#include "billing/documents/emitente.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/services.h>

namespace billing::documentos {
namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Null while the type query is closed or empty. In the exit the comparison with NULL then finds no
// relation, so the code is refused.
QVariant idTipo(TQuery* q) {
    return q->Active() && !q->IsEmpty() ? q->FieldByName("ID_TIPO_ENTIDADE")->Value() : QVariant();
}

}  // namespace

void abreTipoEmitente(TQuery* q) {
    // Closed first so that Open runs again with the new parameter.
    q->Close();
    q->ParamByName("CODIGO_TIPO_ENTIDADE")->setValue(7);
    q->Open();
}

bool saidaEmitente(TNumEdit* edit, TLabel* nome, TQuery* Q_Entidade, TQuery* Q_Tipo_Entidade,
                   const QString& programa) {
    const double codigo = num(edit->Value());
    if (codigo == 0) {
        nome->setCaption(QString());
        return true;
    }
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO")->setValue(codigo);
    Q_Entidade->Open();
    // The emptiness test comes first, so ID_ENTIDADE is not read from an empty result.
    const bool emitente = !Q_Entidade->IsEmpty() &&
                          num(Q_Entidade->session().scalar(
                              "SELECT /*" + programa + "*/ COUNT(*) FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE\n"
                              " WHERE ID_ENTIDADE = :E AND ID_TIPO_ENTIDADE = :T",
                              {{"E", Q_Entidade->FieldByName("ID_ENTIDADE")->Value()}, {"T", idTipo(Q_Tipo_Entidade)}})) > 0;
    if (!emitente) {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um funcionário válido! "), mtInformation, mbOK);
        // Focus returns to the code for correction, but not to a hidden field.
        if (edit->isVisible()) edit->setFocus();
        nome->setCaption(QString());
        return false;
    }
    nome->setCaption(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QString(), codigo).toString());
    return true;
}

bool pesquisaEmitente(QWidget* owner, TNumEdit* edit, TQuery* Q_Tipo_Entidade, const QString& programa) {
    edit->setFocus();
    // DISTINCT lists an entity once even with repeated relations. The type id is written into the
    // text as a whole number.
    const QVariant codigo = fw::pesquisaGlobal5(
        owner,
        "SELECT /*" + programa + "*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
        "  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
        " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = " +
            QString::number(qlonglong(num(idTipo(Q_Tipo_Entidade)))),
        1, 2, 3);
    // A cancelled search leaves the old code in the field.
    if (codigo.isNull()) return false;
    edit->setValue(codigo);
    return true;
}

}  // namespace billing::documentos
