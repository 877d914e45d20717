/*
 * Lets the user correct the species, typifications and qualities of one lot's weighings in a grid,
 * and close the lot. The caller sets id_lote_abate before the form shows; FormShow then reads the
 * company's settings, fills the pick lists and opens the query. Edits live in the query's cache
 * and are not written from there: B_ConfirmaClick copies the rows into a vector, hands them to
 * purchase::confirmaReclassificacao and reopens the query. Closing goes through
 * purchase::encerraLote, after a count of dead animals when the company's parameter asks for it.
 */
#include "purchase/orders/weighings/reclassificacao_pesagens.h"

#include "purchase/orders/weighings/lote_abate_quantidade_mortos.h"
#include "purchase/orders/weighings/reclassificacao.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A null counts as 0, so a company parameter left empty reads as "not 1" both in banda() and in
// the INFORMAR_ANIMAIS_MORTOS tests.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

hostdb::Session& sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

// A weighing without a slaughter record takes its position by id within the lot as SEQ; ORDER BY 2
// sorts on that column and the id settles ties. The NVLs let a single half count: PESO1 120.5 with
// PESO2 null gives PESO_TOTAL 120.5. The left joins keep weighings that have no species, class or
// record yet.
const char* kPesagens = R"(SELECT /*PRG# 3362*/ C.ID_CARCACA_PESAGEM,
       NVL(R.SEQUENCIA, ROW_NUMBER() OVER (ORDER BY C.ID_CARCACA_PESAGEM)) SEQ,
       C.ID_ESPECIE_GADO ESPECIE_A, C.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,
       C.ID_TIPIFICACAO_GADO TIPIFICACAO_A, C.ID_QUALIDADE_CARCACA QUALIDADE_A, C.PESO1 PESO_A,
       C.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B, C.ID_QUALIDADE_CARCACA_B QUALIDADE_B, C.PESO2 PESO_B,
       NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_TOTAL, K.DESCRICAO CLASSIFICACAO, C.ID_CLASSIFICACAO_PESAGEM,
       L.DATA_ENCERRAMENTO, O.CODIGO_EMPRESA, O.ID_ORDEM_COMPRA_GADO
  FROM KARVO_PEC.CARCACA_PESAGEM C
  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM K ON K.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN KARVO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
 ORDER BY 2, C.ID_CARCACA_PESAGEM)";

// The names tie the columns to the aliases of kPesagens. The constructor, FormShow and
// carregaListas look columns up by the same names, so an alias renamed in one place has to be
// renamed in all of them.
constexpr fw::GridColumn kColunas[] = {
    {"SEQ", {"Seq."}, 45},
    {"ESPECIE_A", {"Espécie"}, 150},
    {"TIPIFICACAO_A", {"Tipificação"}, 110},
    {"QUALIDADE_A", {"Qualidade"}, 100},
    {"PESO_A", {"Peso Banda A"}, 95},
    {"TIPIFICACAO_B", {"Tipificação"}, 110},
    {"QUALIDADE_B", {"Qualidade"}, 100},
    {"PESO_B", {"Peso Banda B"}, 95},
    {"PESO_TOTAL", {"Peso Total"}, 85},
    {"CLASSIFICACAO", {"Classificação Pesagem"}, 150},
};

// The look-up lists of the editable columns: active species by id, active
// typifications and every quality.
std::vector<TPickItem> lista(const char* sql) {
    std::vector<TPickItem> itens;
    // Column 0 is the id kept in the field and column 1 the text offered for it, so a statement
    // passed here must select them in that order.
    auto q = sessao().prepare(QString::fromUtf8(sql));
    q->execute();
    while (q->next()) itens.push_back({q->value(0), q->value(1).toString()});
    return itens;
}

