// The default weighing waybill and its variant K.
#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>

#include <optional>

namespace purchase::waybills {

namespace {

// Layout K: no destination, lot sequence nor slaughter sequence, no date
// fallback. The text file of a lot (arquivo): no lot sequence nor slaughter
// sequence, whole counts and no thousands grouping.
struct Variante {
    // The two flags are set one at a time by the entry points below; with both false it is the
    // default waybill.
    bool k = false;
    bool arquivo = false;
    // What layout K and the text file have in common: the shorter header, no slaughter sequence in
    // the rows and no thousands grouping.
    bool semSequencia() const { return k || arquivo; }
};

// The header with the lot and slaughter sequences.
const std::vector<LinhaCabecalho> kCabecalhoPadrao = {
    {{1, "PECUARISTA:", 14, "Pecuarista"}, {65, "LOTE:", 70, "NUMERO_LOTE"}},
    {{1, "PROPRIEDADE:", 14, "Propriedade Rural"}, {60, "SEQUENCIA:", 70, "SEQUENCIA"}},
    {{1, "CIDADE:", 14, "Cidade"}, {65, "OC:", 70, "Ordem Compra"}},
    {{1, "QUANTIDADE:", 14, "Cabeças"}, {65, "UF:", 70, "UF"}},
    {{1, "ESPECIE:", 14, "Espécie"}, {65, "DATA:", 70, "DATA_INICIO", ItemCabecalho::DataLote}},
    {{65, "HORA:", 70, "HORA_INICIO", ItemCabecalho::HoraLote}, {1, "DESTINO:", 14, "DESCRICAO_DESTINO"}},
};

// One class prints the default waybill, layout K and the text file. Two independent choices steer
// it: v_, given by the entry point, and sub_, the configured sub-layout, read once on construction
// so that it can't change halfway through a print.
class Padrao {
public:
    Padrao(DadosRomaneio& d, textprint::TextPages& rd, Variante v)
        : d_(d), c_(rd), v_(v), sub_(subLayoutPesagem()) {}

    void imprime() {
        const QString empresa = nomeEmpresa(d_.codigoEmpresa);
        c_.linha = 1;
        c_.contadorUnica = 0;
        cabecalho(empresa);
        faixa();
        corpo();
        totalGeral();
        // LAYOUT_D replaces the blocks per species by one flat table. Any other value takes the
        // blocks, where only LAYOUT_B has its own widths; LAYOUT_A, LAYOUT_C and an unknown value
        // print alike here.
        if (sub_ == "LAYOUT_D")
            tabelaD();
        else
            blocosEspecie(sub_ == "LAYOUT_B");
        resumo();
    }

private:
    // LAYOUT_D needs the wider rule because its table reaches column 78, past the usual 74.
    int regra() const { return sub_ == "LAYOUT_D" ? 80 : 74; }
    void check() { c_.quebra(); }
    void write(int col, const QString& t) { c_.escreve(col, t); }
    TQuery* cab() const { return d_.Q_PesagemCarcaca; }
    // "#,##0.00" in the default layout; layout K and the text file group no thousands.
    const char* agrupado() const { return v_.semSequencia() ? "########0.00" : "#,##0.00"; }
    // Head counts of the tables and of the quantity lines.
    const char* quantidade() const { return v_.arquivo ? "0000" : "0000.0"; }
    // One digit more than quantidade(), for the head counts of the quantity lines and the summary.
    const char* cabecas() const { return v_.arquivo ? "00000" : "00000.0"; }

    void cabecalho(const QString& empresa) {
        // Only LAYOUT_A prints the company's name; the others start with the blank line below.
        if (sub_ == "LAYOUT_A") {
            write(1, Centraliza(empresa, 80));
            c_.avanca();
        }
        c_.avanca();
        // Layout K: the lot header but its destination, no date fallback.
        const std::span<const LinhaCabecalho> linhas =
            !v_.semSequencia() ? std::span(kCabecalhoPadrao)
                               : std::span(kCabecalhoLote).first(kCabecalhoLote.size() - (v_.arquivo ? 0 : 1));
        // The text file takes all rows of the lot header and layout K all but the last, which
        // holds the destination. The final argument is true for K alone and turns the date
        // fallback off.
        escreveCabecalho(c_.rd, c_.linha, linhas, {cab()}, v_.k);
        escreveObservacao(c_, texto(cab(), "OBSERVACOES"));
        c_.avanca();
        c_.regua(regra());
        c_.avanca();
    }

