/*
 * Edits one real settlement of the cattle purchase order: owner, ranch, lots, payment forms,
 * occurrences and advances. The dialog has no settlement query of its own: acerto() hands out the
 * parent screen's Q_OutroAcerto, and situacao_outroacerto, exclusao, adiantamento and desconto_pf
 * are shared with that screen. Owner and ranch come first, since the lot search filters by ranch;
 * adicionaLote then turns lot prices into the row's totals and links the lot. Once posted by
 * postaAcerto, the row goes straight back to edit, so later steps can keep writing to it. Steps
 * that touch several tables run in one transaction, joined when one is already open.
 */
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"

#include "billing/list/componentes.h"
#include "billing/real_settlement/acerto_real.h"
#include "billing/real_settlement/detalhe_acerto_forma_pagamento_situacao.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/settlement/occurrences/ocorrencia_catalogo.h"

#include "framework/forms/grid_columns.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <cmath>

TF_ItemFaturamentoDetalheSituacao* F_ItemFaturamentoDetalheSituacao = nullptr;

namespace {

// Null counts as zero throughout this dialog, so an unset lot, flag or amount behaves like 0.
// adicionaLote relies on this to read lot 0 as "no lot".
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A null dataset counts as not being edited, so callers need no test of their own.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

void aviso(const QString& texto) {
    Application.MessageBox(texto, QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
}

// Lots in state 'R' linked to the settlement. The quantity is the sum of the order's received
// items that were penned for that lot, not the quantity stored on the lot. The column aliases are
// used as field names by the grid and by SpeedButton6Click, so they must change together.
const char* const kLotes =
    "SELECT /*3332*/ DISTINCT L.ID_LOTE_ABATE \"Lote\", L.INTEGRAL, O.DATA_ABATE \"Data Abate\",\n"
    "       SUBSTR(KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, A.ID_PROPRIEDADE_RURAL,\n"
    "              L.ID_LOTE_ABATE), 1, 200) \"Espécie(s)\",\n"
    "       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KARVO_PEC.RECEBIMENTO_GADO R, KARVO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "         WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
    "           AND I.ID_ITEM_RECEBIMENTO_GADO IN (SELECT C.ID_ITEM_RECEBIMENTO_GADO FROM KARVO_PEC.LOTE_ABATE_CURRAL C\n"
    "                                               WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) \"Quantidade\"\n"
    "  FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
    " WHERE L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO\n"
    "   AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND AL.ID_ACERTO = :ID_ACERTO\n"
    "   AND L.SITUACAO_LOTE = 'R' AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)\n"
    " ORDER BY 1";

// The lots of the order at the property that a settlement may take.
QString lotesLivres(const QString& colunas) {
    // %1 is the column list and may use the aliases L and O. A whole lot (INTEGRAL = 1) qualifies
    // while no uncancelled settlement holds it; a partial lot (INTEGRAL = 0) qualifies when an
    // uncancelled one already does, so its remainder can be settled. DBEdit2Exit binds :ORDEM and
    // :PROPRIEDADE, while SpeedButton4Click replaces them as text, so the two names must stay as
    // they are.
    return QStringLiteral(
               "SELECT /*3332*/ %1\n"
               "  FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
               " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
               "   AND EXISTS (SELECT 1 FROM KARVO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
               "                  AND R.ID_PROPRIEDADE_RURAL = :PROPRIEDADE)\n"
               "   AND ((L.INTEGRAL = 1 AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE X, KARVO_PEC.ACERTO Y\n"
               "          WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND Y.ID_ACERTO = X.ID_ACERTO AND Y.CANCELADO = 0))\n"
               "     OR (L.INTEGRAL = 0 AND EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE X, KARVO_PEC.ACERTO Y\n"
               "          WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND Y.ID_ACERTO = X.ID_ACERTO AND Y.CANCELADO = 0)))\n"
               "   AND L.SITUACAO_LOTE = 'R' AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)")
        .arg(colunas);
}

// VALOR is stored net; the gross is worked back from it by adding the advance and taking off the
// occurrences. With VALOR 900, advance 100 and occurrences 50, VALOR_BRUTO is 950. The filter on
// situation 'R' matches the value AfterInsert gives to new rows.
const char* const kFormaPagamento =
    "SELECT /*3332*/ P.ID_ACERTO_FORMA_PAGAMENTO, P.ID_ACERTO, P.CODIGO_FORMA_PAGAMENTO, F.DESCRICAO \"Forma Pagamento\",\n"
    "       P.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_ESPECIE \"Especie Titulo\", T.DESCRICAO \"Descrição Espécie Titulo\",\n"
    "       P.DATA, P.PERCENTAGEM, P.SEQUENCIAL_TITULO_PAGAR, P.CODIGO_EMPENHO, G.DESCRICAO \"Empenho\",\n"
    "       P.SITUACAO_PAGAMENTO, F.DIAS,\n"
    "       P.VALOR + NVL(P.VALOR_ADIANTAMENTO, 0) - NVL(P.VALOR_OCORRENCIA, 0) VALOR_BRUTO,\n"
    "       NVL(P.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO, NVL(P.VALOR_OCORRENCIA, 0) VALOR_OCORRENCIA, P.VALOR\n"
    "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P\n"
    " INNER JOIN KARVO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO\n"
    " INNER JOIN KARVO_FIN.ESPECIE_TITULO T ON T.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO\n"
    " INNER JOIN KARVO_GER.EMPENHO G ON G.CODIGO_EMPENHO = P.CODIGO_EMPENHO\n"
    " WHERE P.ID_ACERTO = :ID_ACERTO AND P.SITUACAO_PAGAMENTO = 'R'\n"
    " ORDER BY P.ID_ACERTO_FORMA_PAGAMENTO";

// The outer join keeps occurrences whose code is not in the catalogue. DECODE shows any type other
// than 'D', a null one included, as a credit.
const char* const kOcorrencias =
    "SELECT /*3331*/ O.ID_OCORRENCIA_ACERTO, O.ID_ACERTO, O.DATA, O.CODIGO_OCORRENCIA, C.DESCRICAO,\n"
    "       DECODE(C.TIPO, 'D', 'Débito', 'Crédito') DESCRICAO_TIPO, C.TIPO, O.OBSERVACAO, O.VALOR\n"
    "  FROM KARVO_PEC.OCORRENCIA_ACERTO O, KARVO_PEC.OCORRENCIA C\n"
    " WHERE C.CODIGO_OCORRENCIA(+) = O.CODIGO_OCORRENCIA AND O.ID_ACERTO = :ID_ACERTO\n"
    " ORDER BY O.ID_OCORRENCIA_ACERTO";

// An advance tied to a payable title is shown as 'FINANCEIRO'; otherwise its type comes from the
// purchase advance. Both joins are outer, so an advance lacking an account or a purchase advance
// is still listed, and still counts for temAdiantamentos.
const char* const kAdiantamentos =
    "SELECT /*3332*/ N.ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
    "       DECODE(N.CODIGO_EMPENHO, NULL, '', LPAD(N.CODIGO_EMPENHO, 8, '0') || '-' || G.DESCRICAO) EMPENHO,\n"
    "       N.VALOR, DECODE(N.SEQUENCIAL_TITULO_PAGAR, NULL, AC.TIPO, 'FINANCEIRO') TIPO,\n"
    "       N.SEQUENCIAL_TITULO_PAGAR, N.ID_ACERTO\n"
    "  FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA N, KARVO_GER.EMPENHO G, KARVO_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
    " WHERE G.CODIGO_EMPENHO(+) = N.CODIGO_EMPENHO\n"
    "   AND AC.ID_ADIANTAMENTO_COMPRA_GADO(+) = N.ID_ADIANTAMENTO_COMPRA_GADO\n"
    "   AND N.ID_ACERTO = :ID_ACERTO";

using billing::atualizacao;

TDataSource* emGrade(QObject* owner, const char* name, TQuery* q, TDBGrid* grid) {
    TDataSource* s = billing::fonte(owner, name, q);
    grid->setDataSource(s);
    return s;
}

// Names the dataset does not have are skipped silently, so a misspelt column just goes
// unformatted.
void formata(TDataSet* d, const char* formato, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat(QString::fromUtf8(formato));
}

}  // namespace

// Builds the queries, grids and handlers on top of the base dialog's widgets, then hides what does
// not apply. Nothing is opened here: the parameters depend on the settlement row and are set when
// the queries are reopened in FormShow.
TF_ItemFaturamentoDetalheSituacao::TF_ItemFaturamentoDetalheSituacao(QWidget* owner)
    : TCF_ItemFaturamentoDetalhe(owner) {
    setObjectName("F_ItemFaturamentoDetalheSituacao");
    setCaption("Detalhes do Acerto");
    // The edits are bound directly to the parent screen's row, so what is typed here changes the
    // list's dataset, not a copy.
    if (TF_FaturamentoDetalheSituacao* t = tela()) DS_Acerto->setDataSet(t->Q_OutroAcerto);

    Q_LotesAbatidos = billing::consulta(this, "Q_LotesAbatidos", QString::fromUtf8(kLotes));
    DS_LotesAbatidos = emGrade(this, "DS_LotesAbatidos", Q_LotesAbatidos, DBGrid_Lotes);
    Q_LotesAbatidos->AfterOpen = [](TDataSet* d) { formata(d, "##,###", {"Quantidade"}); };
    const fw::GridColumn lotes[] = {{"Lote", {"Lote"}, 70},
                                    {"Data Abate", {"Data Abate"}, 90},
                                    {"Espécie(s)", {"Espécie(s)"}, 260},
                                    {"Quantidade", {"Quantidade"}, 90}};
    DBGrid_Lotes->Columns.Clear();
    fw::addColumns(DBGrid_Lotes, lotes);

    Q_FormaPagamento = billing::consulta(this, "Q_FormaPagamento", QString::fromUtf8(kFormaPagamento));
    // Changes stay in the cache until they are applied through Upd_FormaPagamento. The query joins
    // four tables and computes columns, so the update object's statements name what is really
    // written.
    Q_FormaPagamento->setCachedUpdates(true);
    DS_FormaPagamento = emGrade(this, "DS_FormaPagamento", Q_FormaPagamento, DBGrid_Pagamento);
    // The computed VALOR_BRUTO and the joined descriptions are absent from these statements, and
    // so are the advance and occurrence amounts: editing them in the dataset would store nothing.
    // The OLD_ parameter carries the key as it was read.
    Upd_FormaPagamento = atualizacao(
        this, "Upd_FormaPagamento", Q_FormaPagamento,
        "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
        "    SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
        "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
        "    :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)",
        "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
        "    SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM,\n"
        "    VALOR = :VALOR, CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
        " WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO",
        "DELETE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    // The scroll handler is also called on open so that the column layout suits the first row, or
    // an empty list, from the start.
    Q_FormaPagamento->AfterOpen = [this](TDataSet* d) {
        formata(d, "##,###,##0.00", {"PERCENTAGEM", "VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA"});
        Q_FormaPagamentoAfterScroll(d);
    };
    Q_FormaPagamento->AfterScroll = [this](TDataSet* d) { Q_FormaPagamentoAfterScroll(d); };
    // The key is drawn from the sequence at insert, so the row has its identity before it is
    // applied. Without situation 'R' the row would be stored but would not return when
    // kFormaPagamento is reopened.
    Q_FormaPagamento->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        d->FieldByName("ID_ACERTO")->setValue(idAcerto());
        d->FieldByName("SITUACAO_PAGAMENTO")->setValue("R");
    };
    const fw::GridColumn pagamentos[] = {
        {"Forma Pagamento", {"Forma"}, 120},       {"Descrição Espécie Titulo", {"Espécie"}, 200},
        {"PERCENTAGEM", {"Porcentagem"}, 100},     {"DATA", {"Vencimento"}, 100},
        {"VALOR_BRUTO", {"Valor Total"}, 70},      {"VALOR_ADIANTAMENTO", {"Adiantamento"}, 80},
        {"VALOR_OCORRENCIA", {"Ocorrências"}, 82}, {"VALOR", {"Valor Líquido"}, 130}};
    DBGrid_Pagamento->Columns.Clear();
    fw::addColumns(DBGrid_Pagamento, pagamentos);

    Q_OcorrenciaAcerto = billing::consulta(this, "Q_OcorrenciaAcerto", QString::fromUtf8(kOcorrencias));
    Q_OcorrenciaAcerto->setCachedUpdates(true);
    DS_OcorrenciaAcerto = emGrade(this, "DS_OcorrenciaAcerto", Q_OcorrenciaAcerto, DBGrid_Ocorrencias);
    UPD_OcorrenciaAcerto = atualizacao(
        this, "UPD_OcorrenciaAcerto", Q_OcorrenciaAcerto,
        "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, CODIGO_OCORRENCIA, OBSERVACAO, VALOR)\n"
        "VALUES (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, :DATA, :CODIGO_OCORRENCIA, :OBSERVACAO, :VALOR)",
        "UPDATE KARVO_PEC.OCORRENCIA_ACERTO SET ID_OCORRENCIA_ACERTO = :ID_OCORRENCIA_ACERTO, ID_ACERTO = :ID_ACERTO,\n"
        "    DATA = :DATA, CODIGO_OCORRENCIA = :CODIGO_OCORRENCIA, OBSERVACAO = :OBSERVACAO, VALOR = :VALOR\n"
        " WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO",
        "DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO");
    // The mask keeps its slashes in the edited text, which is why BeforePost strips them before
    // testing whether the date is blank.
    Q_OcorrenciaAcerto->AfterOpen = [](TDataSet* d) {
        formata(d, "##,###,##0.00", {"VALOR"});
        if (TField* f = d->FindField("DATA")) f->setEditMask("!99/99/9999;1;_");
    };
    Q_OcorrenciaAcerto->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_OCORRENCIA_ACERTO")->setValue(ProximaSequencia("Karvo_Pec.Sq_ocorrencia_acerto"));
        d->FieldByName("ID_ACERTO")->setValue(idAcerto());
    };
    // The two handlers work as a pair: BeforePost refuses or completes the row, and AfterPost
    // writes it to the database at once. Posting an occurrence is therefore a stored change, not
    // one held until the dialog closes.
    Q_OcorrenciaAcerto->BeforePost = [this](TDataSet* d) { Q_OcorrenciaAcertoBeforePost(d); };
    Q_OcorrenciaAcerto->AfterPost = [this](TDataSet* d) { Q_OcorrenciaAcertoAfterPost(d); };
    const fw::GridColumn ocorrencias[] = {
        {"DATA", {"Data"}, 90}, {"CODIGO_OCORRENCIA", {"Código"}, 70}, {"DESCRICAO", {"Descrição"}, 200},
        {"TIPO", {"Tipo"}, 50}, {"OBSERVACAO", {"Observação"}, 240},   {"VALOR", {"Valor"}, 100}};
    DBGrid_Ocorrencias->Columns.Clear();
    fw::addColumns(DBGrid_Ocorrencias, ocorrencias);
    // These two columns come from the catalogue; Q_OcorrenciaAcertoBeforePost fills them from the
    // code, so typing in them would be overwritten.
    for (int i = 0; i < DBGrid_Ocorrencias->Columns.Count(); ++i) {
        TColumn* c = DBGrid_Ocorrencias->Columns[i];
        if (c->FieldName() == "DESCRICAO" || c->FieldName() == "TIPO") c->setReadOnly(true);
    }
    DBGrid_Ocorrencias->setReadOnly(false);

