// The returns of the item dialog's settlement: typed in the grid, added and
// deleted, never changed. A save or a deletion rewrites the settlement's
// values and its return notes in one transaction, between the funds undone
// and calculated again.
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/componentes.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/campos_acerto.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/returns/notas_devolucao.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace {

// Short local name for billing::numero, so field and query values go through one conversion in
// this file.
double num(const QVariant& v) { return billing::numero(v); }

// A column missing from the dataset reads as 0 instead of failing, so a caller cannot tell it from
// a stored zero. The checks below lean on that when they compare with 0.
double campo(TDataSet* d, const char* nome) {
    TField* f = d->FindField(QString::fromUtf8(nome));
    return f ? num(f->Value()) : 0.0;
}

// Accepts a null dataset and answers false for it. An insert counts as editing, just like a change
// of an existing row.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// The species, unit and type descriptions and TOTAL_DEVOLUCAO are computed for display; the write
// statements in LigaDevolucoes leave them out. TOTAL_DEVOLUCAO repeats the sum of the whole
// settlement on each row. A company without a configured entry-note unit shows 'Cabeças', the same
// fallback Q_DevolucaoAfterInsert gives a new row.
const char* const kDevolucao =
    "SELECT /*3331*/ D.*, E.DESCRICAO DESCRICAO_ESPECIE,\n"
    "       (SELECT NVL(SUM(X.VALOR_TOTAL), 0) FROM KARVO_PEC.ACERTO_DEVOLUCAO X\n"
    "         WHERE X.ID_ACERTO = D.ID_ACERTO) TOTAL_DEVOLUCAO,\n"
    "       NVL((SELECT U.DESCRICAO FROM KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O,\n"
    "                   KARVO_PEC.PARAMETROS P, KARVO_MAT.UNIDADE_MEDIDA U\n"
    "             WHERE A.ID_ACERTO = D.ID_ACERTO AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "               AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    "               AND U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA_NOTA_ENTRADA), 'Cabeças') DESCRICAO_UNIDADE_MEDIDA,\n"
    "       DECODE(D.TIPO, 'C', 'Unidade', 'Valor') DESCRICAO_TIPO\n"
    "  FROM KARVO_PEC.ACERTO_DEVOLUCAO D\n"
    "  LEFT OUTER JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO\n"
    " WHERE D.ID_ACERTO = :ID_ACERTO\n"
    " ORDER BY D.ID_ACERTO_DEVOLUCAO";

// Shown from two places: when the type cell is left, and again in Q_DevolucaoBeforePost for a row
// whose cell was not checked on the way.
const char* const kValorTipo =
    "Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!";
const char* const kSemValor = "Atenção! Não existe valor para ser devolvido!";

}  // namespace

