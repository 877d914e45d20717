/*
 * Builds the receiving rancher and property fields at the top of the order detail's tab and checks
 * each code when its edit is left. Both searches write only the picked code into the current
 * MainTable record and then call the same exit handler that typing ends in, so the checks stand in
 * one place. The rancher has to be settled before the property: its handler stores
 * ID_ENTIDADE_PROPRIETARIO_RECEB, which filters the property search and is the owner that
 * ValidaPropriedade gets. Nothing is posted here; the values wait in the record.
 */
#include "purchase/orders/receiving/propriedade_recebimento.h"

#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QBoxLayout>
#include <QGridLayout>

namespace purchase {

namespace {

// Null counts as 0, so an empty code and a typed 0 take the same "no code" branch in the handlers
// below.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

// The detail form owns this object and the tab owns the widgets. The handlers capture this, so
// they rely on the object living as long as the edits and buttons do.
PropriedadeRecebimento::PropriedadeRecebimento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // The key that de() searches by; both strings have to change together.
    setObjectName("PropriedadeRecebimento");
    QWidget* aba = d_.tbPropriedadeRecebimento;
    // Every edit is bound to the order record, so a handler that sets a field also changes what is
    // shown. With leitura true the edit only displays a text that an exit handler looked up.
    auto edit = [&](const char* nome, const char* campo, bool leitura) {
        auto* e = new TDBEdit(aba);
        e->setObjectName(nome);
        e->setDataSource(d_.DS_MainTable);
        e->setDataField(QString::fromUtf8(campo));
        e->setReadOnly(leitura);
        return e;
    };
    // Returns the toolbar along with its button: the grid places the toolbar, while the click
    // handler and F3 need the button.
    auto botao = [&](const char* nome, const char* dica) {
        auto* barra = new TToolBar(aba);
        TSpeedButton* b = fw::speedButton(barra, nome, QString(), QStyle::SP_FileDialogContentsView);
        b->setToolTip(QString::fromUtf8(dica));
        return std::pair{barra, b};
    };
    auto* g = new QGridLayout;
    g->addWidget(fw::label(aba, "lblPecuaristaReceb", "Pecuarista"), 0, 0);
    edtPecuaristaReceb = edit("edtPecuaristaReceb", "CODIGO_ENTIDADE_RECEB", false);
    edtPecuaristaReceb->setMaximumWidth(90);
    g->addWidget(edtPecuaristaReceb, 0, 1);
    auto [barraP, bp] = botao("btnPecuaristaReceb", "Pesquisa Proprietários");
    btnPecuaristaReceb = bp;
    g->addWidget(barraP, 0, 2);
    edtNomePecuaristaReceb = edit("edtNomePecuaristaReceb", "NOME_ENTIDADE_RECEB", true);
    g->addWidget(edtNomePecuaristaReceb, 0, 3);
    g->addWidget(fw::label(aba, "lblPropriedadeReceb", "Propriedade Rural"), 1, 0);
    edtPropriedadeReceb = edit("edtPropriedadeReceb", "ID_PROPRIEDADE_RURAL_RECEB", false);
    edtPropriedadeReceb->setMaximumWidth(90);
    g->addWidget(edtPropriedadeReceb, 1, 1);
    auto [barraR, br] = botao("btnPropriedadeReceb", "Pesquisa Propriedades Rurais");
    btnPropriedadeReceb = br;
    g->addWidget(barraR, 1, 2);
    edtDescPropriedadeReceb = edit("edtDescPropriedadeReceb", "DESC_PROPRIEDADE_RECEBIMENTO", true);
    g->addWidget(edtDescPropriedadeReceb, 1, 3);
    g->setColumnStretch(3, 1);
    // The grid goes in at index 0, above whatever the tab's box layout already holds; a tab
    // without a layout gets a new one.
    auto* v = qobject_cast<QBoxLayout*>(aba->layout());
    if (!v) v = new QVBoxLayout(aba);
    v->insertLayout(0, g);