    Q_AdiantamentosNotaEntrada = billing::consulta(this, "Q_AdiantamentosNotaEntrada",
                                                   QString::fromUtf8(kAdiantamentos));
    DS_AdiantamentosNotaEntrada = emGrade(this, "DS_AdiantamentosNotaEntrada", Q_AdiantamentosNotaEntrada,
                                          DBGrid_Adiantamentos);
    Q_AdiantamentosNotaEntrada->AfterOpen = [](TDataSet* d) { formata(d, "##,###,##0.00", {"VALOR"}); };
    const fw::GridColumn adiantamentos[] = {
        {"TIPO", {"Tipo"}, 110}, {"EMPENHO", {"Conta Contábil"}, 260}, {"VALOR", {"Valor"}, 100}};
    DBGrid_Adiantamentos->Columns.Clear();
    fw::addColumns(DBGrid_Adiantamentos, adiantamentos);

    // What a real settlement has not: legal-person notes, returns, producer
    // notes, funds and the cash availability; the editor's own commands.
    for (QWidget* w : std::initializer_list<QWidget*>{
             GroupBox_NotasPJ, B_Novo, B_Grava, btnDisponibilidadeCaixa, B_CalcularTFSA, btnFundepec, Label_Aliquota,
             Label_Percentual, Label_Ressarcimento, DBEdit_Ressarcimento, DBEditAliquotaFundeinfra})
        w->hide();
    for (TTabSheet* t : {TS_Devolucoes, TS_DocumentosReferenciados}) t->setTabVisible(false);
    PageControl2->setActivePage(TS_LotesAbatidos);
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    // The totals of a real settlement: what its row holds.
    for (const auto& [rotulo, campo] : LinhasTotais) {
        // The net line is pointed at the stored VALOR_LIQUIDO. Besides it, just the origin ICMS,
        // Funrural and advance lines remain visible; the label and its field are hidden together.
        const QString f = campo->DataField();
        if (f == "VALOR_LIQUIDO_TELA")
            campo->setDataField("VALOR_LIQUIDO");
        else if (f != "ICMS_ORIGEM" && f != "VALOR_FUNRURAL" && f != "VALOR_ADIANTAMENTO") {
            rotulo->hide();
            campo->hide();
        }
    }
    for (const char* nome : {"Label_ValorNegociado", "Label_Retencoes"})
        if (QWidget* w = findChild<QWidget*>(nome)) w->hide();
    // Advances are chosen in the settlement parameters; rancher and ranch by
    // their searches only.
    ligaComandos(this, &TF_ItemFaturamentoDetalheSituacao::PagamentoClick);
    SpeedButton11->OnClick = [this](QObject* s) { SpeedButton11Click(s); };
    SpeedButton11->setCaption(QString::fromUtf8("Altera Ocorrência"));
    DBEdit1->setReadOnly(true);
    DBEdit2->setReadOnly(true);
}