// Wires the returns dataset, its grid, the buttons and the Financeiro combo. It has to run before
// Q_Devolucao is first opened, because the select text, the update object and the event handlers
// are all set here.
void TF_ItemFaturamentoDetalhe::LigaDevolucoes() {
    Q_Devolucao->SQL().setText(QString::fromUtf8(kDevolucao));
    // The select joins other tables, so the dataset gets explicit statements that write the
    // columns of ACERTO_DEVOLUCAO alone. The object is created with the dialog as its owner.
    auto* u = new TUpdateSQL(this);
    u->setObjectName("Upd_Devolucao");
    u->InsertSQL().setText(
        "INSERT /*3331*/ INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, "
        "VALOR_UNITARIO, TIPO, VALOR_TOTAL) VALUES (:ID_ACERTO_DEVOLUCAO, :ID_ACERTO, :ID_ESPECIE_GADO, :QUANTIDADE, "
        ":VALOR_UNITARIO, :TIPO, :VALOR_TOTAL)");
    u->ModifySQL().setText(
        "UPDATE /*3331*/ KARVO_PEC.ACERTO_DEVOLUCAO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE, "
        "VALOR_UNITARIO = :VALOR_UNITARIO, TIPO = :TIPO, VALOR_TOTAL = :VALOR_TOTAL "
        "WHERE ID_ACERTO_DEVOLUCAO = :OLD_ID_ACERTO_DEVOLUCAO");
    u->DeleteSQL().setText(
        "DELETE /*3331*/ FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO_DEVOLUCAO = :OLD_ID_ACERTO_DEVOLUCAO");
    Q_Devolucao->setUpdateObject(u);
    // The handler already installed on the dataset is kept and runs first; replacing it outright
    // would drop whatever it does on open.
    Q_Devolucao->AfterOpen = [antes = Q_Devolucao->AfterOpen, this](TDataSet* d) {
        if (antes) antes(d);
        Q_DevolucaoAfterOpen(d);
    };
    Q_Devolucao->AfterScroll = [this](TDataSet* d) { Q_DevolucaoAfterScroll(d); };
    Q_Devolucao->BeforeInsert = [this](TDataSet* d) { Q_DevolucaoBeforeInsert(d); };
    Q_Devolucao->AfterInsert = [this](TDataSet* d) { Q_DevolucaoAfterInsert(d); };
    Q_Devolucao->BeforePost = [this](TDataSet* d) { Q_DevolucaoBeforePost(d); };
    Q_Devolucao->AfterPost = [this](TDataSet* d) { Q_DevolucaoAfterPost(d); };
    Q_Devolucao->BeforeDelete = [this](TDataSet* d) { Q_DevolucaoBeforeDelete(d); };
    Q_Devolucao->AfterDelete = [this](TDataSet* d) { Q_DevolucaoAfterDelete(d); };
    SpeedButton13->OnClick = [this](QObject* s) { SpeedButton13Click(s); };
    SpeedButton14->OnClick = [this](QObject* s) { SpeedButton14Click(s); };
    // Saved returns are added and deleted only.
    SpeedButton15->setVisible(false);
    DBGrid5->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers m) { DBGrid5KeyDown(s, Key, m); };
    DBGrid5->OnExit = [this](QObject* s) { DBGrid5Exit(s); };
    // The grid reports the column entered, while the checks belong to the column left.
    // colunaDevolucao_ remembers the previous one: moving from 4 to 5 runs DBGrid5ColExit(4). Code
    // that moves the cursor itself must therefore update colunaDevolucao_ too, or the next move
    // checks the wrong column.
    DBGrid5->OnColEnter = [this](QObject*) {
        const int anterior = colunaDevolucao_;
        colunaDevolucao_ = DBGrid5->SelectedIndex();
        if (anterior != colunaDevolucao_) ui::guarded(this, [&] { DBGrid5ColExit(anterior); });
    };
    // Starting state only. DBGrid5ColExit sets the read-only flags again for the chosen type each
    // time the type cell is left.
    for (int i : {2, 3}) DBGrid5->Columns[i]->setReadOnly(true);
    // "Tipo" from its pick list; the species by its look-up behind the cell's button.
    DBGrid5->Columns[0]->PickList = {{QStringLiteral("Unidade"), QStringLiteral("Unidade")},
                                     {QStringLiteral("Valor"), QStringLiteral("Valor")}};
    DBGrid5->Columns[1]->ButtonStyle = cbsEllipsis;
    DBGrid5->OnEditButtonClick = [this](TColumn*) { DBGrid5EditButtonClick(DBGrid5); };
    // A new row is typed in the grid; saved rows are not edited there.
    Q_Devolucao->AfterCancel = [this](TDataSet*) { DBGrid5->setReadOnly(true); };
    auto* fonte = billing::fonte(this, "DS_DevolucaoFinanceiraDefault", Q_DevolucaoFinanceiraDefault);
    cmbDevolucaoFinanceiraDefault->setListSource(fonte);
    cmbDevolucaoFinanceiraDefault->setKeyField("CODIGO");
    cmbDevolucaoFinanceiraDefault->setListField("DESCRICAO");
    // The combo edits the settlement's own DEVOLUCAO_FINANCEIRA, so it needs the data source that
    // already serves Q_Acerto. That source is looked for among the dataset's children, and the
    // first match is taken.
    if (cab_.Q_Acerto) {
        for (QObject* o : cab_.Q_Acerto->children())
            if (auto* ds = qobject_cast<TDataSource*>(o); ds && ds->DataSet() == cab_.Q_Acerto) {
                cmbDevolucaoFinanceiraDefault->setDataSource(ds);
                break;
            }
        cmbDevolucaoFinanceiraDefault->setDataField("DEVOLUCAO_FINANCEIRA");
    }
}

