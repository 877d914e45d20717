/*
 * Draws text pages as graphic report pages, sends raw streams to a print queue and runs the
 * closing of a print job. In a TRDprint, Abrir starts the document, Setup stores the accepted
 * choice in Opcoes and sets pronto_, and Fechar hands over to saida, which picks the output by
 * Opcoes.destino. The printer, PDF and screen outputs share layoutGrafico; the queue gets the
 * stream of fluxoRaw through enviaFila, and the text file is written by gravaTexto. Abrir, Setup
 * and Fechar each clear pronto_, so one accepted Setup serves one output at most.
 */
#include "textprint/rdprint.h"
#include "textprint/rdprint_setup.h"

#include <report/devices.h>
#include <report/page.h>
#include <report/pipeline.h>

#include <QFontDatabase>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace textprint {

namespace {

constexpr double kMmPorPolegada = 25.4;
constexpr double kPapelLargura = 210, kPapelAltura = 297, kMargem = 6;

QFont fonteBase() {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

// Advance of one character of the font at 1 pt, in points.
double avancoPorPonto(const QFont& f) {
    // Measured at 100 pixels and divided by 100, so the result is a ratio free of the size: an
    // advance of 60 gives 0.6. The same 0.6 stands in when the font cannot be measured.
    QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid()) return 0.6;
    raw.setPixelSize(100);
    quint32 glifo = 0;
    int n = 1;
    const QChar m(u'M');
    if (!raw.glyphIndexesForChars(&m, 1, &glifo, &n) || n != 1) return 0.6;
    QPointF avanco;
    if (!raw.advancesForGlyphIndexes(&glifo, &avanco, 1)) return 0.6;
    return avanco.x() / 100.0;
}

}  // namespace

report::Layout layoutGrafico(const TextPages& paginas, const QString& titulo) {
    report::Layout out;
    out.title = titulo;
    const int cpi = paginas.cpi();
    const auto alturaLinha = [&](int p, int l) {  // inches
        return paginas.espacamento(p, l) == Espacamento::Oito ? 1.0 / 8 : 1.0 / 6;
    };
    double polegadas = 0;  // the tallest page
    // One pass even without pages, so that the frame height is not zero when the scale divides by
    // it.
    for (int p = 1; p <= std::max(1, paginas.Paginas()); ++p) {
        double h = 0;
        for (int l = 1; l <= paginas.TamanhoQteLinhas; ++l) h += alturaLinha(p, l);
        polegadas = std::max(polegadas, h);
    }
    const double larguraQuadro = paginas.TamanhoQteColunas * kMmPorPolegada / cpi;
    const double alturaQuadro = polegadas * kMmPorPolegada;
    // One scale for all pages, never above 1. 80 columns at 10 cpi are 203.2 mm against 198
    // usable, and 66 lines at 6 per inch are 279.4 mm against 285, so the width decides: about
    // 0.974.
    const double escala = std::min({1.0, (kPapelLargura - 2 * kMargem) / larguraQuadro,
                                    (kPapelAltura - 2 * kMargem) / alturaQuadro});
    const double celula = kMmPorPolegada / cpi * escala;  // a column of the default pitch
    const double direita = kMargem + larguraQuadro * escala;  // the frame's right edge

    // Fonts by pitch, each plain and bold, sized so that one character
    // advances one cell of its pitch.
    const QFont base = fonteBase();
    const double avanco = avancoPorPonto(base);
    std::map<std::pair<int, bool>, int> fontes;
    auto fonte = [&](int cpiFonte, bool negrito) {
        const auto chave = std::make_pair(cpiFonte, negrito);
        if (auto it = fontes.find(chave); it != fontes.end()) return it->second;
        QFont f = base;
        const double largura = kMmPorPolegada / cpiFonte * escala;  // mm a character
        // At 10 cpi and scale 1 a character takes 2.54 mm, or 7.2 points; with an advance of 0.6
        // that asks for a 12-point font.
        f.setPointSizeF(largura / avanco * 72.0 / kMmPorPolegada);
        f.setBold(negrito);
        out.fonts.push_back(f);
        return fontes[chave] = int(out.fonts.size()) - 1;
    };

    for (int p = 1; p <= paginas.Paginas(); ++p) {
        report::Page pagina;
        pagina.size = QSizeF(kPapelLargura, kPapelAltura);
        double topo = kMargem;
        for (int l = 1; l <= paginas.TamanhoQteLinhas; ++l) {
            const double altura = alturaLinha(p, l) * kMmPorPolegada * escala;
            if (l > 1) topo += altura;  // the feed onto the line
            for (const Run& r : paginas.linha(p, l, true)) {
                const int passo = paginas.passo(r.estilo);
                const int f = fonte(passo, r.estilo & Negrito);
                double largura = kMmPorPolegada / passo * escala;
                const bool expandido = r.estilo & Expandido;
                // The space doubles but the font does not: at 10 cpi and scale 1 each character
                // gets 5.08 mm and is drawn 1.27 mm in.
                if (expandido) largura *= 2;
                const double x = kMargem + (r.coluna - 1) * celula;
                if (x >= direita - 1e-6) continue;
                // A run at column 78 of 80 in the default pitch has room for 3 characters; without
                // the 1e-6, a quotient of 2.9999999 would lose one.
                const int cabem = std::max(0, int((direita - x) / largura + 1e-6));
                const QString texto = r.texto.left(cabem);
                if (texto.isEmpty()) continue;
                auto item = [&](const QString& t, double esquerda, double w) {
                    report::PageItem it;
                    it.kind = report::PageItem::Kind::Text;
                    it.rect = QRectF(esquerda, topo, w, altura);
                    it.text = t;
                    it.font = f;
                    it.alignment = Qt::AlignLeft | Qt::AlignVCenter;
                    pagina.items.push_back(std::move(it));
                };
                if (!expandido) {
                    item(texto, x, largura * texto.size());
                } else {
                    // Double-width characters: each character centred in two cells.
                    for (int i = 0; i < texto.size(); ++i)
                        item(texto.mid(i, 1), x + i * largura + largura / 4, largura / 2);
                }
            }
        }
        out.pages.push_back(std::move(pagina));
    }
    return out;
}