    void faixa() {
        // A 0 means that no last head was given. The other variants keep a value chosen by the
        // caller, so they can print part of a lot.
        if (v_.arquivo) d_.ultima_cabeca = 0;  // always from the last weighing
        faixaPesagens(d_, c_);
    }

    // The weighing's fields the body prints, looked up once for all rows.
    struct CamposPesagem {
        // Needs an open query. The names are converted from UTF-8 because some carry accents, and
        // a field that doesn't match by name can't be found.
        explicit CamposPesagem(TQuery* p)
            : unica(campo(p, "PESAGEM_UNICA")), carcaca1(campo(p, "Número Carcaça1")), sigla(campo(p, "SIGLA")),
              peso(campo(p, "Peso")), carcaca2(campo(p, "Número Carcaça2")), peso2(campo(p, "Peso2")),
              total(campo(p, "Total")), especie(campo(p, "Espécie")) {}
        static TField* campo(TQuery* p, const char* nome) { return p->FieldByName(QString::fromUtf8(nome)); }
        // Borrowed from the query, not owned: they are good while it stays open and follow its
        // current row.
        TField *unica, *carcaca1, *sigla, *peso, *carcaca2, *peso2, *total, *especie;
    };

    // Prints from the cursor's present row to the end. LAYOUT_A puts two weighings on a line, the
    // others one; meiaLinha and offset of c_ remember between rows whether the left half is
    // already filled.
    void corpo() {
        TQuery* p = d_.Q_Principal;
        const bool duas = sub_ == "LAYOUT_A";
        std::optional<CamposPesagem> campos;
        // Filled only if there is a row. The loop, which dereferences it, runs under the same
        // condition, so an empty dataset never touches it.
        if (!p->Eof()) campos.emplace(p);
        auto fmtCampo = [](const char* mascara, TField* campo) { return fmt(mascara, num(campo->Value())); };
        while (!p->Eof()) {
            const CamposPesagem& f = *campos;
            check();
            const bool unica = f.unica->AsString() == "U";
            // A single weighing has no carcass number to show, so it gets a running one from the
            // counter that imprime() set to zero.
            const QString numero = unica ? fmt("0000", ++c_.contadorUnica) : fmtCampo("0000", f.carcaca1);
            QString sigla = f.sigla->AsString();
            // The code N is printed as a blank.
            if (sigla == "N") sigla.clear();
            if (!duas) {
                write(1, numero);
                write(9, fmtCampo("000.00", f.peso));
                if (!unica) {
                    write(32, fmtCampo("0000", f.carcaca2));
                    write(40, fmtCampo("000.00", f.peso2));
                }
                write(47, "=");
                write(49, fmtCampo("000.00", f.total));
                write(58, f.especie->AsString().left(10));
                write(v_.semSequencia() ? 69 : 68, sigla.left(10));
                // Looked up row by row and kept out of CamposPesagem, because only the default
                // waybill reads this field.
                if (!v_.semSequencia()) write(71, fmt("0000", p, "SEQUENCIA_ABATE_REGISTRO"));
                c_.meiaLinha = false;
                c_.offset = 0;
                c_.avanca();
            } else {
                // 0 for the left half and 39 for the right one, so the number starts at column 1
                // or 40 and the total at 27 or 66.
                const int o = c_.offset;
                write(o + 1, numero);
                write(o + 6, fmtCampo("000.00", f.peso));
                if (!unica) {
                    write(o + 13, fmtCampo("0000", f.carcaca2));
                    write(o + 18, fmtCampo("000.00", f.peso2));
                }
                write(o + 25, "=");
                write(o + 27, fmtCampo("000.00", f.total));
                // Two letters of the species are all that fits: they take columns 34 and 35 of the
                // half, and the code follows at 37.
                write(o + 34, f.especie->AsString().left(2));
                write(o + 37, sigla);
                // The left half doesn't advance the line, so that the next weighing lands beside
                // it; the right half closes the line and goes back to offset 0.
                if (!c_.meiaLinha) {
                    c_.meiaLinha = true;
                    c_.offset = 39;
                } else {
                    c_.meiaLinha = false;
                    c_.offset = 0;
                    c_.avanca();
                }
            }
            p->Next();
        }
        // An odd number of weighings leaves the last line half filled: five of them take three
        // lines. Without this step the rule would be printed over the third.
        if (c_.meiaLinha) c_.avanca();
    }

