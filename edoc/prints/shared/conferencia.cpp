/*
 * Builds the conference prints of NF-e, CT-e and NFS-e, marked as having no fiscal value, and
 * holds the queries that supply their columns. A builder starts from novo, binds the main pipeline
 * and adds a group on the document's id whose header opens a new page; rotulo, campo, tarja and
 * lista then place the elements. The documents refer to the caller's pipelines without owning
 * them, so the pipelines must outlive the documents. Columns and elements are tied together by
 * name: a renamed column alias must also change in the builder, and a renamed element is silently
 * skipped by mostrarDocumentoDacte and numerarPaginaDacte.
 */
#include "edoc/prints/shared/conferencia.h"

#include <data/data.h>

namespace edoc::impressao {

// The ids to print must already be in CLAUSULA_IN under key 5 when this opens; an id listed twice
// still gives one note, because IN only tests membership. The inner join drops a view row that has
// no NOTA_FISCAL row. Sorting by ID_NOTA after NNF keeps two notes with the same number apart,
// which the report's group on ID_NOTA relies on.
const char* const kDanfeConferencia = R"(/*9038*/
SELECT V.ID_NOTA, V.ID_NOTA_FISCAL, V.NNF, V.SERIE, V.TIPO_DOCUMENTO, V.DEMI, V.NATOP, V.CHAVE_ACESSO_NFE,
       V.XNOME_EMIT, V.CNPJ_EMIT, V.IE_EMIT, V.XLGR_EMIT, V.NRO_EMIT, V.XMUN_EMIT, V.UF_EMIT,
       V.XNOME_DEST, V.CNPJ_DEST, V.IE_DEST, V.XLGR_DEST, V.NRO_DEST, V.XMUN_DEST, V.UF_DEST,
       V.VBC, V.VICMS, V.VBCST, V.VST, V.VPROD, V.VFRETE, V.VSEG, V.VDESC, V.VOUTRO, V.VIPI, V.VNF,
       V.XNOME_TRANSP, V.INFCPL, N.SITUACAO
  FROM KARVO_NFE.VW_NFE2 V
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA
 WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 5)
 ORDER BY V.NNF, V.ID_NOTA)";

// ID_ITEM_NOTA breaks ties, so items that share an NITEM keep a stable order between prints.
const char* const kDanfeConferenciaItem = R"(/*9038*/
SELECT I.NITEM, I.CPROD, I.XPROD, I.NCM, I.CST, I.CFOP, I.UCOM, I.QCOM, I.VUNCOM, I.VPROD, I.VBC, I.VICMS, I.VIPI,
       I.PICMS, I.PIPI
  FROM KARVO_NFE.VW_ITEM_NFE2 I
 WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal
 ORDER BY I.NITEM, I.ID_ITEM_NOTA)";

// DECODE picks key 25 only when :manual is 1; 0, null or another value falls to key 5. The parties
// come through left joins, so a CT-e without a sender or recipient still prints with those boxes
// blank, while one without a category is dropped by the inner join. The aliases, such as
// VALOR_PRESTACAO_SERV_RECEBER, are the names that the builder and formatarDacteConferencia look
// up.
const char* const kDacteConferencia = R"(/*9038*/
SELECT C.ID_CTE, C.CODIGO_EMPRESA, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO, C.DATA_EMISSAO, C.CFOP,
       C.NATUREZA_OPERACAO, C.SITUACAO, C.FORMA_EMISSAO, C.MUNICIPIO_INICIO || ' - ' || C.UF_INICIO INICIO_PRESTACAO,
       C.MUNICIPIO_FIM || ' - ' || C.UF_FIM FIM_PRESTACAO, EMI.NOME EMITENTE_NOME, EMI.CPF_CNPJ EMITENTE_CNPJ,
       REM.NOME REMETENTE_NOME, REM.CPF_CNPJ REMETENTE_CNPJ, DES.NOME DESTINATARIO_NOME,
       DES.CPF_CNPJ DESTINATARIO_CNPJ, C.PRODUTO_PREDOMINANTE, C.ICMS_CST, C.ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA,
       C.ICMS_ALIQUOTA_REDUCAO, C.ICMS_VALOR, C.VALOR_TOTAL_CARGA, C.CTESUB_VALOR_DOCUMENTO,
       C.VALOR_PREST_SERV_RECEBER VALOR_PRESTACAO_SERV_RECEBER, C.VALOR_PREST_SERVICO_TOTAL, C.OBSERVACOES,
       CAT.DESCRICAO CATEGORIA, NVL(CAT.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN KARVO_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE REM ON REM.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE
  LEFT JOIN KARVO_VEN.ENTIDADE DES ON DES.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE
 WHERE C.ID_CTE IN (SELECT K.NUMERO FROM KARVO.CLAUSULA_IN K WHERE K.CHAVE = DECODE(:manual, 1, 25, 5))
 ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE)";