// Forwards to the module function on the settlement's session, so the dialog and the note code
// share one rule for the highlighted Funrural.
double TF_ItemFaturamentoDetalhe::ValorFunruralDestacado(double id_acerto) {
    return billing::devolucao::ValorFunruralDestacado(acerto()->session(), id_acerto);
}

// Opening applies the same read-only rules as moving between rows, which also covers a settlement
// that has no returns yet.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterOpen(TDataSet*) { Q_DevolucaoAfterScroll(Q_Devolucao); }

// Runs on open, on each scroll and after an insert. The grid accepts typing only while the current
// row is a new one, which keeps saved returns unchanged.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterScroll(TDataSet*) {
    DBGrid5->setReadOnly(Q_Devolucao->State() != dsInsert);
    // The Financeiro choice is made before the first return.
    const bool livre = Q_Devolucao->IsEmpty() || (Q_Devolucao->RecordCount() == 1 && Q_Devolucao->State() == dsInsert);
    cmbDevolucaoFinanceiraDefault->setReadOnly(!livre);
    cmbDevolucaoFinanceiraDefault->setStyleSheet(livre ? QString() : QStringLiteral("background-color: #d4d0c8;"));
}

// Adds a return. The refusals come first: a closed settlement, a paid title, then a missing
// producer note. Insert then fires Q_DevolucaoBeforeInsert and Q_DevolucaoAfterInsert, where the
// remaining conditions are checked and the row gets its defaults.
void TF_ItemFaturamentoDetalhe::SpeedButton13Click(QObject*) {
    if (!SpeedButton13->isEnabled()) return;
    if (AcertoEncerrado()) Abort();
    if (tituloBaixado()) Abort();
    if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Necessário informar a nota fiscal do produtor antes de informar a devolução !"),
                   mtError, mbOK);
        Abort();
    }
    if (!Q_Devolucao->Active()) reabre(Q_Devolucao);
    Q_Devolucao->Insert();
    DBGrid5->setReadOnly(false);
    DBGrid5->setFocus();
    DBGrid5->setSelectedIndex(0);
    // Set by hand with the cursor, so that leaving the type column is reported as leaving column
    // 0.
    colunaDevolucao_ = 0;
}

