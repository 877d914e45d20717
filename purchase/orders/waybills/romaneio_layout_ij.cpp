// Weighing waybills I and J ("ROMANEIO DE ABATE"): the weighings in
// slaughter-sequence order, 90 columns at 12 cpi, the header on every page
// and a summary by species and classification. J shows the discounted
// weights in bold and the typification; I leaves both out and shows the
// gross weight in arrobas.
#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/romaneio_g_ij_sql.h"
#include "purchase/orders/waybills/romaneio_pesagem_sql.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>

#include <memory>

namespace purchase::waybills {

namespace {

using textprint::Expandido;
using textprint::Negrito;

// A column and what it prints; `largura` 0 prints the whole text.
struct Coluna {
    int coluna;
    const char* campo;
    const char* formato;  // nullptr: a text
    // Counted in characters and applied after formatting; the summary and weighing columns use it
    // on texts, so that a long description can't run into the next column.
    int largura = 0;
    bool negrito = false;
};

// Layout I reads the rancher, farm and city from the lot's own header
// (the second query); J from its own.
constexpr auto kTexto = ItemCabecalho::Texto;
// The trailing 1 of an item picks the second query of the pair that cabecalho() passes, {c, l};
// items without it read the first. The 36 or 24 before it cuts the text to its place on the line.
const std::vector<LinhaCabecalho> kCabecalhoI = {
    {{1, "LOTE......:", 13, "LOTE", ItemCabecalho::Numero, "00000"},
     {20, "DATA:", 27, "DATA_ABATE", ItemCabecalho::Data},
     {50, "IMPRESSO EM:", 63, "DATA_IMPRESSA", ItemCabecalho::Data}},
    {{1, "PECUARISTA:", 13, "Pecuarista", kTexto, nullptr, 36, false, 1}, {50, "USUARIO....:", 63, "USUARIO"}},
    {{1, "FAZENDA...:", 13, "Propriedade Rural", kTexto, nullptr, 36, false, 1},
     {50, "CIDADE.....:", 63, "Cidade", kTexto, nullptr, 24, false, 1}},
    {{1, "COMPRADOR.:", 13, "ASSESSOR", kTexto, nullptr, 36}, {50, "CONTRATO...:", 63, "CONTRATO"}},
};
// Rows 0 and 3 are copied from kCabecalhoI, so that vector has to stay defined above this one:
// namespace-scope objects of one source file are initialised from top to bottom.
const std::vector<LinhaCabecalho> kCabecalhoJ = {
    kCabecalhoI[0],
    {{1, "PECUARISTA:", 13, "Pecuarista", kTexto, nullptr, 36}, {50, "USUARIO....:", 63, "USUARIO"}},
    {{1, "FAZENDA...:", 13, "FAZENDA", kTexto, nullptr, 36}, {50, "CIDADE.....:", 63, "CIDADE", kTexto, nullptr, 24}},
    kCabecalhoI[3],
};

class LayoutIJ {
public:
    LayoutIJ(textprint::TextPages& rd, const QVariant& lote, bool i) : rd_(rd), lote_(lote), i_(i) {}

    // The order matters: cabecalho() opens the header queries that later pages reuse, corpo()
    // starts on the fixed line below the header, and resumo() goes on from wherever the body
    // stopped.
    void imprime() {
        cabecalho();
        corpo();
        resumo();
    }

private:
    void imp(int col, const QString& t, unsigned estilo = textprint::Normal) { rd_.ImpF(linha_, col, t, estilo); }
    QString regra() const { return RepeteCaractere(QLatin1Char('-'), 90); }

    // The columns of the current row, their fields looked up once for all rows.
    void escreve(const std::vector<Coluna>& cs, const std::vector<TField*>& campos) {
        // The two vectors are parallel: campos[i] has to be the field of cs[i], and campos needs
        // an entry for each column. corpo() builds it from the same list it passes here.
        for (size_t i = 0; i < cs.size(); ++i) {
            const Coluna& c = cs[i];
            QString t = c.formato ? fmt(c.formato, num(campos[i]->Value())) : campos[i]->AsString();
            if (c.largura) t = t.left(c.largura);
            imp(c.coluna, t, c.negrito ? Negrito : textprint::Normal);
        }
    }

    // The variant that looks each field up by name on every call. The summary uses it, as its
    // column lists are written in place and it prints few columns per row.
    void escreve(TQuery* q, const std::vector<Coluna>& cs) {
        for (const Coluna& c : cs) {
            QString t = c.formato ? fmt(c.formato, q, c.campo) : texto(q, c.campo);
            if (c.largura) t = t.left(c.largura);
            imp(c.coluna, t, c.negrito ? Negrito : textprint::Normal);
        }
    }

