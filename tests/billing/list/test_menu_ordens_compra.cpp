// The billing list's menu entry opens the purchase-order list screen, modal,
// in mode 'O', on today's orders.
#include "tests/billing/billing_fixture.h"

#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/list/planejador_ordens.h"
#include "purchase/orders/ordem_compra.h"

#include <algorithm>

namespace billing_test {
namespace {

// The whole demo: the orders' currencies and price tables come with the later files.
class MenuOrdensCompra : public BillingTest {
protected:
    void SetUp() override {
        demoCompleto = true;
        BillingTest::SetUp();
    }
};

TEST_F(MenuOrdensCompra, OpensTheOrderListOnTodaysOrders) {
    TF_FaturamentoEntrada& f = abreLista();
    bool aberta = false;
    expect().expectModal<TF_OrdemCompra>([&](TF_OrdemCompra& l) {
        aberta = true;
        struct Fecha {
            TF_OrdemCompra& l;
            ~Fecha() { l.Close(); }
        } fecha{l};
        EXPECT_EQ(l.form, u'O');
        auto* tela = purchase::TelaOrdemCompra::de(l);
        ASSERT_NE(tela, nullptr);
        QList<int> hoje;
        for (const purchase::TPlannerItem& it : tela->DBPlanner2->Items())
            if (it.Start.date() == hostdb::clock::today()) hoje << it.Position;
        std::sort(hoje.begin(), hoje.end());
        ASSERT_GE(hoje.size(), 2);
        EXPECT_EQ(hoje.mid(0, 2), QList<int>({0, 1}));
    });
    f.OrdensCompra1->OnClick(nullptr);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(F_OrdemCompra, nullptr) << "released when closed";
}

}  // namespace
}  // namespace billing_test
