/*
 * Prints delivery receipts and the list of note stubs for the numbers kept in the selection table
 * CLAUSULA_IN. Key 1 holds the notes to receipt; key 13 holds the orders to trace or, for the stub
 * list, the notes. In the receipt the page query drives the document, and band callbacks reopen
 * the other queries as each page is reached, so layout and data access are interleaved. abre has
 * to run before the layout, since it opens the driving query and resets the state the callbacks
 * share. The stub list needs one query and one callback, which draws the access key as bars.
 */
#include "edoc/prints/receipts/comprovantes.h"

#include "edoc/nfe/print/danfe.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>

#include <QPainter>
#include <QSet>

namespace edoc::comprovantes {

// Numbers the items of each note and folds them into one row per page. With :linhas = 13, item 14
// gives QUEBRA = CEIL(14 / 13) = 2, and the selection runs from 2 * 13 - 12 = 14 to 2 * 13 = 26.
// The joins are inner, so a note without items or without an outgoing note gives no page at all.
const char* const kComprovanteQuebra = R"(/*PRG# 9042*/
SELECT P.ID_NOTA_FISCAL, P.QUEBRA, P.QUEBRA_FINAL, P.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO,
       P.QUEBRA * :linhas FIM_SELECAO
  FROM (SELECT DISTINCT X.ID_NOTA_FISCAL, CEIL(X.LINHA / :linhas) QUEBRA, CEIL(X.ITENS / 13) QUEBRA_FINAL
          FROM (SELECT I.ID_NOTA_FISCAL,
                       ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA) LINHA,
                       COUNT(*) OVER (PARTITION BY I.ID_NOTA_FISCAL) ITENS
                  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA S, KARVO_NFE.ITEM_NOTA I
                 WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)
                   AND S.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
                   AND I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) X) P
 ORDER BY P.ID_NOTA_FISCAL, P.QUEBRA)";

// The row number is made in the inner query because a WHERE cannot filter on it at the level where
// it is computed. ID_ITEM_NOTA breaks ties between equal item numbers, so an item keeps its row
// number, and thus its page, each time the query is reopened. A quantity goes to one column only:
// 12.5 in KG prints as PESO 12.5 and VOLUMES 0, any other unit the other way round. The outer join
// keeps the items of a note whose company row is absent.
const char* const kComprovante = R"(/*PRG# 9043*/
SELECT X.*
  FROM (SELECT ROW_NUMBER() OVER (ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA) LINHA, I.ID_NOTA_FISCAL, I.NUMERO_ITEM,
               I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE,
               CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE 0 END PESO,
               CASE WHEN I.UNIDADE = 'KG' THEN 0 ELSE I.QUANTIDADE END VOLUMES, I.VALOR_UNITARIO,
               ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2) VALOR_TOTAL,
               NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO, NF.DEST_NOME CLIENTE, NF.DEST_CNPJ CNPJ_CLIENTE,
               NF.DEST_ENDERECO || ', ' || NF.DEST_NUMERO || ' - ' || NF.DEST_BAIRRO ENDERECO,
               NF.DEST_CIDADE || ' - ' || NF.DEST_UF CIDADE, NF.DEST_FONE FONE, S.SEQUENCIAL_PEDIDO,
               S.SEQUENCIAL_ROMANEIO, NF.TRANSP_NOME TRANSPORTADORA, E.RAZAO_SOCIAL EMPRESA
          FROM KARVO_NFE.ITEM_NOTA I, KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA S, KARVO_FIS.EMPRESA E
         WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal AND NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
           AND S.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA AND E.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA) X
 WHERE X.LINHA BETWEEN :inicio AND :fim
 ORDER BY X.LINHA)";

// The titles hang on the outgoing note, not on the fiscal note itself. A note with no receivable
// gives an empty result, which ppDetailBand8BeforePrint uses to hide the block.
const char* const kComprovanteTitulos = R"(/*PRG# 9044*/
SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR
  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_FIN.TITULO_RECEBER T
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)";

// Each line is rounded before the sum, so the total matches the line totals printed above it: two
// lines of 0.5 x 0.25 give 0.13 each and 0.26 together, where rounding at the end would give 0.25.
// With no GROUP BY the query returns one row even for a note without items. G and D in the format
// follow the session's NLS characters; the TRANSLATE swaps comma and point, turning 1,234.50 into
// 1.234,50, and so relies on a session that groups with commas.
const char* const kComprovanteTotal = R"(/*PRG# 9045*/
SELECT COUNT(*) ITENS, SUM(CASE WHEN I.UNIDADE = 'KG' THEN 0 ELSE I.QUANTIDADE END) VOLUMES,
       SUM(CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE 0 END) PESO,
       SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)) VALOR_TOTAL, MAX(NF.DEST_NOME) CLIENTE,
       'Recebemos de ' || MAX(NF.DEST_NOME) || ' (' || MAX(NF.DEST_CNPJ) || ') a importância de ' || 'R$ ' ||
       TRANSLATE(TO_CHAR(ROUND(SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)), 2), 'FM999G999G990D00'), ',.', '.,')
       DADOS_RECIBO
  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_NFE.ITEM_NOTA I
 WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal AND I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)";