// Positions 26 to 34 of the 44-digit access key hold the note number, after state (2), year and
// month (4), CNPJ (14), model (2) and series (3), which add up to 25. The first CASE has no ELSE,
// so DESC_DOC_NFE is null for a document without a key, and DESC_NF is the text to show then.
const char* const kDocDacte = R"(/*9038*/
SELECT CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL
            THEN 'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9) END DESC_DOC_NFE,
       CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC, D.RETIRADA_CNPJ,
       D.SERIE || '/' || D.NUMERO DESC_NF, D.NFE_CHAVE_ACESSO
  FROM KARVO_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE = :ID_CTE
 ORDER BY D.ID_CTE_DOCUMENTO)";

// The components, then 'TARIFA': over the cargo lines of units '01' (kg,
// taken in thousands) and '02' (tonnes), per unit, the components' total
// divided by the unit's quantity; a unit whose quantity is 0 adds 0.
const char* const kServicoDacte = R"(/*9038*/
SELECT T.DESCRICAO DESCRICAO_TIPO_DESPESA, S.VALOR, S.ID_CTE_SERVICO, '01' UNIDADE, 0 TARIFA
  FROM KARVO_FIS.CTE_SERVICO_COMPONENTE S
  JOIN KARVO_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE
 WHERE S.ID_CTE = :ID_CTE
UNION ALL
SELECT 'TARIFA' DESCRICAO_TIPO_DESPESA,
       (SELECT SUM(CASE WHEN NVL(X.QUANTIDADE, 0) = 0 THEN 0
                        ELSE NVL(X.TOTAL, 0) / DECODE(X.UNIDADE, '01', X.QUANTIDADE / 1000, X.QUANTIDADE) END)
          FROM (SELECT G.UNIDADE, SUM(G.QUANTIDADE) QUANTIDADE,
                       (SELECT SUM(S2.VALOR) FROM KARVO_FIS.CTE_SERVICO_COMPONENTE S2 WHERE S2.ID_CTE = G.ID_CTE) TOTAL
                  FROM KARVO_FIS.CTE_CARGA G
                 WHERE G.ID_CTE = :ID_CTE AND G.UNIDADE IN ('01', '02')
                 GROUP BY G.UNIDADE, G.ID_CTE) X) VALOR,
       NULL ID_CTE_SERVICO, NULL UNIDADE, NULL TARIFA
  FROM DUAL)";

// Reads the same view and the same selection key as the DANFE query and does not filter by
// document type, so the ids stored under key 5 alone decide what prints as an NFS-e.
const char* const kDanfeConferenciaNFSe = R"(/*9038*/
SELECT V.ID_NOTA, V.ID_NOTA_FISCAL, V.NNF, V.SERIE, V.DEMI, V.NATOP, V.XNOME_EMIT, V.CNPJ_EMIT, V.XMUN_EMIT,
       V.UF_EMIT, V.XNOME_DEST, V.CNPJ_DEST, V.XMUN_DEST, V.UF_DEST, V.VNF, V.INFCPL, N.SITUACAO
  FROM KARVO_NFE.VW_NFE2 V
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA
 WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 5)
 ORDER BY V.NNF, V.ID_NOTA)";

// DVENC is text in year-month-day order, so sorting the text is also sorting by date; TO_DATE
// raises an error on text that does not match the mask. The VDUP > 0 test removes instalments with
// a zero value and also those with a null one.
const char* const kDanfeConferenciaFatura = R"(/*9038*/
SELECT F.NDUP, F.VDUP, TO_DATE(F.DVENC, 'YYYY-MM-DD') DATA_VENCIMENTO
  FROM KARVO_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :id_nota_fiscal AND F.VDUP > 0
 ORDER BY F.DVENC, F.NDUP)";