// Gives null when the parent is another kind of widget. The dialog must be created with the
// settlement screen as its owner for nearly everything else to work.
TF_FaturamentoDetalheSituacao* TF_ItemFaturamentoDetalheSituacao::tela() const {
    return qobject_cast<TF_FaturamentoDetalheSituacao*>(parent());
}

// Turns a missing parent screen into an exception instead of a null pointer. Methods that use the
// settlement row go through here.
TQuery* TF_ItemFaturamentoDetalheSituacao::acerto() const {
    TF_FaturamentoDetalheSituacao* t = tela();
    if (!t) throw std::runtime_error("Detalhes do Acerto sem a tela de acertos");
    return t->Q_OutroAcerto;
}

QVariant TF_ItemFaturamentoDetalheSituacao::idAcerto() const { return acerto()->FieldByName("ID_ACERTO")->Value(); }

// A null ENCERRADO reads as 0, so the settlement counts as open.
bool TF_ItemFaturamentoDetalheSituacao::encerrado() const {
    return num(acerto()->FieldByName("ENCERRADO")->Value()) == 1;
}

// True until the first postaAcerto, which leaves the row in edit. Callers use it to post a new
// settlement before giving it child rows, and to limit the automatic choices to new ones.
bool TF_ItemFaturamentoDetalheSituacao::inserindo() const { return acerto()->State() == dsInsert; }

// Under the default rounding mode, nearbyint takes exact halves to the even neighbour:
// Redonda(0.125, 2) goes through 12.5 to 12 and gives 0.12, while 0.375 gives 0.38. Amounts
// written to the row pass through this, so replacing it with a round-half-up function would change
// cents.
double TF_ItemFaturamentoDetalheSituacao::Redonda(double VR, int casas) {
    return std::nearbyint(std::pow(10.0, casas) * VR) / std::pow(10.0, casas);
}

