// What the four financial documents show, copy by copy, and the texts each
// band computes for its payment line.
#include "billing/documents/r_faturamento_entrada.h"

#include "billing/real_settlement/dia_extenso.h"
#include "framework/routines/extenso.h"
#include "packages/karvo/extenso.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QLocale>

#include <cmath>

namespace {

// NULL counts as 0, so an empty amount prints as 0,00.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Whole cents let amounts be compared exactly: 0.1 + 0.2 and 0.3 differ as doubles, but both give
// 30 here.
qint64 centavos(double v) { return std::llround(v * 100.0); }

// A closed or empty query, or a field it lacks, gives an empty text, so the document prints a
// blank instead of failing. A misspelt field name shows up in the same silent way.
QString campo(TQuery* q, const char* nome) {
    if (!q->Active() || q->IsEmpty()) return {};
    TField* f = q->FindField(nome);
    return f ? f->AsString() : QString();
}

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Paraguayan tax numbers: the digits, a dash before the check digit.
QString rucParaguai(const QString& numero) {
    QString d;
    for (QChar c : numero)
        if (c.isDigit()) d += c;
    // A number without any digit is returned as it came.
    if (d.isEmpty()) return numero;
    // Shorter numbers are filled with zeros to nine digits and longer ones keep all theirs:
    // "1234567-8" becomes 012345678 and then 01234567-8.
    d = d.rightJustified(9, u'0');
    return d.left(d.size() - 1) + u'-' + d.right(1);
}

// Looks the element up by name in the whole document, not just in this band, which lets a detail
// handler fill the summary too. An unknown name is ignored, so an element renamed in
// montaRelatorios must be renamed in its BeforePrint handler as well.
void poe(report::Band& b, const QString& nome, const QString& t) {
    if (report::Element* e = b.document().find(nome)) e->text = t;
}

report::Element& rotulo(report::Band& d, const QString& nome, const QRectF& r, const QString& t = {}) {
    return d.addLabel(nome, r, t);
}

// A label that breaks its text over several lines. The element is returned so that the caller can
// set font, alignment or stretch.
report::Element& memo(report::Band& d, const QString& nome, const QRectF& r, const QString& t = {}) {
    report::Element& m = d.addMemo(nome, r, t);
    m.wordWrap = true;
    return m;
}

// The frame of one copy: "1ª Via", or "2ª Via" and "Cópia", and the title.
void via(report::Band& d, const QString& s, double y, double altura, const QString& titulo) {
    // The suffix "1" or "2" goes on the end of each element name of a copy. The handlers rebuild
    // the same names to fill both copies.
    d.addShape("ppShape" + s, QRectF(0, y, 197, altura));
    rotulo(d, "ppLabelVia" + s, QRectF(3, y + 2, 30, 5), s == "1" ? QString::fromUtf8("1ª Via") : QString::fromUtf8("2ª Via"));
    rotulo(d, "ppLabelCopia" + s, QRectF(3, y + 7, 30, 5), s == "2" ? QString::fromUtf8("Cópia") : QString());
    report::Element& t = rotulo(d, "ppLabelTitulo" + s, QRectF(40, y + 3, 117, 8), titulo);
    t.font.setPointSize(13);
    t.font.setBold(true);
    t.alignment = Qt::AlignHCenter | Qt::AlignTop;
}

// The image stays empty until carregaLogo fills it. The four lines start at y + 13 and step by
// 5.5, so the last ends at y + 34.5, above the due date row that cabecaComEmpresa puts at y + 38.
void blocoEmpresa(report::Band& d, const QString& s, double y) {
    d.addImage("ppImageLogo" + s, QRectF(3, y + 13, 30, 22)).imageMode = report::ImageMode::KeepAspect;
    const char* const linhas[] = {"ppLabelEmpresa", "ppLabelFilial", "ppLabelInscricao", "ppLabelFone"};
    for (int i = 0; i < 4; ++i) rotulo(d, linhas[i] + s, QRectF(36, y + 13 + i * 5.5, 158, 5));
}

// Another caption replaces "Vencimento" where the row does not show a due date, as on the receipt.
// The amount is aligned to the right so that its digits end at the frame side.
void vencimentoValor(report::Band& d, const QString& s, double y, const QString& legendaValor = {}) {
    rotulo(d, "ppLabelVencimento" + s, QRectF(3, y, 22, 5), legendaValor.isEmpty() ? "Vencimento" : legendaValor);
    rotulo(d, "ppTextVencimento" + s, QRectF(26, y, 100, 5));
    rotulo(d, "ppLabelSifrao" + s, QRectF(136, y, 14, 5)).alignment = Qt::AlignRight | Qt::AlignTop;
    report::Element& v = rotulo(d, "ppTextValor" + s, QRectF(151, y, 42, 5));
    v.alignment = Qt::AlignRight | Qt::AlignTop;
    v.font.setBold(true);
}

// The name is centred under the line; its text comes from the BeforePrint handler.
void assinatura(report::Band& d, const QString& s, double y) {
    d.addLine("ppLineAssinatura" + s, QRectF(110, y, 84, 1));
    rotulo(d, "ppLabelAssinatura" + s, QRectF(110, y + 1, 84, 5)).alignment = Qt::AlignHCenter | Qt::AlignTop;
}

// The head of a copy with the company block: frame, title, company, due
// date (or another caption) with the amount, and the text of the document.
void cabecaComEmpresa(report::Band& d, const QString& s, double y, double altura, const QString& titulo,
                      double alturaTexto, const QString& legendaValor = {}) {
    // The text starts at y + 46, so whatever a caller adds must lie below y + 46 + alturaTexto. A
    // height of 40 ends at y + 86, and the notes go on at y + 88 or y + 90; the receipt's 34 ends
    // at y + 80 and goes on at y + 81.
    via(d, s, y, altura, titulo);
    blocoEmpresa(d, s, y);
    vencimentoValor(d, s, y + 38, legendaValor);
    memo(d, "ppMemoTexto" + s, QRectF(3, y + 46, 191, alturaTexto));
}

void documento(report::Document& r, const QString& titulo, const QString& banda) {
    r.title = titulo;
    r.defaultFont = QFont("DejaVu Sans", 9);
    r.page.leftMargin = r.page.topMargin = r.page.rightMargin = r.page.bottomMargin = 6.35;
    r.detail().name = banda;
    // High enough for both copies: the second starts at 142 and is 138 high, so it ends at 280.
    r.detail().height = 284;
}

// "Valor" of a line as the documents write it.
QString valorTexto(double v) { return dinheiro(v); }

}  // namespace

