/*
 * Builds and previews a checking copy of the selected electronic invoices, one note after another.
 * Three queries feed the report through pipelines: the notes drive it, while invoices due and
 * items hang below them as sub-reports. The constructor creates queries, then pipelines, then the
 * layout, and reads no data. Abre must then open the notes query, because PreviewConferencia only
 * shows the report it is given. While the report runs, the sub-reports' beforeOpen hooks rerun
 * their queries for the note on which Q_Relatorio stands, so the position of that query is state
 * shared by the whole report.
 */
#include "entry_notes/print/danfe_conferencia.h"

#include "entry_notes/print/consulta_impressao.h"

#include <data/data.h>

namespace {

using report::Band;
using report::Element;

// Usable width, in the report's own units. Rows of boxes are cut to add up to it, such as 120 + 35
// + 35 in the first row, so widening one box means narrowing a neighbour.
constexpr double kLargura = 190;
constexpr double kRotulo = 3;  // caption line of a box
constexpr double kValor = 4;  // value line of a box
// Comes to 3 + 4 + 1 = 8. Rows advance by this height, so stacked boxes share their edge.
constexpr double kCaixa = kRotulo + kValor + 1;

// One row per note, picked through the CLAUSULA_IN rows with CHAVE 2, which must be filled before
// Abre runs. The aliases are the names the layout binds to, so renaming one means changing monta
// too. TIPO_DOCUMENTO 0 prints as 2 and anything else, null included, as 1. MOD_FRETE 0 and 1
// print as 1 and 2, and other values leave the field empty. A document of up to 11 digits is
// formatted as CPF, otherwise as CNPJ. The final ORDER BY keeps rows of one ID_NOTA_FISCAL
// together, as the report's group needs.
const char* const kNotas = R"(SELECT V.*, DECODE(V.TIPO_DOCUMENTO, 0, 2, 1) TIPO_NOTA,
       LPAD(TO_CHAR(V.ID_NOTA_FISCAL), 8, '0') ID_FORMATADO,
       'FONE: ' || V.FONE_EMIT FONE_EMITENTE,
       CASE WHEN LENGTH(KARVO.SO_NUMERO(V.CNPJ_EMIT)) <= 11 THEN KARVO.FORMATA_CPF(V.CNPJ_EMIT)
            ELSE KARVO.FORMATA_CNPJ(V.CNPJ_EMIT) END CNPJ_EMITENTE,
       CASE WHEN LENGTH(KARVO.SO_NUMERO(V.CNPJ_TRANSP)) <= 11 THEN KARVO.FORMATA_CPF(V.CNPJ_TRANSP)
            ELSE KARVO.FORMATA_CNPJ(V.CNPJ_TRANSP) END CNPJ_TRANSPORTADOR,
       CASE WHEN LENGTH(KARVO.SO_NUMERO(V.CNPJ_DEST)) <= 11 THEN KARVO.FORMATA_CPF(V.CNPJ_DEST)
            ELSE KARVO.FORMATA_CNPJ(V.CNPJ_DEST) END CNPJ_DESTINATARIO,
       V.XLGR_EMIT || DECODE(V.NRO_EMIT, NULL, '', ', ' || V.NRO_EMIT) || DECODE(V.XBAIRRO_EMIT, NULL, '', ' - ' || V.XBAIRRO_EMIT)
           ENDERECO_EMITENTE,
       V.XMUN_EMIT || ' - ' || V.UF_EMIT || DECODE(V.CEP_EMIT, NULL, '', '  CEP ' || V.CEP_EMIT) CIDADE_EMITENTE,
       V.XLGR_DEST || DECODE(V.NRO_DEST, NULL, '', ', ' || V.NRO_DEST) ENDERECO_DESTINATARIO,
       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,
       DECODE(V.IND_PAG, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 2, 'OUTROS') DESCRICAO_PAGAMENTO,
       TO_CHAR(V.DEMI, 'DD/MM/YYYY') DATA_EMISSAO, TO_CHAR(V.DSAIENT, 'DD/MM/YYYY') DATA_SAIDA,
       DECODE(V.MOD_FRETE, 0, 1, 1, 2) FRETE
  FROM KARVO_NFE.VW_NFE2 V
 WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 2)
 ORDER BY V.ID_NOTA_FISCAL)";

