/*
 * Edits the payment terms of the purchase order shown in the detail form, by attaching handlers to
 * the form's payment query, grid and buttons. Picking from a search or leaving a grid column fills
 * the dependent fields of the current row; posting runs the checks in BeforePost, and AfterPost
 * then writes the cached change and reopens the query. The order's key, total, slaughter date and
 * company are read from the current row of the form's MainTable, so that table must stand on the
 * right order first. The daily purchase authority, a parameter, decides whether the instalment,
 * cash and status columns are shown and who fixes the due date.
 */
#include "purchase/orders/payments/formas_pagamento_ordem.h"

#include "purchase/disponibilidade_caixa_detalhe.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDateTime>

#include <cmath>
#include <memory>

namespace purchase {

namespace {

// Null reads as 0, so code that must tell a missing value from zero tests isNull before calling
// this.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString u8(const char* s) { return QString::fromUtf8(s); }
// Percentages compared in ten-thousandths, as the column stores them.
qint64 pct(double v) { return qRound64(v * 10000.0); }
// Cents, halves away from zero: what the instalment column stores.
double centavos(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }
// Fields may be assigned only in these two states, so the helpers that fill the row test this
// first and either call Edit or leave the row alone.
bool editando(TDataSet* q) { return q->State() == dsEdit || q->State() == dsInsert; }

// The handlers recognise columns by these field names, so a renamed field has to change there too.
// The last three columns are shown only under the purchase authority.
constexpr fw::GridColumn kColunas[] = {
    {"Código", {"Código"}, 55},
    {"Descrição", {"Forma de Pagamento"}, 170},
    {"ESPECIE_TITULO", {"Espécie"}, 70},
    {"Data", {"Vencimento Previsto"}, 135},
    {"Percentual", {"Percentual"}, 80},
    {"VALOR_PARCELA", {"Valor da Parcela"}, 120},
    {"CAIXA_DISPONIVEL", {"Caixa Disponível"}, 125},
    {"STATUS_CX", {"Status Cx"}, 80},
};

// Each entry is "column:field", or one name when both are the same. "PORCENTAGEM:Percentual"
// writes the column PORCENTAGEM from the field Percentual. Row fields not listed, such as DIAS and
// STATUS_CX, serve the screen and the checks and are not written.
const char* const kColunasGravadas[] = {"CODIGO_FORMA_PAGAMENTO:Código",
                                        "PORCENTAGEM:Percentual",
                                        "ID_FORMA_PAGAMEN_ORDEM_COMPRA",
                                        "ID_ORDEM_COMPRA_GADO",
                                        "SEQUENCIAL_ESPECIE_TITULO",
                                        "FORMA_PAGAMENTO",
                                        "DATA:Data",
                                        "VALOR_PARCELA",
                                        "CAIXA_DISPONIVEL"};

}  // namespace

FormasPagamentoOrdem::FormasPagamentoOrdem(TF_OrdemCompraDetalhe& d) : QObject(&d), d_(d) {
    setObjectName("FormasPagamentoOrdem");
    TQuery* q = d.Q_Forma_Pagamento;
    // With cached updates a Post changes only local memory. The table is written when ApplyUpdates
    // hands the changed rows to OnUpdateRecord below.
    q->setCachedUpdates(true);
    q->setRequestLive(true);
    q->OnUpdateRecord = [q](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
        hostdb::Params p;
        QStringList cols, vals, sets;
        // One pass builds the column list, the placeholders and the assignments from the same
        // names, so INSERT and UPDATE can share the parameters in p. A delete uses none of them,
        // only the old key.
        for (const char* c : kColunasGravadas) {
            const QString s = u8(c);
            const QString col = s.section(':', 0, 0);
            const QString campo = s.contains(':') ? s.section(':', 1) : col;
            cols << col;
            vals << ":" + col;
            sets << col + " = :" + col;
            TField* f = ds->FieldByName(campo);
            // Computed columns of a query opened without rows are text
            // fields: their numbers go out as numbers.
            const bool calculado = col == "VALOR_PARCELA" || col == "CAIXA_DISPONIVEL";
            p.push_back({col, calculado && !f->IsNull() ? QVariant(f->AsFloat()) : f->Value()});
        }
        // The row is found by the key it had when it was read, because the UPDATE also assigns the
        // key column.
        const QVariant antigo = ds->FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->OldValue();
        hostdb::Session& s = q->session();
        if (kind == ukInsert) {
            s.execute("INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (" + cols.join(", ") + ") VALUES (" +
                          vals.join(", ") + ")",
                      p);
        } else if (kind == ukModify) {
            p.push_back({"OLD_ID", antigo});
            s.execute("UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET " + sets.join(", ") +
                          " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID",
                      p);
        } else {
            s.execute(
                "DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID",
                {{"OLD_ID", antigo}});
        }
        // Tells the dataset that the row has been written here, so it does not try to write it
        // itself.
        action = uaApplied;
    };
    q->BeforePost = [this](TDataSet* ds) { Q_Forma_PagamentoBeforePost(ds); };
    q->AfterPost = [this](TDataSet* ds) { Q_Forma_PagamentoAfterPost(ds); };
    // The formats are applied at every open, because abre closes and reopens the query after each
    // post.
    q->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName("Percentual")->setDisplayFormat("##,###,##0.00%");
        ds->FieldByName("Data")->setEditMask("##/##/####");
        for (const char* f : {"VALOR_PARCELA", "CAIXA_DISPONIVEL"})
            ds->FieldByName(f)->setDisplayFormat("##,###,##0.00");
    };

