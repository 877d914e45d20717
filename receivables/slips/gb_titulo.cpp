/*
 * Turns a title's data into a one-page bank slip and writes, prints or opens it as a PDF. The
 * title's fields give the bank layout, the layout gives the bar code, and both feed the page,
 * drawn as items in millimetres with the payer's receipt above and the compensation slip below. A
 * single slip goes through GerarPDF; a batch is made of Preparar results handed to ImprimirLote.
 * Either way the file is reserved first, written afterwards, and removed when the writing fails.
 * The files share one temporary folder per process.
 */
#include "receivables/slips/gb_titulo.h"

#include "framework/routines/files.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/utilities.h"

#include <data/format.h>
#include <report/devices.h>
#include <report/page.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>

#include <zint.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace receivables::slips {

// The switch has no default, so a compiler that warns about unhandled enumerators points at a kind
// added later. Until it gets a case, such a kind prints as OU, like edOutros.
QString SiglaEspecie(TEspecieDocumento e) {
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataServico: return QStringLiteral("DS");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edRecibo: return QStringLiteral("RC");
    case edFatura: return QStringLiteral("FAT");
    case edOutros: break;
    }
    return QStringLiteral("OU");
}

// Codes are compared as numbers, so "001" and "1" both find bank 1. Text that is not a number
// converts to 0, which the table lacks, and falls back to "Banco " plus the trimmed code, as an
// unlisted bank does.
QString NomeBanco(const QString& codigo) {
    static const QHash<int, QString> nomes{
        {1, QStringLiteral("Banco do Brasil")}, {33, QStringLiteral("Santander")}, {104, QStringLiteral("CAIXA")},
        {237, QStringLiteral("Bradesco")},      {341, QStringLiteral("Itaú")},      {756, QStringLiteral("Sicoob")},
        {707, QStringLiteral("Daycoval")},      {224, QStringLiteral("Banco Fibra")}, {246, QStringLiteral("Banco ABC")},
        {643, QStringLiteral("Banco Pine")},    {453, QStringLiteral("Banco Rural")}, {399, QStringLiteral("HSBC")},
        {604, QStringLiteral("Banco Industrial")}, {422, QStringLiteral("Safra")}};
    const int n = codigo.trimmed().toInt();
    return nomes.value(n, QStringLiteral("Banco ") + codigo.trimmed());
}

TgbTitulo::TgbTitulo() = default;

// Nothing is cached: CodigoBarra and Pagina each build the layout anew from the current fields, so
// a field changed between two calls counts in the next one.
Leiaute TgbTitulo::LeiauteBanco() const {
    const TContaBancaria& c = Cedente.ContaBancaria;
    DadosLeiaute d;
    d.banco = c.Banco.Codigo;
    d.agencia = c.CodigoAgencia;
    d.digitoAgencia = c.DigitoAgencia;
    d.conta = c.NumeroConta;
    d.digitoConta = c.DigitoConta;
    d.carteira = Carteira;
    d.nossoNumero = NossoNumero;
    d.codigoCedente = Cedente.CodigoCedente;
    d.digitoCedente = Cedente.DigitoCodigoCedente;
    d.convenio = Cedente.CodigoConvenio;
    d.tipoContrato = c.TipoContrato;
    d.numeroContrato = c.NumeroContrato;
    d.digitoContrato = c.DigitoContrato;
    d.dataJuliana = DataJuliana;
    d.parcela = Parcela;
    d.cedente7posicoes = Cedente.Cedente7posicoes;
    d.cobrancaRegistrada = CobrancaRegistrada != 0;
    d.vencimento = DataVencimento.date();
    return MontaLeiaute(d);
}

TCodigoBarra TgbTitulo::CodigoBarra() const {
    const Leiaute l = LeiauteBanco();
    TCodigoBarra cb;
    try {
        cb.Codigo =
            MontaCodigoBarras(Cedente.ContaBancaria.Banco.Codigo, DataVencimento.date(), ValorDocumento, l.campoLivre);
    } catch (const EBoleto& e) {
        // The clerk learns which title of a batch it was.
        throw EBoleto(QString::fromUtf8("Título %1: ").arg(NumeroDocumento.trimmed()) + e.mensagem());
    }
    // The typed line is derived from the finished bar code, not from the fields again, so both
    // carry the same data.
    cb.LinhaDigitavel = MontaLinhaDigitavel(cb.Codigo);
    return cb;
}