// Refuses the new row before it exists, so nothing has to be cancelled. The order is the
// return-note parameters, the owner registered as a customer, then the lots.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforeInsert(TDataSet*) {
    hostdb::Session& s = acerto()->session();
    auto q = s.prepare(
        "SELECT /*3331*/ CATEGORIA_DEVOLUCAO_ENTRADA, CATEGORIA_DEVOLUCAO_SAIDA, NATUREZA_DEV_DENTRO_ESTADO, "
        "NATUREZA_DEV_FORA_ESTADO FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    q->bind("E", empresa());
    q->execute();
    const bool lido = q->next();
    // The messages stand in the order of the selected columns, since one index walks both.
    // Changing one list means changing the other. If the company has no parameter row, the first
    // message is shown.
    static const char* const faltas[] = {
        "Categoria Devolução NF Entrada não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - "
        "Categoria.",
        "Categoria Devolução NF Saída não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - "
        "Categoria.",
        "Natureza Operação Devolução Dentro Estado não parametrizada! Verifique em parâmetros Compra Gado Aba "
        "Faturamento - Natureza Operação.",
        "Natureza Operação Devolução Fora Estado não parametrizada! Verifique em parâmetros Compra Gado Aba "
        "Faturamento - Natureza Operação."};
    for (int i = 0; i < 4; ++i)
        if (!lido || q->value(i).isNull() || q->value(i).toString().trimmed().isEmpty()) {
            billing::aviso(QString::fromUtf8(faltas[i]));
            Abort();
        }
    // Lets go of the parameter query before further statements run on the same session.
    q.reset();
    // The exit note of a return is issued to a customer, so the owner of the purchase order must
    // have a row in CLIENTE.
    const QVariant dono = s.scalar(
        "SELECT /*3331*/ O.ID_ENTIDADE_PROPRIETARIO FROM KARVO_PEC.ORDEM_COMPRA_GADO O "
        "WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordem()}});
    if (s.scalar("SELECT /*3331*/ 1 FROM KARVO_FIN.CLIENTE WHERE ID_ENTIDADE = :E AND ROWNUM <= 1", {{"E", dono}})
            .isNull()) {
        billing::aviso(
            QString::fromUtf8("O Pecuarista precisa ser configurado como Cliente, Verifique o Cadastro de Entidades!"));
        Abort();
    }
    // The settlement is read again before the lots are tested, so that temLotes does not judge an
    // earlier state of the screen.
    AtivaQuery();
    if (!temLotes()) {
        billing::aviso(QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."));
        Abort();
    }
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterInsert(TDataSet* DataSet) {
    // The key is drawn from the sequence at insert time, because both the insert and the delete
    // statement identify the row by it.
    DataSet->FieldByName("ID_ACERTO_DEVOLUCAO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_DEVOLUCAO"));
    DataSet->FieldByName("ID_ACERTO")->setValue(idAcerto());
    // A new row is a return of heads until "Valor" is chosen.
    DataSet->FieldByName("DESCRICAO_TIPO")->setValue("Unidade");
    // TIPO is the stored letter and DESCRICAO_TIPO the text the grid edits. Q_DevolucaoBeforePost
    // derives the letter from the text again, so a later choice of "Valor" does not leave the 'C'
    // behind.
    DataSet->FieldByName("TIPO")->setValue("C");
    const QVariant unidade = acerto()->session().scalar(
        "SELECT /*3331*/ U.DESCRICAO FROM KARVO_MAT.UNIDADE_MEDIDA U, KARVO_PEC.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = :E AND U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA_NOTA_ENTRADA",
        {{"E", empresa()}});
    DataSet->FieldByName("DESCRICAO_UNIDADE_MEDIDA")->setValue(unidade.isNull() ? QVariant(QString::fromUtf8("Cabeças"))
                                                                                  : unidade);
    // Run by hand so that the grid opens for typing and the Financeiro combo is judged with the
    // dataset already in insert state.
    Q_DevolucaoAfterScroll(DataSet);
}

// Checks and completes the row according to the column just left; it does nothing unless a row is
// being edited. Abort stops the move, after the cursor has been put back where that is needed. It
// is also called directly by PesquisaEspecieDevolucao.
void TF_ItemFaturamentoDetalhe::DBGrid5ColExit(int coluna) {
    if (!editando(Q_Devolucao)) return;
    TQuery* d = Q_Devolucao;
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    const bool pj = campo(a, "ACERTO_PESSOA_JURIDICA") == 1;
    const bool valor = d->FieldByName("DESCRICAO_TIPO")->AsString() == "Valor";
    auto somenteLeitura = [&](std::initializer_list<int> cols, bool on) {
        for (int c : cols) DBGrid5->Columns[c]->setReadOnly(on);
    };
    // The type decides which cells can be typed. A return of heads takes species, quantity and
    // unit value, with the total calculated; a return of value takes the total itself and locks
    // species code, quantity and unit value.
    if (coluna == 0) {
        if (!pj && valor) {
            billing::aviso(QString::fromUtf8(kValorTipo));
            DBGrid5->setSelectedIndex(0);
            colunaDevolucao_ = 0;
            Abort();
        }
        if (!valor) {
            somenteLeitura({1, 2, 4, 5}, false);
            somenteLeitura({3, 6}, true);
            DBGrid5->Columns[3]->setVisible(true);
        } else {
            somenteLeitura({1, 4, 5}, true);
            somenteLeitura({2, 6}, false);
            DBGrid5->Columns[3]->setVisible(true);
            const double id = num(idAcerto());
            const double notas = billing::TotalNotasPessoaJuridica(s, id);
            const double bruto = campo(a, "VALOR_BRUTO");
            const double funrural = ValorFunruralDestacado(id);
            const double devolvido = cab_.ValorDevolucaoAcerto ? cab_.ValorDevolucaoAcerto(id) : 0;
            // Proposes what is left to return: the notes less the gross value, the highlighted
            // Funrural and the returns already made. Notes of 1000.00, gross 800.00, Funrural
            // 15.00 and 50.00 returned propose 135.00. Mind the argument order: this Redonda takes
            // the value first, while billing::Redonda takes the number of places first.
            d->FieldByName("VALOR_TOTAL")->setValue(Redonda(notas - bruto - funrural - devolvido, 2));
            if (pj && bruto + funrural >= notas) {
                billing::aviso(QString::fromUtf8(kSemValor));
                d->Cancel();
                Abort();
            }
        }
        return;
    }
    // Leaving either quantity or unit value refreshes the total, so it is right whichever of the
    // two is typed last: 10 heads at 120.50 give 1205.00.
    if (!valor && (coluna == 4 || coluna == 5))
        d->FieldByName("VALOR_TOTAL")
            ->setValue(Redonda(campo(d, "QUANTIDADE") * campo(d, "VALOR_UNITARIO"), 2));
    // A complete row goes straight on to the next one. This relies on Append posting the row under
    // edit, which brings in Q_DevolucaoBeforePost and the whole save before the new row opens.
    if (!valor && coluna == 5 && campo(d, "ID_ESPECIE_GADO") != 0 && campo(d, "QUANTIDADE") != 0 &&
        campo(d, "VALOR_UNITARIO") != 0) {
        d->Append();
        DBGrid5->setSelectedIndex(0);
        colunaDevolucao_ = 0;
        return;
    }
    // A typed species code is looked up to fill in its description. An unknown or inactive species
    // aborts the move; a row without a species passes here and is refused at the post.
    if (coluna == 1 && !d->FieldByName("ID_ESPECIE_GADO")->IsNull()) {
        // A species with no ATIVO value counts as active, the same reading the look-up in
        // PesquisaEspecieDevolucao uses.
        auto q = s.prepare("SELECT /*3331*/ DESCRICAO, NVL(ATIVO, 1) FROM KARVO_PEC.ESPECIE_GADO "
                           "WHERE ID_ESPECIE_GADO = :ESPECIE");
        q->bind("ESPECIE", d->FieldByName("ID_ESPECIE_GADO")->Value());
        q->execute();
        if (!q->next()) {
            billing::aviso(QString::fromUtf8("Espécie não Cadastrada!"));
            Abort();
        }
        const QString descricao = q->value(0).toString();
        if (num(q->value(1)) == 0) {
            MessageDlg(QString::fromUtf8("Atenção! Esta espécie ") + descricao +
                           QString::fromUtf8(" está inativado no sistema!"),
                       mtInformation, mbOK);
            d->FieldByName("DESCRICAO_ESPECIE")->Clear();
            Abort();
        }
        d->FieldByName("DESCRICAO_ESPECIE")->setValue(descricao);
        // Moves on to the description column and records it, keeping colunaDevolucao_ in step with
        // the cursor.
        DBGrid5->setSelectedIndex(2);
        colunaDevolucao_ = 2;
    }
}

// Serves both F3 and the cell's button. It answers only on the species column of a row being
// typed, so the key has no effect elsewhere in the grid.
void TF_ItemFaturamentoDetalhe::PesquisaEspecieDevolucao() {
    if (!editando(Q_Devolucao)) return;
    TField* f = DBGrid5->SelectedField();
    if (!f || f->FieldName().compare("ID_ESPECIE_GADO", Qt::CaseInsensitive) != 0) return;
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*3331*/ ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie\" "
                          "FROM KARVO_PEC.ESPECIE_GADO WHERE NVL(ATIVO, 1) = 1"),
        1, 1, 1);
    // No choice in the look-up leaves the row as it was.
    if (codigo.isNull()) return;
    Q_Devolucao->FieldByName("ID_ESPECIE_GADO")->setValue(codigo);
    // Setting the field by code does not leave the cell, so the check of column 1 is run by hand
    // to fill the description. It parks the cursor on column 2; the next lines move it on to the
    // quantity.
    DBGrid5ColExit(1);
    DBGrid5->setSelectedIndex(4);
    colunaDevolucao_ = 4;
}

