/*
 * Collects text placed by line and column into pages held in memory, then renders them as a plain
 * text file or as a byte stream for a printer. Abrir starts the first page, and ImpF, Novapagina
 * and EspacamentoLinha work on the last page, refusing to run before it. Runs are stored in call
 * order; sorting and overlap are settled at reading time by dispoe and compoe, so the stored pages
 * stay as written. The page dimensions are read again at each step, so they should hold still from
 * Abrir to the last output.
 */
#include "textprint/text_pages.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textprint {

namespace {

bool controle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// The text with its control characters as blanks; shared when it has none.
QString semControles(const QString& texto) {
    // Blanking replaces one character by one, so columns hold, while an ESC or a line break inside
    // a text cannot act as a printer command or split a line.
    if (std::none_of(texto.cbegin(), texto.cend(), controle)) return texto;
    QString s = texto;
    for (QChar& c : s)
        if (controle(c)) c = QLatin1Char(' ');
    return s;
}

constexpr char ESC = 0x1B;

// Takes ints so that command letters, control codes and computed bytes above 127 fit in one braced
// list; each is cut to its low 8 bits.
void comando(QByteArray& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.append(char(b));
}

}  // namespace

QByteArray translitera(const QString& texto) {
    // Canonical decomposition splits an accented letter into base and mark, and dropping the mark
    // leaves one byte per letter: "ção" becomes "cao". It does not split the ordinal signs, hence
    // their own cases below; what remains outside ASCII prints as '?'.
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QByteArray out;
    out.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const ushort u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u == 0xBA || u == 0xB0)
            out.append('o');
        else if (u == 0xAA)
            out.append('a');
        else
            out.append('?');
    }
    return out;
}

void TextPages::Abrir() {
    // Checked before anything is discarded, so a refused opening leaves the earlier pages as they
    // were. novaPagina relies on it too, as it casts the line count to an unsigned size.
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1)
        throw Error(QStringLiteral("Página de texto sem linhas ou colunas."));
    Descartar();
    paginas_.push_back(novaPagina());
    aberto_ = true;
    falhou_ = false;
}

void TextPages::Descartar() {
    for (Pagina& p : paginas_) {
        // At most four pages are kept for reuse. Clearing a line's vector keeps its memory, which
        // spares the next print most allocations; pages beyond the four are freed with paginas_.
        if (sobras_.size() >= 4) break;
        for (std::vector<Run>& l : p.linhas) l.clear();
        std::fill(p.lpp.begin(), p.lpp.end(), 0);
        sobras_.push_back(std::move(p));
    }
    paginas_.clear();
    aberto_ = false;
}

TextPages::Pagina TextPages::novaPagina() {
    Pagina p;
    if (!sobras_.empty()) {
        p = std::move(sobras_.back());
        sobras_.pop_back();
    }
    // A spare page may come from a print with another page length, so it is fitted to the present
    // one. Its lines were emptied by Descartar, and a spacing of 0 means that the line follows the
    // page's default.
    p.linhas.resize(size_t(TamanhoQteLinhas));
    p.lpp.assign(size_t(TamanhoQteLinhas), 0);
    return p;
}

TextPages::Pagina& TextPages::atual() {
    if (!aberto_) throw Error(QStringLiteral("Impressão de texto não foi aberta."));
    return paginas_.back();
}

void TextPages::Imp(int linha, int coluna, const QString& texto) { ImpF(linha, coluna, texto, Normal); }

void TextPages::ImpF(int linha, int coluna, const QString& texto, unsigned estilo) {
    Pagina& p = atual();
    if (linha < 1 || linha > TamanhoQteLinhas || coluna < 1) {
        // The flag is set before the throw, so the failure stays on record even when the caller
        // catches the error; Abrir clears it.
        falhou_ = true;
        throw Error(QStringLiteral("Texto fora da página %1, linha %2, coluna %3 (página de %4 linhas).")
                        .arg(Paginas())
                        .arg(linha)
                        .arg(coluna)
                        .arg(TamanhoQteLinhas));
    }
    std::vector<Run>& runs = p.linhas[size_t(linha - 1)];
    if (runs.empty()) runs.reserve(8);
    // The filter runs first, so control characters it produces are blanked as well. A column past
    // the right edge is accepted here; fluxoRaw cuts it when printing.
    runs.push_back(Run{coluna, semControles(FiltroTexto ? FiltroTexto(texto) : texto), estilo});
}

void TextPages::Novapagina() {
    // Called only for its check: it throws when the print is not open.
    atual();
    paginas_.push_back(novaPagina());
}

