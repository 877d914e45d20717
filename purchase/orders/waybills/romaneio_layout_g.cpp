// Weighing waybill layout G: an 80-column page with its header on every
// page, the weighings in two columns of 40 and a summary by species and
// quality with the condemned animals apart.
#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/romaneio_g_ij_sql.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>

#include <cmath>
#include <memory>
#include <vector>

namespace purchase::waybills {

namespace {

using textprint::Comprimido;
using textprint::Expandido;

constexpr int kColuna = 56;  // weighings a body column holds (lines 9 to 64)

const std::vector<LinhaCabecalho> kCabecalhoG = {
    {{1, "DATA......:", 14, "DATA_ABATE", ItemCabecalho::Data}, {60, "LOTE...:", 70, "LOTE", ItemCabecalho::Numero, "0000"}},
    {{1, "FORNECEDOR:", 14, "ASSESSOR"}, {60, "INICIO.:", 70, "HORA_INICIO", ItemCabecalho::HoraLote}},
    {{1, "PECUARISTA:", 14, "PECUARISTA"}, {60, "TERMINO:", 70, "HORA_FIM", ItemCabecalho::HoraLote, nullptr, 0, true}},
};

// Composes one lot in a single pass: header, weighings, summary. The three parts share `linha_`,
// the line being written, and each goes on from where the one before left it, so their order
// matters.
class LayoutG {
public:
    LayoutG(textprint::TextPages& rd, const QVariant& lote, bool arquivo) : rd_(rd), lote_(lote), arquivo_(arquivo) {}

    void imprime() {
        cabecalho();
        corpo();
        resumo();
    }

private:
    void imp(int col, const QString& t) { rd_.Imp(linha_, col, t); }
    void comp(int col, const QString& t) { rd_.ImpF(linha_, col, t, Comprimido); }
    QString contagem(TQuery* q, const char* campo) const { return fmt(arquivo_ ? "0000" : "0000.0", q, campo); }

    void cabecalho() {
        linha_ = 1;
        // The header query is opened once and kept, so later pages repeat the header without
        // running it again.
        if (!cab_) cab_ = abreNoLote(sql::romaneio_g_ij::kCabecalhoG, lote_);
        TQuery* c = cab_.get();
        rd_.ImpF(linha_, 20, QStringLiteral("RELATORIO DE PESAGENS"), Expandido);
        linha_ += 2;
        escreveCabecalho(rd_, linha_, kCabecalhoG, {c}, true);
    }

    // A new page with its header; the next text goes on line 6.
    void novaPagina() {
        rd_.Novapagina();
        linha_ = 1;
        // A `contador_` of 1 is what makes the body write its column heading again on the new
        // page.
        contador_ = 1;
        offset_ = 0;
        direita_ = false;
        rd_.Imp(1, 1, QString());
        linha_ = 2;
        cabecalho();
    }

    void check() {
        if (linha_ >= 64) novaPagina();
    }

    void corpo() {
        auto q = abreNoLote(sql::romaneio_g_ij::kPesagensG, lote_);
        const int n = q->IsEmpty() ? 0 : int(valor(q.get(), "MAIOR_CARCACA"));
        int quebra = 0;
        direita_ = false;
        contador_ = 1;
        offset_ = 0;
        // The row after which the last page goes on in its right column.
        const int paginas = (n + 2 * kColuna - 1) / (2 * kColuna);
        const int resto = n - 2 * kColuna * (paginas - 1);
        // With n = 130 there are 2 pages and resto is 18, so indice is 130 - 9 = 121: rows 113 to
        // 121 go left and 122 to 130 right. An odd remainder gives the left column the extra row.
        const int indice = n - resto / 2;
        const int metade = (n + 1) / 2;
        int i = 1;
        // The row's fields, looked up once for all rows.
        std::vector<TField*> f;
        q->First();
        if (!q->Eof())
            for (const char* nome : {"NUMERO_CARCACA", "Espécie", "Peso", "Peso2", "TOTAL"})
                f.push_back(q->FieldByName(QString::fromUtf8(nome)));
        // `campo` is the position in the name list above: 0 the carcass number, 1 the species, 2
        // and 3 the two weights, 4 their total. Reordering the list changes the printed columns.
        auto numero = [&](const char* mascara, int campo) { return fmt(mascara, num(f[size_t(campo)]->Value())); };
        for (; !q->Eof(); q->Next()) {
            if (contador_ == 1) {
                linha_ = 6;
                imp(offset_ + 1, RepeteCaractere(QLatin1Char('='), 40));
                ++linha_;
                comp(offset_ + 1, QStringLiteral("SEQ  PRODUTO             PESO KGS"));
                ++linha_;
                imp(offset_ + 1, RepeteCaractere(QLatin1Char('='), 40));
                ++linha_;
            }
            comp(offset_ + 1, numero("000", 0) + "  " + f[1]->AsString().left(20) + numero("000.0", 2) + " + " +
                                  numero("000.0", 3) + " = " + numero("000.0", 4));
            ++contador_;
            if (!direita_ && (contador_ > metade || linha_ >= 64 || i == indice)) {
                // Remembers the line below the left column, the taller one on the last page, for
                // the closing rule after the loop.
                quebra = linha_ + 1;
                // Back at 8, the page check below does not fire when the left column is full; a
                // page ends only after its right column.
                linha_ = 8;
                contador_ = 1;
                offset_ = 40;
                direita_ = true;
            }
            check();
            ++linha_;
            ++i;
        }
        if (n == 0) quebra = linha_;  // no weighings: the rule right below the header
        linha_ = quebra;
        imp(1, RepeteCaractere(QLatin1Char('='), 80));
    }

