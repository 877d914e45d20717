/*
 * Builds and runs the dialog for one cattle item of an order, and the small dialog that collects a
 * price justification. The base class lays out the controls bound to MainTable, and the derived
 * class adds behaviour. On show it reads the order's agent, status and parameters to decide what
 * may be edited. Leaving the species field then checks the code and fills in name, commission rate
 * and, under one parameter setting, the negotiated price. The searches write a code into the
 * record and run the same exit handlers, so picked and typed codes are treated alike. FormShow has
 * to come first, since the exit handlers use the commission setting it loads.
 */
#include "purchase/orders/items/ordem_compra_itens.h"

#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>

TF_OrdemCompraItens* F_OrdemCompraItens = nullptr;
// Points to the dialog while justificativaPreco is running and is null again afterwards.
TF_OrdemCompraJustificativaPreco* F_OrdemCompraJustificativaPreco = nullptr;

// The data source has no dataset yet: the controls are bound to field names here and get their
// data once FormShow attaches MainTable.
TCF_OrdemCompraItens::TCF_OrdemCompraItens(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_OrdemCompraItens");
    setCaption(QString::fromUtf8("Itens da Compra de Gado"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 8);
    // Creates a bound edit and stores it in the member passed by reference. A width of 0 leaves
    // the sizing to the layout.
    auto campo = [&](TDBEdit*& e, const char* nome, const char* coluna, int largura = 0) {
        e = new TDBEdit(body);
        e->setObjectName(nome);
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(coluna));
        if (largura) e->setFixedWidth(largura);
        return e;
    };
    // Display variant for descriptions that the exit handlers fill in: read-only, greyed and
    // skipped by Tab.
    auto texto = [&](TDBEdit*& e, const char* nome, const char* coluna) {
        campo(e, nome, coluna);
        e->setReadOnly(true);
        e->setTabStop(false);
        e->setColor(clBtnFace);
        return e;
    };
    auto busca = [&](TSpeedButton*& b, const char* nome) {
        b = new TSpeedButton(body, QStringLiteral("..."));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    // The last widget placed on each row advances r, so a control added to a row has to go before
    // that one.
    int r = 0;
    g->addWidget(fw::label(body, "Label5", "Raça"), r, 0);
    g->addWidget(campo(DBEdit5, "DBEdit5", "CODIGO_RACA", 80), r, 1);
    g->addWidget(busca(b_raca, "b_raca"), r, 2);
    g->addWidget(texto(DBText1, "DBText1", "DESCRICAO_RACA"), r++, 3, 1, 3);
    g->addWidget(fw::label(body, "Label1", "Espécie"), r, 0);
    g->addWidget(campo(DBEdit1, "DBEdit1", "Código", 80), r, 1);
    g->addWidget(busca(SpeedButton12, "SpeedButton12"), r, 2);
    g->addWidget(texto(DBText2, "DBText2", "Espécie do Gado"), r++, 3, 1, 3);
    g->addWidget(fw::label(body, "Label2", "Quantidade"), r, 0);
    g->addWidget(campo(DBEdit2, "DBEdit2", "Quantidade", 80), r, 1, 1, 2);
    g->addWidget(fw::label(body, "Label3", "Média de Peso"), r, 3, Qt::AlignRight);
    g->addWidget(campo(DBEdit3, "DBEdit3", "Média de Peso", 110), r, 4);
    Label7 = fw::label(body, "Label7", "");
    g->addWidget(Label7, r++, 5);
    g->addWidget(fw::label(body, "Label4", "Valor Unitário"), r, 0);
    g->addWidget(campo(DBEditValorUnitario, "DBEditValorUnitario", "Valor Arroba", 110), r, 1, 1, 2);
    Label_Comissao = fw::label(body, "Label_Comissao", "Comissáo (%)");
    g->addWidget(Label_Comissao, r, 3, Qt::AlignRight);
    g->addWidget(campo(DBEdit6, "DBEdit6", "ALIQUOTA_COMISSAO", 110), r++, 4);
    rdgFormaPagamento = new TDBRadioGroup(body, QString::fromUtf8("Forma de Pagamento"));
    rdgFormaPagamento->setObjectName("rdgFormaPagamento");
    rdgFormaPagamento->setItems({"A vista", "A prazo"});
    // Values pair with the captions by position: "A vista" stores VI and "A prazo" stores PR.
    // Reordering one list means reordering the other.
    rdgFormaPagamento->setValues({"VI", "PR"});
    rdgFormaPagamento->setColumns(2);
    rdgFormaPagamento->setDataSource(DS_MainTable);
    rdgFormaPagamento->setDataField("FORMA_PAGAMENTO");
    g->addWidget(rdgFormaPagamento, r++, 0, 1, 6);
    lblJustificativa = fw::label(body, "lblJustificativa", "Justificativa");
    g->addWidget(lblJustificativa, r++, 0, 1, 6);
    mmJustificativa = new TDBMemo(body);
    mmJustificativa->setObjectName("mmJustificativa");
    mmJustificativa->setDataSource(DS_MainTable);
    mmJustificativa->setDataField("JUSTIFICATIVA");
    g->addWidget(mmJustificativa, r++, 0, 1, 6);
    g->setColumnStretch(5, 1);
    // r is now one past the last used row; that empty row takes the spare height.
    g->setRowStretch(r, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBEdit5;
    resize(560, 344);
}

TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget* owner) : TCF_OrdemCompraItens(owner) {
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    b_raca->OnClick = [this](QObject* s) { b_racaClick(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit5->OnExit = [this](QObject* s) { DBEdit5Exit(s); };
    // F3 opens the search from the keyboard. It checks the button's enabled state, so the lock set
    // in FormShow holds for the shortcut as well.
    DBEdit1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && SpeedButton12->isEnabled()) SpeedButton12Click(s);
    };
    DBEdit5->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_raca->isEnabled()) b_racaClick(s);
    };
}