// The parent query must already stand on the settlement, or be inserting it, because the count is
// bound to its ID_ACERTO. lotesNaCriacao keeps the number of lots found here and is not raised as
// lots are added; adicionaLote uses it to decide whether desconto_pf is deducted. The screen's
// conta_lotes starts equal but does grow.
void TF_ItemFaturamentoDetalheSituacao::FormCreate(QObject* Sender) {
    TCF_ItemFaturamentoDetalhe::FormCreate(Sender);
    lotesNaCriacao = num(acerto()->session().scalar(
        "SELECT COUNT(DISTINCT L.ID_LOTE_ABATE) FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE L\n"
        " WHERE L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND AL.ID_ACERTO = :A AND L.SITUACAO_LOTE = 'R'",
        {{"A", idAcerto()}}));
    if (TF_FaturamentoDetalheSituacao* t = tela()) t->conta_lotes = lotesNaCriacao;
}

// The query is closed and opened again because a new parameter value has no effect on rows already
// fetched. The same pattern serves the payments, occurrences and advances.
void TF_ItemFaturamentoDetalheSituacao::AtivaQuery() {
    Q_LotesAbatidos->Close();
    Q_LotesAbatidos->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_LotesAbatidos->Open();
}

void TF_ItemFaturamentoDetalheSituacao::ReabrePagamentos() {
    Q_FormaPagamento->Close();
    Q_FormaPagamento->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_FormaPagamento->Open();
}

void TF_ItemFaturamentoDetalheSituacao::ReabreOcorrencias() {
    Q_OcorrenciaAcerto->Close();
    Q_OcorrenciaAcerto->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_OcorrenciaAcerto->Open();
}

// Besides answering, this reloads the advances grid from the database. FormShow and
// SpeedButton8Click call it for that effect alone and ignore the result.
bool TF_ItemFaturamentoDetalheSituacao::temAdiantamentos() {
    Q_AdiantamentosNotaEntrada->Close();
    Q_AdiantamentosNotaEntrada->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_AdiantamentosNotaEntrada->Open();
    return !Q_AdiantamentosNotaEntrada->IsEmpty();
}

// Loads the settlement's child lists, sets the running totals, enables commands by whether the
// settlement is closed, and for a new one tries to fill in owner, ranch and lot.
void TF_ItemFaturamentoDetalheSituacao::FormShow(QObject* Sender) {
    TCF_ItemFaturamentoDetalhe::FormShow(Sender);
    setCaption("Detalhes do Acerto");
    SpeedButton11->setCaption(QString::fromUtf8("Altera Ocorrência"));
    TF_FaturamentoDetalheSituacao* t = tela();
    TQuery* a = acerto();
    temAdiantamentos();
    ReabreOcorrencias();
    // The running totals start at zero for a new settlement and at the stored amounts for an
    // existing one, so adicionaLote can simply add to them. With VALOR_BRUTO 10000 stored, a lot
    // worth 2500 takes subtotal to 12500.
    if (inserindo()) {
        valor_bruto = subtotal = adiantamento = total_liquido = 0;
        t->exclusao = 0;
    } else {
        subtotal = num(a->FieldByName("VALOR_BRUTO")->Value());
        total_liquido = num(a->FieldByName("VALOR_LIQUIDO")->Value());
        t->desconto_pf = num(a->FieldByName("VALOR_DESPESAS")->Value());
    }
    AtivaQuery();
    ReabrePagamentos();
    // A closed settlement can still be looked at, but the commands that change lots, payments,
    // occurrences, advances, owner or ranch are disabled.
    const bool aberto = !encerrado();
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton4, SpeedButton6, B_IncluiPagamento, B_AlteraPagamento,
                                         B_ExcluiPagamento, SpeedButton7, SpeedButton10, SpeedButton11, SpeedButton8})
        w->setEnabled(aberto);
    for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1, Adiciona2, Exclui2}) m->setEnabled(aberto);
    SpeedButton12->setEnabled(aberto);
    SpeedButton9->setEnabled(aberto);
    if (inserindo()) {
        // The only owner with producer notes of the order, and the only ranch
        // of that owner that received its cattle, are taken by themselves.
        hostdb::Session& s = a->session();
        const QVariant ordem = a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
        // Returns a value when the query gives exactly one row, and null for none or several,
        // leaving the choice to the user. DISTINCT in the queries matters here: three notes from
        // one owner make one row, while notes from two owners make two and nothing is chosen.
        auto unico = [&](const char* sql, const hostdb::Params& p) {
            auto q = s.prepare(QString::fromUtf8(sql));
            for (const auto& [n, v] : p) q->bind(n, v);
            q->execute();
            QList<QVariant> r;
            while (q->next()) r << q->value(0);
            return r.size() == 1 ? r.first() : QVariant();
        };
        const QVariant dono = unico(
            "SELECT /*3332*/ DISTINCT E.CODIGO_ENTIDADE FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N, KARVO_VEN.ENTIDADE E,\n"
            "       KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
            " WHERE N.ID_ORDEM_COMPRA_GADO = :O AND E.ID_ENTIDADE = N.ID_ENTIDADE\n"
            "   AND R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = :T",
            {{"O", ordem}, {"T", tipoProprietario()}});
        if (!dono.isNull()) {
            a->FieldByName("CODIGO_ENTIDADE")->setValue(dono);
            DBEdit1Exit(DBEdit1);
        }
        // This must follow the owner's selection, because it filters by the CODIGO_ENTIDADE just
        // written to the row.
        const QVariant fazenda = unico(
            "SELECT /*3332*/ DISTINCT R.ID_PROPRIEDADE_RURAL FROM KARVO_PEC.RECEBIMENTO_GADO R, KARVO_VEN.ENTIDADE E\n"
            " WHERE R.ID_ORDEM_COMPRA_GADO = :O AND E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO\n"
            "   AND E.CODIGO_ENTIDADE = :C AND R.ID_PROPRIEDADE_RURAL IS NOT NULL",
            {{"O", ordem}, {"C", num(a->FieldByName("CODIGO_ENTIDADE")->Value())}});
        if (!fazenda.isNull()) {
            a->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(fazenda);
            DBEdit2Exit(DBEdit2);
        }
    }
    // Refreshes the owner's and ranch's names for existing settlements as well. If the earlier
    // DBEdit2Exit already added the single free lot, the row was posted and is now in edit, so
    // this second call does not add it again.
    DBEdit1Exit(DBEdit1);
    DBEdit2Exit(DBEdit2);
}

