/*
 * Lays out two reports over the notes of selection list 0: a loading order with one block per
 * note, and a document without fiscal value with nested tables of titles and items. The
 * constructors create the queries, set display formats for when they open, and place the elements
 * with a running `y`. The list has to be filled before the main query opens. In the second report
 * `cabecalhoNota` reopens the two nested queries for each note just before its band prints. Field
 * names in the layout are column aliases of the SQL, so the two change together.
 */
#include "shipments/notes/print/relatorios_nota_faturada.h"

#include "framework/routines/utilities.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/dataset_pipeline.h>

namespace {

// One row per item, so company, client and carrier repeat and the report groups by note. Company,
// item and product are inner joins: a note without items does not appear, while a missing client,
// shipment or driver just leaves blanks. The rural property's address goes before the client's,
// and the note's carrier before the shipment's. QUANTIDADE_CONVERTIDA divides by QUANTIDADE_CAIXA
// for method 'E' and multiplies otherwise: 120 with a box of 12 gives 10 or 1440. A null or 0 box
// divides by 1; when multiplying, just null counts as 1.
const char* const kOrdemCarregamento = R"SQL(SELECT /*PRG #4492*/ E.RAZAO_SOCIAL NOME_EMPRESA, E.CGC CGC_EMPRESA,
       E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA, E.FONE FONE_EMPRESA, E.FAX FAX_EMPRESA,
       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO ENDERECO_EMPRESA, E.CEP CEP_EMPRESA,
       E.CIDADE CIDADE_EMPRESA, E.UF UF_EMPRESA,
       R.SEQUENCIAL_ROMANEIO, R.DATA_SAIDA DATA_SAIDA_ROMANEIO, R.PLACA_VEICULO,
       C.RAZAO_SOCIAL NOME_CLIENTE, EC.FONE FONE_CLIENTE, C.CGC CGC_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,
       NVL(PR.ENDERECO, EC.ENDERECO || DECODE(EC.NUMERO, NULL, NULL, ', ' || EC.NUMERO)) ENDERECO_ENTREGA, NVL(PR.CEP, EC.CEP) CEP_ENTREGA,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, EC.CIDADE, CI.NOME) CIDADE_ENTREGA,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, EC.UF, CI.UF) UF_ENTREGA, PR.COMPLEMENTO ROTA,
       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, ET.ENDERECO ENDERECO_TRANSPORTADORA,
       ET.CIDADE CIDADE_TRANSPORTADORA, ET.UF UF_TRANSPORTADORA,
       R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, EF.CPF_CNPJ CPF_MOTORISTA,
       N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
       I.CODIGO_UNIDADE_MEDIDA UNIDADE, I.QUANTIDADE,
       DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / DECODE(NVL(P.QUANTIDADE_CAIXA, 0), 0, 1, P.QUANTIDADE_CAIXA),
              I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) QUANTIDADE_CONVERTIDA,
       P.ESPECIE_VOLUME EMBALAGEM,
       SUBSTR(KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES((SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) FROM KARVO_VEN.ITEM_PEDIDO IP
               WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)), 1, 50) VOLUMES
  FROM KARVO_MAT.NOTA_SAIDA N
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KARVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KARVO_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL
  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = PR.CODIGO_CIDADE
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NVL(N.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)
  LEFT JOIN KARVO_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE
  LEFT JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN KARVO_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE
  JOIN KARVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI0.NUMERO FROM KARVO.CLAUSULA_IN CI0 WHERE CI0.CHAVE = 0)
 ORDER BY N.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA, P.CODIGO_PRODUTO)SQL";