    btnPecuaristaReceb->OnClick = [this](QObject* s) { btnPecuaristaRecebClick(s); };
    btnPropriedadeReceb->OnClick = [this](QObject* s) { btnPropriedadeRecebClick(s); };
    edtPecuaristaReceb->OnExit = [this](QObject* s) { edtPecuaristaRecebExit(s); };
    edtPropriedadeReceb->OnExit = [this](QObject* s) { edtPropriedadeRecebExit(s); };
    // F3 in either code clicks its search.
    edtPecuaristaReceb->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnPecuaristaReceb->Click();
    };
    edtPropriedadeReceb->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnPropriedadeReceb->Click();
    };
}

// Gives null when no PropriedadeRecebimento was made for this detail. Only direct children are
// searched, which is where the constructor puts it.
PropriedadeRecebimento* PropriedadeRecebimento::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<PropriedadeRecebimento*>("PropriedadeRecebimento", Qt::FindDirectChildrenOnly);
}

// Called before fields are written, so that the record accepts the values. A record already being
// edited or inserted keeps its state.
void PropriedadeRecebimento::edita() {
    TQuery* m = d_.MainTable;
    if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
}

// In Qt isVisible is also false when a parent is hidden, for example while another tab is in
// front; the focus then stays where it is.
void PropriedadeRecebimento::foco(TDBEdit* e) {
    if (e->isVisible() && e->isEnabled()) e->setFocus();
}

void PropriedadeRecebimento::btnPecuaristaRecebClick(QObject*) {
    foco(edtPecuaristaReceb);
    // The type id goes into the SQL as text, so it passes through an integer first: a value of 3.0
    // becomes "3", and null becomes "0".
    const QString tipo = QString::number(qlonglong(num(d_.Q_Tipo_Entidade->FieldByName("Proprietario")->Value())));
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                          "FROM KARVO_VEN.V_ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_PEC.PECUARISTA P "
                          "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND P.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = %1")
            .arg(tipo),
        1, 2, 3);
    // Without a pick the record is left as it was and is not put into edit.
    if (v.isNull()) return;
    edita();
    d_.MainTable->FieldByName("CODIGO_ENTIDADE_RECEB")->setValue(v);
    // Setting the field from code does not leave the edit, so the checks and the name lookup are
    // started by hand.
    edtPecuaristaRecebExit(edtPecuaristaReceb);
}

// Turns the typed code into the entity id, then checks that the entity is active and is a rancher,
// and last fills in the name. The id has to be stored first because both checks work on it.
void PropriedadeRecebimento::edtPecuaristaRecebExit(QObject*) {
    TQuery* m = d_.MainTable;
    edita();
    const QVariant codigo = m->FieldByName("CODIGO_ENTIDADE_RECEB")->Value();
    if (num(codigo) != 0) {
        // Q_Entidade is read right after this call, so the call has to come before the id is
        // taken. A code that finds no entity stores the id as 0, not null.
        d_.AtivaEntidade(num(codigo));
        m->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")
            ->setValue(d_.Q_Entidade->IsEmpty() ? QVariant(0) : d_.Q_Entidade->FieldByName("ID_ENTIDADE")->Value());
    } else {
        m->FieldByName("NOME_ENTIDADE_RECEB")->setValue(QVariant());
        m->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->setValue(QVariant());
        return;
    }
    const QVariant id = m->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->Value();
    if (EntidadeAtiva(num(id)) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro "
                                     "de Entidades! "),
                   mtError, mbOK);
        // As in the VCL, Abort leaves by a silent exception, so neither the rancher check nor the
        // name lookup below runs for an inactive entity.
        Abort();
    }
    // One relationship of the "Proprietario" type is enough; an entity may have others besides. It
    // is the same type that narrows the list in btnPecuaristaRecebClick.
    const bool dono =
        m->session()
            .scalar("SELECT COUNT(*) FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :E AND ID_TIPO_ENTIDADE = :T",
                    {{"E", id}, {"T", d_.Q_Tipo_Entidade->FieldByName("Proprietario")->Value()}})
            .toInt() > 0;
    if (dono) {
        m->FieldByName("NOME_ENTIDADE_RECEB")->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo));
    } else {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um pecuarista válido! "), mtInformation, mbOK);
        foco(edtPecuaristaReceb);
        m->FieldByName("NOME_ENTIDADE_RECEB")->setValue(QVariant());
    }
}