void carregaListas(TDBGrid* g) {
    const auto especies = lista("SELECT ID_ESPECIE_GADO, ID_ESPECIE_GADO || '-' || DESCRICAO FROM KARVO_PEC.ESPECIE_GADO "
                                "WHERE NVL(ATIVO, 0) = 1 ORDER BY ID_ESPECIE_GADO");
    const auto tipificacoes = lista("SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM KARVO_PEC.TIPIFICACAO_GADO "
                                    "WHERE NVL(ATIVO, 0) = 1 ORDER BY DESCRICAO");
    const auto qualidades =
        lista("SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM KARVO_PEC.QUALIDADE_CARCACA ORDER BY DESCRICAO");
    // Columns are matched by field name, not position, so kColunas can be reordered freely. Both
    // halves share the same typification and quality lists.
    for (int i = 0; i < g->Columns.Count(); ++i) {
        TColumn* c = g->Columns[i];
        const QString f = c->FieldName();
        if (f == "ESPECIE_A") c->PickList = especies;
        if (f == "TIPIFICACAO_A" || f == "TIPIFICACAO_B") c->PickList = tipificacoes;
        if (f == "QUALIDADE_A" || f == "QUALIDADE_B") c->PickList = qualidades;
    }
}

}  // namespace

TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_ReclassificacaoPesagens");
    setCaption(QString::fromUtf8("Reclassificação Pesagens"));
    B_Confirma = fw::speedButton(ToolBar1, "B_Confirma", QString::fromUtf8("&Confirmar Alterações"),
                                 QStyle::SP_DialogApplyButton);
    btnEncerrarLote =
        fw::speedButton(ToolBar1, "btnEncerrarLote", QString::fromUtf8("&Encerrar Lote"), QStyle::SP_DialogYesButton);
    B_Confirma->OnClick = [this](QObject* s) { B_ConfirmaClick(s); };
    btnEncerrarLote->OnClick = [this](QObject* s) { btnEncerrarLoteClick(s); };
    Q_Pesagens = new TQuery(this);
    Q_Pesagens->setObjectName("Q_Pesagens");
    Q_Pesagens->setDatabaseName("Data_Base");
    Q_Pesagens->SQL().setText(QString::fromUtf8(kPesagens));
    // Posted rows stay in the cache, which is what lets FormCloseQuery ask UpdatesPending and
    // B_ConfirmaClick drop them with CancelUpdates.
    Q_Pesagens->setCachedUpdates(true);
    // The edits stay in the screen until confirmed.
    Q_Pesagens->OnUpdateRecord = [](TDataSet*, TUpdateKind, TUpdateAction& acao) { acao = uaSkip; };
    // Rows stand for weighings that already exist, so the grid may change them but not add one.
    Q_Pesagens->BeforeInsert = [](TDataSet*) { data::abortOperation(); };
    // Runs on each Post of an edited row, including the one B_ConfirmaClick makes. The first empty
    // field warns and aborts, so the row is not posted.
    Q_Pesagens->BeforePost = [this](TDataSet* d) {
        struct R {
            const char* campo;
            const char* texto;
            bool segunda;
        };
        // `segunda` marks the second half's fields, required only when the company classifies by
        // half: with banda() false, an empty TIPIFICACAO_B is accepted, while an empty
        // TIPIFICACAO_A is refused either way.
        for (const R& r : {R{"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!", false},
                           R{"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!", false},
                           R{"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!", false},
                           R{"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!", true},
                           R{"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!", true}})
            if ((!r.segunda || banda()) && d->FieldByName(r.campo)->IsNull()) {
                MessageDlg(QString::fromUtf8(r.texto), mtWarning, mbOK);
                Abort();
            }
    };
    auto* ds = new TDataSource(this);
    ds->setDataSet(Q_Pesagens);
    CXG_PesagensDBTV = new TDBGrid(this);
    CXG_PesagensDBTV->setObjectName("CXG_PesagensDBTV");
    CXG_PesagensDBTV->setDataSource(ds);
    fw::addColumns(CXG_PesagensDBTV, kColunas);
    // Only the classification fields can be typed in; sequence, weights and weight class are there
    // to be read.
    for (int i = 0; i < CXG_PesagensDBTV->Columns.Count(); ++i) {
        TColumn* c = CXG_PesagensDBTV->Columns[i];
        const QString f = c->FieldName();
        c->setReadOnly(!(f == "ESPECIE_A" || f == "TIPIFICACAO_A" || f == "QUALIDADE_A" || f == "TIPIFICACAO_B" ||
                         f == "QUALIDADE_B"));
    }
    fw::layoutOf(this)->addWidget(CXG_PesagensDBTV, 1);
    pnlAguarde = new TPanel(this);
    pnlAguarde->setObjectName("pnlAguarde");
    auto* h = new QHBoxLayout(pnlAguarde);
    h->addWidget(new QLabel(QString::fromUtf8("... Aguarde atualizando registros para precificação do lote"), pnlAguarde));
    pnlAguarde->setVisible(false);
    fw::layoutOf(this)->addWidget(pnlAguarde);
    resize(940, 480);
}

