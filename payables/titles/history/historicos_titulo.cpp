/*
 * Fills four read-only history tabs of the title editor: cancelled electronic payments, advance
 * titles used as payment, cancelled settlements and approvals. The constructor takes over tabs
 * that already exist on PageControl1, so it must run after the editor has created them, and gives
 * each one a grid over its own query. The opening methods then rerun those queries with the key of
 * the editor's current row, and some also decide whether a tab is shown. Nothing here writes to
 * the database.
 */
#include "payables/titles/history/historicos_titulo.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <span>

namespace {

// The DECODE has no default, so any other RETORNO code comes out empty. The modality is a left
// join, which keeps cancellations that have none, while a row without its payment is dropped. The
// id settles the order of cancellations with the same date.
constexpr const char* kCancelamentoPagFor = R"(SELECT /*PRG #4044*/
       H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, H.ID_TITULO_PAGAR_MODALIDADE,
       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado') RETORNO,
       H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO, M.MODALIDADE_PAGAMENTO, H.DATA_BAIXA
  FROM KARVO_FIN.HISTORICO_CANCELAMENTO_PAGFOR H
  JOIN KARVO_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO
  LEFT JOIN KARVO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE
 ORDER BY H.DATA_CANCELAMENTO DESC, H.ID_HIST_CANCELAMENTO_PAGFOR DESC)";

// The window sum repeats the grand total on each row: payments of 100 and 250 both carry
// TOTAL_PAGO 350. The total field can therefore read it from whichever row is current, with no
// second query.
constexpr const char* kTitulosAdiantamento = R"(SELECT /*PRG #4044*/
       A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR,
       F.RAZAO_SOCIAL, P.VALOR_PAGO, SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM KARVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P
  JOIN KARVO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO
  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
 WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE
 ORDER BY P.ID_PAGAMENTO_TIT_COM_ADIANT)";

// ID_DOCUMENTO is matched together with TIPO 'P'; by the number alone, rows of another TIPO with
// the same number would match too.
constexpr const char* kHistoricoCancelamento = R"(SELECT /*PRG #4044*/ DATA_CRIACAO, DATA, USUARIO, VALOR
  FROM KARVO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA
 WHERE TIPO = 'P' AND ID_DOCUMENTO = :CHAVE
 ORDER BY DATA_CRIACAO DESC)";

// Puts the title's creation in front of its approval steps: ORDEM 1 sorts before 2, whatever the
// dates. An unlisted or null approval type reads 'Pendente'. An existing title yields at least its
// creation row, so an empty result cannot be used to tell that there were no approvals.
constexpr const char* kHistoricoAprovacao = R"(SELECT /*PRG #4044*/ TIPO, DESCRICAO_TIPO, USUARIO, DATA
  FROM (SELECT 1 ORDEM, 0 ID_TITULO_PAGAR_APROVACAO, 'C' TIPO, 'Criação' DESCRICAO_TIPO, T.USUARIO_CRIACAO USUARIO,
               T.DATA_CRIACAO DATA
          FROM KARVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
        UNION ALL
        SELECT 2, A.ID_TITULO_PAGAR_APROVACAO, A.TIPO,
               DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),
               A.USUARIO, A.DATA
          FROM KARVO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :CHAVE) H
 ORDER BY ORDEM, ID_TITULO_PAGAR_APROVACAO, DATA)";

// MAX without GROUP BY returns exactly one row. A null or 0 company takes in all companies and so
// the highest count: with counts of null and 3, the null becomes 1 and the result is 3.
constexpr const char* kParametros = R"(SELECT /*PRG #4044*/ MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA
  FROM KARVO_FIN.PARAMETROS
 WHERE CODIGO_EMPRESA = :EMPRESA OR NVL(:EMPRESA, 0) = 0)";

// Creates a closed query owned by dono. The text is converted from UTF-8 because some of the SQL
// holds accented literals that end up on screen.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// The data source is owned by the page, as the grid is, so both last as long as the tab.
TDBGrid* grade(TTabSheet* pagina, const char* nome, TQuery* q, std::span<const fw::GridColumn> colunas) {
    auto* ds = new TDataSource(pagina);
    ds->setDataSet(q);
    auto* g = new TDBGrid(pagina);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    g->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect);
    fw::addColumns(g, colunas);
    return g;
}

// Finds a tab by its caption, which is the only link to the pages the editor created. A tab with
// exactly this text must exist, so a caption changed there has to be changed here as well. If two
// tabs share the caption, the later one is taken.
TTabSheet* pagina(TF_Titulo_Pagar_Detalhe& e, const char* nome, const char* titulo) {
    TTabSheet* p = nullptr;
    for (int i = 0; i < e.PageControl1->PageCount(); ++i)
        if (e.PageControl1->Pages(i)->Caption() == QString::fromUtf8(titulo)) p = e.PageControl1->Pages(i);
    p->setObjectName(nome);
    p->setEnabled(true);
    return p;
}

}  // namespace

