/*
 * Lays out, fills and previews a receipt printed in two copies on one page. The base class builds
 * the layout with empty, named elements; names end in "1" for the first copy and "2" for the
 * second, and this suffix is how the values find their place later. LeDadosRecibo collects the
 * company and order data into a DadosRecibo, which the derived report keeps as its own copy. Just
 * before printing, the document's hooks write those values into the elements by name, so a name
 * changed in the layout must be changed in the filling code too.
 */
#include "entry_notes/settlements/r_adiantamento_recibo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/reports/preview.h"
#include "packages/karvo/extenso.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/document.h>

#include <QDateTime>

namespace {

// Height of one copy. Two copies take 276, which just fits the 277 that an A4 page leaves between
// its margins of 10.
constexpr double kCopia = 138;

// Adds a label and returns it for further settings such as alignment. With `pontos` at 0 the font
// size is left as it was; the weight is set in either case.
report::Element& rotulo(report::Band& b, const QString& nome, const QRectF& r, const QString& t = {}, int pontos = 0,
                        bool negrito = false) {
    report::Element& e = b.addLabel(nome, r, t);
    if (pontos) e.font.setPointSize(pontos);
    e.font.setBold(negrito);
    return e;
}

// The head of a copy: frame, logo, "Recibo", the amount and the company.
void cabeca(report::Band& b, const QString& s) {
    // The frame has the height of the whole copy, not of the head. In the first copy it therefore
    // starts in the 50-high page header and reaches down around the body in the title band.
    b.addShape("QRShape" + s, QRectF(0, 0, 190, kCopia));
    b.addImage("QRImage" + s, QRectF(3, 3, 34, 24)).imageMode = report::ImageMode::Stretch;
    rotulo(b, "QRLabelRecibo" + s, QRectF(120, 3, 66, 9), "Recibo", 16, true).alignment = Qt::AlignRight | Qt::AlignTop;
    rotulo(b, "QRLabelValorRecebido" + s, QRectF(110, 14, 34, 6), "Valor Recebido", 11);
    rotulo(b, "QRLabelRS" + s, QRectF(145, 14, 8, 6), "R$", 11);
    // Left empty here; QuickRepBeforePrint supplies the amount.
    rotulo(b, "QRLabelValor" + s, QRectF(153, 14, 33, 6), {}, 11, true).alignment = Qt::AlignRight | Qt::AlignTop;
    const char* const linhas[][2] = {{"Empresa:", "Empresa"}, {"Filial:", "Filial"}, {"", "Endereco"},
                                     {"Inscr. Est.", "Inscricao"}, {"Fone/Fax", "Fone"}, {"CNPJ", "Cgc"}};
    // Six rows, 4.5 apart: the last starts at 22 + 5 * 4.5 = 44.5 and ends at 49, still inside the
    // 50 reserved for the head.
    for (int i = 0; i < 6; ++i) {
        rotulo(b, QStringLiteral("QRLabel%1").arg(linhas[i][1]) + s, QRectF(40, 22 + i * 4.5, 20, 4.5),
               QString::fromUtf8(linhas[i][0]), 0, true);
        rotulo(b, QStringLiteral("QRText%1").arg(linhas[i][1]) + s, QRectF(61, 22 + i * 4.5, 125, 4.5));
    }
}

// The body of a copy below its head.
void corpo(report::Band& b, const QString& s, double y) {
    // Everything is placed relative to y, the top of the body within its band: 0 in the first
    // copy, whose head has a band of its own, and 50 in the second, where head and body share one
    // band.
    rotulo(b, "QRLabelDeclaro" + s, QRectF(3, y, 105, 5),
           QString::fromUtf8("DECLARO, para os devidos fins de direito, ter recebido da firma"));
    rotulo(b, "QRLabelFirma" + s, QRectF(108, y, 80, 5), {}, 0, true);
    rotulo(b, "QRLabelImportancia" + s, QRectF(3, y + 6, 48, 5), QString::fromUtf8("a importância líquida de R$"));
    rotulo(b, "QRLabelImportanciaValor" + s, QRectF(51, y + 6, 40, 5), {}, 0, true);
    report::Element& extenso = b.addMemo("QRLabelExtenso" + s, QRectF(3, y + 12, 185, 5));
    // The amount in words varies in length, so it may wrap and grow. The next text starts at y +
    // 22, which gives it 10 in height, twice its initial 5.
    extenso.wordWrap = extenso.stretch = true;
    extenso.font.setBold(true);
    rotulo(b, "QRLabelReferente" + s, QRectF(3, y + 22, 45, 5), "referente ao pagamento de:");
    rotulo(b, "QRLabelFuturas" + s, QRectF(48, y + 22, 80, 5), "adiantamento para compras futuras", 0, true);
    rotulo(b, "QRLabelNegocio" + s, QRectF(3, y + 28, 70, 5), "relativo ao negócio de compra de gado de");
    rotulo(b, "QRLabelPecuarista" + s, QRectF(73, y + 28, 65, 5), {}, 0, true);
    rotulo(b, "QRLabelIE" + s, QRectF(138, y + 28, 12, 5), QString::fromUtf8("I.E. Nº"));
    rotulo(b, "QRLabelIEValor" + s, QRectF(150, y + 28, 26, 5));
    rotulo(b, "QRLabelUF" + s, QRectF(176, y + 28, 6, 5), "UF");
    rotulo(b, "QRLabelUFValor" + s, QRectF(182, y + 28, 7, 5));
    report::Element& verdade = b.addMemo(
        "QRLabelVerdade" + s, QRectF(3, y + 34, 185, 9),
        QString::fromUtf8("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
                          "mais tendo a receber."));
    verdade.wordWrap = true;
    rotulo(b, "QRLabelLocal" + s, QRectF(3, y + 45, 60, 5));
    rotulo(b, "QRLabelEmissao" + s, QRectF(63, y + 45, 40, 5));
    b.addLine("QRLineAssinatura" + s, QRectF(105, y + 56, 83, 1));
    rotulo(b, "QRLabelAssinatura" + s, QRectF(105, y + 57, 83, 4.5), "Assinatura").alignment =
        Qt::AlignHCenter | Qt::AlignTop;
    const char* const pessoa[][2] = {{"Nome:", "Nome"}, {"Endereço:", "Propriedade"}, {"Cidade:", "Cidade"},
                                     {"CPF/CNPJ:", "CpfCnpj"}};
    // The last of these rows ends at y + 62 + 3 * 4.5 + 4.5 = y + 80, just above the copy's number
    // at y + 82.
    for (int i = 0; i < 4; ++i) {
        rotulo(b, QStringLiteral("QRLabelPessoa%1").arg(pessoa[i][1]) + s, QRectF(3, y + 62 + i * 4.5, 20, 4.5),
               QString::fromUtf8(pessoa[i][0]));
        rotulo(b, QStringLiteral("QRTextPessoa%1").arg(pessoa[i][1]) + s, QRectF(23, y + 62 + i * 4.5, 100, 4.5));
    }
}

// Sets the text of a named element. An unknown name is skipped without an error, so a misspelt one
// shows up only as a blank on the printed receipt.
void poe(report::Document& d, const QString& nome, const QString& texto) {
    if (report::Element* e = d.find(nome)) e->text = texto;
}

}  // namespace

