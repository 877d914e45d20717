// The detail's referenced note and coupon, its referenced documents and its
// containers.
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/references/dialogs/nota_avulsa_detalhe_container.h"
#include "invoices/references/dialogs/nota_avulsa_detalhe_documentos_referenciados.h"
#include "invoices/references/documentos_referenciados.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

// The session is fetched through the data module at each call, so Database1 must exist and hold a
// handle before the routines below run a statement.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Null, an empty text and a text of blanks count alike as empty. A zero does not, which is why the
// PDV and coupon checks further down test for "0" themselves.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Coupons of the PDV on or after the date with the number and the
// e-document id (0 matches any), and the manual notes issued in their place.
const char* const kCupons =
    "SELECT /*PRG#4488*/ M.CODIGO \"Espécie\", NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) \"Num. Cupom\",\n"
    "       SUBSTR(NVL(C.SERIE_NFE, C.SERIE), 1, 3) \"Série\", C.DATA_EMISSAO \"Data Emissão\",\n"
    "       TO_CHAR(NS.VALOR_TOTAL, 'FM999999999D00') \"Valor\", NS.ID_NOTA_FISCAL \"Id Nota\"\n"
    "  FROM KARVO_PDV.CUPOM C\n"
    "  JOIN KARVO_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
    "  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.ID_CUPOM = C.ID_CUPOM\n"
    "  JOIN KARVO_PDV.PDV P ON P.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
    "  JOIN KARVO_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    " WHERE M.CODIGO <> '55' AND C.SITUACAO = 'A' AND C.SEQUENCIAL_PDV = :sequencial_pdv\n"
    "   AND TRUNC(C.DATA_EMISSAO) >= :data_emissao\n"
    "   AND (NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) = :numero_cupom OR :numero_cupom = 0)\n"
    "   AND (NS.ID_NOTA_FISCAL = :id_nota_fiscal OR :id_nota_fiscal = 0)\n"
    "UNION ALL\n"
    "SELECT NS.ESPECIE, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO, TO_CHAR(NS.VALOR_TOTAL, 'FM999999999D00'),\n"
    "       NS.ID_NOTA_FISCAL\n"
    "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
    "  JOIN KARVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    " WHERE NS.ID_CUPOM IS NULL AND NS.SITUACAO = 'I' AND F.CODIGO_MODELO = '2D'\n"
    "   AND NS.SEQUENCIAL_PONTO_VENDA = :sequencial_pdv AND TRUNC(NS.DATA_EMISSAO) >= :data_emissao\n"
    "   AND (NS.NOTA_SAIDA = :numero_cupom OR :numero_cupom = 0)\n"
    "   AND (NS.ID_NOTA_FISCAL = :id_nota_fiscal OR :id_nota_fiscal = 0)\n"
    " ORDER BY 2";

// Turns the template into a finished statement by replacing each placeholder wherever it occurs in
// both halves of the union. PesquisaCupom hands the result to the search dialog and DBEdit25Exit
// runs it directly, so both read the same columns in the same order.
QString cuponsSql(const QVariant& numero, const QVariant& data, const QVariant& pdv, const QVariant& id) {
    // The global search takes a finished text: the values go in as literals
    // of their kind, never as typed text.
    QString sql = QString::fromUtf8(kCupons);
    // Reduces a value to a whole number: " 123 " gives 123, while a null or a text such as "12A"
    // gives 0. For the coupon number and the note id 0 means that the filter matches any row, but
    // for the PDV it is compared as a plain value.
    auto numeroOuZero = [](const QVariant& v) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return QString::number(ok ? n : 0);
    };
    sql.replace(QStringLiteral(":numero_cupom"), numeroOuZero(numero));
    sql.replace(QStringLiteral(":id_nota_fiscal"), numeroOuZero(id));
    sql.replace(QStringLiteral(":sequencial_pdv"), numeroOuZero(pdv));
    // The format is spelled out on both sides, in toString and in TO_DATE, so the date does not
    // depend on the session's own date format.
    sql.replace(QStringLiteral(":data_emissao"),
                QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(data.toDate().toString(QStringLiteral("dd/MM/yyyy"))));
    return sql;
}

}  // namespace