// Builds the elements and hooks up the handlers, without any data. The texts are set for each
// payment line in the BeforePrint methods, which find the elements by the names given here. The
// handlers capture this window, so it must outlive any printing of these reports.
void TF_RFaturamentoEntrada::montaRelatorios() {
    // Each copy is 138 high and starts 142 after the one before, which leaves a gap of 4 between
    // the frames.
    const double alt = 138, passo = 142;
    {  // promissory note
        report::Document& r = ppReportNPRelatorio;
        documento(r, QString::fromUtf8("Nota Promissória"), "ppDetailBand5");
        report::Band& d = r.detail();
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            const double y = (n - 1) * passo;
            // This note uses the frame alone: the signer is a person from Q_Entidade, so it has no
            // company block and no logo, and the due date row moves up to y + 28.
            via(d, s, y, alt, QString::fromUtf8("Nota Promissória "));
            d.addShape("ppShapeNumero" + s, QRectF(150, y + 13, 44, 11));
            rotulo(d, "ppLabelNumero" + s, QRectF(152, y + 13.5, 40, 4), QString::fromUtf8("Número"));
            rotulo(d, "ppTextNumero" + s, QRectF(152, y + 18, 40, 5)).font.setBold(true);
            vencimentoValor(d, s, y + 28);
            memo(d, "ppMemoTexto" + s, QRectF(3, y + 38, 191, 34));
            // Place and date stand on the left, then the issuer's name, tax number and address;
            // the signature line comes below them at y + 120.
            rotulo(d, "ppLabelPagavel" + s, QRectF(3, y + 76, 120, 5));
            rotulo(d, "ppLabelEmissao" + s, QRectF(3, y + 83, 120, 5));
            rotulo(d, "ppLabelEmitente" + s, QRectF(3, y + 96, 105, 5));
            rotulo(d, "ppLabelCpf" + s, QRectF(3, y + 102, 105, 5));
            memo(d, "ppLabelEndereco" + s, QRectF(3, y + 108, 105, 10));
            assinatura(d, s, y + 120);
        }
        d.beforePrint = [this](report::Band& b) { ppDetailBand5BeforePrint(b); };
    }
    {  // rural promissory note
        report::Document& r = ppReportNPRRelatorio;
        documento(r, QString::fromUtf8("Nota Promissória Rural"), "ppDetailBand1");
        report::Band& d = r.detail();
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            const double y = (n - 1) * passo;
            cabecaComEmpresa(d, s, y, alt, QString::fromUtf8("   Nota Promissória Rural "), 40);
            rotulo(d, "ppLabelEmissao" + s, QRectF(3, y + 90, 120, 5));
            // A fixed text, set here once; no handler changes it.
            memo(d, "ppMemoCobranca" + s, QRectF(3, y + 98, 100, 16),
                 QString::fromUtf8("Não tendo sido descontada ou colocada em cobrança em Banco, esta N.P.R. será "
                                   "liquidada em escritório na praça de sua emissão."));
            assinatura(d, s, y + 122);
            // Exists in both copies, but the handler fills it on the second alone.
            rotulo(d, "ppLabelChave" + s, QRectF(3, y + 130, 80, 5));
        }
        // The document's handler loads the logo, and the band's handler writes the texts of the
        // current line. Each report with a logo has its own flag, because each has image elements
        // of its own.
        r.beforePrint = [this](report::Document& doc) { carregaLogo(doc, logoNPR_); };
        d.beforePrint = [this](report::Band& b) { ppDetailBand1BeforePrint(b); };
    }
    {  // receipt
        report::Document& r = ppReportReciboRelatorio;
        documento(r, "Recibo", "ppDetailBand3");
        report::Band& d = r.detail();
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            const double y = (n - 1) * passo;
            // The receipt reuses the common head with "Valor Recebido" as caption, and its handler
            // leaves the due date text empty.
            cabecaComEmpresa(d, s, y, alt, QStringLiteral("  Recibo"), 34, "Valor Recebido");
            memo(d, "ppMemoVerdade" + s, QRectF(3, y + 81, 191, 10),
                 QString::fromUtf8("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                                   "quitação, nada mais tendo a receber. "));
            rotulo(d, "ppLabelEmissao" + s, QRectF(3, y + 93, 120, 5));
            assinatura(d, s, y + 104);
            // Name, address, town and tax number of the receiver stand under the place and date,
            // to the left of the signature.
            rotulo(d, "ppLabelNome" + s, QRectF(3, y + 108, 105, 5));
            rotulo(d, "ppLabelEndereco" + s, QRectF(3, y + 113, 105, 5));
            rotulo(d, "ppLabelCidade" + s, QRectF(3, y + 118, 105, 5));
            rotulo(d, "ppLabelCpf" + s, QRectF(3, y + 123, 105, 5));
            rotulo(d, "ppLabelChave" + s, QRectF(3, y + 130, 80, 5));
        }
        r.beforePrint = [this](report::Document& doc) { carregaLogo(doc, logoRecibo_); };
        d.beforePrint = [this](report::Band& b) { ppDetailBand3BeforePrint(b); };
    }
    {  // rural promissory note, second model; the contract on the second page
        report::Document& r = ppReportNPRModelo2;
        documento(r, QString::fromUtf8("Nota Promissória Rural"), "ppDetailBandModelo2");
        report::Band& d = r.detail();
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            const double y = (n - 1) * passo;
            cabecaComEmpresa(d, s, y, alt, QString::fromUtf8("   Nota Promissória Rural "), 40);
            // Takes the place that the fixed collection text has in the first model; its text
            // comes from OBSERVACAO_NPR.
            memo(d, "ppMemoObservacao" + s, QRectF(3, y + 88, 191, 12));
            rotulo(d, "ppLabelEmissao" + s, QRectF(3, y + 103, 120, 5));
            assinatura(d, s, y + 122);
            rotulo(d, "ppLabelChave" + s, QRectF(3, y + 130, 80, 5));
        }
        // The contract sits in the summary band, so it is printed once after the detail instead of
        // once per copy.
        report::Band& c = r.summary();
        c.name = "ppSummaryContrato";
        c.height = 250;
        c.addImage("ppImageLogoContrato", QRectF(0, 0, 30, 22)).imageMode = report::ImageMode::KeepAspect;
        report::Element& titulo = memo(c, "ppMemoTituloContrato", QRectF(60, 0, 137, 14));
        titulo.font.setBold(true);
        titulo.alignment = Qt::AlignRight | Qt::AlignTop;
        double y = 26;
        // Paragraphs; a heading is centred and bold. Heights fit the longest texts.
        const struct {
            const char* nome;
            double altura;
            bool titulo;
        } partes[] = {{"ppMemoVendedor", 14, false},      {"ppMemoOutroLado", 6, false},   {"ppMemoCompradora", 18, false},
                      {"ppMemoCapitulo1", 6, true},       {"ppMemoClausula1", 18, false},  {"ppMemoCapitulo2", 6, true},
                      {"ppMemoClausula2", 14, false},     {"ppMemoClausula3", 18, false},  {"ppMemoCapitulo3", 6, true},
                      {"ppMemoClausula4", 10, false},     {"ppMemoCapitulo4", 6, true},    {"ppMemoClausula5", 14, false},
                      {"ppMemoClausula6", 18, false},     {"ppMemoEncerramento", 14, false}};
        for (const auto& p : partes) {
            report::Element& m = memo(c, p.nome, QRectF(0, y, 197, p.altura));
            // Lets a paragraph grow beyond its planned height when the names or the lists of notes
            // and due dates are long.
            m.stretch = true;
            if (p.titulo) {
                m.font.setBold(true);
                m.alignment = Qt::AlignHCenter | Qt::AlignTop;
            } else {
                m.alignment = Qt::AlignJustify | Qt::AlignTop;
            }
            // The next paragraph starts 1.5 below the planned end of this one: the first, from 26
            // with height 14, puts the second at 41.5. A new paragraph in the table moves
            // everything after it down.
            y += p.altura + 1.5;
        }
        rotulo(c, "ppLabelLocalContrato", QRectF(60, y + 2, 137, 5)).alignment = Qt::AlignRight | Qt::AlignTop;
        y += 18;
        // Index 0 is the buyer on the left and index 1 the seller on the right; ppLabelParte0 and
        // ppLabelParte1 are filled in that order.
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? 8 : 108;
            c.addLine("ppLineParte" + QString::number(i), QRectF(x, y, 82, 1));
            rotulo(c, "ppLabelParte" + QString::number(i), QRectF(x, y + 1, 82, 5)).alignment =
                Qt::AlignHCenter | Qt::AlignTop;
            rotulo(c, "ppLabelPapel" + QString::number(i), QRectF(x, y + 6, 82, 5),
                   i == 0 ? "COMPRADORA" : "VENDEDOR")
                .alignment = Qt::AlignHCenter | Qt::AlignTop;
        }
        y += 16;
        rotulo(c, "ppLabelTestemunhas", QRectF(0, y, 60, 5), "Testemunhas:");
        y += 12;
        // The witness fields have just their captions, to be completed by hand on paper.
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? 8 : 108;
            const QString s = QString::number(i);
            c.addLine("ppLineTestemunha" + s, QRectF(x, y, 82, 1));
            rotulo(c, "ppLabelTestemunhaNome" + s, QRectF(x, y + 1, 82, 5), "Nome:");
            rotulo(c, "ppLabelTestemunhaCpf" + s, QRectF(x, y + 6, 82, 5), "CPF:");
            rotulo(c, "ppLabelTestemunhaRg" + s, QRectF(x, y + 11, 82, 5), "RG:");
        }
        r.beforePrint = [this](report::Document& doc) { carregaLogo(doc, logoModelo2_); };
        d.beforePrint = [this](report::Band& b) { modelo2BeforePrint(b); };
    }
}