    // Runs for the first page and again from check() for each new one. It sets linha_ back to 1 by
    // itself, so a caller needn't prepare the line.
    void cabecalho() {
        linha_ = 1;
        // The queries are opened on the first page only; later pages print from the same open
        // ones, so a page break costs no further trip to the database.
        if (!cab_) {
            cab_ = abreNoLote(sql::romaneio_g_ij::kCabecalhoIJ, lote_);
            // Layout I: rancher, farm and city of the lot printed.
            if (i_) lote_cab_ = abreNoLote(sql::romaneio::kPesagemCarcaca, lote_);
        }
        TQuery* c = cab_.get();
        // For layout J both entries of the pair are the same query, so lote_cab_ may stay null
        // there.
        TQuery* l = i_ ? lote_cab_.get() : c;
        imp(2, texto(c, "RAZAO_EMPRESA"), Expandido);
        ++linha_;
        imp(25, QStringLiteral("ROMANEIO DE ABATE"), Expandido);
        ++linha_;
        escreveCabecalho(rd_, linha_, i_ ? kCabecalhoI : kCabecalhoJ, {c, l});
        imp(1, regra());
        ++linha_;
    }

    // To be called after linha_ has been advanced and before the next line is written. The new
    // page repeats the lot header but not the column headings, and printing goes on right below
    // that header.
    void check() {
        if (linha_ < 64) return;
        rd_.Novapagina();
        linha_ = 1;
        rd_.Imp(1, 1, QString());
        linha_ = 2;
        cabecalho();
    }

    void corpo() {
        auto q = abreNoLote(sql::romaneio_g_ij::kPesagensIJ, lote_);
        // The first line below the header's rule, set outright instead of relying on where
        // cabecalho() stopped.
        linha_ = 8;
        if (i_) {
            for (auto [c, t] : {std::pair{1, "SEQ"}, {5, "DESCRICAO"}, {15, "BANDA1"}, {22, "BANDA2"}, {29, "PESO"},
                                {36, "@/CAB"}, {44, "CLASSIFICACAO"}})
                imp(c, QString::fromLatin1(t));
        } else {
            // The third value marks the headings in bold. They are the discounted weights, whose
            // columns in colunasJ are bold too, which tells them from the gross BANDA1, BANDA2 and
            // PESO on the left.
            for (auto [c, t, n] : {std::tuple{1, "SEQ", false}, {5, "DESCRICAO", false}, {15, "BANDA1", false},
                                   {22, "BANDA2", false}, {29, "PESO", false}, {36, "BANDA1", true}, {43, "BANDA2", true},
                                   {50, "PESO", true}, {57, "@/CAB", false}, {63, "DESTINO", false},
                                   {73, "CLASSIFICACAO", false}})
                imp(c, QString::fromLatin1(t), n ? Negrito : textprint::Normal);
        }
        ++linha_;
        imp(1, regra());
        ++linha_;
        // The start columns repeat those of the headings above, so both lists change together. The
        // species, cut to 10 characters from column 5, ends at 14, right before the weight at 15.
        const std::vector<Coluna> colunasI = {{1, "SEQUENCIA_ABATE", "000"}, {5, "ESPECIE", nullptr, 10},
                                              {15, "PESO1", "000.00"},       {22, "PESO2", "000.00"},
                                              {29, "PESO_TOTAL", "000.00"},  {36, "PESO_ARROBA", "00.00"},
                                              {44, "FAIXA_PESO", nullptr, 17}};
        // The widths keep the row inside the 90 columns: the classification from column 63 cut to
        // 9 ends at 71, and the weight range from 73 cut to 17 ends at 89.
        const std::vector<Coluna> colunasJ = {{1, "SEQUENCIA_ABATE", "000"},
                                              {5, "ESPECIE", nullptr, 10},
                                              {15, "PESO1", "000.00"},
                                              {22, "PESO2", "000.00"},
                                              {29, "PESO_TOTAL", "000.00"},
                                              {36, "PESO1_DESCONTADO", "000.00", 0, true},
                                              {43, "PESO2_DESCONTADO", "000.00", 0, true},
                                              {50, "PESO_TOTAL_DESCONTADO", "000.00", 0, true},
                                              {57, "PESO_ARROBA", "00.00"},
                                              {63, "CLASSIFICACAO", nullptr, 9},
                                              {73, "FAIXA_PESO", nullptr, 17}};
        const std::vector<Coluna>& colunas = i_ ? colunasI : colunasJ;
        std::vector<TField*> campos;
        q->First();
        // Fields are looked up only when there is a row. For an empty lot campos stays empty,
        // which is harmless because the loop below doesn't run either; just the headings and the
        // rules are printed.
        if (!q->Eof())
            for (const Coluna& c : colunas) campos.push_back(q->FieldByName(QString::fromUtf8(c.campo)));
        // The field pointers stay the same while the cursor moves; after Next() they give the
        // values of the new row.
        for (; !q->Eof(); q->Next()) {
            escreve(colunas, campos);
            ++linha_;
            check();
        }
        imp(1, regra());
        ++linha_;
    }

