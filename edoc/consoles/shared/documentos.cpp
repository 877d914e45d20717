/*
 * Prints what goes with the selected fiscal documents, such as duplicates, bank slips, vouchers
 * and receipts, and generates slips after notes were sent. The button handlers read the selection
 * through the Console callbacks and write ids to numbered key lists in KARVO.CLAUSULA_IN, which
 * the SQL constants read. Key 7 holds NF-e ids, 8 the outgoing notes for duplicates and 9 those
 * for slips; a list must be filled before a query on it is opened. The consoles' bank-slip hooks
 * also use keys 9 and 13, so lists are cleared before each filling.
 */
#include "edoc/consoles/shared/documentos.h"

#include "shipments/shipping_file/arquivo_expedicao.h"
#include "edoc/prints/receipts/comprovantes.h"
#include "framework/routines/bank_slips.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <memory>

namespace edoc::documentos {
namespace {

// Sorts the notes of key 7 into duplicates and slips. The order's collection species wins over the
// note's; kind 'CA' gives 'S', while another kind or no species gives 'N' and puts the note among
// the slips. RUREZADU counts the shipment's orders whose representative has commission composition
// 'R' and is also a customer. The left joins keep notes without a shipment or an order.
const char* const kDocumentosFinanceiros =
    "SELECT NS.CODIGO_EMPRESA, R.DISTRIBUIR,\n"
    "       (SELECT COUNT(*) FROM KARVO_VEN.PEDIDO P2, KARVO_FIN.REPRESENTANTE RP, KARVO_FIN.TIPO_COMISSAO TC\n"
    "         WHERE P2.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
    "           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R'\n"
    "           AND EXISTS (SELECT 1 FROM KARVO_FIN.CLIENTE CL WHERE CL.ID_ENTIDADE = RP.ID_ENTIDADE)) RUREZADU,\n"
    "       NS.SEQUENCIAL_ROMANEIO,\n"
    "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA,\n"
    "       NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  FROM KARVO_NFE.NOTA_FISCAL NF\n"
    "  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)\n"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 7)\n"
    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC";

// The duplicate texts a configured print routine reads (key 8).
const char* const kImpressaoDuplicata =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.CODIGO_CLIENTE, T.DATA_EMISSAO,\n"
    "       CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO)\n"
    "            ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO\n"
    "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KARVO_FIN.ESPECIE_COBRANCA EC\n"
    " WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)\n"
    "   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CA'\n"
    " ORDER BY T.NUMERO_TITULO";
// Differs from kImpressaoDuplicata in two ways: titles of any species are taken, and the due date
// is the current one even where the species asks for the original.
const char* const kImpressaoDuplicataMetodoC =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.CODIGO_CLIENTE, T.DATA_EMISSAO,\n"
    "       T.DATA_VENCIMENTO\n"
    "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    " WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)\n"
    " ORDER BY T.NUMERO_TITULO";
// Built from the note and not from its titles: note 4521 gives the single number 4521-1, with the
// note's total as value and its issue date as due date.
const char* const kDuplicataRurezadu =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA || '-1' NUMERO_TITULO, NS.VALOR_TOTAL VALOR, NS.CODIGO_CLIENTE,\n"
    "       NS.DATA_EMISSAO, NS.DATA_EMISSAO DATA_VENCIMENTO\n"
    "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)\n"
    " ORDER BY NS.NOTA_SAIDA";
// One row for each instalment of the order's payment terms, without reading titles. Note 4521
// issued on 1 March, with instalment 2 at 30 days, gives 4521/2 due on 31 March.
const char* const kDuplicataSemTitulo =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA || '/' || PC.PARCELA NUMERO_TITULO, NS.CODIGO_CLIENTE,\n"
    "       NS.DATA_EMISSAO, NS.DATA_EMISSAO + PC.DIAS DATA_VENCIMENTO\n"
    "  FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_VEN.PEDIDO P, KARVO_VEN.PARCELA_CONDICAO PC\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)\n"
    "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " ORDER BY NS.NOTA_SAIDA, PC.DIAS";

// A row means that some order of the shipment has a representative of commission type 3;
// sqlDuplicata only looks at whether the result is empty.
const char* const kVerificaRurezadu =
    "SELECT 1 FROM KARVO_VEN.PEDIDO P, KARVO_FIN.REPRESENTANTE RP\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "   AND RP.ID_TIPO_COMISSAO = 3";