// Puts the company's logo into one document. The flag is passed by reference, so that each report
// remembers its own state.
void TF_RFaturamentoEntrada::carregaLogo(report::Document& d, bool& carregado) {
    if (carregado) return;
    // Set before the attempt, so a failed or empty logo is not read again at each print.
    carregado = true;  // once per window, also when there is no logo
    QImage logo;
    try {
        logo = LogotipoEmpresa();
    } catch (...) {
        return;  // a logo that cannot be read is left out
    }
    if (logo.isNull()) return;
    // The names cover all reports that have a logo; one without the contract image simply does not
    // find that name. Hidden images are left alone.
    for (const char* nome : {"ppImageLogo1", "ppImageLogo2", "ppImageLogoContrato"})
        if (report::Element* e = d.find(nome); e && e->visible) e->image = logo;
}

namespace {

// Both users fill it by position, so a new or moved field must be changed in empresaDe and in
// modelo2BeforePrint too. With all members being text, the compiler would not notice a swap.
struct DadosEmpresa {
    QString razao, filial, endereco, inscricao, fone, cnpj;
};

// Writes the company lines of one copy; the names are those blocoEmpresa created.
void poeEmpresa(report::Band& b, const QString& s, const DadosEmpresa& e) {
    poe(b, "ppLabelEmpresa" + s, "Empresa: " + e.razao);
    poe(b, "ppLabelFilial" + s, "Filial: " + e.filial + " - " + e.endereco);
    poe(b, "ppLabelInscricao" + s, "Inscr. Est.: " + e.inscricao);
    poe(b, "ppLabelFone" + s, "Fone/Fax: " + e.fone + "    CNPJ: " + e.cnpj);
}

}  // namespace