// When the order has producer notes, the owner and ranch searches are narrowed to those named in
// them; without notes, every candidate of the right kind is offered.
bool TF_ItemFaturamentoDetalheSituacao::temNotasProdutor() const {
    return num(acerto()->session().scalar(
               "SELECT /*3332*/ COUNT(*) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O",
               {{"O", acerto()->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()}})) > 0;
}

// Relationships refer to the type by its id, not its code, so code 5 is translated here. The
// result is null when no such type exists.
QVariant TF_ItemFaturamentoDetalheSituacao::tipoProprietario() const {
    return acerto()->session().scalar(
        "SELECT /*3332*/ ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 5");
}

// The search takes finished SQL text, so the ids are written into it instead of bound. They pass
// through qlonglong because a double such as 1234567 would otherwise be printed as 1.23457e+06.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton12Click(QObject*) {
    TQuery* a = acerto();
    DBEdit1->setFocus();
    const QString ordem = QString::number(qlonglong(num(a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value())));
    const QString tipo = QString::number(qlonglong(num(tipoProprietario())));
    QString sql = QString::fromUtf8(
                      "SELECT /*3332*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                      "  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
                      " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = %1")
                      .arg(tipo);
    if (temNotasProdutor())
        sql +=
            QStringLiteral(
                "\n   AND EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ENTIDADE = E.ID_ENTIDADE\n"
                "                  AND N.ID_ORDEM_COMPRA_GADO = %1)")
                .arg(ordem);
    const QVariant codigo = fw::pesquisaGlobal5(this, sql, 1, 2, 3);
    // A null result leaves the settlement untouched. The row is put in edit only after a choice
    // was made.
    if (codigo.isNull()) return;
    if (!editando(a)) a->Edit();
    a->FieldByName("CODIGO_ENTIDADE")->setValue(codigo);
    DBEdit1Exit(DBEdit1);
}

// Copies the name belonging to the owner code into the row. With code 0 or null it returns early
// and leaves the current name as it is.
void TF_ItemFaturamentoDetalheSituacao::DBEdit1Exit(QObject*) {
    TQuery* a = acerto();
    const double codigo = num(a->FieldByName("CODIGO_ENTIDADE")->Value());
    if (codigo == 0) return;
    a->FieldByName("PROPRIETARIO")
        ->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QString(), codigo));
}

// Ranches refer to their owner by ID_ENTIDADE while the settlement holds CODIGO_ENTIDADE, hence
// the first lookup. When no entity matches the code, the id becomes 0 and the search looks for
// ranches of entity 0, so the owner should be chosen first.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton9Click(QObject*) {
    TQuery* a = acerto();
    const QVariant entidade = a->session().scalar(
        "SELECT /*3332*/ ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
        {{"C", num(a->FieldByName("CODIGO_ENTIDADE")->Value())}});
    DBEdit2->setFocus();
    const QString id = QString::number(qlonglong(num(entidade)));
    const QString ordem = QString::number(qlonglong(num(a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value())));
    const QString sql =
        temNotasProdutor()
            ? QString::fromUtf8(
                  "SELECT /*3332*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\",\n"
                  "       P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO || DECODE(P.NUMERO, NULL, '', ' ' || P.NUMERO) \"Endereço\",\n       P.FONE \"Telefone\"\n"
                  "  FROM KARVO_PEC.PROPRIEDADE_RURAL P\n"
                  " WHERE P.ID_ENTIDADE = %1 AND EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N\n"
                  "        WHERE N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND N.ID_ORDEM_COMPRA_GADO = %2)")
                  .arg(id, ordem)
            : QString::fromUtf8(
                  "SELECT /*3332*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\",\n"
                  "       P.ENDERECO || DECODE(P.NUMERO, NULL, '', ' ' || P.NUMERO) \"Endereço\",\n       P.FONE \"Telefone\"\n"
                  "  FROM KARVO_PEC.PROPRIEDADE_RURAL P\n"
                  " WHERE P.ID_ENTIDADE = %1")
                  .arg(id);
    const QVariant propriedade = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    if (propriedade.isNull()) return;
    if (!editando(a)) a->Edit();
    a->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(propriedade);
    DBEdit2Exit(DBEdit2);
}