// Each combination of species, account and authorisation of the titles of key 7's notes.
const char* const kContasBoleto =
    "SELECT DISTINCT T.ID_ESPECIE_COBRANCA,\n"
    "       NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
    "       T.SUPPLIER_CODIGO_AUTORIZACAO\n"
    "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KARVO_FIN.BANCO B,\n"
    "       KARVO_NFE.NOTA_FISCAL NF\n"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 7)\n"
    "   AND RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO\n"
    " ORDER BY 1, 2";

// Starts from the entry note and takes occurrences of option 'C' not yet used, where a null flag
// counts as unused. The outgoing note is outer-joined, so a voucher without one is still listed.
const char* const kVoucher =
    "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, NE.NOTA_ENTRADA, NE.SERIE SERIE_ENTRADA, NS.NOTA_SAIDA,\n"
    "       NS.SERIE SERIE_SAIDA, B.VALOR, B.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM KARVO_VEN.BOLETIM_OCORRENCIA_DEV B, KARVO_MAT.NOTA_ENTRADA NE, KARVO_MAT.NOTA_SAIDA NS\n"
    " WHERE NE.ID_NOTA_FISCAL = :id_nota_fiscal AND B.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND B.OPCAO = 'C' AND NVL(B.VOUCHER_UTILIZADO, 0) = 0\n"
    "   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = B.SEQUENCIAL_NOTA_SAIDA";

// Lists notes without a receipt record once they are older than the company's limit. With
// CANHOTO_PENDENTE_DIAS at 5 on the 20th, a note of the 14th is listed and one of the 15th is not.
// The NVL on SITUACAO is needed because a null compared with 'C' would drop the note. A company
// whose IMPRIME_CANHOTO_PENDENTE_FAT is null or 0 lists nothing.
const char* const kRelatorio =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO, NS.VALOR_TOTAL, CL.RAZAO_SOCIAL CLIENTE\n"
    "  FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_FIN.CLIENTE CL, KARVO_VEN.PARAMETROS PV\n"
    " WHERE NS.CODIGO_CLIENTE IN (SELECT S.CODIGO_CLIENTE FROM KARVO_MAT.NOTA_SAIDA S\n"
    "                              WHERE S.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14))\n"
    "   AND NVL(NS.SITUACAO, ' ') <> 'C' AND NS.DATA_CANCELAMENTO IS NULL\n"
    "   AND PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1\n"
    "   AND NS.DATA_EMISSAO < TRUNC(SYSDATE) - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA_CANHOTO C WHERE C.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
    "   AND CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    " ORDER BY CL.RAZAO_SOCIAL, NS.NOTA_SAIDA";

// V has no join condition, so each pallet voucher comes out twice, one copy for the carrier and
// one for the customer; the ordering keeps the pair together.
const char* const kValePallet =
    "SELECT V.VIA, P.QUANTIDADE, P.OBSERVACAO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DEST_NOME, NF.TRANSP_NOME,\n"
    "       NF.EMIT_NOME, NF.DATA_EMISSAO\n"
    "  FROM KARVO_VEN.VALE_PALLET P, KARVO_NFE.NOTA_FISCAL NF,\n"
    "       (SELECT 1 ORDEM, 'Ao Transportador' VIA FROM DUAL UNION ALL SELECT 2, 'Ao Cliente' FROM DUAL) V\n"
    " WHERE P.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL AND NF.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL\n"
    " ORDER BY P.ID_VALE_PALLET, V.ORDEM";

const char* const kTitulosEmAberto =
    "SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 9)\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER AND T.DATA_BAIXA IS NULL";

// A report of one query's rows: a title and one line of fields per row.
struct Relatorio {
    // The pipeline reads q, and doc points at the pipeline. Members are destroyed in reverse order
    // of declaration, so doc goes first; keep this order.
    std::unique_ptr<TQuery> q;
    std::unique_ptr<report::DataSetPipeline> pipeline;
    report::Document doc;
};

