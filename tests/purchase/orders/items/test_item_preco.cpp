// The items' price rules on their own: the price table's three outcomes at
// their edges, the daily quota soft and hard with and without a release,
// the add rule of approved orders and the funrural discount.

#include "purchase/orders/items/item_preco.h"

#include <gtest/gtest.h>

namespace {

using purchase::EntradaCota;

// Checks the price rules by calling the functions of item_preco.h with literal values, so no
// order, session or form takes part. The status functions answer with short codes such as "PO",
// "DM", "AM" or "A", and descricaoSituacaoItem turns a code into the text shown to the user. The
// quota check takes an EntradaCota and returns both a status and a refusal text, and an empty
// refusal means that the price may be saved.
TEST(PrecoItem, ThePriceTableComparesStrictlyToTheCent) {
    struct C {
        double valor, base, margem;
        const char* esperado;
    };
    // The limits are the base and the base plus the margin, both inclusive: with 19.60 and 0.30,
    // 19.90 is still "DM" and 19.91 is "AM". A margin of zero leaves no "DM" band, so 20.01 over
    // 20.00 goes straight to "AM". Sums such as 19.60 + 0.30 need not be exact in binary, so a
    // plain comparison of doubles could misplace an edge.
    for (C c : {C{21.00, 21.00, 0.50, "PO"}, C{20.99, 21.00, 0.50, "PO"}, C{21.01, 21.00, 0.50, "DM"},
                C{19.90, 19.60, 0.30, "DM"}, C{19.91, 19.60, 0.30, "AM"}, C{20.21, 20.00, 0.20, "AM"},
                C{20.00, 20.00, 0.00, "PO"}, C{20.01, 20.00, 0.00, "AM"}}) {
        EXPECT_EQ(purchase::situacaoPrecoTabela(c.valor, c.base, c.margem), c.esperado) << c.valor << " " << c.base;
        EXPECT_FALSE(purchase::descricaoSituacaoItem(c.esperado).isEmpty());
    }
    EXPECT_EQ(purchase::descricaoSituacaoItem("DM"), QString::fromUtf8("Preço Dentro da Margem"));
    EXPECT_EQ(purchase::descricaoSituacaoItem(""), "Ok");
    EXPECT_EQ(purchase::descricaoSituacaoItem("A"), QString::fromUtf8("Ag. Liberação"));
}

TEST(PrecoItem, TheQuotaMarksOrRefusesByItsMethod) {
    struct C {
        const char* nome;
        const char* forma;
        double valor;
        bool temCota;
        double liberado;  // 0: none
        const char* liberacaoForma;
        bool rigida;
        const char* situacao;
        const char* recusa;
    };
    // A release replaces the quota of its own payment form, upwards or downwards: 21.40 is under
    // the quota of 21.50 but over a release of 21.00, so it gets "A". A "VI" release of 23.00 does
    // not help a "PR" price of 22.10, which is still held to 22.00.
    const C casos[] = {
        {"at the cash quota", "VI", 21.50, true, 0, "", false, "O", ""},
        {"above the quota, within the release", "VI", 22.00, true, 22.30, "VI", false, "L", ""},
        {"above the release, soft", "VI", 22.31, true, 22.30, "VI", false, "A", ""},
        {"above the release, hard", "VI", 22.31, true, 22.30, "VI", true, "A", "O Valor à Vista permitido é 22,30"},
        {"term above its quota, hard", "PR", 22.01, true, 0, "", true, "A", "O Valor à Prazo permitido é 22,00"},
        {"a cash release leaves the term quota", "PR", 22.10, true, 23.00, "VI", false, "A", ""},
        {"no quota, soft", "VI", 10.00, false, 0, "", false, "A", ""},
        {"no quota, hard", "VI", 10.00, false, 0, "", true, "A", "Não existe Cota para esta data!"},
        {"a lower release is the limit", "VI", 21.40, true, 21.00, "VI", false, "A", ""},
    };
    for (const C& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaCota e;
        e.forma = c.forma;
        e.valor = c.valor;
        e.temCota = c.temCota;
        e.cotaVista = 21.50;
        e.cotaPrazo = 22.00;
        // Without a release both fields keep the defaults of EntradaCota, as they do for an order
        // that has none.
        if (c.liberado > 0) {
            e.liberado = c.liberado;
            e.formaLiberacao = c.liberacaoForma;
        }
        e.rigida = c.rigida;
        const purchase::ResultadoCota r = purchase::situacaoPrecoCota(e);
        // A refused price is judged by its message, and the status is compared in the rows without
        // a refusal.
        if (QString(c.recusa).isEmpty()) {
            EXPECT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
            EXPECT_EQ(r.situacao, c.situacao);
        } else {
            EXPECT_TRUE(r.recusa.contains(QString::fromUtf8(c.recusa))) << r.recusa.toStdString();
        }
    }
}

TEST(PrecoItem, ApprovedOrdersTakeItemsByTheirParametersAndTheFunruralFollowsTheCompany) {
    EXPECT_TRUE(purchase::habilitaBotaoInclui("RE", 1, 0));
    EXPECT_TRUE(purchase::habilitaBotaoInclui("AP", 0, 1));
    EXPECT_FALSE(purchase::habilitaBotaoInclui("AP", 2, 0));
    EXPECT_FALSE(purchase::habilitaBotaoInclui("PE", 1, 1));
    // Typed on the order: TOTAL × the rate, 2.3% without one; otherwise the row's own value.
    EXPECT_DOUBLE_EQ(purchase::valorDescontoFunrural(true, false, 1.5, 1000, 7), 15);
    EXPECT_DOUBLE_EQ(purchase::valorDescontoFunrural(true, false, 0, 1000, 7), 23);
    // The calculation needs the first flag true and the second false; with either one changed, the
    // 7 comes back and rate and total play no part.
    EXPECT_DOUBLE_EQ(purchase::valorDescontoFunrural(true, true, 1.5, 1000, 7), 7);
    EXPECT_DOUBLE_EQ(purchase::valorDescontoFunrural(false, false, 1.5, 1000, 7), 7);
}

}  // namespace