// The value comes from the weight, not from the quantity. MAX in the client subquery keeps it to a
// single value when an order has several notes, since a scalar subquery that returns two rows is
// an error.
const char* const kComprovanteRastreabilidade = R"(/*PRG# 9046*/
SELECT R.SEQUENCIAL_PEDIDO, R.ESPECIE_ABATE, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.QUANTIDADE, R.PRODUTO, R.PESO,
       R.VALOR_UNITARIO, ROUND(R.PESO * R.VALOR_UNITARIO, 2) VALOR_TOTAL,
       (SELECT MAX(NF.DEST_NOME) FROM KARVO_MAT.NOTA_SAIDA S, KARVO_NFE.NOTA_FISCAL NF
         WHERE S.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND NF.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) CLIENTE
  FROM KARVO_VEN.RASTREABILIDADE_PEDIDO R
 WHERE R.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 13)
 ORDER BY R.SEQUENCIAL_PEDIDO, R.DATA_ABATE, R.SEQUENCIA_ABATE)";

// Key 13 holds note ids here but order numbers in kComprovanteRastreabilidade, so its rows must
// belong to the report being printed. The plate on the note wins over the one on the romaneio.
// Both are reached through outer joins, so a note without an outgoing note or a romaneio is still
// listed, with those columns empty.
const char* const kCanhotos = R"(/*PRG# 9047*/
SELECT NF.ID_NOTA_FISCAL, NF.DEST_CNPJ CNPJ_CLIENTE, NF.DEST_NOME CLIENTE, NF.NUMERO_DOCUMENTO, NF.SERIE,
       NF.DATA_EMISSAO, NF.VALOR_TOTAL, NVL(NF.TRANSP_PLACA, R.PLACA_VEICULO) PLACA, S.SEQUENCIAL_ROMANEIO,
       KARVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO) SITUACAO, NF.CHAVE_ACESSO_NFE CODBARRA, E.RAZAO_SOCIAL EMPRESA,
       S.SEQUENCIAL_PEDIDO PEDIDO, 'SÉRIE : ' || NF.SERIE SERIE_TEXTO, 'No. ' || NF.NUMERO_DOCUMENTO NUMERO_TEXTO,
       USER USUARIO
  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA S, KARVO_VEN.ROMANEIO R, KARVO_FIS.EMPRESA E
 WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 13)
   AND UPPER(NF.ESPECIE) = 'NFE'
   AND NF.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS P)
   AND S.SEQUENCIAL_NOTA_SAIDA(+) = NF.SEQUENCIAL_NOTA_SAIDA AND R.SEQUENCIAL_ROMANEIO(+) = S.SEQUENCIAL_ROMANEIO
   AND E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
 ORDER BY S.SEQUENCIAL_ROMANEIO, NF.DATA_EMISSAO, NF.NUMERO_DOCUMENTO)";

namespace {

// A null setting reads as 0. A company without a row gives an empty result instead, which abre
// tests apart.
const char* const kParametrosVendas = R"(/*PRG# 9048*/
SELECT NVL(P.IMPRIME_RECIBO_PGTO_ENTREGA, 0) IMPRIME_RECIBO_PGTO_ENTREGA
  FROM KARVO_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :codigo_empresa)";

// The query is handed to its owner, so nothing here deletes it. The SQL is read as UTF-8 because
// some of the texts carry accented literals that end up on paper.
TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// Closing first is what makes the new values count: opening a dataset that is already open would
// leave it on the rows of the previous parameters.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    q->Close();
    for (const auto& [nome, valor] : parametros) q->ParamByName(QLatin1String(nome))->setValue(valor);
    q->Open();
}

// Positions and widths are in millimetres, with a fixed height of 4. The element is returned so
// that a caller can adjust it in place, as the larger titles do with their height and the
// right-hand labels with their alignment.
report::Element& texto(report::Band& b, const QString& nome, double x, double y, double w, const QString& t,
                       double pontos = 7, bool negrito = false) {
    report::Element& e = b.addLabel(nome, QRectF(x, y, w, 4), t);
    e.font.setPointSizeF(pontos);
    e.font.setBold(negrito);
    return e;
}