void TF_Nota_Avulsa_Detalhe::ligaReferencias() {
    // Containers are stored by their own statements when the dialog posts.
    auto* upd = new TUpdateSQL(this);
    // The update object belongs to the form, which frees it. Its parameter names must match the
    // field names of Q_Container, because that is how the values of the row reach the statements.
    upd->setObjectName("UPD_Container");
    upd->InsertSQL().setText(
        "INSERT /*PRG#4488*/ INTO KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO (ID_NOTA_SAIDA_ORDEM_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
        "NUMERO_OS, NUMERO_CONTAINER, TIPO_CONTAINER) VALUES (:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, "
        ":NUMERO_OS, :NUMERO_CONTAINER, :TIPO_CONTAINER)");
    // The OLD_ prefix takes the key as it was when the row was read, so the statement still finds
    // the stored row if the field was changed in the edit.
    upd->ModifySQL().setText(
        "UPDATE /*PRG#4488*/ KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO SET NUMERO_OS = :NUMERO_OS, "
        "NUMERO_CONTAINER = :NUMERO_CONTAINER, TIPO_CONTAINER = :TIPO_CONTAINER "
        "WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    upd->DeleteSQL().setText("DELETE /*PRG#4488*/ FROM KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO "
                             "WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    // With cached updates the dataset stores its rows through the three statements above instead
    // of writing to the query's own source.
    Q_Container->setCachedUpdates(true);
    Q_Container->setUpdateObject(upd);
    // A failing statement is thrown again as a std::runtime_error with the same text. The update
    // action is left untouched, so the handler never asks for the row to be skipped or retried.
    Q_Container->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    Q_Container->AfterOpen = [this](TDataSet* d) { Q_ContainerAfterOpen(d); };
    Q_Container->OnNewRecord = [this](TDataSet* d) { Q_ContainerNewRecord(d); };
    Q_Container->BeforePost = [this](TDataSet* d) { Q_ContainerBeforePost(d); };
    Q_NotaSaidaDocumentos->AfterOpen = [this](TDataSet* d) {
        // FindField gives null when the query has no such column, so the format is applied just
        // where the field exists.
        if (TField* f = d->FindField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
        // The buttons depend on whether there are rows, so they are worked out again after each
        // opening.
        habilitaDocumentos();
    };
    // One handler serves both buttons and tells them apart by the sender. The container buttons
    // below work in the same way.
    for (TSpeedButton* b : {B_AdicionaDocumento, B_ExcluiDocumento})
        b->OnClick = [this](QObject* s) { B_DocumentoClick(s); };
    for (TSpeedButton* b : {B_AdicionaContainer, B_ModificaContainer, B_ExcluiContainer})
        b->OnClick = [this](QObject* s) { B_ContainerClick(s); };
    // The double click goes through the button, so the enabled state set in Q_ContainerAfterOpen
    // governs the grid as well.
    DBGrid_Container->OnDblClick = [this](QObject*) {
        if (B_ModificaContainer->isEnabled()) B_ModificaContainer->Click();
    };
    for (const auto& [m, b] : {std::pair{Adiciona4, B_AdicionaDocumento}, std::pair{Exclui4, B_ExcluiDocumento}}) {
        // The pointer is copied to a plain variable because a structured binding cannot be
        // captured by a lambda before C++20. Capturing by value also keeps it valid after the loop
        // ends.
        TSpeedButton* botao = b;
        m->OnClick = [botao](QObject*) {
            if (botao->isEnabled()) botao->Click();
        };
    }

    // The referenced note, the PDV and the coupon: the button, or F3 in the edit.
    auto f3 = [this](TDBEdit* e, TSpeedButton* b, bool soEditando) {
        // The key is ignored while the button is disabled or hidden, so F3 can do no more than a
        // click could. With soEditando the note must also be in edit or insert; the PDV and coupon
        // edits pass false, and their searches make that check themselves.
        e->OnKeyDown = [this, b, soEditando](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled() || !b->isVisible()) return;
            if (soEditando && !editando() && !inserindo()) return;
            b->Click();
        };
    };
    f3(DBEdtNotaRef, b_nota_referencia, true);
    f3(DBEdit26, b_pdv, false);
    f3(DBEdit25, b_cupom, false);
    b_nota_referencia->OnClick = [this](QObject*) { PesquisaNotaReferenciada(); };
    b_pdv->OnClick = [this](QObject*) { PesquisaPdv(); };
    b_cupom->OnClick = [this](QObject*) { PesquisaCupom(); };
    // These exits look up what was typed. A value chosen in a search is set by code, so the
    // searches complete the other fields on their own.
    DBEdtNotaRef->OnExit = [this](QObject* s) { DBEdtNotaRefExit(s); };
    DBEdit26->OnExit = [this](QObject* s) { DBEdit26Exit(s); };
    DBEdit25->OnExit = [this](QObject* s) { DBEdit25Exit(s); };
    // A digit typed in the coupon edit drops the coupon found before.
    DBEdit25->OnKeyPress = [this](QObject*, QChar& key) {
        // DBEdit25Exit uses this id to narrow its search. If coupon 10 had left id 500 here,
        // typing 11 would look for number 11 and id 500 together and miss the new coupon.
        if (key.isDigit() && (editando() || inserindo())) poe("ID_NOTA_FISCAL_REFERENCIA", QVariant());
    };
}

// ---- referenced documents

void TF_Nota_Avulsa_Detalhe::habilitaDocumentos() {
    // The caption of the close button serves as the state flag: the note is open for changes while
    // it reads exactly "Fec&har", with the ampersand of the shortcut included. Changing that
    // caption would disable these buttons, and the container and title ones too.
    const bool aberta = MainTable && B_Fechar->Caption() == u"Fec&har";
    // Active is tested first, so a closed query counts as having no documents and IsEmpty is not
    // asked of it.
    const bool temDocumento = Q_NotaSaidaDocumentos->Active() && !Q_NotaSaidaDocumentos->IsEmpty();
    B_AdicionaDocumento->setEnabled(aberta);
    B_ExcluiDocumento->setEnabled(aberta && temDocumento);
    // The menu items copy the state of their buttons, so they must be set after them.
    Adiciona4->setEnabled(B_AdicionaDocumento->isEnabled());
    Exclui4->setEnabled(B_ExcluiDocumento->isEnabled());
}

// Adds a referenced document through a modal dialog or deletes the current one after a question.
// The note goes through salvaEReedita before either path, so the key handed to the dialog is read
// after that step.
void TF_Nota_Avulsa_Detalhe::B_DocumentoClick(QObject* Sender) {
    if (!static_cast<TSpeedButton*>(Sender)->isEnabled()) return;
    salvaEReedita();
    if (Sender == B_AdicionaDocumento) {
        auto* d = TForm::Create<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(this);
        // The destructor loads the documents again and then frees the dialog. It runs on a normal
        // close and also when a later line throws, so neither step depends on how the dialog
        // ended.
        struct Libera {
            TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* d;
            TF_Nota_Avulsa_Detalhe* f;
            ~Libera() {
                f->abreNota(f->Q_NotaSaidaDocumentos);
                d->Free();
            }
        } libera{d, this};
        // The dialog gets the note's key and the client before it is shown, since ShowModal does
        // not return until it is closed.
        d->vSeqeuncialNotaSaida = valor("SEQUENCIAL_NOTA_SAIDA").toDouble();
        d->codigoCliente = valor("CODIGO_CLIENTE");
        d->ShowModal();
        return;
    }
    // The empty test comes first, so no question is asked when there is nothing to delete. Any
    // answer other than yes leaves the document in place.
    if (Q_NotaSaidaDocumentos->IsEmpty() ||
        MessageDlg(QString::fromUtf8("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The key comes from the row the grid is on, so it must be read before the query is opened
    // again.
    invoices::ExcluiDocumentoReferenciado(sessao(),
                                          Q_NotaSaidaDocumentos->FieldByName("ID_NOTA_SAIDA_DOCUMENTOS")->Value());
    abreNota(Q_NotaSaidaDocumentos);
}

// ---- containers

void TF_Nota_Avulsa_Detalhe::B_ContainerClick(QObject* Sender) {
    // Add, modify and delete share this handler; a sender that is neither the add nor the modify
    // button falls into the delete branch at the end.
    if (!static_cast<TSpeedButton*>(Sender)->isEnabled()) return;
    salvaEReedita();
    // The dialog is created on first use and kept for later clicks. The result of Create is not
    // taken, so the next line relies on the creation having filled the global pointer.
    if (!F_Nota_Avulsa_Detalhe_Container) TForm::Create<TF_Nota_Avulsa_Detalhe_Container>(this);
    TF_Nota_Avulsa_Detalhe_Container* c = F_Nota_Avulsa_Detalhe_Container;
    // The dialog is shared through a global, so its data source is pointed at this form's query on
    // each click before a record is touched.
    c->DS_Container->setDataSet(Q_Container);
    if (Sender == B_AdicionaContainer) {
        // Adding and deleting change the number of rows, so the query is loaded again and its
        // AfterOpen step sets the buttons. A modification keeps the count and skips this.
        c->NovoRegistro(Q_Container);
        abreNota(Q_Container);
    } else if (Sender == B_ModificaContainer) {
        c->AlteraRegistro(Q_Container);
    } else {
        c->ExcluiRegistro(Q_Container);
        abreNota(Q_Container);
    }
}

// An open note can always receive a container, but modifying and deleting also need a row. With an
// open note and no containers just the add button is enabled.
void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterOpen(TDataSet* d) {
    const bool aberta = MainTable && B_Fechar->Caption() == u"Fec&har";
    const bool temContainer = !d->IsEmpty();
    B_AdicionaContainer->setEnabled(aberta);
    B_ModificaContainer->setEnabled(aberta && temContainer);
    B_ExcluiContainer->setEnabled(aberta && temContainer);
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerNewRecord(TDataSet* d) {
    // The key is drawn from the sequence as soon as the record is started, not when it is posted.
    // An insertion that is given up therefore leaves a gap in the numbers, and no code should
    // count on them being consecutive.
    d->FieldByName("ID_NOTA_SAIDA_ORDEM_SERVICO")
        ->setValue(sessao().scalar(QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO.NEXTVAL FROM DUAL")));
    // Ties the container to the note on screen. The insert statement takes this value from the
    // row, so it has to be in place before the post.
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerBeforePost(TDataSet* d) {
    // VerificaContainer answers with the text of the refusal, or an empty text when the three
    // values are accepted.
    const QString recusa = invoices::VerificaContainer(
        d->FieldByName("NUMERO_OS")->Value(), d->FieldByName("NUMERO_CONTAINER")->Value(),
        d->FieldByName("TIPO_CONTAINER")->Value());
    if (recusa.isEmpty()) return;
    MessageDlg(recusa, mtInformation, mbOK);
    // Abort raises a silent exception: the post is cancelled, no second message appears and the
    // row stays in edit for correction.
    Abort();
}

// ---- the referenced note

void TF_Nota_Avulsa_Detalhe::preencheReferenciada(const QVariant& id, bool comCupom) {
    // The common end of the note and coupon searches. The note is read again by its e-document id,
    // so the five reference fields come from one stored row whichever way the id was found.
    auto q = sessao().prepare(QStringLiteral(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KARVO_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :I"));
    q->bind(QStringLiteral("I"), id);
    q->execute();
    // Without a row the message is shown and the function leaves before any field is written, so
    // the reference already on screen stays as it was.
    if (!q->next()) {
        MessageDlg(QStringLiteral("Erro ao buscar dados da nota"), mtError, mbOK);
        if (DBEdtNotaRef->isVisible()) DBEdtNotaRef->setFocus();
        return;
    }
    // The fields can be written only in edit or insert, so the table is put into edit first if it
    // is browsing.
    if (!editando() && !inserindo()) MainTable->Edit();
    poe("ESPECIE_REFERENCIADA", q->value(0));
    poe("SERIE_REFERENCIADA", q->value(1));
    poe("NUMERO_NOTA_REFERENCIADA", q->value(2));
    poe("ID_NOTA_FISCAL_REFERENCIA", q->value(3));
    poe("DATA_EMISSAO_REFERENCIADA", q->value(4));
    // A coupon picked from the list also fills the coupon number, which PesquisaCupom had cleared:
    // a note numbered 123 puts 123 in both fields. The other callers pass false and leave the
    // coupon number alone.
    if (comCupom) poe("NUMERO_CUPOM_FISCAL", q->value(2));
}

void TF_Nota_Avulsa_Detalhe::PesquisaNotaReferenciada() {
    if (!editando() && !inserindo()) return;
    if (DBEdtNotaRef->isVisible()) DBEdtNotaRef->setFocus();
    // The search goes by the client's tax number and not by its code, so notes issued to other
    // client codes or to a supplier with the same number are offered as well.
    const QVariant cnpj = sessao().scalar(QStringLiteral("SELECT CGC FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                          {{QStringLiteral("C"), valor("CODIGO_CLIENTE")}});
    // List 0 is emptied before the number goes in. Rows left from an earlier search would let
    // another client's notes through, since the statement accepts whatever is stored under key 0.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, cnpj);
    // NVL turns a null status into a blank, because a null compared with NOT IN would drop the
    // row. Notes without an e-document id are left out since that id is what the search returns.
    // The client's own number, that of its head office or the supplier's is enough for a match.
    QString sql = QString::fromUtf8(
        "SELECT /*PRG#4331*/ NS.ESPECIE \"Espécie\", NS.SERIE \"Série\", NS.NOTA_SAIDA \"Nota Saída\", "
        "NS.DATA_SAIDA \"Data Saída\", NS.DATA_EMISSAO \"Data Emissão\", NS.VALOR_TOTAL \"Valor Total\", "
        "NS.CODIGO_EMPRESA \"Codigo Empresa\", NS.ID_NOTA_FISCAL \"Id Nota\" FROM KARVO_MAT.NOTA_SAIDA NS "
        "WHERE NS.CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA AND NVL(NS.SITUACAO, ' ') NOT IN ('C', 'R') "
        "AND NS.ID_NOTA_FISCAL IS NOT NULL "
        "AND (EXISTS (SELECT 1 FROM KARVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
        "  AND (C.CGC IN (SELECT CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0) "
        "    OR C.CGC_MATRIZ IN (SELECT CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0))) "
        "  OR EXISTS (SELECT 1 FROM KARVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR "
        "  AND F.CGC IN (SELECT CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0)))");
    // A series already typed narrows the list; a blank one adds no filter and notes of every
    // series are shown.
    const QString serie = valor("SERIE_REFERENCIADA").toString().trimmed();
    // The global search takes a finished text: the series goes in as a quoted literal.
    if (!serie.isEmpty())
        sql += QStringLiteral(" AND NS.SERIE = '%1'").arg(QString(serie).replace(QLatin1Char('\''), QStringLiteral("''")));
    // The order goes in last because the optional series filter has to stay inside the WHERE
    // clause.
    sql += QStringLiteral(" ORDER BY NS.SERIE");
    // The dialog's size for this look-up, put back afterwards.
    const QSize tamanho = F_PesquisaGlobal2->size();
    // The size is restored by a destructor so that it also comes back on the early return below
    // and when the search throws.
    struct Restaura {
        QWidget* w;
        QSize t;
        ~Restaura() { w->resize(t); }
    } restaura{F_PesquisaGlobal2, tamanho};
    F_PesquisaGlobal2->resize(693, 513);
    // The 8 is the position of "Id Nota" in the select list, counted from 1. Inserting a column
    // before it means changing this number too.
    const QVariant id = F_PesquisaGlobal2->Open(sql, 8, 1, 3, pgWordSearch);
    // A null id means that nothing was chosen, and the reference on screen is kept.
    if (id.isNull()) return;
    preencheReferenciada(id, false);
}

void TF_Nota_Avulsa_Detalhe::DBEdtNotaRefExit(QObject*) {
    if (!editando() && !inserindo()) return;
    // Erasing the number drops the link: the id and the date go, while species and series stay
    // ready for another number.
    if (vazio(valor("NUMERO_NOTA_REFERENCIADA"))) {
        poe("ID_NOTA_FISCAL_REFERENCIA", QVariant());
        poe("DATA_EMISSAO_REFERENCIADA", QVariant());
        return;
    }
    if (vazio(valor("ESPECIE_REFERENCIADA"))) {
        MessageDlg(QString::fromUtf8("A espécie da nota de referência deve ser informada."), mtInformation, mbOK);
        if (DBEdit_EspecieRef->isVisible()) DBEdit_EspecieRef->setFocus();
        // Abort ends the exit here, after the focus has gone to the field to be filled, so the
        // note is not looked up with incomplete data.
        Abort();
    }
    if (vazio(valor("SERIE_REFERENCIADA"))) {
        MessageDlg(QString::fromUtf8("A série da nota de referência deve ser informada."), mtInformation, mbOK);
        if (DBEdit_SerieRef->isVisible()) DBEdit_SerieRef->setFocus();
        Abort();
    }
    // Number and series are compared as numbers, so a typed series "001" finds a note stored with
    // "1". Either one failing to convert skips the query and leaves the id null.
    bool okNumero = false, okSerie = false;
    const double numero = valor("NUMERO_NOTA_REFERENCIADA").toString().trimmed().toDouble(&okNumero);
    const double serie = valor("SERIE_REFERENCIADA").toString().trimmed().toDouble(&okSerie);
    QVariant id;
    if (okNumero && okSerie)
        id = sessao().scalar(QStringLiteral("SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :N "
                                            "AND ESPECIE = :E AND TO_NUMBER(SERIE) = :S AND CODIGO_EMPRESA = :EMPRESA "
                                            "AND INSTR('0123456789', SUBSTR(SERIE, 1, 1)) > 0"),
                             {{QStringLiteral("N"), numero},
                              {QStringLiteral("E"), valor("ESPECIE_REFERENCIADA").toString().trimmed()},
                              {QStringLiteral("S"), serie},
                              {QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA")}});
    // A null id comes from a number or series that is not numeric, or from MAX over no rows. Where
    // several notes match, MAX gives the highest id.
    if (id.isNull()) {
        MessageDlg(QString::fromUtf8("Nota de Referência não encontrada!"), mtInformation, mbOK);
        if (DBEdtNotaRef->isVisible()) DBEdtNotaRef->setFocus();
        return;
    }
    preencheReferenciada(id, false);
}

// ---- the referenced coupon

void TF_Nota_Avulsa_Detalhe::PesquisaPdv() {
    // Lets the user pick a PDV of the note's company. The company goes into the text as a
    // converted number, and the 1 after the statement returns the first column, the code.
    if (!editando() && !inserindo()) return;
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("SELECT /*PRG#4488*/ CODIGO_PDV \"Código\", NOME \"Nome\", MODELO \"Modelo\", "
                          "NUMERO_SERIE \"Numero de Série\" FROM KARVO_FIN.PDV WHERE CODIGO_EMPRESA = %1 ORDER BY 1")
            .arg(valor("CODIGO_EMPRESA").toLongLong()),
        1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    poe("CODIGO_PDV", v);
    // Setting the field by code does not fire the edit's exit event, so the exit step is called
    // directly to fill the sequence number and the name.
    DBEdit26Exit(DBEdit26);
}

// Completes the PDV from its code. The sequence number filled here, not the code, is what the
// coupon queries filter by.
void TF_Nota_Avulsa_Detalhe::DBEdit26Exit(QObject*) {
    if (!MainTable) return;
    if (vazio(valor("CODIGO_PDV"))) {
        // Outside edit or insert the fields cannot be written, so an empty code is simply left as
        // it is.
        if (editando() || inserindo()) {
            poe("SEQUENCIAL_PDV", QVariant());
            poe("NOME_PDV", QVariant());
        }
        return;
    }
    auto q = sessao().prepare(QStringLiteral("SELECT SEQUENCIAL_PDV, NOME FROM KARVO_FIN.PDV "
                                             "WHERE CODIGO_EMPRESA = :E AND CODIGO_PDV = :C"));
    q->bind(QStringLiteral("E"), valor("CODIGO_EMPRESA"));
    q->bind(QStringLiteral("C"), valor("CODIGO_PDV").toString().trimmed());
    q->execute();
    if (!q->next()) {
        // The old sequence number and name are removed before the message, so they do not stay
        // beside a code they do not belong to.
        if (editando() || inserindo()) {
            poe("SEQUENCIAL_PDV", QVariant());
            poe("NOME_PDV", QVariant());
        }
        MessageDlg(QString::fromUtf8("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"), mtWarning, mbOK);
        if (DBEdit26->isVisible()) DBEdit26->setFocus();
        // When the call came from PesquisaPdv this silent exception ends that function as well.
        Abort();
    }
    // The exit also runs while the note is just being viewed, so the table has to enter edit
    // before the two fields are written.
    if (!editando() && !inserindo()) MainTable->Edit();
    poe("SEQUENCIAL_PDV", q->value(0));
    poe("NOME_PDV", q->value(1));
}

// Picks a coupon from the list of a PDV from a date onwards. The number is cleared before anything
// else, so it stays empty if a check fails or the user closes the list without choosing.
void TF_Nota_Avulsa_Detalhe::PesquisaCupom() {
    if (!editando() && !inserindo()) return;
    poe("NUMERO_CUPOM_FISCAL", QVariant());
    // The PDV is required because the statement filters by it with no "any" value, unlike the
    // number and the id.
    const QString pdv = valor("CODIGO_PDV").toString().trimmed();
    if (pdv.isEmpty() || pdv == u"0") {
        Application.MessageBox(QString::fromUtf8("Informe o PDV para realizar a pesquisa dos cupons!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    // This is the text of the masked date edit with nothing typed: two blanks, two blanks and four
    // blanks between the slashes. The comparison is exact and depends on that mask.
    if (contextoTela().textoDataCupom == u"  /  /    ") {
        Application.MessageBox(QString::fromUtf8("Informe a data de emissão realizar a pesquisa dos cupons!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    // Zero for number and id switches both filters off. The 6 is the position of "Id Nota" counted
    // from 1.
    const QVariant id = F_PesquisaGlobal2->Open(
        cuponsSql(0, valor("DATA_EMISSAO_CUPOM_FISCAL"), valor("SEQUENCIAL_PDV"), 0), 6, 2, 3, pgWordSearch);
    if (id.isNull()) return;
    preencheReferenciada(id, true);
}

// Looks up a typed coupon number. No match clears the number, a single match fills the reference,
// and several send the user to the list.
void TF_Nota_Avulsa_Detalhe::DBEdit25Exit(QObject*) {
    if (!editando() && !inserindo()) return;
    const QString numero = valor("NUMERO_CUPOM_FISCAL").toString().trimmed();
    if (numero.isEmpty() || numero == u"0") return;
    const QString pdv = valor("CODIGO_PDV").toString().trimmed();
    if (pdv.isEmpty() || pdv == u"0") {
        Application.MessageBox(QString::fromUtf8("Informe o PDV para realizar a pesquisa do cupom!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    if (contextoTela().textoDataCupom == u"  /  /    ") {
        Application.MessageBox(QString::fromUtf8("Informe a data de emissão realizar a pesquisa do cupom!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    // A known id narrows the search. If coupons with ids 500 and 501 share the number 123 and 501
    // was already chosen, leaving the edit again finds just that one and does not ask a second
    // time.
    auto q = sessao().prepare(cuponsSql(numero, valor("DATA_EMISSAO_CUPOM_FISCAL"), valor("SEQUENCIAL_PDV"),
                                        vazio(valor("ID_NOTA_FISCAL_REFERENCIA")) ? QVariant(0)
                                                                                  : valor("ID_NOTA_FISCAL_REFERENCIA")));
    q->execute();
    // Column 5 counted from 0 is the same "Id Nota" that PesquisaCupom asks for as column 6
    // counted from 1.
    QList<QVariant> ids;
    while (q->next()) ids << q->value(5);
    // The ids are already copied, so the query is released before a message or the list waits for
    // the user.
    q.reset();
    if (ids.isEmpty()) {
        MessageDlg(QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a "
                                     "pesquisa!"),
                   mtInformation, mbOK);
        // The number is emptied before the focus returns, so leaving the edit again without typing
        // does not repeat the search.
        poe("NUMERO_CUPOM_FISCAL", QVariant());
        if (DBEdit25->isVisible()) DBEdit25->setFocus();
        return;
    }
    if (ids.size() == 1) {
        // False keeps the number as typed; the remaining reference fields come from the note.
        preencheReferenciada(ids.first(), false);
        return;
    }
    MessageDlg(QString::fromUtf8("Foram encontrados %1 Cupons Fiscais com o número informado!").arg(ids.size()),
               mtInformation, mbOK);
    poe("NUMERO_CUPOM_FISCAL", QVariant());
    // The list is not limited to the typed number: it shows the PDV's coupons from the date
    // onwards.
    PesquisaCupom();
}
