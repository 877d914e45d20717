/*
 * Prints promissory notes for a settlement's payment lines in situation "R". The constructor
 * replaces the inherited query text and wires the issuer code field, its search and the detail
 * band's callback. Showing the form opens the way for issuer lookups and fills in the configured
 * default; leaving the field or completing a search refreshes the issuer through the same
 * NumEdit1Exit. During printing, the band callback composes the date and place texts from the
 * current row and hands them to preencheVias.
 */
#include "billing/price_list/r_calculo_faturamento_entrada.h"

#include "billing/documents/emitente.h"
#include "billing/list/componentes.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/services.h>

TF_RCalculoFaturamentoEntrada* F_RCalculoFaturamentoEntrada = nullptr;

namespace {

// Null counts as 0, and so does text that is not a number, so a missing setting and a setting of 0
// are treated alike.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// One row per "R" line, with the settlement's first note other than a
// complement note (a note listed twice, as producer note and as own note,
// would print each promissory note twice), the newest line first.
const char* const kLinhas =
    "SELECT /*3294*/ P.ID_ACERTO_FORMA_PAGAMENTO, P.ID_ACERTO, TO_CHAR(P.DATA, 'DD/MM/YYYY') DATA,\n"
    "       TO_CHAR(P.DATA, 'DD') || ' de ' || TO_CHAR(P.DATA, 'MONTH') || ' de ' || TO_CHAR(P.DATA, 'YYYY') \"Vencimento\",\n"
    "       TO_CHAR(P.DATA, 'MONTH') || ' de ' || TO_CHAR(P.DATA, 'YYYY') \"Mes Ano Vencimento\",\n"
    "       TO_CHAR(P.DATA, 'DD') \"Dia\", P.VALOR, P.SEQUENCIAL_TITULO_PAGAR, E.NOME, PR.INSCRICAO_PRODUTOR RG_INSCRICAO,\n"
    "       CI.UF, E.CIDADE, E.ENDERECO || DECODE(E.NUMERO, NULL, '', ', ' || E.NUMERO) ENDERECO,\n"
    "       NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ, N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA,\n"
    "       TO_CHAR(SYSDATE, 'DD') || ' de ' || TO_CHAR(SYSDATE, 'MONTH') || ' de ' || TO_CHAR(SYSDATE, 'YYYY') \"Emissão\",\n"
    "       N.VALOR_TOTAL \"VALOR NOTA ENTRADA\", N.DATA_EMISSAO \"EMISSAO NOTA ENTRADA\",\n"
    "       (SELECT SUM(I.QUANTIDADE_CABECAS) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I\n"
    "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) CABECAS\n"
    "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_FISCAL NF,\n"
    "       KARVO_MAT.NOTA_ENTRADA N, KARVO_MAT.FORNECEDOR F, KARVO_VEN.ENTIDADE E,\n"
    "       KARVO_PEC.PROPRIEDADE_RURAL PR, KARVO_FIN.CEP CE, KARVO_FIN.CIDADE CI\n"
    " WHERE A.ID_ACERTO = P.ID_ACERTO\n"
    "   AND NF.ID_ACERTO_NOTA_FISCAL = (SELECT MIN(X.ID_ACERTO_NOTA_FISCAL) FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
    "                                   WHERE X.ID_ACERTO = A.ID_ACERTO AND NVL(X.TIPO_NOTA, ' ') <> 'C'\n"
    "                                     AND X.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL)\n"
    "   AND N.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND E.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL\n"
    "   AND CE.CEP(+) = PR.CEP AND CI.CODIGO_CIDADE(+) = CE.CODIGO_CIDADE\n"
    "   AND P.SITUACAO_PAGAMENTO = 'R' AND P.ID_ACERTO = :ID_ACERTO\n"
    " ORDER BY P.ID_ACERTO_FORMA_PAGAMENTO DESC";

}  // namespace

TF_RCalculoFaturamentoEntrada::TF_RCalculoFaturamentoEntrada(QWidget* owner) : TF_RFaturamentoEntradaSituacao(owner) {
    setObjectName("F_RCalculoFaturamentoEntrada");
    setCaption("Imprime Documentos Financeiros");
    // The accented and quoted aliases in this text, such as "Dia" and "Emissão", are looked up by
    // name when the band prints, so the query and ppDetailBand1BeforePrint have to change
    // together.
    Q_AcertoFormaPagamento->SQL().setText(QString::fromUtf8(kLinhas));
    // The format is applied after each opening, when the result's fields can be looked up, and is
    // skipped if VALOR is not among them.
    Q_AcertoFormaPagamento->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    };
    Q_Tipo_Entidade = billing::consulta(this, "Q_Tipo_Entidade",
                                        "SELECT /*3294*/ ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE\n"
                                        " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE");
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton2Click(s);
    };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    ui::setHint(SpeedButton2, "Pesquisa Emitente");
    ppReportNPRelatorioSituacao.detail().name = "ppDetailBand1";
    ppReportNPRelatorioSituacao.detail().beforePrint = [this](report::Band& b) { ppDetailBand1BeforePrint(b); };
}

void TF_RCalculoFaturamentoEntrada::FormShow(QObject* Sender) {
    // The qualified call goes to TCF_RFaturamentoEntrada and passes over the direct base,
    // TF_RFaturamentoEntradaSituacao; anything added to a FormShow of that class would not run
    // here.
    TCF_RFaturamentoEntrada::FormShow(Sender);
    // The choice is set to the first option and then locked, so the user cannot switch to another.
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setEnabled(false);
    // Must come before the default issuer is filled in, because NumEdit1Exit passes this query on
    // to the lookup.
    billing::documentos::abreTipoEmitente(Q_Tipo_Entidade);
    const QVariant padrao = RetornaConfiguracao("EMITENTE_DEFAULT");
    if (num(padrao) != 0) {
        NumEdit1->setValue(num(padrao));
        // Setting the value in code does not make the field lose focus, so the exit handler is
        // called by hand to look up the default issuer.
        NumEdit1Exit(NumEdit1);
    }
}

void TF_RCalculoFaturamentoEntrada::NumEdit1Exit(QObject*) {
    // The print signs with the entity of the code, whatever its type.
    billing::documentos::saidaEmitente(NumEdit1, Label_NomeEmitente, Q_Entidade, Q_Tipo_Entidade, "3294");
}

void TF_RCalculoFaturamentoEntrada::SpeedButton2Click(QObject*) {
    // The lookup is repeated only when the search reports a result; otherwise the current issuer
    // stays as it is.
    if (billing::documentos::pesquisaEmitente(this, NumEdit1, Q_Tipo_Entidade, "3294")) NumEdit1Exit(NumEdit1);
}

void TF_RCalculoFaturamentoEntrada::ppDetailBand1BeforePrint(report::Band& b) {
    TQuery* q = Q_AcertoFormaPagamento;
    // The day arrives as two-digit text, so "05" becomes 5 before DiaExtenso receives it; the
    // month and year follow from their own column.
    const QString dia = DiaExtenso(q->FieldByName("Dia")->AsString().toInt()) + " dia(s) do mes de " +
                        q->FieldByName("Mes Ano Vencimento")->AsString();
    // The city is read only when the company query is open and has a row; in other cases it stays
    // empty and the text still prints with the date alone after the comma.
    const QString cidade =
        Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CIDADE")->AsString() : QString();
    // "Emissão" comes from SYSDATE, so the place line carries the database's date when the query
    // ran, not the issue date of the entry note.
    preencheVias(b, q->FieldByName("Vencimento")->AsString(), dia, cidade + ", " + q->FieldByName("Emissão")->AsString());
}
