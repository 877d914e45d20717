#pragma once
// Decodes the ESC/P stream of the text printer back into what it prints:
// per page, the texts at (line, column) with their bold, expanded and
// condensed state, and the set-up commands seen.

#include <QByteArray>
#include <QString>

#include <cmath>

#include <stdexcept>
#include <vector>

namespace karvo_test {

struct EscpRun {
    int pagina = 1, linha = 1, coluna = 1;
    QString texto;
    bool negrito = false, expandido = false, comprimido = false;
    int passo = 0;  // the run's characters per inch: 10, 12, or condensed 17 or 20
    int lpi = 0;  // spacing of the feed that reached the line: 6 or 8 (0 on the page's first line)
    double topo = 0;  // inches from the page's first line down to this one
};

struct EscpStream {
    bool reset = false;
    int linhasPorPolegada = 0;  // at the set-up: 6 (ESC 2) or 8 (ESC 0)
    int linhasFormulario = 0;  // ESC C n
    int cpi = 0;  // the page's: 10 (ESC P) or 12 (ESC M) at the set-up; a later one changes the runs' pitch only
    int cpiBase = 0;  // with a condensing SI before any text: 17 or 20, else cpi
    int paginas = 0;  // form feeds
    std::vector<EscpRun> runs;

    const EscpRun* em(int pagina, int linha, int coluna) const {
        for (const EscpRun& r : runs)
            if (r.pagina == pagina && r.linha == linha && r.coluna == coluna) return &r;
        return nullptr;
    }
};

inline EscpStream decodificaEscp(const QByteArray& b) {
    EscpStream s;
    int pagina = 1, linha = 1, pos = 0;
    bool negrito = false, expandido = false, comprimido = false;
    int cpiAtual = 0, lpiAtual = 6, lpiLinha = 0;
    double topo = 0;
    EscpRun* atual = nullptr;
    auto fecha = [&] { atual = nullptr; };
    for (int i = 0; i < b.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == 0x1B) {
            fecha();
            if (i + 1 >= b.size()) throw std::runtime_error("ESC at the end");
            const char cmd = b[++i];
            switch (cmd) {
            case '@': s.reset = true; break;
            case '2':
            case '0':
                lpiAtual = cmd == '2' ? 6 : 8;
                if (s.linhasPorPolegada == 0) s.linhasPorPolegada = lpiAtual;
                break;
            case 'C': s.linhasFormulario = static_cast<unsigned char>(b[++i]); break;
            case 'P':
            case 'M':
                cpiAtual = cmd == 'P' ? 10 : 12;
                if (s.cpi == 0) s.cpi = cpiAtual;
                break;
            case 'E': negrito = true; break;
            case 'F': negrito = false; break;
            case 'W': expandido = b[++i] != 0; break;
            case '$': {
                const int n = static_cast<unsigned char>(b[i + 1]) | (static_cast<unsigned char>(b[i + 2]) << 8);
                i += 2;
                pos = n;
                break;
            }
            default: throw std::runtime_error("unknown ESC command");
            }
        } else if (c == 0x0F) {
            fecha();
            comprimido = true;
            if (s.runs.empty() && s.cpiBase == 0) s.cpiBase = s.cpi == 12 ? 20 : 17;
        } else if (c == 0x12) {
            fecha();
            comprimido = false;
        } else if (c == '\r') {
            fecha();
            pos = 0;
        } else if (c == '\n') {
            fecha();
            ++linha;
            lpiLinha = lpiAtual;
            topo += 1.0 / lpiAtual;
        } else if (c == '\f') {
            fecha();
            ++s.paginas;
            ++pagina;
            linha = 1;
            pos = 0;
            lpiLinha = 0;
            topo = 0;
        } else {
            if (!atual) {
                const int base = s.cpiBase ? s.cpiBase : s.cpi;
                const int coluna = int(std::lround(pos * base / 60.0)) + 1;
                const int passo = comprimido ? (cpiAtual == 12 ? 20 : 17) : cpiAtual;
                s.runs.push_back({pagina, linha, coluna, QString(), negrito, expandido, comprimido, passo, lpiLinha, topo});
                atual = &s.runs.back();
            }
            atual->texto += QChar(c);
        }
    }
    return s;
}

}  // namespace karvo_test