    // Lines a summary block takes from the current line on.
    static int linhasBloco(bool titulo, bool totais, bool geral) {
        return 1 + (titulo ? 4 : 0) + (totais ? 3 : 0) + (geral ? 2 : 0);
    }

    // Prints one row per query record. Group and grand totals are read from columns of the same
    // record; nothing is added up here.
    void resumo() {
        auto q = abreNoLote(sql::romaneio_g_ij::kResumoG, lote_);
        check();
        ++linha_;
        offset_ = 0;
        contador_ = 1;
        int i = 1;
        bool pesagens = false, sequestrados = false;
        for (q->First(); !q->Eof(); q->Next()) {
            TQuery* r = q.get();
            check();
            const bool condenado = valor(r, "CONDENADO") != 0;
            // Each kind gets its title at its first row only, so the query has to deliver the
            // condemned rows and the others in separate runs.
            const bool titulo = condenado ? !sequestrados : !pesagens;
            const bool totais = int(valor(r, "TOTAL_LINHA")) == contador_;
            // `i` counts rows over the whole summary and, unlike `contador_`, is not reset by a
            // page break.
            const bool geral = int(valor(r, "ULTIMA_LINHA")) == i;
            // A block that would pass the page's last line starts the next page.
            if (linha_ + linhasBloco(titulo, totais, geral) - 1 > rd_.TamanhoQteLinhas) {
                novaPagina();
                ++linha_;
            }
            if (titulo) {
                if (condenado)
                    rd_.ImpF(linha_, 10, QStringLiteral("RESUMO DE ANIMAIS SEQUESTRADOS"), Expandido);
                else
                    rd_.ImpF(linha_, 20, QStringLiteral("RESUMO DE PESAGENS"), Expandido);
                ++linha_;
                imp(1, RepeteCaractere(QLatin1Char('='), 80));
                ++linha_;
                comp(1, QStringLiteral("TIPO"));
                comp(21, QStringLiteral("QTD.ANIMAIS"));
                comp(41, QStringLiteral("PESO KGS"));
                comp(60, QStringLiteral(" MEDIA"));
                ++linha_;
                imp(1, RepeteCaractere(QLatin1Char('='), 80));
                ++linha_;
                (condenado ? sequestrados : pesagens) = true;
            }
            comp(1, texto(r, "ESPECIE"));
            comp(25, contagem(r, "QUANTIDADE"));
            comp(41, fmt("00000.0", r, "PESO"));
            comp(60, fmt("0000.0", r, "MEDIA"));
            if (totais) {
                ++linha_;
                imp(1, RepeteCaractere(QLatin1Char('-'), 80));
                ++linha_;
                comp(1, QStringLiteral("TOTAIS:"));
                comp(25, contagem(r, "QUANTIDADE_GRUPO"));
                comp(41, fmt("00000.0", r, "PESO_GRUPO"));
                comp(60, fmt("0000.0", r, "MEDIA_GRUPO"));
                ++linha_;
                imp(1, RepeteCaractere(QLatin1Char('='), 80));
                contador_ = 0;
            }
            ++linha_;
            if (linha_ >= 64)
                novaPagina();
            else
                --linha_;
            if (geral) {
                ++linha_;
                comp(1, QStringLiteral("TOTAL GERAL:"));
                comp(25, contagem(r, "QUANTIDADE_TOTAL"));
                comp(41, fmt("00000.0", r, "PESO_TOTAL"));
                comp(60, fmt("0000.0", r, "MEDIA_TOTAL"));
                ++linha_;
                imp(1, RepeteCaractere(QLatin1Char('*'), 80));
                i = 1;
            }
            ++contador_;
            ++linha_;
            ++i;
        }
    }

    textprint::TextPages& rd_;
    QVariant lote_;
    // Affects only the mask of the animal counts, not where the pages go.
    bool arquivo_;
    std::unique_ptr<TQuery> cab_;
    // `contador_` is the position within the column in the body and is compared with TOTAL_LINHA
    // in the summary. `offset_` is 0 for the left column and 40 for the right.
    int linha_ = 1, contador_ = 1, offset_ = 0;
    bool direita_ = false;
};

}  // namespace

// A fresh object per call, so no line, column or header query carries over from another lot.
// Opening and closing the component is left to the caller.
void ImprimeRomaneioLayoutG(textprint::TextPages& RDprint1, const QVariant& idLote, bool arquivo) {
    LayoutG(RDprint1, idLote, arquivo).imprime();
}

}  // namespace purchase::waybills