namespace {

// For Paraguay the tax number from CGC gets its dash before the last digit; otherwise it prints as
// stored. The phone line takes its number from FAX.
DadosEmpresa empresaDe(TQuery* q, bool paraguai) {
    const QString cgc = campo(q, "CGC");
    return {campo(q, "RAZAO_SOCIAL"), campo(q, "Filial"),  campo(q, "Endereço"),
            campo(q, "INSCRICAO_ESTADUAL"), campo(q, "FAX"), paraguai ? rucParaguai(cgc) : cgc};
}

// The amount in words as the documents print it: upper case, in brackets.
QString extensoLinha(TQuery* q, bool paraguai) {
    QString t;
    // The Paraguayan words come ready from the query, in VALOR_TOTAL_EXTENSO. Otherwise they are
    // computed from VALOR, so there they follow the figure printed beside them.
    if (paraguai) {
        t = campo(q, "VALOR_TOTAL_EXTENSO");
    } else {
        TExtenso e;
        t = e.Extenso(num(q->FieldByName("VALOR")->Value()));
    }
    return "(" + t.toUpper() + ")";
}

}  // namespace

// Fills both copies of the promissory note for the current payment line. FieldByName is used for
// VALOR, so the query must be open and contain that field.
void TF_RFaturamentoEntrada::ppDetailBand5BeforePrint(report::Band& b) {
    TQuery* q = Q_AcertoFormaPagamento;
    // The day is written in words and the month and year come ready from the query. A missing day
    // turns into 0 before the conversion.
    const QString dia = DiaExtenso(campo(q, "Dia").toInt()) + " dia(s) do mes de " + campo(q, "Mes Ano Vencimento");
    TExtenso e;  // this note always writes the amount in Portuguese words
    const QString quantia = "(" + e.Extenso(num(q->FieldByName("VALOR")->Value())).toUpper() + ")";
    const QString cidade = campo(Q_Empresa, "CIDADE");
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        // The number box carries this fixed text instead of a number.
        poe(b, "ppTextNumero" + s, QString::fromUtf8("Não Negociável"));
        poe(b, "ppTextVencimento" + s, campo(q, "Vencimento"));
        poe(b, "ppLabelSifrao" + s, campo(q, "SIFRAO"));
        poe(b, "ppTextValor" + s, valorTexto(num(q->FieldByName("VALOR")->Value())));
        poe(b, "ppMemoTexto" + s,
            "Aos " + dia + QString::fromUtf8(" pagarei por esta única via de NOTA PROMISSÓRIA a ") + campo(q, "NOME") +
                QString::fromUtf8(" CNPJ/CPF Nº ") + campo(q, "CPF_CNPJ") +
                QString::fromUtf8(" ou à sua ordem, a quantia de ") + quantia +
                QString::fromUtf8(" em moeda corrente deste País."));
        poe(b, "ppLabelPagavel" + s, QString::fromUtf8("Pagável em ") + cidade);
        poe(b, "ppLabelEmissao" + s, cidade + ", " + campo(q, "Emissão"));
        // The signer is the entity held by Q_Entidade, not the company. While that query is closed
        // or empty, campo gives blanks and the note prints without name, tax number and address.
        poe(b, "ppLabelEmitente" + s, "Emitente: " + campo(Q_Entidade, "NOME"));
        poe(b, "ppLabelCpf" + s, "CPF/CNPJ: " + campo(Q_Entidade, "CPF_CNPJ"));
        poe(b, "ppLabelEndereco" + s, QString::fromUtf8("Endereço: ") + campo(Q_Entidade, "ENDERECO"));
        poe(b, "ppLabelAssinatura" + s, campo(Q_Entidade, "NOME"));
    }
}

