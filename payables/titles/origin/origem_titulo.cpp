/*
 * Builds and runs the page of the title editor that lists entry notes, or the compensations of an
 * advance, and reacts to the origin radio group. The constructor creates the queries, grids and
 * handlers but opens no query; AoMostrar loads the lists for the current row, with AbreNotas for
 * the notes. RG_OrigemClick adjusts the editor to a chosen origin and, when notes would be lost,
 * either deletes the links or puts the old item back. That way back rests on oldOrigem, which is
 * refreshed on showing, on entering the group and after an accepted change.
 */
#include "payables/titles/origin/origem_titulo.h"

#include "payables/titles/attachments/titulo_pagar_detalhe_anexos.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/origin/origem_titulo_sql.h"
#include "payables/titles/origin/vencimentos_nota_entrada.h"
#include "payables/titles/origin/vinculos_titulo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/component.h>
#include <ui/services.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Goes through the shared data module on each call, so the module and its database must exist
// before this is used.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Formats with Brazilian separators whatever the system locale: 1234.5 becomes "1.234,50".
QString valorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Returns a closed query owned by the given object, so nobody here deletes it. Parameters are
// still to be set by whoever opens it.
TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace

namespace payables {

// The transaction begins outside the try, so a failed begin is not followed by a rollback. Once
// begun, a failure in either statement undoes both and is thrown on, which also keeps
// RG_OrigemClick from reloading the notes as if they had been removed.
void DesvinculaNotasTitulo(hostdb::Session& s, const QVariant& titulo) {
    s.begin();
    try {
        s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                  {{"T", titulo}});
        s.execute("DELETE FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", titulo}});
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
}

}  // namespace payables

// Items and values are parallel lists: position i of one belongs to position i of the other, so
// both must grow together. Positions 0 to 4 are fixed, and other code tests them by number. Later
// ones shift: "O" is at 5 without the academic item and at 6 with it.
void TOrigemTitulo::MontaItensOrigem(TDBRadioGroup& grupo) {
    QStringList itens{"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", QString::fromUtf8("Previsões")};
    QStringList valores{"M", "T", "A", "D", "P"};
    if (RetornaConfiguracao("utiliza_academico").toInt() == 1) {
        itens << QString::fromUtf8("Acadêmico");
        valores << "C";
    }
    itens << QString::fromUtf8("Conversão") << "Folha Pagamento";
    valores << "O" << "L";
    grupo.setItems(itens);
    grupo.setValues(valores);
}

// Searches the stored letters, not the captions: "D" gives 3, while "C" gives 5 or -1 depending on
// the configuration read by MontaItensOrigem.
int TOrigemTitulo::IndiceOrigem(const TDBRadioGroup& grupo, const QString& valor) {
    return grupo.Values().indexOf(valor);
}

