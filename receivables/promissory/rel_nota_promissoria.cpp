/*
 * Prints promissory notes, one detail band for each row of the title query. The constructor lays
 * out the page and ties the queries to it but opens neither. As a note is about to print,
 * DetailBand1BeforePrint reopens Q_Titulos for the current row of Q_Relatorio and writes the due
 * date and the amount in words into four labels that start empty. The subreport below the frame
 * then reads Q_Titulos, so that query must already stand on the right note.
 */
#include "receivables/promissory/rel_nota_promissoria.h"

#include "receivables/promissory/linhas_extenso.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>

namespace {

// The client's own name, tax number and registration win, and the entity's are used where those
// are null. The entity is an outer join, so a client without one still gets a note. Oracle pads
// 'MONTH' with blanks to a fixed length, hence the RTRIM, and takes the month's language from the
// session.
const char* const kRelatorio = R"SQL(SELECT /*PRG #4063*/ T.SEQUENCIAL_TITULO_RECEBER,
       TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,
       RTRIM(TO_CHAR(T.DATA_VENCIMENTO, 'MONTH')) MES_VENCIMENTO,
       TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO,
       T.NUMERO_TITULO, T.VALOR,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,
       NVL(C.RAZAO_SOCIAL, EN.NOME) RAZAO_SOCIAL_CLIENTE, NVL(C.CGC, EN.CPF_CNPJ) CGC_CLIENTE,
       'RG: ' || NVL(C.INSCRICAO_ESTADUAL, EN.RG_INSCRICAO) RG_CLIENTE,
       EN.ENDERECO || ' ' || EN.NUMERO || ' - ' || EN.BAIRRO || ' - ' || EN.CIDADE || '/' || EN.UF ENDERECO_CLIENTE,
       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO
  FROM KARVO_FIN.TITULO_RECEBER T
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0)
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER)SQL";

// The link row names the note in SEQUENCIAL_TITULO_RECEBER and the title it settled in
// SEQUENCIAL_TITULO_LIQUIDADO. The receipt is matched on bank movement as well as title, so
// receipts of the same title under other movements stay out.
const char* const kTitulos = R"SQL(SELECT /*PRG #4063*/ T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO
  FROM KARVO_FIN.LINK_RECEBIMENTO_NOTA L
  JOIN KARVO_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_MOVIMENTO_BANCARIO = L.SEQUENCIAL_MOVIMENTO_BANCARIO
                                     AND R.SEQUENCIAL_TITULO_RECEBER = L.SEQUENCIAL_TITULO_LIQUIDADO
  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE L.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER
 ORDER BY T.NUMERO_TITULO)SQL";

TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(QObject* owner) : TF_Relatorio_Default(owner) {
    setObjectName("F_RRelatorioNotaPromissoria");
    Q_Relatorio = consulta(this, "Q_Relatorio", kRelatorio);
    Q_Titulos = consulta(this, "Q_Titulos", kTitulos);
    // Hung on AfterOpen because the query is reopened for each note, and the format is applied
    // again each time.
    Q_Titulos->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR", "VALOR_LIQUIDO"}) d->FieldByName(c)->setDisplayFormat(",0.00");
    };
    // Without currency words Extenso2 can spell the day and the year as plain numbers, while
    // Extenso1 keeps its words for the amount.
    Extenso2.moedaSingular.clear();
    Extenso2.moedaPlural.clear();
    Extenso2.centavoSingular.clear();
    Extenso2.centavoPlural.clear();

    using report::Band;
    report::Document& r = QuickRep1;
    r.title = QString::fromUtf8("Nota Promissória");
    r.page.width = 210.1;
    r.page.height = 137.6;
    r.page.orientation = report::Orientation::Landscape;  // wider than long
    r.pageHeader().visible = false;
    r.pageFooter().visible = false;
    r.defaultFont = QFont("DejaVu Sans", 9);
    setDataSet(Q_Relatorio);
    // Positions are in millimetres, and fields that reach the right side take their width from w.
    // The amount starts at 140 and is w - 143 wide, so it ends at w - 3, the same margin as on the
    // left.
    const double w = BandWidth();

    Band& d = r.detail();
    d.height = 88;
    d.addShape("QRShape1", QRectF(0, 0, w, 86));
    // The element's address is returned so that the caller can adjust it later, as is done for the
    // title's font and for the four labels filled before each note.
    auto label = [&](const char* nome, double x, double y, double largura, const QString& texto, bool negrito = false) {
        report::Element& e = d.addLabel(nome, QRectF(x, y, largura, 5), texto);
        if (negrito) e.font.setBold(true);
        return &e;
    };
    auto campo = [&](const char* nome, double x, double y, double largura, const char* f, const QString& formato = {}) {
        return &d.addField(nome, QRectF(x, y, largura, 5), QString::fromLatin1(f), formato);
    };
    report::Element* titulo = label("QRLabel2", 3, 3, 80, QString::fromUtf8("NOTA PROMISSÓRIA"), true);
    titulo->font.setPointSize(13);
    titulo->rect.setHeight(7);
    label("QRLabel3", 90, 3, 22, "Vencimento");
    campo("QRDBText1", 112, 3, 8, "dia_vencimento");
    label("QRLabel4", 120, 3, 6, "de");
    campo("QRDBText2", 126, 3, 24, "mes_vencimento");
    label("QRLabel5", 150, 3, 6, "de");
    campo("QRDBText3", 156, 3, 12, "ano_vencimento");
    label("QRLabel6", 90, 10, 8, QString::fromUtf8("Nº"));
    campo("QRDBText4", 98, 10, 40, "numero_titulo");
    report::Element* valor = campo("QRDBText5", 140, 10, w - 143, "valor", "R$,0.00");
    valor->font.setBold(true);
    valor->alignment = Qt::AlignRight | Qt::AlignTop;
    label("QRLabel7", 3, 18, 14, "Ao (s)");
    // Both lines end at w - 3, but the first starts at 17, after "Ao (s)", so it is 14 mm shorter
    // than the second.
    Linha1ExtensoData = label("Linha1ExtensoData", 17, 18, w - 20, {});
    Linha2ExtensoData = label("Linha2ExtensoData", 3, 24, w - 6, {});
    label("QRLabel8", 3, 30, 85, QString::fromUtf8("pagarei por esta única via de NOTA PROMISSÓRIA"));
    label("QRLabel9", 88, 30, 6, "ao");
    campo("QRDBText6", 94, 30, w - 97, "razao_social_empresa")->font.setBold(true);
    label("QRLabel10", 3, 36, 18, "CPF/CNPJ");
    campo("QRDBText7", 21, 36, 45, "cgc_empresa");
    label("QRLabel11", 66, 36, 50, QString::fromUtf8("ou à sua ordem, a quantia de"));
    Linha1ValorExtenso = label("Linha1ValorExtenso", 116, 36, w - 119, {});
    Linha2ValorExtenso = label("Linha2ValorExtenso", 3, 42, w - 6, {});
    label("QRLabel12", 3, 48, 72, QString::fromUtf8("em moeda corrente deste país, pagável em "));
    campo("QRDBText8", 75, 48, 80, "cidade_uf");
    label("QRLabel13", 3, 57, 20, "Emitente:");
    campo("QRDBText9", 23, 57, 110, "razao_social_cliente")->font.setBold(true);
    label("QRLabel14", 3, 63, 20, "CPF/CNPJ:");
    campo("QRDBText10", 23, 63, 45, "cgc_cliente");
    campo("QRDBText11", 70, 63, 60, "rg_cliente");
    label("QRLabel15", 3, 69, 20, QString::fromUtf8("Endereço:"));
    campo("QRDBText12", 23, 69, w - 26, "endereco_cliente");
    campo("QRDBText13", 3, 78, 80, "data_emissao");
    d.addLine("QRShape2", QRectF(100, 82, w - 105, 0));
    d.beforePrint = [this](Band&) { DetailBand1BeforePrint(); };

    // The titles the note settled.
    report::Element& sub = d.addSubReport("QRSubDetail1", QRectF(0, 87, w, 0));
    report::Section& s = sub.subReport();
    // The section receives only a raw pointer, so the member must keep the pipeline alive for as
    // long as the report can print.
    titulos_ = std::make_unique<report::DataSetPipeline>(*Q_Titulos);
    s.pipeline = titulos_.get();
    s.title.name = "GroupHeaderBand1";
    s.title.height = 11;
    qrl_mensagem = &s.title.addLabel("qrl_mensagem", QRectF(0, 0, 100, 5),
                                     QString::fromUtf8("Nota Promissória referente ao(s) Título(s) :"));
    qrl_mensagem->font.setBold(true);
    s.title.addLabel("QRLabel16", QRectF(0, 5.5, 45, 5), QString::fromUtf8("Número Título"));
    s.title.addLabel("QRLabel17", QRectF(50, 5.5, 35, 5), QString::fromUtf8("Valor Título")).alignment = Qt::AlignRight;
    s.title.addLabel("QRLabel18", QRectF(90, 5.5, 35, 5), QString::fromUtf8("Valor Liquidado")).alignment = Qt::AlignRight;
    s.title.beforePrint = [this](Band&) { qrl_mensagem->visible = true; };
    s.detail.height = 5;
    s.detail.addField("QRDBText14", QRectF(0, 0, 45, 5), "numero_titulo");
    s.detail.addField("QRDBText15", QRectF(50, 0, 35, 5), "valor", ",0.00").alignment = Qt::AlignRight;
    s.detail.addField("QRDBText16", QRectF(90, 0, 35, 5), "valor_liquido", ",0.00").alignment = Qt::AlignRight;
    s.summary.name = "GroupFooterBand1";
    s.summary.height = 3;
}