// Due dates of one note. DVENC is text in year-month-day order, so sorting by the text is also
// sorting by date; TO_DATE turns it into a real date for the dd/MM/yyyy format of the layout.
const char* const kFatura = R"(SELECT F.NDUP, TO_DATE(F.DVENC, 'YYYY-MM-DD') DATA_VENCIMENTO, F.VDUP
  FROM KARVO_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY F.DVENC, F.NDUP)";

// Items of one note. VALOR_UNITARIO is VUNCOM turned into a number so that the column's numeric
// format can apply; ID_ITEM_NOTA settles the order when two rows share the same NITEM.
const char* const kItens = R"(SELECT I.*, TO_NUMBER(I.VUNCOM) VALOR_UNITARIO
  FROM KARVO_NFE.VW_ITEM_NFE2 I
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NITEM, I.ID_ITEM_NOTA)";

const QString kMoeda = QStringLiteral("###,###,##0.00");
// Serves the gross and net weights. The items' quantity column has its own format with four
// decimals.
const QString kQuantidade = QStringLiteral("###,###,##0.000");

// Sizes go through setPointSizeF because the layout uses fractions such as 5.5 and 7.5, which an
// integer point size would lose.
QFont fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Returns the new element so that a caller can go on to set its alignment, as the column titles
// do.
Element& rotulo(Band& b, const QString& nome, const QRectF& r, const QString& texto, double pontos = 6,
                bool negrito = false) {
    Element& e = b.addLabel(nome, r, texto);
    e.font = fonte(pontos, negrito);
    return e;
}

// A framed box: a small caption over the value of a field.
Element& caixa(Band& b, const QString& nome, double x, double y, double w, const QString& legenda,
               const QString& campo, const QString& formato = {}, int alinhamento = Qt::AlignLeft) {
    // Adds three elements named after nome: the frame, the caption and, under the plain name, the
    // value. For a box at y = 14 the caption starts at 14.3, the value runs from 17.4 to 21.4 and
    // the frame closes at 22.
    b.addShape(nome + QStringLiteral("_Caixa"), {x, y, w, kCaixa});
    rotulo(b, nome + QStringLiteral("_Legenda"), {x + 0.8, y + 0.3, w - 1.6, kRotulo}, legenda, 5.5);
    Element& v = b.addField(nome, {x + 0.8, y + kRotulo + 0.4, w - 1.6, kValor}, campo, formato);
    v.font = fonte(7.5);
    // Callers pass the horizontal part only; the vertical part is added here, so the values of a
    // row line up at the top.
    v.alignment = alinhamento | Qt::AlignTop;
    return v;
}

// A section title bar.
void titulo(Band& b, const QString& nome, double y, const QString& texto) {
    // The height of 3.5 is also the step callers add to y after a title, so the two must change
    // together.
    rotulo(b, nome, {0, y, kLargura, 3.5}, texto, 6.5, true);
}

}  // namespace

TDanfeConferencia::TDanfeConferencia(QObject* owner) : QObject(owner) {
    setObjectName("Relatorio");
    Q_Relatorio = ConsultaImpressao(this, "Q_Relatorio", kNotas);
    Q_RelatorioFatura = ConsultaImpressao(this, "Q_RelatorioFatura", kFatura);
    Q_RelatorioItens = ConsultaImpressao(this, "Q_RelatorioItens", kItens);
    // The pipelines refer to the queries and monta stores pointers to the pipelines, so this order
    // of creation has to stay.
    pipeNotas_ = std::make_unique<report::DataSetPipeline>(*Q_Relatorio);
    pipeFatura_ = std::make_unique<report::DataSetPipeline>(*Q_RelatorioFatura);
    pipeItens_ = std::make_unique<report::DataSetPipeline>(*Q_RelatorioItens);
    monta();
}

TDanfeConferencia::~TDanfeConferencia() = default;