// Builds the layout only. The query comes back closed, so that the caller can bind parameters and
// then let abreComLinhas decide whether there is anything to show.
std::unique_ptr<Relatorio> relatorio(const char* sql, const QString& titulo,
                                     std::initializer_list<std::pair<const char*, double>> campos) {
    auto r = std::make_unique<Relatorio>();
    r->q = routines::consulta({QString::fromUtf8(sql)});
    r->pipeline = std::make_unique<report::DataSetPipeline>(*r->q);
    r->doc.title = titulo;
    r->doc.setPipeline(r->pipeline.get());
    report::Band& t = r->doc.pageHeader();
    t.height = 10;
    r->doc.pageHeader().addLabel(QStringLiteral("ppLabelTitulo"), QRectF(0, 0, 190, 7), titulo).font.setBold(true);
    report::Band& b = r->doc.detail();
    b.height = 6;
    // Columns sit side by side with a gap of 2: after widths 20 and 22 the fields start at 0, 22
    // and 46.
    double x = 0;
    for (const auto& [campo, largura] : campos) {
        b.addField(QString::fromLatin1(campo), QRectF(x, 0, largura, 5), QString::fromLatin1(campo));
        x += largura + 2;
    }
    return r;
}

// The Close makes newly bound parameters and refilled keys take effect on the Open.
bool abreComLinhas(TQuery& q) {
    q.Close();
    q.Open();
    return !q.IsEmpty();
}

// Deleter of FormBoleto, so it also runs when an exception unwinds the caller. The queries below
// the form are closed at whatever depth they sit, and the form is released through Free, not
// delete.
void liberaBoleto(TF_eDocImpressaoBoleto* b) {
    for (TQuery* q : b->findChildren<TQuery*>()) q->Close();
    b->Free();
}
using FormBoleto = std::unique_ptr<TF_eDocImpressaoBoleto, void (*)(TF_eDocImpressaoBoleto*)>;

// The caller owns the form through the returned pointer. Printing passes false for
// apenasSeNaoExistir, the generation after sending passes true.
FormBoleto criaFormBoleto(Console& c, double empresa, bool apenasSeNaoExistir) {
    FormBoleto b(TForm::Create<TF_eDocImpressaoBoleto>(c.dono), liberaBoleto);
    b->Empresa = empresa;
    b->SetEnviaBoletoApenasSeNaoExistir(apenasSeNaoExistir ? 1 : 0);
    return b;
}

// The current note of the selection once the print check walked it: its last row.
double idNotaAtual(Console& c) {
    // An empty selection gives 0. Otherwise the cursor is left on the last row, so with several
    // notes selected the voucher and the pallet slip are looked up for the last one only.
    TQuery* s = c.selecionarNFe();
    if (s->IsEmpty()) return 0;
    s->Last();
    return s->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
}

// Compared with the configured text after trimming and upper-casing, so entries must be in
// capitals. After PADRAO, each entry is a routine name that goes to ExecutaRotinaImpressao
// unchanged.
const QStringList kLayoutsDuplicata = {QString(), QStringLiteral("PADRAO"),
                                       QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_PLOMWICK"),
                                       QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_SARDELO"),
                                       QStringLiteral("EX_IMPRESSAO_DUPLICATA_PLOMWICK")};