// Posts an occurrence still being edited, so it is not lost with the dialog. That runs the
// BeforePost checks, and an Abort there leaves this method before Action is set. caHide hides the
// dialog without freeing it, leaving its lifetime to whoever created it.
void TF_ItemFaturamentoDetalheSituacao::FormClose(QObject* Sender, TCloseAction& Action) {
    if (editando(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto->Post();
    (void)Sender;
    Action = caHide;
}

void TF_ItemFaturamentoDetalheSituacao::B_SairClick(QObject*) { Close(); }

// Reads the ranch's description and, on a new settlement, adds the lot by itself when exactly one
// is free at that ranch. With two free lots nothing is added and the user picks one through
// SpeedButton4Click. A null ranch is bound as 0.
void TF_ItemFaturamentoDetalheSituacao::DBEdit2Exit(QObject*) {
    TQuery* a = acerto();
    const QVariant propriedade = a->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
    a->FieldByName("DESCRICAO")
        ->setValue(BuscaCampo("KARVO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", QString(),
                              num(propriedade)));
    if (!encerrado()) {
        SpeedButton4->setEnabled(true);
        SpeedButton6->setEnabled(true);
    }
    if (!inserindo()) return;
    auto q = a->session().prepare(lotesLivres("L.ID_LOTE_ABATE"));
    q->bind("ORDEM", a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    q->bind("PROPRIEDADE", num(propriedade));
    q->execute();
    QList<QVariant> livres;
    while (q->next()) livres << q->value(0);
    // The statement is released before adicionaLote, which starts a transaction and runs further
    // statements on the same session.
    q.reset();
    if (livres.size() == 1) adicionaLote(livres.first());
}

// Posts the settlement and reopens it for editing, so that callers can go on setting fields. From
// here on inserindo() is false and the screen's situation is "A"; a caller that needs the previous
// situation must save and restore it, as gravaOcorrencias does.
void TF_ItemFaturamentoDetalheSituacao::postaAcerto() {
    TQuery* a = acerto();
    if (!editando(a)) a->Edit();
    a->Post();
    a->Edit();
    tela()->situacao_outroacerto = "A";
}

// Works in two modes chosen by the screen's exclusao flag. When adding (0), the lot's value joins
// the running totals and the lot is linked. When removing (1), the totals restart from zero with
// the lot passed in, which is already linked, and no link is inserted. Both modes write the totals
// to the row and reload the lot grid.
void TF_ItemFaturamentoDetalheSituacao::adicionaLote(const QVariant& lote) {
    TF_FaturamentoDetalheSituacao* t = tela();
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    const bool removendo = t->exclusao != 0;
    if (removendo) valor_bruto = subtotal = adiantamento = total_liquido = 0;
    // A null lot while adding means nothing was picked, so nothing changes. While removing, the
    // method must go on even without a lot, because the totals still have to be rewritten.
    if (!removendo && lote.isNull()) return;
    t->NumeroLote = num(lote);
    double valor = 0;
    // Price times net weight, divided by 15 when the company buys by '@' and by 1 otherwise, then
    // truncated, not rounded, to cents: a sum of 10000 gives 10000 / 15 = 666.66. A lot with no
    // price rows is worth 0.
    if (num(lote) != 0) {
        const QVariant v = s.scalar(
            "SELECT TRUNC(NVL(SUM(P.VALOR_UNITARIO * P.PESO_LIQUIDO), 0) /\n"
            "       DECODE(KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:EMPRESA), '@', 15, 1), 2)\n"
            "  FROM KARVO_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = :LOTE",
            {{"LOTE", lote}, {"EMPRESA", t->linha("Empresa")}});
        valor = num(v);
    }
    valor_bruto += valor;
    subtotal += valor;
    // The advance is taken over from the screen as a whole; unlike the lot values, it is not
    // accumulated.
    adiantamento = t->adiantamento;
    total_liquido += valor;
    // The order's first purchase advance, the one with the lowest id, decides whether advances are
    // deducted from the net. Without any advance the result is 0 and nothing is deducted.
    const bool deduz = num(s.scalar("SELECT NVL(MIN(DEDUZ_ACERTO_FINAL), 0) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO\n"
                                    " WHERE ID_ADIANTAMENTO_COMPRA_GADO = (SELECT MIN(ID_ADIANTAMENTO_COMPRA_GADO)\n"
                                    "   FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O)",
                                    {{"O", a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()}})) != 0;
    if (deduz) total_liquido -= adiantamento;
    // Applies when the dialog was opened on a settlement with no lots. One that already had lots
    // starts from its stored net amount instead.
    if (lotesNaCriacao == 0) total_liquido -= t->desconto_pf;
    const QString tipo = s.scalar("SELECT TIPO_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                                  {{"C", num(a->FieldByName("CODIGO_ENTIDADE")->Value())}})
                             .toString();
    if (!editando(a)) a->Edit();
    // The entity type decides what the gross holds: 'F' gets the sum of the lots, other types the
    // net. For a first lot of 10000 with a deductible advance of 2000 and desconto_pf 150, the net
    // is 7850, so VALOR_BRUTO is 10000 for 'F' and 7850 otherwise.
    a->FieldByName("VALOR_BRUTO")->setValue(Redonda(tipo == "F" ? subtotal : total_liquido, 2));
    for (const char* c : {"ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL"}) a->FieldByName(c)->setValue(0);
    a->FieldByName("VALOR_ADIANTAMENTO")->setValue(Redonda(adiantamento, 2));
    a->FieldByName("VALOR_LIQUIDO")->setValue(Redonda(total_liquido, 2));
    a->FieldByName("VALOR_DESPESAS")->setValue(Redonda(t->desconto_pf, 2));
    // The row, the lot's integrality and its link are written together.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The settlement is posted before the link is inserted, so that a new settlement's row
        // comes before the ACERTO_LOTE row that refers to it.
        postaAcerto();
        if (num(lote) != 0) {
            auto st = s.prepare(
                "SELECT QUANTIDADE, QUANTIDADE_ACERTO FROM KARVO_PEC.LOTE_ABATE_PRECO\n"
                " WHERE ID_LOTE_ABATE = :L ORDER BY ID_LOTE_ABATE_PRECO");
            st->bind("L", lote);
            st->execute();
            // The lot is whole when its first price row has the full quantity settled: 40 of 40
            // gives 1, while 25 of 40 gives 0. No price row, or a null quantity, also gives 0.
            // lotesLivres reads this flag to decide whether the lot may be taken again.
            const bool integral = st->next() && !st->value(0).isNull() && num(st->value(0)) == num(st->value(1));
            st.reset();
            s.execute("UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = :I WHERE ID_LOTE_ABATE = :L",
                      {{"I", integral ? 1 : 0}, {"L", lote}});
            if (!removendo)
                s.execute(
                    "INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE)\n"
                    "VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :A, :L)",
                    {{"A", idAcerto()}, {"L", lote}});
        }
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // The flag is cleared on failure as well as on success; left at 1, the next lot added
        // would be handled as a removal, restarting the totals and inserting no link.
        t->exclusao = 0;
        throw;
    }
    if (!removendo) t->conta_lotes += 1;
    t->exclusao = 0;
    AtivaQuery();
}

// Lots cannot be changed while the settlement has advances. The check queries the database again,
// so it also sees advances written since the grid was last loaded.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click(QObject*) {
    TF_FaturamentoDetalheSituacao* t = tela();
    if (temAdiantamentos()) {
        aviso(QString::fromUtf8(
            "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto."));
        PageControl1->setActivePage(TS_Adiantamentos);
        t->exclusao = 0;
        return;
    }
    TQuery* a = acerto();
    // Two substitutions follow each other: lotesLivres replaces its own %1 with this column list,
    // and the %1 inside the list is then filled with the ranch id by the outer arg. The named
    // placeholders are replaced as text because the search receives plain SQL.
    const QVariant lote = fw::pesquisaGlobal5(
        this,
        lotesLivres(
            QString::fromUtf8(
                "L.ID_LOTE_ABATE \"Lote\", O.DATA_ABATE \"Data Abate\",\n"
                "       SUBSTR(KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, %1, L.ID_LOTE_ABATE), 1, 200) "
                "\"Especie\", L.QUANTIDADE \"Quantidade\""))
            .arg(qlonglong(num(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value())))
            .replace(":ORDEM", QString::number(qlonglong(num(a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()))))
            .replace(":PROPRIEDADE", QString::number(qlonglong(num(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value())))),
        1, 1, 4);
    adicionaLote(lote);
}

// Unlinks the selected lot and rebuilds the totals in a single transaction. It begins that
// transaction unconditionally, so it must not be called while the session already has one open.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click(QObject*) {
    TF_FaturamentoDetalheSituacao* t = tela();
    if (!Q_LotesAbatidos->Active() || Q_LotesAbatidos->IsEmpty()) return;
    if (temAdiantamentos()) {
        aviso(QString::fromUtf8(
            "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto."));
        PageControl1->setActivePage(TS_Adiantamentos);
        return;
    }
    hostdb::Session& s = acerto()->session();
    const QVariant lote = Q_LotesAbatidos->FieldByName("Lote")->Value();
    // Set just before the work and after the last early return, so it cannot stay behind when
    // nothing is removed. adicionaLote reads it and clears it.
    t->exclusao = 1;
    // The link goes with the totals recomputed from the remaining lot.
    s.begin();
    try {
        s.execute("UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE = :L AND INTEGRAL = 0",
                  {{"L", lote}});
        s.execute("DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A AND ID_LOTE_ABATE = :L",
                  {{"A", idAcerto()}, {"L", lote}});
        // The grid is reloaded between the deletion and the recalculation: the same session sees
        // its own uncommitted delete, so the first row is now a lot that remains. When none is
        // left, 0 is passed and no lot value enters the totals.
        AtivaQuery();
        const QVariant resto = Q_LotesAbatidos->IsEmpty() ? QVariant(0) : Q_LotesAbatidos->FieldByName("Lote")->Value();
        adicionaLote(resto);
        s.commit();
    } catch (...) {
        if (s.inTransaction()) s.rollback();
        t->exclusao = 0;
        // After the rollback the link exists again, so the grid is read once more to show the lot
        // that was not removed.
        AtivaQuery();
        throw;
    }
    ReabreOcorrencias();
    AtivaQuery();
}

// Deletes the settlement's advances after confirmation and rewrites the totals without them.
// Unlike adicionaLote, it does not use the running totals but sums the price rows of all linked
// lots in the database.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton8Click(QObject*) {
    TF_FaturamentoDetalheSituacao* t = tela();
    if (!temAdiantamentos()) return;
    if (Application.MessageBox(QString::fromUtf8("Confirma a Exclusão dos Adiantamentos deste Acerto?"),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        if (!editando(a)) a->Edit();
        // The weight type follows the order: a null or zero PESO_MORTO selects 'V' prices, any
        // other value 'M'. A lot priced under both types is therefore counted once.
        const double bruto = num(
            s.scalar("SELECT ROUND(NVL(SUM(P.VALOR_UNITARIO * P.PESO_LIQUIDO), 0) /\n"
                     "       DECODE(KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:EMPRESA), '@', 15, 1), 2)\n"
                     "  FROM KARVO_PEC.LOTE_ABATE_PRECO P, KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
                     " WHERE P.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND AL.ID_ACERTO = :A AND O.ID_ORDEM_COMPRA_GADO = :O\n"
                     "   AND P.TIPO_PESO = DECODE(NVL(O.PESO_MORTO, 0), 0, 'V', 'M')",
                     {{"EMPRESA", t->linha("Empresa")},
                      {"A", idAcerto()},
                      {"O", a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()}}));
        // The rate is a percentage. With a gross of 10000, a rate of 1.5 and ICMS 200, Funrural is
        // 150 and both VALOR_BRUTO and VALOR_LIQUIDO become 10050.
        const double funrural = Redonda(num(a->FieldByName("ALIQUOTA_FUNRURAL")->Value()) * bruto / 100, 2);
        const double icms = num(a->FieldByName("ICMS_ORIGEM")->Value());
        a->FieldByName("VALOR_BRUTO")->setValue(Redonda(icms + bruto - funrural, 2));
        a->FieldByName("VALOR_ADIANTAMENTO")->setValue(0);
        a->FieldByName("VALOR_LIQUIDO")->setValue(Redonda(bruto - funrural + icms, 2));
        a->FieldByName("VALOR_DESPESAS")->setValue(0);
        a->FieldByName("VALOR_FUNRURAL")->setValue(funrural);
        a->FieldByName("ADIANTAMENTO_COMPRA")->setValue(0);
        // The deletion and the rewritten totals share the transaction; otherwise a failure between
        // them could leave totals that no longer match the stored advances.
        s.execute("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
        postaAcerto();
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        t->desconto_pf = num(a->FieldByName("VALOR_DESPESAS")->Value());
        t->adiantamento = num(a->FieldByName("VALOR_ADIANTAMENTO")->Value());
        temAdiantamentos();
        throw;
    }
    // Cleared after the write succeeded, since adicionaLote deducts these shared amounts from the
    // lots added later.
    t->desconto_pf = 0;
    t->adiantamento = 0;
    temAdiantamentos();
}

// Shows the gross, advance and occurrence columns, positions 4 to 6, when the current row has an
// advance or an occurrence, because otherwise gross and net are equal. The two width lists follow
// the column order set in the constructor, so inserting or moving a column means changing all
// three. Hidden columns keep their width.
void TF_ItemFaturamentoDetalheSituacao::Q_FormaPagamentoAfterScroll(TDataSet* d) {
    const bool simples = d->IsEmpty() || (num(d->FieldByName("VALOR_ADIANTAMENTO")->Value()) == 0 &&
                                          num(d->FieldByName("VALOR_OCORRENCIA")->Value()) == 0);
    const int largurasSimples[] = {120, 200, 100, 100, 0, 0, 0, 130};
    const int larguras[] = {74, 95, 80, 78, 70, 80, 82, 90};
    for (int i = 0; i < DBGrid_Pagamento->Columns.Count() && i < 8; ++i) {
        TColumn* c = DBGrid_Pagamento->Columns[i];
        const bool extra = i >= 4 && i <= 6;
        c->setVisible(!(simples && extra));
        c->setWidth(simples ? (extra ? c->Width() : largurasSimples[i]) : larguras[i]);
    }
}

// One handler serves the three payment buttons and tells them apart by Sender. A new settlement is
// posted first, so that payments are not entered for a row that is still being inserted.
void TF_ItemFaturamentoDetalheSituacao::PagamentoClick(QObject* Sender) {
    TQuery* a = acerto();
    if (inserindo()) postaAcerto();
    auto* linha = F_DetalheAcertoFormaPagamentoSituacao = TForm::Create<TF_DetalheAcertoFormaPagamentoSituacao>(this);
    // Cleans up on every way out, including the early returns for an empty list and exceptions.
    // The global pointer is cleared before the dialog is freed, so it does not dangle, and only if
    // it still points to this one. Then the payments are reloaded and the settlement is put back
    // in edit.
    struct Libera {
        TF_ItemFaturamentoDetalheSituacao* item;
        TF_DetalheAcertoFormaPagamentoSituacao* linha;
        ~Libera() {
            if (F_DetalheAcertoFormaPagamentoSituacao == linha) F_DetalheAcertoFormaPagamentoSituacao = nullptr;
            linha->Free();
            item->ReabrePagamentos();
            TQuery* a = item->acerto();
            if (!editando(a)) a->Edit();
        }
    } libera{this, linha};
    if (Sender == B_IncluiPagamento) {
        // situacao_pagamento tells a new payment ("N") from a changed one ("A"), and is set before
        // the payment dialog starts on the row.
        situacao_pagamento = "N";
        linha->NovoRegistro(Q_FormaPagamento);
    } else if (Sender == B_AlteraPagamento) {
        if (Q_FormaPagamento->IsEmpty()) return;
        situacao_pagamento = "A";
        linha->AlteraRegistro(Q_FormaPagamento);
    } else if (Sender == B_ExcluiPagamento) {
        if (Q_FormaPagamento->IsEmpty()) return;
        linha->ExcluiRegistro(Q_FormaPagamento, true, mrNone);
    }
    (void)a;
}

// The settlement is posted first for the same reason as with payments. The cursor goes to column
// 0, the date, which the checks ask for first.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton7Click(QObject*) {
    if (inserindo()) postaAcerto();
    if (!Q_OcorrenciaAcerto->Active()) ReabreOcorrencias();
    Q_OcorrenciaAcerto->Insert();
    DBGrid_Ocorrencias->setFocus();
    DBGrid_Ocorrencias->setSelectedIndex(0);
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton11Click(QObject*) {
    if (!Q_OcorrenciaAcerto->Active() || Q_OcorrenciaAcerto->IsEmpty()) return;
    Q_OcorrenciaAcerto->Edit();
    DBGrid_Ocorrencias->setFocus();
    // Column 5 is VALOR in the order set by the constructor.
    DBGrid_Ocorrencias->setSelectedIndex(5);
}

// Does something only while an occurrence is being edited and the cursor is in the code column.
// After a choice it moves to column 4, the observation, passing over the read-only description and
// type.
void TF_ItemFaturamentoDetalheSituacao::PesquisaOcorrencia() {
    if (!editando(Q_OcorrenciaAcerto)) return;
    TField* f = DBGrid_Ocorrencias->SelectedField();
    if (!f || f->FieldName().compare("CODIGO_OCORRENCIA", Qt::CaseInsensitive) != 0) return;
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8(
            "SELECT /*3331*/ CODIGO_OCORRENCIA \"Código\", DESCRICAO \"Ocorrência\" FROM KARVO_PEC.OCORRENCIA"),
        1, 1, 1);
    if (codigo.isNull()) return;
    Q_OcorrenciaAcerto->FieldByName("CODIGO_OCORRENCIA")->setValue(codigo);
    DBGrid_Ocorrencias->setSelectedIndex(4);
}

// Checks run from the cheapest to those that need the database, and each refusal warns the user
// and aborts the post, leaving the row in edit so it can be corrected.
void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoBeforePost(TDataSet* d) {
    auto texto = [d](const char* c) { return d->FieldByName(c)->AsString().trimmed(); };
    // A row without date, code and observation is dropped without a warning; VALOR does not count
    // in this test. Abort is still needed after Cancel, to stop the post that is under way.
    if (texto("DATA").remove('/').trimmed().isEmpty() && texto("CODIGO_OCORRENCIA").isEmpty() &&
        texto("OBSERVACAO").isEmpty()) {
        d->Cancel();
        Abort();
    }
    if (d->FieldByName("DATA")->IsNull()) {
        aviso(QString::fromUtf8("Data da Ocorrência não informada!"));
        Abort();
    }
    if (texto("CODIGO_OCORRENCIA").isEmpty()) {
        aviso(QString::fromUtf8("Código da Ocorrência não informado!"));
        Abort();
    }
    if (texto("OBSERVACAO").isEmpty()) {
        aviso(QString::fromUtf8("Observação da Ocorrência não informada!"));
        Abort();
    }
    hostdb::Session& s = acerto()->session();
    QVariant descricao, tipo, descricaoTipo;
    if (!billing::CatalogoOcorrencia(s, d->FieldByName("CODIGO_OCORRENCIA")->Value(), descricao, tipo, descricaoTipo)) {
        aviso(QString::fromUtf8("Código da Ocorrência não cadastrado!"));
        Abort();
    }
    // The catalogue's columns are filled in here so that the grid shows them without reopening the
    // query; the update statements do not store them.
    d->FieldByName("DESCRICAO")->setValue(descricao);
    d->FieldByName("TIPO")->setValue(tipo);
    d->FieldByName("DESCRICAO_TIPO")
        ->setValue(tipo.toString() == "D" ? QString::fromUtf8("Débito") : QString::fromUtf8("Crédito"));
    // The row's own id is passed along so that its stored value can be told apart from the new
    // one, which is given separately to ocorrenciaCabe. Under the rule the warning states, a net
    // of 1000 with credits of 1200 and debits of 100 would leave -100 and is refused.
    const double outras = billing::real::saldoOcorrencias(s, idAcerto(),
                                                          d->FieldByName("ID_OCORRENCIA_ACERTO")->Value());
    if (!billing::real::ocorrenciaCabe(outras, num(d->FieldByName("VALOR")->Value()), tipo.toString(),
                                       num(acerto()->FieldByName("VALOR_LIQUIDO")->Value()))) {
        aviso(
            QString::fromUtf8("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não "
                              "pode ser menor que zero!"));
        Abort();
    }
}

void TF_ItemFaturamentoDetalheSituacao::gravaOcorrencias(const std::function<void()>& passo) {
    TF_FaturamentoDetalheSituacao* t = tela();
    // postaAcerto changes the situation to "A", so it is saved here and put back on both paths:
    // touching an occurrence must not alter how the screen sees the settlement.
    const QString situacao = t->situacao_outroacerto;
    hostdb::Session& s = acerto()->session();
    // The occurrence and the settlement row go together or not at all; on a
    // failure the grid shows what is stored.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The caller's step runs inside the transaction and the try block, so a failure in it is
        // undone like a failure to write.
        passo();
        Q_OcorrenciaAcerto->ApplyUpdates();
        postaAcerto();
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        t->situacao_outroacerto = situacao;
        // The rollback undoes the database but not the cached change. Dropping the cache and
        // reading again keeps the refused row from being sent with the next ApplyUpdates.
        Q_OcorrenciaAcerto->CancelUpdates();
        ReabreOcorrencias();
        throw;
    }
    // The cache is marked as written only after the commit; doing it earlier would lose the
    // pending change if the commit failed.
    Q_OcorrenciaAcerto->CommitUpdates();
    t->situacao_outroacerto = situacao;
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterPost(TDataSet*) {
    // The row has already been posted to the cache, so there is no extra step; what remains is
    // applying it together with the settlement.
    gravaOcorrencias([] {});
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton10Click(QObject*) {
    if (!Q_OcorrenciaAcerto->Active() || Q_OcorrenciaAcerto->IsEmpty()) return;
    // An edit in progress is cancelled instead of posted, so deleting does not first have to pass
    // the BeforePost checks.
    if (editando(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto->Cancel();
    if (Application.MessageBox(QString::fromUtf8("Confirma a exclusão desta Ocorrência?"), QString::fromUtf8("Atenção"),
                               MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    // Delete does not trigger AfterPost, so the write is requested here. Deleting inside the step
    // lets a failure bring the row back to the grid.
    gravaOcorrencias([this] { Q_OcorrenciaAcerto->Delete(); });
}
