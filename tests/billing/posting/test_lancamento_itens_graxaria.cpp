// The by-product heads of a lot on the note items: a row of value 0 by heads
// under the lot's male and female by-product species, less half a head per
// by-product carcass side when the note goes by the kilo on live weight.
#include "tests/billing/billing_fixture.h"
#include "tests/billing/posting/lancamento_fixture.h"

#include "billing/posting/lancamento_acerto_itens.h"

namespace billing_test {
namespace {

class ItensGraxaria : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        c = std::make_unique<lancamento_test::Cenario>(*session, module->Database1);
        exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (91, 'Boi graxaria', 'M')");
        exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (92, 'Vaca graxaria', 'F')");
        exec(
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA) "
            "VALUES (9, 'Graxaria', 'G', 1)");
        // Boi 10 heads, 3000 kg at 10.50; Vaca 6 heads, 1500 kg at 9.80; on both weights.
        lote = c->lote({{1, 10, 3000, 10.5}, {2, 6, 1500, 9.8}, {1, 10, 3000, 10.5, "V"}, {2, 6, 1500, 9.8, "V"}});
        outro = c->lote({{1, 10, 3000, 10.5}});
        // Three by-product sides on the lot: a carcass whose one typification
        // stands for both sides, and one with its second side only; none from
        // a carcass of another typification or from another lot.
        for (const auto& [l, a, b] : {std::tuple{lote, QVariant(9), QVariant()},
                                      {lote, QVariant(1), QVariant(9)},
                                      {lote, QVariant(1), QVariant()},
                                      {outro, QVariant(9), QVariant(9)}})
            exec(
                "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
                "ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, MODIFICADO) "
                "VALUES (KARVO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL, :l, 1, :a, :b, 1)",
                {{"l", l}, {"a", a}, {"b", b}});
    }
    void TearDown() override {
        c.reset();
        BillingTest::TearDown();
    }
    // species:unit:quantity:subtotal:unit value of each item.
    QString itens(const billing::ContextoItens& x) {
        billing::ParametrosItensNota p;
        p.ID_LOTE_ABATE = lote;
        p.SITUACAO = 1;
        p.DESTACA_FUNRURAL = 1;
        QStringList out;
        for (const billing::ItemNota& it : billing::Q_CalculaItensNota(*session, p, x))
            out << QString("%1:%2:%3:%4:%5")
                       .arg(it.ESPECIE.toString(), it.UNIDADE_MEDIDA_NOTA_ENTRADA)
                       .arg(it.QUANTIDADE, 0, 'g', 15)
                       .arg(it.SUBTOTAL, 0, 'g', 15)
                       .arg(it.VALOR_UNITARIO, 0, 'g', 15);
        return out.join(' ');
    }
    std::unique_ptr<lancamento_test::Cenario> c;
    double lote = 0, outro = 0;
};

TEST_F(ItensGraxaria, ByProductHeadsComeByHeadsUnderTheirSpeciesWithoutValue) {
    const QString kg = "1:KG:3000:31500:10.5 2:KG:1500:14700:9.8";
    const QString cb = "1:CB:10:31500:3150 2:CB:6:14700:2450";
    struct Caso {
        const char* nome;
        QVariant especieBoi, boi, especieVaca, vaca;
        const char* unidade;
        bool pesoMorto;
        QString esperado;
    };
    const Caso casos[] = {
        {"by the kilo on dead weight: the whole counts", 91, 3, 92, 2, "KG", true, kg + " 91:CB:3:0:0 92:CB:2:0:0"},
        {"by heads on live weight: the whole counts", 91, 3, 92, 2, "CB", false, cb + " 91:CB:3:0:0 92:CB:2:0:0"},
        {"by the kilo on live weight: 1.5 heads less for three sides", 91, 3, 92, 2, "KG", false,
         kg + " 91:CB:1.5:0:0 92:CB:0.5:0:0"},
        {"a count below the deduction drops its row", 91, 1, 92, 2, "KG", false, kg + " 92:CB:0.5:0:0"},
        {"a count of 0 or null adds nothing", 91, 0, 92, QVariant(), "KG", true, kg},
        {"a count without its species adds nothing", QVariant(), 3, 92, 2, "KG", true, kg + " 92:CB:2:0:0"},
        {"no by-product columns filled", QVariant(), QVariant(), QVariant(), QVariant(), "KG", true, kg},
    };
    for (const Caso& caso : casos) {
        exec(
            "UPDATE KARVO_PEC.LOTE_ABATE SET ID_ESPECIE_GADO_GRAXA_BOI = :eb, QTDE_GRAXA_BOI = :b, "
            "ID_ESPECIE_GADO_GRAXA_VACA = :ev, QTDE_GRAXA_VACA = :v WHERE ID_LOTE_ABATE = :l",
            {{"eb", caso.especieBoi}, {"b", caso.boi}, {"ev", caso.especieVaca}, {"v", caso.vaca}, {"l", lote}});
        billing::ContextoItens x;
        x.unidadeNota = caso.unidade;
        x.pesoMorto = caso.pesoMorto;
        EXPECT_EQ(itens(x), caso.esperado) << caso.nome;
    }
}

// By heads, a by-product species that is also a priced one joins its item:
// the heads grow and the unit value falls with them.
TEST_F(ItensGraxaria, AByProductSpeciesThatIsPricedJoinsItsItemByHeads) {
    exec(
        "UPDATE KARVO_PEC.LOTE_ABATE SET ID_ESPECIE_GADO_GRAXA_VACA = 2, QTDE_GRAXA_VACA = 2 "
        "WHERE ID_LOTE_ABATE = :l",
        {{"l", lote}});
    billing::ContextoItens x;
    x.unidadeNota = "CB";
    EXPECT_EQ(itens(x), "1:CB:10:31500:3150 2:CB:8:14700:1837.5");
}

}  // namespace
}  // namespace billing_test