// Sets up the layout only: fixed texts are written here, variable ones stay empty until the
// derived class fills them.
TCF_RFaturamentoEntradaReciboRelatorio::TCF_RFaturamentoEntradaReciboRelatorio()
    : QuickRep(std::make_unique<report::Document>()) {
    report::Document& r = *QuickRep;
    r.title = "Recibo";
    r.defaultFont = QFont("DejaVu Sans", 9);
    r.page.leftMargin = r.page.topMargin = r.page.rightMargin = r.page.bottomMargin = 10;
    // First copy: the head in the page header, the body in the title band.
    report::Band& cabecalho = r.pageHeader();
    cabecalho.name = "QRBand2";
    cabecalho.height = 50;
    cabeca(cabecalho, "1");
    report::Band& titulo = r.titleBand();
    titulo.name = "QRBand1";
    // Header and title heights must add up to one copy, 50 + 88 = 138, or the first copy's frame
    // would no longer close around its body.
    titulo.height = kCopia - 50;
    corpo(titulo, "1", 0);
    rotulo(titulo, "QRLabelVia1", QRectF(3, 82, 30, 5), QString::fromUtf8("1ª Via"), 0, true);
    // Second copy.
    report::Band& detalhe = r.detail();
    detalhe.name = "QRBand3";
    detalhe.height = kCopia;
    cabeca(detalhe, "2");
    corpo(detalhe, "2", 50);
    // Same place as in the first copy: 82 below the top of the body, which starts at 50 here.
    rotulo(detalhe, "QRLabelVia2", QRectF(3, 132, 30, 5), QString::fromUtf8("2ª Via"), 0, true);
    // Large pale grey lettering across the body, in the second copy alone, to tell it from the
    // first.
    report::Element& copia = rotulo(detalhe, "QRLabelCopia", QRectF(40, 72, 110, 28), QString::fromUtf8("Cópia"), 72);
    copia.color = QColor(220, 220, 220);
    copia.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
}

