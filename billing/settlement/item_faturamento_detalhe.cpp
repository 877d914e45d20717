/*
 * Runs the item dialog of a cattle purchase settlement: rancher and ranch, slaughtered lots,
 * notes, payment lines, occurrences and the checks on closing. The settlement row belongs to the
 * header, reached through cab_, so LigaCabecalho has to run before anything calls acerto().
 * Choosing a ranch links producer notes and may add a single candidate lot by itself; adding or
 * removing a lot goes through incluiLote, which values the settlement in valorizaEGrava, posts it
 * and then recalculates the funds. While a new settlement has no lots, semRestos deletes it again
 * if a step fails.
 */
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/settlement/advances/adiantamentos_acerto.h"
#include "billing/settlement/advances/justificativa_adiantamento.h"

#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"
#include "billing/posting/acerto_valores.h"
#include "billing/list/componentes.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/posting/lancamento_acerto.h"
#include "framework/logins/login_faturamento.h"
#include "billing/posting/valorizacao_acerto.h"

#include "framework/forms/money_text.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>

#include <cmath>
#include <memory>

TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe = nullptr;

namespace {

const QString kNumeroOrdem = QString::fromUtf8("Número Ordem Compra");

// The settlement had lots when the dialog opened; the entry category's
// gera_financeiro (1 by default).
bool tinhaLotes = false;
// Both values belong to the module and not to one dialog, so FormShow sets them again at each
// opening.
int gera_financeiro = 1;

// A query of cached rows shown in a grid through its data source.
TDataSource* emGrade(QObject* owner, const char* name, TQuery* q, TDBGrid* grid) {
    // Edits made in the grid stay in the query's cache until they are applied.
    q->setCachedUpdates(true);
    TDataSource* s = billing::fonte(owner, name, q);
    grid->setDataSource(s);
    return s;
}

// The money columns of a grid's query show two decimals and thousands
// separators, each time it opens (after its own after-open step).
void dinheiroNaGrade(TQuery* q, std::initializer_list<const char*> colunas) {
    // The names are copied because the lambda runs long after the caller's initializer list is
    // gone.
    QStringList nomes;
    for (const char* c : colunas) nomes << QString::fromUtf8(c);
    // The handler already installed is captured before it is replaced, and is called from the new
    // one. Assigning AfterOpen directly after this call would drop the formats.
    q->AfterOpen = [antes = q->AfterOpen, nomes](TDataSet* d) {
        for (const QString& n : nomes)
            if (TField* f = d->FindField(n)) f->setDisplayFormat("##,###,##0.00");
        if (antes) antes(d);
    };
}

using billing::numero;

// A column the query does not have reads as 0 and raises no error, so callers cannot tell a
// missing column from a zero.
double campoNum(TDataSet* d, const char* campo) {
    TField* f = d->FindField(QString::fromUtf8(campo));
    return f ? numero(f->Value()) : 0.0;
}

using billing::aviso;

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Lists the settlement's released lots with the head count received from the settlement's ranch.
// The count follows the receipt items that reached the lot through LOTE_ABATE_CURRAL, and a lot
// whose count is 0 is left out. temLotes() rests on this query, so such a lot counts as absent
// throughout the dialog.
const char* kLotesAbatidos = R"(SELECT /*3331*/ L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.INTEGRAL, L.DATA DATA_ABATE,
       SUBSTR(KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(A.ID_ORDEM_COMPRA_GADO, A.ID_PROPRIEDADE_RURAL, L.ID_LOTE_ABATE), 1, 200) ESPECIE,
       (SELECT NVL(SUM(IR.QUANTIDADE), 0)
          FROM KARVO_PEC.RECEBIMENTO_GADO R, KARVO_PEC.ITEM_RECEBIMENTO_GADO IR
         WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
           AND R.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
           AND IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
           AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE_CURRAL LC
                        WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                          AND LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO)) QUANTIDADE
  FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A, KARVO_PEC.LOTE_ABATE L
 WHERE AL.ID_ACERTO = :ID_ACERTO
   AND A.ID_ACERTO = AL.ID_ACERTO
   AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
   AND L.DATA_LIBERACAO_FAT IS NOT NULL
   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)
   AND (SELECT NVL(SUM(IR.QUANTIDADE), 0)
          FROM KARVO_PEC.RECEBIMENTO_GADO R, KARVO_PEC.ITEM_RECEBIMENTO_GADO IR
         WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
           AND R.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
           AND IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
           AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE_CURRAL LC
                        WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                          AND LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO)) > 0
 ORDER BY L.NUMERO_LOTE)";

// Candidate lots of a ranch: released, carcasses weighed, whole and in no
// live settlement, or settled in part. A lot never settled counts as whole.
const char* kContaLotes = R"(SELECT /*3331*/ DISTINCT L.ID_LOTE_ABATE
  FROM KARVO_PEC.LOTE_ABATE L
  JOIN KARVO_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT OUTER JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
  LEFT OUTER JOIN KARVO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                                              AND LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO
 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL
   AND L.SITUACAO_LOTE = 'C'
   AND L.DATA_LIBERACAO_FAT IS NOT NULL
   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)
   AND ((NVL(L.INTEGRAL, 1) = 1
         AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A
                          WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO
                            AND A.CANCELADO = 0))
     OR (L.INTEGRAL = 0
         AND EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A
                      WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO
                        AND A.CANCELADO = 0)))
 ORDER BY L.ID_LOTE_ABATE)";

// Counts linked lots that are in situation 'C' and released for billing; FormShow takes the result
// as the starting conta_lotes.
const char* kContaLotesAbatidos = R"(SELECT /*3331*/ COUNT(DISTINCT L.ID_LOTE_ABATE) QTDE
  FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE L
 WHERE AL.ID_ACERTO = :ID_ACERTO
   AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
   AND L.SITUACAO_LOTE = 'C'
   AND L.DATA_LIBERACAO_FAT IS NOT NULL
   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM))";

// MIN turns the group into one value. It identifies the rancher just when QTDE is 1, which is why
// FormShow tests the count before using the code.
const char* kContaEntidade =
    R"(SELECT /*3331*/ COUNT(DISTINCT E.CODIGO_ENTIDADE) QTDE, MIN(E.CODIGO_ENTIDADE) CODIGO_ENTIDADE
  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_PEC.NOTA_FISCAL_PRODUTOR N
 WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND E.ID_ENTIDADE = N.ID_ENTIDADE
   AND R.ID_ENTIDADE = E.ID_ENTIDADE
   AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE)";

// Works like the rancher query: the ranch id can be relied on when QTDE is 1, and is merely the
// lowest of several otherwise.
const char* kContaPropriedade = R"(SELECT /*3331*/ COUNT(DISTINCT N.ID_PROPRIEDADE_RURAL) QTDE,
       MIN(N.ID_PROPRIEDADE_RURAL) ID_PROPRIEDADE_RURAL
  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N
 WHERE N.ID_ENTIDADE = :ID_ENTIDADE
   AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// The state is not taken from the ranch itself but from the city of its postal code, so a ranch
// without a matching CEP row returns nothing.
const char* kEstado = R"(SELECT /*3331*/ CI.UF
  FROM KARVO_PEC.PROPRIEDADE_RURAL P, KARVO_FIN.CEP CE, KARVO_FIN.CIDADE CI
 WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL
   AND CE.CEP = P.CEP
   AND CI.CODIGO_CIDADE = CE.CODIGO_CIDADE)";

// The shares are the stored columns (read as 0 when Null): a computed NVL
// would take its type from the first row and, a whole 0 there, cut the cents
// of a share written into it.
const char* kFormaPagamento = R"(SELECT /*3331*/ Q.*,
       CASE WHEN NVL(Q.VALOR, 0) <= Q.CAIXA_DISPONIVEL THEN 'OK' ELSE 'Excedido' END STATUS_CX
  FROM (SELECT FP.ID_ACERTO_FORMA_PAGAMENTO, FP.ID_ACERTO, FP.CODIGO_FORMA_PAGAMENTO, FP.SEQUENCIAL_ESPECIE_TITULO,
               FP.PERCENTAGEM, FP.SEQUENCIAL_TITULO_PAGAR, FP.CODIGO_EMPENHO, FP.SITUACAO_PAGAMENTO, FP.VALOR,
               FP.SEQUENCIAL_NOTA_ENTRADA,
               F.DESCRICAO "Forma Pagamento", F.DIAS, F.TIPO,
               ET.CODIGO_ESPECIE "Especie Titulo", ET.DESCRICAO "Descrição Espécie Titulo",
               E.DESCRICAO "Empenho",
               FP.DATA,
               FP.VALOR + NVL(FP.VALOR_ADIANTAMENTO, 0) - NVL(FP.VALOR_OCORRENCIA, 0) VALOR_BRUTO,
               FP.VALOR_ADIANTAMENTO, FP.VALOR_OCORRENCIA,
               DECODE(NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), 1, NVL(FP.VALOR_ABATIMENTO_DEV, 0), 0) "valor_abatimento_dev",
               FP.VALOR - DECODE(NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), 1, NVL(FP.VALOR_ABATIMENTO_DEV, 0), 0)
                   "valor_liquido",
               NVL(NVL((SELECT SUM(C.CAIXA_DISPONIVEL) FROM KARVO_PEC.ALCADA_COMPRA_DIARIA C
                         WHERE C.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND TRUNC(C.DATA) = TRUNC(FP.DATA)), 0)
                   + (SELECT NVL(SUM(DECODE(NVL(O.VALOR_PARCELA, 0), 0, OC.VALOR_TOTAL * O.PORCENTAGEM / 100,
                                            O.VALOR_PARCELA)), 0)
                        FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA O, KARVO_PEC.ORDEM_COMPRA_GADO OC
                       WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
                         AND OC.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                         AND O.CODIGO_FORMA_PAGAMENTO = FP.CODIGO_FORMA_PAGAMENTO
                         AND TRUNC(O.DATA) = TRUNC(FP.DATA))
                   - (SELECT NVL(SUM(X.VALOR), 0) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO X
                       WHERE X.ID_ACERTO = FP.ID_ACERTO AND TRUNC(X.DATA) = TRUNC(FP.DATA)
                         AND X.ID_ACERTO_FORMA_PAGAMENTO > FP.ID_ACERTO_FORMA_PAGAMENTO), 0) CAIXA_DISPONIVEL
          FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO FP
          JOIN KARVO_PEC.ACERTO_NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_ENTRADA = FP.SEQUENCIAL_NOTA_ENTRADA
          JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = FP.ID_ACERTO
          JOIN KARVO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = FP.CODIGO_FORMA_PAGAMENTO
          JOIN KARVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = FP.SEQUENCIAL_ESPECIE_TITULO
          JOIN KARVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = FP.CODIGO_EMPENHO
          LEFT OUTER JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = A.CODIGO_EMPRESA
         WHERE NF.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL
           AND FP.SITUACAO_PAGAMENTO = 'C') Q
 ORDER BY Q.DATA, Q.ID_ACERTO_FORMA_PAGAMENTO)";