    void resumo() {
        auto q = abreNoLote(sql::romaneio_g_ij::kResumoIJ, lote_);
        TQuery* r = q.get();
        // The closing rule of the body advanced linha_ without a test, so it may stand at 64 here.
        check();
        ++linha_;
        imp(36, QStringLiteral("RESUMO DO ROMANEIO"), Negrito);
        ++linha_;
        if (i_) {
            for (auto [c, t] : {std::pair{1, "ESPECIE"}, {9, "CLASSIFICACAO"}, {27, "CBCS"}, {32, "PESO BRUTO"},
                                {46, "@"}, {54, "MED. KG"}, {62, "MED. @"}})
                imp(c, QString::fromLatin1(t));
        } else {
            for (auto [c, t] : {std::pair{1, "ESPECIE"}, {9, "DESTINO"}, {19, "CLASSIFICACAO"}, {37, "CBCS"},
                                {42, "PESO BRUTO"}, {54, "QUEBRA"}, {62, "PESO LIQUIDO"}, {76, "MED. KG"}, {84, "MED. @"}})
                imp(c, QString::fromLatin1(t));
        }
        ++linha_;
        // Here the test comes before the row, unlike in corpo(), so no page is turned after the
        // last row until the totals need one.
        for (q->First(); !q->Eof(); q->Next()) {
            check();
            if (i_) {
                escreve(r, {{1, "ESPECIE", nullptr, 8},
                            {9, "CLASSIFICACAO", nullptr, 17},
                            {27, "QTDE_CABECAS", "0000"},
                            {32, "PESO_BRUTO", "0000.00"},
                            {54, "MEDIA_KG", "000.00"},
                            {62, "MEDIA_KG_ARROBA", "00.00"}});
                // The query's gross weight is in kilograms and an arroba is 15 kg, so 300 kg print
                // as 20.00. The value is computed and no field holds it, hence it is written apart
                // from the list, into the gap between columns 32 and 54.
                imp(46, fmt("00.00", valor(r, "PESO_BRUTO") / 15));
            } else {
                escreve(r, {{1, "ESPECIE", nullptr, 8},
                            {9, "DESTINO", nullptr, 9},
                            {19, "CLASSIFICACAO", nullptr, 17},
                            {37, "QTDE_CABECAS", "0000"},
                            {42, "PESO_BRUTO", "0000.00"},
                            {54, "QUEBRA_PESO", "000.00"},
                            {62, "PESO_LIQUIDO", "0000.00"},
                            {76, "MEDIA_KG", "000.00"},
                            {84, "MEDIA_KG_ARROBA", "00.00"}});
            }
            ++linha_;
        }
        imp(1, regra());
        ++linha_;
        check();
        // The totals of the first row; zeros without rows.
        q->First();
        // The total fields are read from a single row, so the query has to be back on its first
        // one: the loop above left it at the end.
        if (i_) {
            imp(9, QStringLiteral("TOTAL:"), Negrito);
            imp(27, fmt("0000", r, "QTDE_CABECAS_TOTAL"));
            imp(32, fmt("0000.00", r, "PESO_BRUTO_TOTAL"));
            imp(46, fmt("00.00", valor(r, "PESO_BRUTO_TOTAL") / 15));
            imp(54, fmt("000.00", r, "MEDIA_KG_TOTAL"));
            // The average in arrobas is derived from the average in kilograms, 240 kg giving
            // 16.00, whereas the rows above take theirs from MEDIA_KG_ARROBA.
            imp(62, fmt("00.00", valor(r, "MEDIA_KG_TOTAL") / 15));
        } else {
            imp(19, QStringLiteral("TOTAL:"), Negrito);
            // Same start columns as the rows above, so each total stands under its column. The
            // last column, MED. @, has no total in layout J.
            escreve(r, {{37, "QTDE_CABECAS_TOTAL", "0000"},
                        {42, "PESO_BRUTO_TOTAL", "0000.00"},
                        {54, "QUEBRA_PESO_TOTAL", "000.00"},
                        {62, "PESO_LIQUIDO_TOTAL", "0000.00"},
                        {76, "MEDIA_KG_TOTAL", "000.00"}});
        }
    }

    textprint::TextPages& rd_;
    QVariant lote_;
    bool i_;
    std::unique_ptr<TQuery> cab_, lote_cab_;
    // The line that imp() writes on, counted from 1 on each page.
    int linha_ = 1;
};

}  // namespace

// The layout object lives for this one call, and its header queries are released with it; the
// pages belong to the caller.
void ImprimeRomaneioLayoutIJ(textprint::TextPages& RDprint1, const QVariant& idLote, bool layoutI) {
    LayoutIJ(RDprint1, idLote, layoutI).imprime();
}

}  // namespace purchase::waybills
