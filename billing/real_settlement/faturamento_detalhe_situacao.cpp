/*
 * Lists the real settlements of the order selected in the billing list and lets the user add,
 * change, delete, release and print them. The item dialog edits the cached rows of Q_OutroAcerto;
 * posting one runs Q_OutroAcertoAfterPost, which writes the row with its payment lines or advances
 * in a single transaction. situacao_outroacerto, set before the dialog opens, tells that step
 * whether the row is new ("N") or existing ("A"). After a dialog closes, AtivaQueryAcerto reloads
 * the grid and the buttons. The order's own data are read through linha() from
 * F_FaturamentoEntrada, which has to be open to give values.
 */
#include "billing/real_settlement/faturamento_detalhe_situacao.h"

#include "billing/list/componentes.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/telas_faturamento.h"
#include "billing/real_settlement/acerto_real.h"
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"
#include "billing/real_settlement/r_faturamento_entrada_situacao.h"

#include "purchase/orders/ordem_compra.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QBoxLayout>

TF_FaturamentoDetalheSituacao* F_FaturamentoDetalheSituacao = nullptr;

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The settlements of the order with the owner and the property, each once per
// distinct producer-note text of the order's lots.
const char* const kOutroAcerto =
    "SELECT /*3323*/ DISTINCT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, A.DATA,\n"
    "       A.USUARIO,\n"
    "       A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA,\n"
    "       N.NOTA_ENTRADA, A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO,\n"
    "       A.VALOR_FUNRURAL, A.VALOR_LIQUIDO, A.VALOR_DESPESAS, A.ADIANTAMENTO_COMPRA, A.ENCERRADO,\n"
    "       SUBSTR(KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(L.ID_LOTE_ABATE), 1, 70) \"NFP\",\n"
    "       A.VALOR_LIQUIDO \"Valor Total\", A.SITUACAO_ACERTO, A.CANCELADO, A.DATA_ICMS, A.CIDADE_ICMS,\n"
    "       A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS, A.SERIE_ICMS\n"
    "  FROM KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E,\n"
    "       KARVO_PEC.PROPRIEDADE_RURAL PR, KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.LOTE_ABATE L\n"
    " WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "   AND L.ID_ORDEM_COMPRA_GADO(+) = O.ID_ORDEM_COMPRA_GADO\n"
    "   AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = A.ID_PROPRIEDADE_RURAL\n"
    "   AND N.SEQUENCIAL_NOTA_ENTRADA(+) = A.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND A.SITUACAO_ACERTO = 'R'\n"
    "   AND A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY A.ID_ACERTO";

// Parameters are named after the dataset's fields, so TUpdateSQL can fill them from the cached
// row. CODIGO_EMPRESA is the exception: the query does not select it, so it is taken from the
// order.
const char* const kInsere =
    "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, USUARIO, ID_PROPRIEDADE_RURAL,\n"
    "    SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, VALOR_ADIANTAMENTO,\n"
    "    VALOR_LIQUIDO, VALOR_DESPESAS, SITUACAO_ACERTO, ENCERRADO, DATA_ICMS, CIDADE_ICMS, ESPECIE_ICMS,\n"
    "    DOCUMENTO_ICMS, ADIANTAMENTO_COMPRA, SERIE_ICMS)\n"
    "VALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, (SELECT CODIGO_EMPRESA FROM KARVO_PEC.ORDEM_COMPRA_GADO\n"
    "    WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO), :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL,\n"
    "    :SEQUENCIAL_NOTA_ENTRADA, :VALOR_BRUTO, :ICMS_ORIGEM, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO,\n"
    "    :VALOR_LIQUIDO, :VALOR_DESPESAS, :SITUACAO_ACERTO, :ENCERRADO, :DATA_ICMS, :CIDADE_ICMS, :ESPECIE_ICMS,\n"
    "    :DOCUMENTO_ICMS, :ADIANTAMENTO_COMPRA, :SERIE_ICMS)";