// A Null reimbursement is read as 0; the advance's own value is left as stored.
const char* kAdiantamentosNotaEntrada = R"(SELECT /*3331*/ AN.ID_ADIANTAMENTO_NOTA_ENTRADA, AN.SEQUENCIAL_NOTA_ENTRADA,
       AN.CODIGO_EMPENHO, AN.SEQUENCIAL_TITULO_PAGAR, AN.VALOR, AN.ID_ADIANTAMENTO_COMPRA_GADO,
       NVL(AN.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO
  FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN
 WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

// With note id 0 the query returns all occurrences of the settlement. With a real id it returns
// those of that note plus the ones tied to no note.
const char* kOcorrenciaAcerto = R"(SELECT /*3331*/ O.ID_OCORRENCIA_ACERTO, O.ID_ACERTO, O.DATA, O.CODIGO_OCORRENCIA,
       C.DESCRICAO, DECODE(C.TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo') DESCRICAO_TIPO, C.TIPO,
       O.OBSERVACAO, O.VALOR, O.ID_ACERTO_NOTA_FISCAL, O.ID_RETENCAO_IVA, O.ORIGEM
  FROM KARVO_PEC.OCORRENCIA_ACERTO O
  LEFT OUTER JOIN KARVO_PEC.OCORRENCIA C ON C.CODIGO_OCORRENCIA = O.CODIGO_OCORRENCIA
 WHERE O.ID_ACERTO = :ID_ACERTO
   AND (O.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL OR O.ID_ACERTO_NOTA_FISCAL IS NULL
        OR :ID_ACERTO_NOTA_FISCAL = 0)
 ORDER BY O.ID_OCORRENCIA_ACERTO)";

const char* kInsereFormaPagamento =
    "INSERT /*3331*/ INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
    "CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, "
    "SEQUENCIAL_NOTA_ENTRADA, VALOR_ADIANTAMENTO, VALOR_OCORRENCIA) VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, "
    ":CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA, :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, "
    ":SITUACAO_PAGAMENTO, :SEQUENCIAL_NOTA_ENTRADA, :VALOR_ADIANTAMENTO, :VALOR_OCORRENCIA)";
// The row is found by the :OLD_ key, the value it had before editing. The status and the link to
// the payable title are not in the list, so editing a line leaves both as stored.
const char* kAlteraFormaPagamento =
    "UPDATE /*3331*/ KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO, "
    "SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM, VALOR = :VALOR, "
    "CODIGO_EMPENHO = :CODIGO_EMPENHO, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
    "VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_OCORRENCIA = :VALOR_OCORRENCIA "
    "WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO";
const char* kInsereOcorrencia =
    "INSERT /*3331*/ INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, CODIGO_OCORRENCIA, "
    "OBSERVACAO, VALOR, ID_ACERTO_NOTA_FISCAL, ID_RETENCAO_IVA, ORIGEM) VALUES (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, "
    ":DATA, :CODIGO_OCORRENCIA, :OBSERVACAO, :VALOR, :ID_ACERTO_NOTA_FISCAL, :ID_RETENCAO_IVA, :ORIGEM)";
// Besides the key, the old note must still match, with Null compared as 0. If the stored
// occurrence was moved to another note meanwhile, the statement changes no row.
const char* kAlteraOcorrencia =
    "UPDATE /*3331*/ KARVO_PEC.OCORRENCIA_ACERTO SET ID_ACERTO = :ID_ACERTO, DATA = :DATA, "
    "CODIGO_OCORRENCIA = :CODIGO_OCORRENCIA, OBSERVACAO = :OBSERVACAO, VALOR = :VALOR, "
    "ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL, ID_RETENCAO_IVA = :ID_RETENCAO_IVA, ORIGEM = :ORIGEM "
    "WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO "
    "AND NVL(ID_ACERTO_NOTA_FISCAL, 0) = NVL(:OLD_ID_ACERTO_NOTA_FISCAL, 0)";

using billing::atualizacao;

}  // namespace

namespace billing {

// Packs what the dialog needs from the header form into one structure. The pointers and the
// callbacks refer to the header directly, so it has to outlive the dialog.
CabecalhoItem cabecalhoDe(TF_FaturamentoDetalhe* h) {
    CabecalhoItem c;
    c.form = h;
    c.Q_Acerto = h->Q_Acerto;
    c.Q_Parametros = h->Q_Parametros;
    c.campos = h;
    c.tela = h;
    // Deletion reuses the header's SpeedButton4Click with SpeedButton6 as the sender; the argument
    // is part of the call, not a leftover.
    c.ExcluiAcerto = [h] { h->SpeedButton4Click(h->SpeedButton6); };
    c.ValidaValorTitulosPagar = [h](quint8 alertar, double id) { return h->ValidaValorTitulosPagar(alertar, id); };
    c.ValorDevolucaoAcerto = [h](double id) { return h->ValorDevolucaoAcerto(id); };
    c.TituloBaixadoAcerto = [h](quint8 alertar, double id) { return h->TituloBaixadoAcerto(alertar, id); };
    return c;
}

}  // namespace billing