    TDBGrid* g = d.view_FormaPagamento;
    g->Columns.Clear();
    fw::addColumns(g, kColunas);
    g->OnDrawColumnCell = [this, g](QObject*, int row, TColumn*, TGridDrawState, TCellStyle& style) {
        if (alcada() && g->RowValue(row, "STATUS_CX").toString() == QLatin1String("Excedido"))
            style.Foreground = Qt::red;
    };
    // Only the two columns that have a search behind them get the ellipsis button;
    // OnEditButtonClick picks the search by field name.
    for (int i = 0; i < g->Columns.Count(); ++i) {
        const QString f = g->Columns[i]->FieldName();
        if (f == u8("Código") || f == "ESPECIE_TITULO") g->Columns[i]->ButtonStyle = cbsEllipsis;
    }
    g->OnEditButtonClick = [this](TColumn* c) {
        if (c->FieldName() == u8("Código")) pesquisaCondicao();
        if (c->FieldName() == "ESPECIE_TITULO") pesquisaEspecie();
    };
    // F3 acts as the ellipsis button. The key is swallowed only when EditButtonClick reports that
    // it acted, so elsewhere F3 keeps its usual effect.
    g->OnKeyDown = [g](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && g->EditButtonClick()) key = 0;
    };
    // On entry the grid already stands on the new column, so the one just left has to be
    // remembered in colunaAnterior_. It is updated before saiColuna runs, so an exception there
    // cannot leave a stale index. The result of saiColuna is not used: a refused date shows its
    // warning but the cursor moves on, and BeforePost checks the date again.
    g->OnColEnter = [this, g](QObject*) {
        const int anterior = colunaAnterior_;
        colunaAnterior_ = g->SelectedIndex();
        // An index outside the grid means that no column has been left yet.
        if (anterior < 0 || anterior >= g->Columns.Count()) return;
        try {
            saiColuna(g->Columns[anterior]->FieldName());
        } catch (const EAbort&) {
        }
    };

    // barra remains in scope in the else branch, which serves a parent that is not a toolbar and
    // creates the button directly on it.
    if (auto* barra = d.SpeedButton15->parentWidget(); auto* tb = qobject_cast<TToolBar*>(barra)) {
        btnDisponibilidadeCaixa = fw::speedButton(tb, "btnDisponibilidadeCaixa", u8("Disponibilidade de Caixa"),
                                                  QStyle::SP_FileDialogInfoView);
    } else {
        btnDisponibilidadeCaixa = new TSpeedButton(barra, u8("Disponibilidade de Caixa"));
        btnDisponibilidadeCaixa->setObjectName("btnDisponibilidadeCaixa");
    }
    btnDisponibilidadeCaixa->setVisible(false);
    // Must follow both the creation of the columns and that of the button, since it sets the
    // visibility of each.
    aplicaColunas();
    btnDisponibilidadeCaixa->OnClick = [this](QObject* s) { btnDisponibilidadeCaixaClick(s); };
    d.SpeedButton15->setToolTip(u8("Inclui Forma de Pagamento"));
    d.SpeedButton16->setToolTip(u8("Exclui Forma de Pagamento"));
    d.SpeedButton15->OnClick = [this](QObject* s) { SpeedButton15Click(s); };
    d.SpeedButton16->OnClick = [this](QObject* s) { SpeedButton16Click(s); };
}