void TF_ItemFaturamentoDetalhe::DBGrid5EditButtonClick(QObject*) { PesquisaEspecieDevolucao(); }

void TF_ItemFaturamentoDetalhe::DBGrid5KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) PesquisaEspecieDevolucao();
}

// Leaving the grid saves the row under edit. An untouched row is dropped silently by
// Q_DevolucaoBeforePost, so stepping out after an automatic new row leaves nothing behind.
void TF_ItemFaturamentoDetalhe::DBGrid5Exit(QObject*) {
    if (editando(Q_Devolucao)) Q_Devolucao->Post();
}

// Last gate before the row is saved. Refusals the user can correct in place, such as a missing
// species or a zero quantity, leave the row in edit; those about the settlement or its notes
// cancel the row first.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforePost(TDataSet* DataSet) {
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    const bool pj = campo(a, "ACERTO_PESSOA_JURIDICA") == 1;
    const bool soma = parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1;
    // 1. The Financeiro choice.
    if ((pj || soma) && a->FieldByName("DEVOLUCAO_FINANCEIRA")->AsString().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!"), mtError,
                   mbOK);
        DBGrid5->setSelectedIndex(0);
        Abort();
    }
    // 2-3. The kind.
    const bool valor = DataSet->FieldByName("DESCRICAO_TIPO")->AsString() != "Unidade";
    DataSet->FieldByName("TIPO")->setValue(valor ? "V" : "C");
    if (!pj && valor) {
        billing::aviso(QString::fromUtf8(kValorTipo));
        DBGrid5->setSelectedIndex(0);
        Abort();
    }
    const double id = num(idAcerto());
    // 4. A value needs the notes beyond the gross value.
    if (valor) {
        // A value return has no heads. Zeroing both fields drops numbers typed before the type was
        // changed, which would otherwise reach the notes.
        DataSet->FieldByName("QUANTIDADE")->setValue(0);
        DataSet->FieldByName("VALOR_UNITARIO")->setValue(0);
        // Equality also refuses: notes of 1000.00 against gross 985.00 and Funrural 15.00 leave
        // nothing to return. Checked again here because the notes or the gross value may differ
        // from when the type cell was left.
        if (billing::TotalNotasPessoaJuridica(s, id) <= campo(a, "VALOR_BRUTO") + ValorFunruralDestacado(id)) {
            billing::aviso(QString::fromUtf8(kSemValor));
            DataSet->Cancel();
            Abort();
        }
    }
    // 5. An empty row goes without a word.
    if (campo(DataSet, "ID_ESPECIE_GADO") == 0 && campo(DataSet, "QUANTIDADE") == 0 &&
        campo(DataSet, "VALOR_UNITARIO") == 0 && campo(DataSet, "VALOR_TOTAL") == 0) {
        DataSet->Cancel();
        Abort();
    }
    // 6-7. A species of the order's producer notes.
    if (campo(DataSet, "ID_ESPECIE_GADO") == 0) {
        billing::aviso(QString::fromUtf8("Espécie não informada!"));
        Abort();
    }
    if (s.scalar("SELECT /*3331*/ 1 FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I, KARVO_PEC.NOTA_FISCAL_PRODUTOR N "
                 "WHERE N.ID_NOTA_FISCAL_PRODUTOR = I.ID_NOTA_FISCAL_PRODUTOR AND N.ID_ORDEM_COMPRA_GADO = :O "
                 "AND I.ID_ESPECIE_GADO = :ESPECIE AND ROWNUM <= 1",
                 {{"O", ordem()}, {"ESPECIE", DataSet->FieldByName("ID_ESPECIE_GADO")->Value()}})
            .isNull()) {
        billing::aviso(QString::fromUtf8("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!"));
        DataSet->Cancel();
        Abort();
    }
    // 8. Heads and their value.
    if (!valor) {
        if (campo(DataSet, "QUANTIDADE") <= 0) {
            billing::aviso(QString::fromUtf8("A Quantidade tem que ser maior que Zero"));
            Abort();
        }
        if (campo(DataSet, "VALOR_UNITARIO") <= 0) {
            billing::aviso(QString::fromUtf8("O Valor Unitário tem que ser maior que Zero"));
            Abort();
        }
        // Calculated again from the final quantity and unit value, because the row can be posted
        // without either cell having been left.
        DataSet->FieldByName("VALOR_TOTAL")
            ->setValue(Redonda(campo(DataSet, "QUANTIDADE") * campo(DataSet, "VALOR_UNITARIO"), 2));
    }
    // 9. A return note issued, cancelled or denied stops the change.
    const QString bloqueio = billing::devolucao::NotaDevolucaoBloqueia(s, id, false);
    if (!bloqueio.isEmpty()) {
        DataSet->Cancel();
        billing::aviso(bloqueio);
        Abort();
    }
}