// One row per listed note whose category has GERA_DOC_SEM_VALIDADE_FISCAL 1.
// MarcaDocumentosImpressos uses the same list and condition, so a change to one belongs in the
// other, or notes would be marked that were not printed. NOTA_SAIDA 123 becomes '00000123'; FM
// drops the blank Oracle would put in front. FRETE_POR is 2 for 'F' and 1 for anything else, null
// included. Oracle joins a null as empty text, so prefixes such as 'Fone: ' print even without a
// number.
const char* const kDoc = R"SQL(SELECT /*PRG #4492*/ N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.NOTA_SAIDA, 'FM00000000') NUMERO_NOTA,
       N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA, TO_CHAR(N.DATA_SAIDA, 'HH24:MI') HORA_SAIDA,
       E.RAZAO_SOCIAL NOME_EMPRESA, E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO ENDERECO_EMPRESA,
       'CEP ' || E.CEP || ' - ' || E.CIDADE || '/' || E.UF CEP_CIDADE_EMPRESA,
       'Fone: ' || E.FONE || '  Fax: ' || E.FAX FONE_EMPRESA, E.E_MAIL_COMPRADOR SITE_EMPRESA,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CGC_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,
       EC.ENDERECO ENDERECO_CLIENTE, EC.NUMERO NUMERO_CLIENTE, EC.CEP CEP_CLIENTE, EC.BAIRRO BAIRRO_CLIENTE,
       EC.CIDADE CIDADE_CLIENTE, EC.UF UF_CLIENTE, EC.FONE FONE_CLIENTE,
       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.CNPJ CNPJ_TRANSPORTADORA, ET.ENDERECO ENDERECO_TRANSPORTADORA,
       ET.CIDADE CIDADE_TRANSPORTADORA, ET.UF UF_TRANSPORTADORA, ET.RG_INSCRICAO INSCRICAO_TRANSPORTADORA,
       DECODE(N.TIPO_FRETE, 'F', 2, 1) FRETE_POR, N.PLACA_VEICULO, N.UF_PLACA,
       N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.PESO_BRUTO, N.PESO_LIQUIDO, N.VALOR_TOTAL, N.TOTAL_PRODUTOS
  FROM KARVO_MAT.NOTA_SAIDA N
  JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KARVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KARVO_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI0.NUMERO FROM KARVO.CLAUSULA_IN CI0 WHERE CI0.CHAVE = 0)
   AND CP.GERA_DOC_SEM_VALIDADE_FISCAL = 1
 ORDER BY N.NOTA_SAIDA)SQL";

// Titles of one note, their value multiplied by the highest value of the title's index on the
// issue date. TRUNC removes the time on both sides, so a rate stored at any hour of that day is
// found. A title of 100 with a rate of 5.25 shows 525; without a rate for the day, or without an
// index, the factor is 1 and the value stays. Both parameters come from `cabecalhoNota`.
const char* const kTit = R"SQL(SELECT /*PRG #4492*/ T.NUMERO_TITULO, T.DATA_VENCIMENTO,
       T.VALOR * NVL((SELECT MAX(VI.VALOR) FROM KARVO_FIN.VALOR_INDICE VI WHERE VI.CODIGO_INDICE = T.CODIGO_INDICE
                        AND TRUNC(VI.DATA) = TRUNC(:DATA_EMISSAO)), 1) VALOR
  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT
  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
 WHERE RT.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)SQL";

// PESO shows the quantity for units m2 and lt, in either letter case, and the item's weight for
// the others. TOTAL multiplies that same figure by the unit price and falls back to the quantity
// when the weight is null: quantity 10, weight 25.5 and price 2.00 give 51.00, and 20.00 with a
// null weight. A weight of 0 is not null and gives 0. The DECODE stands twice and has to be
// changed in both places.
const char* const kItem = R"SQL(SELECT /*PRG #4492*/ P.CODIGO_PRODUTO, P.DESCRICAO, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA UNIDADE,
       DECODE(LOWER(I.CODIGO_UNIDADE_MEDIDA), 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO) PESO,
       I.VALOR_UNITARIO, I.SITUACAO_TRIBUTARIA_ICMS, I.ALIQUOTA_ICMS,
       ROUND(NVL(DECODE(LOWER(I.CODIGO_UNIDADE_MEDIDA), 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO), I.QUANTIDADE)
             * I.VALOR_UNITARIO, 2) TOTAL
  FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I
  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY P.CODIGO_PRODUTO)SQL";

// The report passes itself as owner, so the query lives as long as the report. It comes back
// closed: the parameters of the nested queries are not known yet.
TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace

QString TRP_Ordem_Carregamento::DataPorExtenso(const QString& cidade, const QDate& dia) {
    // The day carries no leading zero: day 5 reads "5 de", not "05 de". An empty city would leave
    // the text starting with the comma.
    return cidade + ", " + QString::number(dia.day()) + " de " + MesPorExtenso(dia.month()) + " de " +
           QString::number(dia.year());
}