// Fills both copies of the rural note, in which the company is the debtor and signs, so the
// signature shows its RAZAO_SOCIAL.
void TF_RFaturamentoEntrada::ppDetailBand1BeforePrint(report::Band& b) {
    TQuery* q = Q_AcertoFormaPagamento;
    // Paraguay changes the wording before the month, the source of the amount in words and the
    // form of the company's tax number; the rest of the text is the same.
    const bool py = Paraguai();
    const QString dia = DiaExtenso(campo(q, "Dia").toInt()) + (py ? " dia(s) del mes de " : " dia(s) do mes de ") +
                        campo(q, "Mes Ano Vencimento");
    const QString quantia = extensoLinha(q, py);
    const DadosEmpresa emp = empresaDe(Q_Empresa, py);
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        poeEmpresa(b, s, emp);
        poe(b, "ppTextVencimento" + s, campo(q, "Vencimento"));
        poe(b, "ppLabelSifrao" + s, campo(q, "SIFRAO"));
        poe(b, "ppTextValor" + s, valorTexto(num(q->FieldByName("VALOR")->Value())));
        // The copies differ by the dash before "a quantia" on the first. The heads are followed by
        // grupoNPR_, which has to be set before printing.
        poe(b, "ppMemoTexto" + s,
            "Aos " + dia + QString::fromUtf8(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") + campo(q, "NOME") +
                QString::fromUtf8(" CNPJ/CPF Nº ") + campo(q, "CPF_CNPJ") + QString::fromUtf8(" ou à sua ordem na praça de ") +
                campo(Q_Empresa, "CIDADE_UF") + (s == "1" ? " - a quantia de " : " a quantia de ") + quantia +
                " pelo valor da compra que lhe fizemos de " + campo(q, "CABECAS") + " " + grupoNPR_ +
                QString::fromUtf8(" Fatura Nº(s) ") + campo(q, "NOTA_ENTRADA"));
        poe(b, "ppLabelEmissao" + s, campo(Q_Empresa, "CIDADE") + ", " + campo(q, "Emissão"));
        poe(b, "ppLabelAssinatura" + s, emp.razao);
        // The key identifies the payable title on the second copy; on the first the text is
        // emptied explicitly.
        poe(b, "ppLabelChave" + s, s == "2" ? "Chave: " + campo(q, "SEQUENCIAL_TITULO_PAGAR") : QString());
    }
}

// Says whether the line pays the total, a part or the balance of the note. It relies on `valor`
// already including the current line, so ppDetailBand3BeforePrint has to add the amount before
// calling it.
QString TF_RFaturamentoEntrada::textoReferencia(int viaN) const {
    TQuery* q = Q_AcertoFormaPagamento;
    // The number of payment lines; a closed or empty count gives 0. With 0 or 1 the text stays
    // "total".
    const int n = Q_ContaFormaPagamento->Active() && !Q_ContaFormaPagamento->IsEmpty()
                      ? Q_ContaFormaPagamento->FieldByName("QUANTIDADE")->AsInteger()
                      : 0;
    // L is the net value and S the sum of the lines printed so far, both in cents so that the
    // comparisons are exact.
    const qint64 L = centavos(num(q->FieldByName("VALOR_LIQUIDO")->Value()));
    const qint64 S = centavos(valor);
    // One line is always the "total" text: when neither its net value nor its
    // note's value matches, no case of the table applies and "total" stands.
    enum { Total, Parcial, Saldo } caso = Total;
    if (viaN == 1) {
        // With a net value of 1000.00 paid as 400.00 and 600.00, the first line has S = 40000
        // against L = 100000 and is "parcial". The second reaches 100000 and is "saldo".
        if (n > 1) caso = L > S ? Parcial : Saldo;
    } else if (n > 1) {
        // The second copy tests for equality, so the balance is the line at which the sum meets
        // the net value exactly. In the example above both copies come out alike.
        caso = L != S ? Parcial : Saldo;
    }
    const QDate emissao = q->FieldByName("EMISSAO NOTA ENTRADA")->AsDateTime().date();
    // The number goes through qlonglong to print without decimals, followed by the issue date, as
    // in "1234 de 05/03/2024".
    const QString nota = QString::number(qlonglong(num(q->FieldByName("NOTA_ENTRADA")->Value()))) + " de " +
                         emissao.toString("dd/MM/yyyy");
    if (Paraguai()) {
        // The row is the copy and the column the enum value, so the texts must stay in the order
        // Total, Parcial, Saldo. viaN has to be 1 or 2, as it indexes the table directly.
        static const char* const textos[2][3] = {
            {"total liquido de la factura  ", "parcial do total líquido de la factura   ",
             "saldo do total líquido de la factura  "},
            {"total líquido de la factura  ", "parcial do total líquido de la factura  ",
             "saldo do total líquido de la factura  "}};
        return QString::fromUtf8(textos[viaN - 1][caso]) + nota;
    }
    // The && binds before the ||. With utiliza_nfe 0 the result is "NFF"; with 1 it is "NFF" for
    // tipo_ambiente 2 and "NFe" otherwise.
    const QString k = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2) ? "NFF" : "NFe";
    static const char* const textos[] = {"total líquido da ", "parcial do total líquido da ", "saldo do total líquido da "};
    return QString::fromUtf8(textos[caso]) + k + " " + nota;
}