// Finds the instance by the object name given in the constructor, among the form's direct children
// only. The result is null when none was created for this form, and callers have to test for that.
FormasPagamentoOrdem* FormasPagamentoOrdem::de(TF_OrdemCompraDetalhe& d) {
    return d.findChild<FormasPagamentoOrdem*>("FormasPagamentoOrdem", Qt::FindDirectChildrenOnly);
}

// Reads the current row of the payment query, while ordem reads the current row of the order.
QVariant FormasPagamentoOrdem::campo(const char* nome) const {
    return d_.Q_Forma_Pagamento->FieldByName(u8(nome))->Value();
}
QVariant FormasPagamentoOrdem::ordem(const char* nome) const { return d_.MainTable->FieldByName(u8(nome))->Value(); }

// The authority counts as on only when the parameter query is open, has a row and holds exactly 1;
// every other case is off.
bool FormasPagamentoOrdem::alcada() const {
    TQuery* p = d_.Q_Parametros;
    return p->Active() && !p->IsEmpty() && p->FieldByName("ATIVA_ALCADA_COMPRA")->AsFloat() == 1;
}

// The company selected in the order list comes first, and the order's own company is the fallback.
// The cash lookup and the due date use this one, whereas abre filters by the order's company.
QVariant FormasPagamentoOrdem::empresaLinha() const {
    if (F_OrdemCompra && F_OrdemCompra->Q_Empresa->Active() && !F_OrdemCompra->Q_Empresa->IsEmpty())
        return F_OrdemCompra->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    return ordem("Empresa");
}

// Can be called repeatedly, as it derives everything from the current parameter. With the
// authority on, the due date is read-only and comes from escolheCondicao; with it off, the user
// may type it.
void FormasPagamentoOrdem::aplicaColunas() {
    TDBGrid* g = d_.view_FormaPagamento;
    const bool liga = alcada();
    for (int i = 0; i < g->Columns.Count(); ++i) {
        TColumn* c = g->Columns[i];
        const QString f = c->FieldName();
        if (f == "VALOR_PARCELA" || f == "CAIXA_DISPONIVEL" || f == "STATUS_CX") {
            c->setVisible(liga);
            c->setReadOnly(true);
        }
        if (f == u8("Descrição")) c->setReadOnly(true);
        if (f == "Data") c->setReadOnly(liga);
    }
    btnDisponibilidadeCaixa->setVisible(liga);
}

// The parameters are taken from the current order between Close and Open, so this is also how the
// query moves to another order.
void FormasPagamentoOrdem::abre() {
    TQuery* q = d_.Q_Forma_Pagamento;
    q->Close();
    q->ParamByName("CODIGO_EMPRESA")->setValue(ordem("Empresa"));
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem("ID_ORDEM_COMPRA_GADO"));
    q->Open();
}

void FormasPagamentoOrdem::SpeedButton15Click(QObject*) {
    d_.view_FormaPagamento->setReadOnly(false);
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    // A new order is saved first, because the payment row refers to its key and the share check
    // reads stored rows. Edit then puts the order back into editing.
    if (d_.MainTable->State() == dsInsert) {
        d_.Grava();
        d_.MainTable->Edit();
    }
    TQuery* q = d_.Q_Forma_Pagamento;
    // An empty query may still be bound to another order, so it is reopened with the current key
    // before the row is appended.
    if (!q->Active() || q->IsEmpty()) abre();
    q->Append();
    // The key is drawn from the sequence now, because OnUpdateRecord sends the field as it stands.
    // The two zeros below are replaced by AtualizaCaixaDisponivel on leaving a column that affects
    // them, and again before the post.
    q->FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->setValue(ProximaSequencia("KARVO_PEC.SQ_FORMA_PAGAMENTO_COMPRA"));
    q->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem("ID_ORDEM_COMPRA_GADO"));
    q->FieldByName("VALOR_PARCELA")->setValue(0);
    q->FieldByName("CAIXA_DISPONIVEL")->setValue(0);
    d_.view_FormaPagamento->setSelectedIndex(0);
    // Column 0 is "Código", so leaving it for the first time runs the term lookup.
    colunaAnterior_ = 0;
    d_.view_FormaPagamento->setFocus();
}