// The editor is both parent and target, so this object dies with it and e_ stays valid.
// PageControl1 with its page at index 7, and RG_Origem, must exist before this runs, because they
// are used right here.
TOrigemTitulo::TOrigemTitulo(TF_Titulo_Pagar_Detalhe& editor) : QObject(&editor), e_(editor) {
    setObjectName("OrigemTitulo");
    TabSheet6 = e_.PageControl1->Pages(7);
    TabSheet6->setEnabled(true);
    Q_NotaEntrada = consulta(this, "Q_NotaEntrada", payables::sql::kNotaEntrada);
    // Formats are applied after opening, so each reopening by AbreNotas sets them again on the
    // fields.
    Q_NotaEntrada->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            Q_NotaEntrada->FieldByName(c)->setDisplayFormat(",0.00");
        for (const char* c : {"DATA_ENTRADA", "DATA_EMISSAO"}) Q_NotaEntrada->FieldByName(c)->setDisplayFormat("dd/mm/yyyy");
    };
    Q_TipoBaixa = consulta(this, "Q_TipoBaixa", payables::sql::kTipoBaixa);
    Q_TipoBaixa->AfterOpen = [this](TDataSet*) {
        Q_TipoBaixa->FieldByName("VALOR_PAGO")->setDisplayFormat(",0.00");
        Q_TipoBaixa->FieldByName("DATA_BAIXA")->setDisplayFormat("dd/mm/yyyy");
    };
    DS_NotaEntrada = new TDataSource(this);
    DS_NotaEntrada->setDataSet(Q_NotaEntrada);
    DS_TipoBaixa = new TDataSource(this);
    DS_TipoBaixa->setDataSet(Q_TipoBaixa);

    auto* corpo = new QVBoxLayout(TabSheet6);
    corpo->setContentsMargins(6, 6, 6, 6);
    p_Total = new TPanel(TabSheet6);
    p_Total->setObjectName("p_Total");
    auto* t = new QHBoxLayout(p_Total);
    // Adds a caption and an empty value label side by side and returns the value label, which
    // stays blank until AoMostrar fills it for an advance.
    auto total = [&](const char* nome, const char* rotulo) {
        // The joined name is a temporary that lives until this statement ends, so its constData
        // pointer may only be used within the call.
        t->addWidget(fw::label(p_Total, (QByteArray("Label_") + nome).constData(), rotulo));
        auto* l = new TLabel(p_Total);
        l->setObjectName(nome);
        l->setMinimumWidth(100);
        t->addWidget(l);
        return l;
    };
    L_ValorTitulo = total("VALOR_ADIANTAMENTO", "Valor Título");
    L_Compensado = total("T_COMPENSADO", "Compensado");
    L_Ressarcido = total("T_RESARCIDO", "Ressarcido");
    L_Saldo = total("SALDO", "Saldo");
    t->addStretch(1);
    corpo->addWidget(p_Total);

    gbNotaEntrada = new TGroupBox(TabSheet6, "Nota Entrada");
    gbNotaEntrada->setObjectName("gbNotaEntrada");
    auto* gn = new QVBoxLayout(gbNotaEntrada);
    auto* botoes = new QHBoxLayout;
    SpeedButton6 = new TSpeedButton(gbNotaEntrada, "&Vencimentos");
    SpeedButton6->setObjectName("SpeedButton6");
    B_AnexosNotaEntrada = new TSpeedButton(gbNotaEntrada, " &Anexos");
    B_AnexosNotaEntrada->setObjectName("B_AnexosNotaEntrada");
    B_AnexosNotaEntrada->setEnabled(false);
    botoes->addWidget(SpeedButton6);
    botoes->addWidget(B_AnexosNotaEntrada);
    botoes->addStretch(1);
    gn->addLayout(botoes);
    DBGrid_NotaEntrada = new TDBGrid(gbNotaEntrada);
    DBGrid_NotaEntrada->setObjectName("DBGrid_NotaEntrada");
    DBGrid_NotaEntrada->setDataSource(DS_NotaEntrada);
    DBGrid_NotaEntrada->setReadOnly(true);
    DBGrid_NotaEntrada->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect);
    const fw::GridColumn notas[] = {{"NOTA_ENTRADA", {"Nota Entrada"}, 80},     {"ESPECIE", {"Espécie"}, 50},
                                    {"SERIE", {"Série"}, 40},                   {"DATA_ENTRADA", {"Data Entrada"}, 80},
                                    {"DATA_EMISSAO", {"Data Emissão"}, 80},     {"DESC_CATEGORIA", {"Categoria"}, 160},
                                    {"VALOR_TOTAL", {"Valor Total"}, 100},      {"VALOR_PAGO", {"Valor Pago"}, 100},
                                    {"ADIANTAMENTO", {"Valor Adiantamento"}, 110}, {"ORDEM_COMPRA", {"Ordem Compra"}, 110}};
    fw::addColumns(DBGrid_NotaEntrada, notas);
    auto* menu = new TPopupMenu(DBGrid_NotaEntrada);
    auto* item = new TMenuItem(menu, "&Vencimentos", ShortCut('V', Qt::AltModifier));
    // The menu shortcut bypasses the button, so the button's enabled state is tested here to keep
    // both ways in under the same rule.
    item->OnClick = [this](QObject* s) {
        if (SpeedButton6->isEnabled()) SpeedButton6Click(s);
    };
    ui::setPopupMenu(DBGrid_NotaEntrada, menu);
    gn->addWidget(DBGrid_NotaEntrada, 1);
    corpo->addWidget(gbNotaEntrada, 1);

    gbTipoBaixa = new TGroupBox(TabSheet6, "Tipo Baixa");
    gbTipoBaixa->setObjectName("gbTipoBaixa");
    auto* gt = new QVBoxLayout(gbTipoBaixa);
    DBGrid_TipoBaixa = new TDBGrid(gbTipoBaixa);
    DBGrid_TipoBaixa->setObjectName("DBGrid_TipoBaixa");
    DBGrid_TipoBaixa->setDataSource(DS_TipoBaixa);
    DBGrid_TipoBaixa->setReadOnly(true);
    const fw::GridColumn tipos[] = {{"SEQUENCIAL_TITULO_PAGAR", {"Chave"}, 60},
                                    {"NUMERO_TITULO", {"Número"}, 100},
                                    {"RAZAO_SOCIAL", {"Fornecedor"}, 220},
                                    {"DATA_BAIXA", {"Data Baixa"}, 80},
                                    {"VALOR_PAGO", {"Valor Pago"}, 100}};
    fw::addColumns(DBGrid_TipoBaixa, tipos);
    gt->addWidget(DBGrid_TipoBaixa, 1);
    corpo->addWidget(gbTipoBaixa, 1);

    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    // The note's attachments, and a double click on either grid changes the title's.
    Q_NotaEntrada->AfterScroll = [this](TDataSet*) { B_AnexosNotaEntrada->setEnabled(!Q_NotaEntrada->IsEmpty()); };
    // The attachments object may be absent, hence the pointer test. The note key comes from the
    // grid's current row, so the enabled test also ensures that there is one.
    B_AnexosNotaEntrada->OnClick = [this](QObject*) {
        if (B_AnexosNotaEntrada->isEnabled() && e_.Anexos)
            e_.Anexos->AnexosNotaEntrada(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    };
    for (TDBGrid* g : {DBGrid_NotaEntrada, DBGrid_TipoBaixa})
        g->OnDblClick = [this](QObject*) {
            if (e_.Anexos) e_.Anexos->B_ModificaAnexosClick(nullptr);
        };
    // Remembers the item before the user changes it, so that a refused change has something to
    // return to.
    e_.RG_Origem->OnEnter = [this](QObject*) { oldOrigem = e_.RG_Origem->ItemIndex(); };
    // The dependent fields are refreshed for a change by program as well as by hand; just the
    // question about the notes is held back by the test below.
    e_.RG_Origem->OnClick = [this](QObject*) {
        if (e_.Vinculos) e_.Vinculos->OrigemMudou();
        // Loading a row sets the group too: only the user's choice asks.
        QWidget* foco = QApplication::focusWidget();
        // Focus may sit on the group itself or on one of its buttons, so both are accepted.
        // restaurando_ is needed as well, because putting the old item back can happen while the
        // group still has focus.
        if (!restaurando_ && foco && (foco == e_.RG_Origem || e_.RG_Origem->isAncestorOf(foco)))
            RG_OrigemClick(e_.RG_Origem->ItemIndex());
    };
}