// OLD_ID_ACERTO is the key as it was read. The order, the entry note, SITUACAO_ACERTO and
// ENCERRADO are left out on purpose of this statement's scope: saving an edit changes none of
// them, and a release goes through liberaAcerto.
const char* const kModifica =
    "UPDATE KARVO_PEC.ACERTO SET DATA = :DATA, USUARIO = :USUARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,\n"
    "    VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM, ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL,\n"
    "    VALOR_FUNRURAL = :VALOR_FUNRURAL, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_LIQUIDO = :VALOR_LIQUIDO,\n"
    "    VALOR_DESPESAS = :VALOR_DESPESAS, DATA_ICMS = :DATA_ICMS, CIDADE_ICMS = :CIDADE_ICMS,\n"
    "    ESPECIE_ICMS = :ESPECIE_ICMS, DOCUMENTO_ICMS = :DOCUMENTO_ICMS, ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA,\n"
    "    SERIE_ICMS = :SERIE_ICMS\n"
    " WHERE ID_ACERTO = :OLD_ID_ACERTO";

}  // namespace

TF_FaturamentoDetalheSituacao::TF_FaturamentoDetalheSituacao(QWidget* owner) : TCF_FaturamentoDetalhe(owner) {
    setObjectName("F_FaturamentoDetalheSituacao");
    Q_OutroAcerto = billing::consulta(this, "Q_OutroAcerto", QString::fromUtf8(kOutroAcerto));
    // A post stays in memory until ApplyUpdates. The SELECT is a DISTINCT over several tables, so
    // the two statements of Upd_OutroAcerto do the writing to ACERTO.
    Q_OutroAcerto->setCachedUpdates(true);
    Upd_OutroAcerto = new TUpdateSQL(this);
    Upd_OutroAcerto->setObjectName("Upd_OutroAcerto");
    Upd_OutroAcerto->InsertSQL().setText(QString::fromUtf8(kInsere));
    Upd_OutroAcerto->ModifySQL().setText(QString::fromUtf8(kModifica));
    Q_OutroAcerto->setUpdateObject(Upd_OutroAcerto);
    Q_OutroAcerto->AfterOpen = [this](TDataSet* d) { Q_OutroAcertoAfterOpen(d); };
    Q_OutroAcerto->AfterInsert = [this](TDataSet* d) { Q_OutroAcertoAfterInsert(d); };
    Q_OutroAcerto->AfterPost = [this](TDataSet* d) { Q_OutroAcertoAfterPost(d); };
    Q_OutroAcerto->AfterScroll = [this](TDataSet* d) { Q_OutroAcertoAfterScroll(d); };
    Q_OutroAcerto->OnUpdateError = [this](TDataSet*, const std::exception&, TUpdateKind, TUpdateAction& a) {
        // The row's pending change goes; the error reaches the caller.
        Q_OutroAcerto->CancelUpdates();
        // Makes ApplyUpdates fail, which sends Q_OutroAcertoAfterPost into its rollback.
        a = uaFail;
    };
    DS_OutroAcerto = billing::fonte(this, "DS_OutroAcerto", Q_OutroAcerto);

    Q_Parametros = billing::consulta(
        this, "Q_Parametros", "SELECT /*3323*/ P.* FROM KARVO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA");
    // Gives a row only when the order's owner is related to entity type 3; SpeedButton4Click reads
    // an empty result as an owner not registered as supplier and refuses a new settlement.
    Q_Entidade = billing::consulta(this, "Q_Entidade",
                                   "SELECT /*3323*/ R.ID_ENTIDADE, T.CODIGO_TIPO_ENTIDADE\n"
                                   "  FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_VEN.TIPO_ENTIDADE T\n"
                                   " WHERE T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND R.ID_ENTIDADE = :ID_ENTIDADE\n"
                                   "   AND T.CODIGO_TIPO_ENTIDADE = 3");

    DBGrid1->setDataSource(DS_OutroAcerto);
    const fw::GridColumn acertos[] = {{"DATA", {"Data"}, 90},
                                      {"PROPRIETARIO", {"Pecuarista"}, 330},
                                      {"INSCRICAO_PRODUTOR", {"Inscrição Produtor"}, 150},
                                      {"VALOR_LIQUIDO", {"Valor Total"}, 140}};
    fw::addColumns(DBGrid1, acertos);
    DBGrid1->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, row, c, st, style);
    };
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // The grid itself arrives as Sender, which SpeedButton4Click takes as a change. The button's
    // state stands for "there is a row", so a double click on an empty grid does nothing.
    DBGrid1->OnDblClick = [this](QObject* s) {
        if (SpeedButton5->isEnabled()) SpeedButton4Click(s);
    };

    // What this screen does not do: the entry note, the notes grid, closing,
    // eDoc, bonus and e-mail; the editor's own record commands.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_Nota, GroupBox_Notas, B_Encerrar, SpeedButton15, B_Bonus,
                                                      btnEnviaEmailPecuarista, B_Novo, Label_Encerrados,
                                                      Label_NaoEncerrados, Label_Cancelados})
        w->hide();
    if (QWidget* legenda = findChild<QWidget*>("Panel_Legenda")) legenda->hide();
    Novo1->setVisible(false);
    Grava1->setVisible(false);

    SpeedButton4->setCaption("Inclui Acerto");
    SpeedButton8->setCaption("Imprimir Documentos");
    SpeedButton3 = new TSpeedButton(GroupBox_Faturamentos);
    SpeedButton3->setObjectName("SpeedButton3");
    SpeedButton3->setCaption("Liberar Acerto");
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    // Counts on the shared layout: the second item of the group's box must be the row of buttons.
    // If either layout is of another kind, the button is simply not placed in it.
    if (auto* caixa = qobject_cast<QBoxLayout*>(GroupBox_Faturamentos->layout()))
        if (auto* rodape = qobject_cast<QBoxLayout*>(caixa->itemAt(1)->layout())) rodape->insertWidget(4, SpeedButton3);
    // Both names now mean the same menu item, so whatever is set on one shows on the other.
    Parametros1 = AlteraAcerto;
    Parametros1->setCaption("Parametros");
    Parametros1->OnClick = [this](QObject* s) { Parametros1Click(s); };
    InsereAcerto->setEnabled(true);

    // Adding, changing and deleting share one handler, which tells them apart by Sender; each
    // control therefore has to pass itself on.
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Adiciona1->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    // The menu items repeat the buttons' enabled test before they act.
    Modifica1->OnClick = [this](QObject* s) {
        if (SpeedButton5->isEnabled()) SpeedButton4Click(s);
    };
    Exclui1->OnClick = [this](QObject* s) {
        if (SpeedButton6->isEnabled()) SpeedButton4Click(s);
    };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton8->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    // On this screen the InsereAcerto item opens printing, under the same condition as
    // SpeedButton8.
    InsereAcerto->OnClick = [this](QObject* s) {
        if (SpeedButton8->isEnabled()) SpeedButton8Click(s);
    };
    if (F_FaturamentoEntrada) DS_Ordem->setDataSet(F_FaturamentoEntrada->MainTable);
}