// Defined here and not in the header, where report::Document is only declared: unique_ptr needs
// the complete type to delete it.
TCF_RFaturamentoEntradaReciboRelatorio::~TCF_RFaturamentoEntradaReciboRelatorio() = default;

// The hooks capture `this`, so the report object has to stay alive for as long as its document is
// printed or previewed.
TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(const DadosRecibo& d) : dados(d) {
    report::Document& r = *QuickRep;
    r.beforePrint = [this](report::Document&) { QuickRepBeforePrint(); };
    r.pageHeader().beforePrint = [this](report::Band&) { LoadLogoTipo(); };
    r.titleBand().beforePrint = [this](report::Band&) { QRBand1BeforePrint(); };
    r.detail().beforePrint = [this](report::Band&) { QRBand3BeforePrint(); };
}

void TF_RAdiantamentoRecibo::LoadLogoTipo() {
    // Several hooks call this, and the first one does the work. The flag is set before loading, so
    // a logo that fails to load is not tried again for each band.
    if (logoLido_) return;
    logoLido_ = true;
    try {
        // A logo supplied with the data takes precedence. LeDadosRecibo sets none, so receipts
        // made through it use the one from LogotipoEmpresa.
        const QImage logo = dados.logo.isNull() ? LogotipoEmpresa() : dados.logo;
        for (const char* nome : {"QRImage1", "QRImage2"})
            if (report::Element* e = QuickRep->find(nome)) e->image = logo;
    } catch (const std::exception&) {
        // Printed without the logo.
    }
}

void TF_RAdiantamentoRecibo::QuickRepBeforePrint() {
    LoadLogoTipo();
    report::Document& r = *QuickRep;
    // Both copies get the same values, which keeps them identical in content. The amount in words
    // is not among them; the band hooks below add it.
    for (const char* via : {"1", "2"}) {
        const QString s = QString::fromLatin1(via);
        poe(r, "QRLabelValor" + s, dados.valorTexto);
        poe(r, "QRTextEmpresa" + s, dados.empresa);
        poe(r, "QRTextFilial" + s, dados.filial);
        poe(r, "QRTextEndereco" + s, dados.endereco);
        poe(r, "QRTextInscricao" + s, dados.inscricao);
        poe(r, "QRTextFone" + s, dados.fone);
        poe(r, "QRTextCgc" + s, dados.cgc);
        poe(r, "QRLabelFirma" + s, dados.empresa);
        poe(r, "QRLabelImportanciaValor" + s, dados.valorTexto);
        poe(r, "QRLabelPecuarista" + s, dados.pecuarista);
        poe(r, "QRLabelIEValor" + s, dados.inscricaoPecuarista);
        poe(r, "QRLabelUFValor" + s, dados.uf);
        // This is the company's city, placed before the issue date; the rancher's city goes to the
        // signature block further down.
        poe(r, "QRLabelLocal" + s, dados.cidade + ", ");
        poe(r, "QRLabelEmissao" + s, dados.emissao);
        poe(r, "QRTextPessoaNome" + s, dados.pecuarista);
        poe(r, "QRTextPessoaPropriedade" + s, dados.propriedade);
        poe(r, "QRTextPessoaCidade" + s, dados.cidadePecuarista);
        poe(r, "QRTextPessoaCpfCnpj" + s, dados.cpfCnpj);
    }
}