// Prepares the dialog for the item MainTable stands on. Without an open order detail it stops
// after the base step, and none of the order's rules are applied.
void TF_OrdemCompraItens::FormShow(QObject* Sender) {
    // Attached before the base class runs, so the controls already have their dataset during its
    // show step.
    DS_MainTable->setDataSet(MainTable);
    TCF_OrdemCompraItens::FormShow(Sender);
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d) return;
    auto* itens = purchase::ItensOrdemCompra::de(*d);
    novo = MainTable->State() == dsInsert;
    // 1. The purchase unit.
    QString unidade;
    // With the purchase list absent, or its parameters closed or empty, the unit label stays
    // blank.
    if (F_OrdemCompra && F_OrdemCompra->Q_Parametro_Compra->Active() && !F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        unidade = F_OrdemCompra->Q_Parametro_Compra->FieldByName("UNIDADE_COMPRA")->AsString();
    // "A" is displayed as "@", the sign for the arroba; other units appear as stored.
    Label7->setText(unidade == QLatin1String("A") ? QStringLiteral("@") : unidade);
    // 2. The agent's commission.
    comissao = purchase::ComissaoEspecie(MainTable->session(), d->MainTable->FieldByName(QString::fromUtf8("Código Assessor"))->AsString());
    DBEdit6->setVisible(comissao.utiliza == 1);
    Label_Comissao->setVisible(comissao.utiliza == 1);
    // 3. The item's identity is locked on a reopened order, or on an approved
    // one while negotiated species are not checked.
    const bool inclui = d->habilitaBotaoInclui();
    const QString situacao = d->MainTable->FieldByName(QString::fromUtf8("Situação"))->AsString().trimmed();
    const bool altera = MainTable->State() == dsEdit;
    // Both cases require an existing item in edit, so an item being inserted is never locked. For
    // example, an item of an "FE" order with ID_MODIFICA_OC 15 is locked whatever the species
    // parameter says; with 0 there, the second case alone decides.
    const bool trava = (altera && situacao == QLatin1String("FE") &&
                        d->MainTable->FieldByName("ID_MODIFICA_OC")->AsFloat() > 0) ||
                       (inclui && itens->parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") == 0 && altera);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(b_raca), static_cast<QWidget*>(DBEdit1),
                       static_cast<QWidget*>(SpeedButton12), static_cast<QWidget*>(DBEdit3),
                       static_cast<QWidget*>(B_Novo)})
        w->setEnabled(!trava);
    Novo1->setEnabled(!trava);
    // The quantity stays open even when the identity fields are locked.
    DBEdit2->setEnabled(true);
    // The rate can be typed when the item isn't locked, the agent's setting uses commission and
    // that setting allows changing the rate.
    DBEdit6->setEnabled(!trava && comissao.utiliza == 1 && comissao.permite_alterar_aliquota == 1);
    // 4. The justification of an item added to an approved or received order.
    const bool justifica = inclui && (novo || !MainTable->FieldByName("JUSTIFICATIVA")->AsString().isEmpty());
    lblJustificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    // The lower height closes the space the hidden memo would leave.
    resize(width(), justifica ? 344 : 256);
    // 5. The unit price comes from the negotiated prices.
    DBEditValorUnitario->setEnabled(!(itens->parametroCompra("VALIDAR_COTA_OC") == 2 &&
                                      itens->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1));
}