// A closed list, a missing list and an unknown field all give a null value instead of an
// exception, so callers must be ready for null.
QVariant TF_FaturamentoDetalheSituacao::linha(const QString& campo) const {
    if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->MainTable->Active()) return {};
    TField* f = F_FaturamentoEntrada->MainTable->FindField(campo);
    return f ? f->Value() : QVariant();
}

// Gives criaLinhas the day from which payment days are counted. With FORMA_CALCULO_VENCIMENTO "A"
// it is the slaughter date: slaughter on 5 May and a form of 30 days fall due on 4 June. In other
// cases it is the server's date.
QDate TF_FaturamentoDetalheSituacao::baseVencimento() {
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName("FORMA_CALCULO_VENCIMENTO")->AsString() == QLatin1String("A")) {
        const QVariant abate = linha(QStringLiteral("Data Abate"));
        // An order without a valid slaughter date falls through to today.
        if (abate.toDateTime().isValid()) return abate.toDateTime().date();
    }
    return DataHoraServidor().date();
}

void TF_FaturamentoDetalheSituacao::FormCreate(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormCreate(Sender);
    Q_Parametros->Close();
    // Loaded once for the form, with the company of the order selected at that moment;
    // baseVencimento relies on it.
    Q_Parametros->ParamByName("EMPRESA")->setValue(linha(QStringLiteral("Empresa")));
    Q_Parametros->Open();
}