// A column name cannot be a bind variable, so it is placed in the statement text; callers pass
// fixed names of PARAMETROS columns. Each call queries anew, and empresa() adds a query of its
// own.
double TF_ReclassificacaoPesagens::parametro(const char* coluna) const {
    return num(sessao().scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(coluna),
                               {{"E", empresa()}}));
}

// The company comes from the lot's purchase order, not from the user's login, so the parameters
// are those of the company that owns the lot.
QVariant TF_ReclassificacaoPesagens::empresa() const {
    const QVariant e = sessao().scalar(
        "SELECT O.CODIGO_EMPRESA FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O "
        "WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        {{"L", id_lote_abate}});
    return e;
}

bool TF_ReclassificacaoPesagens::banda() const { return parametro("UTILIZA_DESCLASSIFICACAO_BANDA") == 1; }

// Serves both the first opening and the reload after confirming. Closing first lets the lot
// parameter take effect and brings the saved values back from the database.
void TF_ReclassificacaoPesagens::abrePesagens() {
    Q_Pesagens->Close();
    Q_Pesagens->ParamByName("ID_LOTE_ABATE")->setValue(id_lote_abate);
    Q_Pesagens->Open();
    for (const char* f : {"PESO_A", "PESO_B", "PESO_TOTAL"})
        Q_Pesagens->FieldByName(f)->setDisplayFormat("##,###,##0.00");
}

void TF_ReclassificacaoPesagens::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Read once for the loop, since banda() queries the database on each call.
    const bool b = banda();
    for (int i = 0; i < CXG_PesagensDBTV->Columns.Count(); ++i) {
        TColumn* c = CXG_PesagensDBTV->Columns[i];
        if (c->FieldName() == "TIPIFICACAO_B" || c->FieldName() == "QUALIDADE_B") c->setVisible(b);
    }
    carregaListas(CXG_PesagensDBTV);
    abrePesagens();
    // Only a lot without a closing date can be closed; btnEncerrarLoteClick checks the date again.
    btnEncerrarLote->setEnabled(
        sessao()
            .scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", id_lote_abate}})
            .isNull());
}

void TF_ReclassificacaoPesagens::FormCloseQuery(QObject*, bool& CanClose) {
    // Two kinds of unsaved work are looked for: a row still being edited and changed, and rows
    // already posted to the cache. With neither, CanClose keeps the value it came with.
    if ((Q_Pesagens->State() == dsEdit && Q_Pesagens->Modified()) || Q_Pesagens->UpdatesPending())
        CanClose = MessageDlg(QString::fromUtf8("As alterações realizadas não serão salvas. Deseja realmente sair?"),
                              mtConfirmation, mbYes | mbNo) == mrYes;
}