void PropriedadeRecebimento::btnPropriedadeRecebClick(QObject*) {
    foco(edtPropriedadeReceb);
    TQuery* m = d_.MainTable;
    // The property list is filtered by the rancher, so the search does not start without one.
    if (num(m->FieldByName("CODIGO_ENTIDADE_RECEB")->Value()) == 0) {
        MessageDlg(QString::fromUtf8("Informe o pecuarista!!"), mtWarning, mbOK);
        Abort();
    }
    // The rancher's entity id is a number read from the record.
    const QString sql =
        QString::fromUtf8(
            "SELECT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
            "C.LOGRADOURO \"Endereço\", NULL \"Telefone\" FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KARVO_FIN.CEP C "
            "ON C.CEP = P.CEP WHERE P.ID_ENTIDADE = %1 AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H "
            "WHERE H.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND H.TIPO = 'B' AND H.DATA = (SELECT MAX(H2.DATA) "
            "FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2 WHERE H2.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL))")
            .arg(qlonglong(num(m->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->Value())));
    // A property is left out when the latest row of its block history is of type 'B'. With a 'B'
    // on day 1 and another type on day 2 it is listed, as only the latest date counts; without any
    // history it is listed too.
    const QVariant v = fw::pesquisaGlobal5(&d_, sql, 1, 2, 3);
    if (v.isNull()) return;
    edita();
    m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->setValue(v);
    edtPropriedadeRecebExit(edtPropriedadeReceb);
}

// An empty code clears the description and ends. Otherwise the owner check comes first, then the
// block check, and the description is looked up only when both let the property through.
void PropriedadeRecebimento::edtPropriedadeRecebExit(QObject*) {
    TQuery* m = d_.MainTable;
    edita();
    const QVariant id = m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->Value();
    if (num(id) == 0) {
        m->FieldByName("DESC_PROPRIEDADE_RECEBIMENTO")->setValue(QVariant());
        return;
    }
    // Both checks borrow from the order list form, so they run only while F_OrdemCompra is set.
    if (F_OrdemCompra &&
        !F_OrdemCompra->ValidaPropriedade(num(id), num(m->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->Value()))) {
        foco(edtPropriedadeReceb);
        return;
    }
    if (F_OrdemCompra) {
        TQuery* h = F_OrdemCompra->Q_VerificaSituacao;
        // The query belongs to the list form and may still be open for another property; closing
        // it first makes Open read the rows for this id.
        h->Close();
        h->ParamByName("ID")->setValue(id);
        h->Open();
        // A block stops the property unless its approval is 'A'. TIPO 'B' with approval 'A'
        // passes, 'B' with an empty approval is refused, and a property without a row passes.
        if (!h->IsEmpty() && h->FieldByName("TIPO")->AsString() == QLatin1String("B") &&
            h->FieldByName("SITUACAO_APROVACAO")->AsString() != QLatin1String("A")) {
            Application.MessageBox(QString::fromUtf8("Atenção! Propriedade Rural Bloqueada!") + QChar(13) +
                                       QString::fromUtf8("Motivo: ") + h->FieldByName("MOTIVO")->AsString(),
                                   QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
            foco(edtPropriedadeReceb);
            return;
        }
    }
    m->FieldByName("DESC_PROPRIEDADE_RECEBIMENTO")
        ->setValue(BuscaCampo("KARVO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", {}, id));
}

}  // namespace purchase