void TF_OrdemCompraItens::B_NovoClick(QObject* Sender) {
    // Focus moves before the base class starts a new item, so the control being left loses it
    // while the current item is still in place. A disabled field can't take focus, hence the
    // check.
    if (DBEdit5->isVisible() && DBEdit5->isEnabled()) DBEdit5->setFocus();
    TCF_OrdemCompraItens::B_NovoClick(Sender);
}

void TF_OrdemCompraItens::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*PRG# 3362*/ ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" "
                          "FROM KARVO_PEC.ESPECIE_GADO WHERE ATIVO = 1"),
        1, 2, 3);
    // Null means nothing was chosen; the item keeps its species.
    if (codigo.isNull()) return;
    MainTable->FieldByName(QString::fromUtf8("Código"))->setValue(codigo);
    // Writing to the field doesn't leave the edit, so the exit step is called by hand to check the
    // code and fill in what depends on it.
    DBEdit1Exit(DBEdit1);
}

// Validates the species and then fills the dependent fields in order: name, commission rate,
// negotiated price. Each refusal ends in Abort, which raises an exception, so the later steps
// don't run and a caller such as the search button is interrupted too.
void TF_OrdemCompraItens::DBEdit1Exit(QObject*) {
    // Moving through a record that is merely being viewed must not check or write anything.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) return;
    TField* codigo = MainTable->FieldByName(QString::fromUtf8("Código"));
    TField* descricao = MainTable->FieldByName(QString::fromUtf8("Espécie do Gado"));
    // An empty or zero code is no error here: the name is cleared and the user can leave the
    // field.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        descricao->setValue(QVariant());
        return;
    }
    hostdb::Session& s = MainTable->session();
    // A species whose ATIVO is null counts as active.
    auto st = s.prepare("SELECT DESCRICAO, NVL(ATIVO, 1) FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E");
    st->bind("E", codigo->Value());
    st->execute();
    const bool existe = st->next();
    const QString nome = existe ? st->value(0).toString() : QString();
    // A code without a row is refused the same way as an inactive species; the name is cleared
    // first, so the old description doesn't stay beside a refused code.
    if (!existe || st->value(1).toInt() == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esta espécie ") + nome + QString::fromUtf8(" está inativado no sistema!"),
                   mtInformation, mbOK);
        descricao->setValue(QVariant());
        DBEdit1->setFocus();
        Abort();
    }
    descricao->setValue(nome);
    TField* aliquota = MainTable->FieldByName("ALIQUOTA_COMISSAO");
    // A null or zero rate is filled from the agent's setting for this species; a rate already
    // present, say 1.5, is kept.
    if (comissao.utiliza == 1 && (aliquota->IsNull() || aliquota->AsFloat() == 0))
        aliquota->setValue(purchase::aliquotaComissaoEspecie(s, comissao.idEspecieComissao, codigo->AsInteger()));
    if (F_OrdemCompraDetalhe) {
        auto* itens = purchase::ItensOrdemCompra::de(*F_OrdemCompraDetalhe);
        if (itens->parametroCompra("VALIDAR_COTA_OC") == 2 && itens->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1) {
            TQuery* n = F_OrdemCompraDetalhe->QNegociacaoEspecie;
            // The Active test comes first so that Locate isn't tried on a closed query. When
            // Locate succeeds it also positions the query on the species' row, and the price below
            // is read from that row.
            if (!n->Active() || !n->Locate("ID_ESPECIE_GADO", codigo->Value())) {
                MessageDlg(QString::fromUtf8("Atenção! Espécie não informada em \"Preços Negociados\""), mtWarning, mbOK);
                Abort();
            }
            MainTable->FieldByName("Valor Arroba")->setValue(n->FieldByName("VALOR_NEGOCIADO")->Value());
        }
    }
}