// Defaulted here and not in the header, where DataSetPipeline is only declared: unique_ptr needs
// the complete type to delete it.
TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

// Works on the current row of Q_Relatorio. Q_Titulos is closed before its parameter changes and
// opened again, so the subreport lists this note's titles and not those of the note before.
void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint() {
    Q_Titulos->Close();
    Q_Titulos->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(Q_Relatorio->FieldByName("sequencial_titulo_receber")->Value());
    Q_Titulos->Open();
    // Day and year arrive as text from TO_CHAR, and AsFloat turns '05' into 5 before it is
    // spelled. Each result is trimmed because the joining words bring their own spaces.
    const QString data = Extenso2.Extenso(Q_Relatorio->FieldByName("dia_vencimento")->AsFloat()).trimmed() +
                         QString::fromUtf8(" dia(s) do mês de ") + Q_Relatorio->FieldByName("mes_vencimento")->AsString() +
                         QStringLiteral(" do ano de ") +
                         Extenso2.Extenso(Q_Relatorio->FieldByName("ano_vencimento")->AsFloat()).trimmed();
    // The text is wrapped at the width of the first label, the narrower one. The second line
    // therefore falls short of its own label, and the extra filler in DuasLinhas covers the
    // difference.
    const double memo = Linha1ExtensoData->rect.width();
    const QStringList d = promissoria::DuasLinhas(data, Linha1ExtensoData->font, memo, memo, Linha2ExtensoData->rect.width());
    Linha1ExtensoData->text = d[0];
    Linha2ExtensoData->text = d[1];
    // The gap is larger here: the first label is w - 119 wide and the second w - 6, so filler has
    // to cover at least 113 mm of the second line.
    const double largura = Linha1ValorExtenso->rect.width();
    const QStringList v = promissoria::DuasLinhas(Extenso1.Extenso(Q_Relatorio->FieldByName("valor")->AsFloat()),
                                                  Linha1ValorExtenso->font, largura, largura, Linha2ValorExtenso->rect.width());
    Linha1ValorExtenso->text = v[0];
    Linha2ValorExtenso->text = v[1];
}