// The post has only reached the dataset; gravaDevolucao applies it to the database. The value is
// kept first because the gross and net adjustment is taken from vValorDevolucao.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterPost(TDataSet* DataSet) {
    vValorDevolucao = campo(DataSet, "VALOR_TOTAL");
    gravaDevolucao(true);
}

// Deletes the current return. The checks and the saving hang on the dataset's delete events, so
// Delete sets off the whole of gravaDevolucao(false).
void TF_ItemFaturamentoDetalhe::SpeedButton14Click(QObject*) {
    if (!SpeedButton14->isEnabled()) return;
    if (AcertoEncerrado()) Abort();
    if (tituloBaixado()) Abort();
    if (!Q_Devolucao->Active()) reabre(Q_Devolucao);
    if (Q_Devolucao->IsEmpty()) return;
    // A row still being typed is thrown away first, so that Delete works on a saved row.
    if (editando(Q_Devolucao)) Q_Devolucao->Cancel();
    Q_Devolucao->Delete();
    ReabreFormasPagamento(QVariant());
}

// The value is read here because after the deletion the row is gone, and gravaDevolucao needs it
// to lower the gross and net values.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforeDelete(TDataSet* DataSet) {
    const QString bloqueio = billing::devolucao::NotaDevolucaoBloqueia(acerto()->session(), num(idAcerto()), true);
    if (!bloqueio.isEmpty()) {
        billing::aviso(bloqueio);
        Abort();
    }
    vValorDevolucao = campo(DataSet, "VALOR_TOTAL");
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterDelete(TDataSet*) { gravaDevolucao(false); }