// Fills both copies of the receipt and carries the running sum from one payment line to the next.
void TF_RFaturamentoEntrada::ppDetailBand3BeforePrint(report::Band& b) {
    TQuery* q = Q_AcertoFormaPagamento;
    const bool py = Paraguai();
    const double v = num(q->FieldByName("VALOR")->Value());
    // Stands before the loop because textoReferencia compares this sum for both copies; adding it
    // inside would count the line twice. The sum has to be 0 when the first line prints, and the
    // lines have to print in their order, for "parcial" and "saldo" to fall on the right ones.
    valor += v;  // once per line, whatever the copies
    const QString quantia = extensoLinha(q, py);
    const DadosEmpresa emp = empresaDe(Q_Empresa, py);
    // Paraguayan registrations are written like the tax number there, with a dash before the last
    // digit.
    const QString rg = py ? rucParaguai(campo(q, "RG_INSCRICAO")) : campo(q, "RG_INSCRICAO");
    for (int n = 1; n <= 2; ++n) {
        const QString s = QString::number(n);
        poeEmpresa(b, s, emp);
        // The caption of this row reads "Valor Recebido", so no due date is shown next to it.
        poe(b, "ppTextVencimento" + s, QString());
        poe(b, "ppLabelSifrao" + s, campo(q, "SIFRAO"));
        poe(b, "ppTextValor" + s, valorTexto(v));
        // The same amount appears in figures and in words, and textoReferencia(n) adds what it
        // pays with the wording of this copy.
        poe(b, "ppMemoTexto" + s,
            "DECLARO, para os devidos fins de direito, ter recebido da firma " + emp.razao +
                QString::fromUtf8(" a importância líquida de ") + campo(q, "SIFRAO") + " " + valorTexto(v) + " " +
                quantia + " referente ao pagamento de " + textoReferencia(n) +
                QString::fromUtf8(" relativo ao negócio de compra de gado de ") + campo(q, "NOME") +
                QString::fromUtf8(" .E.Nº ") + rg + " UF " + campo(q, "UF"));
        poe(b, "ppLabelEmissao" + s, campo(Q_Empresa, "CIDADE") + " ," + campo(q, "Emissão"));
        poe(b, "ppLabelAssinatura" + s, "Assinatura");
        poe(b, "ppLabelNome" + s, "Nome: " + campo(q, "NOME"));
        poe(b, "ppLabelEndereco" + s, QString::fromUtf8("Endereço: ") + campo(q, "ENDERECO"));
        poe(b, "ppLabelCidade" + s, "Cidade: " + campo(q, "CIDADE"));
        poe(b, "ppLabelCpf" + s, "CPF/CNPJ: " + campo(q, "CPF_CNPJ"));
        poe(b, "ppLabelChave" + s, n == 2 ? "Chave: " + campo(q, "SEQUENCIAL_TITULO_PAGAR") : QString());
    }
}

