#pragma once
// Text-mode pages of a matrix printer: a frame of lines and columns, texts
// placed at (line, column) with bold, expanded and condensed variants, and
// the outputs that need no widgets: the text file and the ESC/P stream.
//
// Columns are counted in the default pitch. On a line, runs are laid out
// from left to right by their column; a run that would overlap the run
// before it starts one blank after it, so no text is lost. Text past the
// last column is kept (the text file keeps it; the printed outputs clip).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace textprint {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

enum class Espacamento { Seis, Oito };  // lines per inch
// Characters per inch of the default font: pica, elite, and their condensed
// forms (17 and 20).
enum class Pitch { S10cpp, S12cpp, S17cpp, S20cpp };

// Comprimido: condensed 17 cpi (the default pitch when that is condensed
// already). Comp12, Comp17 and Comp20: a run at 12, 17 or 20 cpi on any
// default pitch (Elite is Comp12).
enum Estilo : unsigned {
    Normal = 0,
    Negrito = 1,
    Expandido = 2,
    Comprimido = 4,
    Elite = 8,
    Comp12 = Elite,
    Comp17 = 16,
    Comp20 = 32
};

struct Run {
    int coluna = 1;  // laid out: where the text starts
    QString texto;
    unsigned estilo = Normal;
};

// The raw printer's command set.
enum class Modelo { EscP, TextoSimples };

class TextPages {
public:
    TextPages() = default;
    virtual ~TextPages() = default;

    // The frame, set before Abrir.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    Espacamento TamanhoQteLPP = Espacamento::Seis;
    Pitch FonteTamanhoPadrao = Pitch::S10cpp;
    // When set, every placed text passes through it first (an accent removal).
    std::function<QString(const QString&)> FiltroTexto;

    // Starts a new document on page 1; an unclosed one is dropped.
    virtual void Abrir();
    // Places a text; a line outside the page or a column below 1 is an error
    // naming the page and the line. Control characters become blanks.
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, unsigned estilo);
    void Novapagina();
    // The line of the current page is reached by a feed of this spacing
    // (8 lines per inch for a block of small print); the others keep the
    // page's TamanhoQteLPP. The text file keeps one line a line.
    void EspacamentoLinha(int linha, Espacamento espacamento);
    Espacamento espacamento(int pagina, int linha) const;
    // Ends the document without output.
    void Descartar();

    bool Aberto() const { return aberto_; }
    // A placing failed since Abrir.
    bool Falhou() const { return falhou_; }
    int Paginas() const { return int(paginas_.size()); }
    int cpi() const;
    // The default font is already condensed (17 or 20 characters per inch).
    bool baseComprimida() const { return FonteTamanhoPadrao == Pitch::S17cpp || FonteTamanhoPadrao == Pitch::S20cpp; }

    // Page and line 1-based; the runs laid out from left to right. By
    // default a character takes one cell (the text file); `impresso` measures
    // them as printed, condensed narrower and expanded twice as wide, so that
    // runs move only where they would overprint on paper.
    std::vector<Run> linha(int pagina, int linha, bool impresso = false) const;
    // Cells a character of a run takes on paper, in columns of the default pitch.
    double largura(unsigned estilo) const;
    // Characters per inch a run of this style prints at.
    int passo(unsigned estilo) const;
    // The line as the text file has it (one character a cell, trailing blanks trimmed).
    QString textoLinha(int pagina, int linha) const;
    // The text at (page, line, column) up to the next double blank or the line's end.
    QString textoEm(int pagina, int linha, int coluna) const;

    // Every line of every page, each page its full frame.
    QStringList linhasTexto() const;
    // UTF-8, CRLF after every line.
    QByteArray textoArquivo() const;
    // Writes the text file under a temporary name and renames it.
    void gravaTexto(const QString& arquivo) const;
    // The raw stream of pages de..ate (1-based; 0 means the first / the last).
    QByteArray fluxoRaw(Modelo modelo, int de = 0, int ate = 0) const;

private:
    struct Pagina {
        // Per line (index line-1), runs in the order written.
        std::vector<std::vector<Run>> linhas;
        // Per line: 0 the page's spacing, else 6 or 8 lines per inch.
        std::vector<unsigned char> lpp;
    };
    Pagina& atual();
    Pagina novaPagina();
    // linha and textoLinha into storage the caller reuses.
    void dispoe(int pagina, int linha, bool impresso, std::vector<Run>& out) const;
    void compoe(int pagina, int linha, std::vector<Run>& runs, QString& s) const;
    std::vector<Pagina> paginas_;
    // Emptied lines of discarded pages, their storage kept for the next ones.
    std::vector<Pagina> sobras_;
    bool aberto_ = false;
    bool falhou_ = false;
};

// Accented letters as the printer's plain ASCII ("ç" → "c"); others as '?'.
QByteArray translitera(const QString& texto);

}  // namespace textprint