// The element name and the data column are separate arguments: the footer totals keep names of
// their own, which callbacks look up, while most fields simply use the column name for both.
report::Element& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& f,
                       report::DataPipeline* p, const QString& formato = {}, int alinhamento = Qt::AlignLeft) {
    report::Element& e = b.addField(nome, QRectF(x, y, w, 4), f, formato);
    e.pipeline = p;
    e.font.setPointSizeF(7);
    e.alignment = alinhamento | Qt::AlignTop;
    return e;
}

}  // namespace

// The joins are inner, so a note without an outgoing note, or whose outgoing note has no category,
// yields no row and counts as 0. A null flag gives the same answer through NVL.
int geraDocSemValidadeFiscal(double id_nota_fiscal) {
    auto q = routines::consulta({"SELECT /*PRG# 9049*/ NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA",
                                 "  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA S, KARVO_VEN.CATEGORIA_PEDIDO C",
                                 " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
                                 "   AND S.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA",
                                 "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO"});
    q->ParamByName("id_nota_fiscal")->setValue(id_nota_fiscal);
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("GERA")->AsInteger();
}

// One condition is enough. With formaEmissao 1 and no category flag only the status decides; with
// formaEmissao 2 the note passes whatever its status.
bool comprovavel(const QString& situacao, int formaEmissao, int semValidadeFiscal) {
    return situacao == u"A" || situacao == u"C" || formaEmissao != 1 || semValidadeFiscal != 0;
}

QImage imagemCodigoBarras(const QString& dados, double largura, double altura) {
    // Twelve dots a millimetre make the 110 by 9 mm box of the stub list a picture of 1320 by 108
    // pixels. Sizes are cut down to whole pixels.
    constexpr double kPontosPorMm = 12;
    QImage img(int(largura * kPontosPorMm), int(altura * kPontosPorMm), QImage::Format_RGB32);
    img.fill(Qt::white);
    // Empty data gives a plain white picture of the full size, not a null image.
    if (dados.isEmpty()) return img;
    QPainter p(&img);
    // The bars are laid out in millimetres and scaled here. Only their x and width are used; each
    // bar fills the whole height of the picture.
    for (const QRectF& r : edoc::nfe::barrasCode128(dados, QRectF(0, 0, largura, altura)))
        p.fillRect(QRectF(r.x() * kPontosPorMm, 0, r.width() * kPontosPorMm, img.height()), Qt::black);
    return img;
}

// ---------------------------------------------------------------- receipt

RelatorioComprovante::RelatorioComprovante(QObject* owner) : QObject(owner) {
    // The order matters: each pipeline is bound to an existing query, and monta then stores raw
    // pointers to the pipelines in the document.
    Q_ComprovanteQuebra = consulta(this, "Q_ComprovanteQuebra", kComprovanteQuebra);
    Q_Comprovante = consulta(this, "Q_Comprovante", kComprovante);
    Q_ComprovanteTitulos = consulta(this, "Q_ComprovanteTitulos", kComprovanteTitulos);
    Q_ComprovanteTotal = consulta(this, "Q_ComprovanteTotal", kComprovanteTotal);
    Q_ComprovanteRastreabilidade = consulta(this, "Q_ComprovanteRastreabilidade", kComprovanteRastreabilidade);
    Q_ParametrosVendas = consulta(this, "Q_ParametrosVendas", kParametrosVendas);
    quebra_ = std::make_unique<report::DataSetPipeline>(*Q_ComprovanteQuebra);
    itens_ = std::make_unique<report::DataSetPipeline>(*Q_Comprovante);
    titulos_ = std::make_unique<report::DataSetPipeline>(*Q_ComprovanteTitulos);
    total_ = std::make_unique<report::DataSetPipeline>(*Q_ComprovanteTotal);
    rastreabilidade_ = std::make_unique<report::DataSetPipeline>(*Q_ComprovanteRastreabilidade);
    monta();
}

RelatorioComprovante::~RelatorioComprovante() = default;