namespace {

// The page's typefaces: labels, values, bold values, the header.
enum Fonte { fRotulo, fValor, fNegrito, fCabecalho, fLinha, fLinhaDigitavel };

QString dinheiro(double v) { return FormatFloat(QStringLiteral(",0.00"), v); }
QString data(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The digits left without punctuation decide. A company number keeps its last 14, so one stored
// with an extra leading zero still fits: 011222333444455 becomes 11.222.333/4444-55. A person's
// needs exactly 11: 11122233344 becomes 111.222.333-44. Any other length or kind comes back as
// typed, only trimmed.
QString documento(const QString& numero, TTipoInscricao tipo) {
    const QString d = SomenteNumeros(numero);
    if (tipo == tiPessoaJuridica && d.size() >= 14) {
        const QString c = d.right(14);
        return c.left(2) + '.' + c.mid(2, 3) + '.' + c.mid(5, 3) + '/' + c.mid(8, 4) + '-' + c.mid(12);
    }
    if (tipo == tiPessoaFisica && d.size() == 11)
        return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
    return numero.trimmed();
}

QString comDigito(const QString& numero, const QString& digito) {
    return digito.trimmed().isEmpty() ? numero.trimmed() : numero.trimmed() + '-' + digito.trimmed();
}

// Appends items to the last page of a layout it only refers to, so the layout must outlive it.
// Coordinates are millimetres from the page's top left corner, and items keep the order of the
// calls.
class Montador {
public:
    explicit Montador(report::Layout& l) : l_(l) {
        auto fonte = [&](double pt, bool negrito) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(pt);
            f.setBold(negrito);
            l_.fonts.push_back(f);
        };
        // These six must stay in the order of the enum Fonte, whose values index the list:
        // fCabecalho is 3 and picks the fourth, 12 points bold. An item stores only that index.
        fonte(5.5, false);
        fonte(8, false);
        fonte(8, true);
        fonte(12, true);
        fonte(10, true);
        fonte(8.5, true);
        l_.pages.emplace_back();
        l_.pages.back().size = QSizeF(210, 297);
    }
    void texto(const QString& elemento, const QRectF& r, const QString& t, Fonte f, int alinhamento = Qt::AlignLeft) {
        report::PageItem i;
        i.kind = report::PageItem::Kind::Text;
        i.rect = r;
        i.text = t;
        i.font = f;
        i.alignment = alinhamento | Qt::AlignVCenter;
        i.element = elemento;
        l_.pages.back().items.push_back(i);
    }
    void linha(double x1, double y1, double x2, double y2, double pena = 0.2, const QString& elemento = {}) {
        report::PageItem i;
        i.kind = report::PageItem::Kind::Line;
        i.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        i.penWidth = pena;
        i.element = elemento;
        l_.pages.back().items.push_back(i);
    }
    void barra(const QRectF& r) {
        report::PageItem i;
        i.kind = report::PageItem::Kind::Rectangle;
        i.rect = r;
        i.fill = Qt::black;
        i.penWidth = 0;
        i.element = QStringLiteral("CodigoBarras");
        l_.pages.back().items.push_back(i);
    }
    // A box of the slip: its caption above and its value below, with the
    // box's left and bottom rules.
    void campo(const QString& elemento, double x, double y, double w, double h, const QString& rotulo,
               const QString& valor, Fonte f = fValor, int alinhamento = Qt::AlignLeft) {
        linha(x, y + h, x + w, y + h);
        // Neighbouring boxes share their rules, so each draws only its bottom and left ones. At
        // the margin, x = 10, the left rule is left out; 10.01 leaves room for rounding.
        if (x > 10.01) linha(x, y, x, y + h);
        texto(elemento + QStringLiteral("_Rotulo"), QRectF(x + 1, y + 0.3, w - 2, 2.6), rotulo, fRotulo);
        // The value hangs from the bottom rule, not from the caption: in a box 9 high it starts at
        // 4 and ends half a millimetre above the rule.
        texto(elemento, QRectF(x + 1, y + h - 5, w - 2, 4.5), valor, f, alinhamento);
    }

    const QFont& fonte(Fonte f) const { return l_.fonts.at(size_t(f)); }

private:
    report::Layout& l_;
};

// Width of a text in millimetres at the font's point size.
double larguraMm(const QFont& fonte, const QString& texto) {
    // A one-pixel image serves as the paint device, so the measure follows its fixed density and
    // not that of a screen.
    static QImage medida = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(2835);  // 72 dpi: a pixel is a point
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return QFontMetricsF(fonte, &medida).horizontalAdvance(texto) * 25.4 / 72.0;
}

// The texts broken at blanks into lines no wider than `largura` mm; a word
// wider than a line is broken where it reaches the edge. Empty texts stay
// empty lines.
QStringList quebraLinhas(const QStringList& textos, const QFont& fonte, double largura) {
    QStringList linhas;
    for (const QString& texto : textos) {
        const QStringList palavras = texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (palavras.isEmpty()) {
            linhas << QString();
            continue;
        }
        QString linha;
        for (QString palavra : palavras) {
            // Words join the line while it still fits. One that does not closes the line and
            // starts the next; `palavra` is a copy because the loop below cuts pieces off it.
            const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (larguraMm(fonte, junta) <= largura) {
                linha = junta;
                continue;
            }
            if (!linha.isEmpty()) linhas << linha;
            while (larguraMm(fonte, palavra) > largura) {
                // At least one character is taken per turn, even one wider than the line;
                // otherwise the word would never shrink and the loop never end.
                int n = 1;
                while (n < palavra.size() && larguraMm(fonte, palavra.left(n + 1)) <= largura) ++n;
                linhas << palavra.left(n);
                palavra = palavra.mid(n);
            }
            linha = palavra;
        }
        linhas << linha;
    }
    return linhas;
}

constexpr double kModulo = 0.254;  // narrow bar, mm
constexpr double kAlturaBarras = 13.0;

// The bars of an Interleaved 2 of 5 code through zint's vector output, its
// left quiet zone starting at x.
void barras(Montador& m, const QString& codigo, double x, double y) {
    // The deleter frees the symbol together with its vector, also when an exception leaves the
    // function, so the rectangles must be read before the end.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) throw std::runtime_error("bar code symbol could not be created");
    s->symbology = BARCODE_C25INTER;
    s->show_hrt = 0;
    s->output_options |= BARCODE_QUIET_ZONES;
    s->height = 50;
    const QByteArray d = codigo.toLatin1();
    const int erro = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(d.constData()),
                                                       int(d.size()), 0);
    if (erro >= ZINT_ERROR || !s->vector) throw std::runtime_error(std::string("bar code: ") + s->errtxt);
    // The narrowest rectangle is taken as one module and scaled to kModulo: if it is 2 units wide,
    // the scale is 0.127 and a bar of 6 units prints 0.762 mm wide. Only x and width come from
    // zint; the printed height is kAlturaBarras. r->x already counts the quiet zone, so the first
    // bar lies to the right of x.
    float estreita = 0;
    for (auto* r = s->vector->rectangles; r; r = r->next)
        if (estreita == 0 || r->width < estreita) estreita = r->width;
    const double escala = kModulo / estreita;
    for (auto* r = s->vector->rectangles; r; r = r->next)
        m.barra(QRectF(x + r->x * escala, y, r->width * escala, kAlturaBarras));
}

}  // namespace