    void totalGeral() {
        check();
        c_.regua(regra());
        check();
        // LAYOUT_A and unknown sub-layouts skip this line and go straight to the heading.
        if (sub_ == "LAYOUT_B" || sub_ == "LAYOUT_C" || sub_ == "LAYOUT_D") {
            c_.avanca();
            TQuery* t = d_.Q_Totalizacao;
            d_.abreTotal(t, lote(), 0);
            // Each head counts as two pieces, so 40 head print as 80.
            write(1, "Total Pecas: " + fmt(v_.arquivo ? "00000" : "00000.0", 2 * valor(t, "QTDE_CABECAS_ITENS")));
            // The weight takes 15 characters from column 20 and ends at 34; with its unit it ends
            // at 38, clear of the text at 42.
            write(20, fmtDireita("########0.00", t, "TOTAL_FINAL_ITENS", 15) + "  Kg");
            write(42, "Media Arroba: " + fmtDireita("########0.00", t, "MEDIA_ARROBA_ITEM", 8));
        }
        c_.avanca();
        check();
        c_.avanca();
        write(1, Centraliza("TOTAL GERAL", 80));
        c_.avanca();
        check();
    }

    QVariant lote() const { return cab()->FieldByName("Lote")->Value(); }

    // Opens the totals again for each species, so everything printed inside the loop must use them
    // before the next turn. The list in Q_TotalEspecie isn't reopened meanwhile, as the loop walks
    // on it.
    void blocosEspecie(bool b) {
        TQuery* e = d_.Q_TotalEspecie;
        d_.abreTotal(e, lote(), 0);
        for (e->First(); !e->Eof(); e->Next()) {
            const QVariant especie = e->FieldByName("ID_ESPECIE_GADO")->Value();
            d_.abreTotal(d_.Q_Totalizacao, lote(), especie);
            tituloEspecie(c_, e);
            linhaQuantidade(c_, d_.Q_Totalizacao, b ? "########0.00" : agrupado(), cabecas());
            c_.avanca(2);
            check();
            classificacao(b, especie);
            tipificacao(b, especie);
            // LAYOUT_B ends each species with the typification.
            if (!b) qualidade(especie);
        }
    }

    void classificacao(bool b, const QVariant& especie) {
        TQuery* q = d_.Q_CalcTotalClassif;
        d_.abreTotal(q, lote(), especie);
        // The return comes before anything is written, so an empty classification leaves no
        // heading behind.
        if (q->IsEmpty()) return;
        if (b)
            tabelaTotais(c_, q, "CLASSIFICACAO",
                         {{"QTD.", 12, "Quantidade", v_.semSequencia() ? "0000" : "0000.0"},
                          {"PESO", 18, "Peso", "########0.00"},
                          {"MEDIA", 21, "Média", "########0.00"}});
        else
            tabelaTotais(c_, q, "CLASSIFICACAO",
                         {{"QTD.", 8, "Quantidade", quantidade()},
                          {"PESO", 15, "Peso", agrupado()},
                          {"MEDIA", 15, "Média", "########0.00"}});
    }

