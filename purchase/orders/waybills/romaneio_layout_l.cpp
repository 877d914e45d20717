// Weighing waybill layout L: column headings, the carcass weight in
// arrobas, an arroba line per species and the classifications with the
// lot's unit price.
#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/romaneio_pesagem_sql.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>

namespace purchase::waybills {

namespace {

// Prints from datasets that it shares with the caller through d_, while c_ keeps the position on
// the page and the counter of single weighings. The totals are reopened species by species, so
// their rows belong to the species being printed and to no other.
class LayoutL {
public:
    LayoutL(DadosRomaneio& d, textprint::TextPages& rd) : d_(d), c_(rd) {}

    void imprime() {
        const QString empresa = nomeEmpresa(d_.codigoEmpresa);
        c_.linha = 1;
        // Single weighings are numbered by this counter, so it starts from zero for each waybill.
        c_.contadorUnica = 0;
        cabecalho(empresa);
        // Comes before the totals because classificacao() binds the first and last head kept in
        // d_.
        faixa();
        corpo();
        check();
        // 74 columns is the width of all rules in this layout; the summary receives the same
        // number.
        c_.regua(74);
        check();
        c_.avanca();
        check();
        c_.avanca();
        write(1, Centraliza("TOTAL GERAL", 80));
        c_.avanca();
        check();
        especies();
        resumo();
    }

private:
    // Page breaks are asked for explicitly, so a step that advances the line is followed by a
    // check() before more text goes out.
    void check() { c_.quebra(); }
    void write(int col, const QString& t) { c_.escreve(col, t); }
    TQuery* cab() const { return d_.Q_PesagemCarcaca; }
    QVariant lote() const { return cab()->FieldByName("Lote")->Value(); }

    void cabecalho(const QString& empresa) {
        write(1, Centraliza(empresa, 80));
        c_.avanca(2);
        escreveCabecalho(c_.rd, c_.linha, kCabecalhoLote, {cab()});
        escreveObservacao(c_, texto(cab(), "OBSERVACOES"));
        c_.avanca();
        c_.regua(74);
        c_.avanca();
    }

    void faixa() { faixaPesagens(d_, c_); }

    void corpo() {
        write(1, "Seq.");
        write(7, "Especie");
        write(20, "Banda A");
        write(29, "Peso A");
        write(38, "Banda B");
        write(46, "Peso B");
        write(53, "=");
        write(56, "Total(KG)");
        write(68, "Peso @");
        c_.avanca();
        c_.regua(74);
        c_.avanca();
        TQuery* p = d_.Q_Principal;
        // There is no First() here: the loop starts at the row where the cursor stands and leaves
        // it at the end, so the dataset has to arrive on its first weighing.
        for (; !p->Eof(); p->Next()) {
            check();
            // A "U" row has one weight and no second half. It takes its number from the counter,
            // the first one being 1, instead of the item and carcass numbers. Both kinds share the
            // total and the arrobas below.
            if (texto(p, "PESAGEM_UNICA") == "U") {
                write(1, fmt("0000", ++c_.contadorUnica));
                write(6, fmt("000.00", p, "Peso"));
            } else {
                write(1, AlinhaEsquerda(fmt("0", p, "Item"), 5));
                write(7, texto(p, "Espécie").left(10));
                write(20, fmt("0000", p, "Número Carcaça1"));
                write(29, fmt("000.00", p, "Peso"));
                write(38, fmt("0000", p, "Número Carcaça2"));
                write(46, fmt("000.00", p, "Peso2"));
            }
            write(53, "=");
            write(56, fmt("000.00", p, "Total"));
            write(68, fmt("00.00", p, "Peso@") + " @");
            c_.avanca();
        }
    }

    void especies() {
        TQuery* e = d_.Q_TotalEspecie;
        // The list of species is opened with 0 in the species argument; the totals inside the loop
        // take the id of the current row.
        d_.abreTotal(e, lote(), 0);
        for (e->First(); !e->Eof(); e->Next()) {
            const QVariant especie = e->FieldByName("ID_ESPECIE_GADO")->Value();
            TQuery* t = d_.Q_Totalizacao;
            d_.abreTotal(t, lote(), especie);
            tituloEspecie(c_, e);
            linhaQuantidade(c_, t, "########0.00");
            c_.avanca();
            write(29, "TOTAL@:");
            write(35, fmtDireita("########0.00", t, "TOTAL@", 10));
            write(47, "@");
            write(51, QString::fromUtf8("MÉDIA POR CAB.:"));
            // The @ is added before aligning, so it counts among the 10 characters and the text
            // ends at column 72, inside the 74 of the rule.
            write(63, AlinhaDireitaCorta(fmt("########0.00", t, "Média Arroba") + "@", 10));
            c_.avanca(2);
            check();
            classificacao(especie);
            tabela(d_.Q_TotalTipificacao, "TIPIFICACAO", false, especie);
            tabela(d_.Q_TotalQualidade, "QUALIDADE", true, especie);
        }
    }

    // Runs a query of its own, since the table also shows the lot's price per arroba. All four
    // parameters are set before Open(), the range of heads coming from d_.
    void classificacao(const QVariant& especie) {
        auto q = routines::consulta({QString::fromUtf8(purchase::sql::romaneio::kClassificacaoPreco)});
        q->ParamByName("ID_LOTE_ABATE")->setValue(lote());
        q->ParamByName("ID_ESPECIE_GADO")->setValue(especie);
        q->ParamByName("PRIMEIRA_CABECA")->setValue(d_.primeira_cabeca);
        q->ParamByName("ULTIMA_CABECA")->setValue(d_.ultima_cabeca);
        q->Open();
        // Without classified weighings the whole table is left out, its heading included.
        if (q->IsEmpty()) return;
        tabelaTotais(c_, q.get(), "CLASSIFICACAO",
                     {{"QTD.", 8, "Quantidade", "0000"},
                      {"PESO", 12, "Peso", "########0.00"},
                      {"MEDIA", 12, "Média", "########0.00"},
                      {"MEDIA@", 12, "Média@", "########0.00"},
                      {"VALOR@", 12, "Valor@", "########0.00"}});
    }

    // Shared by the typification and quality tables; media adds the average column, which only the
    // quality table asks for. The blank line and the page test come before the dataset is opened.
    void tabela(TQuery* q, const char* titulo, bool media, const QVariant& especie) {
        c_.avanca();
        check();
        d_.abreTotal(q, lote(), especie);
        std::vector<ColunaTotais> colunas = {{"QTD.", 8, "Quantidade", "0000.0"}, {"PESO", 15, "Peso", "########0.00"}};
        if (media) colunas.push_back({"MEDIA", 15, "Média", "########0.00"});
        tabelaTotais(c_, q, titulo, colunas);
    }

    void resumo() { resumoRomaneio(d_, c_, lote(), 74, "########0.00"); }

    DadosRomaneio& d_;
    // Built on the caller's pages; its line and counter are set at the start of imprime().
    CompositorRomaneio c_;
};

}  // namespace

void ImprimeRomaneioLayoutL(DadosRomaneio& dados, textprint::TextPages& RDprint1) { LayoutL(dados, RDprint1).imprime(); }

}  // namespace purchase::waybills