void imprimeDuplicatas(Console& c, TF_eDocImpressaoBoleto& boleto) {
    const QString layout = RetornaConfiguracao("imprime_duplicata").toString().trimmed().toUpper();
    // An unlisted layout ends the whole print run, slips included, because Abort is raised past
    // this function.
    if (!kLayoutsDuplicata.contains(layout)) {
        MessageDlg(QStringLiteral("Layout de Duplicata (") + layout +
                       QString::fromUtf8(") não homologado para o eDoc! Verifique os parametros de configuração do "
                                         "sistema."),
                   mtWarning, mbOK);
        Abort();
    }
    // With no layout configured no duplicates are printed, and the run goes on to the slips.
    if (layout.isEmpty()) return;
    if (layout == u"PADRAO") {
        if (abreComLinhas(*boleto.Q_Duplicata)) {
            std::unique_ptr<report::Document> d = boleto.ppRpDuplicata();
            c.mostrarRelatorio(*d, true);
        }
        return;
    }
    // Only a routine that cannot be loaded is turned into a message, after which the slips still
    // follow; other errors travel on to the caller.
    try {
        ExecutaRotinaImpressao(layout, &c.variavelForm);
    } catch (const ErroCarregandoDll&) {
        MessageDlg(QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"), mtError, mbOK);
    }
}

// Needs at least one row, and the first decides for the whole run; by the descending sort it is
// the note with the highest key. Branches other than FRIG and SOAP use the titles of kind 'CA'.
// Within those two, a RUREZADU count above 0 or distribution 'C' takes the note itself, and
// otherwise the type 3 check decides. For example, FRIG with RUREZADU 0, DISTRIBUIR 'A' and no
// type 3 representative gives kImpressaoDuplicataMetodoC.
QString sqlDuplicata(TQuery& financeiros) {
    financeiros.First();
    const QString ramo = RamoAtividadeEmpresa(financeiros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    if (ramo != u"FRIG" && ramo != u"SOAP") return QString::fromUtf8(kImpressaoDuplicata);
    if (financeiros.FieldByName(QStringLiteral("RUREZADU"))->AsInteger() > 0 ||
        financeiros.FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == u"C")
        return QString::fromUtf8(kDuplicataRurezadu);
    auto r = routines::consulta({QString::fromUtf8(kVerificaRurezadu)});
    r->ParamByName(QStringLiteral("sequencial_romaneio"))
        ->setValue(financeiros.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    r->Open();
    return QString::fromUtf8(r->IsEmpty() ? kImpressaoDuplicataMetodoC : kDuplicataSemTitulo);
}

// Works in a fixed order: key 7 from the selection, the choice of the duplicate SQL, the split
// into keys 8 and 9, then duplicates, slips and voucher. Duplicates and slips find their notes
// through the keys, so the split must be complete before the first print.
void imprimeDocumentosNFe(Console& c) {
    LimpaClausulaIn(7);
    TQuery* notas = c.selecionarNFe();
    for (notas->First(); !notas->Eof(); notas->Next())
        InsereClausulaIn(7, notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    auto financeiros = routines::consulta({QString::fromUtf8(kDocumentosFinanceiros)});
    financeiros->Open();
    // Only the text is stored here; it must not be executed before the loop below has filled key
    // 8.
    if (!financeiros->IsEmpty() && c.sql_impressao_duplicata) *c.sql_impressao_duplicata = sqlDuplicata(*financeiros);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    // A mixed selection fills both lists, so a single click can print duplicates and slips.
    for (financeiros->First(); !financeiros->Eof(); financeiros->Next()) {
        const double nota = financeiros->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        if (financeiros->FieldByName(QStringLiteral("DUPLICATA"))->AsString() == u"S") {
            InsereClausulaIn(8, nota);
            duplicatas = true;
        } else {
            InsereClausulaIn(9, nota);
            boletos = true;
        }
    }
    // The loop left the cursor past the end, and the company is read from a row.
    financeiros->First();
    const double empresa =
        financeiros->IsEmpty() ? 0 : financeiros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    FormBoleto boleto = criaFormBoleto(c, empresa, false);
    // Empties the keys on every way out, an Abort included. It is declared after `boleto` and
    // therefore runs before the form is released.
    struct Limpa {
        ~Limpa() {
            for (int k : {7, 8, 9}) LimpaClausulaIn(k);
        }
    } limpa;
    if (duplicatas) imprimeDuplicatas(c, *boleto);
    // An Abort raised here ends the run before the slips and the voucher.
    verificaSelecaoAutorizada(c.selecionarNFe());
    if (boletos) {
        // Asked only when key 9 has notes, since an empty list would also count as fully paid. One
        // open title is enough to go on to the slips.
        if (semTitulosEmAberto())
            MessageDlg(QString::fromUtf8("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                         "feito direto no programa de Títulos a Receber."),
                       mtWarning, mbOK);
        else if (contasBoletoHomologadas())
            boleto->GerenciarGeracaoBoleto(opVisualizar, true, false);
    }
    const double nota = idNotaAtual(c);
    auto voucher = relatorio(kVoucher, QStringLiteral("VOUCHER"),
                             {{"ID_BOLETIM_OCORRENCIA_DEV", 20}, {"NOTA_ENTRADA", 22}, {"SERIE_ENTRADA", 12},
                              {"NOTA_SAIDA", 22}, {"SERIE_SAIDA", 12}, {"VALOR", 28}});
    voucher->q->ParamByName(QStringLiteral("id_nota_fiscal"))->setAsFloat(nota);
    if (abreComLinhas(*voucher->q)) c.mostrarRelatorio(voucher->doc, true);
}

}  // namespace

// Lets a selection through only if each note qualifies: 'A' passes, while 'D' and 'P' pass only
// when FORMA_EMISSAO is not 1. So 'P' with form 1 is refused and 'P' with form 5 passes. An empty
// selection is refused as well. The cursor is left past the last row.
void verificaSelecaoAutorizada(TQuery* selecao) {
    if (selecao->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "), mtWarning, mbOK);
        Abort();
    }
    // Collected over the whole selection, so that the message names every refused note at once.
    QStringList recusadas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const bool normal = selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1;
        if (s == u"A") continue;
        if ((s == u"D" || s == u"P") && !normal) continue;
        recusadas << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    if (!recusadas.isEmpty()) {
        MessageDlg(QString::fromUtf8("Não é permitido a impressão dos Documentos da(s) nota(s) ") + recusadas.join(',') +
                       QString::fromUtf8(" pois somente é permitido a impressão de Documentos de notas fiscais "
                                         "Autorizadas ou Emitidas em Contingência! "),
                   mtWarning, mbOK);
        Abort();
    }
}

// Works on key 9, which the caller must have filled.
bool semTitulosEmAberto() {
    auto q = routines::consulta({QString::fromUtf8(kTitulosEmAberto)});
    q->Open();
    // A COUNT without grouping returns exactly one row, so the field can be read without a test
    // for an empty result.
    return q->Fields(0)->AsInteger() == 0;
}

// Works on key 7, unlike semTitulosEmAberto. True only if there is at least one title and every
// combination passes; the first failure settles the answer. An authorised row followed by an
// account that is not approved thus gives false.
bool contasBoletoHomologadas() {
    auto q = routines::consulta({QString::fromUtf8(kContasBoleto)});
    q->Open();
    bool homologado = false;
    for (; !q->Eof(); q->Next()) {
        // A supplier authorisation code on the title is enough by itself, so the account is not
        // looked up.
        if (!q->FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO"))->AsString().isEmpty()) {
            homologado = true;
            continue;
        }
        const double conta = q->FieldByName(QStringLiteral("CONTA"))->AsFloat();
        // BoletoHomologado also takes the account as text, number and digit joined as in 12345-6;
        // for an account that is not found the text is empty.
        auto c = routines::consulta({QStringLiteral("SELECT NUMERO_CONTA || '-' || DIGITO CONTA FROM KARVO_FIN.CONTA_CORRENTE "
                                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = :conta")});
        c->ParamByName(QStringLiteral("conta"))->setAsFloat(conta);
        c->Open();
        homologado = BoletoHomologado(c->IsEmpty() ? QString() : c->Fields(0)->AsString(), true, conta,
                                      q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat());
        if (!homologado) break;
    }
    return homologado;
}

// Both callbacks are optional. The second takes no ids and runs after the first, so it is called
// even for an empty list.
void imprimeDocumentosCTe(Console& c, const QList<double>& ids) {
    if (c.imprimeDocumentosCTe) c.imprimeDocumentosCTe(ids);
    if (c.geraNotaEntradaCartaFrete) c.geraNotaEntradaCartaFrete();
}

void imprimeDocumentosMDFe(Console& c, const QList<double>& idsMdfe) { imprimeDocumentosCTe(c, idsMdfe); }

// The remittance type chooses the path: PM, PA and PG go to the bank-slip service and nothing else
// is printed, SM prints by the active tab, and other types do nothing. Of the tabs, MDF-e is asked
// first, then CT-e; NF-e is what remains.
void btnDocumentosClick(Console& c) {
    const QString tipo = c.tipoRemessaContaPadrao();
    if (tipo == u"PM" || tipo == u"PA" || tipo == u"PG") {
        c.incluirBoletosPlugBoleto();
        return;
    }
    if (tipo != u"SM") return;
    c.habilitar(false);
    // Enables the console again on every exit from here on, also when an Abort from the NF-e print
    // passes through.
    struct Reabilita {
        Console& c;
        ~Reabilita() { c.habilitar(true); }
    } reabilita{c};
    if (c.abaMDFeAtiva && c.abaMDFeAtiva()) {
        imprimeDocumentosMDFe(c, c.selecionarMDFe ? c.selecionarMDFe() : QList<double>{});
        return;
    }
    if (c.abaCTeAtiva && c.abaCTeAtiva()) {
        QList<double> ctes;
        try {
            TQuery* q = c.selecionarCTe();
            for (q->First(); !q->Eof(); q->Next()) ctes << q->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        } catch (const std::exception&) {
        }
        imprimeDocumentosCTe(c, ctes);
        return;
    }
    // An exception from this call leaves the handler, so the two prints below follow only a run
    // that came to its end.
    imprimeDocumentosNFe(c);
    // Pending receipts and the pallet voucher: courtesy prints.
    try {
        auto pendentes = relatorio(kRelatorio, QString::fromUtf8("Relação de Canhotos"),
                                   {{"CLIENTE", 80}, {"NOTA_SAIDA", 22}, {"SERIE", 10}, {"DATA_EMISSAO", 24},
                                    {"VALOR_TOTAL", 28}});
        if (abreComLinhas(*pendentes->q)) c.mostrarRelatorio(pendentes->doc, true);
    } catch (const std::exception&) {
    }
    // Has its own try, so a failure in the receipts list does not cost the pallet voucher.
    try {
        imprimirValePallet(c);
    } catch (const std::exception&) {
    }
}

void imprimirValePallet(Console& c) {
    auto vale = relatorio(kValePallet, QStringLiteral("Vale Palete PBR"),
                          {{"VIA", 34}, {"NUMERO_DOCUMENTO", 22}, {"SERIE", 10}, {"DEST_NOME", 60}, {"QUANTIDADE", 20}});
    // Bound before abreComLinhas, which executes the query.
    vale->q->ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->setAsFloat(idNotaAtual(c));
    if (abreComLinhas(*vale->q)) c.mostrarRelatorio(vale->doc, true);
}

// The selection is reopened first, so that the states and slip data are read as they stand after
// the sending. Types other than SM, PM, PA, PG and empty generate nothing.
void processarBoletosAposEnvio(Console& c, TQuery* selecao) {
    selecao->Close();
    selecao->Open();
    const QString tipo = c.tipoRemessaContaPadrao();
    if (tipo.isEmpty() || tipo == u"SM") {
        selecao->First();
        // FindField copes with a selection that lacks this column, which then counts as a first
        // sending. The first row speaks for all: a filled LINHA_DIGITAVEL there makes the whole
        // batch a resend.
        const TField* linha = selecao->FindField(QStringLiteral("LINHA_DIGITAVEL"));
        gerarBoletosNotas(c, selecao, linha && !linha->AsString().isEmpty() ? opReenviar : opEnviar);
    } else if (tipo == u"PM" || tipo == u"PA" || tipo == u"PG") {
        c.incluirBoletosPlugBoleto();
    }
}

// Generates slips for the notes whose SITUACAO begins with 'A'. Failures derived from
// std::exception go to the log and an EAbort ends the run silently, so the caller carries on in
// both cases.
void gerarBoletosNotas(Console& c, TQuery* selecao, int operacao) {
    try {
        LimpaClausulaIn(7);
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString().startsWith(u'A'))
                InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        auto financeiros = routines::consulta({QString::fromUtf8(kDocumentosFinanceiros)});
        financeiros->Open();
        LimpaClausulaIn(9);
        int boletos = 0;
        for (; !financeiros->Eof(); financeiros->Next())
            if (financeiros->FieldByName(QStringLiteral("DUPLICATA"))->AsString() != u"S") {
                InsereClausulaIn(9, financeiros->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
                ++boletos;
            }
        // The type is tested here as well as in processarBoletosAposEnvio, since this function can
        // be called on its own; only SM is handled.
        if (boletos == 0 || c.tipoRemessaContaPadrao() != u"SM") return;
        financeiros->First();
        // The company of the first row applies to the whole batch.
        FormBoleto boleto = criaFormBoleto(c, financeiros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), true);
        struct Limpa {
            ~Limpa() {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            }
        } limpa;
        c.exibirLog(QString(), clBlack);
        // Checks the accounts through key 7, so only the notes that passed the filter above count.
        // If it fails, no start line is logged and nothing is generated.
        if (contasBoletoHomologadas()) {
            c.exibirLog(QString::fromUtf8("Iniciando geração e envio dos Boletos..."), clBlack);
            if (boleto->GerenciarGeracaoBoleto(TOperacaoBoleto(operacao), true, false))
                c.exibirLog(QString::fromUtf8("Geração dos Boletos Concluída..."), clGreen);
            else
                c.exibirLog(QString::fromUtf8("Falha no Envio dos Boletos!"), clRed);
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The text of the error reaches the user only through this line, as the exception goes no
        // further.
        c.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// One refused note stops the whole click before a certificate is printed. The ids are gathered
// first, so the selection is not being walked while the callback runs.
void btnCertificadosClick(Console& c) {
    TQuery* q = c.selecionarNFe();
    verificaSelecaoAutorizada(q);
    QVariantList notas;
    for (q->First(); !q->Eof(); q->Next()) notas << q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    if (c.imprimeCertificados) c.imprimeCertificados(notas);
}

// Unlike the other print buttons, a note that does not qualify is left out and the rest goes on.
// No exception leaves this handler, an Abort included.
void btnComprovanteClick(Console& c) {
    try {
        TQuery* q = c.selecionarNFe();
        if (q->IsEmpty()) {
            MessageDlg(QString::fromUtf8("Nenhum Documento Selecionado para Impressão do Comprovante!"), mtWarning, mbOK);
            return;
        }
        // The notes that may not be receipted are left out and named; the others print.
        QStringList foraDoComprovante;
        QVariantList comprovaveis;
        for (q->First(); !q->Eof(); q->Next()) {
            const double id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            if (comprovantes::comprovavel(q->FieldByName(QStringLiteral("SITUACAO"))->AsString(),
                                          int(q->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger()),
                                          comprovantes::geraDocSemValidadeFiscal(id)))
                comprovaveis << id;
            else
                foraDoComprovante << q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
        // Said once the others went out: before the print it would say printed what never was.
        auto avisa = [&](bool impressos) {
            if (foraDoComprovante.isEmpty()) return;
            MessageDlg(QStringLiteral("Os Documentos ") + foraDoComprovante.join(QStringLiteral(", ")) +
                           QString::fromUtf8(" não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                             "Denegados!") +
                           (impressos ? QStringLiteral("\rOS outros Documentos Selecionados foram impressos!") : QString()),
                       mtWarning, mbOK);
        };
        if (comprovaveis.isEmpty()) {
            avisa(false);
            return;
        }
        // Key 1 is filled before the selection is reopened; the reopened rows are the ones that
        // imprimeRelacaoCanhotos walks later.
        LimpaClausulaIn(1);
        for (const QVariant& id : comprovaveis) InsereClausulaIn(1, id);
        q->Close();
        q->Open();
        LimpaClausulaIn(13);
        // Starting values that the callback can change: no preview, both reports chosen.
        bool visualiza = false, entrega = true, canhotos = true;
        // A missing callback counts as a cancelled choice. The notes left out are still named, but
        // without the sentence that the others were printed.
        if (!c.escolherComprovantes || !c.escolherComprovantes(visualiza, entrega, canhotos)) {
            avisa(false);
            return;
        }
        if (entrega) imprimeComprovante(c, 13, visualiza);
        if (canhotos) imprimeRelacaoCanhotos(c, q, visualiza);
        // With both reports deselected nothing was printed, so the message must not claim it.
        avisa(entrega || canhotos);
    } catch (...) {
    }
}

// `r` lives in this call only, so mostrarRelatorio must have finished with the report when it
// returns. When abre finds nothing to print, no report is shown.
void imprimeComprovante(Console& c, int linhas, bool visualiza) {
    comprovantes::RelatorioComprovante r;
    r.logotipo = [] { return LogotipoEmpresa(); };
    if (!r.abre(linhas, c.empresa ? c.empresa() : EmpresaAtual())) return;
    c.mostrarRelatorio(r.ppComprovante, visualiza);
}

void imprimeRelacaoCanhotos(Console& c, TQuery* notas, bool visualiza) {
    // Key 13 holds NF-e ids here, while the bank-slip hooks keep shipments under the same number;
    // leftovers would mix the two.
    LimpaClausulaIn(13);
    for (notas->First(); !notas->Eof(); notas->Next())
        InsereClausulaIn(13, notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    comprovantes::RelatorioCanhotos r;
    if (!r.abre()) return;
    c.mostrarRelatorio(r.ppCanhotos, visualiza);
}

void enviarArquivosExpedicao(Console& c, TQuery* notas) {
    expedicao::ConsoleExpedicao e;
    // Holds the console by reference and forwards each line with its colour to the console's own
    // log.
    e.log = [&c](const QString& linha, const QColor& cor) { c.exibirLog(linha, cor); };
    expedicao::enviarArquivosExpedicao(e, notas);
}

}  // namespace edoc::documentos