    // The blank line and the page test come first, which keeps this table apart from the
    // classification, or from the quantity line when that one was left out.
    void tipificacao(bool b, const QVariant& especie) {
        c_.avanca();
        check();
        TQuery* q = d_.Q_TotalTipificacao;
        d_.abreTotal(q, lote(), especie);
        if (b)
            tabelaTotais(c_, q, "TIPIFICACAO",
                         {{"QTD.", 12, "Quantidade", quantidade()}, {"PESO", 18, "Peso", "########0.00"}});
        else
            tabelaTotais(c_, q, "TIPIFICACAO", {{"QTD.", 8, "Quantidade", quantidade()}, {"PESO", 15, "Peso", agrupado()}});
    }

    void qualidade(const QVariant& especie) {
        c_.avanca();
        check();
        TQuery* q = d_.Q_TotalQualidade;
        d_.abreTotal(q, lote(), especie);
        tabelaTotais(c_, q, "QUALIDADE",
                     {{"QTD.", 8, "Quantidade", quantidade()},
                      {"PESO", 15, "Peso", agrupado()},
                      {"MEDIA", 15, "Média", "########0.00"}});
    }

    // One row for each combination of species, classification, typification and quality, over the
    // whole lot instead of one block per species.
    void tabelaD() {
        c_.avanca();
        // The widths 15, 15, 12, 10, 6, 10 and 10 add up to 78 and give the start columns 1, 16,
        // 31, 43, 53, 59 and 69 that the rows below use. Changing one width moves all the columns
        // after it.
        write(1, AlinhaEsquerdaCorta("ESPECIE", 15) + AlinhaEsquerdaCorta("CLASSIFICACAO", 15) +
                     AlinhaEsquerdaCorta("TIPIFICACAO", 12) + AlinhaEsquerdaCorta("QUALIDADE", 10) +
                     AlinhaDireitaCorta("QTD.", 6) + AlinhaDireitaCorta("PESO", 10) + AlinhaDireitaCorta("MEDIA", 10));
        c_.avanca();
        check();
        c_.regua(80);
        c_.avanca();
        check();
        TQuery* q = d_.Q_TotalLayout_D;
        d_.abreTotal(q, lote(), 0);
        for (q->First(); !q->Eof(); q->Next()) {
            write(1, AlinhaEsquerdaCorta(texto(q, "Espécie"), 15));
            write(16, AlinhaEsquerdaCorta(texto(q, "Classificação"), 15));
            write(31, AlinhaEsquerdaCorta(texto(q, "Tipificação"), 12));
            write(43, AlinhaEsquerdaCorta(texto(q, "Qualidade"), 10));
            write(53, fmtDireita(quantidade(), q, "Quantidade", 6));
            write(59, fmtDireita("########0.00", q, "Peso", 10));
            write(69, fmtDireita("########0.00", q, "Média", 10));
            c_.avanca();
            check();
        }
    }

    // The summary gets the same rule width and masks as the body, so it follows the variant and
    // the sub-layout without testing them again.
    void resumo() { resumoRomaneio(d_, c_, lote(), regra(), agrupado(), cabecas()); }

    // A reference: the datasets have to outlive this object, and the cursors it moves are the
    // caller's.
    DadosRomaneio& d_;
    CompositorRomaneio c_;
    Variante v_;
    QString sub_;
};

}  // namespace

void ImprimeRomaneioPadrao(DadosRomaneio& dados, textprint::TextPages& RDprint1) {
    Padrao(dados, RDprint1, Variante{}).imprime();
}

void ImprimeRomaneioLayoutK(DadosRomaneio& dados, textprint::TextPages& RDprint1) {
    Padrao(dados, RDprint1, Variante{true, false}).imprime();
}

// Builds and opens its own datasets because the caller has only the lot's id. They are local and
// live until the print is done, which Padrao relies on. The company is set before printing since
// imprime() looks its name up first.
void ImprimeRomaneioPadraoArquivo(textprint::TextPages& RDprint1, const QVariant& codigoEmpresa, const QVariant& idLote) {
    DadosRomaneio dados(nullptr, true);
    dados.codigoEmpresa = codigoEmpresa;
    dados.abreLote(idLote);
    dados.abrePrincipal(idLote, false);
    Padrao(dados, RDprint1, Variante{false, true}).imprime();
}

}  // namespace purchase::waybills