// Reloads the notes of the current title. The query is closed first so that the new key takes
// effect, and a null key is bound as 0. Both buttons then follow whether rows came back.
void TOrigemTitulo::AbreNotas() {
    const QVariant chave = e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    Q_NotaEntrada->Close();
    Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave.isNull() ? QVariant(0) : chave);
    Q_NotaEntrada->Open();
    SpeedButton6->setEnabled(!Q_NotaEntrada->IsEmpty());
    B_AnexosNotaEntrada->setEnabled(!Q_NotaEntrada->IsEmpty());
}

// Prepares the page for the current row. Origin "A" shows the totals and settlement types; for
// other origins those panels are hidden and their sums are not queried, though both lists are
// still reopened.
void TOrigemTitulo::AoMostrar() {
    TDataSet& t = *e_.MainTable;
    const QVariant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    const bool adiantamento = t.FieldByName("ORIGEM")->AsString() == "A";
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    TabSheet6->setCaption(QString::fromUtf8(adiantamento ? "Compensação" : "Nota Entrada"));
    // An advance keeps the notes at the top and gives the rest to its settlement types.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    AbreNotas();
    Q_TipoBaixa->Close();
    Q_TipoBaixa->ParamByName("CHAVE")->setValue(chave.isNull() ? QVariant(0) : chave);
    Q_TipoBaixa->Open();
    if (adiantamento) {
        // NVL turns a sum over no rows into 0, so a title without compensations still gets
        // numbers.
        hostdb::Session& s = sessao();
        // Compensated by settlement type and through due-date rows; reimbursed by receivables.
        const double compensado =
            s.scalar("SELECT NVL(SUM(VALOR_PAGO), 0) FROM KARVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO "
                     " WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = :T",
                     {{"T", chave}})
                .toDouble() +
            s.scalar("SELECT NVL(SUM(VALOR_PAGO), 0) FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", chave}})
                .toDouble();
        // What counts as reimbursed is the part of each linked receivable no longer open at this
        // moment: one of 500 with 120 still open adds 380.
        const double ressarcido =
            s.scalar("SELECT NVL(SUM(R.VALOR - KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE)), 0) "
                     "  FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR A "
                     "  JOIN KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR "
                     "  JOIN KARVO_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER "
                     " WHERE A.SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", chave}})
                .toDouble();
        // The balance takes both sums from the title's value: 1000 with 300 compensated and 200
        // reimbursed leaves 500.
        const double valor = t.FieldByName("VALOR")->AsFloat();
        L_ValorTitulo->setCaption(valorTexto(valor));
        L_Compensado->setCaption(valorTexto(compensado));
        L_Ressarcido->setCaption(valorTexto(ressarcido));
        L_Saldo->setCaption(valorTexto(valor - compensado - ressarcido));
    }
    // Takes over the loaded item, since setting the group by program does not pass through
    // RG_OrigemClick unless the group has focus.
    oldOrigem = e_.RG_Origem->ItemIndex();
}