// Takes the title's data from Q_Recibo and the purchase data, such as heads and note number, from
// the payment lines. It fills both copies and also the contract in the summary, which is printed
// later from the same document.
void TF_RFaturamentoEntrada::modelo2BeforePrint(report::Band& b) {
    TQuery* r = Q_Recibo;
    TQuery* q = Q_AcertoFormaPagamento;  // its current (first) line
    // The two statements for the contract run on the session of Q_Recibo.
    hostdb::Session& sessao = r->session();
    // The company comes from the title query here, not from Q_Empresa, and its tax number is
    // printed as stored. The values must follow the field order of DadosEmpresa.
    const DadosEmpresa emp{campo(r, "RAZAO_SOCIAL_EMPRESA"), campo(r, "FILIAL_EMPRESA"), campo(r, "ENDERECO_EMPRESA"),
                      campo(r, "INSCRICAO_ESTADUAL_EMPRESA"), campo(r, "FONE_EMPRESA"), campo(r, "CGC_EMPRESA")};
    // This is the DiaExtenso of billing::real, not the one the other notes call. The month is
    // trimmed because blank padding would leave a gap before " de ".
    const QString vencimentoExtenso = billing::real::DiaExtenso(campo(r, "DIA_VENCIMENTO").toInt()) +
                                      QString::fromUtf8(" dia(s) do mês de ") + campo(r, "MES_VENCIMENTO").trimmed() +
                                      " de " + campo(r, "ANO_VENCIMENTO");
    // The heads in words, without the currency.
    const double cabecas = num(q->Active() && !q->IsEmpty() ? q->FieldByName("CABECAS")->Value() : QVariant());
    // Extenso writes amounts of money, so the currency word has to go: "vinte reais" becomes
    // "vinte". The text is put in lower case first because remove() is case sensitive, and
    // simplified() clears the spaces left behind.
    QString palavras = TExtenso().Extenso(cabecas).toLower();
    palavras.remove(QStringLiteral("reais")).remove(QStringLiteral("real"));
    palavras = palavras.simplified();
    // For 20 heads this gives "20 (vinte) ". The final space separates it from grupoModelo2_,
    // which follows directly in the text.
    const QString cabecasNpr = QString::number(qlonglong(cabecas)) + " (" + palavras + ") ";
    for (int n = 1; n <= 2; ++n) {
        const QString s = QString::number(n);
        poeEmpresa(b, s, emp);
        poe(b, "ppTextVencimento" + s, campo(r, "Vencimento"));
        poe(b, "ppLabelSifrao" + s, "R$");
        // An empty title query prints 0,00, as FieldByName is then not asked for a value.
        poe(b, "ppTextValor" + s, valorTexto(num(r->IsEmpty() ? QVariant() : r->FieldByName("VALOR")->Value())));
        // The opening bracket before the town is closed in the part that follows, which differs by
        // copy, so both parts must be changed together. The amount in words comes ready from
        // VALOR_EXTENSO.
        poe(b, "ppMemoTexto" + s,
            "Aos " + vencimentoExtenso + QString::fromUtf8(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") +
                campo(r, "RAZAO_SOCIAL_FORNECEDOR") + QString::fromUtf8(" CNPJ/CPF Nº ") + campo(r, "CPF_CNPJ") +
                QString::fromUtf8(" na praça de (") + campo(r, "CIDADE_UF_EMPRESA") +
                (n == 1 ? ")- a quantia de " : ") a quantia de ") + campo(r, "VALOR_EXTENSO") +
                " pelo valor da compra que lhe fizemos de " + cabecasNpr + grupoModelo2_ +
                QString::fromUtf8(" conforme Nota(s) Fiscal(is) Fatura Nº(s) ") + campo(q, "NOTA_ENTRADA"));
        poe(b, "ppMemoObservacao" + s, campo(r, "OBSERVACAO_NPR"));
        poe(b, "ppLabelEmissao" + s, campo(r, "CIDADE_EMPRESA") + ", " + campo(r, "Emissão"));
        poe(b, "ppLabelAssinatura" + s, emp.razao);
        poe(b, "ppLabelChave" + s, n == 2 ? "Chave: " + campo(r, "SEQUENCIAL_TITULO_PAGAR") : QString());
    }

    // The contract: "line" fields from the first payment line, the others from the title.
    QStringList notas, vencimentos;
    if (q->Active() && !q->IsEmpty()) {
        // The contract names the notes typed for the settlement of the current line, not just that
        // line's own note.
        auto st = sessao.prepare(
            "SELECT /*3416*/ Y.NOTA_ENTRADA, TO_CHAR(Y.DATA_EMISSAO, 'DD/MM/YYYY')\n"
            "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X, KARVO_MAT.NOTA_ENTRADA Y\n"
            " WHERE X.ID_ACERTO = :A AND Y.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
            " ORDER BY Y.NOTA_ENTRADA");
        st->bind("A", q->FieldByName("ID_ACERTO")->Value());
        st->execute();
        while (st->next()) {
            const QString nota = st->value(0).toString() + " emitida em: " + st->value(1).toString();
            // Compared as finished text: the same number with the same date appears once, while
            // the same number with another date is listed again.
            if (!notas.contains(nota)) notas << nota;
        }
        // The due dates are those of the titles of the line's own entry note, earliest first. MON
        // prints the month's abbreviation in the language of the database session.
        auto tv = sessao.prepare(
            "SELECT /*3416*/ TO_CHAR(Z.DATA_VENCIMENTO, 'DD/MON/YYYY'), Z.VALOR FROM KARVO_FIN.TITULO_PAGAR Z\n"
            " WHERE Z.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY Z.DATA_VENCIMENTO, Z.SEQUENCIAL_TITULO_PAGAR");
        tv->bind("N", q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        tv->execute();
        while (tv->next()) vencimentos << tv->value(0).toString() + " - " + dinheiro(num(tv->value(1)));
    }
    // Kept in variables because the clauses, the place line and the signatures use the same names
    // and town.
    const QString fornecedor = campo(r, "RAZAO_SOCIAL_FORNECEDOR"), empresa = emp.razao;
    const QString cidade = campo(r, "CIDADE_EMPRESA"), uf = campo(r, "UF_EMPRESA");
    // From here on the elements belong to the summary band. They can be set from the detail
    // handler because poe searches the whole document.
    poe(b, "ppMemoTituloContrato",
        "INSTRUMENTO PARTICULAR DE COMPRA E VENDA DE BOVINOS PARA ABATE, QUE ENTRE SI FIRMAM " + empresa + " E,");
    // The seller's name and tax number come from the title, the state registration and address
    // from the payment line. The two queries must therefore stand on the same settlement.
    poe(b, "ppMemoVendedor",
        fornecedor + QString::fromUtf8(", brasileiro, pecuarista, inscrição estadual nº ") + campo(q, "RG_INSCRICAO") +
            QString::fromUtf8(", inscrito no CPF/CNPJ nº ") + campo(r, "CPF_CNPJ") + ", residente e domiciliado " +
            campo(q, "ENDERECO") + ", doravante denominado VENDEDOR.");
    poe(b, "ppMemoOutroLado", "E, de outro lado,");
    poe(b, "ppMemoCompradora",
        empresa + QString::fromUtf8(", pessoa jurídica de direito privado, com inscrição no CNPJ sob o n° ") +
            emp.cnpj + QString::fromUtf8(", estabelecido à ") + emp.filial + " na cidade de " + cidade +
            ", Estado de " + uf +
            " neste ato representado por meio de seu representante legal na forma de seu contrato social, doravante "
            "denominada COMPRADORA.");
    poe(b, "ppMemoCapitulo1", QString::fromUtf8("CAPÍTULO I - DO OBJETO"));
    // Uses the same number of heads and the same words as the note above, so that both papers
    // agree.
    poe(b, "ppMemoClausula1",
        QString::fromUtf8("Cláusula 1ª: O presente contrato tem como objeto a compra e venda de ") +
            QString::number(qlonglong(cabecas)) + " (" + palavras +
            QString::fromUtf8(") cabeças de gado bovino de propriedade do VENDEDOR, devidamente vacinados e livres de "
                              "doenças, conforme documento assinado por veterinário, anexo a este instrumento."));
    poe(b, "ppMemoCapitulo2", "CAPÍTULO II - DO PREÇO E FORMA DE PAGAMENTO");
    // Figure and words come from two fields of Q_Recibo, VALOR_VENCIMENTOS and
    // VALOR_CONTRATO_EXTENSO. Nothing here compares them, so a change to one in the query needs
    // the same change to the other.
    poe(b, "ppMemoClausula2",
        QString::fromUtf8("Cláusula 2ª: O preço desta compra e venda é R$ ") +
            dinheiro(num(r->IsEmpty() ? QVariant() : r->FieldByName("VALOR_VENCIMENTOS")->Value())) + " (" +
            campo(r, "VALOR_CONTRATO_EXTENSO") + QString::fromUtf8("), representada pela nota fiscal fatura n° ") +
            notas.join(", ") + ", que a COMPRADORA se obriga a pagar ao VENDEDOR.");
    // Account, branch and bank are the supplier's, as the title query gives them; a missing one
    // leaves a blank in the sentence.
    poe(b, "ppMemoClausula3",
        QString::fromUtf8("Cláusula 3ª: O pagamento será através de emissão de Nota Promissória Rural em que a "
                          "COMPRADORA se obriga a pagar ao VENDEDOR, vinculada à Transferência Eletrônica Disponível - "
                          "TED, a favor da conta corrente nº ") +
            campo(r, "CONTA_CORRENTE_FORNECEDOR") + QString::fromUtf8(", agência nº ") + campo(r, "CODIGO_AGENCIA") +
            ", Banco " + campo(r, "DESCRICAO_BANCO") +
            ", de titularidade do VENDEDOR, servindo de quitação o respectivo comprovante de transferência.");
    poe(b, "ppMemoCapitulo3", QString::fromUtf8("CAPÍTULO III - DO PRAZO DO PAGAMENTO"));
    // Two titles read like "05/03/2024 - 1.500,00 / 04/04/2024 - 1.500,00", with the month written
    // as its abbreviation.
    poe(b, "ppMemoClausula4",
        QString::fromUtf8("Cláusula 4ª: O prazo de pagamento será: ") + vencimentos.join(" / ") + ".");
    poe(b, "ppMemoCapitulo4", QString::fromUtf8("CAPÍTULO IV - DAS DISPOSIÇÕES FINAIS"));
    poe(b, "ppMemoClausula5",
        QString::fromUtf8("Cláusula 5ª: É vedado a qualquer das partes, o endosso, transferência, cessão e qualquer "
                          "outra forma de circulação do título, dos direitos e obrigações decorrentes deste instrumento "
                          "sem o expresso consentimento da outra."));
    // The court named is that of the company's town and state, the same pair used for the place
    // line below.
    poe(b, "ppMemoClausula6",
        QString::fromUtf8("Cláusula 6ª: Fica eleito, de mútuo acordo, o Foro de ") + cidade + "/" + uf +
            QString::fromUtf8(", para conhecer e dirimir quaisquer dúvidas decorrentes deste contrato, com renúncia "
                              "expressa de qualquer outro, por mais privilegiado que o seja ou que venham as partes a "
                              "ter por domicílio."));
    poe(b, "ppMemoEncerramento",
        QString::fromUtf8("E por estarem assim justos e contratados, mandaram digitar o presente que lido e achado "
                          "conforme vai devidamente assinado em duas vias, para que produza os desejados efeitos "
                          "jurídicos."));
    // The issue date is the payment line's, whereas the copies of the note take theirs from the
    // title.
    poe(b, "ppLabelLocalContrato", cidade + " - " + uf + ",  " + campo(q, "Emissão"));
    // Buyer first, seller second, to match the captions COMPRADORA and VENDEDOR set in
    // montaRelatorios.
    poe(b, "ppLabelParte0", empresa);
    poe(b, "ppLabelParte1", fornecedor);
}