namespace {

// Returns the new element by reference so that the caller can go on to set its alignment or
// colour, as tarja does.
report::Element& rotulo(report::Band& b, const QString& nome, double x, double y, double w, double h,
                        const QString& texto, double pontos = 7, bool negrito = false) {
    report::Element& e = b.addLabel(nome, QRectF(x, y, w, h), texto);
    e.font.setPointSizeF(pontos);
    e.font.setBold(negrito);
    return e;
}

// A box with its caption and the field's value.
void campo(report::Band& b, const QString& campo, double x, double y, double w, const QString& legenda,
           const QString& formato = {}, int alinhamento = Qt::AlignLeft) {
    // The box is always 8 high, so rows placed 8 apart share a border: the DANFE's NNF row at 33
    // ends at 41, where the NATOP row begins. The caption takes y + 0.3 to y + 2.9 and the value y
    // + 3.6 to y + 7.6.
    b.addShape(QString(), QRectF(x, y, w, 8));
    // The suffix keeps the caption's name distinct from the value's, which is the bare column
    // name.
    rotulo(b, campo + QStringLiteral("_Rotulo"), x + 0.8, y + 0.3, w - 1.6, 2.6, legenda, 5);
    // The column name is used twice, as the element's name and as the data field it reads.
    report::Element& e = b.addField(campo, QRectF(x + 0.8, y + 3.6, w - 1.6, 4), campo, formato);
    // A 44-digit key fits its box in a smaller size.
    e.font.setPointSizeF(campo.contains(QLatin1String("CHAVE")) ? 6.2 : 7.5);
    e.alignment = alinhamento | Qt::AlignTop;
}

// A sub-report of rows with a caption line and one line a row.
report::Section& lista(report::Band& b, const QString& nome, double y, report::DataPipeline& dados,
                       const QString& titulo, const std::vector<std::tuple<QString, QString, double, QString>>& colunas,
                       const QString& nomeDetalhe = {}) {
    // The returned section belongs to the sub-report inside the band, so the reference is good
    // only while the document exists.
    report::Section& s = b.addSubReport(nome, QRectF(0, y, 194, 1)).subReport();
    s.pipeline = &dados;
    // Three for the title text plus four for the row of column boxes, which therefore starts at y
    // = 3.
    s.title.height = 7;
    rotulo(s.title, nome + QStringLiteral("_Titulo"), 0, 0, 194, 3, titulo, 5);
    double x = 0;
    // Columns are laid left to right from running widths, and nothing checks the total against the
    // 194 of the sub-report. The DANFE items use it exactly: 20 + 72 + 14 + 10 + 10 + 20 + 22 + 26
    // = 194. A wider column must take its space from another one.
    for (const auto& [campoNome, legenda, largura, formato] : colunas) {
        s.title.addShape(QString(), QRectF(x, 3, largura, 4));
        rotulo(s.title, campoNome + QStringLiteral("_Coluna"), x + 0.5, 3.3, largura - 1, 3.4, legenda, 5.5, true);
        report::Element& e = s.detail.addField(campoNome, QRectF(x + 0.5, 0.2, largura - 1, 3.6), campoNome, formato);
        e.font.setPointSizeF(6.5);
        // A display format marks the column as numeric here, so passing one also moves the values
        // to the right edge; columns without a format, such as DATA_VENCIMENTO, keep the default
        // alignment.
        if (!formato.isEmpty()) e.alignment = Qt::AlignRight | Qt::AlignTop;
        x += largura;
    }
    s.detail.height = 4;
    // With an empty name the band keeps the one it already has; a name is needed only where other
    // code identifies the band by it.
    if (!nomeDetalhe.isEmpty()) s.detail.name = nomeDetalhe;
    return s;
}

// The three stacked captions of a conference print, large at the header's right.
void tarja(report::Band& b, const QString& a, const QString& m, const QString& z, double x) {
    // Tops of 2, 9 and 16 with a height of 7 stack the three lines without a gap, down to 23. The
    // element names are fixed, so a caller can find the captions and replace these default texts.
    for (auto [nome, texto, y] : {std::tuple{"ppLabel75", a, 2.0}, std::tuple{"ppLabel76", m, 9.0},
                                  std::tuple{"ppLabel77", z, 16.0}}) {
        report::Element& e = rotulo(b, QLatin1String(nome), x, y, 60, 7, texto, 14, true);
        e.alignment = Qt::AlignHCenter | Qt::AlignTop;
        e.color = QColor(170, 0, 0);
    }
}

// Common frame of the three reports. With side margins of 8, an A4 width of 210 leaves 194, the
// width the header rows and lists are laid out to.
std::unique_ptr<report::Document> novo(const QString& titulo) {
    auto d = std::make_unique<report::Document>();
    d->title = titulo;
    d->page.leftMargin = d->page.rightMargin = 8;
    d->page.topMargin = d->page.bottomMargin = 8;
    report::Band& rodape = d->pageFooter();
    rodape.height = 5;
    // Ends at 150 + 44 = 194, flush with the right edge of the header boxes.
    report::Element& p = rodape.addSystemField(QStringLiteral("Pagina"), QRectF(150, 1, 44, 4),
                                               report::SystemKind::PageNofM);
    p.alignment = Qt::AlignRight | Qt::AlignTop;
    p.font.setPointSizeF(6);
    return d;
}

}  // namespace