// Items 0 to 2 keep the page visible; -1, no item, hides it but never asks about notes, since the
// question needs an index above 2.
void TOrigemTitulo::RG_OrigemClick(int index) {
    TDataSet& t = *e_.MainTable;
    const bool notaEntrada = index >= 0 && index <= 2;
    e_.PageControl1->Pages(7)->setTabVisible(notaEntrada);
    e_.DBEdit20->setEnabled(!notaEntrada);
    // Must come before AplicaLocalCobranca below, which reads ORIGEM from the row and does nothing
    // unless it is "M".
    if (index == 0 && (t.State() == dsEdit || t.State() == dsInsert)) t.FieldByName("ORIGEM")->setValue("M");
    // An existing row has a stricter rule than a new one: with replication configured, DBEdit20
    // and b_Empresa are locked whatever the origin.
    if (t.State() == dsEdit) {
        const bool replica = RetornaConfiguracao("utiliza_replicacao_dados").toInt() == 1;
        e_.DBEdit20->setEnabled(!replica && !notaEntrada);
        e_.DBEdit20->setReadOnly(replica);
        e_.b_Empresa->setEnabled(!replica);
    }
    // Colours are derived from the enabled state, so this has to follow the lines that change it.
    for (QWidget* w : QList<QWidget*>{e_.DBEdit2, e_.DBEdit20})
        ui::setColor(w, w->isEnabled() ? clWindow : clBtnFace);
    if (e_.Vinculos) e_.Vinculos->AplicaLocalCobranca();
    // Moving to item 2 keeps the notes without asking. From 3 up the question appears only if
    // notes are loaded.
    if (index > 2 && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty()) {
        const int r = MessageDlg(QString::fromUtf8("As notas relacionadas ao título serão excluidas!") + "\r" +
                                     QString::fromUtf8("Confirma a exclusão?"),
                                 mtWarning, mbYesNo);
        if (r == mrYes) {
            // This commits by itself, apart from the pending edit of the title, so cancelling that
            // edit does not bring the links back.
            payables::DesvinculaNotasTitulo(sessao(), t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
            AbreNotas();
        } else {
            // Marks the change as a restoration, so that a click event raised by setItemIndex does
            // not ask the same question again.
            restaurando_ = true;
            e_.RG_Origem->setItemIndex(oldOrigem);
            restaurando_ = false;
            e_.RG_Origem->update();
            e_.RG_Origem->setFocus();
            // The page was hidden above for the refused item; its visibility is worked out again
            // from the item that stays.
            e_.PageControl1->Pages(7)->setTabVisible(oldOrigem >= 0 && oldOrigem <= 2);
            return;
        }
    }
    // The accepted item is the next point of return. Without leaving the group, going 0, 1, 4 and
    // refusing the last step goes back to 1, not 0.
    oldOrigem = index;
}

// Shows the titles of the current note in a modal form. The key is set before ShowModal because
// the form binds it when its query opens on showing. Freed on both paths, the form would leave its
// global pointer dangling, so that is reset each time.
void TOrigemTitulo::SpeedButton6Click(QObject*) {
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    const int nota = Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    if (nota < 1) return;
    auto* f = TForm::Create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(&e_);
    f->pb_Sequencial_Nota_Entrada = nota;
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
        throw;
    }
    f->Free();
    F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
}