bool RelatorioComprovante::abre(int linhas, const QVariant& codigoEmpresa) {
    // The notes must already be under key 1 when this opens, as the page query and the order query
    // below both read them from there.
    reabre(Q_ComprovanteQuebra, {{"linhas", linhas}});
    reabre(Q_ParametrosVendas, {{"codigo_empresa", codigoEmpresa}});
    // The orders of every item of the notes, as the pages will add them: the
    // payment receipt prints only when none of them is traced.
    pedidosRastreados_.clear();
    // This is settled ahead of the layout because the foot of the first page already needs the
    // answer, long before the last note is reached. The EXISTS leaves out notes without items:
    // they print no page, so their orders must not count.
    auto pedidos = routines::consulta(
        {"SELECT /*PRG# 9050*/ DISTINCT S.SEQUENCIAL_PEDIDO",
         "  FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA S",
         " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)",
         "   AND S.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA AND S.SEQUENCIAL_PEDIDO IS NOT NULL",
         "   AND EXISTS (SELECT 1 FROM KARVO_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)"});
    pedidos->Open();
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) adicionaPedido(pedidos->Fields(0)->AsInteger());
    // It is reopened only now, after the orders have gone into key 13, or it would not see them.
    Q_ComprovanteRastreabilidade->Close();
    Q_ComprovanteRastreabilidade->Open();
    // IsEmpty is tested before the field is read: a company without a parameter row gets no
    // payment receipt.
    reciboPagamento_ = Q_ComprovanteRastreabilidade->IsEmpty() && !Q_ParametrosVendas->IsEmpty() &&
                       Q_ParametrosVendas->FieldByName("IMPRIME_RECIBO_PGTO_ENTREGA")->AsInteger() == 1;
    // The per-run state starts over so that the same object can print again. Record numbers never
    // equal -1, so the first page always counts as new and starts with the first copy, and the
    // logo is asked for once more.
    logoCarregado_ = false;
    paginaAtual_ = -1;
    detalhesNaPagina_ = 0;
    return !Q_ComprovanteQuebra->IsEmpty();
}

