// The return notes' routines: the outgoing numbering reserved across
// sessions and past a round million, and the taxation a return item takes.
#include "tests/billing/billing_fixture.h"

#include "billing/settlement/returns/notas_devolucao.h"

namespace {

using billing_test::BillingTest;
namespace dev = billing::devolucao;

class NotasDevolucao : public BillingTest {
protected:
    NotasDevolucao() { demoCompleto = true; }
    dev::ContextoDevolucao contexto() {
        dev::ContextoDevolucao c;
        c.codigo_empresa = 1;
        c.id_acerto = 1;
        return c;
    }
};

// Counted numbering of the return series: 999999 in use gives 1000001; a
// second session that numbers before the first note is written gets the
// next one, not the same.
TEST_F(NotasDevolucao, TheOutgoingNumberIsReservedAndSkipsTheRoundMillion) {
    exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_C'");
    exec("UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
         "VALUES (KARVO_MAT.SQ_NOTA_SAIDA.NEXTVAL, 1, 999999, '2', 'nfe')");
    const dev::NumeroNotaSaida n = dev::ProximoNumeroNFSaida(*session, contexto(), 77);
    EXPECT_EQ(n.numero, 1000001);
    EXPECT_EQ(n.especie, "NFE");
    EXPECT_EQ(n.serie, "2");
    auto outra = hostdb::Session::open(dir.file("karvo.db"));
    outra->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    EXPECT_EQ(dev::ProximoNumeroNFSaida(*outra, contexto(), 78).numero, 1000002);
    // Own-key numbering and the electronic numbering.
    exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_A'");
    EXPECT_EQ(dev::ProximoNumeroNFSaida(*session, contexto(), 77).numero, 77);
    dev::ContextoDevolucao e = contexto();
    e.utiliza_nfe = 1;
    e.tipo_ambiente = 1;
    const double primeiro = dev::ProximoNumeroNFSaida(*session, e, 77).numero;
    EXPECT_EQ(dev::ProximoNumeroNFSaida(*session, e, 77).numero, primeiro + 1);
}

// The item of the line's species when the settlement's notes have one, else
// their first; the reverse IPI situation when there is one.
TEST_F(NotasDevolucao, TheTaxationIsThatOfTheSpeciesItem) {
    exec("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
         "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI) "
         "VALUES (990001, 1, 2, 1, 10, 10, 7, '90', '99')");
    struct Caso {
        int especie;
        double icms;
        const char *cstIcms, *cstIpi;
    } const casos[] = {{2, 7, "90", "99"}, {1, 0, "51", "53"}, {99, 0, "51", "53"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        const dev::TributacaoDevolucao t = dev::BuscaDadosTributacaoDevolucao(*session, "C", c.especie, 1);
        EXPECT_EQ(t.aliquota_icms, c.icms);
        EXPECT_EQ(t.situacao_tributaria_icms, c.cstIcms);
        EXPECT_EQ(t.situacao_tributaria_ipi, c.cstIpi);
    }
    EXPECT_EQ(dev::BuscaDadosTributacaoDevolucao(*session, "C", 1, 9999).situacao_tributaria_icms, "")
        << "a settlement without notes keeps the empty values";
}

}  // namespace
