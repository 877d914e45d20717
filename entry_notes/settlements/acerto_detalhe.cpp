/*
 * Shows one settlement read-only and maintains its payment lines. The header fields are bound to
 * the data source of the list form, while the lines come from Q_FormaPagamento, reopened for the
 * settlement's ID_ACERTO when the form is shown and after a line has been handled. The three
 * buttons and the grid's double click share one handler, which refuses lines with a paid title and
 * otherwise opens the item form on the query. Lines pass through the AfterInsert defaults and the
 * account check in BeforePost.
 */
#include "entry_notes/settlements/acerto_detalhe.h"

#include "entry_notes/settlements/acerto.h"
#include "entry_notes/settlements/acerto_detalhe_item.h"
#include "entry_notes/settlements/acerto_regras.h"
#include "entry_notes/settlements/acerto_sql.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

}  // namespace

TF_AcertoDetalhe::TF_AcertoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_AcertoDetalhe");
    setCaption("Detalhe Acerto");
    // The owner has priority: when it is a settlement list its data source is used, and the global
    // list serves only as a fallback. With neither, the fields are left unbound.
    TDataSource* ds = F_Acerto ? F_Acerto->DS_MainTable : nullptr;
    if (auto* lista = qobject_cast<TF_Acerto*>(owner)) ds = lista->DS_MainTable;
    B_Novo->setVisible(false);
    Novo1->setVisible(false);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    // The helpers below capture this row by reference, so fields go to the same grid row until it
    // is incremented.
    int linha = 0;
    // The settlement is shown: the list has no statements to store a change.
    auto mostra = [&](const char* nome, const char* campo, int coluna, int largura = 1, bool direita = false) {
        auto* e = new TDBEdit(corpo);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(campo));
        e->setReadOnly(true);
        e->setColor(clMenu);
        if (direita) e->setAlignment(Qt::AlignRight);
        g->addWidget(e, linha, coluna, 1, largura);
        return e;
    };
    auto rotulo = [&](const char* nome, const char* texto, int coluna) {
        g->addWidget(fw::label(corpo, nome, texto), linha, coluna);
    };
    rotulo("Label_Data", "Data", 0);
    mostra("DBEdit_Data", "DATA", 1);
    ++linha;
    rotulo("Label_Pecuarista", "Pecuarista", 0);
    mostra("DBEdit_Pecuarista", "CODIGO_ENTIDADE", 1);
    mostra("DBText_Pecuarista", "PROPRIETARIO", 2, 3);
    ++linha;
    rotulo("Label_Propriedade", "Propriedade Rural", 0);
    mostra("DBEdit_Propriedade", "ID_PROPRIEDADE_RURAL", 1);
    mostra("DBText_Propriedade", "DESCRICAO", 2, 3);
    ++linha;
    auto* faturamento = new TGroupBox(corpo, "Faturamento");
    faturamento->setObjectName("GroupBox_Faturamento");
    auto* gf = new QGridLayout(faturamento);
    const char* const valores[][2] = {{"Valor Bruto", "VALOR_BRUTO"}, {"ICMS Origem", "ICMS_ORIGEM"},
                                      {"NFP", "NFP"},                 {"Desconto", "VALOR_FUNRURAL"},
                                      {"Adiantamentos", "VALOR_ADIANTAMENTO"}, {"Líquido", "VALOR_LIQUIDO"},
                                      {"IRRF", "VALOR_IRRF"},         {"CSLL", "VALOR_CSLL"}};
    // Two pairs per row: i / 2 gives the row and (i % 2) * 3 the first column. For i = 3, the
    // "Desconto" pair, that is row 1, with the label in column 3 and the field in column 4. Column
    // 2 stays free for the rate label. A new entry in the table also needs the loop limit raised.
    for (int i = 0; i < 8; ++i) {
        gf->addWidget(fw::label(faturamento, (QByteArray("Label_") + valores[i][1]).constData(), valores[i][0]), i / 2,
                      (i % 2) * 3);
        auto* e = new TDBEdit(faturamento);
        e->setObjectName((QByteArray("DBEdit_") + valores[i][1]).constData());
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(valores[i][1]));
        e->setReadOnly(true);
        e->setColor(clMenu);
        e->setAlignment(Qt::AlignRight);
        gf->addWidget(e, i / 2, (i % 2) * 3 + 1);
        if (i == 3) gf->addWidget(fw::label(faturamento, "Label_Aliquota", "2.3 %"), i / 2, 2);
    }
    // This group takes columns 0 to 2 and the ICMS group columns 3 and 4 of the same row, which
    // together match the five columns that the payment group spans below.
    g->addWidget(faturamento, linha, 0, 1, 3);
    auto* icms = new TGroupBox(corpo, "Demonstrativo de ICMS");
    icms->setObjectName("GroupBox_ICMS");
    auto* gi = new QGridLayout(icms);
    const char* const demonstrativo[][2] = {{"Data", "DATA_ICMS"}, {"Cidade", "CIDADE_ICMS"}, {"Espécie", "ESPECIE_ICMS"},
                                            {"Série", "SERIE_ICMS"}};
    for (int i = 0; i < 4; ++i) {
        gi->addWidget(fw::label(icms, (QByteArray("Label_") + demonstrativo[i][1]).constData(), demonstrativo[i][0]), i,
                      0);
        auto* e = new TDBEdit(icms);
        e->setObjectName((QByteArray("DBEdit_") + demonstrativo[i][1]).constData());
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(demonstrativo[i][1]));
        e->setReadOnly(true);
        e->setColor(clMenu);
        gi->addWidget(e, i, 1);
    }
    auto* documentos = new TDBMemo(icms);
    documentos->setObjectName("DBMemo_Documentos");
    documentos->setDataSource(ds);
    documentos->setDataField("DOCUMENTO_ICMS");
    documentos->setReadOnly(true);
    gi->addWidget(fw::label(icms, "Label_Documentos", "Documentos"), 4, 0);
    gi->addWidget(documentos, 4, 1);
    g->addWidget(icms, linha, 3, 1, 2);
    ++linha;

    Q_FormaPagamento = new TQuery(this);
    Q_FormaPagamento->setObjectName("Q_FormaPagamento");
    Q_FormaPagamento->setDatabaseName("Data_Base");
    Q_FormaPagamento->SQL().setText(QString::fromUtf8(entry_notes::sql::kFormasPagamento));
    // With cached updates a posted line is held in memory, and the insert, modify and delete
    // statements of Upd_FormaPagamento write it when the updates are applied.
    Q_FormaPagamento->setCachedUpdates(true);
    Upd_FormaPagamento = new TUpdateSQL(this);
    Upd_FormaPagamento->InsertSQL().setText(QString::fromUtf8(entry_notes::sql::kInsereForma));
    Upd_FormaPagamento->ModifySQL().setText(QString::fromUtf8(entry_notes::sql::kAlteraForma));
    Upd_FormaPagamento->DeleteSQL().setText(QString::fromUtf8(entry_notes::sql::kExcluiForma));
    Q_FormaPagamento->setUpdateObject(Upd_FormaPagamento);
    Q_FormaPagamento->AfterOpen = [this](TDataSet*) { Q_FormaPagamentoAfterOpen(); };
    Q_FormaPagamento->BeforePost = [this](TDataSet*) { Q_FormaPagamentoBeforePost(); };
    // A new line gets its key and its settlement as soon as it is inserted, before the user types.
    // The key is drawn from the sequence at that moment, so a cancelled insert leaves a gap in the
    // numbering. ID_ACERTO comes from the current row of MainTable, which must therefore already
    // have its own key.
    Q_FormaPagamento->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        d->FieldByName("ID_ACERTO")->setValue(MainTable->FieldByName("ID_ACERTO")->Value());
        d->FieldByName("SITUACAO_PAGAMENTO")->setValue("C");
    };
    DS_FormaPagamento = new TDataSource(this);
    DS_FormaPagamento->setObjectName("DS_FormaPagamento");
    DS_FormaPagamento->setDataSet(Q_FormaPagamento);

    auto* pagamento = new TGroupBox(corpo, "Pagamento");
    pagamento->setObjectName("GroupBox_Pagamento");
    auto* vp = new QVBoxLayout(pagamento);
    auto* barra = new TToolBar(pagamento);
    barra->setMinimumHeight(52);
    SpeedButton1 = fw::speedButton(barra, "SpeedButton1", "Inclui", QStyle::SP_FileDialogNewFolder);
    SpeedButton2 = fw::speedButton(barra, "SpeedButton2", "Altera", QStyle::SP_FileDialogDetailedView);
    SpeedButton3 = fw::speedButton(barra, "SpeedButton3", "Exclui", QStyle::SP_TrashIcon);
    SpeedButton1->setToolTip("Inclui Forma Pagamento");
    SpeedButton2->setToolTip("Altera Forma Pagamento");
    SpeedButton3->setToolTip("Exclui Forma Pagamento");
    // One handler serves all three buttons and tells them apart by the sender.
    for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    vp->addWidget(barra);
    DBGrid1 = new TDBGrid(pagamento);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_FormaPagamento);
    DBGrid1->setReadOnly(true);
    const fw::GridColumn colunas[] = {{"Forma Pagamento", {"Forma"}, 180},
                                      {"Descrição Espécie Titulo", {"Espécie"}, 160},
                                      {"PERCENTAGEM", {"Porcentagem"}, 90},
                                      {"DATA", {"Vencimento"}, 90},
                                      {"VALOR", {"Valor"}, 110}};
    fw::addColumns(DBGrid1, colunas);
    // The grid passes itself as sender, which the handler treats as a request to alter the line.
    DBGrid1->OnDblClick = [this](QObject*) { SpeedButton1Click(DBGrid1); };
    vp->addWidget(DBGrid1, 1);
    g->addWidget(pagamento, linha, 0, 1, 5);
    g->setRowStretch(linha, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(980, 640);
}