TRP_Ordem_Carregamento::TRP_Ordem_Carregamento(QObject* owner) : TF_Relatorio_Default5(owner) {
    setObjectName("RP_Ordem_Carregamento");
    Q_Ordem_Carregamento = consulta(this, "Q_Ordem_Carregamento", kOrdemCarregamento);
    // Fields are looked up after opening, when the columns exist, and the formats are set again at
    // each opening. ",0.00" asks for a thousands separator and two decimals. A column renamed in
    // the SQL has to be renamed here as well.
    Q_Ordem_Carregamento->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"QUANTIDADE", "QUANTIDADE_CONVERTIDA"}) d->FieldByName(c)->setDisplayFormat(",0.00");
        d->FieldByName("DATA_SAIDA_ROMANEIO")->setDisplayFormat("dd/mm/yyyy");
    };
    report::Document& r = QuickRep1;
    r.title = "Ordem de Carregamento";
    QRLabel1->text = "Ordem de Carregamento";
    setDataSet(Q_Ordem_Carregamento);
    const double w = BandWidth();

    // One block per note: the company, the shipment, the client and delivery,
    // the carrier and driver; then its products.
    report::Group& g = r.body().addGroup("GroupNota", "SEQUENCIAL_NOTA_SAIDA");
    report::Band& h = g.header;
    h.height = 62;
    double y = 0;
    // Places one row of label and field pairs at the current `y`, then moves `y` down by 5. The
    // label takes 26 and the field starts right after it: "Cidade:" at 0 with a width of 50 ends
    // at 76, before "UF:" at 80. `largura` is the width of the field alone, so the label's 26 has
    // to be added when placing the next pair.
    auto linha = [&](std::initializer_list<std::tuple<const char*, const char*, double, double>> campos) {
        for (const auto& [rotulo, campo, x, largura] : campos) {
            h.addLabel(QString::fromUtf8(rotulo) + "_L", QRectF(x, y, 26, 4.5), QString::fromUtf8(rotulo)).font.setBold(true);
            h.addField(QString::fromUtf8(campo), QRectF(x + 26, y, largura, 4.5), QString::fromUtf8(campo));
        }
        y += 5;
    };
    linha({{"Empresa:", "NOME_EMPRESA", 0, 90}, {"CNPJ:", "CGC_EMPRESA", 120, 40}});
    linha({{"Endereço:", "ENDERECO_EMPRESA", 0, 90}, {"Inscrição:", "INSCRICAO_EMPRESA", 120, 40}});
    linha({{"Cidade:", "CIDADE_EMPRESA", 0, 50}, {"UF:", "UF_EMPRESA", 80, 10}, {"CEP:", "CEP_EMPRESA", 120, 40}});
    linha({{"Fone:", "FONE_EMPRESA", 0, 50}, {"Fax:", "FAX_EMPRESA", 120, 40}});
    h.addLine("QRShapeEmpresa", QRectF(0, y, w, 0), report::LineKind::Top);
    y += 1;
    linha({{"Romaneio:", "SEQUENCIAL_ROMANEIO", 0, 30}, {"Saída:", "DATA_SAIDA_ROMANEIO", 60, 25}, {"Placa:", "PLACA_VEICULO", 120, 30}});
    linha({{"Nota Fiscal:", "NOTA_SAIDA", 0, 30}, {"Cliente:", "NOME_CLIENTE", 60, 100}});
    linha({{"CNPJ:", "CGC_CLIENTE", 0, 40}, {"Inscrição:", "INSCRICAO_CLIENTE", 60, 40}, {"Fone:", "FONE_CLIENTE", 120, 40}});
    linha({{"Entrega:", "ENDERECO_ENTREGA", 0, 90}, {"CEP:", "CEP_ENTREGA", 120, 40}});
    linha({{"Cidade:", "CIDADE_ENTREGA", 0, 50}, {"UF:", "UF_ENTREGA", 80, 10}, {"Rota:", "ROTA", 120, 40}});
    linha({{"Transportador:", "NOME_TRANSPORTADORA", 0, 90}, {"Cidade:", "CIDADE_TRANSPORTADORA", 120, 35}});
    linha({{"Motorista:", "NOME_MOTORISTA", 0, 90}, {"CPF:", "CPF_MOTORISTA", 120, 40}});
    y += 1;
    // The positions repeat those of the detail fields below, so moving a column means changing
    // both. The element name is made from the position, 78 giving "Col_78", so two headings must
    // not start at the same one.
    for (const auto& [rotulo, x, largura] : {std::tuple{"Produto", 0.0, 18.0}, {"Descrição", 18.0, 60.0}, {"Unid.", 78.0, 12.0},
                                             {"Quantidade", 90.0, 22.0}, {"Qtd. Conv.", 112.0, 22.0}, {"Volumes", 136.0, 54.0}})
        h.addLabel(QString("Col_") + QString::number(int(x)), QRectF(x, y, largura, 4.5), QString::fromUtf8(rotulo)).font.setBold(true);
    // Eleven rows of 5 and two gaps of 1 bring `y` to 57, and the heading row makes 62. Taken from
    // `y`, the height follows when a row is added.
    h.height = y + 5;

    report::Band& d = r.detail();
    d.height = 4.5;
    d.addField("CODIGO_PRODUTO", QRectF(0, 0, 18, 4.5), "CODIGO_PRODUTO");
    d.addField("DESCRICAO_PRODUTO", QRectF(18, 0, 60, 4.5), "DESCRICAO_PRODUTO");
    d.addField("UNIDADE", QRectF(78, 0, 12, 4.5), "UNIDADE");
    d.addField("QUANTIDADE", QRectF(90, 0, 20, 4.5), "QUANTIDADE", ",0.00").alignment = Qt::AlignRight;
    d.addField("QUANTIDADE_CONVERTIDA", QRectF(112, 0, 20, 4.5), "QUANTIDADE_CONVERTIDA", ",0.00").alignment = Qt::AlignRight;
    // Takes what is left of the band, so the width `w` has to stay above 136.
    d.addField("VOLUMES", QRectF(136, 0, w - 136, 4.5), "VOLUMES");

    report::Band& f = g.footer;
    f.height = 14;
    QRL_DataExtenso = &f.addLabel("QRL_DataExtenso", QRectF(0, 4, w, 5), {});
    QRL_DataExtenso->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The text is set at print time because the constructor runs before the query has any row to
    // take the city from. The date is the current day of the clock, not a date of the note or the
    // shipment.
    f.beforePrint = [this](report::Band&) {
        QRL_DataExtenso->text =
            DataPorExtenso(Q_Ordem_Carregamento->FieldByName("CIDADE_EMPRESA")->AsString(), hostdb::clock::today());
    };
}