void FormasPagamentoOrdem::SpeedButton16Click(QObject*) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!q->Active() || q->IsEmpty()) return;
    TDatabase* db = q->Database();
    if (!db->InTransaction()) db->StartTransaction();
    try {
        q->Delete();
        q->ApplyUpdates();
        db->Commit();
    } catch (...) {
        db->Rollback();
        // Dropping the cached delete brings the row back to the grid, and the rethrow lets the
        // caller report the error.
        q->CancelUpdates();
        throw;
    }
    // Empties the cache once the delete is stored, so that a later ApplyUpdates does not send it
    // again.
    q->CommitUpdates();
}

// Copies a payment term into the current row and derives the due date from it. An unknown code
// returns early and leaves the row untouched.
void FormasPagamentoOrdem::escolheCondicao(const QVariant& codigo, bool pesquisada) {
    TQuery* q = d_.Q_Forma_Pagamento;
    auto c = routines::consulta({"SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO FROM KARVO_MAT.FORMA_PAGAMENTO",
                                 " WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO"});
    c->ParamByName("CODIGO")->setValue(codigo);
    c->Open();
    if (c->IsEmpty()) return;
    if (!editando(q)) q->Edit();
    // Must be read before DIAS is overwritten below, otherwise the old and new days would always
    // compare equal and a given due date would never be recalculated.
    const QVariant diasAntes = campo("DIAS");
    q->FieldByName(u8("Código"))->setValue(c->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value());
    q->FieldByName(u8("Descrição"))->setValue(c->FieldByName("DESCRICAO")->Value());
    const QString tipo = c->FieldByName("TIPO")->AsString();
    q->FieldByName("FORMA_PAGAMENTO")->setValue(tipo);
    q->FieldByName("DIAS")->setValue(c->FieldByName("DIAS")->Value());
    if (tipo == "VI") q->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->setValue("A Vista");
    if (tipo == "PR") q->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->setValue("A Prazo");
    aplicaColunas();
    // A due date already given stays while the days stay the same.
    const bool mesmoPrazo = !campo("Data").isNull() && !diasAntes.isNull() &&
                            num(diasAntes) == num(c->FieldByName("DIAS")->Value());
    // With slaughter on 10 March and a term of 30 days, the due date becomes 9 April; under the
    // authority, DIA_UTIL then has the last word for the company. Changing to another term of 30
    // days keeps the date already in the row, while a row without a date or without previous days
    // gets a new one.
    if (!mesmoPrazo) {
        const QDateTime abate(ordem("Data Abate").toDate(), QTime(0, 0));
        QVariant vencimento = abate.addDays(qint64(num(c->FieldByName("DIAS")->Value())));
        if (alcada())
            vencimento = q->session().scalar("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL",
                                             {{"E", empresaLinha()}, {"D", vencimento}});
        q->FieldByName("Data")->setValue(vencimento);
    }
    // After a search nothing else refreshes the amounts. When saiColuna is the caller it passes
    // false and makes this call itself.
    if (pesquisada) AtualizaCaixaDisponivel();
}

// The typed code is trimmed and put in upper case, so " ab " looks for "AB". An unknown code sets
// the sequence to 0 and clears the code, which BeforePost then refuses as empty. False means that
// the warning has already been shown.
bool FormasPagamentoOrdem::escolheEspecie(const QString& codigo) {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!editando(q)) q->Edit();
    auto e = routines::consulta({"SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE FROM KARVO_FIN.ESPECIE_TITULO",
                                 " WHERE CODIGO_ESPECIE = :CODIGO"});
    e->ParamByName("CODIGO")->setValue(codigo.trimmed().toUpper());
    e->Open();
    if (!e->IsEmpty()) {
        q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(e->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
        q->FieldByName("ESPECIE_TITULO")->setValue(e->FieldByName("CODIGO_ESPECIE")->Value());
    } else {
        q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(0);
        q->FieldByName("ESPECIE_TITULO")->setValue(QVariant());
    }
    if (num(campo("SEQUENCIAL_ESPECIE_TITULO")) == 0) {
        MessageDlg(u8("Atenção, Espécie é um campo necessário"), mtWarning, mbOK);
        return false;
    }
    return true;
}