// "&Confirmar Alterações".
void TF_ReclassificacaoPesagens::B_ConfirmaClick(QObject*) {
    // The row under edit must be posted first or its last changes would miss the loop. A refused
    // Post leaves here, before the controls are disabled and before anything is written.
    if (Q_Pesagens->State() == dsEdit) Q_Pesagens->Post();
    std::vector<purchase::PesagemReclassificada> linhas;
    Q_Pesagens->DisableControls();
    try {
        // Every weighing of the lot is sent, not just the edited ones.
        for (Q_Pesagens->First(); !Q_Pesagens->Eof(); Q_Pesagens->Next()) {
            auto f = [this](const char* c) { return Q_Pesagens->FieldByName(QString::fromUtf8(c))->Value(); };
            purchase::PesagemReclassificada l;
            l.id = f("ID_CARCACA_PESAGEM");
            l.especie = f("ESPECIE_A");
            // Read from the species now chosen, because DESCRICAO_ESPECIE in the query still
            // describes the one loaded at opening.
            l.descricaoEspecie = sessao().scalar(
                "SELECT ID_ESPECIE_GADO || '-' || DESCRICAO FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
                {{"E", l.especie}});
            l.tipificacaoA = f("TIPIFICACAO_A");
            l.qualidadeA = f("QUALIDADE_A");
            l.tipificacaoB = f("TIPIFICACAO_B");
            l.qualidadeB = f("QUALIDADE_B");
            l.pesoTotal = num(f("PESO_TOTAL"));
            linhas.push_back(l);
        }
        pnlAguarde->setVisible(true);
        // Closing here would pass over the dead-animal count the company asks
        // for: then only "Encerrar Lote" closes.
        const bool encerra = parametro("INFORMAR_ANIMAIS_MORTOS") != 1;
        purchase::confirmaReclassificacao(sessao(), id_lote_abate, empresa(), linhas, banda(), encerra);
        pnlAguarde->setVisible(false);
        MessageDlg(QString::fromUtf8("Carcaças Abatidas atualizadas com Sucesso!"), mtInformation, mbOK);
    } catch (...) {
        // A failure also discards the edits and reloads the stored rows; the controls come back on
        // before the exception goes on to the caller.
        Q_Pesagens->CancelUpdates();
        abrePesagens();
        Q_Pesagens->EnableControls();
        pnlAguarde->setVisible(false);
        throw;
    }
    // The cache is emptied before reopening because its edits were written by
    // confirmaReclassificacao; left pending, they would make FormCloseQuery warn about unsaved
    // changes.
    Q_Pesagens->CancelUpdates();
    abrePesagens();
    Q_Pesagens->EnableControls();
}

// "&Encerrar Lote".
void TF_ReclassificacaoPesagens::btnEncerrarLoteClick(QObject*) {
    if (MessageDlg(QString::fromUtf8("Deseja Encerrar o Lote?"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    hostdb::Session& s = sessao();
    // The button's state dates from FormShow, and the lot may have been closed since, for instance
    // by confirming with `encerra` true, so the date is read again.
    if (!s.scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", id_lote_abate}})
             .isNull()) {
        Application.MessageBox(QString::fromUtf8("Atenção!") + QChar(13) + QString::fromUtf8("Este Lote já foi encerrado."),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        Abort();
    }
    // Starts true so that a company that does not ask for the count goes straight to the closing.
    bool confirmado = true;
    if (parametro("INFORMAR_ANIMAIS_MORTOS") == 1) {
        const purchase::MortosLote m = purchase::mortosLote(s, id_lote_abate, empresa());
        auto* f = TForm::Create<TF_LoteAbateQuantidadeMortos>(this);
        try {
            f->abre(id_lote_abate, empresa());
            TQuery* q = f->Q_Lote;
            // The counted figures are put into the dialog's record as a proposal before
            // AlteraRegistro lets the user work on it.
            q->Edit();
            auto set = [q](const char* c, const QVariant& v) { q->FieldByName(QString::fromUtf8(c))->setValue(v); };
            set("QTDE_MORTOS_VIAGEM", m.quantidadeMortoCurrais);
            set("QTDE_MORTOS_SEQUESTRO", m.mortosSequestro);
            set("TOTAL_MORTOS", m.quantidadeMortoCurrais + m.mortosSequestro);
            f->AlteraRegistro(q);
            // Taken before Free, as the dialog is gone afterwards.
            confirmado = f->vConfirmado;
        } catch (...) {
            f->Free();
            throw;
        }
        f->Free();
    }
    // A count left unconfirmed ends here, with the lot still open and this form still on screen.
    if (!confirmado) return;
    purchase::encerraLote(s, id_lote_abate, empresa());
    Close();
}