TRP_Ordem_Carregamento::~TRP_Ordem_Carregamento() = default;

TppReport_Doc::TppReport_Doc(QObject* owner) : TF_Relatorio_Default5(owner) {
    setObjectName("ppReport_Doc");
    Q_Doc = consulta(this, "Q_Doc", kDoc);
    Q_Tit = consulta(this, "Q_Tit", kTit);
    Q_Item = consulta(this, "Q_Item", kItem);
    // The formats touch the display only: `cabecalhoNota` passes on the raw value of DATA_EMISSAO.
    // HORA_SAIDA needs none, as the SQL already delivers it as text.
    Q_Doc->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO", "VALOR_TOTAL", "TOTAL_PRODUTOS", "QUANTIDADE_VOLUMES"})
            d->FieldByName(c)->setDisplayFormat(",0.00");
        for (const char* c : {"DATA_EMISSAO", "DATA_SAIDA"}) d->FieldByName(c)->setDisplayFormat("dd/mm/yyyy");
    };
    Q_Tit->AfterOpen = [](TDataSet* d) {
        d->FieldByName("VALOR")->setDisplayFormat(",0.00");
        d->FieldByName("DATA_VENCIMENTO")->setDisplayFormat("dd/mm/yyyy");
    };
    Q_Item->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "TOTAL"}) d->FieldByName(c)->setDisplayFormat(",0.00");
    };
    report::Document& r = QuickRep1;
    r.title = "Documento sem Valor Fiscal";
    QRLabel1->text = "DOCUMENTO SEM VALOR FISCAL";
    setDataSet(Q_Doc);
    // Keeps a copy of the handler already installed, because the next statement replaces it. The
    // lambda must hold the copy: through a reference to `r.beforePrint` it would end up calling
    // itself.
    const auto logo = r.beforePrint;
    r.beforePrint = [this, logo](report::Document& doc) {
        // Opening a dataset that is already open does nothing, so it is closed first. A second
        // printing of the same report then reads selection list 0 as it stands at that moment.
        Q_Doc->Close();
        Q_Doc->Open();
        if (logo) logo(doc);
    };
    const double w = BandWidth();

    report::Band& d = r.detail();
    d.height = 84;
    double y = 0;
    // Unlike `linha` of the loading order, this places a single pair and leaves `y` alone. Pairs
    // of one row are therefore placed one after another, and the caller moves `y` once the row is
    // complete. The field is returned so that a caller can still change it, as for the bold number
    // and total.
    auto campo = [&](const char* rotulo, const char* nome, double x, double largura) {
        d.addLabel(QString::fromUtf8(nome) + "_L", QRectF(x, y, 27, 4.5), QString::fromUtf8(rotulo)).font.setBold(true);
        return &d.addField(QString::fromUtf8(nome), QRectF(x + 27, y, largura, 4.5), QString::fromUtf8(nome));
    };
    campo("Número:", "NUMERO_NOTA", 0, 30)->font.setBold(true);
    campo("Série:", "SERIE", 60, 12);
    campo("Emissão:", "DATA_EMISSAO", 100, 24);
    y += 5;
    campo("Saída:", "DATA_SAIDA", 0, 24);
    campo("Hora:", "HORA_SAIDA", 60, 14);
    y += 5;
    // These lines have no labels because the SQL already puts words such as 'CEP ' and 'Fone: '
    // into the texts. They stand closer together than the labelled rows, 4.5 instead of 5.
    for (const char* c : {"NOME_EMPRESA", "ENDERECO_EMPRESA", "CEP_CIDADE_EMPRESA", "FONE_EMPRESA", "SITE_EMPRESA"}) {
        d.addField(c, QRectF(0, y, w, 4.5), c);
        y += 4.5;
    }
    d.addLine("QRShapeEmitente", QRectF(0, y, w, 0), report::LineKind::Top);
    y += 1;
    campo("Cliente:", "CODIGO_CLIENTE", 0, 14);
    // Continues the row of the client code, whose field ends at 41, and so has no label of its
    // own.
    d.addField("NOME_CLIENTE", QRectF(46, y, 100, 4.5), "NOME_CLIENTE");
    y += 5;
    campo("CNPJ:", "CGC_CLIENTE", 0, 40);
    campo("Inscrição:", "INSCRICAO_CLIENTE", 80, 40);
    y += 5;
    campo("Endereço:", "ENDERECO_CLIENTE", 0, 70);
    campo("Número:", "NUMERO_CLIENTE", 110, 20);
    y += 5;
    campo("Bairro:", "BAIRRO_CLIENTE", 0, 40);
    campo("CEP:", "CEP_CLIENTE", 80, 30);
    y += 5;
    campo("Cidade:", "CIDADE_CLIENTE", 0, 40);
    campo("UF:", "UF_CLIENTE", 80, 10);
    campo("Fone:", "FONE_CLIENTE", 120, 40);
    y += 5;
    d.addLine("QRShapeCliente", QRectF(0, y, w, 0), report::LineKind::Top);
    y += 1;
    campo("Transportador:", "NOME_TRANSPORTADORA", 0, 80);
    campo("CNPJ:", "CNPJ_TRANSPORTADORA", 120, 40);
    y += 5;
    campo("Endereço:", "ENDERECO_TRANSPORTADORA", 0, 70);
    campo("Inscrição:", "INSCRICAO_TRANSPORTADORA", 120, 40);
    y += 5;
    campo("Cidade:", "CIDADE_TRANSPORTADORA", 0, 40);
    campo("UF:", "UF_TRANSPORTADORA", 80, 10);
    campo("Frete por:", "FRETE_POR", 120, 10);
    y += 5;
    campo("Placa:", "PLACA_VEICULO", 0, 24);
    campo("UF Placa:", "UF_PLACA", 60, 10);
    campo("Volumes:", "QUANTIDADE_VOLUMES", 100, 20);
    y += 5;
    campo("Espécie:", "ESPECIE_VOLUMES", 0, 36);
    campo("Marca:", "MARCA", 70, 30);
    y += 5;
    campo("Peso Bruto:", "PESO_BRUTO", 0, 24);
    campo("Peso Líquido:", "PESO_LIQUIDO", 60, 24);
    y += 5;
    campo("Produtos:", "TOTAL_PRODUTOS", 0, 24);
    campo("Total:", "VALOR_TOTAL", 60, 24)->font.setBold(true);
    y += 6;
    // The rows add up to 95.5, which replaces the 84 set at the start. The titles are placed at
    // this same `y`, so a row added above moves them down too.
    d.height = y;
    // Runs with `Q_Doc` on the note about to print, before the nested tables of this band read
    // their queries. Without it they would have no parameters for the note.
    d.beforePrint = [this](report::Band&) { cabecalhoNota(); };

    // The note's titles, then its items.
    report::Element& tit = d.addSubReport("SubTitulos", QRectF(0, y, w, 0));
    report::Section& st = tit.subReport();
    // The member owns the pipeline and the section gets just a plain pointer, so the pipeline has
    // to stay alive while the report can print. The same goes for `itens_` below.
    titulos_ = std::make_unique<report::DataSetPipeline>(*Q_Tit);
    st.pipeline = titulos_.get();
    st.title.height = 5;
    st.title.addLabel("TitTitulo", QRectF(0, 0, 40, 4.5), QString::fromUtf8("Título")).font.setBold(true);
    st.title.addLabel("TitVencimento", QRectF(45, 0, 30, 4.5), "Vencimento").font.setBold(true);
    st.title.addLabel("TitValor", QRectF(80, 0, 30, 4.5), "Valor").font.setBold(true);
    st.detail.height = 4.5;
    st.detail.addField("NUMERO_TITULO", QRectF(0, 0, 40, 4.5), "NUMERO_TITULO");
    st.detail.addField("DATA_VENCIMENTO", QRectF(45, 0, 30, 4.5), "DATA_VENCIMENTO");
    st.detail.addField("VALOR_TITULO", QRectF(80, 0, 30, 4.5), "VALOR", ",0.00").alignment = Qt::AlignRight;

    report::Element& it = d.addSubReport("SubItens", QRectF(0, y + 1, w, 0));
    report::Section& si = it.subReport();
    itens_ = std::make_unique<report::DataSetPipeline>(*Q_Item);
    si.pipeline = itens_.get();
    si.title.height = 5;
    // Heading, column, position, width and right alignment of each item column. Heading and detail
    // are both built from this one table, so they stay in line when a column moves; "Total" takes
    // the width left after 156.
    const std::tuple<const char*, const char*, double, double, bool> colunas[] = {
        {"Produto", "CODIGO_PRODUTO", 0, 16, false},      {"Descrição", "DESCRICAO", 16, 58, false},
        {"Qtde.", "QUANTIDADE", 74, 16, true},            {"Un.", "UNIDADE", 92, 7, false},
        {"Peso", "PESO", 99, 18, true},                   {"Unitário", "VALOR_UNITARIO", 117, 18, true},
        {"CST", "SITUACAO_TRIBUTARIA_ICMS", 136, 9, false}, {"ICMS", "ALIQUOTA_ICMS", 145, 10, true},
        {"Total", "TOTAL", 156, w - 156, true}};
    si.detail.height = 4.5;
    for (const auto& [rotulo, nome, x, largura, direita] : colunas) {
        // Heading and field get different prefixes, "Item_PESO" and "Item_F_PESO", which keeps
        // their names apart although both come from the same column.
        report::Element& l = si.title.addLabel(QString("Item_") + nome, QRectF(x, 0, largura, 4.5), QString::fromUtf8(rotulo));
        l.font.setBold(true);
        report::Element& e = si.detail.addField(QString("Item_F_") + nome, QRectF(x, 0, largura, 4.5), nome);
        // One assignment sets both, so a numeric heading stands over the right edge of its
        // figures.
        if (direita) e.alignment = l.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

TppReport_Doc::~TppReport_Doc() = default;

// Points both nested queries at the note `Q_Doc` stands on, so `Q_Doc` has to be open and on a
// row. Each query is closed, given its parameters and opened again in that order: new parameters
// take effect at the next opening, and without the Close the rows of the previous note would
// remain. A note without an issue date finds no rate in `Q_Tit`, and its titles keep their own
// value.
void TppReport_Doc::cabecalhoNota() {
    Q_Tit->Close();
    Q_Tit->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(Q_Doc->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q_Tit->ParamByName("DATA_EMISSAO")->setValue(Q_Doc->FieldByName("DATA_EMISSAO")->Value());
    Q_Tit->Open();
    Q_Item->Close();
    Q_Item->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(Q_Doc->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q_Item->Open();
}