// Runs once, from the constructor, and reads no data: it only places elements and ties callbacks
// to bands. The callbacks find several elements by the names given here, so a renamed element must
// be renamed in its callback too.
void RelatorioComprovante::monta() {
    report::Document& d = ppComprovante;
    d.title = QStringLiteral("Comprovante de Entrega");
    d.page.topMargin = d.page.bottomMargin = 8;
    d.setPipeline(quebra_.get());
    // Every page row is a receipt page of its own.
    report::Group& g = d.body().addGroup(QStringLiteral("Pagina"));
    // The key joins note and page, as in "1001/2". The slash keeps different pairs apart: without
    // it note 10 page 11 and note 101 page 1 would both read "1011" and could run together as one
    // group.
    g.key = [](report::DataPipeline& p) {
        return QVariant(p.value(QStringLiteral("ID_NOTA_FISCAL")).toString() + u'/' +
                        p.value(QStringLiteral("QUEBRA")).toString());
    };
    g.newPage = true;

    report::Band& h = g.header;
    h.name = QStringLiteral("ppTitleBand4");
    h.height = 36;
    h.addShape(QString(), QRectF(0, 0, 190, 34));
    texto(h, QStringLiteral("ppLabelTitulo"), 2, 1, 120, QStringLiteral("Comprovante de Entrega"), 11, true)
        .rect.setHeight(6);
    texto(h, QStringLiteral("ppLabel387"), 150, 1, 38, QStringLiteral("1a. Via"), 8, true).alignment =
        Qt::AlignRight | Qt::AlignTop;
    texto(h, QStringLiteral("ppLabelPagina"), 150, 6, 14, QStringLiteral("Pag."), 7);
    // This label and ppLabel415 are left blank here; ppTitleBand4BeforePrint fills in the page
    // number and the last page for each receipt page.
    texto(h, QStringLiteral("ppLabel368"), 164, 6, 8, QString(), 7, true);
    texto(h, QStringLiteral("ppLabelDe"), 172, 6, 6, QStringLiteral("/"), 7);
    texto(h, QStringLiteral("ppLabel415"), 178, 6, 10, QString(), 7, true);
    const struct {
        const char* legenda;
        const char* campo;
        double x, y, w;
    } cabecalho[] = {{"Empresa", "EMPRESA", 2, 8, 120},   {"Nota Fiscal", "NUMERO_DOCUMENTO", 2, 13, 30},
                     {"Série", "SERIE", 34, 13, 14},      {"Emissão", "DATA_EMISSAO", 50, 13, 28},
                     {"Pedido", "SEQUENCIAL_PEDIDO", 80, 13, 26}, {"Romaneio", "SEQUENCIAL_ROMANEIO", 108, 13, 26},
                     {"Cliente", "CLIENTE", 2, 19, 120},  {"CNPJ", "CNPJ_CLIENTE", 124, 19, 64},
                     {"Endereço", "ENDERECO", 2, 25, 120}, {"Cidade", "CIDADE", 124, 25, 64},
                     {"Transportadora", "TRANSPORTADORA", 2, 30, 120}, {"Fone", "FONE", 124, 30, 64}};
    // Each caption sits 2.5 mm above its value, so Cliente, with its value at 19, has the caption
    // at 16.5.
    for (const auto& c : cabecalho) {
        texto(h, QString(), c.x, c.y - 2.5, c.w, QString::fromUtf8(c.legenda), 5);
        // The header shows columns of the item query, which every item row repeats. That works
        // because the header's own callback opens the query before the band prints.
        campo(h, QLatin1String(c.campo), c.x, c.y, c.w, QLatin1String(c.campo), itens_.get());
    }
    h.beforePrint = [this](report::Band& b) { ppTitleBand4BeforePrint(b); };

    report::Band& det = d.detail();
    det.name = QStringLiteral("ppDetailBand8");
    det.height = 1;
    {
        report::Element& sub = det.addSubReport(QStringLiteral("ppSubItens"), QRectF(0, 0, 190, 1));
        report::Section& s = sub.subReport();
        s.pipeline = itens_.get();
        s.columnHeader.height = 5;
        s.detail.name = QStringLiteral("ppDetailBand10");
        s.detail.height = 4.5;
        const struct {
            const char* titulo;
            const char* campo;
            double x, w;
            const char* formato;
            int alinhamento;
        } colunas[] = {{"Item", "NUMERO_ITEM", 0, 10, "", Qt::AlignLeft},
                       {"Código", "CODIGO_PRODUTO", 10, 18, "", Qt::AlignLeft},
                       {"Descrição", "DESCRICAO", 28, 72, "", Qt::AlignLeft},
                       {"Un", "UNIDADE", 100, 10, "", Qt::AlignLeft},
                       {"Volumes", "VOLUMES", 110, 18, "#,0", Qt::AlignRight},
                       {"Peso", "PESO", 128, 20, "#,0.000", Qt::AlignRight},
                       {"Vl. Unit.", "VALOR_UNITARIO", 148, 20, "#,0.00", Qt::AlignRight},
                       {"Vl. Total", "VALOR_TOTAL", 168, 22, "#,0.00", Qt::AlignRight}};
        // One table places both the heading and the value of a column, so the two stay aligned
        // when a width or position changes.
        for (const auto& c : colunas) {
            texto(s.columnHeader, QString(), c.x, 0.5, c.w, QString::fromUtf8(c.titulo), 6, true).alignment =
                c.alinhamento | Qt::AlignTop;
            campo(s.detail, QLatin1String(c.campo), c.x, 0.2, c.w, QLatin1String(c.campo), itens_.get(),
                  QLatin1String(c.formato), c.alinhamento);
        }
        s.columnHeader.addLine(QString(), QRectF(0, 4.6, 190, 0), report::LineKind::Top);
    }
    {
        report::Element& sub = det.addSubReport(QStringLiteral("ppSubTitulos"), QRectF(0, 2, 190, 1));
        report::Section& s = sub.subReport();
        s.pipeline = titulos_.get();
        s.title.height = 5;
        texto(s.title, QString(), 0, 1, 80, QString::fromUtf8("Títulos"), 6, true);
        s.detail.height = 4;
        campo(s.detail, QStringLiteral("NUMERO_TITULO"), 0, 0, 50, QStringLiteral("NUMERO_TITULO"), titulos_.get());
        campo(s.detail, QStringLiteral("DATA_VENCIMENTO"), 52, 0, 28, QStringLiteral("DATA_VENCIMENTO"),
              titulos_.get(), QStringLiteral("dd/mm/yyyy"));
        campo(s.detail, QStringLiteral("VALOR"), 82, 0, 26, QStringLiteral("VALOR"), titulos_.get(),
              QStringLiteral("#,0.00"), Qt::AlignRight);
    }
    det.beforePrint = [this](report::Band& b) { ppDetailBand8BeforePrint(b); };

    report::Band& f = g.footer;
    f.name = QStringLiteral("ppGroupFooterBand4");
    f.height = 40;
    f.addLine(QString(), QRectF(0, 0.5, 190, 0), report::LineKind::Top);
    // This text shares its line with the totals below it. ppDetailBand8BeforePrint shows one or
    // the other, never both.
    texto(f, QStringLiteral("ppLabel366"), 0, 1.5, 190, QStringLiteral("continua ..."), 7).alignment =
        Qt::AlignRight | Qt::AlignTop;
    texto(f, QStringLiteral("ppLabel369"), 0, 1.5, 20, QStringLiteral("Itens"), 7, true);
    campo(f, QStringLiteral("ppDBText304"), 20, 1.5, 16, QStringLiteral("ITENS"), total_.get(), QStringLiteral("#,0"));
    campo(f, QStringLiteral("ppDBText241"), 110, 1.5, 18, QStringLiteral("VOLUMES"), total_.get(), QStringLiteral("#,0"),
          Qt::AlignRight);
    campo(f, QStringLiteral("ppDBText245"), 128, 1.5, 20, QStringLiteral("PESO"), total_.get(), QStringLiteral("#,0.000"),
          Qt::AlignRight);
    campo(f, QStringLiteral("ppDBText327"), 168, 1.5, 22, QStringLiteral("VALOR_TOTAL"), total_.get(),
          QStringLiteral("#,0.00"), Qt::AlignRight);
    texto(f, QString(), 0, 9, 190, QString::fromUtf8("Recebi(emos) as mercadorias constantes desta nota fiscal."), 7);
    // The signature block: the carrier, the client, the date.
    const struct {
        const char* legenda;
        double x, w;
    } assinaturas[] = {{"Transportadora/Entregador", 0, 80}, {"Cliente", 86, 70}, {"Data", 162, 28}};
    for (const auto& a : assinaturas) {
        f.addLine(QString(), QRectF(a.x, 20, a.w, 0), report::LineKind::Top);
        texto(f, QString(), a.x, 21, a.w, QString::fromUtf8(a.legenda), 6);
    }
    f.beforePrint = [this](report::Band&) { ppGroupFooterBand4BeforePrint(); };

    // The traceability page of the receipts' orders.
    report::Band& sum = d.summary();
    sum.name = QStringLiteral("ppSummaryBand5");
    sum.height = 1;
    {
        report::Element& sub = sum.addSubReport(QStringLiteral("ppSubRastreabilidade"), QRectF(0, 0, 190, 1));
        report::Section& s = sub.subReport();
        s.pipeline = rastreabilidade_.get();
        report::Group& gh = s.addGroup(QStringLiteral("Rastreabilidade"));
        // A constant key makes all rows a single group, so the heading and the acceptance text
        // frame the whole list instead of each order.
        gh.key = [](report::DataPipeline&) { return QVariant(1); };
        gh.header.name = QStringLiteral("ppGroupHeaderBand7");
        gh.header.height = 18;
        gh.header.addImage(QStringLiteral("ppImageRastreabilidade"), QRectF(0, 0, 30, 12));
        texto(gh.header, QString(), 34, 2, 150, QString::fromUtf8("Comprovante de entrega de mercadorias"), 11, true)
            .rect.setHeight(6);
        gh.footer.height = 14;
        texto(gh.footer, QString(), 0, 4, 190, QString::fromUtf8("Recebi (emos) a Mercadoria em Perfeito Estado"), 8);
        gh.footer.addLine(QString(), QRectF(100, 12, 90, 0), report::LineKind::Top);
        gh.header.beforePrint = [this](report::Band& b) { ppGroupHeaderBand7BeforePrint(b); };
        s.detail.height = 4.5;
        const struct {
            const char* campo;
            double x, w;
            const char* formato;
        } colunas[] = {{"ESPECIE_ABATE", 0, 30, ""},  {"SEQUENCIA_ABATE", 30, 14, ""}, {"DATA_ABATE", 44, 18, "dd/mm/yyyy"},
                       {"QUANTIDADE", 62, 12, "#,0"}, {"PRODUTO", 74, 50, ""},         {"PESO", 124, 20, "#,0.000"},
                       {"VALOR_UNITARIO", 144, 20, "#,0.00"}, {"VALOR_TOTAL", 164, 26, "#,0.00"}};
        for (const auto& c : colunas)
            campo(s.detail, QLatin1String(c.campo), c.x, 0.2, c.w, QLatin1String(c.campo), rastreabilidade_.get(),
                  QLatin1String(c.formato));
    }
    sum.beforePrint = [this](report::Band& b) { ppSummaryBand5BeforePrint(b); };

    // The payment receipt at the foot of the receipt pages.
    report::Band& rod = d.pageFooter();
    rod.name = QStringLiteral("ppFooterBand4");
    rod.height = 16;
    rod.addShape(QString(), QRectF(0, 0, 190, 15));
    texto(rod, QStringLiteral("ppLabelRecibo"), 2, 1, 60, QStringLiteral("RECIBO"), 9, true);
    report::Element& recibo = campo(rod, QStringLiteral("DADOS_RECIBO"), 2, 6, 186, QStringLiteral("DADOS_RECIBO"),
                                    total_.get());
    // The receipt sentence carries the client's name, tax number and amount, and may be longer
    // than the 186 mm of one line.
    recibo.wordWrap = true;
    // The flag is read at print time, not copied now: while the document is being built it is
    // still false, and abre sets it later.
    rod.beforePrint = [this](report::Band& b) { b.visible = reciboPagamento_; };
}