bool filaValida(const QString& fila) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_.@][A-Za-z0-9_.@-]*$"));
    return nome.match(fila).hasMatch();
}

// Blocks the caller until the program ends. The time-out counts for the start and again for the
// run, so the wait can be about twice as long.
void enviaFila(const QByteArray& fluxo, const QString& fila, int copias, const QString& programa, int tempoLimiteMs) {
    if (!filaValida(fila)) throw Error(QStringLiteral("Fila de impressão inválida: \"%1\".").arg(fila));
    QStringList args{QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw")};
    if (copias > 1) args << QStringLiteral("-n") << QString::number(copias);
    QProcess lp;
    lp.setProgram(programa);
    lp.setArguments(args);
    lp.start(QIODevice::ReadWrite);
    if (!lp.waitForStarted(tempoLimiteMs))
        throw Error(QStringLiteral("Não foi possível executar \"%1\" para imprimir na fila %2: %3")
                        .arg(programa, fila, lp.errorString()));
    lp.write(fluxo);
    // End of input: without it a program that reads standard input to its end would wait until the
    // time-out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(tempoLimiteMs)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw Error(QStringLiteral("A impressão na fila %1 não terminou no tempo limite; nada foi impresso.").arg(fila));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        QString msg = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (msg.isEmpty()) msg = QString::fromLocal8Bit(lp.readAllStandardOutput()).trimmed();
        throw Error(QStringLiteral("A impressão na fila %1 falhou (código %2): %3")
                        .arg(fila)
                        .arg(lp.exitCode())
                        .arg(msg));
    }
}

}  // namespace textprint

TRDprint::TRDprint(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("RDprint1")); }

TRDprint::~TRDprint() = default;

void TRDprint::Abrir() {
    pronto_ = false;
    textprint::TextPages::Abrir();
}

bool TRDprint::Setup() {
    // Cleared first, so cancelling a second Setup also withdraws an earlier accepted one; Opcoes
    // keeps the old choice.
    pronto_ = false;
    if (!Aberto()) throw textprint::Error(QStringLiteral("Impressão de texto não foi aberta."));
    TF_RDprintSetup dialogo(nullptr);
    dialogo.carrega(Opcoes, Paginas());
    if (dialogo.ShowModal() != mrOk) return false;
    Opcoes = dialogo.opcoes();
    pronto_ = true;
    return true;
}

void TRDprint::Fechar() {
    // A preview goes to the screen; the last set-up's choice stays for the next one.
    const textprint::OpcoesSaida escolhidas = Opcoes;
    // Preview needs no Setup: it sets pronto_ itself and swaps the destination for this call only.
    if (Preview && Aberto() && !Falhou()) {
        pronto_ = true;
        Opcoes.destino = textprint::Destino::Tela;
    }
    const bool sai = pronto_ && Aberto() && !Falhou();
    pronto_ = false;
    if (!sai) {
        Descartar();
        return;
    }
    try {
        saida();
    } catch (...) {
        // The choice is restored and the document dropped on failure too, before the caller gets
        // the exception.
        Opcoes = escolhidas;
        Descartar();
        throw;
    }
    Opcoes = escolhidas;
    Descartar();
}

// Leaves pronto_ and the document as they are, so Fechar can still output afterwards.
void TRDprint::gerarTXT(const QString& arquivo) { gravaTexto(arquivo); }

// The page range and the copies reach only the queue and the printer; text file, PDF and screen
// get the whole document. For PDF and printer, report::Error is turned into textprint::Error, the
// type the other failures here use.
void TRDprint::saida() {
    using textprint::Destino;
    switch (Opcoes.destino) {
    case Destino::ArquivoTexto:
        gravaTexto(Opcoes.arquivo);
        return;
    case Destino::Fila:
        textprint::enviaFila(fluxoRaw(Opcoes.modelo, Opcoes.de, Opcoes.ate), Opcoes.fila, Opcoes.copias, ProgramaFila,
                             TempoLimiteFilaMs);
        return;
    case Destino::ArquivoPdf: {
        const report::Layout l = textprint::layoutGrafico(*this, Titulo);
        try {
            report::writePdf(l, Opcoes.arquivo);
        } catch (const report::Error& e) {
            throw textprint::Error(e.text());
        }
        return;
    }
    case Destino::Tela: {
        TF_RDprintPreview preview(nullptr);
        // Returns once the window is closed, so Fechar drops the pages only after that.
        preview.mostra(textprint::layoutGrafico(*this, Titulo));
        return;
    }
    case Destino::Impressora: {
        QPrinter printer(QPrinter::HighResolution);
        if (!Opcoes.impressora.isEmpty()) printer.setPrinterName(Opcoes.impressora);
        printer.setDocName(Titulo);
        report::PrintOptions o;
        o.fromPage = Opcoes.de;
        o.toPage = Opcoes.ate;
        o.copies = std::max(1, Opcoes.copias);
        try {
            report::print(textprint::layoutGrafico(*this, Titulo), printer, o);
        } catch (const report::Error& e) {
            throw textprint::Error(e.text());
        }
        return;
    }
    }
}