void TF_FaturamentoDetalheSituacao::FormShow(QObject* Sender) {
    // The base runs first, because the captions set below have to replace its own.
    TCF_FaturamentoDetalhe::FormShow(Sender);
    // This screen's own captions over the shared layout's.
    SpeedButton4->setCaption("Inclui Acerto");
    SpeedButton8->setCaption("Imprimir Documentos");
    Parametros1->setCaption("Parametros");
    AtivaQueryAcerto();
    desconto_pf = 0;
    // Reopened at each show, so the supplier test follows the owner of the order now selected.
    Q_Entidade->Close();
    Q_Entidade->ParamByName("ID_ENTIDADE")->setValue(linha(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")));
    Q_Entidade->Open();
    HabilitaBotoes();
}

void TF_FaturamentoDetalheSituacao::FormClose(QObject* Sender, TCloseAction& Action) {
    // Advances chosen but not saved must not turn up in the next settlement, since
    // gravaAdiantamentos takes what it finds there for the order.
    Q_OutroAcerto->session().execute("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    TCF_FaturamentoDetalhe::FormClose(Sender, Action);
}

void TF_FaturamentoDetalheSituacao::B_SairClick(QObject*) { Close(); }

void TF_FaturamentoDetalheSituacao::B_GravaClick(QObject*) {
    // The order's own detail, through a list that lists it while it is received.
    const QVariant linhaProducao = linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    // An order without a production line is passed as 0 instead of null.
    purchase::abreOrdemCompraFaturamento(this, linha(QStringLiteral("Empresa")),
                                         linhaProducao.isNull() ? QVariant(0) : linhaProducao,
                                         linha(QString::fromUtf8("Número Ordem Compra")), false);
}

void TF_FaturamentoDetalheSituacao::AtivaQueryAcerto() {
    // The current ID is kept because closing the query loses the position; Locate then returns to
    // the same row. After a deletion that row is no longer found. On an empty or closed query
    // there is nothing to return to.
    const QVariant atual = Q_OutroAcerto->Active() && !Q_OutroAcerto->IsEmpty()
                               ? Q_OutroAcerto->FieldByName("ID_ACERTO")->Value()
                               : QVariant();
    Q_OutroAcerto->Close();
    Q_OutroAcerto->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(linha(QString::fromUtf8("Número Ordem Compra")));
    Q_OutroAcerto->Open();
    if (!atual.isNull()) Q_OutroAcerto->Locate("ID_ACERTO", atual);
    HabilitaBotoes();
}

// Changing, deleting and printing need a row; releasing also needs ENCERRADO 1. Adding is not
// touched here, so it stays possible on an empty list.
void TF_FaturamentoDetalheSituacao::HabilitaBotoes() {
    const bool linhas = Q_OutroAcerto->Active() && !Q_OutroAcerto->IsEmpty();
    for (TSpeedButton* b : {SpeedButton5, SpeedButton6, SpeedButton8}) b->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas && num(Q_OutroAcerto->FieldByName("ENCERRADO")->Value()) == 1);
    Modifica1->setEnabled(linhas);
    Exclui1->setEnabled(linhas);
    InsereAcerto->setEnabled(linhas);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterOpen(TDataSet* DataSet) {
    // Affects display only; the stored values keep their precision. A column absent from the query
    // is skipped.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS"})
        if (TField* f = DataSet->FindField(c)) f->setDisplayFormat("##,###,##0.00");
    if (TField* f = DataSet->FindField("ALIQUOTA_FUNRURAL")) f->setDisplayFormat("##,###,##0.0000");
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterInsert(TDataSet* d) {
    // The key is drawn before the row is saved, because the payment lines and advance links
    // written after it need the ID. An insert that is cancelled leaves a gap in the sequence.
    d->FieldByName("ID_ACERTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO"));
    d->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(linha(QString::fromUtf8("Número Ordem Compra")));
    d->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    d->FieldByName("USUARIO")->setValue(UsuarioAtual());
    d->FieldByName("SITUACAO_ACERTO")->setValue("R");
    // The entity code, the owner's name and the property's description only fill the grid and the
    // dialog: kInsere does not write them.
    d->FieldByName("CODIGO_ENTIDADE")->setValue(linha(QString::fromUtf8("Código Pecuarista")));
    d->FieldByName("PROPRIETARIO")->setValue(linha(QStringLiteral("Pecuarista")));
    d->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(linha(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    d->FieldByName("DESCRICAO")->setValue(linha(QStringLiteral("Propriedade Rural")));
    d->FieldByName("ENCERRADO")->setValue(0);
    d->FieldByName("CANCELADO")->setValue(0);
    d->FieldByName("ADIANTAMENTO_COMPRA")->setValue(0);
    // Amounts start at 0 instead of null, so a new row can be calculated with and stored at once.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO", "VALOR_DESPESAS"})
        d->FieldByName(c)->setValue(0);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterPost(TDataSet*) {
    // The row, its payment lines and its advances are written together.
    hostdb::Session& s = Q_OutroAcerto->session();
    const QVariant id = Q_OutroAcerto->FieldByName("ID_ACERTO")->Value();
    const double liquido = num(Q_OutroAcerto->FieldByName("VALOR_LIQUIDO")->Value());
    // When a transaction is already open, this step joins it and leaves commit and rollback to
    // whoever began it.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The row has to reach the database first: criaLinhas finds the order and the species by
        // reading ACERTO in this same transaction.
        Q_OutroAcerto->ApplyUpdates();
        // A new settlement gets its first lines from the order's payment forms, unless 'R' lines
        // exist already. An existing one takes over the chosen advances and has its lines
        // revalued: at 60 and 40 percent, a net value going from 1000 to 1200 moves them from 600
        // and 400 to 720 and 480.
        if (situacao_outroacerto == QLatin1String("N")) {
            const bool semLinhas =
                num(s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A "
                             "AND SITUACAO_PAGAMENTO = 'R'",
                             {{"A", id}})) == 0;
            if (semLinhas) billing::real::criaLinhas(s, id, liquido, baseVencimento());
        } else {
            billing::real::gravaAdiantamentos(s, linha(QString::fromUtf8("Número Ordem Compra")), id);
            billing::real::recalculaLinhas(s, id, liquido);
        }
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
    // Clears the cache only once the writes have gone through; after a failure the exception
    // leaves before this point.
    Q_OutroAcerto->CommitUpdates();
    // The dialog may post the same row again. From now on that is a change, so it takes the path
    // that links advances and revalues lines.
    if (situacao_outroacerto == QLatin1String("N")) situacao_outroacerto = "A";
    // The lines were written straight to the database, so an open item dialog has to read them
    // again.
    if (item_) item_->ReabrePagamentos();
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterScroll(TDataSet*) {
    // Closed and open settlements can stand side by side in the grid, so the release button
    // follows each move to another row.
    SpeedButton3->setEnabled(Q_OutroAcerto->Active() && !Q_OutroAcerto->IsEmpty() &&
                             num(Q_OutroAcerto->FieldByName("ENCERRADO")->Value()) == 1);
}

void TF_FaturamentoDetalheSituacao::DBGrid1DrawColumnCell(QObject*, int Row, TColumn*, TGridDrawState State,
                                                          TCellStyle& Style) {
    if (!Q_OutroAcerto->Active() || Q_OutroAcerto->IsEmpty()) return;
    // On the focused selection white wins over red, so this test comes before the one for closed
    // settlements.
    if ((State & gdSelected) && DBGrid1->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    // The value is read from the row being drawn, not from the query's current record, which stays
    // on the selected settlement.
    if (num(DBGrid1->RowValue(Row, QStringLiteral("ENCERRADO"))) == 1) Style.Foreground = clRed;
}

void TF_FaturamentoDetalheSituacao::SpeedButton4Click(QObject* Sender) {
    // Kept in item_ as well, so that a post made while the dialog is open can refresh its payment
    // lines. It is created for a deletion too, although it is not shown there.
    item_ = TForm::Create<TF_ItemFaturamentoDetalheSituacao>(this);
    F_ItemFaturamentoDetalheSituacao = item_;
    // The destructor runs on every way out: a normal end, an early return or an exception. It
    // clears the global pointer before the form is freed and item_ right after, and reloads the
    // grid last, when the changes are already made.
    struct Libera {
        TF_FaturamentoDetalheSituacao* tela;
        ~Libera() {
            if (F_ItemFaturamentoDetalheSituacao == tela->item_) F_ItemFaturamentoDetalheSituacao = nullptr;
            tela->item_->Free();
            tela->item_ = nullptr;
            tela->AtivaQueryAcerto();
        }
    } libera{this};
    if (Sender == SpeedButton4 || Sender == Adiciona1) {
        // Only adding is refused for an owner who is not a supplier; existing settlements can
        // still be changed or deleted.
        if (Q_Entidade->IsEmpty()) {
            MessageDlg(QString::fromUtf8("É necessário cadastrar o Pecuarista como Fornecedor! "), mtInformation, mbOK);
            return;
        }
        // Set before the dialog runs, because posts made inside it read this value in
        // Q_OutroAcertoAfterPost.
        situacao_outroacerto = "N";
        item_->NovoRegistro(Q_OutroAcerto);
    } else if (Sender == SpeedButton5 || Sender == Modifica1 || Sender == DBGrid1) {
        situacao_outroacerto = "A";
        item_->AlteraRegistro(Q_OutroAcerto);
    } else if (Sender == SpeedButton6 || Sender == Exclui1) {
        // The row goes with its lines, lot links, occurrences and advances.
        if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
        // Works on the database directly, not on the cached row; the grid loses the row when
        // Libera reloads it.
        billing::real::excluiAcerto(Q_OutroAcerto->session(), Q_OutroAcerto->FieldByName("ID_ACERTO")->Value());
    }
}

void TF_FaturamentoDetalheSituacao::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled()) return;
    if (MessageDlg(QStringLiteral("Deseja liberar o Acerto selecionado? "), mtConfirmation, mbYesNo) != mrYes) return;
    // Sets ENCERRADO to 0 outside the dataset, so the list is reloaded below to drop the red
    // colour and disable the button.
    billing::real::liberaAcerto(Q_OutroAcerto->session(), Q_OutroAcerto->FieldByName("ID_ACERTO")->Value());
    MessageDlg(QStringLiteral("Acerto Liberado! "), mtInformation, mbOK);
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::SpeedButton8Click(QObject*) {
    auto* f = F_RFaturamentoEntradaSituacao = TForm::Create<TF_RFaturamentoEntradaSituacao>(this);
    // Frees the print form and reloads the list even if printing throws. The global pointer is
    // cleared only if it still points to this form.
    struct Libera {
        TF_FaturamentoDetalheSituacao* tela;
        TF_RFaturamentoEntradaSituacao* f;
        ~Libera() {
            if (F_RFaturamentoEntradaSituacao == f) F_RFaturamentoEntradaSituacao = nullptr;
            f->Free();
            tela->AtivaQueryAcerto();
        }
    } libera{this, f};
    // Settlement and company are handed over before ShowModal, which does not return until the
    // form is closed.
    f->IdAcerto = Q_OutroAcerto->FieldByName("ID_ACERTO")->Value();
    f->Empresa = linha(QStringLiteral("Empresa"));
    f->ShowModal();
}

// ---- "&Insere Acerto Real" of the billing shortcuts

namespace billing {

void registraFaturamentoDetalheSituacao() {
    // A second registration does nothing, so the first opener stays in place.
    if (telas().FaturamentoDetalheSituacao) return;
    // Stores a function instead of a form: each call builds a new screen, shows it modally and
    // frees it, so nothing carries over from one opening to the next.
    telas().FaturamentoDetalheSituacao = [](TForm* owner) {
        auto* f = TForm::Create<TF_FaturamentoDetalheSituacao>(owner);
        F_FaturamentoDetalheSituacao = f;
        // Frees the screen even when ShowModal throws, and leaves the global pointer alone if
        // another instance has taken it meanwhile.
        struct Libera {
            TF_FaturamentoDetalheSituacao* f;
            ~Libera() {
                if (F_FaturamentoDetalheSituacao == f) F_FaturamentoDetalheSituacao = nullptr;
                f->Free();
            }
        } libera{f};
        f->ShowModal();
    };
}

}  // namespace billing