report::Layout TgbTitulo::Pagina() const {
    const TCodigoBarra cb = CodigoBarra();
    const Leiaute leiaute = LeiauteBanco();
    const TContaBancaria& c = Cedente.ContaBancaria;
    const QString banco = c.Banco.Codigo.trimmed().rightJustified(3, '0');
    const QString nomeBanco = c.Banco.Nome.trimmed().isEmpty() ? NomeBanco(banco) : c.Banco.Nome.trimmed();
    const QString codigoBanco = banco + '-' + DigitoBanco(banco);
    // The beneficiary code is preferred, and without one the account number takes its place.
    // Agency 1234 with digit 5 and code 9876 with digit 0 print as "1234-5 / 9876-0"; a blank
    // digit drops its hyphen.
    const QString agenciaCodigo =
        comDigito(c.CodigoAgencia, c.DigitoAgencia) + QStringLiteral(" / ") +
        (Cedente.CodigoCedente.trimmed().isEmpty() ? comDigito(c.NumeroConta, c.DigitoConta)
                                                   : comDigito(Cedente.CodigoCedente, Cedente.DigitoCodigoCedente));
    const QString beneficiario =
        Cedente.Nome.trimmed() +
        (Cedente.NumeroCPFCGC.trimmed().isEmpty()
             ? QString()
             : QStringLiteral(" - CPF/CNPJ: ") + documento(Cedente.NumeroCPFCGC, Cedente.TipoInscricao));
    const QString pagador =
        Sacado.Nome.trimmed() +
        (Sacado.NumeroCPFCGC.trimmed().isEmpty()
             ? QString()
             : QStringLiteral(" - CPF/CNPJ: ") + documento(Sacado.NumeroCPFCGC, Sacado.TipoInscricao));
    const TEndereco& e = Sacado.Endereco;
    QString rua = e.Rua.trimmed();
    if (!e.Numero.trimmed().isEmpty()) rua += QStringLiteral(", ") + e.Numero.trimmed();
    if (!e.Complemento.trimmed().isEmpty()) rua += QStringLiteral(" ") + e.Complemento.trimmed();
    if (!e.Bairro.trimmed().isEmpty()) rua += QStringLiteral(" - ") + e.Bairro.trimmed();
    const QString cidade = QStringLiteral("CEP: ") + e.CEP.trimmed() + QStringLiteral(" - ") + e.Cidade.trimmed() +
                           (e.Estado.trimmed().isEmpty() ? QString() : QStringLiteral("/") + e.Estado.trimmed());
    const QString valorDoc = dinheiro(ValorDocumento);
    const QString especie = SiglaEspecie(EspecieDocumento);
    const QString aceite = AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
    // Discount and charged value appear together or not at all: 1000 with a discount of 50 shows
    // 50 and 950, while a discount of 0 leaves both boxes blank.
    const QString desconto = DescontoAbatimento > 0 ? dinheiro(DescontoAbatimento) : QString();
    const QString cobrado = DescontoAbatimento > 0 ? dinheiro(ValorDocumento - DescontoAbatimento) : QString();

    report::Layout l;
    l.title = QStringLiteral("Boleto ") + leiaute.nossoNumero;
    Montador m(l);

    // Payer's receipt.
    m.texto(QStringLiteral("NomeBancoRecibo"), QRectF(10, 10, 50, 8), nomeBanco, fLinha);
    m.texto(QStringLiteral("CodigoBancoRecibo"), QRectF(62, 10, 22, 8), codigoBanco, fCabecalho, Qt::AlignHCenter);
    m.texto(QStringLiteral("TituloRecibo"), QRectF(86, 10, 114, 8), QStringLiteral("Recibo do Pagador"), fNegrito,
            Qt::AlignRight);
    m.linha(10, 18, 200, 18, 0.5);
    m.campo(QStringLiteral("BeneficiarioRecibo"), 10, 18, 110, 9, QStringLiteral("Beneficiário"), beneficiario);
    m.campo(QStringLiteral("AgenciaCodigoRecibo"), 120, 18, 40, 9, QStringLiteral("Agência/Código do Beneficiário"),
            agenciaCodigo, fValor, Qt::AlignRight);
    m.campo(QStringLiteral("VencimentoRecibo"), 160, 18, 40, 9, QStringLiteral("Vencimento"), data(DataVencimento),
            fNegrito, Qt::AlignRight);
    m.campo(QStringLiteral("PagadorRecibo"), 10, 27, 110, 9, QStringLiteral("Pagador"), pagador);
    m.campo(QStringLiteral("NossoNumeroRecibo"), 120, 27, 40, 9, QStringLiteral("Nosso Número"), leiaute.nossoNumero,
            fValor, Qt::AlignRight);
    m.campo(QStringLiteral("ValorDocumentoRecibo"), 160, 27, 40, 9, QStringLiteral("(=) Valor do Documento"), valorDoc,
            fNegrito, Qt::AlignRight);
    m.campo(QStringLiteral("DataDocumentoRecibo"), 10, 36, 35, 9, QStringLiteral("Data do Documento"),
            data(DataDocumento));
    m.campo(QStringLiteral("NumeroDocumentoRecibo"), 45, 36, 40, 9, QStringLiteral("Nº do Documento"), NumeroDocumento);
    m.campo(QStringLiteral("EspecieRecibo"), 85, 36, 20, 9, QStringLiteral("Espécie Doc."), especie);
    m.campo(QStringLiteral("AceiteRecibo"), 105, 36, 15, 9, QStringLiteral("Aceite"), aceite);
    m.campo(QStringLiteral("DataProcessamentoRecibo"), 120, 36, 40, 9, QStringLiteral("Data Processamento"),
            data(DataProcessamento), fValor, Qt::AlignRight);
    m.campo(QStringLiteral("ValorCobradoRecibo"), 160, 36, 40, 9, QStringLiteral("(=) Valor Cobrado"), cobrado, fValor,
            Qt::AlignRight);
    // The receipt repeats the typed line only when this setting, trimmed and in capitals, is 1 or
    // S; a blank one leaves it out.
    const QString recibLinha = Cedente.LinhaDigitavelRecibPagador.trimmed().toUpper();
    if (recibLinha == QLatin1String("1") || recibLinha == QLatin1String("S"))
        m.texto(QStringLiteral("LinhaDigitavelRecibo"), QRectF(10, 46, 190, 5), FormataLinhaDigitavel(cb.LinhaDigitavel),
                fLinhaDigitavel, Qt::AlignRight);
    // A ready-made address wins. Otherwise the filled parts of the structured one are joined with
    // dashes, and when none is filled the line is not printed.
    QString enderecoCedente = Cedente.EnderecoCedente.trimmed();
    if (enderecoCedente.isEmpty()) {
        const TEndereco& ec = Cedente.Endereco;
        QStringList partes;
        for (const QString& p : {ec.Rua, ec.Complemento, ec.Bairro, ec.CEP, ec.Cidade, ec.Estado})
            if (!p.trimmed().isEmpty()) partes << p.trimmed();
        enderecoCedente = partes.join(QStringLiteral(" - "));
    }
    if (!enderecoCedente.isEmpty())
        m.texto(QStringLiteral("EnderecoBeneficiarioRecibo"), QRectF(10, 52, 110, 3),
                QStringLiteral("Endereço do Beneficiário: ") + enderecoCedente, fRotulo);
    m.texto(QStringLiteral("AutenticacaoRecibo"), QRectF(120, 52, 80, 3), QStringLiteral("Autenticação Mecânica"),
            fRotulo, Qt::AlignRight);

    // The cut.
    for (double x = 10; x < 200; x += 3) m.linha(x, 100, std::min(x + 1.5, 200.0), 100, 0.2, QStringLiteral("Corte"));
    m.texto(QStringLiteral("CorteTexto"), QRectF(10, 100.5, 190, 3), QStringLiteral("Corte na linha pontilhada"),
            fRotulo, Qt::AlignRight);

    // Compensation slip.
    const double y0 = 108;
    m.texto(QStringLiteral("NomeBanco"), QRectF(10, y0, 50, 8), nomeBanco, fLinha);
    m.linha(61, y0 + 1, 61, y0 + 8, 0.5);
    m.texto(QStringLiteral("CodigoBanco"), QRectF(62, y0, 22, 8), codigoBanco, fCabecalho, Qt::AlignHCenter);
    m.linha(85, y0 + 1, 85, y0 + 8, 0.5);
    m.texto(QStringLiteral("LinhaDigitavel"), QRectF(86, y0, 114, 8), FormataLinhaDigitavel(cb.LinhaDigitavel),
            fLinhaDigitavel, Qt::AlignRight);
    m.linha(10, y0 + 8, 200, y0 + 8, 0.5);
    // From here y is the top of the current row and grows by each row's height, so a resized row
    // moves everything below it, the bar code included. The widths within a row must add up to
    // 190, from margin 10 to margin 200.
    double y = y0 + 8;
    m.campo(QStringLiteral("LocalPagamento"), 10, y, 140, 9, QStringLiteral("Local de Pagamento"), LocalPagamento);
    m.campo(QStringLiteral("Vencimento"), 150, y, 50, 9, QStringLiteral("Vencimento"), data(DataVencimento), fNegrito,
            Qt::AlignRight);
    y += 9;
    m.campo(QStringLiteral("Beneficiario"), 10, y, 140, 9, QStringLiteral("Beneficiário"), beneficiario);
    m.campo(QStringLiteral("AgenciaCodigo"), 150, y, 50, 9, QStringLiteral("Agência/Código do Beneficiário"),
            agenciaCodigo, fValor, Qt::AlignRight);
    y += 9;
    m.campo(QStringLiteral("DataDocumento"), 10, y, 28, 9, QStringLiteral("Data do Documento"), data(DataDocumento));
    m.campo(QStringLiteral("NumeroDocumento"), 38, y, 37, 9, QStringLiteral("Nº do Documento"), NumeroDocumento);
    m.campo(QStringLiteral("EspecieDoc"), 75, y, 20, 9, QStringLiteral("Espécie Doc."), especie);
    m.campo(QStringLiteral("Aceite"), 95, y, 15, 9, QStringLiteral("Aceite"), aceite);
    m.campo(QStringLiteral("DataProcessamento"), 110, y, 40, 9, QStringLiteral("Data Processamento"),
            data(DataProcessamento));
    m.campo(QStringLiteral("NossoNumero"), 150, y, 50, 9, QStringLiteral("Nosso Número"), leiaute.nossoNumero, fValor,
            Qt::AlignRight);
    y += 9;
    m.campo(QStringLiteral("UsoBanco"), 10, y, 28, 9, QStringLiteral("Uso do Banco"), c.UsoBanco);
    m.campo(QStringLiteral("Carteira"), 38, y, 22, 9, QStringLiteral("Carteira"), Carteira);
    m.campo(QStringLiteral("EspecieMoeda"), 60, y, 15, 9, QStringLiteral("Espécie"), QStringLiteral("R$"));
    m.campo(QStringLiteral("Quantidade"), 75, y, 35, 9, QStringLiteral("Quantidade"), QString());
    m.campo(QStringLiteral("Valor"), 110, y, 40, 9, QStringLiteral("Valor"), QString());
    m.campo(QStringLiteral("ValorDocumento"), 150, y, 50, 9, QStringLiteral("(=) Valor do Documento"), valorDoc, fNegrito,
            Qt::AlignRight);
    y += 9;
    // Instructions beside the deductions and additions.
    m.texto(QStringLiteral("Instrucoes_Rotulo"), QRectF(11, y + 0.3, 138, 2.6),
            QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"), fRotulo);
    // Each instruction wrapped inside its column (11 to 149 mm, above the
    // payer); when the lines do not fit at the value size they take the
    // caption size.
    {
        const double altura = 41.0;
        QStringList linhas = quebraLinhas(Instrucoes, m.fonte(fValor), 136);
        Fonte f = fValor;
        double passo = 4.1;
        // At the value size ten lines of 4.1 fill the 41 mm, and an eleventh switches to the
        // caption size. The original texts are wrapped again because smaller letters fit more
        // words on a line.
        if (linhas.size() * passo > altura) {
            f = fRotulo;
            passo = 2.9;
            linhas = quebraLinhas(Instrucoes, m.fonte(fRotulo), 136);
        }
        // At the caption size 14 lines fit (41 / 2.9 = 14.1). Lines past the limit are not drawn,
        // so they cannot run into the payer's block.
        const int cabem = int(altura / passo);
        for (int i = 0; i < linhas.size() && i < cabem; ++i)
            m.texto(QStringLiteral("Instrucao%1").arg(i + 1), QRectF(11, y + 3.5 + i * passo, 138, passo), linhas.at(i), f);
    }
    const char* direita[] = {"(-) Desconto/Abatimento", "(-) Outras Deduções", "(+) Mora/Multa",
                             "(+) Outros Acréscimos", "(=) Valor Cobrado"};
    const QString valores[] = {desconto, {}, {}, {}, cobrado};
    const char* nomes[] = {"Desconto", "OutrasDeducoes", "MoraMulta", "OutrosAcrescimos", "ValorCobrado"};
    // The three arrays go by the same index. Five boxes of 9 mm make the 45 that y advances next,
    // which is also the height kept for the instructions beside them.
    for (int i = 0; i < 5; ++i)
        m.campo(QString::fromLatin1(nomes[i]), 150, y + i * 9, 50, 9, QString::fromUtf8(direita[i]), valores[i], fValor,
                Qt::AlignRight);
    y += 45;
    m.linha(10, y, 150, y);
    m.texto(QStringLiteral("Pagador_Rotulo"), QRectF(11, y + 0.3, 100, 2.6), QStringLiteral("Pagador"), fRotulo);
    m.texto(QStringLiteral("Pagador"), QRectF(11, y + 3, 188, 4), pagador, fValor);
    m.texto(QStringLiteral("EnderecoPagador"), QRectF(11, y + 7, 188, 4), rua, fValor);
    m.texto(QStringLiteral("CidadePagador"), QRectF(11, y + 11, 188, 4), cidade, fValor);
    // The guarantor's number is classed by its length: over 11 characters counts as a company. A
    // CPF typed with punctuation has 14 characters but only 11 digits, so documento returns it as
    // typed.
    const QString avalista =
        SacadoAvalista.Nome.trimmed().isEmpty()
            ? QString()
            : SacadoAvalista.Nome.trimmed() + QStringLiteral(" - CPF/CNPJ: ") +
                  documento(SacadoAvalista.NumeroCPFCGC, SacadoAvalista.NumeroCPFCGC.size() > 11 ? tiPessoaJuridica
                                                                                                 : tiPessoaFisica);
    m.texto(QStringLiteral("SacadorAvalista_Rotulo"), QRectF(11, y + 15.3, 30, 2.6), QStringLiteral("Sacador/Avalista"),
            fRotulo);
    m.texto(QStringLiteral("SacadorAvalista"), QRectF(35, y + 14.5, 164, 4), avalista, fValor);
    y += 19;
    m.linha(10, y, 200, y, 0.5);
    m.texto(QStringLiteral("Autenticacao"), QRectF(100, y + 0.5, 100, 3),
            QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), fRotulo, Qt::AlignRight);
    // With the rows above, y is 216 here, so the bars run from 220 to 233 mm down the page.
    barras(m, cb.Codigo, 10, y + 4);
    return l;
}