void TF_OrdemCompraItens::b_racaClick(QObject*) {
    DBEdit5->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*PRG# 3362*/ CODIGO_RACA \"Código\", DESCRICAO \"Descrição\" FROM KARVO_PEC.RACA"), 1,
        2, 3);
    if (codigo.isNull()) return;
    MainTable->FieldByName("CODIGO_RACA")->setValue(codigo);
    // Called by hand for the same reason as in the species search: the description has to follow
    // the new code.
    DBEdit5Exit(DBEdit5);
}

// Looks up the race's description. Unlike the species check it refuses nothing: a code that isn't
// found just leaves the description empty.
void TF_OrdemCompraItens::DBEdit5Exit(QObject*) {
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) return;
    const QVariant d = BuscaCampo("KARVO_PEC.RACA", "DESCRICAO", "CODIGO_RACA", {},
                                  MainTable->FieldByName("CODIGO_RACA")->Value());
    MainTable->FieldByName("DESCRICAO_RACA")->setValue(d.isNull() ? QVariant() : d);
}

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraJustificativaPreco");
    setCaption(QString::fromUtf8("Justifique Negociação Acima da Tabela de Preços"));
    // The inherited exit button serves as the confirm button; this dialog gives it a new caption
    // and no handler of its own.
    B_Sair->setText("&Confirmar");
    bCancelar = fw::speedButton(ToolBar1, "bCancelar", "C&ancelar", QStyle::SP_DialogCancelButton);
    bCancelar->OnClick = [this](QObject* s) { bCancelarClick(s); };
    MemoJustificativa = new TMemo(this);
    MemoJustificativa->setObjectName("MemoJustificativa");
    fw::layoutOf(this)->addWidget(MemoJustificativa, 1);
    resize(480, 220);
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick(QObject*) { Close(); }

namespace purchase {

// Creates the dialog, waits for it to close and hands back the text. An empty string means nothing
// was written.
QString justificativaPreco(QWidget* owner) {
    auto* f = F_OrdemCompraJustificativaPreco = TForm::Create<TF_OrdemCompraJustificativaPreco>(owner);
    // Frees the dialog on every way out, including an exception from ShowModal. The global is
    // cleared only if it still points to this dialog, so a newer one isn't lost.
    struct Libera {
        TF_OrdemCompraJustificativaPreco* f;
        ~Libera() {
            if (F_OrdemCompraJustificativaPreco == f) F_OrdemCompraJustificativaPreco = nullptr;
            f->Free();
        }
    } libera{f};
    f->ShowModal();
    // The returned string is built before libera is destroyed, so the memo still exists when its
    // text is read.
    return f->MemoJustificativa->Text();
}

}  // namespace purchase