THistoricosTitulo::THistoricosTitulo(TF_Titulo_Pagar_Detalhe& editor) : QObject(&editor), e_(editor) {
    setObjectName("HistoricosTitulo");
    Q_HistoricoCancelamentoPagFor = consulta(this, "Q_HistoricoCancelamentoPagFor", kCancelamentoPagFor);
    Q_TitulosAdiantamento = consulta(this, "Q_TitulosAdiantamento", kTitulosAdiantamento);
    Q_HistoricoCancelamento = consulta(this, "Q_HistoricoCancelamento", kHistoricoCancelamento);
    Q_HistoricoAprovacao = consulta(this, "Q_HistoricoAprovacao", kHistoricoAprovacao);
    Q_Parametros = consulta(this, "Q_Parametros", kParametros);
    // Sets one format on several fields. FieldByName is used, so each name listed must be a column
    // of that query. The handlers below hold their own copy of this lambda because they run after
    // the constructor has returned.
    const auto datas = [](TDataSet*, std::initializer_list<const char*> c, TQuery* q, const char* formato) {
        for (const char* n : c) q->FieldByName(n)->setDisplayFormat(formato);
    };
    // The payment and settlement dates show the day alone; the cancellation keeps its time, which
    // tells apart several on one day.
    Q_HistoricoCancelamentoPagFor->AfterOpen = [this, datas](TDataSet* d) {
        datas(d, {"DATA_PAGAMENTO", "DATA_BAIXA"}, Q_HistoricoCancelamentoPagFor, "dd/mm/yyyy");
        datas(d, {"DATA_CANCELAMENTO"}, Q_HistoricoCancelamentoPagFor, "dd/mm/yyyy hh:nn:ss");
    };
    Q_TitulosAdiantamento->AfterOpen = [this, datas](TDataSet* d) {
        datas(d, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, Q_TitulosAdiantamento, ",0.00;-,0.00");
        datas(d, {"DATA_BAIXA"}, Q_TitulosAdiantamento, "dd/mm/yyyy");
    };
    Q_HistoricoCancelamento->AfterOpen = [this, datas](TDataSet* d) {
        datas(d, {"VALOR"}, Q_HistoricoCancelamento, ",0.00;-,0.00");
        datas(d, {"DATA_CRIACAO"}, Q_HistoricoCancelamento, "dd/mm/yyyy hh:nn:ss");
        datas(d, {"DATA"}, Q_HistoricoCancelamento, "dd/mm/yyyy");
    };
    Q_HistoricoAprovacao->AfterOpen = [this, datas](TDataSet* d) {
        datas(d, {"DATA"}, Q_HistoricoAprovacao, "dd/mm/yyyy hh:nn:ss");
    };

    TabSheet7 = pagina(e_, "TabSheet7", "Histórico Cancelamento PagFor");
    {
        auto* v = new QVBoxLayout(TabSheet7);
        const fw::GridColumn colunas[] = {{"SEQUENCIAL_PAGAMENTO", {"Pagamento"}, 80},
                                          {"NUMERO_PAGAMENTO", {"Número"}, 70},
                                          {"DATA_PAGAMENTO", {"Data Pagamento"}, 115},
                                          {"ID_TITULO_PAGAR_MODALIDADE", {"Modalidade"}, 80},
                                          {"MODALIDADE_PAGAMENTO", {"Forma"}, 50},
                                          {"RETORNO", {"Retorno"}, 80},
                                          {"USUARIO_CANCELAMENTO", {"Usuário"}, 100},
                                          {"DATA_CANCELAMENTO", {"Cancelamento"}, 140},
                                          {"DATA_BAIXA", {"Baixa"}, 100}};
        DBGrid_CancelamentoPagFor =
            grade(TabSheet7, "DBGrid_CancelamentoPagFor", Q_HistoricoCancelamentoPagFor, colunas);
        v->addWidget(DBGrid_CancelamentoPagFor, 1);
    }
    tabTitulosAdiantamento = pagina(e_, "tabTitulosAdiantamento", "Títulos de Adiantamento");
    {
        auto* v = new QVBoxLayout(tabTitulosAdiantamento);
        const fw::GridColumn colunas[] = {{"SEQUENCIAL_TITULO_PAGAR", {"Chave"}, 70},
                                          {"NUMERO_TITULO", {"Número"}, 110},
                                          {"VALOR", {"Valor"}, 100},
                                          {"DATA_BAIXA", {"Liquidação"}, 90},
                                          {"CODIGO_FORNECEDOR", {"Fornecedor"}, 80},
                                          {"RAZAO_SOCIAL", {"Razão Social"}, 240},
                                          {"VALOR_PAGO", {"Valor Pago"}, 100}};
        DBGrid_TitulosAdiantamento =
            grade(tabTitulosAdiantamento, "DBGrid_TitulosAdiantamento", Q_TitulosAdiantamento, colunas);
        v->addWidget(DBGrid_TitulosAdiantamento, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(fw::label(tabTitulosAdiantamento, "Label_TotalPago", "Total Pago"));
        // A second source over the grid's query, so the total follows the same opening and needs
        // no refresh of its own.
        auto* ds = new TDataSource(tabTitulosAdiantamento);
        ds->setDataSet(Q_TitulosAdiantamento);
        DBText_TotalPago = new TDBEdit(tabTitulosAdiantamento);
        DBText_TotalPago->setObjectName("DBText_TotalPago");
        DBText_TotalPago->setDataSource(ds);
        DBText_TotalPago->setDataField("TOTAL_PAGO");
        DBText_TotalPago->setReadOnly(true);
        // Together with the read-only flag this makes the field display only: neither a click nor
        // Tab puts the focus in it.
        DBText_TotalPago->setFocusPolicy(Qt::NoFocus);
        DBText_TotalPago->setColor(clMenu);
        DBText_TotalPago->setAlignment(Qt::AlignRight);
        DBText_TotalPago->setFixedWidth(120);
        h->addWidget(DBText_TotalPago);
        v->addLayout(h);
    }
    tbHistoricoCancelamentoBaixa = pagina(e_, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    {
        auto* v = new QVBoxLayout(tbHistoricoCancelamentoBaixa);
        const fw::GridColumn colunas[] = {{"DATA_CRIACAO", {"Cancelamento"}, 140},
                                          {"USUARIO", {"Usuário"}, 120},
                                          {"DATA", {"Baixa"}, 100},
                                          {"VALOR", {"Valor"}, 110}};
        DBGrid_HistoricoCancelamento =
            grade(tbHistoricoCancelamentoBaixa, "DBGrid_HistoricoCancelamento", Q_HistoricoCancelamento, colunas);
        v->addWidget(DBGrid_HistoricoCancelamento, 1);
    }
    tbsHistoricoAprovacao = pagina(e_, "tbsHistoricoAprovacao", "Histórico Aprovação");
    {
        auto* v = new QVBoxLayout(tbsHistoricoAprovacao);
        const fw::GridColumn colunas[] = {{"DESCRICAO_TIPO", {"Tipo"}, 120},
                                          {"USUARIO", {"Usuário"}, 120},
                                          {"DATA", {"Data"}, 140}};
        DBGrid_HistoricoAprovacao =
            grade(tbsHistoricoAprovacao, "DBGrid_HistoricoAprovacao", Q_HistoricoAprovacao, colunas);
        v->addWidget(DBGrid_HistoricoAprovacao, 1);
    }
}

// Reruns a query for the title on the editor's current row. The order matters: close, bind, open,
// so the new key takes effect. The query must have a :CHAVE parameter; in kHistoricoAprovacao the
// name occurs twice and is set once.
void THistoricosTitulo::abre(TQuery* q) {
    q->Close();
    q->ParamByName("CHAVE")->setValue(e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
}

// Loads two tabs with different rules for showing them: the cancelled payments need at least one
// row, the approvals depend on the company's configuration.
void THistoricosTitulo::AbreCancelamentoPagForAprovacao() {
    abre(Q_HistoricoCancelamentoPagFor);
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());
    Q_Parametros->Close();
    // Opened by hand and not through abre, since this query is keyed by company and has no :CHAVE.
    Q_Parametros->ParamByName("EMPRESA")->setValue(e_.MainTable->FieldByName("CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
    abre(Q_HistoricoAprovacao);
    // The tab shows only when more than one approval is configured: 1 hides it, 2 shows it. The
    // number of rows cannot decide, because the creation row is there even without approvals.
    tbsHistoricoAprovacao->setTabVisible(Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA")->AsInteger() > 1);
}

// The tab is hidden for a title with no advances, and shown again when the next one opened has
// some.
void THistoricosTitulo::AbreTitulosAdiantamento() {
    abre(Q_TitulosAdiantamento);
    tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento->IsEmpty());
}

// Only refreshes the rows; the tab's visibility is left as it was, even when the result is empty.
void THistoricosTitulo::AbreHistoricoCancelamento() { abre(Q_HistoricoCancelamento); }