// The header carries the note's own columns and the detail carries only the item list, so one row
// of notas yields one header and one list. The items and instalments are not linked to the note by
// the pipelines here; the reabreItens hook has to bring them to the right note.
std::unique_ptr<report::Document> relatorioDanfeConferencia(report::DataPipeline& notas, report::DataPipeline& itens,
                                                            const Reabre& reabreItens, report::DataPipeline* faturas) {
    auto d = novo(QString::fromUtf8("DANFE de Conferência"));
    d->setPipeline(&notas);
    // A new group starts when ID_NOTA changes between consecutive rows, so notas must deliver the
    // rows of a note together.
    report::Group& g = d->body().addGroup(QStringLiteral("Nota"), QStringLiteral("ID_NOTA"));
    g.newPage = true;
    report::Band& h = g.header;
    h.name = QStringLiteral("ppHeaderBand");
    h.height = 84;
    h.addShape(QString(), QRectF(0, 0, 120, 24));
    rotulo(h, QStringLiteral("XNOME_EMIT_Rotulo"), 2, 1, 116, 3, QStringLiteral("EMITENTE"), 5);
    h.addField(QStringLiteral("XNOME_EMIT"), QRectF(2, 5, 116, 6), QStringLiteral("XNOME_EMIT")).font.setPointSizeF(10);
    h.addField(QStringLiteral("XLGR_EMIT"), QRectF(2, 12, 90, 4), QStringLiteral("XLGR_EMIT"));
    h.addField(QStringLiteral("XMUN_EMIT"), QRectF(2, 17, 80, 4), QStringLiteral("XMUN_EMIT"));
    h.addField(QStringLiteral("UF_EMIT"), QRectF(84, 17, 10, 4), QStringLiteral("UF_EMIT"));
    // Added without a picture; the caller finds it by name and fills it. Stretch makes the picture
    // fill the 20 by 12 frame, so a logo of other proportions is distorted.
    h.addImage(QStringLiteral("ppImageLogo"), QRectF(98, 11, 20, 12)).imageMode = report::ImageMode::Stretch;
    rotulo(h, QStringLiteral("Titulo"), 2, 25, 116, 6, QString::fromUtf8("DANFE - Documento sem valor fiscal"), 9, true);
    tarja(h, QStringLiteral("Documento"), QStringLiteral("para"), QString::fromUtf8("Conferência"), 130);
    campo(h, QStringLiteral("NNF"), 0, 33, 40, QString::fromUtf8("NÚMERO"));
    campo(h, QStringLiteral("SERIE"), 40, 33, 20, QString::fromUtf8("SÉRIE"));
    campo(h, QStringLiteral("DEMI"), 60, 33, 40, QString::fromUtf8("EMISSÃO"), QStringLiteral("dd/mm/yyyy"));
    campo(h, QStringLiteral("CNPJ_EMIT"), 100, 33, 50, QStringLiteral("CNPJ EMITENTE"));
    campo(h, QStringLiteral("IE_EMIT"), 150, 33, 44, QString::fromUtf8("INSCRIÇÃO ESTADUAL"));
    campo(h, QStringLiteral("NATOP"), 0, 41, 120, QString::fromUtf8("NATUREZA DA OPERAÇÃO"));
    campo(h, QStringLiteral("CHAVE_ACESSO_NFE"), 120, 41, 74, QStringLiteral("CHAVE DE ACESSO"));
    campo(h, QStringLiteral("XNOME_DEST"), 0, 50, 130, QString::fromUtf8("DESTINATÁRIO / REMETENTE"));
    campo(h, QStringLiteral("CNPJ_DEST"), 130, 50, 64, QStringLiteral("CNPJ / CPF"));
    campo(h, QStringLiteral("XLGR_DEST"), 0, 58, 130, QString::fromUtf8("ENDEREÇO"));
    campo(h, QStringLiteral("XMUN_DEST"), 130, 58, 50, QString::fromUtf8("MUNICÍPIO"));
    campo(h, QStringLiteral("UF_DEST"), 180, 58, 14, QStringLiteral("UF"));
    // The captions hold accented UTF-8 and need fromUtf8, while the column names are plain ASCII
    // and can go through QLatin1String.
    const struct {
        const char* campo;
        const char* legenda;
    } totais[] = {{"VBC", "BASE DE CÁLC. DO ICMS"}, {"VICMS", "VALOR DO ICMS"}, {"VPROD", "V. TOTAL PRODUTOS"},
                  {"VFRETE", "VALOR DO FRETE"},     {"VIPI", "VALOR DO IPI"},  {"VNF", "V. TOTAL DA NOTA"}};
    // The bound must equal the number of rows in totais. Each box is 194 / 6, about 32.33 wide, so
    // the last starts near 161.67 and ends at 194.
    for (int i = 0; i < 6; ++i)
        campo(h, QLatin1String(totais[i].campo), i * 194.0 / 6, 67, 194.0 / 6, QString::fromUtf8(totais[i].legenda),
              QStringLiteral("#,0.00"), Qt::AlignRight);
    campo(h, QStringLiteral("INFCPL"), 0, 76, 194, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    // A null pipeline leaves the instalments out and the header at 84. Otherwise the sub-report
    // sits at 84, just under the INFCPL box that starts at 76, and the header grows to 86 to
    // contain it.
    if (faturas) {
        lista(h, QStringLiteral("Faturas"), 84, *faturas, QStringLiteral("FATURA / DUPLICATAS"),
              {{QStringLiteral("NDUP"), QString::fromUtf8("NÚMERO"), 40, {}},
               {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("VENCIMENTO"), 40, {}},
               {QStringLiteral("VDUP"), QStringLiteral("VALOR"), 40, QStringLiteral("#,0.00")}});
        h.height = 86;
    }
    // The id is read when the header is about to print, not when the report is built, so it is
    // that of the current note. The hook sits on the header because both the instalments inside it
    // and the items in the detail come afterwards. The callback is copied, but notas is captured
    // by reference. An empty callback installs no hook, and the lists then print whatever rows
    // their pipelines hold.
    if (reabreItens)
        h.beforePrint = [&notas, reabreItens](report::Band&) { reabreItens(notas.value(QStringLiteral("ID_NOTA"))); };
    d->detail().height = 1;
    lista(d->detail(), QStringLiteral("Itens"), 0, itens, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"),
          {{QStringLiteral("CPROD"), QString::fromUtf8("CÓDIGO"), 20, {}},
           {QStringLiteral("XPROD"), QString::fromUtf8("DESCRIÇÃO"), 72, {}},
           {QStringLiteral("NCM"), QStringLiteral("NCM"), 14, {}},
           {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 10, {}},
           {QStringLiteral("UCOM"), QStringLiteral("UN"), 10, {}},
           {QStringLiteral("QCOM"), QStringLiteral("QUANT."), 20, QStringLiteral("#,0.0000")},
           {QStringLiteral("VUNCOM"), QStringLiteral("V. UNIT."), 22, {}},
           {QStringLiteral("VPROD"), QStringLiteral("V. TOTAL"), 26, QStringLiteral("#,0.00")}});
    return d;
}

// No reopening hook is set here, so the caller must bring documentos and servicos to the current
// CT-e before they print. The manual flag changes only the titles and the logo's element name;
// which CT-e appear is decided by the query's :manual parameter.
std::unique_ptr<report::Document> relatorioDacteConferencia(report::DataPipeline& ctes, report::DataPipeline& documentos,
                                                            report::DataPipeline& servicos, bool manual) {
    auto d = novo(manual ? QString::fromUtf8("Conferência de CT-e Manual") : QString::fromUtf8("DACTE de Conferência"));
    d->setPipeline(&ctes);
    report::Group& g = d->body().addGroup(QStringLiteral("CTe"), QStringLiteral("ID_CTE"));
    g.newPage = true;
    report::Band& h = g.header;
    h.name = QStringLiteral("ppHeaderBand1");
    h.height = 86;
    h.addShape(QString(), QRectF(0, 0, 120, 26));
    // The two variants use different picture names, so code that loads the logo must look for the
    // one matching manual.
    h.addImage(manual ? QStringLiteral("ppImage4") : QStringLiteral("ppImageDacte"), QRectF(2, 2, 22, 22));
    h.addField(QStringLiteral("EMITENTE_NOME"), QRectF(26, 3, 92, 6), QStringLiteral("EMITENTE_NOME")).font.setPointSizeF(10);
    h.addField(QStringLiteral("EMITENTE_CNPJ"), QRectF(26, 10, 92, 4), QStringLiteral("EMITENTE_CNPJ"));
    rotulo(h, QStringLiteral("Titulo"), 26, 16, 92, 6,
           manual ? QString::fromUtf8("CT-e manual - Documento sem valor fiscal")
                  : QString::fromUtf8("DACTE - Documento sem valor fiscal"),
           8, true);
    tarja(h, QStringLiteral("Documento"), QStringLiteral("sem"), QStringLiteral("Valor Fiscal"), 125);
    // Starts as "1/1" and is rewritten through numerarPaginaDacte; it is separate from the page
    // count that novo puts in the footer.
    rotulo(h, QStringLiteral("ppLabelPagina"), 180, 22, 14, 4, QStringLiteral("1/1"), 7).alignment =
        Qt::AlignRight | Qt::AlignTop;
    campo(h, QStringLiteral("NUMERO_DOCUMENTO"), 0, 28, 40, QString::fromUtf8("NÚMERO"));
    campo(h, QStringLiteral("SERIE"), 40, 28, 20, QString::fromUtf8("SÉRIE"));
    campo(h, QStringLiteral("DATA_EMISSAO"), 60, 28, 40, QString::fromUtf8("EMISSÃO"), QStringLiteral("dd/mm/yyyy hh:nn"));
    campo(h, QStringLiteral("CATEGORIA"), 100, 28, 94, QStringLiteral("CATEGORIA"));
    campo(h, QStringLiteral("NATUREZA_OPERACAO"), 0, 36, 120, QString::fromUtf8("NATUREZA DA PRESTAÇÃO"));
    campo(h, QStringLiteral("CHAVE_ACESSO"), 120, 36, 74, QStringLiteral("CHAVE DE ACESSO"));
    campo(h, QStringLiteral("INICIO_PRESTACAO"), 0, 44, 97, QString::fromUtf8("INÍCIO DA PRESTAÇÃO"));
    campo(h, QStringLiteral("FIM_PRESTACAO"), 97, 44, 97, QString::fromUtf8("TÉRMINO DA PRESTAÇÃO"));
    campo(h, QStringLiteral("REMETENTE_NOME"), 0, 52, 130, QStringLiteral("REMETENTE"));
    campo(h, QStringLiteral("REMETENTE_CNPJ"), 130, 52, 64, QStringLiteral("CNPJ / CPF"));
    campo(h, QStringLiteral("DESTINATARIO_NOME"), 0, 60, 130, QString::fromUtf8("DESTINATÁRIO"));
    campo(h, QStringLiteral("DESTINATARIO_CNPJ"), 130, 60, 64, QStringLiteral("CNPJ / CPF"));
    const struct {
        const char* campo;
        const char* legenda;
    } valores[] = {{"ICMS_BASE_CALCULO", "BASE DE CÁLCULO"},        {"ICMS_ALIQUOTA", "ALÍQ. ICMS"},
                   {"ICMS_ALIQUOTA_REDUCAO", "RED. BC"},            {"ICMS_VALOR", "VALOR DO ICMS"},
                   {"VALOR_TOTAL_CARGA", "VALOR DA CARGA"},         {"VALOR_PREST_SERVICO_TOTAL", "VALOR TOTAL"},
                   {"VALOR_PRESTACAO_SERV_RECEBER", "VALOR A RECEBER"}, {"CTESUB_VALOR_DOCUMENTO", "VALOR CT-e SUBST."}};
    // Fills a grid of four columns and two rows: i = 6 gives column 2 and row 1, so x = 97 and y =
    // 77. The empty format is deliberate in effect: these same eight columns get "#,0.00" on the
    // dataset from formatarDacteConferencia, so a column added here must be added there too.
    for (int i = 0; i < 8; ++i)
        campo(h, QLatin1String(valores[i].campo), (i % 4) * 48.5, 69 + (i / 4) * 8, 48.5,
              QString::fromUtf8(valores[i].legenda), {}, Qt::AlignRight);
    // Holds two sub-reports one unit high, the documents at 0 and the services at 1.
    d->detail().height = 2;
    // Passed without columns because two of the texts below share the same space, which lista's
    // side-by-side layout cannot express; the caption and fields are therefore added by hand.
    report::Section& docs = lista(d->detail(), QStringLiteral("Documentos"), 0, documentos,
                                  QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), {}, QStringLiteral("ppDetailBand6"));
    rotulo(docs.title, QStringLiteral("TP_DOC_Coluna"), 0.5, 3.3, 14, 3.4, QStringLiteral("TIPO"), 5.5, true);
    report::Band& b6 = docs.detail;
    b6.addField(QStringLiteral("ppDBTextTipo"), QRectF(0.5, 0.2, 14, 3.6), QStringLiteral("TP_DOC")).font.setPointSizeF(6.5);
    b6.addField(QStringLiteral("ppDBTextDescNF"), QRectF(16, 0.2, 40, 3.6), QStringLiteral("DESC_NF")).font.setPointSizeF(6.5);
    b6.addField(QStringLiteral("ppDBTextRetiradaCNPJ"), QRectF(58, 0.2, 50, 3.6), QStringLiteral("RETIRADA_CNPJ"))
        .font.setPointSizeF(6.5);
    // Starts at 16 like ppDBTextDescNF and runs across ppDBTextRetiradaCNPJ. The texts would
    // overprint if all were visible, so mostrarDocumentoDacte has to choose between them for the
    // row being printed.
    b6.addField(QStringLiteral("ppDBTextDescDocNFe"), QRectF(16, 0.2, 178, 3.6), QStringLiteral("DESC_DOC_NFE"))
        .font.setPointSizeF(6.5);
    // The query's 'TARIFA' row prints as an ordinary line, since its description and value come in
    // the same two columns as the components.
    report::Section& serv = lista(d->detail(), QStringLiteral("Servicos"), 1, servicos,
                                  QString::fromUtf8("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"),
                                  {{QStringLiteral("DESCRICAO_TIPO_DESPESA"), QStringLiteral("COMPONENTE"), 120, {}},
                                   {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 40, QStringLiteral("#,0.00")}});
    (void)serv;
    return d;
}