void TF_RAdiantamentoRecibo::QRBand1BeforePrint() {
    TExtenso extenso;
    // The words come from the number `valor`, the figures from `valorTexto`. Nothing here compares
    // the two, so the caller must pass the same amount in both.
    poe(*QuickRep, "QRLabelExtenso1", "(" + extenso.Extenso(dados.valor).toUpper() + ")");
}

void TF_RAdiantamentoRecibo::QRBand3BeforePrint() {
    LoadLogoTipo();
    TExtenso extenso;
    // Worked out again for the second copy, from the same number, so neither band depends on the
    // other having been printed.
    poe(*QuickRep, "QRLabelExtenso2", "(" + extenso.Extenso(dados.valor).toUpper() + ")");
}

// Reads the company first and the order second. A key that finds no row is not an error: the
// strings concerned stay empty and the receipt prints blanks in their place. The logo is left
// unset.
DadosRecibo LeDadosRecibo(hostdb::Session& s, const QVariant& empresa, const QVariant& ordem, double valor,
                          const QString& valorTexto) {
    DadosRecibo d;
    d.valor = valor;
    d.valorTexto = valorTexto;
    {
        auto q = s.prepare("SELECT RAZAO_SOCIAL, ENDERECO || ' ' || NUMERO, CIDADE || '-' || CEP, CIDADE, FONE, CGC, "
                           "INSCRICAO_ESTADUAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E");
        q->bind("E", empresa);
        q->execute();
        if (q->next()) {
            // Filled by position, so this list must keep the order of the SELECT columns. The city
            // is read twice, joined with the postal code for the heading and alone for the line
            // with the date.
            QString* campos[] = {&d.empresa, &d.filial, &d.endereco, &d.cidade, &d.fone, &d.cgc, &d.inscricao};
            for (int i = 0; i < 7; ++i) *campos[i] = q->value(i).toString().trimmed();
        }
    }
    // The outer joins keep the order's row even when its owner, property or postal code is
    // missing; only the related fields are then blank. The property's CNPJ is preferred to the
    // owner's own number, and the date arrives as text already, so its format does not depend on
    // the program's locale.
    auto q = s.prepare(
        "SELECT P.NOME, PR.INSCRICAO_ESTADUAL, CI.UF, PR.DESCRICAO, CI.NOME, NVL(PR.CNPJ_PROPRIEDADE, P.CPF_CNPJ), "
        "       TO_CHAR(C.DATA_EMISSAO, 'DD/MM/YYYY') "
        "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C "
        "  LEFT JOIN KARVO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO "
        "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
        "  LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP "
        "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE "
        " WHERE C.ID_ORDEM_COMPRA_GADO = :O");
    q->bind("O", ordem);
    q->execute();
    if (q->next()) {
        // Also by position: seven targets for the seven columns above, so a column added or moved
        // there has to be matched here.
        QString* campos[] = {&d.pecuarista, &d.inscricaoPecuarista, &d.uf,     &d.propriedade,
                             &d.cidadePecuarista, &d.cpfCnpj,           &d.emissao};
        for (int i = 0; i < 7; ++i) *campos[i] = q->value(i).toString().trimmed();
    }
    return d;
}

void ImprimeReciboAdiantamento(const QVariant& empresa, const QVariant& ordem, double valor, const QString& valorTexto) {
    // The data is read before the report is built, so a failing query throws before any preview
    // opens. The report is a local object and lasts through the preview call, which its hooks
    // require.
    TF_RAdiantamentoRecibo recibo(
        LeDadosRecibo(*DataModule_Library->Database1->Handle(), empresa, ordem, valor, valorTexto));
    PreviewRelatorio(*recibo.QuickRep);
}