QString PastaBoletos() {
    static std::once_flag uma;
    static std::unique_ptr<QTemporaryDir> pasta;
    // Whichever thread comes first makes the folder, once. If that fails, the invalid object stays
    // and later calls throw as well. QTemporaryDir deletes the folder with its contents when
    // destroyed, here at normal program end, so a returned path is good only while the program
    // runs.
    std::call_once(uma, [] {
        pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/karvo-boletos-XXXXXX"));
        if (pasta->isValid()) ::chmod(QFile::encodeName(pasta->path()).constData(), 0700);
    });
    if (!pasta->isValid()) throw std::runtime_error("the slips' temporary folder could not be made");
    return pasta->path();
}

QString ArquivoNovo(const QString& pasta, const QString& base) {
    for (int n = 0; n < 1000; ++n) {
        const QString nome = pasta + '/' + base + (n ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".pdf");
        // O_EXCL makes the check and the creation one step, so two callers never get the same
        // name. A taken name moves on to base_1.pdf, base_2.pdf and so on up to 999; another error
        // ends the search at once, since a new number would not cure it. The file is left empty
        // for the caller to fill or remove.
        const int fd = ::open(QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            ::close(fd);
            return nome;
        }
        if (errno != EEXIST) break;
    }
    throw std::runtime_error("the slip's file could not be made in " + pasta.toStdString());
}