void TextPages::EspacamentoLinha(int linha, Espacamento e) {
    Pagina& p = atual();
    if (linha < 1 || linha > TamanhoQteLinhas) {
        falhou_ = true;
        throw Error(QStringLiteral("Espaçamento fora da página %1, linha %2 (página de %3 linhas).")
                        .arg(Paginas())
                        .arg(linha)
                        .arg(TamanhoQteLinhas));
    }
    p.lpp[size_t(linha - 1)] = e == Espacamento::Oito ? 8 : 6;
}

Espacamento TextPages::espacamento(int pagina, int linha) const {
    // A page or line out of range gets the default spacing instead of an error, as does a line
    // without a spacing of its own.
    if (pagina >= 1 && pagina <= Paginas() && linha >= 1 && linha <= TamanhoQteLinhas) {
        const unsigned char v = paginas_[size_t(pagina - 1)].lpp[size_t(linha - 1)];
        if (v) return v == 8 ? Espacamento::Oito : Espacamento::Seis;
    }
    return TamanhoQteLPP;
}

int TextPages::cpi() const {
    switch (FonteTamanhoPadrao) {
    case Pitch::S12cpp:
        return 12;
    case Pitch::S17cpp:
        return 17;
    case Pitch::S20cpp:
        return 20;
    default:
        return 10;
    }
}

int TextPages::passo(unsigned estilo) const {
    // When several pitch bits are set the first one tested wins, so Comp12 beats Comp17 and both
    // beat Comp20 and Comprimido.
    if (estilo & Comp12) return 12;
    if (estilo & Comp17) return 17;
    if (estilo & Comp20) return 20;
    // Condensing a condensed default font changes nothing.
    if ((estilo & Comprimido) && !baseComprimida()) return 17;
    return cpi();
}

double TextPages::largura(unsigned estilo) const {
    // Width of a character in columns of the default font: 17 cpi on a 10 cpi page gives 10/17,
    // about 0.59, and Expandido doubles it to about 1.18.
    const double w = double(cpi()) / passo(estilo);
    return (estilo & Expandido) ? 2 * w : w;
}

std::vector<Run> TextPages::linha(int pagina, int linha, bool impresso) const {
    std::vector<Run> out;
    dispoe(pagina, linha, impresso, out);
    return out;
}

// Fills `out` with the line's non-empty runs from left to right, moving those that would overlap.
// With `impresso` the widths follow each run's pitch; without it each character takes one column.
// An invalid page or line gives an empty result.
void TextPages::dispoe(int pagina, int linha, bool impresso, std::vector<Run>& out) const {
    out.clear();
    if (pagina < 1 || pagina > Paginas() || linha < 1 || linha > TamanhoQteLinhas) return;
    for (const Run& r : paginas_[size_t(pagina - 1)].linhas[size_t(linha - 1)])
        if (!r.texto.isEmpty()) out.push_back(r);
    const auto antes = [](const Run& a, const Run& b) { return a.coluna < b.coluna; };
    // The stable sort keeps call order among runs in the same column: the first written stays and
    // the later ones move right.
    if (!std::is_sorted(out.begin(), out.end(), antes)) std::stable_sort(out.begin(), out.end(), antes);
    double fim = 0;  // where the run before ends (the first cell after it)
    for (Run& r : out) {
        // An overlapped run moves past the end of the one before, leaving a blank between: "ABCDE"
        // at column 1 ends at 6, so a run at column 4 goes to 7, while one at column 6 stays. The
        // small tolerance keeps rounding in fractional widths from moving a run that just touches.
        if (r.coluna < fim - 1e-9) r.coluna = int(std::ceil(fim - 1e-9)) + 1;
        fim = r.coluna + r.texto.size() * (impresso ? largura(r.estilo) : 1.0);
    }
}

QString TextPages::textoLinha(int pagina, int l) const {
    std::vector<Run> runs;
    QString s;
    compoe(pagina, l, runs, s);
    return s;
}

void TextPages::compoe(int pagina, int l, std::vector<Run>& runs, QString& s) const {
    // Resizing to zero, rather than clearing, keeps the buffer for callers that reuse `s` line
    // after line.
    s.resize(0);
    if (pagina < 1 || pagina > Paginas() || l < 1 || l > TamanhoQteLinhas) return;
    // Runs written left to right (the usual case) are laid out where they
    // are; others are sorted into `runs` first.
    const std::vector<Run>* fonte = &paginas_[size_t(pagina - 1)].linhas[size_t(l - 1)];
    if (!std::is_sorted(fonte->begin(), fonte->end(), [](const Run& a, const Run& b) { return a.coluna < b.coluna; })) {
        dispoe(pagina, l, false, runs);
        fonte = &runs;
    }
    s.reserve(TamanhoQteColunas);
    double fim = 0;  // as in dispoe
    for (const Run& r : *fonte) {
        if (r.texto.isEmpty()) continue;
        int coluna = r.coluna;
        if (coluna < fim - 1e-9) coluna = int(std::ceil(fim - 1e-9)) + 1;
        fim = coluna + double(r.texto.size());
        // Fills the gap up to the run: with "AB" at column 1 and "C" at column 5, the text grows
        // from 2 to 4 characters before "C" is added.
        if (s.size() < coluna - 1) s.resize(coluna - 1, QLatin1Char(' '));
        s += r.texto;
    }
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
}