// Takes faturas before itens, the reverse of relatorioDanfeConferencia; both have the same type,
// so swapped arguments still compile. No reopening hook is set, so the caller must bring both
// pipelines to the current note before its header prints.
std::unique_ptr<report::Document> relatorioNFSe(report::DataPipeline& notas, report::DataPipeline& faturas,
                                                report::DataPipeline& itens) {
    auto d = novo(QString::fromUtf8("NFS-e de Conferência"));
    d->setPipeline(&notas);
    report::Group& g = d->body().addGroup(QStringLiteral("NFSe"), QStringLiteral("ID_NOTA"));
    g.newPage = true;
    report::Band& h = g.header;
    h.name = QStringLiteral("ppGroupHeaderBand9");
    h.height = 50;
    h.addImage(QStringLiteral("ppImage5"), QRectF(2, 2, 22, 22));
    h.addField(QStringLiteral("XNOME_EMIT"), QRectF(26, 3, 100, 6), QStringLiteral("XNOME_EMIT")).font.setPointSizeF(10);
    rotulo(h, QStringLiteral("Titulo"), 26, 12, 100, 6, QString::fromUtf8("NFS-e - Documento sem valor fiscal"), 8, true);
    tarja(h, QStringLiteral("Documento"), QStringLiteral("para"), QString::fromUtf8("Conferência"), 130);
    campo(h, QStringLiteral("NNF"), 0, 26, 40, QString::fromUtf8("NÚMERO RPS"));
    campo(h, QStringLiteral("SERIE"), 40, 26, 20, QString::fromUtf8("SÉRIE"));
    campo(h, QStringLiteral("DEMI"), 60, 26, 40, QString::fromUtf8("EMISSÃO"), QStringLiteral("dd/mm/yyyy"));
    campo(h, QStringLiteral("VNF"), 150, 26, 44, QStringLiteral("VALOR"), QStringLiteral("#,0.00"), Qt::AlignRight);
    campo(h, QStringLiteral("XNOME_DEST"), 0, 34, 130, QStringLiteral("TOMADOR"));
    campo(h, QStringLiteral("CNPJ_DEST"), 130, 34, 64, QStringLiteral("CNPJ / CPF"));
    h.height = 44;
    lista(h, QStringLiteral("Faturas"), 44, faturas, QStringLiteral("FATURAS"),
          {{QStringLiteral("NDUP"), QString::fromUtf8("NÚMERO"), 40, {}},
           {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("VENCIMENTO"), 40, {}},
           {QStringLiteral("VDUP"), QStringLiteral("VALOR"), 40, QStringLiteral("#,0.00")}});
    // The final header height: the boxes end at 34 + 8 = 42, the instalments start at 44, and 46
    // leaves room for their sub-report.
    h.height = 46;
    d->detail().name = QStringLiteral("ppDetailBand19");
    d->detail().height = 1;
    // The three widths, 120 + 30 + 44, again fill the 194 available.
    lista(d->detail(), QStringLiteral("Itens"), 0, itens, QString::fromUtf8("SERVIÇOS"),
          {{QStringLiteral("XPROD"), QString::fromUtf8("DESCRIÇÃO"), 120, {}},
           {QStringLiteral("QCOM"), QStringLiteral("QUANT."), 30, QStringLiteral("#,0.00")},
           {QStringLiteral("VPROD"), QStringLiteral("VALOR"), 44, QStringLiteral("#,0.00")}});
    return d;
}