// The save (inclusao) or the deletion of the current return: the return row,
// the settlement's gross and net values with its Financeiro choice, the
// payment lines' returned value and the return notes commit together; the
// funds are undone before and calculated after, whatever happened.
void TF_ItemFaturamentoDetalhe::gravaDevolucao(bool inclusao) {
    TQuery* a = acerto();
    billing::CamposAcerto& c = campos();
    hostdb::Session& s = a->session();
    TDatabase* db = a->Database();
    // The settlement's status is held as "A" while the save runs and put back from this copy, on
    // success and on failure alike.
    const QString situacao = c.situacao_acerto;
    const double id = num(idAcerto());
    const bool pf = campo(a, "ACERTO_PESSOA_JURIDICA") == 0;
    const bool soma = pf && parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1;
    // The settlement's own choice comes first; without one, the current row of the default list is
    // used if that list is open and has rows.
    QVariant financeiro = a->FieldByName("DEVOLUCAO_FINANCEIRA")->Value();
    if (financeiro.isNull() && Q_DevolucaoFinanceiraDefault->Active() && !Q_DevolucaoFinanceiraDefault->IsEmpty())
        financeiro = Q_DevolucaoFinanceiraDefault->FieldByName("CODIGO")->Value();
    // Null when the dialog was opened without that form. The module function then deletes the
    // notes directly, and the steps that exist only on the form are skipped.
    auto* cabecalho = dynamic_cast<TF_FaturamentoDetalhe*>(cab_.form);
    auto calculaFundos = [&] {
        CalculaFundepec();
        CalculaFundeinfra();
        CalculaFundesa();
    };
    try {
        // The funds go before the values they depend on change, and before this method opens its
        // transaction. A rollback may therefore not bring them back, which is why the failure path
        // calculates them again.
        DesfazFundepec();
        DesfazFundesa();
        DesfazFundeinfra();
        c.situacao_acerto = "A";
        if (db && !db->InTransaction()) db->StartTransaction();
        // Written first, inside the transaction, so that LeDevolucoes and the note generation on
        // the same session see the new or removed row.
        Q_Devolucao->ApplyUpdates();
        // After a save at least the new row is left, so the table is read only for a deletion.
        const bool restam = inclusao || !billing::devolucao::LeDevolucoes(s, id).linhas.empty();
        c.gerando_acerto = true;
        if (!editando(a)) a->Edit();
        // For an individual whose returns are added to the entry note, the settlement grows with
        // the return. Gross 1000.00 and a return of 150.00 give 1150.00; deleting that return
        // gives 1000.00 again. The net value moves by the same amount.
        if (soma) {
            const double v = inclusao ? vValorDevolucao : -vValorDevolucao;
            a->FieldByName("VALOR_BRUTO")->setValue(billing::Redonda(2, campo(a, "VALOR_BRUTO") + v));
            a->FieldByName("VALOR_LIQUIDO")->setValue(billing::Redonda(2, campo(a, "VALOR_LIQUIDO") + v));
        }
        if (inclusao) a->FieldByName("DEVOLUCAO_FINANCEIRA")->setValue(financeiro);
        // The last return gone: its notes go, and the lines return no value.
        if (!restam) {
            if (cabecalho)
                cabecalho->ExcluiNotaDevolucao();
            else
                billing::devolucao::ExcluiNotaDevolucao(s, id);
            // Null clears the returned value on all payment lines. A company's lines were not
            // given one by the note generation, so they are left alone.
            if (pf) billing::devolucao::AbatimentoDevolucao(s, id, QVariant());
        }
        c.gerando_acerto = true;
        a->Post();
        a->ApplyUpdates();
        // After the post, which rebuilt the lines: the notes and the lines'
        // returned value from the returns left.
        if (restam && cabecalho) cabecalho->GeraDevolucao();
        ReabreOcorrencias();
        if (db && db->InTransaction()) db->Commit();
        // The cached changes are marked as done only after the database commit. Done earlier, a
        // failed commit would leave the datasets believing their rows were stored.
        a->CommitUpdates();
        Q_Devolucao->CommitUpdates();
        c.situacao_acerto = situacao;
    } catch (...) {
        // Held in a variable because the recovery below has its own try block; the caller must get
        // the original failure, not one raised while recovering.
        const std::exception_ptr falha = std::current_exception();
        // The database is rolled back before the pending changes are dropped, so that the reads
        // that follow show the state before the save.
        if (db && db->InTransaction()) db->Rollback();
        c.situacao_acerto = situacao;
        Q_Devolucao->CancelUpdates();
        a->CancelUpdates();
        // Best effort: the screen is reloaded and the funds calculated again, and a second failure
        // here is swallowed so that it cannot hide the first.
        try {
            if (cab_.tela) cab_.tela->AtivaQueryAcerto();
            reabre(Q_Devolucao);
            calculaFundos();
        } catch (...) {
        }
        // Leaves the settlement in edit, as the success path does, so the dialog stays usable
        // after the message.
        if (!editando(a) && a->Active()) a->Edit();
        std::rethrow_exception(falha);
    }
    // Funds are calculated from the committed values.
    calculaFundos();
    reabre(Q_Devolucao);
    ReabreFormasPagamento(QVariant());
    // Spreads the Funrural only after a new return, and after the commit above, so a failure here
    // leaves the return saved.
    if (inclusao)
        s.execute("BEGIN KARVO_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:p_id_acerto); END;", {{"p_id_acerto", id}});
    if (cabecalho) cabecalho->AbreExibeNF();
    if (!editando(a) && a->Active()) a->Edit();
}