QString TextPages::textoEm(int pagina, int l, int coluna) const {
    const QString s = textoLinha(pagina, l);
    if (coluna < 1 || coluna > s.size()) return {};
    const QString resto = s.mid(coluna - 1);
    // Two blanks in a row end the field, single ones belong to it: "Valor total  10,00" read at
    // column 1 gives "Valor total".
    const int fim = resto.indexOf(QStringLiteral("  "));
    return fim < 0 ? resto : resto.left(fim);
}

QStringList TextPages::linhasTexto() const {
    QStringList out;
    for (int p = 1; p <= Paginas(); ++p)
        for (int l = 1; l <= TamanhoQteLinhas; ++l) out << textoLinha(p, l);
    return out;
}

QByteArray TextPages::textoArquivo() const {
    QByteArray out;
    // An estimate for full lines plus their line ends; longer lines or multi-byte characters just
    // make the buffer grow.
    out.reserve(qsizetype(Paginas()) * TamanhoQteLinhas * (TamanhoQteColunas + 2));
    std::vector<Run> runs;
    QString s;
    for (int p = 1; p <= Paginas(); ++p)
        for (int l = 1; l <= TamanhoQteLinhas; ++l) {
            compoe(p, l, runs, s);
            // ASCII characters have the same bytes in UTF-8, so these lines are copied straight
            // into the output without a temporary array.
            if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
                const qsizetype em = out.size();
                out.resize(em + s.size());
                std::transform(s.cbegin(), s.cend(), out.data() + em, [](QChar c) { return char(c.unicode()); });
            } else {
                out += s.toUtf8();
            }
            out += "\r\n";
        }
    return out;
}

namespace {

// Returns 0 or the errno of the failure. A write may take only part of the bytes, so it goes on
// from where the last one stopped, and an interrupted call is repeated.
int escreveTudo(int fd, const QByteArray& bytes) {
    for (qsizetype feito = 0; feito < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n >= 0)
            feito += n;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The bytes in `arquivo`, all or nothing: a new file is written in place
// and removed when the write fails; an existing one is replaced by a file
// written beside it and renamed over it, keeping its mode. Not flushed to
// disk: the file is an output to hand on, and a flush costs more than
// composing the pages.
void gravaInteiro(const QString& arquivo, const QByteArray& bytes) {
    auto falha = [&](int erro) {
        return Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                         .arg(arquivo, QString::fromLocal8Bit(std::strerror(erro))));
    };
    QByteArray destino = QFile::encodeName(arquivo);
    auto grava = [&](const QByteArray& nome, int fd, bool fixaModo, mode_t modo) {
        int erro = escreveTudo(fd, bytes);
        if (!erro && fixaModo && ::fchmod(fd, modo) != 0) erro = errno;
        // The descriptor is closed even after an error, and the first error is the one reported. A
        // failing close counts, since some file systems report a lost write only there.
        if (::close(fd) != 0 && !erro) erro = errno;
        if (erro) {
            ::unlink(nome.constData());
            throw falha(erro);
        }
    };
    // A new name (no file, no link) is written in place.
    if (const int fd = ::open(destino.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); fd >= 0)
        return grava(destino, fd, false, 0);
    if (errno != EEXIST) throw falha(errno);
    // A link is written through: its target is replaced, the link stays.
    if (char* alvo = ::realpath(destino.constData(), nullptr)) {
        destino = alvo;
        std::free(alvo);
    }
    struct stat st;
    // The file may have vanished since the first open; its name is then new again and is written
    // in place.
    if (::stat(destino.constData(), &st) != 0) {
        const int fd = ::open(destino.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return grava(destino, fd, false, 0);
        if (errno != EEXIST) throw falha(errno);
        if (::stat(destino.constData(), &st) != 0) throw falha(errno);  // created and gone meanwhile
    }
    const mode_t modo = st.st_mode & 07777;
    QByteArray temp;
    int fd = -1;
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        // The temporary file sits in the target's own directory because rename cannot cross file
        // systems. Only a name already taken leads to another try.
        temp = destino + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) throw falha(errno);
    }
    if (fd < 0) throw falha(EEXIST);
    // The mode is set before the rename, so the final name never shows the temporary 0600.
    grava(temp, fd, true, modo);
    if (std::rename(temp.constData(), destino.constData()) != 0) {
        const int erro = errno;
        ::unlink(temp.constData());
        throw falha(erro);
    }
}

}  // namespace