// Works on the dataset's fields rather than on the report's elements, so it must run once those
// fields exist. A column the dataset lacks is passed over without an error.
void formatarDacteConferencia(TDataSet& dados) {
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR",
                              "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER",
                              "VALOR_PREST_SERVICO_TOTAL"})
        if (TField* f = dados.FindField(QLatin1String(campo))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

// Sets all three texts in one call, so nothing stays visible from the previous row; it must be
// called again for each document. With semChave false, only the key text shows; with true, the
// series and number appear with the CNPJ. Names absent from the band are ignored.
void mostrarDocumentoDacte(report::Band& banda, bool semChave) {
    for (const char* nome : {"ppDBTextDescNF", "ppDBTextRetiradaCNPJ"})
        if (report::Element* e = banda.find(QLatin1String(nome))) e->visible = semChave;
    if (report::Element* e = banda.find(QStringLiteral("ppDBTextDescDocNFe"))) e->visible = !semChave;
}

// A contador of 3 gives "1/3"; the first part is fixed. The text stays on the label until the next
// call, so it must be set again for each CT-e.
void numerarPaginaDacte(report::Band& banda, int contador) {
    if (report::Element* p = banda.find(QStringLiteral("ppLabelPagina")))
        p->text = QStringLiteral("1/") + QString::number(contador);
}

}  // namespace edoc::impressao