void FormasPagamentoOrdem::pesquisaCondicao() {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!q->Active()) return;
    QString sql = u8("SELECT /*PRG# 3362*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\", "
                     "DATA \"Data\", DIAS \"Dias\", TIPO \"Tipo\" FROM KARVO_MAT.FORMA_PAGAMENTO");
    // Only terms of at least the negotiated minimum; the number is the
    // order's own, written as an integer.
    TQuery* pc = F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr;
    // This is the same condition as step 7 of BeforePost, so the search does not offer terms which
    // that step would refuse. A negotiated 29.5 days is rounded up to 30, and a term without days
    // counts as 0 and is left out.
    const double prazo = num(ordem("DIAS_PRAZO_NEGOCIADO"));
    if (pc && pc->Active() && !pc->IsEmpty() && pc->FieldByName("VALIDAR_COTA_OC")->AsFloat() == 2 &&
        pc->FieldByName("INFORMAR_PRECO_TABELA_OC")->AsFloat() == 1 && prazo > 0)
        sql += QStringLiteral(" WHERE NVL(DIAS, 0) >= %1").arg(qint64(std::ceil(prazo)));
    sql += QStringLiteral(" ORDER BY DESCRICAO");
    const QVariant codigo = fw::pesquisaGlobal5(&d_, sql, 1, 2, 1);
    if (codigo.isNull()) return;
    escolheCondicao(codigo, true);
}

void FormasPagamentoOrdem::pesquisaEspecie() {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!q->Active()) return;
    const QVariant codigo = fw::pesquisaGlobal5(
        &d_,
        u8("SELECT SEQUENCIAL_ESPECIE_TITULO \"Sequência\", CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" "
           "FROM KARVO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE"),
        2, 3, 1);
    if (codigo.isNull()) return;
    // Abort ends the action silently, as escolheEspecie has already warned the user.
    if (!escolheEspecie(codigo.toString())) Abort();
}

// Checks or completes the row for the column being left. It returns false only after showing a
// warning, and true when there was nothing to do.
bool FormasPagamentoOrdem::saiColuna(const QString& f) {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!q->Active()) return true;
    // Remembered on every exit with an open query, even when the row is not being edited.
    percentualLembrado = num(campo("Percentual"));
    if (!editando(q)) return true;
    if (f == "Data") {
        if (!campo("Data").isNull() && campo("Data").toDate() < ordem("Data Abate").toDate()) {
            MessageDlg(u8("A Data do Pagamento não pode ser menor do que a Data do Abate !"), mtWarning, mbOK);
            return false;
        }
    } else if (f == u8("Código")) {
        // The lookup runs only for a code that differs from the one originally read, so passing
        // through the column does not rewrite the term or its date.
        if (!campo("Código").isNull() && campo("Código") != q->FieldByName(u8("Código"))->OldValue())
            escolheCondicao(campo("Código"), false);
        AtualizaCaixaDisponivel();
    } else if (f == "Percentual") {
        AtualizaCaixaDisponivel();
    } else if (f == "ESPECIE_TITULO") {
        return escolheEspecie(campo("ESPECIE_TITULO").toString());
    }
    return true;
}

