/*
 * Turns one account and its collection documents, held as name-to-value maps, into printed slips.
 * ImprimeBoletosSemPreview copies the named properties of each document into a fresh TgbTitulo and
 * prints it. When the account asks for the personalised receipt, it also hangs ReciboPersonalizado
 * on the slip as a page hook, which swaps the area above the cut for lines of the bank's HTML. The
 * properties must therefore be complete before printing starts, since names are looked up only
 * then and a missing one reads as empty or zero.
 */
#include "receivables/slips_engine/cobrebemx.h"

#include "receivables/slips/gb_titulo.h"

#include <report/page.h>

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace receivables::slips {

namespace {

// Accepts day/month/year text only, so "05/03/2024" becomes 5 March at midnight, while an absent
// property or other text gives a null date instead of a wrong one.
QDateTime data(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QDateTime(d, QTime()) : QDateTime();
}

// The payer's receipt lies above the cut, at 100 mm.
constexpr double kCorte = 100;

}  // namespace

// Edits the first page in place, so the layout must already hold at least one page.
void ReciboPersonalizado(report::Layout& pagina, const QString& html) {
    auto& itens = pagina.pages.front().items;
    // Clears the receipt area but keeps the cut marks. The 0.01 mm tolerance spares an item meant
    // to sit exactly on the cut whose top was computed as, say, 99.995.
    itens.erase(std::remove_if(itens.begin(), itens.end(),
                               [](const report::PageItem& i) {
                                   return i.rect.top() < kCorte - 0.01 && !i.element.startsWith(QLatin1String("Corte"));
                               }),
                itens.end());
    // Laid out on a 300 dpi device, so that pixels convert to millimetres exactly.
    constexpr double dpi = 300, mm = 25.4 / dpi;
    QImage dispositivo(1, 1, QImage::Format_Mono);
    dispositivo.setDotsPerMeterX(int(dpi / 0.0254));
    dispositivo.setDotsPerMeterY(int(dpi / 0.0254));
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&dispositivo);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8);
    doc.setDefaultFont(base);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // The layout works in pixels of the 300 dpi device: one pixel is 25.4 / 300 = 0.0847 mm, so a
    // 190 mm line is about 2244 pixels wide.
    doc.setTextWidth(190 / mm);
    const double x0 = 10, y0 = 10;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF bloco = doc.documentLayout()->blockBoundingRect(b);
        const QTextLayout* layout = b.layout();
        if (!layout) continue;
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine linha = layout->lineAt(n);
            const QString texto = b.text().mid(linha.textStart(), linha.textLength()).trimmed();
            if (texto.isEmpty()) continue;
            const QRectF r = linha.naturalTextRect().translated(bloco.topLeft());
            const QRectF emMm(x0 + r.x() * mm, y0 + r.y() * mm, r.width() * mm + 1, r.height() * mm);
            // Leaves the whole function, so later lines are dropped too. A line at pixel 1040 and
            // 40 pixels high runs from 98.05 to 101.44 mm, past the 99 mm limit.
            if (emMm.bottom() > kCorte - 1) return;  // what does not fit above the cut is not printed
            QFont f = b.charFormat().font();
            const QTextFragment primeiro = b.begin().fragment();
            // The first fragment sets the font of its whole block, so a bold word further on is
            // not kept. A font sized in pixels reports a point size of -1 and falls back to 8
            // points.
            if (primeiro.isValid()) f = primeiro.charFormat().font();
            f.setFamily(base.family());
            if (f.pointSizeF() <= 0) f.setPointSizeF(base.pointSizeF());
            pagina.fonts.push_back(f);
            report::PageItem i;
            i.kind = report::PageItem::Kind::Text;
            i.rect = emMm;
            i.text = texto;
            // Items refer to fonts by index, so the font must be appended before its position is
            // taken.
            i.font = int(pagina.fonts.size()) - 1;
            i.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            i.element = QStringLiteral("ReciboPersonalizado");
            itens.push_back(i);
        }
    }
}

QStringList TCobreBemXContaCorrente::ImprimeBoletosSemPreview() {
    QStringList impressos;
    for (const QVariantMap& d : DocumentosCobranca) {
        TgbTitulo b;
        b.Cedente.ContaBancaria.Banco.Codigo = CodigoBanco;
        const QString agencia = Propriedades.value(QStringLiteral("CodigoAgencia")).toString();
        // "1234-5" splits into "1234" and "5"; without a dash the digit stays empty.
        b.Cedente.ContaBancaria.CodigoAgencia = agencia.section(QLatin1Char('-'), 0, 0);
        b.Cedente.ContaBancaria.DigitoAgencia = agencia.section(QLatin1Char('-'), 1);
        const QString conta = Propriedades.value(QStringLiteral("NumeroContaCorrente")).toString();
        b.Cedente.ContaBancaria.NumeroConta = conta.section(QLatin1Char('-'), 0, 0);
        b.Cedente.ContaBancaria.DigitoConta = conta.section(QLatin1Char('-'), 1);
        b.Cedente.CodigoCedente = Propriedades.value(QStringLiteral("CodigoCedente")).toString();
        b.Cedente.Nome = Propriedades.value(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome"))
                             .toString();
        b.NossoNumero = d.value(QStringLiteral("NossoNumero")).toString();
        b.NumeroDocumento = d.value(QStringLiteral("NumeroDocumento")).toString();
        b.Sacado.Nome = d.value(QStringLiteral("NomeSacado")).toString();
        // The presence of the key, not its value, decides between company and person.
        const bool juridica = d.contains(QStringLiteral("CNPJSacado"));
        b.Sacado.TipoInscricao = juridica ? tiPessoaJuridica : tiPessoaFisica;
        b.Sacado.NumeroCPFCGC = d.value(juridica ? QStringLiteral("CNPJSacado") : QStringLiteral("CPFSacado")).toString();
        b.Sacado.Endereco.Rua = d.value(QStringLiteral("EnderecoSacado")).toString();
        b.Sacado.Endereco.Bairro = d.value(QStringLiteral("BairroSacado")).toString();
        b.Sacado.Endereco.Cidade = d.value(QStringLiteral("CidadeSacado")).toString();
        b.Sacado.Endereco.Estado = d.value(QStringLiteral("EstadoSacado")).toString();
        b.Sacado.Endereco.CEP = d.value(QStringLiteral("CepSacado")).toString();
        b.DataDocumento = data(d.value(QStringLiteral("DataDocumento")));
        b.DataVencimento = data(d.value(QStringLiteral("DataVencimento")));
        b.DataProcessamento = data(d.value(QStringLiteral("DataProcessamento")));
        b.ValorDocumento = d.value(QStringLiteral("ValorDocumento")).toDouble();
        b.ValorDesconto = d.value(QStringLiteral("ValorDesconto")).toDouble();
        const QString instrucoes = d.value(QStringLiteral("InstrucoesCaixa")).toString();
        if (!instrucoes.isEmpty()) b.Instrucoes << instrucoes;
        const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
        if (Propriedades.value(impresso + QStringLiteral("LayoutBoleto")).toString() ==
            QLatin1String("PadraoReciboPersonalizado")) {
            const QString html = Propriedades.value(impresso + QStringLiteral("HTMLReciboPersonalizado")).toString();
            // The HTML is captured by value because the hook runs inside Imprimir, after this
            // block's local string is gone.
            b.AjustaPagina = [html](report::Layout& l) { ReciboPersonalizado(l, html); };
        }
        impressos << b.Imprimir();
    }
    return impressos;
}

}  // namespace receivables::slips
