#pragma once
// The page state of a weighing-waybill text layout and the steps every
// layout is written in: advance, the page-break check, a text at a column,
// the rule and the number formats of the layouts.

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class TQuery;

namespace textprint {
class TextPages;
}

namespace purchase::waybills {

class CompositorRomaneio {
public:
    // The last line before the break and the page line the next page starts on.
    CompositorRomaneio(textprint::TextPages& rd, int quebra = 64);

    int linha = 1;  // the line the next text goes on
    int offset = 0;  // 0, or 39 while the right half of a two-weighing line is pending
    bool meiaLinha = false;
    int contadorUnica = 0;  // weighings of single-weighing species printed

    void avanca(int n = 1) { linha += n; }
    // The page-break check: from line `quebra` on, a new page whose first
    // text goes on line 2.
    void quebra();
    void escreve(int coluna, const QString& texto);
    void escreveF(int coluna, const QString& texto, unsigned estilo);
    void regua(int tamanho);

    textprint::TextPages& rd;

private:
    int limite_;
};

class DadosRomaneio;

// The lot's start date ("DD/MM/YYYY") or time ("HH:MM") as printed; a blank
// text gives the fallback, or with `semFallback` the conversion error.
QString dataLote(const QString& texto, const QString& fallback, bool semFallback, bool hora);
// The weighing-id range of the body: ultima_cabeca from the last weighing
// when it is 0, primeira_cabeca from the first; the weighings left on the first.
void faixaPesagens(DadosRomaneio& dados, CompositorRomaneio& c);
// "OBS:" with the lot's note: 75 characters on the line, the rest (150 at
// most) on the next one.
void escreveObservacao(CompositorRomaneio& c, const QString& obs);
// "QUANT. DE ANIMAIS:" with the heads, total and mean weight of a totals row.
void linhaQuantidade(CompositorRomaneio& c, TQuery* t, const char* mascaraTotal,
                     const char* mascaraCabecas = "00000.0");
// The summary: species counted in the range, then "RESUMO", a rule of
// `regra` dashes and the quantity line of the lot's totals.
void resumoRomaneio(DadosRomaneio& dados, CompositorRomaneio& c, const QVariant& lote, int regra,
                    const char* mascaraTotal, const char* mascaraCabecas = "00000.0");

// A column of a totals table: its heading and the field (its mask) both
// right-aligned in `largura` characters, after those before it.
struct ColunaTotais {
    const char* titulo;
    int largura;
    const char* campo;
    const char* mascara;
};
// The title line of a species block (its description) and its rule.
void tituloEspecie(CompositorRomaneio& c, TQuery* especie);
// A totals table of a species block: the heading (`titulo` in 15 characters,
// then the columns'), a rule, and a line per row of `q` (open): its
// description in 15 characters, then the columns.
void tabelaTotais(CompositorRomaneio& c, TQuery* q, const char* titulo, const std::vector<ColunaTotais>& colunas);

// A caption and its value on a header line: the caption at `coluna`, the
// value of `campo` (of the layout's query number `fonte`) at `colunaValor`.
struct ItemCabecalho {
    enum Tipo {
        Texto,     // the field's text, cut to `largura` characters when given
        Numero,    // the field through `mascara`
        Data,      // the field's date, "dd/mm/yyyy"
        DataLote,  // the lot's start date (dataLote), else DATA_ABATE's
        HoraLote,  // the lot's start or end time (dataLote), else "00:00"
    };
    int coluna;
    const char* rotulo;
    int colunaValor;
    const char* campo;
    Tipo tipo = Texto;
    const char* mascara = nullptr;
    int largura = 0;
    bool seHouver = false;  // left out, caption and all, when the field is blank
    int fonte = 0;
};
using LinhaCabecalho = std::vector<ItemCabecalho>;
// Writes the header lines from line `linha` on, one line each, and leaves
// `linha` on the line after them. `estrito`: a blank lot date or time is a
// conversion error instead of its fallback.
void escreveCabecalho(textprint::TextPages& rd, int& linha, std::span<const LinhaCabecalho> linhas,
                      std::initializer_list<TQuery*> fontes, bool estrito = false);
// The lot header without its sequences, closed by the destination (layout L,
// the lot's text file; layout K leaves out the destination).
extern const std::vector<LinhaCabecalho> kCabecalhoLote;

// One of the waybill query constants opened on a lot (:ID_LOTE_ABATE); the
// constant's text is converted once, kept by its address.
std::unique_ptr<TQuery> abreNoLote(const char* sql, const QVariant& lote);

// Value helpers of the layouts.
double num(const QVariant& v);
QString texto(TQuery* q, const char* campo);
double valor(TQuery* q, const char* campo);
QString fmt(const char* mascara, double v);
QString fmt(const char* mascara, TQuery* q, const char* campo);
// FormatFloat right-aligned (cut) in a width.
QString fmtDireita(const char* mascara, TQuery* q, const char* campo, int largura);

// `layout_pesagem_carcaca` as configured (compared exactly).
QString subLayoutPesagem();
// `LAYOUT_ROMANEIO_ORDEM_COMPRA`, upper-cased.
QString layoutRomaneio();
// First 30 characters of the company's name; empty without a row.
QString nomeEmpresa(const QVariant& codigoEmpresa);
// Distinct species among the lot's weighings in the range.
int quantidadeEspecies(const QVariant& idLote, double primeira, double ultima);

}  // namespace purchase::waybills