void TextPages::gravaTexto(const QString& arquivo) const { gravaInteiro(arquivo, textoArquivo()); }

QByteArray TextPages::fluxoRaw(Modelo modelo, int de, int ate) const {
    QByteArray out;
    // Zero or less means from the first page or to the last: with 3 pages, de 2 and ate 0 print
    // pages 2 and 3. A range past the end yields no pages.
    const int primeira = de > 0 ? de : 1;
    const int ultima = ate > 0 ? std::min(ate, Paginas()) : Paginas();
    const bool escp = modelo == Modelo::EscP;
    const double unidades = 60.0 / cpi();  // 1/60 inch per column
    // ESC P pica or ESC M elite, condensed by SI (17, 20) or not by DC2.
    const auto selecionaPasso = [&out](int passo, bool cancelaCondensado) {
        comando(out, {ESC, passo == 10 || passo == 17 ? 'P' : 'M'});
        if (passo >= 17)
            comando(out, {0x0F});
        else if (cancelaCondensado)
            comando(out, {0x12});
    };
    const Espacamento espacoPagina = TamanhoQteLPP;
    const auto selecionaEspaco = [&out](Espacamento e) { comando(out, {ESC, e == Espacamento::Oito ? '0' : '2'}); };
    if (escp) {
        // The reset comes first, as it would undo the settings after it. Line spacing precedes the
        // page length because ESC C counts lines at the spacing in force.
        comando(out, {ESC, '@'});
        selecionaEspaco(espacoPagina);
        comando(out, {ESC, 'C', std::min(TamanhoQteLinhas, 127)});
        selecionaPasso(cpi(), false);
    }
    for (int p = primeira; p <= ultima; ++p) {
        int cabeca = 1;  // the line the print head is on
        Espacamento espaco = espacoPagina;  // of the printer's line feed
        for (int l = 1; l <= TamanhoQteLinhas; ++l) {
            const std::vector<Run> runs = linha(p, l, escp);
            // Blank lines send nothing; their feeds are made up when the next line with text is
            // reached, or covered by the form feed.
            if (runs.empty()) continue;
            if (l > cabeca) {
                out += '\r';
                for (int k = cabeca + 1; k <= l; ++k) {
                    const Espacamento e = espacamento(p, k);
                    if (escp && e != espaco) {
                        selecionaEspaco(e);
                        espaco = e;
                    }
                    out += '\n';
                }
                cabeca = l;
            }
            if (!escp) {
                QString s = textoLinha(p, l).left(TamanhoQteColunas);
                out += translitera(s);
                continue;
            }
            for (const Run& r : runs) {
                // Columns only grow along the laid-out runs, so the rest of the line is past the
                // edge as well.
                if (r.coluna > TamanhoQteColunas) break;
                const QString t = r.texto.left(TamanhoQteColunas - r.coluna + 1);
                const int pos = int(std::lround((r.coluna - 1) * unidades));
                // The position goes low byte first: column 61 at 10 cpi is 60 * 6 = 360 units,
                // sent as 104 and 1.
                comando(out, {ESC, '$', pos & 0xFF, (pos >> 8) & 0xFF});
                if (r.estilo & Negrito) comando(out, {ESC, 'E'});
                if (r.estilo & Expandido) comando(out, {ESC, 'W', 1});
                const int passoRun = passo(r.estilo);
                // On a 10 cpi page a 17 cpi run is wrapped in ESC P, SI before and ESC P, DC2
                // after, so the next run starts from the default pitch again.
                if (passoRun != cpi()) selecionaPasso(passoRun, baseComprimida());
                out += translitera(t);
                if (passoRun != cpi()) selecionaPasso(cpi(), passoRun >= 17);
                if (r.estilo & Expandido) comando(out, {ESC, 'W', 0});
                if (r.estilo & Negrito) comando(out, {ESC, 'F'});
            }
        }
        // The next page starts by assuming the default spacing, so it is restored before the form
        // feed.
        if (escp && espaco != espacoPagina) selecionaEspaco(espacoPagina);
        out += "\r\f";
    }
    return out;
}

}  // namespace textprint