// Refuses the post by raising Abort, which leaves the row in editing so the user can correct it.
// Posts made while the form has v_atualizando_situacao set skip all the checks and the
// recalculation at the end.
void FormasPagamentoOrdem::Q_Forma_PagamentoBeforePost(TDataSet* ds) {
    if (d_.v_atualizando_situacao) return;
    TQuery* q = d_.Q_Forma_Pagamento;
    hostdb::Session& s = q->session();
    // 1. The selected lot is in a closed settlement.
    if (d_.Q_LoteAbate->Active() && !d_.Q_LoteAbate->IsEmpty() &&
        s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A JOIN KARVO_PEC.ACERTO_LOTE L ON L.ID_ACERTO = A.ID_ACERTO "
                 "WHERE L.ID_LOTE_ABATE = :L AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0",
                 {{"L", d_.Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value()}})
                .toInt() > 0) {
        MessageDlg(u8("Operação não Permitida!\nOrdem de Compra Faturada!"), mtWarning, mbOK);
        // Here the edit itself is thrown away, because no correction to the row could make it
        // acceptable.
        ds->Cancel();
        Abort();
    }
    // 2. The share, against the stored shares of the other rows.
    if (!campo("Código").isNull()) {
        const double novo = num(campo("Percentual"));
        // Tested after scaling, so a share too small to be stored is refused too: 0.00004 scales
        // to 0.
        if (campo("Percentual").isNull() || pct(novo) <= 0) {
            MessageDlg(u8("Atenção, Percentual é um campo necessário"), mtWarning, mbOK);
            Abort();
        }
        if (pct(novo) > pct(100)) {
            MessageDlg(u8("Soma do Percentual não deve ultrapassar 100%"), mtWarning, mbOK);
            Abort();
        }
        // The sum comes from the table, not the grid, which works because AfterPost writes each
        // row as soon as it is posted. With 60 and 40 stored, changing the 40 to 50 gives 600000 +
        // 400000 - 400000 + 500000 = 1100000, above the 1000000 that stands for 100%, and is
        // refused. A new row has nothing to subtract.
        const double soma = num(
            s.scalar("SELECT NVL(SUM(PORCENTAGEM), 0) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                     "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", ordem("ID_ORDEM_COMPRA_GADO")}}));
        // A changed row counts with its new share in place of the stored one.
        const double guardado =
            ds->State() == dsInsert
                ? 0.0
                : num(s.scalar("SELECT PORCENTAGEM FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                               "WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :K",
                               {{"K", q->FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->OldValue()}}));
        if (pct(soma) - pct(guardado) + pct(novo) > pct(100)) {
            MessageDlg(u8("Soma do Percentual não deve ultrapassar 100%"), mtWarning, mbOK);
            Abort();
        }
    }
    // 3. The kind by its description.
    const QString descricao = campo("DESCRICAO_FORMA_PAGAMENTO").toString();
    // The code set here selects the commitment account in step 6, so this has to come first.
    if (descricao == "A Vista") q->FieldByName("FORMA_PAGAMENTO")->setValue("VI");
    if (descricao == "A Prazo") q->FieldByName("FORMA_PAGAMENTO")->setValue("PR");
    // 4, 5.
    if (!campo("Data").isNull() && campo("Data").toDate() < ordem("Data Abate").toDate()) {
        MessageDlg(u8("A Data do Pagamento não pode ser menor do que a Data do Abate !"), mtWarning, mbOK);
        Abort();
    }
    if (campo("ESPECIE_TITULO").toString().isEmpty()) {
        MessageDlg(u8("Informe a espécie corretamente !"), mtWarning, mbOK);
        Abort();
    }
    // 6. The commitment account's minimum days to the due date.
    const bool transferencia = num(ordem("COMPRA_TRANSFERENCIA")) == 1;
    // A transfer takes its account from the parameters and is always checked, with a null account
    // read as 0. A purchase takes it from the configuration for cash or term payment, and a blank
    // setting there skips the check.
    QVariant conta;
    bool verifica = true;
    if (transferencia) {
        conta = num(d_.Q_Parametros->FieldByName("EMPENHO_TRANSFERENCIA")->Value());
    } else {
        conta = RetornaConfiguracao(campo("FORMA_PAGAMENTO").toString() == "VI" ? "EMPENHO_A_VISTA"
                                                                                : "EMPENHO_A_PRAZO");
        verifica = !conta.isNull() && !conta.toString().trimmed().isEmpty();
    }
    const double dias = num(campo("DIAS"));
    if (verifica) {
        // The left join still returns the company's row when the account has no limit of its own;
        // CONTA is then null and PADRAO applies.
        auto m = routines::consulta({"SELECT P.DIAS_MINIMO_VENCIMENTO PADRAO, E.DIAS_MINIMO_VENCIMENTO CONTA",
                                     "  FROM KARVO_FIN.PARAMETROS P", "  LEFT JOIN KARVO_FIN.PARAMETROS_EMPENHO E",
                                     "    ON E.ID_PARAMETRO = P.ID_PARAMETRO AND E.CODIGO_EMPENHO = :CONTA",
                                     " WHERE P.CODIGO_EMPRESA = :EMPRESA"});
        m->ParamByName("CONTA")->setValue(num(conta));
        m->ParamByName("EMPRESA")->setValue(ordem("Empresa"));
        m->Open();
        if (!m->IsEmpty()) {
            // The account's own limit replaces the default even when it is lower. With 5 for the
            // account, 10 as default and a term of 7 days, the post goes through; without the
            // account's limit the same term is refused. A term equal to the limit passes.
            const QVariant daConta = m->FieldByName("CONTA")->Value();
            const QVariant padrao = m->FieldByName("PADRAO")->Value();
            const QString numero = [](const QVariant& v) { return QString::number(num(v), 'g', 15); }(daConta);
            if (!daConta.isNull() && num(daConta) > dias) {
                Application.MessageBox(u8("A forma de pagamento nao será gravada!") + "\n" +
                                           u8("Para a conta contabil ") + QString::number(num(conta), 'g', 15) +
                                           u8(" a data informada deverá ser maior que ") + numero +
                                           u8(" dias! Por favor, verifique a configuração nos Parametros Financeiros, "
                                              "Guia Vencimentos!"),
                                       d_.Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
            if (daConta.isNull() && !padrao.isNull() && num(padrao) > dias) {
                Application.MessageBox(u8("A forma de pagamento nao será gravada!") + "\n" +
                                           u8("A data informada deverá ser maior que ") +
                                           QString::number(num(padrao), 'g', 15) +
                                           u8(" dias! Por favor, verifique a configuração nos Parametros Financeiros, "
                                              "Guia Vencimentos! "),
                                       d_.Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
        }
    }
    // 7. The negotiated minimum term.
    TQuery* pc = F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr;
    // Repeated here because a code typed into the grid does not pass through the filtered search.
    // With 30 days negotiated, a term of 28 is refused and one of 30 is accepted.
    const double prazo = num(ordem("DIAS_PRAZO_NEGOCIADO"));
    if (pc && pc->Active() && !pc->IsEmpty() && pc->FieldByName("VALIDAR_COTA_OC")->AsFloat() == 2 &&
        pc->FieldByName("INFORMAR_PRECO_TABELA_OC")->AsFloat() == 1 && prazo > 0 && prazo > dias) {
        MessageDlg(u8("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui ") +
                       QString::number(dias, 'g', 15) + u8(" dias de prazo e o Prazo Mínimo negociado é de ") +
                       QString::number(prazo, 'g', 15) + u8(" dias"),
                   mtWarning, mbOK);
        Abort();
    }
    // Runs last, while the row is still editable, so that the stored instalment matches the final
    // share and date.
    AtualizaCaixaDisponivel();
}

// Sends the posted row to the table at once, so the cache does not hold changes from one post to
// the next.
void FormasPagamentoOrdem::Q_Forma_PagamentoAfterPost(TDataSet*) {
    TQuery* q = d_.Q_Forma_Pagamento;
    // A row with neither term nor share is discarded instead of being stored.
    if (campo("Código").isNull() && campo("Percentual").isNull()) {
        q->CancelUpdates();
    } else {
        TDatabase* db = q->Database();
        // Only a transaction started here is committed or rolled back here; one already open is
        // left to whoever began it.
        const bool proprio = !db->InTransaction();
        if (proprio) db->StartTransaction();
        try {
            q->ApplyUpdates();
            if (proprio) db->Commit();
        } catch (...) {
            if (proprio) db->Rollback();
            // The failed change is dropped and the stored rows are reloaded before the error goes
            // on, so the grid does not show data that was not saved.
            q->CancelUpdates();
            abre();
            throw;
        }
        q->CommitUpdates();
    }
    abre();
}

// Fills the available cash, the instalment and the status of the row being edited, and does
// nothing outside editing. The cash is that of the company on the due date, and a null result
// counts as 0.
void FormasPagamentoOrdem::AtualizaCaixaDisponivel() {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!editando(q)) return;
    const QVariant caixa = q->session().scalar(
        "SELECT NVL(CAIXA_DISPONIVEL, 0) FROM KARVO_PEC.ALCADA_COMPRA_DIARIA WHERE CODIGO_EMPRESA = :E "
        "AND TRUNC(DATA) = TRUNC(:D)",
        {{"E", empresaLinha()}, {"D", campo("Data")}});
    q->FieldByName("CAIXA_DISPONIVEL")->setValue(num(caixa));
    // An order of 1000.00 with a share of 33.3333 gives 333.333, stored as 333.33. Cash of 333.33
    // is then "OK" and 333.32 is "Excedido"; comparing whole cents keeps binary fractions from
    // upsetting the equal case.
    const double parcela = centavos(num(ordem("Valor Total")) * num(campo("Percentual")) / 100.0);
    q->FieldByName("VALOR_PARCELA")->setValue(parcela);
    q->FieldByName("STATUS_CX")->setValue(qRound64(num(caixa) * 100) >= qRound64(parcela * 100) ? "OK" : "Excedido");
}

// Recalculates the stored instalments from the order's current total: at a share of 40, a total
// going from 1000 to 1200 moves the instalment from 400 to 480. The rows are updated directly in
// the table, so the checks of BeforePost do not run, and the cash is written back as loaded,
// without a new lookup.
void FormasPagamentoOrdem::AtualizaParcelasFormaPagamento() {
    TQuery* q = d_.Q_Forma_Pagamento;
    if (!q->Active()) abre();
    hostdb::Session& s = q->session();
    const double total = num(ordem("Valor Total"));
    q->DisableControls();
    // Turns the grid's refresh back on at any exit, including an exception. It is destroyed after
    // the final abre, so the grid does not follow the loop or the reopening.
    struct Libera {
        TQuery* q;
        ~Libera() { q->EnableControls(); }
    } libera{q};
    TDatabase* db = q->Database();
    const bool proprio = !db->InTransaction();
    if (proprio) db->StartTransaction();
    try {
        for (q->First(); !q->Eof(); q->Next())
            s.execute(
                "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET VALOR_PARCELA = :V, CAIXA_DISPONIVEL = :C "
                "WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :K AND ID_ORDEM_COMPRA_GADO = :O",
                {{"V", centavos(total * num(campo("Percentual")) / 100.0)},
                 {"C", num(campo("CAIXA_DISPONIVEL"))},
                 {"K", campo("ID_FORMA_PAGAMEN_ORDEM_COMPRA")},
                 {"O", ordem("ID_ORDEM_COMPRA_GADO")}});
        if (proprio) db->Commit();
    } catch (...) {
        if (proprio) db->Rollback();
        throw;
    }
    // The updates went past the dataset, so it has to be reopened to show the new values.
    abre();
}

// The columns are adjusted in both cases, so that they also disappear when the authority is off.
// The editing rights are touched only when it is on: items and payment forms then open for an
// order in state "PE" and are locked in any other.
void FormasPagamentoOrdem::AtivaAlcadaCompra() {
    aplicaColunas();
    if (!alcada()) return;
    const bool pendente = ordem("Situação").toString() == QLatin1String("PE");
    d_.DBGrid13->setReadOnly(!pendente);
    d_.formaPagamentoEditavel = pendente;
    d_.view_FormaPagamento->setReadOnly(!pendente);
    d_.valorNegociadoEditavel = pendente;
    // A button without a click handler stays disabled even in state "PE".
    for (TSpeedButton* b : {d_.SpeedButton6, d_.SpeedButton13, d_.SpeedButton11, d_.cxButtonAlteraPrecoNegociado,
                            d_.SpeedButton15, d_.SpeedButton16})
        b->setEnabled(pendente && bool(b->OnClick));
}

// Company and date have to be set before B_LocalizaClick, which is called so that the search has
// run when the window appears. The custom deleter releases the form through Free, also when an
// exception leaves this method.
void FormasPagamentoOrdem::btnDisponibilidadeCaixaClick(QObject*) {
    std::unique_ptr<TF_DisponibilidadeCaixaDetalhe, void (*)(TF_DisponibilidadeCaixaDetalhe*)> f(
        TForm::Create<TF_DisponibilidadeCaixaDetalhe>(&d_), [](TF_DisponibilidadeCaixaDetalhe* x) { x->Free(); });
    f->vCodigoEmpresa = num(ordem("Empresa"));
    // The due date is read only when there is a current payment row; otherwise the window's own
    // start date is left as it is.
    const QVariant data = d_.Q_Forma_Pagamento->Active() && !d_.Q_Forma_Pagamento->IsEmpty() ? campo("Data")
                                                                                             : QVariant();
    if (!data.isNull()) f->cxDatalInicioVigencia->setDate(data.toDate());
    f->B_LocalizaClick(f.get());
    f->ShowModal();
}

}  // namespace purchase

// Forwards the form's call to the payment object, and does nothing when that object has not been
// created for this form.
void TF_OrdemCompraDetalhe::AtivaAlcadaCompra() {
    if (auto* f = purchase::FormasPagamentoOrdem::de(*this)) f->AtivaAlcadaCompra();
}