bool TDanfeConferencia::Abre() {
    // Closing first makes the SQL run again, so a selection changed since the last call is picked
    // up. The result is false when no note matches, which lets the caller skip the preview.
    Q_Relatorio->Close();
    Q_Relatorio->Open();
    return !Q_Relatorio->IsEmpty();
}

void TDanfeConferencia::reabre(TQuery* q) {
    // The parameter is taken from the current row of Q_Relatorio, so that query must be open and
    // standing on the note being laid out. The query is closed before the parameter changes and
    // opened afterwards, so the rows belong to the new note.
    q->Close();
    q->ParamByName("ID_NOTA_FISCAL")->setValue(Q_Relatorio->FieldByName("ID_NOTA_FISCAL")->Value());
    q->Open();
}

// Runs once, from the constructor, and only describes the layout: fields are bound by column name
// and get their values when the report runs.
void TDanfeConferencia::monta() {
    report::Document& r = Relatorio;
    r.title = QString::fromUtf8("Conferência NF-e");
    r.defaultFont = fonte(7);
    r.setPipeline(pipeNotas_.get());

    // Emitter and number.
    Band& ph = r.pageHeader();
    ph.height = 30;
    ph.addShape("ppShapeEmitente", {0, 0, 120, 28});
    Element& nome = ph.addField("ppDBTextNomeEmitente", {2, 1.5, 116, 6}, "XNOME_EMIT");
    nome.font = fonte(11, true);
    ph.addField("ppDBTextFantasia", {2, 8, 116, 4.5}, "XFANT_EMIT").font = fonte(8);
    ph.addField("ppDBTextEnderecoEmitente", {2, 13, 116, 4.5}, "ENDERECO_EMITENTE").font = fonte(7.5);
    ph.addField("ppDBTextCidadeEmitente", {2, 17.5, 116, 4.5}, "CIDADE_EMITENTE").font = fonte(7.5);
    ph.addField("ppDBTextFoneEmitente", {2, 22, 116, 4.5}, "FONE_EMITENTE").font = fonte(7.5);
    ph.addShape("ppShapeNumero", {122, 0, 68, 28});
    rotulo(ph, "ppLabelConferencia", {124, 1, 64, 4.5}, QString::fromUtf8("CONFERÊNCIA DA NF-e"), 8, true);
    // These two lines are the key to the digit in the small square beside them, which TIPO_NOTA
    // fills with 1 or 2.
    rotulo(ph, "ppLabelSaida", {124, 6.5, 25, 4}, QString::fromUtf8("Saída: 1"), 7);
    rotulo(ph, "ppLabelEntrada", {124, 10.5, 25, 4}, QString::fromUtf8("Entrada: 2"), 7);
    ph.addShape("ppShapeTipo", {152, 7, 9, 7});
    Element& tipo = ph.addField("ppDBTextTipoNota", {152, 8.2, 9, 5}, "TIPO_NOTA");
    tipo.font = fonte(10, true);
    tipo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo(ph, "ppLabelNumero", {124, 16, 10, 4.5}, QString::fromUtf8("No."), 8, true);
    ph.addField("ppDBTextNumero", {134, 16, 30, 4.5}, "NNF").font = fonte(8, true);
    rotulo(ph, "ppLabelSerie", {124, 21, 12, 4.5}, QString::fromUtf8("Série:"), 8, true);
    ph.addField("ppDBTextSerie", {136, 21, 20, 4.5}, "SERIE").font = fonte(8, true);
    ph.addField("ppDBTextId", {160, 21, 28, 4.5}, "ID_FORMATADO").font = fonte(6.5);

    // The group breaks when ID_NOTA_FISCAL changes, which relies on the sort order of the notes
    // query. Starting a new page at each break keeps two notes off the same page, so the emitter
    // and number in the page header fit what is printed below.
    report::Group& g = r.body().addGroup("ppGroupNota", "ID_NOTA_FISCAL");
    g.newPage = true;
    Band& gh = g.header;
    // Top of the next row, moved down as rows are added. The first row is at 1, the next title at
    // 1 + 8 + 1.5 = 10.5 and the boxes under that title at 14. Inserting a row shifts what
    // follows, the band height included.
    double y = 1;
    caixa(gh, "ppDBTextNatureza", 0, y, 120, QString::fromUtf8("NATUREZA DA OPERAÇÃO"), "NATOP");
    caixa(gh, "ppDBTextCnpjEmitente", 120, y, 35, "CNPJ", "CNPJ_EMITENTE");
    caixa(gh, "ppDBTextIeEmitente", 155, y, 35, QString::fromUtf8("INSCRIÇÃO ESTADUAL"), "IE_EMIT");
    y += kCaixa + 1.5;

    titulo(gh, "ppLabelDestinatario", y, QString::fromUtf8("Destinatário/Remetente"));
    y += 3.5;
    caixa(gh, "ppDBTextNomeDest", 0, y, 120, QString::fromUtf8("NOME / RAZÃO SOCIAL"), "XNOME_DEST");
    caixa(gh, "ppDBTextCnpjDest", 120, y, 40, "CNPJ / CPF", "CNPJ_DESTINATARIO");
    caixa(gh, "ppDBTextEmissao", 160, y, 30, QString::fromUtf8("DATA DA EMISSÃO"), "DATA_EMISSAO");
    y += kCaixa;
    caixa(gh, "ppDBTextEnderecoDest", 0, y, 95, QString::fromUtf8("ENDEREÇO"), "ENDERECO_DESTINATARIO");
    caixa(gh, "ppDBTextBairroDest", 95, y, 45, "BAIRRO / DISTRITO", "XBAIRRO_DEST");
    caixa(gh, "ppDBTextCepDest", 140, y, 20, "CEP", "CEP_DEST");
    caixa(gh, "ppDBTextSaida", 160, y, 30, QString::fromUtf8("DATA SAÍDA/ENTRADA"), "DATA_SAIDA");
    y += kCaixa;
    caixa(gh, "ppDBTextCidadeDest", 0, y, 70, QString::fromUtf8("MUNICÍPIO"), "XMUN_DEST");
    caixa(gh, "ppDBTextFoneDest", 70, y, 35, "FONE / FAX", "FONE_DEST");
    caixa(gh, "ppDBTextUfDest", 105, y, 10, "UF", "UF_DEST");
    caixa(gh, "ppDBTextIeDest", 115, y, 45, QString::fromUtf8("INSCRIÇÃO ESTADUAL"), "IE_DEST");
    caixa(gh, "ppDBTextHoraSaida", 160, y, 30, QString::fromUtf8("HORA DA SAÍDA"), "HORA_SAIDA");
    y += kCaixa;
    caixa(gh, "ppDBTextPagamento", 0, y, 70, "PAGAMENTO", "DESCRICAO_PAGAMENTO");
    caixa(gh, "ppDBTextIeSubstituto", 70, y, 60, QString::fromUtf8("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"),
          "IEST");
    y += kCaixa + 1.5;

    titulo(gh, "ppLabelCalculo", y, QString::fromUtf8("Cálculo do Imposto"));
    y += 3.5;
    // Five equal boxes of 38 fill the first row of totals; the second row splits the same width
    // into six.
    const double w5 = kLargura / 5;
    const int direita = Qt::AlignRight;
    caixa(gh, "ppDBTextBaseIcms", 0, y, w5, QString::fromUtf8("BASE DE CÁLCULO DO ICMS"), "VBC", kMoeda, direita);
    caixa(gh, "ppDBTextValorIcms", w5, y, w5, "VALOR DO ICMS", "VICMS", kMoeda, direita);
    caixa(gh, "ppDBTextBaseSt", 2 * w5, y, w5, QString::fromUtf8("BASE CÁLC. ICMS SUBST."), "VBCST", kMoeda, direita);
    caixa(gh, "ppDBTextValorSt", 3 * w5, y, w5, "VALOR DO ICMS SUBST.", "VST", kMoeda, direita);
    caixa(gh, "ppDBTextProdutos", 4 * w5, y, w5, "VALOR TOTAL DOS PRODUTOS", "VPROD", kMoeda, direita);
    y += kCaixa;
    const double w6 = kLargura / 6;
    caixa(gh, "ppDBTextFrete", 0, y, w6, "VALOR DO FRETE", "VFRETE", kMoeda, direita);
    caixa(gh, "ppDBTextSeguro", w6, y, w6, "VALOR DO SEGURO", "VSEG", kMoeda, direita);
    caixa(gh, "ppDBTextDesconto", 2 * w6, y, w6, "DESCONTO", "VDESC", kMoeda, direita);
    caixa(gh, "ppDBTextOutras", 3 * w6, y, w6, QString::fromUtf8("OUTRAS DESP. ACESSÓRIAS"), "VOUTRO", kMoeda, direita);
    caixa(gh, "ppDBTextIpi", 4 * w6, y, w6, "VALOR DO IPI", "VIPI", kMoeda, direita);
    caixa(gh, "ppDBTextTotalNota", 5 * w6, y, w6, "VALOR TOTAL DA NOTA", "VNF", kMoeda, direita);
    y += kCaixa + 1.5;

    titulo(gh, "ppLabelTransportador", y, QString::fromUtf8("Transportador / Volumes Transportados"));
    y += 3.5;
    caixa(gh, "ppDBTextNomeTransp", 0, y, 80, QString::fromUtf8("NOME / RAZÃO SOCIAL"), "XNOME_TRANSP");
    // Drawn by hand because caixa holds a single caption and value, while this box needs a
    // two-line key and a framed digit. The key matches the codes 1 and 2 produced by the FRETE
    // column.
    gh.addShape("ppShapeFrete", {80, y, 32, kCaixa});
    rotulo(gh, "ppLabelFretePorConta", {80.8, y + 0.3, 30, kRotulo}, "FRETE POR CONTA", 5.5);
    rotulo(gh, "ppLabelEmitente", {80.8, y + kRotulo + 0.1, 18, 2.4}, "1-Emitente", 5);
    rotulo(gh, "ppLabelDestinatarioFrete", {80.8, y + kRotulo + 2.4, 18, 2.4}, "2-Destinatario", 5);
    gh.addShape("ppShapeModFrete", {101, y + kRotulo + 0.2, 7, 4.4});
    Element& frete = gh.addField("ppDBTextModFrete", {101, y + kRotulo + 0.4, 7, 4}, "FRETE");
    frete.alignment = Qt::AlignHCenter | Qt::AlignTop;
    frete.font = fonte(9, true);
    caixa(gh, "ppDBTextPlaca", 112, y, 26, QString::fromUtf8("PLACA DO VEÍCULO"), "PLACA");
    caixa(gh, "ppDBTextUfPlaca", 138, y, 10, "UF", "UF_PLACA");
    caixa(gh, "ppDBTextCnpjTransp", 148, y, 42, "CNPJ / CPF", "CNPJ_TRANSPORTADOR");
    y += kCaixa;
    caixa(gh, "ppDBTextEnderecoTransp", 0, y, 100, QString::fromUtf8("ENDEREÇO"), "XENDER_TRANSP");
    caixa(gh, "ppDBTextCidadeTransp", 100, y, 38, QString::fromUtf8("MUNICÍPIO"), "XMUN_TRANSP");
    caixa(gh, "ppDBTextUfTransp", 138, y, 10, "UF", "UF_TRANSP");
    caixa(gh, "ppDBTextIeTransp", 148, y, 42, QString::fromUtf8("INSCRIÇÃO ESTADUAL"), "IE_TRANSP");
    y += kCaixa;
    caixa(gh, "ppDBTextQuantidade", 0, y, 25, "QUANTIDADE", "QVOL", QStringLiteral("###,###,##0"), direita);
    caixa(gh, "ppDBTextEspecie", 25, y, 40, QString::fromUtf8("ESPÉCIE"), "ESP");
    caixa(gh, "ppDBTextMarca", 65, y, 35, "MARCA", "MARCA");
    caixa(gh, "ppDBTextNumeracao", 100, y, 30, QString::fromUtf8("NUMERAÇÃO"), "NVOL");
    caixa(gh, "ppDBTextPesoBruto", 130, y, 30, "PESO BRUTO", "PESOB", kQuantidade, direita);
    caixa(gh, "ppDBTextPesoLiquido", 160, y, 30, QString::fromUtf8("PESO LÍQUIDO"), "PESOL", kQuantidade, direita);
    y += kCaixa + 1.5;

    titulo(gh, "ppLabelFatura", y, "Fatura");
    y += 3.5;
    Element& sf = gh.addSubReport("ppSubReportFatura", {0, y, 100, 4});
    report::Section& fatura = sf.subReport();
    fatura.pipeline = pipeFatura_.get();
    // Without this hook the section would not follow the notes: reabre loads the due dates of the
    // current note just before the section reads them.
    fatura.beforeOpen = [this] { reabre(Q_RelatorioFatura); };
    fatura.columnHeader.height = 3.5;
    rotulo(fatura.columnHeader, "ppLabelFaturaNumero", {0, 0, 35, 3.5}, "Fatura", 6, true);
    rotulo(fatura.columnHeader, "ppLabelFaturaVencimento", {35, 0, 30, 3.5}, "Data Vencimento", 6, true);
    rotulo(fatura.columnHeader, "ppLabelFaturaValor", {65, 0, 30, 3.5}, "Valor", 6, true).alignment =
        Qt::AlignRight | Qt::AlignTop;
    fatura.detail.height = 3.8;
    fatura.detail.addField("ppDBTextFaturaNumero", {0, 0, 35, 3.8}, "NDUP");
    fatura.detail.addField("ppDBTextFaturaVencimento", {35, 0, 30, 3.8}, "DATA_VENCIMENTO", QStringLiteral("dd/MM/yyyy"));
    Element& valor = fatura.detail.addField("ppDBTextFaturaValor", {65, 0, 30, 3.8}, "VDUP", kMoeda);
    valor.alignment = Qt::AlignRight | Qt::AlignTop;
    // Here y is still the top of the sub-report, 101, so the band is 106 high: 4 for the
    // sub-report and 1 to spare.
    gh.height = y + 5;

    // Items.
    Band& d = r.detail();
    // The detail band comes once per row of the notes query. The item lines are not rows of this
    // band but of the sub-report placed under the title, which has its own pipeline.
    titulo(d, "ppLabelItens", 0.5, QString::fromUtf8("Dados do Produto / Serviço"));
    Element& si = d.addSubReport("ppSubReportItens", {0, 4, kLargura, 4});
    report::Section& itens = si.subReport();
    itens.pipeline = pipeItens_.get();
    itens.beforeOpen = [this] { reabre(Q_RelatorioItens); };
    // One column of the items table. nome is only the suffix of the element names; titulo holds
    // accented UTF-8 text, hence its fromUtf8 conversion, while nome and campo are plain ASCII.
    struct Coluna {
        const char* nome;
        const char* titulo;
        const char* campo;
        double largura;
        QString formato;
        bool direita;
    };
    // The widths add up to 190, the width of the title frame, so a new column must take its space
    // from the others. VPROD, VBC, VICMS and VIPI also appear in the totals above, but here they
    // are read from the items query and are values of one item.
    const Coluna colunas[] = {{"Codigo", "CÓDIGO", "CPROD", 12, {}, false},
                              {"Descricao", "DESCRIÇÃO DO PRODUTO", "XPROD", 38, {}, false},
                              {"Ncm", "NCM", "NCM", 12, {}, false},
                              {"Cst", "CST", "CST", 7, {}, false},
                              {"Cfop", "CFOP", "CFOP", 8, {}, false},
                              {"Unidade", "UN", "UCOM", 6, {}, false},
                              {"Quantidade", "QUANT.", "QCOM", 14, QStringLiteral("###,##0.0000"), true},
                              {"Unitario", "V. UNIT.", "VALOR_UNITARIO", 20, QStringLiteral("###,##0.0000"), true},
                              {"Total", "V. TOTAL", "VPROD", 16, kMoeda, true},
                              {"BaseIcms", "BC ICMS", "VBC", 15, kMoeda, true},
                              {"ValorIcms", "V. ICMS", "VICMS", 12, kMoeda, true},
                              {"ValorIpi", "V. IPI", "VIPI", 11, kMoeda, true},
                              {"AliquotaIcms", "% ICMS", "PICMS", 10, QStringLiteral("##0.00"), true},
                              {"AliquotaIpi", "% IPI", "PIPI", 9, QStringLiteral("##0.00"), true}};
    itens.columnHeader.height = 4;
    itens.columnHeader.addShape("ppShapeItensTitulo", {0, 0, kLargura, 4});
    itens.detail.height = 3.8;
    // Left edge of the current column. The first takes 0 to 12 with its text from 0.5 to 11.5, and
    // the second starts at 12; the half unit on each side keeps a right-aligned number off the
    // text that follows. Title and value share the same alignment.
    double x = 0;
    for (const Coluna& c : colunas) {
        const int alinha = (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        rotulo(itens.columnHeader, QStringLiteral("ppLabelItem") + QLatin1String(c.nome), {x + 0.5, 0, c.largura - 1, 4},
               QString::fromUtf8(c.titulo), 5.5, true)
            .alignment = alinha;
        Element& f = itens.detail.addField(QStringLiteral("ppDBTextItem") + QLatin1String(c.nome),
                                           {x + 0.5, 0, c.largura - 1, 3.8}, QLatin1String(c.campo), c.formato);
        f.font = fonte(6);
        f.alignment = alinha;
        x += c.largura;
    }
    // Placed at 3.8, the height of the detail band, so it rules off each item at the bottom.
    itens.detail.addLine("ppLineItem", {0, 3.8, kLargura, 0}, report::LineKind::Top);
    d.height = 9;

    // Additional data.
    Band& gf = g.footer;
    // Being in the group's footer, these boxes follow the items of their note. They end at 35
    // inside a band of 36, and their widths, 130 and 60, fill the page width.
    titulo(gf, "ppLabelDadosAdicionais", 1, "Dados Adicionais");
    gf.addShape("ppShapeComplementares", {0, 5, 130, 30});
    rotulo(gf, "ppLabelComplementares", {1, 5.5, 128, 3}, QString::fromUtf8("INFORMAÇÔES COMPLEMENTARES"), 5.5);
    Element& inf = gf.addField("ppDBMemoComplementares", {1, 9, 128, 25}, "INFCPL");
    // These texts can be long, so they wrap within the box instead of running on in one line.
    inf.wordWrap = true;
    inf.font = fonte(6.5);
    gf.addShape("ppShapeFisco", {130, 5, 60, 30});
    rotulo(gf, "ppLabelFisco", {131, 5.5, 58, 3}, "RESERVADO AO FISCO", 5.5);
    Element& fisco = gf.addField("ppDBMemoFisco", {131, 9, 58, 25}, "INFADFISCO");
    fisco.wordWrap = true;
    fisco.font = fonte(6.5);
    gf.height = 36;
}

TF_NFeConferencia::TF_NFeConferencia(QWidget* owner) : TF_Preview(owner) { setObjectName("F_NFeConferencia"); }

// Expects a report whose Abre has already returned true. The report is used by reference and must
// live until this call returns.
void PreviewConferencia(TDanfeConferencia& Relatorio) {
    auto* form = TForm::Create<TF_NFeConferencia>(nullptr);
    F_Preview = form;
    // Cleans up on leaving the function, also when Execute throws; the form has no owner, so this
    // is what frees it. F_Preview is cleared before the form goes, so it is not left pointing at a
    // freed form, and only if it still refers to this one, so a preview that has since taken its
    // place is kept.
    struct Libera {
        TF_NFeConferencia* f;
        ~Libera() {
            if (F_Preview == f) F_Preview = nullptr;
            f->Free();
        }
    } libera{form};
    form->Execute(Relatorio.Relatorio);
}