// Creates the queries with their SQL, then the handlers, then the link to the header. The order
// matters: a data source needs its query, and the money formats wrap whatever AfterOpen handler
// exists at that moment. No query is opened by the statements here; FormShow does that.
TF_ItemFaturamentoDetalhe::TF_ItemFaturamentoDetalhe(QWidget* owner) : TCF_ItemFaturamentoDetalhe(owner) {
    Q_LotesAbatidos = billing::consulta(this, "Q_LotesAbatidos", kLotesAbatidos);
    Q_LotesAbatidos->AfterOpen = [this](TDataSet* d) { Q_LotesAbatidosAfterOpen(d); };
    DS_LotesAbatidos = billing::fonte(this, "DS_LotesAbatidos", Q_LotesAbatidos);
    DBGrid_Lotes->setDataSource(DS_LotesAbatidos);
    // The column's alias differs from its name, so the result is read by position, as Fields(0).
    Q_TipoEntidade = billing::consulta(
        this, "Q_TipoEntidade",
        "SELECT /*3331*/ ID_TIPO_ENTIDADE \"Proprietario\" FROM KARVO_VEN.TIPO_ENTIDADE\n"
        " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE");
    Q_Entidade = billing::consulta(this, "Q_Entidade",
                                   "SELECT /*3331*/ ID_ENTIDADE, TIPO_ENTIDADE FROM KARVO_VEN.ENTIDADE\n"
                                   " WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    Q_ContaEntidade = billing::consulta(this, "Q_ContaEntidade", kContaEntidade);
    Q_ContaPropriedade = billing::consulta(this, "Q_ContaPropriedade", kContaPropriedade);
    Q_ContaLotes = billing::consulta(this, "Q_ContaLotes", kContaLotes);
    Q_ContaLotesAbatidos = billing::consulta(this, "Q_ContaLotesAbatidos", kContaLotesAbatidos);
    Q_Estado = billing::consulta(this, "Q_Estado", kEstado);
    Q_Empresa = billing::consulta(this, "Q_Empresa",
                                  "SELECT /*3331*/ UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The dash keeps pairs apart that would otherwise join into the same text: 1 and 23 give
    // "1-23", 12 and 3 give "12-3", while plain joining makes both "123".
    Q_Quantidade_Itens = billing::consulta(
        this, "Q_Quantidade_Itens",
        "SELECT /*3331*/ COUNT(DISTINCT P.ID_ESPECIE_GADO_NOTA || '-' || P.ID_LOTE_ABATE) QTDE\n"
        "  FROM KARVO_PEC.LOTE_ABATE_PRECO P\n"
        " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
        "    OR P.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE AL\n"
        "                            WHERE AL.ID_ACERTO = :ID_ACERTO)");
    Q_FormaPagamento = billing::consulta(this, "Q_FormaPagamento", kFormaPagamento);
    DS_FormaPagamento = emGrade(this, "DS_FormaPagamento", Q_FormaPagamento, DBGrid_Pagamento);
    // Returns the kinds of payment agreed in the purchase order, one row per line, for the
    // comparison in VerificaDivergenciaFormaPagamento.
    Q_PagamentosOC = billing::consulta(this, "Q_PagamentosOC",
                                       "SELECT /*3331*/ F.TIPO\n"
                                       "  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA O, KARVO_MAT.FORMA_PAGAMENTO F\n"
                                       " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                       "   AND F.CODIGO_FORMA_PAGAMENTO = O.CODIGO_FORMA_PAGAMENTO");
    Q_AdiantamentosNotaEntrada = billing::consulta(this, "Q_AdiantamentosNotaEntrada", kAdiantamentosNotaEntrada);
    DS_AdiantamentosNotaEntrada = emGrade(this, "DS_AdiantamentosNotaEntrada", Q_AdiantamentosNotaEntrada,
                                          DBGrid_Adiantamentos);
    Q_Adiantamentos = billing::consulta(
        this, "Q_Adiantamentos",
        "SELECT /*3331*/ A.ID_ADIANTAMENTO_COMPRA_GADO, A.VALOR, NVL(A.DEDUZ_ACERTO_FINAL, 0) DEDUZ_ACERTO_FINAL\n"
        "  FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
        " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        " ORDER BY A.ID_ADIANTAMENTO_COMPRA_GADO");
    Q_VerificaAdiantamento = billing::consulta(this, "Q_VerificaAdiantamento", billing::adiantamentos::sqlPendentes());
    Q_OcorrenciaAcerto = billing::consulta(this, "Q_OcorrenciaAcerto", kOcorrenciaAcerto);
    DS_OcorrenciaAcerto = emGrade(this, "DS_OcorrenciaAcerto", Q_OcorrenciaAcerto, DBGrid_Ocorrencias);
    Q_Devolucao = billing::consulta(
        this, "Q_Devolucao",
        "SELECT /*3331*/ D.*, E.DESCRICAO DESCRICAO_ESPECIE\n"
        "  FROM KARVO_PEC.ACERTO_DEVOLUCAO D\n"
        "  LEFT OUTER JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO\n"
        " WHERE D.ID_ACERTO = :ID_ACERTO\n"
        " ORDER BY D.ID_ACERTO_DEVOLUCAO");
    DS_Devolucao = emGrade(this, "DS_Devolucao", Q_Devolucao, DBGrid5);
    // Each company parameter set to 1 adds its code to the list and a switched-off one contributes
    // '-'. The OR keeps the destination already stored in the settlement selectable, even if its
    // parameter has been turned off since.
    Q_DevolucaoFinanceiraDefault = billing::consulta(
        this, "Q_DevolucaoFinanceiraDefault",
        "SELECT /*3331*/ V.CODIGO, V.DESCRICAO FROM KARVO_MAT.V_DEVOLUCAO_FINANCEIRA_DEFAULT V\n"
        " WHERE V.CODIGO IN (SELECT DECODE(NVL(P.ABATIMENTO_TITULO_DEVOLUCAO, 0), 1, 'AB', '-') FROM KARVO_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                    UNION SELECT DECODE(NVL(P.GERA_ADIANTAMENTO_DEVOLUCAO, 0), 1, 'AD', '-') FROM KARVO_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                    UNION SELECT DECODE(NVL(P.GERAR_TITULO_RECEBER, 0), 1, 'TR', '-') FROM KARVO_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                    UNION SELECT DECODE(NVL(P.GERAR_OCORRENCIA, 0), 1, 'OC', '-') FROM KARVO_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "    OR V.CODIGO = :CODIGO\n"
        " ORDER BY V.CODIGO");
    Q_AcertoNotaFiscal = billing::consulta(this, "Q_AcertoNotaFiscal", billing::sqlAcertoNotaFiscal());
    DS_AcertoNotaFiscal = emGrade(this, "DS_AcertoNotaFiscal", Q_AcertoNotaFiscal, DBGrid_NotasPJ);
    Q_NotaFiscalProdutor = billing::consulta(
        this, "Q_NotaFiscalProdutor",
        "SELECT /*3331*/ N.NUMERO_NOTA_FISCAL_PRODUTOR, N.SERIE, TRUNC(N.DATA_EMISSAO) DATA_EMISSAO,\n"
        "       N.VALOR_TOTAL, N.BASE_CALCULO_ICMS, N.ALIQUOTA_ICMS, N.VALOR_ICMS,\n"
        "       N.ID_NOTA_FISCAL_PRODUTOR\n"
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N\n"
        " WHERE N.ID_ACERTO = :ID_ACERTO\n"
        " ORDER BY N.NUMERO_NOTA_FISCAL_PRODUTOR");
    DS_NotaFiscalProdutor = billing::fonte(this, "DS_NotaFiscalProdutor", Q_NotaFiscalProdutor);
    cxGrid2->setDataSource(DS_NotaFiscalProdutor);
    Q_NotaEntrada = billing::consulta(
        this, "Q_NotaEntrada",
        "SELECT /*3331*/ NVL(DESCONTO_TFSA, 0) DESCONTO_TFSA FROM KARVO_MAT.NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // The query joins several tables, so the statements that write a changed line back to
    // ACERTO_FORMA_PAGAMENTO are given explicitly.
    Upd_FormaPagamento = atualizacao(this, "Upd_FormaPagamento", Q_FormaPagamento, kInsereFormaPagamento,
                                     kAlteraFormaPagamento,
                                     "DELETE /*3331*/ FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
                                     "WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_OcorrenciaAcerto = atualizacao(this, "Upd_OcorrenciaAcerto", Q_OcorrenciaAcerto, kInsereOcorrencia,
                                       kAlteraOcorrencia,
                                       "DELETE /*3331*/ FROM KARVO_PEC.OCORRENCIA_ACERTO "
                                       "WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO");
    // Sums the active lines of one note, not of the whole settlement; without lines both sums are
    // 0, not Null.
    Q_ValorTotal = billing::consulta(this, "Q_ValorTotal",
                                     "SELECT /*3331*/ NVL(SUM(PERCENTAGEM), 0) PERCENTAGEM, NVL(SUM(VALOR), 0) VALOR\n"
                                     "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO\n"
                                     " WHERE ID_ACERTO = :ID_ACERTO AND SITUACAO_PAGAMENTO = 'C'\n"
                                     "   AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    Q_DiaUtil = billing::consulta(this, "Q_DiaUtil",
                                  "SELECT /*3331*/ KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:CODIGO_EMPRESA, :DATA) DIA_UTIL "
                                  "FROM DUAL");
    Q_ValidaExistenciaFormaPagamento = billing::consulta(
        this, "Q_ValidaExistenciaFormaPagamento",
        "SELECT /*3331*/ ID_ACERTO_FORMA_PAGAMENTO FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO\n"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    dinheiroNaGrade(Q_FormaPagamento, {"VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA",
                                       "valor_abatimento_dev", "valor_liquido", "CAIXA_DISPONIVEL"});
    // Wraps the handler installed just above and adds the percentage format, so it has to follow
    // that call.
    Q_FormaPagamento->AfterOpen = [antes = Q_FormaPagamento->AfterOpen](TDataSet* d) {
        if (antes) antes(d);
        if (TField* f = d->FindField("PERCENTAGEM")) f->setDisplayFormat("##0.00");
    };
    Q_FormaPagamento->AfterInsert = [this](TDataSet* d) { Q_FormaPagamentoAfterInsert(d); };
    Q_FormaPagamento->BeforePost = [this](TDataSet* d) { Q_FormaPagamentoBeforePost(d); };
    Q_FormaPagamento->AfterScroll = [this](TDataSet*) { AjustaColunasPagamento(); };
    // Paints the lines red that exceed the available cash, and just when the purchase limit
    // parameter is active. The value is read by the row being drawn, because the query's current
    // record is another one for most cells.
    DBGrid_Pagamento->OnDrawColumnCell = [this](QObject*, int Row, TColumn*, TGridDrawState, TCellStyle& Style) {
        if (Q_FormaPagamento->IsEmpty() || parametro("ATIVA_ALCADA_COMPRA") != 1) return;
        if (DBGrid_Pagamento->RowValue(Row, "STATUS_CX").toString() == "Excedido") Style.Foreground = Qt::red;
    };
    Q_OcorrenciaAcerto->AfterInsert = [this](TDataSet* d) { Q_OcorrenciaAcertoAfterInsert(d); };
    Q_OcorrenciaAcerto->BeforePost = [this](TDataSet* d) { Q_OcorrenciaAcertoBeforePost(d); };
    Q_OcorrenciaAcerto->AfterPost = [this](TDataSet* d) { Q_OcorrenciaAcertoAfterPost(d); };
    Q_OcorrenciaAcerto->BeforeDelete = [this](TDataSet* d) { Q_OcorrenciaAcertoBeforeDelete(d); };
    B_CalcularTFSA->OnClick = [this](QObject* s) { B_CalcularTFSAClick(s); };
    btnFundepec->OnClick = [this](QObject* s) { btnFundepecClick(s); };
    btnDisponibilidadeCaixa->OnClick = [this](QObject* s) { btnDisponibilidadeCaixaClick(s); };
    // Shown by Ctrl+F12 only.
    btnFundepec->setVisible(false);
    // Hidden and disabled together, as FormKeyDown switches both together.
    btnFundepec->setEnabled(false);
    dinheiroNaGrade(Q_AdiantamentosNotaEntrada, {"VALOR", "VALOR_RESSARCIMENTO"});
    // Set by direct assignment, so a money format for this query would have to be installed after
    // this line.
    Q_OcorrenciaAcerto->AfterOpen = [this](TDataSet* d) { Q_OcorrenciaAcertoAfterOpen(d); };
    dinheiroNaGrade(Q_Devolucao, {"VALOR_UNITARIO", "VALOR_TOTAL"});
    LigaNotasFiscais();
    LigaDevolucoes();

    // With any other owner the cast gives null and the dialog stays unlinked; LigaCabecalho must
    // then be called before it is shown, or acerto() throws.
    if (auto* cabecalho = dynamic_cast<TF_FaturamentoDetalhe*>(owner)) LigaCabecalho(billing::cabecalhoDe(cabecalho));
    // Lets eventFilter see the grid's resize events.
    DBGrid_Pagamento->installEventFilter(this);
    // Leave the command binding after the creation of the queries its handlers work on.
    ligaComandos(this, &TF_ItemFaturamentoDetalhe::B_IncluiPagamentoClick);
    // Entering one of these ICMS fields changes the mode of the next post to "D", even if the user
    // types nothing.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBDateEditIcms, DBEditCidadeIcms, DBEditEspecieIcms, DBEditSerieIcms})
        ui::control(w)->OnEnter = [this](QObject*) {
            if (cab_.campos) cab_.campos->situacao_acerto = "D";
        };
    // Follows the check box in both directions; unchecking also clears what was typed.
    CheckBoxComplemento->OnClick = [this](QObject*) { HabilitaComplemento(CheckBoxComplemento->Checked()); };
    // The lot menu's "&Modifica" only refreshes the notes and their payment lines.
    Modifica2->OnClick = [this](QObject*) {
        reabre(Q_AcertoNotaFiscal);
        ReabreFormasPagamento(QVariant());
    };
    Atalhos1->OnClick = [this](QObject*) {
        // Without the list form, or before its shortcuts window exists, the command does nothing.
        if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos) return;
        try {
            if (billing::loginFaturamento(this)) {
                F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->Habilita(false, false, true, true);
                F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->Show();
            }
        } catch (...) {
            // The settlement is re-read whether the login succeeds, is refused or throws; the
            // exception then continues.
            if (cab_.tela) cab_.tela->AtivaQueryAcerto();
            throw;
        }
        if (cab_.tela) cab_.tela->AtivaQueryAcerto();
    };
}

// Replaces the whole link at once. The bound controls read the header's own query, so an edit here
// is an edit of the header's row.
void TF_ItemFaturamentoDetalhe::LigaCabecalho(const billing::CabecalhoItem& cabecalho) {
    cab_ = cabecalho;
    DS_Acerto->setDataSet(cab_.Q_Acerto);
}

// Throws when there is no header instead of returning null, so callers can use the result without
// a check.
TQuery* TF_ItemFaturamentoDetalhe::acerto() const {
    if (!cab_.Q_Acerto) throw std::runtime_error("Detalhe do Acerto sem o cabeçalho do acerto");
    return cab_.Q_Acerto;
}

// The working fields are shared with the header and the posting by reference, so changes made here
// are seen there at once.
billing::CamposAcerto& TF_ItemFaturamentoDetalhe::campos() const {
    if (!cab_.campos) throw std::runtime_error("Detalhe do Acerto sem o cabeçalho do acerto");
    return *cab_.campos;
}

QVariant TF_ItemFaturamentoDetalhe::idAcerto() const { return acerto()->FieldByName("ID_ACERTO")->Value(); }

// The header screen's order is preferred, with the settlement row's column as the fallback.
QVariant TF_ItemFaturamentoDetalhe::ordem() const {
    if (cab_.tela) return cab_.tela->OrdemCompra();
    return acerto()->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
}

// Without a header screen the result is an invalid QVariant, which callers pass on as a parameter
// value.
QVariant TF_ItemFaturamentoDetalhe::empresa() const {
    if (cab_.tela) return cab_.tela->Empresa();
    return QVariant();
}

bool TF_ItemFaturamentoDetalhe::terceiros() const { return cab_.tela && cab_.tela->Terceiros(); }

// Tells the state of the row at this moment. novoAcerto_ in contrast remembers how the dialog was
// opened, and stays true after linking notes has saved the new row.
bool TF_ItemFaturamentoDetalhe::inserindo() const { return acerto()->State() == dsInsert; }

// A closed query counts as no lots. The answer is as fresh as the last AtivaQuery().
bool TF_ItemFaturamentoDetalhe::temLotes() { return Q_LotesAbatidos->Active() && !Q_LotesAbatidos->IsEmpty(); }

// Options read as 0 when the parameters are closed or lack the column, so tests such as "== 1" or
// "!= 0" then treat the option as off.
double TF_ItemFaturamentoDetalhe::parametro(const char* coluna) const {
    if (!cab_.Q_Parametros || !cab_.Q_Parametros->Active()) return 0;
    return campoNum(cab_.Q_Parametros, coluna);
}

// Keeps the parameter values, so the rows of the same key are read again; a caller that changed
// the settlement or the note must set the parameter itself.
void TF_ItemFaturamentoDetalhe::reabre(TQuery* q) {
    q->Close();
    q->Open();
}

// ---- Shared guards and helpers -------------------------------------------

double TF_ItemFaturamentoDetalhe::Redonda(double VR, quint8 casas) { return billing::Redonda(casas, VR); }

void TF_ItemFaturamentoDetalhe::habilitaTxtTotais() {
    const bool lotes = temLotes();
    for (const auto& [label, edit] : LinhasTotais) {
        label->setVisible(lotes);
        edit->setVisible(lotes);
    }
    DBEditAliquotaFunrural->setVisible(lotes);
    DBEditAliquotaFundeinfra->setVisible(lotes);
    // isHidden() asks whether the label itself was hidden. isVisible() would also be false while a
    // parent, such as an inactive tab, is not showing.
    DBEdit_Ressarcimento->setVisible(lotes && !Label_Ressarcimento->isHidden());
}

// Switches all commands that change the settlement, in buttons and menus alike. The TFSA button is
// among them, so a caller that wants another state for it sets that afterwards.
void TF_ItemFaturamentoDetalhe::HabilitaAcoes(bool Value) {
    for (QObject* c : std::initializer_list<QObject*>{
             SpeedButton12, SpeedButton9, SpeedButton4, SpeedButton6, SpeedButton18, SpeedButton20, SpeedButton3,
             SpeedButton8, SpeedButton17, SpeedButton19, SpeedButton7, SpeedButton10, SpeedButton11, SpeedButton13,
             SpeedButton15, SpeedButton14, B_CalcularTFSA})
        static_cast<QWidget*>(c)->setEnabled(Value);
    for (TMenuItem* m : {Novo1, Grava1, Adiciona1, Adiciona2, Modifica1, Exclui1, Exclui2}) m->setEnabled(Value);
    // Payment lines need a second permission, the parameter, so enabling the dialog can still
    // leave these three buttons off.
    const bool pagamentos = Value && parametro("PERMITE_ALTERAR_TITULOS_FAT") != 0;
    for (TSpeedButton* b : {B_IncluiPagamento, B_AlteraPagamento, B_ExcluiPagamento}) b->setEnabled(pagamentos);
}

// Re-reads the settlement's lots. Opening the query also runs Q_LotesAbatidosAfterOpen, which
// decides whether date, rancher and ranch can be edited.
void TF_ItemFaturamentoDetalhe::AtivaQuery() {
    Q_LotesAbatidos->Close();
    Q_LotesAbatidos->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_LotesAbatidos->Open();
}

void TF_ItemFaturamentoDetalhe::QueryAfterOpenOriginal(TDataSet* DataSet) { fw::escondeRowid(DataSet); }

// Returns 1 when the stored settlement is open and has no gross value, Null included, and 0
// otherwise, also for one that is not stored. The method just reports; it changes nothing.
int TF_ItemFaturamentoDetalhe::limpaAcerto() {
    const QVariant n = Q_LotesAbatidos->session().scalar(
        "SELECT /*3331*/ COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO "
        "AND NVL(VALOR_BRUTO, 0) = 0 AND ENCERRADO = 0",
        {{"ID_ACERTO", idAcerto()}});
    return n.toInt() > 0 ? 1 : 0;
}

// Detects a closing that happened since the row was read, by comparing the stored flag with the
// one on screen. Stored 1 against 0 on screen warns and returns true; 1 against 1 returns false,
// since the dialog already shows that state.
bool TF_ItemFaturamentoDetalhe::AcertoEncerrado() {
    // ENCERRADO is never Null: Null means the settlement is not stored yet.
    const QVariant encerrado = Q_LotesAbatidos->session().scalar(
        "SELECT /*3331*/ ENCERRADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO", {{"ID_ACERTO", idAcerto()}});
    if (encerrado.isNull()) return false;
    if (numero(encerrado) != campoNum(acerto(), "ENCERRADO")) {
        aviso(QString::fromUtf8("Atenção! Acerto já foi encerrado. Por favor, verifique!"));
        return true;
    }
    return false;
}

// Warns and returns true when the settlement has returns. A query that is open with rows is used
// as it stands; a closed or empty one is read again for the given id, so a return stored meanwhile
// is found.
bool TF_ItemFaturamentoDetalhe::ExisteDevolucao(double IdAcerto) {
    if (!Q_Devolucao->Active() || Q_Devolucao->IsEmpty()) {
        Q_Devolucao->Close();
        Q_Devolucao->ParamByName("ID_ACERTO")->setValue(IdAcerto);
        Q_Devolucao->Open();
    }
    Q_Devolucao->First();
    // Going to the last row makes the query fetch everything before RecordCount is read.
    Q_Devolucao->Last();
    if (Q_Devolucao->RecordCount() > 0) {
        aviso(
            QString::fromUtf8("Atenção! Operação não permitida, existe devolução lançada neste acerto. \n"
                              "Para continuar exclua a devolução!"));
        return true;
    }
    return false;
}

// Gives 0 at once when the discount is switched off. Otherwise it sums the credited tax of the
// company's configured FUNDEINFRA type over all notes of the settlement; a Null type is searched
// as 0.
double TF_ItemFaturamentoDetalhe::ValorFundeinfraCreditado(double IdAcerto) {
    if (parametro("DESCONTAR_FUNDEINFRA") != 1) return 0;
    hostdb::Session& s = Q_LotesAbatidos->session();
    const QVariant tipo = s.scalar(
        "SELECT /*3331*/ TIPO_IMPOSTO_FUNDEINFRA FROM KARVO_PEC.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        {{"CODIGO_EMPRESA", empresa()}});
    return numero(
        s.scalar("SELECT /*3331*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0)\n"
                 "  FROM KARVO_MAT.TRIBUTACAO_ENTRADA T, KARVO_PEC.ACERTO_NOTA_FISCAL NF\n"
                 " WHERE NF.ID_ACERTO = :ID_ACERTO\n"
                 "   AND T.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
                 "   AND T.CODIGO_TIPO_IMPOSTO = :TIPO",
                 {{"ID_ACERTO", IdAcerto}, {"TIPO", tipo.isNull() ? QVariant(0) : tipo}}));
}

// First gives each visible column the width of its title plus one letter, then spreads the
// remaining space by field size. With 120 pixels left and sizes 10 and 20, the columns gain 40 and
// 80. When the titles do not fit, the remainder is negative and the columns shrink by the same
// shares.
void TF_ItemFaturamentoDetalhe::AjustaColunasGrade(TDBGrid* grid) {
    // Hidden columns take no share.
    std::vector<TColumn*> cols;
    for (int i = 0; i < grid->Columns.Count(); ++i)
        if (grid->Columns[i]->Visible()) cols.push_back(grid->Columns[i]);
    const int n = int(cols.size());
    // Guards the division by n further down.
    if (n == 0) return;
    const QFontMetrics fm(grid->horizontalHeader()->font());
    int usado = 0, soma = 0;
    std::vector<int> pesos;
    for (TColumn* c : cols) {
        c->setWidth(fm.horizontalAdvance(c->TitleCaption() + "A"));
        usado += c->Width();
        TField* f = c->Field();
        // A column without a field still gets a weight of 1, so it takes a small share.
        pesos.push_back(f ? f->Size() : 1);
        soma += pesos.back();
    }
    // Grid lines take one pixel per column and the indicator 11, so both are removed from the
    // space to share.
    if (grid->Options() & dgColLines) usado += n;
    if (grid->Options() & dgIndicator) usado += 11;
    const int extra = grid->viewport()->width() - usado;
    for (int i = 0; i < n; ++i) {
        // When all sizes are 0 there are no weights to divide by, so the columns share the grid's
        // width equally, less the width of six letters.
        if (soma != 0)
            cols[i]->setWidth(cols[i]->Width() + extra * pesos[i] / soma);
        else
            cols[i]->setWidth((grid->width() - fm.horizontalAdvance("AAAAAA")) / n);
    }
}

// ---- What the posting reads ------------------------------------------------

void TF_ItemFaturamentoDetalhe::PostaOcorrencias() {
    if (editando(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto->Post();
}

// Reads the state that is already loaded and does not open the query; without a row the result is
// an empty string.
QString TF_ItemFaturamentoDetalhe::UfPropriedade() {
    if (!Q_Estado->Active() || Q_Estado->IsEmpty()) return {};
    return Q_Estado->FieldByName("UF")->AsString();
}

QVariant TF_ItemFaturamentoDetalhe::AliquotaIcms(bool) {
    // The totals query of the last valuation is the one of the ranch's state.
    return aliquotaIcms_;
}

// Refreshes the item count and the ranch's state after a change. The numeroLote argument is bound
// as the lot's id, and the count also takes in the lots linked to the settlement.
void TF_ItemFaturamentoDetalhe::AtualizaItens(double idAcerto_, double numeroLote, const QVariant& idPropriedade) {
    Q_Quantidade_Itens->Close();
    Q_Quantidade_Itens->ParamByName("ID_ACERTO")->setValue(idAcerto_);
    Q_Quantidade_Itens->ParamByName("ID_LOTE_ABATE")->setValue(numeroLote);
    Q_Quantidade_Itens->Open();
    Q_Estado->Close();
    Q_Estado->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(idPropriedade);
    Q_Estado->Open();
}

// Returns a null value when there is no current line; ReabreFormasPagamento accepts that as "go to
// the first one".
QVariant TF_ItemFaturamentoDetalhe::FormaPagamentoAtual() {
    if (!Q_FormaPagamento->Active() || Q_FormaPagamento->IsEmpty()) return {};
    return Q_FormaPagamento->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->Value();
}

// Shows the payment lines of the selected note, not of the whole settlement, so it has to run
// again whenever that note changes. Without a note, id 0 is bound.
void TF_ItemFaturamentoDetalhe::ReabreFormasPagamento(const QVariant& localiza) {
    Q_FormaPagamento->Close();
    Q_FormaPagamento->ParamByName("ID_ACERTO_NOTA_FISCAL")
        ->setValue(Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty()
                       ? Q_AcertoNotaFiscal->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value()
                       : QVariant(0));
    Q_FormaPagamento->Open();
    // A line that is gone, or no line asked for, leaves the cursor on the first one.
    if (localiza.isNull() || !Q_FormaPagamento->Locate("ID_ACERTO_FORMA_PAGAMENTO", localiza))
        Q_FormaPagamento->First();
}

// ---- Showing -----------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Cleared early, so that a failure further down does not leave the value of the previous
    // dialog for FormClose to act on.
    tinhaLotes = false;
    desfeito_ = false;
    vativa_nota_entrada_unificada = false;
    TQuery* a = acerto();
    billing::CamposAcerto& c = campos();
    // Fixed here, before linking notes can save the row and end its insert state. semRestos and
    // the automatic lot depend on it for the rest of the dialog's life.
    novoAcerto_ = inserindo();
    const int pj = int(campoNum(a, "ACERTO_PESSOA_JURIDICA"));

    // 2. Return destinations.
    Q_DevolucaoFinanceiraDefault->Close();
    Q_DevolucaoFinanceiraDefault->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    const QVariant destino = a->FieldByName("DEVOLUCAO_FINANCEIRA")->Value();
    // A settlement without a destination asks for 'SD', so that this code is matched in place of a
    // stored one.
    Q_DevolucaoFinanceiraDefault->ParamByName("CODIGO")->setValue(destino.isNull() ? QVariant("SD") : destino);
    Q_DevolucaoFinanceiraDefault->Open();
    // Shown for legal persons, and for natural persons just when returns are added up in the entry
    // note.
    pnlDevolucaoFinanceira->setVisible(pj == 1 || (pj == 0 && parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1));

    // 3. TFSA.
    if (parametro("TFSA_UTILIZA") != 1) {
        B_CalcularTFSA->setVisible(false);
    } else {
        B_CalcularTFSA->setVisible(true);
        Q_NotaEntrada->Close();
        Q_NotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            ->setValue(a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_NotaEntrada->Open();
        // A discount above 0 means the calculation was already done. The caption set from it
        // decides what the next click on the button does.
        const bool desconto = !Q_NotaEntrada->IsEmpty() && campoNum(Q_NotaEntrada, "DESCONTO_TFSA") > 0;
        B_CalcularTFSA->setCaption(desconto ? "Desfazer &TFSA" : "Calcular &TFSA");
    }

    // 4. Released lots of the settlement.
    Q_ContaLotesAbatidos->Close();
    Q_ContaLotesAbatidos->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_ContaLotesAbatidos->Open();
    // The starting number; valorizaEGrava raises it by one before each post.
    c.conta_lotes = campoNum(Q_ContaLotesAbatidos, "QTDE");
    gravouJustificativa = false;

    // 5. The key of "Atalhos".
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Parametros->Active())
        Atalhos1->setShortCut(TextToShortCut(F_FaturamentoEntrada->Q_Parametros->FieldByName("FUNCAO")->AsString()));

    // 6. Notes, producer notes, advances, returns and lots.
    Q_AcertoNotaFiscal->Close();
    Q_AcertoNotaFiscal->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_AcertoNotaFiscal->Open();
    Q_NotaFiscalProdutor->Close();
    Q_NotaFiscalProdutor->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_NotaFiscalProdutor->Open();
    Q_AdiantamentosNotaEntrada->Close();
    Q_AdiantamentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        ->setValue(a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_AdiantamentosNotaEntrada->Open();
    Q_Devolucao->Close();
    Q_Devolucao->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_Devolucao->Open();
    AtivaQuery();

    // 7-8. Tabs and enabling.
    TS_DocumentosReferenciados->setTabVisible(pj == 0);
    SpeedButton4->setEnabled(temLotes());
    SpeedButton6->setEnabled(temLotes());
    // The row can be changed when it is open or still being inserted, and in both cases not
    // cancelled ('C').
    if ((campoNum(a, "ENCERRADO") != 1 || inserindo()) && a->FieldByName("SITUACAO")->AsString() != "C") {
        HabilitaAcoes(true);
        // HabilitaAcoes(true) has just enabled this button regardless of lots, so the narrower
        // rule has to come after it.
        B_CalcularTFSA->setEnabled(temLotes());
    } else {
        HabilitaAcoes(false);
    }

    // 9. Payment tab; the shortcuts this dialog offers.
    PageControl1->setActivePage(TS_Pagamento);
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos)
        F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->Habilita(false, false, true, true);

    // 10. Note fields and the aliquot label.
    ExibeNotasAcerto(terceiros());
    // Formats the rate the Brazilian way, with a decimal comma. It is called twice, because the
    // rancher code it depends on may be filled in between for a new settlement.
    auto rotuloAliquota = [&] {
        Label_Aliquota->setCaption(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                       .toString(billing::BuscaAliquotaFunrural(
                                           a->session(), empresa(), a->FieldByName("CODIGO_ENTIDADE")->Value())));
    };
    rotuloAliquota();

    // 11. Working values.
    if (inserindo()) {
        // A new settlement starts without the amounts of the one shown before.
        valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
            total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
        c.exclusao = 0;
    } else {
        subtotal = campoNum(a, "VALOR_BRUTO");
        // The note's subtotal is the gross value less the ICMS of origin: 1000.00 with 120.00 of
        // ICMS gives 880.00.
        subtotal_nota = campoNum(a, "VALOR_BRUTO") - campoNum(a, "ICMS_ORIGEM");
        aliquota_funrural = campoNum(a, "ALIQUOTA_FUNRURAL");
        desconto = campoNum(a, "VALOR_FUNRURAL");
        total_liquido = campoNum(a, "VALOR_LIQUIDO");
    }

    // 12. Owner type, lots, payment lines, occurrences, advances.
    Q_TipoEntidade->Close();
    Q_TipoEntidade->ParamByName("CODIGO_TIPO_ENTIDADE")->setValue(5);
    Q_TipoEntidade->Open();
    AtivaQuery();
    ReabreFormasPagamento(QVariant());
    ReabreOcorrencias();
    Q_Adiantamentos->Close();
    Q_Adiantamentos->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
    Q_Adiantamentos->Open();
    deduz_adiantamento = 0;

    // The entity has to be read again after the rancher code changes, since the ranch query needs
    // its id.
    auto abreEntidade = [&] {
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->setValue(a->FieldByName("CODIGO_ENTIDADE")->Value());
        Q_Entidade->Open();
    };
    if (inserindo()) {
        // 13. The order's single rancher and ranch fill themselves in.
        Q_ContaEntidade->Close();
        Q_ContaEntidade->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
        Q_ContaEntidade->ParamByName("ID_TIPO_ENTIDADE")->setValue(Q_TipoEntidade->Fields(0)->Value());
        Q_ContaEntidade->Open();
        // With several ranchers in the order nothing is chosen and the user picks one; the same
        // rule applies to the ranches below.
        if (campoNum(Q_ContaEntidade, "QTDE") == 1) {
            a->FieldByName("CODIGO_ENTIDADE")->setValue(Q_ContaEntidade->FieldByName("CODIGO_ENTIDADE")->Value());
            // Setting the field from code does not leave the edit control, so its exit step is
            // called by hand to fill in the name.
            DBEdit1Exit(DBEdit1);
        }
        abreEntidade();
        Q_ContaPropriedade->Close();
        Q_ContaPropriedade->ParamByName("ID_ENTIDADE")
            ->setValue(Q_Entidade->IsEmpty() ? QVariant(0) : Q_Entidade->FieldByName("ID_ENTIDADE")->Value());
        Q_ContaPropriedade->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
        Q_ContaPropriedade->Open();
        if (campoNum(Q_ContaPropriedade, "QTDE") == 1) {
            const QVariant fazenda = Q_ContaPropriedade->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
            a->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(fazenda);
            // Must come before DBEdit2Exit: for a natural person that step adds a single lot by
            // itself just when producer notes are already loaded, and with one ranch it does not
            // link them.
            if (pj == 0) VinculaNotasProdutor(numero(fazenda), 0, numero(idAcerto()), numero(ordem()));
            PageControl2->setActivePage(TS_LotesAbatidos);
            // May include the order's only candidate lot, so values, lots and notes can change
            // from here on.
            DBEdit2Exit(DBEdit2);
        }
    } else {
        // The rancher's entity.
        abreEntidade();
    }

    // 15. The ranch's state; the header's expenses and advance.
    Q_Estado->Close();
    Q_Estado->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
    Q_Estado->Open();
    // The first test alone is not enough, because a new row that was saved while linking notes is
    // in dsEdit as well. Only a settlement that existed before brings its expenses and advance
    // along.
    if (a->State() == dsEdit && !novoAcerto_) {
        c.desconto_pf = campoNum(a, "VALOR_DESPESAS");
        c.adiantamento = campoNum(a, "VALOR_ADIANTAMENTO");
    }
    rotuloAliquota();

    // 16. The legal-person note group.
    for (QWidget* w : CamposNotaPJ) w->setVisible(false);
    GroupBox_NotasPJ->setVisible(pj != 0);
    PageControl1->setFixedHeight(pj != 0 ? 131 : 247);

    // Lots before the change and the category's financial flag.
    tinhaLotes = temLotes();
    gera_financeiro = billing::GeraFinanceiro(a->session(), empresa(),
                                              cab_.tela ? cab_.tela->CategoriaEntrada() : QVariant());
    Panel_NaoGeraFinanceiro->setVisible(gera_financeiro != 1);
    // Payment lines, occurrences and advances follow the category.
    for (TTabSheet* t : {TS_Pagamento, TS_Ocorrencias, TS_Adiantamentos}) t->setEnabled(gera_financeiro == 1);
    TS_Devolucoes->setEnabled(true);

    // 19. btnFundepec takes the place of a hidden TFSA button by the layout.
    habilitaTxtTotais();

    // 20. Cash availability.
    const bool alcada = parametro("ATIVA_ALCADA_COMPRA") == 1;
    // The button, the two grid columns and the red lines depend on the same parameter.
    btnDisponibilidadeCaixa->setVisible(alcada);
    for (int i = 0; i < DBGrid_Pagamento->Columns.Count(); ++i) {
        TColumn* col = DBGrid_Pagamento->Columns[i];
        if (col->FieldName() == "CAIXA_DISPONIVEL" || col->FieldName() == "STATUS_CX") col->setVisible(alcada);
    }
    AjustaColunasPagamento();
    AjustaColunasGrade(DBGrid_Pagamento);

    // 21. Reimbursement.
    const bool ressarcimento =
        F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Parametros->Active() &&
        F_FaturamentoEntrada->Q_Parametros->FieldByName("RESSARCIMENTO_AUTOMATICO")->AsString() != "N";
    Label_Ressarcimento->setVisible(ressarcimento);
    // Repeats the condition of habilitaTxtTotais, which ran before the label's visibility was
    // decided.
    DBEdit_Ressarcimento->setVisible(ressarcimento && temLotes());
    for (int i = 0; i < DBGrid_Adiantamentos->Columns.Count(); ++i)
        if (DBGrid_Adiantamentos->Columns[i]->FieldName() == "VALOR_RESSARCIMENTO")
            DBGrid_Adiantamentos->Columns[i]->setVisible(ressarcimento);

    // The first field is the date while the top panel is open, else the grid
    // of the lower tab: the ICMS statement is only entered on purpose, since
    // entering it makes the next post one that rewrites no note.
    if (DBDateEdit1->isEnabled())
        setActiveControl(DBDateEdit1);
    else
        setActiveControl(PageControl2->ActivePage() == TS_LotesAbatidos ? static_cast<QWidget*>(DBGrid_Lotes)
                                                                        : static_cast<QWidget*>(cxGrid2));
}

// ---- Rancher, ranch and note fields -------------------------------------------

void TF_ItemFaturamentoDetalhe::HabilitaComplemento(bool Value) {
    TQuery* a = acerto();
    // The column is looked up first, because not every query behind the header has to offer it.
    const bool temComplemento = a->FindField("SEQUENCIAL_NOTA_COMPLEMENTO") &&
                                !a->FieldByName("SEQUENCIAL_NOTA_COMPLEMENTO")->IsNull();
    for (TEdit* e : {edtNotaComplemento, edtEspecieComplemento, edtSerieComplemento}) {
        if (Value) {
            // A complement that is already stored keeps its fields as they are, locked against
            // typing.
            if (temComplemento) continue;
            e->setEnabled(true);
            e->setColor(clWindow);
        } else {
            // Turning the complement off also clears the fields, so no earlier number is left
            // behind in a disabled control.
            e->setEnabled(false);
            e->setColor(clMenu);
            e->clear();
        }
    }
}

// Sets the note fields for one of three cases: a third-party settlement with a stored note shows
// it read-only, one without a note opens the fields for typing, and any other settlement has them
// disabled and cleared.
void TF_ItemFaturamentoDetalhe::ExibeNotasAcerto(bool Terceiros) {
    // Starts from the locked state; the branches below then loosen it as needed.
    HabilitaComplemento(false);
    TQuery* a = acerto();
    auto texto = [&](const char* campo) {
        TField* f = a->FindField(QString::fromUtf8(campo));
        return f ? f->AsString() : QString();
    };
    const QList<QWidget*> nota = {edtNotaEntrada, edtEspecie, edtSerie, CheckBoxComplemento, edtValorNotas};
    if (Terceiros && a->Active()) {
        // The stored note counts for legal-person settlements. Other third-party settlements take
        // the branch that lets the user type the note.
        if (campoNum(a, "ACERTO_PESSOA_JURIDICA") == 1 && !a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
            for (QWidget* w :
                 {static_cast<QWidget*>(edtNotaEntrada), static_cast<QWidget*>(edtEspecie),
                  static_cast<QWidget*>(edtSerie), static_cast<QWidget*>(edtValorNotas),
                  static_cast<QWidget*>(edtNotaComplemento), static_cast<QWidget*>(edtEspecieComplemento),
                  static_cast<QWidget*>(edtSerieComplemento), static_cast<QWidget*>(edtValorComplemento)}) {
                ui::control(w)->setColor(clBtnFace);
                ui::control(w)->setReadOnly(true);
            }
            edtNotaEntrada->setText(texto("NOTA_ENTRADA"));
            edtEspecie->setText(texto("ESPECIE_NOTA_ENTRADA"));
            edtSerie->setText(texto("SERIE_NOTA_ENTRADA"));
            edtValorNotas->setValue(billing::TotalNotasPessoaJuridica(a->session(), numero(idAcerto())));
            if (a->FindField("SEQUENCIAL_NOTA_COMPLEMENTO") &&
                !a->FieldByName("SEQUENCIAL_NOTA_COMPLEMENTO")->IsNull()) {
                CheckBoxComplemento->setChecked(true);
                edtNotaComplemento->setText(texto("NOTA_ENTRADA_COMPLEMENTO"));
                edtEspecieComplemento->setText(texto("ESPECIE_NOTA_COMPLEMENTO"));
                edtSerieComplemento->setText(texto("SERIE_NOTA_COMPLEMENTO"));
                edtValorComplemento->setValue(campoNum(a, "VALOR_TOTAL_NOTA_COMPLEMENTO"));
            }
        } else {
            for (QWidget* w : nota) {
                w->setEnabled(true);
                ui::control(w)->setColor(clWindow);
                ui::control(w)->setReadOnly(false);
            }
            // The complement's value is calculated when a lot is removed, so it is not opened for
            // typing with the others.
            edtValorComplemento->setEnabled(false);
        }
        return;
    }
    for (QWidget* w : nota) {
        w->setEnabled(false);
        ui::control(w)->setColor(clMenu);
    }
    CheckBoxComplemento->setChecked(false);
    edtValorComplemento->setColor(clMenu);
    for (TEdit* e :
         {edtNotaEntrada, edtEspecie, edtSerie, edtNotaComplemento, edtEspecieComplemento, edtSerieComplemento})
        e->clear();
    edtValorNotas->setValue(0);
    edtValorComplemento->setValue(0);
}

// Offers the ranchers who have producer notes in this order. The search wants finished SQL text,
// so the ids are written into it.
void TF_ItemFaturamentoDetalhe::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    if (!Q_TipoEntidade->Active()) {
        Q_TipoEntidade->ParamByName("CODIGO_TIPO_ENTIDADE")->setValue(5);
        Q_TipoEntidade->Open();
    }
    const QString sql =
        "SELECT /*3331*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
        "  FROM KARVO_VEN.ENTIDADE E, KARVO_PEC.NOTA_FISCAL_PRODUTOR N, KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = " +
        QString::number(qlonglong(numero(ordem()))) +
        "\n"
        "   AND E.ID_ENTIDADE = N.ID_ENTIDADE\n"
        "   AND R.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "   AND R.ID_TIPO_ENTIDADE = " +
        QString::number(qlonglong(numero(Q_TipoEntidade->Fields(0)->Value())));
    const QVariant escolhido = fw::pesquisaGlobal5(this, sql, 1, 2, 3);
    // The search was closed without a choice; the settlement keeps its rancher.
    if (escolhido.isNull()) return;
    acerto()->FieldByName("CODIGO_ENTIDADE")->setValue(escolhido);
    DBEdit1Exit(DBEdit1);
}

// Fills in the rancher's name from the code. An empty or zero code leaves the earlier name in
// place.
void TF_ItemFaturamentoDetalhe::DBEdit1Exit(QObject*) {
    TField* codigo = acerto()->FieldByName("CODIGO_ENTIDADE");
    if (codigo->IsNull() || numero(codigo->Value()) == 0) return;
    acerto()
        ->FieldByName("PROPRIETARIO")
        ->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QString(), codigo->Value()));
}

// Offers the ranches of the chosen rancher that appear in the order's producer notes. It reads the
// entity again because the rancher may have been typed since the last time.
void TF_ItemFaturamentoDetalhe::SpeedButton9Click(QObject*) {
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO_ENTIDADE")->setValue(acerto()->FieldByName("CODIGO_ENTIDADE")->Value());
    Q_Entidade->Open();
    DBEdit2->setFocus();
    // An unknown rancher becomes id 0, so the search runs without stopping on a missing row.
    const double entidade = Q_Entidade->IsEmpty() ? 0 : campoNum(Q_Entidade, "ID_ENTIDADE");
    const QString sql =
        "SELECT /*3331*/ DISTINCT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\",\n"
        "       P.CEP \"Cep\", P.CNPJ \"CNPJ\"\n"
        "  FROM KARVO_PEC.PROPRIEDADE_RURAL P, KARVO_PEC.NOTA_FISCAL_PRODUTOR N\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = " +
        QString::number(qlonglong(numero(ordem()))) +
        "\n"
        "   AND N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL\n"
        "   AND P.ID_ENTIDADE = " +
        QString::number(qlonglong(entidade));
    const QVariant escolhido = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    if (escolhido.isNull()) return;
    acerto()->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(escolhido);
    DBEdit2Exit(DBEdit2);
}

// Collects the ids of all candidate lots, so QTDE and the list agree by construction. incluiLote
// takes the first id when the count is 1.
billing::LotesCandidatos TF_ItemFaturamentoDetalhe::ContaLotes(const QVariant& idPropriedade) {
    Q_ContaLotes->Close();
    Q_ContaLotes->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
    Q_ContaLotes->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(idPropriedade);
    Q_ContaLotes->Open();
    billing::LotesCandidatos c;
    for (Q_ContaLotes->First(); !Q_ContaLotes->Eof(); Q_ContaLotes->Next())
        c.lotes << campoNum(Q_ContaLotes, "ID_LOTE_ABATE");
    c.QTDE = int(c.lotes.size());
    Q_ContaLotes->First();
    return c;
}

// The whole step is guarded, since it can save a new settlement and then fail while adding the
// lot.
void TF_ItemFaturamentoDetalhe::DBEdit2Exit(QObject*) {
    semRestos([this] { fazendaSaida(); });
}

// Completes the settlement once a ranch is known: name, buttons, linked producer notes and state,
// and for a new settlement possibly its single lot. It is run by the edit's exit and also called
// from FormShow and the ranch search.
void TF_ItemFaturamentoDetalhe::fazendaSaida() {
    TQuery* a = acerto();
    const QVariant fazenda = a->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
    if (fazenda.isNull()) return;
    a->FieldByName("DESCRICAO")
        ->setValue(BuscaCampo("KARVO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", QString(), fazenda));
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(true);
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO_ENTIDADE")->setValue(a->FieldByName("CODIGO_ENTIDADE")->Value());
    Q_Entidade->Open();
    Q_ContaPropriedade->Close();
    Q_ContaPropriedade->ParamByName("ID_ENTIDADE")
        ->setValue(Q_Entidade->IsEmpty() ? QVariant(0) : Q_Entidade->FieldByName("ID_ENTIDADE")->Value());
    Q_ContaPropriedade->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
    Q_ContaPropriedade->Open();
    const bool pf = campoNum(a, "ACERTO_PESSOA_JURIDICA") == 0;
    // Notes are linked here when the rancher has several ranches in the order, as the choice
    // decides which notes belong. A single ranch had its notes linked by FormShow.
    if (campoNum(Q_ContaPropriedade, "QTDE") > 1 && pf)
        VinculaNotasProdutor(numero(fazenda), 0, numero(idAcerto()), numero(ordem()));
    Q_Estado->Close();
    Q_Estado->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(fazenda);
    Q_Estado->Open();
    // Settlements that existed before, or that already have a lot, receive none automatically.
    if (!novoSemLotes()) return;
    // Added without asking just when the choice is clear: one candidate, not third-party, and
    // producer notes present if a natural person. With two candidates the user has to use the
    // button.
    if (ContaLotes(fazenda).QTDE == 1 && !terceiros() && (!pf || !Q_NotaFiscalProdutor->IsEmpty()))
        SpeedButton4Click(SpeedButton4);
}

// Date, rancher and ranch can be edited while the settlement has neither lots nor an entry note.
// Both depend on those fields, so this is decided again at each opening of the lots.
void TF_ItemFaturamentoDetalhe::Q_LotesAbatidosAfterOpen(TDataSet* DataSet) {
    if (TField* f = DataSet->FindField("QUANTIDADE")) f->setDisplayFormat("##,###");
    bool livre = DataSet->IsEmpty();
    // The header may be missing or closed while the query opens, and then the lots alone decide.
    if (livre && cab_.Q_Acerto && cab_.Q_Acerto->Active()) {
        const QVariant nota = cab_.Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        livre = nota.isNull() || nota.toDouble() <= 0;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit1, DBEdit1, DBEdit2, SpeedButton12, SpeedButton9})
        w->setEnabled(livre);
}

void TF_ItemFaturamentoDetalhe::VinculaNotasProdutor(double id_propriedade_rural, double id_nota_fiscal_produtor,
                                                     double id_acerto, double id_ordem_compra_gado) {
    semRestos([&] { vinculaNotas(id_propriedade_rural, id_nota_fiscal_produtor, id_acerto, id_ordem_compra_gado); });
}

// Links the producer notes of one order and ranch to the settlement and reloads their list. Note
// id 0 means all of them; another id selects that one note.
void TF_ItemFaturamentoDetalhe::vinculaNotas(double id_propriedade_rural, double id_nota_fiscal_produtor,
                                             double id_acerto, double id_ordem_compra_gado) {
    TQuery* a = acerto();
    // A row still being inserted has to be stored first, because the notes are about to refer to
    // its id. The mode "NFP" is set for that post.
    if (a->State() == dsInsert) {
        campos().situacao_acerto = "NFP";
        Grava();
        a->Edit();
    }
    hostdb::Session& s = a->session();
    auto st = s.prepare(
        "SELECT /*3331*/ ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR\n"
        " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "   AND ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        "   AND ID_NOTA_FISCAL_PRODUTOR = DECODE(:ID_NOTA, 0, ID_NOTA_FISCAL_PRODUTOR, :ID_NOTA)\n"
        " ORDER BY ID_NOTA_FISCAL_PRODUTOR");
    st->bind("ID_ORDEM_COMPRA_GADO", id_ordem_compra_gado);
    st->bind("ID_PROPRIEDADE_RURAL", id_propriedade_rural);
    st->bind("ID_NOTA", id_nota_fiscal_produtor);
    st->execute();
    // The ids are read completely before the first update changes the table being read.
    QList<QVariant> notas;
    while (st->next()) notas << st->value(0);
    // The acerto id of a saved row: the post above gave the row its key.
    const QVariant acertoId = id_acerto != 0 ? QVariant(id_acerto) : idAcerto();
    for (const QVariant& n : notas)
        s.execute(
            "UPDATE /*3331*/ KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = :ID_ACERTO "
            "WHERE ID_NOTA_FISCAL_PRODUTOR = :ID",
            {{"ID_ACERTO", acertoId}, {"ID", n}});
    Q_NotaFiscalProdutor->Close();
    Q_NotaFiscalProdutor->ParamByName("ID_ACERTO")->setValue(acertoId);
    // fazendaSaida and incluiLote test this list right afterwards, so it must show the new links.
    Q_NotaFiscalProdutor->Open();
}

// ---- Lots ----------------------------------------------------------------------

bool TF_ItemFaturamentoDetalhe::novoSemLotes() { return novoAcerto_ && !temLotes(); }

// Counts the linked notes that match order, ranch and rancher all together. Changing the rancher
// after linking therefore brings the count down to 0, although the links are still there.
int TF_ItemFaturamentoDetalhe::notasDoProdutor() {
    TQuery* a = acerto();
    return a->session()
        .scalar(
            "SELECT /*3331*/ COUNT(*) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N, KARVO_VEN.ENTIDADE E\n"
            " WHERE N.ID_ACERTO = :ID_ACERTO AND N.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
            "   AND N.ID_PROPRIEDADE_RURAL = :FAZENDA AND E.ID_ENTIDADE = N.ID_ENTIDADE\n"
            "   AND E.CODIGO_ENTIDADE = :PECUARISTA",
            {{"ID_ACERTO", idAcerto()},
             {"ORDEM", ordem()},
             {"FAZENDA", a->FieldByName("ID_PROPRIEDADE_RURAL")->Value()},
             {"PECUARISTA", a->FieldByName("CODIGO_ENTIDADE")->Value()}})
        .toInt();
}

// Tells whether lots may change, and explains a refusal to the user. Legal-person notes and
// advances block both directions; returns block just the removal. The tab that holds the obstacle
// is brought to the front for advances and returns.
bool TF_ItemFaturamentoDetalhe::podeAlterarLotes(bool inclusao) {
    TQuery* a = acerto();
    if (campoNum(a, "ACERTO_PESSOA_JURIDICA") == 1) {
        // An empty list is read again before it is believed, as notes may have been added since.
        if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) reabre(Q_AcertoNotaFiscal);
        if (!Q_AcertoNotaFiscal->IsEmpty()) {
            aviso(
                QString::fromUtf8("Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas "
                                  "relacionadas no grupo NF PJ / NFe."));
            return false;
        }
    }
    Q_AdiantamentosNotaEntrada->Close();
    Q_AdiantamentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        ->setValue(a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_AdiantamentosNotaEntrada->Open();
    if (!Q_AdiantamentosNotaEntrada->IsEmpty()) {
        aviso(QString::fromUtf8(
            "Operação não Permitida!\nPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto."));
        PageControl1->setActivePage(TS_Adiantamentos);
        return false;
    }
    if (!inclusao) {
        if (!Q_Devolucao->Active()) reabre(Q_Devolucao);
        if (!Q_Devolucao->IsEmpty()) {
            aviso(QString::fromUtf8(
                "Operação não Permitida!\nPara Prosseguir Exclua as Devoluções Lançadas neste Acerto."));
            PageControl1->setActivePage(TS_Devolucoes);
            return false;
        }
    }
    return true;
}

// Lets the user pick a lot of the order that is in no live settlement. Lots not yet released are
// listed too, marked NÃO, and incluiLote refuses them after the choice. A cancelled search returns
// Null.
QVariant TF_ItemFaturamentoDetalhe::escolheLote() {
    const QString oc = QString::number(qlonglong(numero(ordem())));
    const QString fazenda = QString::number(qlonglong(campoNum(acerto(), "ID_PROPRIEDADE_RURAL")));
    // One condition for two aliases: %1 becomes L2 in the quantity subquery and L in the outer
    // query.
    const QString livre =
        "NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A\n"
        "                    WHERE AL.ID_LOTE_ABATE = %1.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO\n"
        "                      AND A.CANCELADO = 0)";
    const QString sql =
        "SELECT /*3331*/ DISTINCT L.ID_LOTE_ABATE \"Lote\", L.DATA \"Data Abate\",\n"
        "       SUBSTR(KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, " +
        fazenda +
        ", L.ID_LOTE_ABATE), 1, 20) \"Especie\",\n"
        "       (SELECT NVL(SUM(LC.QUANTIDADE), 0) FROM KARVO_PEC.LOTE_ABATE_CURRAL LC, KARVO_PEC.LOTE_ABATE L2\n"
        "         WHERE L2.ID_ORDEM_COMPRA_GADO = " +
        oc +
        " AND LC.ID_LOTE_ABATE = L2.ID_LOTE_ABATE\n"
        "           AND " +
        livre.arg("L2") +
        ") \"Quantidade\",\n"
        "       DECODE(L.DATA_LIBERACAO_FAT, NULL, 'NÃO', 'SIM') \"Liberado Fat.\"\n"
        "  FROM KARVO_PEC.LOTE_ABATE L\n"
        " WHERE L.ID_ORDEM_COMPRA_GADO = " +
        oc +
        "\n"
        "   AND " +
        livre.arg("L") +
        "\n"
        "   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)";
    return fw::pesquisaGlobal5(this, sql, 1, 1, 4);
}

// Runs a step and, if it fails on a new settlement without lots, removes what the step had already
// stored. The condition is tested once, before the step, since the step itself may add a lot. Once
// the settlement was undone, or has lots, the step runs without this protection.
void TF_ItemFaturamentoDetalhe::semRestos(const std::function<void()>& passo) {
    if (desfeito_ || !novoSemLotes()) return passo();
    // Read before the step, which may cancel or reload the row.
    const QVariant id = idAcerto();
    try {
        passo();
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        // Keeps the original failure, so it can be shown after the clean-up has raised and handled
        // exceptions of its own.
        const std::exception_ptr falha = std::current_exception();
        desfazNovo(id, falha);
        std::rethrow_exception(falha);
    }
}

// Removes a new settlement after a failed step and closes the dialog. The open work is rolled back
// first; then the stored rows, with the notes created for them, are deleted in a separate call.
void TF_ItemFaturamentoDetalhe::desfazNovo(const QVariant& id, const std::exception_ptr& falha) {
    TQuery* a = acerto();
    billing::CamposAcerto& c = campos();
    // What the failed step still holds goes first.
    if (TDatabase* db = a->Database(); db && db->InTransaction()) db->Rollback();
    // The database object and the session are checked separately, because work can be pending in
    // either.
    if (a->session().inTransaction()) a->session().rollback();
    // A row that has no key yet has nothing stored to delete.
    if (id.isNull()) return;
    bool excluido = false;
    try {
        excluido = billing::ExcluiAcertoNovo(a->session(), id, ordem(), {c.nota_entrada, c.nota_pendente});
    } catch (const std::exception& e) {
        QString texto;
        try {
            std::rethrow_exception(falha);
        } catch (const std::exception& f) {
            texto = QString::fromUtf8(f.what());
        } catch (...) {
        }
        // If the deletion fails as well, both messages are joined, so the cause of the first
        // failure is not lost behind the second.
        throw billing::ELancamentoAcerto(texto + "\n" + QString::fromUtf8("Erro ao excluir o acerto \n") +
                                         QString::fromUtf8(e.what()));
    }
    // Nothing was deleted, so the dialog stays open with its row.
    if (!excluido) return;
    // The ids point to rows that no longer exist; a later post must not pick them up.
    c.nota_entrada = c.nota_pendente = c.NumeroLote = 0;
    c.gerando_acerto = false;
    c.situacao_acerto = "N";
    // From here semRestos stops protecting and FormCloseQuery lets the dialog close without its
    // checks.
    desfeito_ = true;
    if (a->Active()) {
        // The edit and the cached changes are dropped before the reload, so the deleted settlement
        // is not written again.
        if (a->State() != dsBrowse) a->Cancel();
        if (a->UpdatesPending()) a->CancelUpdates();
    }
    if (cab_.tela) cab_.tela->AtivaQueryAcerto();
    ModalResult = mrCancel;
}

void TF_ItemFaturamentoDetalhe::SpeedButton4Click(QObject*) {
    semRestos([this] { incluiLote(); });
}

// Serves the inclusion of a lot and, with exclusao = 1, the new valuation after a removal. In the
// second case no lot is asked for; a remaining lot is taken as the basis. A cancelled choice skips
// the valuation, but the funds are still recalculated for the lots present.
void TF_ItemFaturamentoDetalhe::incluiLote() {
    // Abort raises a silent exception: the click ends without another message, and semRestos lets
    // it pass without deleting anything.
    if (AcertoEncerrado()) Abort();
    billing::CamposAcerto& c = campos();
    // exclusao lasts only for the valuation a removal asks for, whatever happens.
    struct Fim {
        billing::CamposAcerto& c;
        ~Fim() { c.exclusao = 0; }
    } fim{c};
    TQuery* a = acerto();
    const bool pf = campoNum(a, "ACERTO_PESSOA_JURIDICA") == 0;
    hostdb::Session& s = a->session();

    // 1. A natural person's settlement needs producer notes of the order from
    // its rancher and ranch; notes of another ranch or rancher do not count.
    if (pf && notasDoProdutor() == 0) {
        VinculaNotasProdutor(campoNum(a, "ID_PROPRIEDADE_RURAL"), 0, numero(idAcerto()), numero(ordem()));
        // Counted again after linking, since the order may hold no notes for this rancher and
        // ranch.
        if (notasDoProdutor() == 0) {
            aviso(QString::fromUtf8("Operação não permitida! \nInforme as notas ficais do produtor"));
            PageControl2->setActivePage(TS_DocumentosReferenciados);
            Abort();
        }
    }
    // 2. A note written meanwhile: take the stored row.
    if (a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
        const QVariant nota = s.scalar(
            "SELECT /*3331*/ SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO "
            "WHERE ID_ACERTO = :ID_ACERTO",
            {{"ID_ACERTO", idAcerto()}});
        if (!nota.isNull()) {
            // The stale edit has to be discarded before the stored row can replace it.
            a->Cancel();
            if (cab_.tela) cab_.tela->AtivaQueryAcerto();
            a->Edit();
        }
        // Still without a note, the next post runs in mode "N".
        if (a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) c.situacao_acerto = "N";
    }
    // The row in edit with its incentive.
    if (!editando(a)) a->Edit();
    // The incentive gathered so far. It is read before the valuation overwrites the field, and a
    // negative amount counts as 0.
    const double incentivo = std::max(0.0, campoNum(a, "VALOR_INCENTIVO"));
    // Lots may change: focus the lots' grid.
    if (!podeAlterarLotes(true)) Abort();
    DBGrid_Lotes->setFocus();

    // 6. The lot.
    QVariant L;
    if (c.exclusao == 1) {
        // After the last lot is gone L stays Null, and the valuation below is skipped.
        if (temLotes()) L = Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->Value();
        valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
            total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
    } else {
        Q_NotaFiscalProdutor->Close();
        Q_NotaFiscalProdutor->ParamByName("ID_ACERTO")->setValue(idAcerto());
        Q_NotaFiscalProdutor->Open();
        if (pf && Q_NotaFiscalProdutor->IsEmpty()) {
            aviso(QString::fromUtf8("Operação não permitida! \n Nota Fiscal do produtor não informada!"));
            PageControl2->setActivePage(TS_DocumentosReferenciados);
            Abort();
        }
        c.gerando_acerto = true;
        const billing::LotesCandidatos candidatos = ContaLotes(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
        // Takes the lot without asking under the same conditions as fazendaSaida; otherwise the
        // user chooses.
        if (!novoSemLotes() || candidatos.QTDE != 1 || terceiros()) {
            // With a complement announced, number, kind and series must all be filled in before
            // the lot is chosen. The first missing one stops the step.
            if (CheckBoxComplemento->Checked()) {
                for (auto [edit, texto] :
                     {std::pair<TEdit*, const char*>{edtNotaComplemento,
                                                     "O número da nota fiscal de complemento precisa ser informado!"},
                      {edtEspecieComplemento, "A espécie da nota fiscal de complemento precisa ser informada!"},
                      {edtSerieComplemento, "A série da nota fiscal de complemento precisa ser informada!"}})
                    if (edit->Text().trimmed().isEmpty()) {
                        MessageDlg(QString::fromUtf8(texto), mtInformation, mbOK);
                        Abort();
                    }
            }
            L = escolheLote();
        } else {
            L = candidatos.lotes.first();
        }
    }

    // Null means that the search was cancelled or that no lot remains.
    if (!L.isNull()) {
        // 8. Released for billing, and a lot of this order.
        const QVariant liberado = s.scalar(
            "SELECT /*3331*/ NVL(TO_CHAR(DATA_LIBERACAO_FAT, 'DD/MM/YYYY'), '-') "
            "FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L "
            "AND ID_ORDEM_COMPRA_GADO = :ORDEM",
            {{"L", L}, {"ORDEM", ordem()}});
        if (liberado.isNull() || liberado.toString() == "-") {
            aviso("O Lote " + QString::number(qlonglong(numero(L))) +
                  QString::fromUtf8(" não está liberado para faturamento.") + "\n" +
                  QString::fromUtf8("Por favor, verifique a liberação na respectiva Ordem de Compra.") + "\n\n" +
                  "Processo Interrompido");
            Abort();
        }
        // A lot not slaughtered whole zeroes the values.
        if (temLotes() && campoNum(Q_LotesAbatidos, "INTEGRAL") == 0 &&
            !Q_LotesAbatidos->FieldByName("INTEGRAL")->IsNull())
            valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
                total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
        // Value the lot and post the row.
        valorizaEGrava(numero(L), incentivo);
    }

    // 11. The funds of the lots.
    c.exclusao = 0;
    // The posting may have created or changed notes, and the first one decides which payment lines
    // are shown.
    reabre(Q_AcertoNotaFiscal);
    Q_AcertoNotaFiscal->First();
    B_CalcularTFSA->setEnabled(temLotes());
    // Runs after the lot is stored, because the procedures read the settlement from the database.
    // Each call reloads the header row, so the order of reads around it matters.
    if (!terceiros() && temLotes()) {
        if (parametro("DESCONTAR_FUNDEPEC") == 1) CalculaFundepec();
        if (parametro("DESCONTAR_FUNDEINFRA") == 1) CalculaFundeinfra();
        if (parametro("FUNDESA_CALCULAR") == 1) CalculaFundesa();
    }
    // Financial return of the note's parameters.
    if (a->FieldByName("DEVOLUCAO_FINANCEIRA")->IsNull() && F_FaturamentoEntrada &&
        F_FaturamentoEntrada->Q_ParametrosMateriais->Active()) {
        // The row may be browsing at this point when no fund was calculated, and a field can be
        // set just in edit.
        if (!editando(a)) a->Edit();
        a->FieldByName("DEVOLUCAO_FINANCEIRA")
            ->setValue(
                F_FaturamentoEntrada->Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->Value());
    }
    habilitaTxtTotais();
}

// Writes the header row for good: Post puts it in the cache, ApplyUpdates sends it to the
// database, Commit makes it permanent, and then CommitUpdates empties the cache. If an earlier
// step fails, the cache still holds the change. The row ends in edit, as the dialog expects.
void TF_ItemFaturamentoDetalhe::postaAcerto() {
    TQuery* a = acerto();
    a->Post();
    a->ApplyUpdates();
    if (TDatabase* db = a->Database(); db && db->InTransaction()) db->Commit();
    a->CommitUpdates();
    a->Edit();
}

// Works in two transactions. The first values the settlement and posts the header row; the second
// stores the entry category, the lot's whole flag, its link and its incentive item. A failure in
// the second rolls back just those, since the post was already committed.
void TF_ItemFaturamentoDetalhe::valorizaEGrava(double L, double incentivo) {
    TQuery* a = acerto();
    billing::CamposAcerto& c = campos();
    hostdb::Session& s = a->session();
    TDatabase* db = a->Database();
    // A transaction already open is used as it is, and then the commit in postaAcerto closes it.
    if (db && !db->InTransaction()) db->StartTransaction();
    try {
        // Set before the posting, which works with the shared fields.
        c.NumeroLote = L;
        billing::EntradaValorizacao e;
        e.codigo_empresa = empresa();
        e.id_ordem_compra_gado = numero(ordem());
        e.id_acerto = numero(idAcerto());
        e.id_lote_abate = L;
        e.codigo_entidade = a->FieldByName("CODIGO_ENTIDADE")->Value();
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->setValue(e.codigo_entidade);
        Q_Entidade->Open();
        e.tipo_entidade = Q_Entidade->IsEmpty() ? QString() : Q_Entidade->FieldByName("TIPO_ENTIDADE")->AsString();
        e.acerto_pessoa_juridica = int(campoNum(a, "ACERTO_PESSOA_JURIDICA"));
        e.situacao_acerto = c.situacao_acerto;
        e.utilizar_aliquota_23 = F_FaturamentoEntrada && F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos &&
                                 F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->CheckBox1->Checked();
        e.ValorRandomico = c.ValorRandomico;
        e.aliquota_acerto = campoNum(a, "ALIQUOTA_FUNRURAL");
        e.desconto_pf = c.desconto_pf;
        e.adiantamento = c.adiantamento;
        e.adiantamento_compra = c.adiantamento_compra;
        // The state is normally loaded by FormShow or the ranch step; a closed query is opened
        // here so the valuation does not run with an empty state.
        if (!Q_Estado->Active()) {
            Q_Estado->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
            Q_Estado->Open();
        }
        e.uf_propriedade = UfPropriedade();
        e.uf_empresa = cab_.tela ? cab_.tela->UfEmpresa() : QString();
        // The lot's early-slaughter incentive, counted once.
        e.valor_incentivo = incentivo + BuscaValorIncentivoPrecoce(int(numero(empresa())), e.id_acerto, L);
        e.deduz_adiantamento = deduz_adiantamento;
        // Taken from the advance the query stands on; no advance counts as no deduction.
        e.deduz_acerto_final = Q_Adiantamentos->Active() && !Q_Adiantamentos->IsEmpty()
                                   ? campoNum(Q_Adiantamentos, "DEDUZ_ACERTO_FINAL")
                                   : 0;
        e.parametros = billing::LeParametrosValorizacao(s, empresa(), e.id_ordem_compra_gado);

        billing::ResultadoValorizacao r = billing::ValorizaAcerto(s, e);
        // Money columns hold two decimals: a value worked out in binary
        // floating point is stored as the database's NUMBER(15,2) keeps it.
        for (double* v : {&r.VALOR_BRUTO, &r.VALOR_LIQUIDO, &r.ICMS_ORIGEM, &r.ICMS_ORIGEM_FRETE, &r.VALOR_FUNRURAL,
                          &r.VALOR_ADIANTAMENTO, &r.ADIANTAMENTO_COMPRA, &r.VALOR_DESPESAS, &r.VALOR_BONUS_FIDELIDADE,
                          &r.VALOR_BONUS_QUALIDADE, &r.VALOR_INCENTIVO, &r.desconto})
            *v = billing::Arredonda(2, *v);
        // These dialog fields come from the lower-case members of the result. Apart from desconto,
        // they are not among the values rounded above.
        valor_bruto = r.valor_bruto;
        despesas_acessorias = r.despesas_acessorias;
        subtotal = r.subtotal;
        subtotal_nota = r.subtotal_nota;
        desconto = r.desconto;
        aliquota_funrural = r.aliquota_funrural;
        adiantamento = r.adiantamento;
        total_liquido = r.total_liquido;
        bonus_fidelidade = r.bonus_fidelidade;
        bonus_qualidade = r.bonus_qualidade;
        perc_bonus_fidelidade = r.perc_bonus_fidelidade;
        perc_bonus_qualidade = r.perc_bonus_qualidade;
        c.ValorCalculado = r.ValorCalculado;
        // Kept for AliquotaIcms, which returns the rate of this last valuation.
        aliquotaIcms_ = r.totais.aliquota_icms;
        billing::GravaValorizacao(a, r);

        // 8. Post step by step: the posting runs.
        c.conta_lotes += 1;
        // Commits the first transaction, so the catch below finds none open if a later statement
        // throws.
        postaAcerto();
        // The following posts change a settlement that is already stored.
        c.situacao_acerto = "A";
    } catch (...) {
        if (db && db->InTransaction()) db->Rollback();
        throw;
    }
    // The settlement's entry category, the lot's whole flag, the lot's link
    // and its early-slaughter item go together.
    if (db && !db->InTransaction()) db->StartTransaction();
    try {
        s.execute(
            "UPDATE /*3331*/ KARVO_PEC.ACERTO SET SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA "
            "WHERE ID_ACERTO = :ID_ACERTO",
            {{"CATEGORIA", cab_.tela ? cab_.tela->CategoriaEntrada() : QVariant()}, {"ID_ACERTO", idAcerto()}});
        billing::AtualizaLoteIntegral(s, L);
        // On a removal L is a lot that remains and is already linked; inserting it again would
        // duplicate the link.
        if (c.exclusao != 1) {
            s.execute(
                "INSERT /*3331*/ INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
                "VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :ID_ACERTO, :L)",
                {{"ID_ACERTO", idAcerto()}, {"L", L}});
            // Uses the note number left by the posting. If it is still 0, GeraItemPrecoce returns
            // without doing anything.
            if (!terceiros()) GeraItemPrecoce(int(numero(empresa())), numero(idAcerto()), L, c.nota_entrada, 0);
        }
        if (db && db->InTransaction()) db->Commit();
    } catch (...) {
        if (db && db->InTransaction()) db->Rollback();
        throw;
    }
    // Reopen the settlement and the header's list.
    AtivaQuery();
    if (cab_.tela) cab_.tela->AtivaQueryAcerto();
    // The reload can leave the row browsing, while the callers go on to set fields.
    if (!editando(a)) a->Edit();
}

// Removes the selected lot in a transaction of its own, and then has the rest valued by the
// inclusion step with exclusao = 1. Returns, advances and legal-person notes stop it before
// anything is changed.
void TF_ItemFaturamentoDetalhe::SpeedButton6Click(QObject*) {
    if (AcertoEncerrado()) Abort();
    if (!temLotes()) return;
    if (!podeAlterarLotes(false)) Abort();
    billing::CamposAcerto& c = campos();
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    ExibeNotasAcerto(terceiros());
    c.gerando_acerto = true;
    // Tells the inclusion step to revalue instead of asking for a lot; that step sets it back to 0
    // however it ends.
    c.exclusao = 1;
    // Read now, because the lots are reopened below and the selected row is then gone.
    const QVariant lote = Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->Value();
    // The lot leaves whole: its flag, its incentive with its note item, its link.
    TDatabase* db = a->Database();
    if (db && !db->InTransaction()) db->StartTransaction();
    try {
        if (campoNum(Q_LotesAbatidos, "INTEGRAL") == 0)
            s.execute("UPDATE /*3331*/ KARVO_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
        // Runs while the lot is still linked, inside this transaction. It also lowers
        // VALOR_INCENTIVO in the edited row, which incluiLote reads as its starting amount.
        RetiraIncentivoPrecoce(numero(lote));
        s.execute("DELETE /*3331*/ FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO AND ID_LOTE_ABATE = :L",
                  {{"ID_ACERTO", idAcerto()}, {"L", lote}});
        if (db && db->InTransaction()) db->Commit();
    } catch (...) {
        if (db && db->InTransaction()) db->Rollback();
        throw;
    }
    AtivaQuery();
    // The lots must have been re-read before this call, or the removed lot would still be taken as
    // the basis.
    SpeedButton4Click(SpeedButton4);
    // Occurrences make no sense without a lot, so they go with the last one; while lots remain
    // they are kept.
    if (!temLotes())
        s.execute("DELETE /*3331*/ FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :ID_ACERTO",
                  {{"ID_ACERTO", idAcerto()}});
    reabre(Q_OcorrenciaAcerto);
    const double id = numero(idAcerto());
    const double devolucao = cab_.ValorDevolucaoAcerto ? cab_.ValorDevolucaoAcerto(id) : 0;
    // What the notes do not cover of the gross value, with returns added back: 1000 gross less 900
    // in notes plus 50 returned gives 150. A surplus of notes shows 0 and no negative value.
    edtValorComplemento->setValue(
        std::max(0.0, campoNum(a, "VALOR_BRUTO") - billing::TotalNotasPessoaJuridica(s, id) + devolucao));
    DesfazFundepec();
    DesfazFundeinfra();
    DesfazFundesa();
    habilitaTxtTotais();
}

// ---- Closing ---------------------------------------------------------------------

bool TF_ItemFaturamentoDetalhe::VerificaDivergenciaFormaPagamento() {
    Q_PagamentosOC->Close();
    Q_PagamentosOC->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
    Q_PagamentosOC->Open();
    int prazo = 0, vista = 0;
    // Adds or subtracts one per line by kind, "PR" or "VI"; other kinds are ignored.
    auto conta = [](TDataSet* d, int& pr, int& vi, int passo) {
        for (d->First(); !d->Eof(); d->Next()) {
            const QString tipo = d->FieldByName("TIPO")->AsString();
            if (tipo == "PR")
                pr += passo;
            else if (tipo == "VI")
                vi += passo;
        }
    };
    conta(Q_PagamentosOC, prazo, vista, 1);
    // Subtracts the settlement's lines from the agreed ones. An order with two PR and one VI
    // against one PR and one VI leaves prazo = 1, which is a divergence. The loop leaves the
    // payment query at its end.
    conta(Q_FormaPagamento, prazo, vista, -1);
    // Fewer lines of a kind than the order agreed; more are accepted.
    return prazo > 0 || vista > 0;
}

// Stops the calling command through Abort when agreed kinds of payment are missing. A settlement
// without payment lines is not checked here.
void TF_ItemFaturamentoDetalhe::verificaFormasPagamento() {
    if (!Q_FormaPagamento->Active() || Q_FormaPagamento->IsEmpty()) return;
    if (!VerificaDivergenciaFormaPagamento()) return;
    MessageDlg(QString::fromUtf8("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra."),
               mtError, mbOK);
    Abort();
}

void TF_ItemFaturamentoDetalhe::B_SairClick(QObject* Sender) {
    // Checked before the inherited step, so a divergence stops the command with nothing done yet.
    verificaFormasPagamento();
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_ItemFaturamentoDetalhe::B_NovoClick(QObject* Sender) {
    verificaFormasPagamento();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_ItemFaturamentoDetalhe::B_GravaClick(QObject* Sender) {
    // Abort leaves the method here, so the inherited save is not reached when the payment lines
    // diverge.
    verificaFormasPagamento();
    TF_DetailGrid5::B_GravaClick(Sender);
}

// Decides whether the dialog may close, in three checks: the returned value, the payment lines,
// and the advances left out. A refusal sets CanClose to false and puts the row back in edit where
// needed.
void TF_ItemFaturamentoDetalhe::FormCloseQuery(QObject*, bool& CanClose) {
    // After an undone settlement, or without an open header row, there is nothing to check and
    // closing is allowed.
    if (desfeito_ || !cab_.Q_Acerto || !cab_.Q_Acerto->Active()) return;
    TQuery* a = acerto();
    const double id = numero(idAcerto());
    hostdb::Session& s = a->session();
    // 1. The return value of a legal-person settlement.
    const double bruto = campoNum(a, "VALOR_BRUTO");
    if (campoNum(a, "ACERTO_PESSOA_JURIDICA") == 1 && bruto > 0) {
        const double P = billing::TotalNotasPessoaJuridica(s, id);
        // Returns are expected just when the notes are worth more than the gross value.
        if (bruto < P) {
            const double D = cab_.ValorDevolucaoAcerto ? cab_.ValorDevolucaoAcerto(id) : 0;
            const double destacado = ValorFunruralDestacado(id);
            // Notes less returns must equal the gross value plus the FUNDEINFRA credit and the
            // FUNRURAL shown in the notes. With notes of 1000 and returns of 100 the target is
            // 900; a gross of 880 and 20 of FUNRURAL meet it. Both sides are rounded to cents, so
            // the comparison does not fail on binary remainders.
            const double E = Redonda(P - D, 2);
            const double F = Redonda(ValorFundeinfraCreditado(id) + bruto + destacado, 2);
            if (F != E) {
                aviso(QString::fromUtf8("Atenção!\nValor da Devolução Divergente!\n\nValor NF Pessoa Jurídica(+): ") +
                      fw::moneyText(P) + "\n" + "Valor Bruto do Acerto(-):" + fw::moneyText(bruto + destacado) + "\n" +
                      "Valor Devolvido(-): " + fw::moneyText(D) + "\n" +
                      "Valor Divergente:" + fw::moneyText(P - D - bruto - destacado) + "\n\n" +
                      QString::fromUtf8("Por favor ajuste o valor da Devolução."));
                CanClose = false;
                if (!editando(a)) a->Edit();
                return;
            }
        }
    }
    // The payment lines cover the net value.
    if (cab_.ValidaValorTitulosPagar) CanClose = cab_.ValidaValorTitulosPagar(1, id);
    // 3. Advances of the order not deducted.
    Q_VerificaAdiantamento->Close();
    Q_VerificaAdiantamento->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem());
    Q_VerificaAdiantamento->ParamByName("CODIGO_FORNECEDOR")->setValue(a->FieldByName("CODIGO_ENTIDADE")->Value());
    Q_VerificaAdiantamento->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    Q_VerificaAdiantamento->ParamByName("DATA_ENTRADA")->setValue(a->FieldByName("DATA")->Value());
    Q_VerificaAdiantamento->Open();
    // Pending advances matter just while the settlement is open and has something to pay.
    if (!Q_VerificaAdiantamento->IsEmpty() && campoNum(a, "VALOR_LIQUIDO") > 0 && campoNum(a, "ENCERRADO") == 0) {
        bool fecha = false;
        if (Application.MessageBox(QString::fromUtf8("Atenção!\nExistem adiantamentos pendentes que não foram "
                                                     "incluídos no acerto. Deseja continuar?"),
                                   QString::fromUtf8("Atenção!"), MB_ICONWARNING | MB_YESNO) == IDYES) {
            // "Sim" closes only once the user stored why they were left out.
            auto* j = TForm::Create<TF_ItemFaturamentoDetalheJustificativaAdiantamento>(this);
            j->sessao = &s;
            j->id_acerto = idAcerto();
            j->ShowModal();
            // Read before the form is given up for deletion.
            gravouJustificativa = j->gravouJustificativa;
            j->deleteLater();
            fecha = gravouJustificativa;
        }
        // Can turn CanClose to false but not back to true, so a refusal by the payment check stays
        // in force.
        if (!fecha) {
            CanClose = false;
            if (!editando(a)) a->Edit();
        }
    }
}

void TF_ItemFaturamentoDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // The inherited step can refuse the closing; then neither the shared values nor the rows may
    // be touched.
    if (Action == caNone) return;
    // The header's fields outlive this dialog, so the advances are cleared for the next one.
    if (cab_.campos) cab_.campos->adiantamento = cab_.campos->adiantamento_compra = 0;
    if (editando(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto->Post();
    if (editando(Q_Devolucao)) Q_Devolucao->Post();
    // A settlement that had lots when opened and has none left is deleted through the header. One
    // that was opened without lots and stays so is left alone.
    if (tinhaLotes && cab_.Q_Acerto && cab_.Q_Acerto->Active()) {
        AtivaQuery();
        if (!temLotes() && cab_.ExcluiAcerto) {
            // The pending edit is dropped first, as its row is about to be deleted.
            if (editando(cab_.Q_Acerto)) cab_.Q_Acerto->Cancel();
            cab_.ExcluiAcerto();
        }
    }
}

// Ctrl+F12 shows or hides the FUNDEPEC button, after the inherited handler has had the key. The
// modifiers must be exactly Ctrl, so Ctrl+Shift+F12 does nothing here.
void TF_ItemFaturamentoDetalhe::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    TF_DetailGrid5::FormKeyDown(Sender, Key, Shift);
    if (Key == Qt::Key_F12 && Shift == Qt::ControlModifier) {
        const bool mostra = !btnFundepec->isVisible();
        btnFundepec->setVisible(mostra);
        btnFundepec->setEnabled(mostra);
    }
}

bool TF_ItemFaturamentoDetalhe::eventFilter(QObject* watched, QEvent* e) {
    // The form's resizing reaches the payment grid once the layout placed it.
    if (watched == DBGrid_Pagamento && e->type() == QEvent::Resize) AjustaColunasGrade(DBGrid_Pagamento);
    // The event is passed on after the adjustment, so the grid still handles its own resize.
    return TCF_ItemFaturamentoDetalhe::eventFilter(watched, e);
}