TF_AcertoDetalhe::~TF_AcertoDetalhe() {
    // Clears the global only if it still points to this form, so the list can tell that the detail
    // is gone and create another.
    if (F_AcertoDetalhe == this) F_AcertoDetalhe = nullptr;
}

void TF_AcertoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The form can be shown for different settlements during its life, so the lines are fetched
    // again at every showing, after the inherited work.
    ReabreFormas();
}

// The parameter takes effect only at an open, hence the close first. The settlement is the current
// row of MainTable at the time of the call.
void TF_AcertoDetalhe::ReabreFormas() {
    Q_FormaPagamento->Close();
    Q_FormaPagamento->ParamByName("ID_ACERTO")->setValue(MainTable->FieldByName("ID_ACERTO")->Value());
    Q_FormaPagamento->Open();
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterOpen() {
    // Set again after every open, because the formats belong to the field objects of the open
    // query.
    for (const char* c : {"PERCENTAGEM", "VALOR"}) Q_FormaPagamento->FieldByName(c)->setDisplayFormat("##,###,##0.00");
}

// Checks the account of a line before it is posted. The check applies only while an item form
// exists with plano_contas_unificado equal to 1 and the line has a CODIGO_EMPENHO; otherwise the
// post goes on unchecked.
void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost() {
    TField* empenho = Q_FormaPagamento->FieldByName("CODIGO_EMPENHO");
    if (!F_AcertoDetalheItem || F_AcertoDetalheItem->plano_contas_unificado != 1 || empenho->IsNull()) return;
    // Counts the accounts that satisfy every condition: an active commitment of financial type 1,
    // whose code is also an account of the settlement's company or of a company that has it as a
    // branch, and for which POSSUI_FILHOS returns 0. For a branch 5 of company 1, an account kept
    // under company 1 is accepted. One match is enough.
    const QVariant valido = sessao().scalar(
        "SELECT COUNT(*) FROM KARVO_GER.EMPENHO G, KARVO_FIS.CONTA_CONTABIL C WHERE G.CODIGO_EMPENHO = :C "
        "AND G.ATIVO = 1 AND G.TIPO_EMPENHO_FINANCEIRO = 1 AND C.CONTA = G.CODIGO_EMPENHO "
        "AND (C.CODIGO_EMPRESA = :E OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA_FILIAL = :E)) AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0",
        {{"C", empenho->Value()}, {"E", MainTable->FieldByName("Empresa")->Value()}});
    if (valido.toInt() > 0) return;
    MessageDlg(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                 "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
               mtError, mbOK);
    // Stops the post with the silent exception, so the user sees only the message above and the
    // line remains open for correction.
    Abort();
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* Sender) {
    // The state of the first button governs all the actions, the double click on the grid
    // included.
    if (!SpeedButton1->isEnabled()) return;
    // A settlement still being inserted is saved first, so that its lines have a stored record to
    // refer to; it then returns to editing.
    if (MainTable->State() == dsInsert) {
        Grava();
        MainTable->Edit();
    }
    // Any sender that is neither alter, grid nor delete means a new line.
    const bool altera = Sender == SpeedButton2 || Sender == DBGrid1;
    const bool exclui = Sender == SpeedButton3;
    // Altering and deleting need a current line; including one does not.
    if ((altera || exclui) && Q_FormaPagamento->IsEmpty()) return;
    // A paid title is never lost: its line stays as it is.
    if (altera || exclui)
        if (const auto recusa = entry_notes::acerto::LinhaComTituloPago(
                sessao(), Q_FormaPagamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value())) {
            MessageDlg(*recusa, mtWarning, mbOK);
            return;
        }
    // The global is set along with the local pointer because the BeforePost check reads the item
    // form through it while the line is being posted.
    auto* item = F_AcertoDetalheItem = TForm::Create<TF_AcertoDetalheItem>(this);
    try {
        if (exclui) item->ExcluiRegistro(Q_FormaPagamento, true, mrNone);
        else if (altera) item->AlteraRegistro(Q_FormaPagamento);
        else item->NovoRegistro(Q_FormaPagamento);
    } catch (...) {
        // The item form is freed before the exception travels on; in that case the lines are not
        // reopened.
        item->Free();
        throw;
    }
    item->Free();
    // Reads the lines back from the database, so the grid shows what was stored and not the state
    // left by the item form.
    ReabreFormas();
    // If MainTable is only browsing by now, it is put back into editing, also when the item form
    // changed nothing.
    if (MainTable->State() == dsBrowse) MainTable->Edit();
}