TgbTitulo::Pendente TgbTitulo::Preparar() {
    Pendente p;
    // The page is built and adjusted before the file is made, so a title that cannot be laid out
    // leaves no empty file behind.
    p.pagina = Pagina();
    if (AjustaPagina) AjustaPagina(p.pagina);
    // The whole name is cleaned at once because a document number may hold characters such as a
    // slash. An invalid processing date simply adds no digits.
    const QString base = NomeArquivoValido(QStringLiteral("Tit") + NossoNumero.trimmed() + NumeroDocumento.trimmed() +
                                           SomenteNumeros(DataProcessamento.toString(QStringLiteral("yyyyMMddHHmmss"))))
                             .replace(QLatin1Char(' '), QLatin1Char('_'));
    p.caminho = ArquivoNovo(PastaBoletos(), base);
    return p;
}

void ImprimirLote(std::vector<TgbTitulo::Pendente>& lote, QStringList& impressos) {
    // The batch leaves the caller's vector at once, so the vector is empty even after an exception
    // and a second call does not repeat these slips. The local one must live until writePdfs
    // returns, because paginas points into it.
    const std::vector<TgbTitulo::Pendente> boletos = std::move(lote);
    lote.clear();
    std::vector<const report::Layout*> paginas;
    QStringList caminhos;
    for (const TgbTitulo::Pendente& p : boletos) {
        paginas.push_back(&p.pagina);
        caminhos << p.caminho;
    }
    try {
        report::writePdfs(paginas, caminhos);
    } catch (...) {
        // Nothing has been printed at this point, so all the batch's files go, the written ones
        // and those still empty.
        for (const QString& c : caminhos) QFile::remove(c);
        throw;
    }
    // Printing starts only after the whole batch is written. If the third slip fails, the
    // exception leaves with the first two in impressos, so the caller can tell what was already
    // sent; the files stay in the folder.
    for (const QString& c : caminhos) {
        if (!ImprimeArquivo(c))
            throw EBoleto(QStringLiteral("Não foi possível imprimir o boleto \"%1\"! %2").arg(c, MotivoFalhaImpressao()));
        impressos << c;
    }
}

QString TgbTitulo::GerarPDF(const QString& operacao, const QString& origem, QStringList* instrucoes) {
    (void)origem;
    const Pendente p = Preparar();
    const QString& caminho = p.caminho;
    try {
        report::writePdf(p.pagina, caminho);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    // Handed out before printing, so the caller has them even when the print fails. They are the
    // title's own texts, not the lines wrapped for the page.
    if (instrucoes) *instrucoes = Instrucoes;
    const QString op = operacao.trimmed().toUpper();
    // A failed print or open throws but leaves the finished PDF in place, unlike a failed write.
    if (op == QLatin1String("I") && !ImprimeArquivo(caminho))
        throw EBoleto(QStringLiteral("Não foi possível imprimir o boleto \"%1\"! %2").arg(caminho, MotivoFalhaImpressao()));
    if (op == QLatin1String("V") && !AbreArquivo(caminho))
        throw EBoleto(QStringLiteral("Não foi possível abrir o boleto \"%1\"!").arg(caminho));
    return caminho;
}

QString TgbTitulo::Imprimir() { return GerarPDF(QStringLiteral("I"), {}); }
QString TgbTitulo::Visualizar() { return GerarPDF(QStringLiteral("V"), {}); }

}  // namespace receivables::slips