// Works from the current row of Q_ComprovanteQuebra and prepares the data for the rest of the
// page, so it has to run before the detail and footer callbacks.
void RelatorioComprovante::ppTitleBand4BeforePrint(report::Band& b) {
    // The note's totals from its first page: the payment receipt at each page's foot reads them.
    reabre(Q_ComprovanteTotal, {{"id_nota_fiscal", Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL")->Value()}});
    // Only this page's slice is loaded: with 13 items a page, page 2 asks for rows 14 to 26. The
    // header fields, the item sub-report and the walk in ppDetailBand8BeforePrint all read this
    // same result.
    reabre(Q_Comprovante, {{"id_nota_fiscal", Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL")->Value()},
                           {"inicio", Q_ComprovanteQuebra->FieldByName("INICIO_SELECAO")->Value()},
                           {"fim", Q_ComprovanteQuebra->FieldByName("FIM_SELECAO")->Value()}});
    b.find(QStringLiteral("ppLabel368"))->text = Q_ComprovanteQuebra->FieldByName("QUEBRA")->AsString();
    b.find(QStringLiteral("ppLabel415"))->text = Q_ComprovanteQuebra->FieldByName("QUEBRA_FINAL")->AsString();
    // The copy label: the first receipt of a page is the first copy.
    const int pagina = Q_ComprovanteQuebra->RecNo();
    // The row of the page query identifies the page. A new row sets the counter to 0 and prints
    // "1a. Via"; the same row coming round again raises it to 1 and prints "2a. Via", as would any
    // further repeat.
    detalhesNaPagina_ = pagina == paginaAtual_ ? detalhesNaPagina_ + 1 : 0;
    paginaAtual_ = pagina;
    b.find(QStringLiteral("ppLabel387"))->text =
        detalhesNaPagina_ == 0 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via");
}

// Runs between the header and the footer of a page. That is early enough to switch the footer's
// elements on or off, and late enough to find the items already opened by the header.
void RelatorioComprovante::ppDetailBand8BeforePrint(report::Band&) {
    report::Document& d = ppComprovante;
    // The orders of the items, for the traceability page.
    QSet<qlonglong> pedidos;
    // Rows without an order are passed over, and the set folds the repeats, since the items of a
    // note carry its order on each row.
    for (Q_Comprovante->First(); !Q_Comprovante->Eof(); Q_Comprovante->Next()) {
        TField* p = Q_Comprovante->FieldByName("SEQUENCIAL_PEDIDO");
        if (!p->IsNull()) pedidos.insert(p->AsInteger());
    }
    // The walk leaves the cursor past the last row, so it goes back to the start for the item
    // sub-report that prints next.
    Q_Comprovante->First();
    for (qlonglong p : pedidos) adicionaPedido(p);
    reabre(Q_ComprovanteTitulos, {{"ID_NOTA_FISCAL", Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL")->Value()}});
    const bool ultima = Q_ComprovanteQuebra->FieldByName("QUEBRA_FINAL")->AsInteger() ==
                        Q_ComprovanteQuebra->FieldByName("QUEBRA")->AsInteger();
    // On page 1 of 2 the continuation text shows and the totals are hidden; on page 2 of 2 it is
    // the reverse. Both sides are set on every page because visibility stays as the previous page
    // left it.
    d.element(QStringLiteral("ppLabel366")).visible = !ultima;
    for (const char* nome : {"ppLabel369", "ppDBText327", "ppDBText245", "ppDBText241", "ppDBText304"})
        d.element(QLatin1String(nome)).visible = ultima;
    // The titles print with the totals, on the note's last page.
    d.element(QStringLiteral("ppSubTitulos")).visible = ultima && !Q_ComprovanteTitulos->IsEmpty();
}

// Both abre and the detail callback come through here, and the set lets each order into key 13
// once per run. The set remembers only what was added since the last abre; it does not look at
// rows the key already held.
void RelatorioComprovante::adicionaPedido(qlonglong pedido) {
    if (pedidosRastreados_.contains(pedido)) return;
    pedidosRastreados_.insert(pedido);
    InsereClausulaIn(13, double(pedido));
}

void RelatorioComprovante::ppGroupFooterBand4BeforePrint() {
    // Opens the same totals the header did, as the page row has not changed, so that the footer
    // fields print from a freshly opened result.
    reabre(Q_ComprovanteTotal, {{"id_nota_fiscal", Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL")->Value()}});
}

void RelatorioComprovante::ppSummaryBand5BeforePrint(report::Band& b) {
    // Reopened because the pages may have added orders to key 13 since abre read it.
    Q_ComprovanteRastreabilidade->Close();
    Q_ComprovanteRastreabilidade->Open();
    const bool linhas = !Q_ComprovanteRastreabilidade->IsEmpty();
    b.visible = linhas;
    // The new page is asked for only when there are rows, so a run without traced orders does not
    // end in a blank sheet.
    b.newPage = linhas;
}

// An empty logotipo function is a normal case and leaves the image blank.
void RelatorioComprovante::ppGroupHeaderBand7BeforePrint(report::Band& b) {
    if (logoCarregado_ || !logotipo) return;
    // Set before the attempt, so a logo that fails to load is not tried again at every header of
    // the run; abre clears the flag.
    logoCarregado_ = true;
    // The logo is decoration: when loading it throws, the traceability page still prints, just
    // without the picture.
    try {
        if (report::Element* e = b.find(QStringLiteral("ppImageRastreabilidade"))) e->image = logotipo();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- stub list

RelatorioCanhotos::RelatorioCanhotos(QObject* owner) : QObject(owner) {
    Q_Canhotos = consulta(this, "Q_Canhotos", kCanhotos);
    // The format is applied after each opening, when the fields are there to take it, and is
    // skipped if the column is not found.
    Q_Canhotos->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral("#,0.00"));
    };
    canhotos_ = std::make_unique<report::DataSetPipeline>(*Q_Canhotos);
    report::Document& d = ppCanhotos;
    d.title = QString::fromUtf8("Relação de Canhotos");
    d.page.topMargin = d.page.bottomMargin = 8;
    d.setPipeline(canhotos_.get());
    report::Band& t = d.pageHeader();
    t.height = 10;
    texto(t, QStringLiteral("ppLabelTitulo"), 0, 0, 120, QString::fromUtf8("Relação de Canhotos"), 12, true)
        .rect.setHeight(7);
    t.addField(QStringLiteral("EMPRESA"), QRectF(120, 1, 70, 4), QStringLiteral("EMPRESA")).font.setPointSizeF(7);
    report::Band& b = d.detail();
    b.name = QStringLiteral("ppDetailBand1");
    b.height = 26;
    b.addShape(QString(), QRectF(0, 0, 190, 25));
    // The fields of this band name no pipeline of their own; canhotos_, set on the document above,
    // is the one that feeds the report.
    campo(b, QStringLiteral("CLIENTE"), 2, 1, 110, QStringLiteral("CLIENTE"), nullptr);
    campo(b, QStringLiteral("CNPJ_CLIENTE"), 114, 1, 40, QStringLiteral("CNPJ_CLIENTE"), nullptr);
    campo(b, QStringLiteral("SERIE_TEXTO"), 156, 1, 32, QStringLiteral("SERIE_TEXTO"), nullptr);
    campo(b, QStringLiteral("NUMERO_TEXTO"), 156, 6, 32, QStringLiteral("NUMERO_TEXTO"), nullptr);
    campo(b, QStringLiteral("DATA_EMISSAO"), 2, 6, 24, QStringLiteral("DATA_EMISSAO"), nullptr,
          QStringLiteral("dd/mm/yyyy"));
    campo(b, QStringLiteral("VALOR_TOTAL"), 28, 6, 26, QStringLiteral("VALOR_TOTAL"), nullptr, QStringLiteral("#,0.00"),
          Qt::AlignRight);
    campo(b, QStringLiteral("PLACA"), 58, 6, 20, QStringLiteral("PLACA"), nullptr);
    campo(b, QStringLiteral("SEQUENCIAL_ROMANEIO"), 80, 6, 20, QStringLiteral("SEQUENCIAL_ROMANEIO"), nullptr);
    campo(b, QStringLiteral("SITUACAO"), 102, 6, 30, QStringLiteral("SITUACAO"), nullptr);
    campo(b, QStringLiteral("PEDIDO"), 134, 6, 20, QStringLiteral("PEDIDO"), nullptr);
    report::Element& barras = b.addImage(QStringLiteral("codBarra"), QRectF(2, 11, 110, 9));
    // The picture is drawn from the size of this same box, so stretching it fills the box without
    // changing the proportions of the bars beyond pixel rounding.
    barras.imageMode = report::ImageMode::Stretch;
    campo(b, QStringLiteral("CODBARRA"), 2, 20.5, 110, QStringLiteral("CODBARRA"), nullptr);
    b.addLine(QString(), QRectF(120, 18, 68, 0), report::LineKind::Top);
    texto(b, QString(), 120, 19, 68, QStringLiteral("Assinatura"), 6);
    campo(b, QStringLiteral("USUARIO"), 120, 11, 68, QStringLiteral("USUARIO"), nullptr);
    b.beforePrint = [this](report::Band& band) {
        // The key is read straight from the query, whose current row is the one being printed,
        // because the image has no data column to draw from.
        const QString chave = Q_Canhotos->FieldByName("CODBARRA")->AsString();
        report::Element* e = band.find(QStringLiteral("codBarra"));
        // Set for every row, in both directions: the element is reused, so a note without a key
        // would otherwise show the bars of the note before it.
        e->visible = !chave.isEmpty();
        if (e->visible) e->image = imagemCodigoBarras(chave, e->rect.width(), e->rect.height());
    };
}

RelatorioCanhotos::~RelatorioCanhotos() = default;

bool RelatorioCanhotos::abre() {
    // Closing first makes the query read key 13 again, so the notes must be in the list before
    // this call. The result tells the caller whether there is anything to print.
    Q_Canhotos->Close();
    Q_Canhotos->Open();
    return !Q_Canhotos->IsEmpty();
}

}  // namespace edoc::comprovantes
