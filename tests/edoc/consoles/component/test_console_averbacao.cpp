// "Averbar Seguro" of the component console on the demo: the ticked CT-e
// endorsed with its MDF-e's number, the pending cancellation taken along
// (its MDF-e's number removed), the selection left on the pending ones; an
// insurer's error; and no insurer client installed.
#include "integrations/clientes/averbacao.h"
#include "edoc/cte/insurance/averbacao_cte.h"
#include "tests/edoc/consoles/component/console_cte_fixture.h"

#include <ui/controls.h>

namespace {

using namespace edoc::seguro;

// Runs the console's insurance button with a scripted insurer client and checks the log, the
// CT-e's insurance row and the numbers kept under its MDF-e. SetUp registers the client and
// TearDown clears it. averba() ticks one CT-e and clicks, and its callback inspects the form; the
// tables are read after it returns.
constexpr int kAutorizado = 194001, kCancelado = 194002;

class Roteiro : public ClienteAverbacao {
public:
    TTipoRetorno tipo = trAverbado;
    // The calls as (operation, CT-e id) in the order made; 0 endorses and 1 cancels.
    QList<QPair<int, int>> chamadas;
    TXMLAverbacao AverbaCTe(hostdb::Session&, int operacao, double id_cte) override {
        chamadas << qMakePair(operacao, int(id_cte));
        TXMLAverbacao r;
        r.XML = "<Retorno/>";
        // Gives the number the log is expected to show: 194001 - 192060 = 1941.
        r.NumDoc = QString::number(int(id_cte) - 192060);
        // A cancellation answers with the protocol the row already holds, so its number stays and
        // just the situation changes.
        r.ProtocoloAverbacao = operacao == 1 ? "06513226000000000000000000000000194002" : "P-1941";
        r.DataAverbacao = "28/12/2026";
        r.HoraAverbacao = "09:45:00";
        r.CodigoErro = "016";
        r.DescCompletaErro = "Valor acima do limite";
        r.tipoRetorno = tipo;
        return r;
    }
};

class ConsoleAverbacao : public karvo_test::ConsoleCTeTest {
protected:
    void SetUp() override {
        ConsoleCTeTest::SetUp();
        auto c = std::make_unique<Roteiro>();
        // Taken before the move, which hands the client over; the pointer must not be used once
        // the registration is cleared.
        roteiro = c.get();
        registraClienteAverbacao(std::move(c));
    }
    void TearDown() override {
        registraClienteAverbacao(nullptr);
        ConsoleCTeTest::TearDown();
    }
    QString seguro(int id_cte) {
        // Oracle concatenates a null as nothing, so a pending row without a number reads P and a
        // bare bar.
        return scalar("SELECT SITUACAO_AVERBACAO || '|' || NUMERO_AVERBACAO FROM KARVO_FIS.CTE_SEGURO WHERE ID_CTE = :i",
                      {{"i", id_cte}})
            .toString();
    }
    QString numerosMDFe(int id_mdfe) {
        return scalar("SELECT LISTAGG(A.NUMERO_AVERBACAO, ',') WITHIN GROUP (ORDER BY A.ID_MDFE_SEGURO_AVERBACAO) "
                      "FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO A, KARVO_FIS.MDFE_SEGURO S "
                      "WHERE S.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO AND S.ID_MDFE = :m",
                      {{"m", id_mdfe}})
            .toString();
    }
    void averba(const std::function<void(TF_eDoc_Nativo&)>& depois = {}) {
        naConsole(false, [&](TF_eDoc_Nativo& f) {
            marca(f.Q_Cte, {kAutorizado});
            // A failed ASSERT leaves this lambda only: the click is skipped, but the test's own
            // checks still run.
            ASSERT_TRUE(f.btnAverbarSeguroManual->isEnabled());
            f.btnAverbarSeguroManual->Click();
            if (depois) depois(f);
        });
    }
    Roteiro* roteiro = nullptr;
};

TEST_F(ConsoleAverbacao, TheTickedCTeIsEndorsedAndThePendingCancellationTakenAlong) {
    averba([&](TF_eDoc_Nativo& f) {
        const QStringList l = f.RichProgresso->Lines();
        EXPECT_EQ(l.first(), QString::fromUtf8("Iniciando processo de Averbação Seguro CTe..."));
        EXPECT_TRUE(l.contains(QString::fromUtf8("Averbação Seguro. CTe 1941 Averbado com Sucesso! Protocolo "
                                                 "Averbação: P-1941")))
            << l.join('\n').toStdString();
        // The selection now holds the cancellation that was pending.
        EXPECT_EQ(f.Q_CTeSelecionado->RecordCount(), 1);
        EXPECT_EQ(f.Q_CTeSelecionado->FieldByName("id_cte")->AsInteger(), kCancelado);
    });
    // The order counts: the ticked CT-e first, then the pending cancellation, which was not
    // ticked.
    EXPECT_EQ(roteiro->chamadas, (QList<QPair<int, int>>{{0, kAutorizado}, {1, kCancelado}}));
    EXPECT_EQ(seguro(kAutorizado), "A|P-1941");
    EXPECT_EQ(numerosMDFe(194012), "P-1941");
    EXPECT_EQ(seguro(kCancelado), "C|06513226000000000000000000000000194002");
    // The cancelled number leaves the MDF-e, while the CT-e's own row keeps it.
    EXPECT_EQ(numerosMDFe(194009), "");
}

TEST_F(ConsoleAverbacao, AnInsurersErrorLeavesTheRowPendingWithARedLine) {
    roteiro->tipo = trErroAverbacao;
    averba([&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.RichProgresso->Lines().contains(
            QString::fromUtf8("Averbação Seguro. CTe 1941. Erro: 016 | Valor acima do limite")));
    });
    EXPECT_EQ(seguro(kAutorizado), "P|");
    EXPECT_EQ(numerosMDFe(194012), "");
    EXPECT_EQ(seguro(kCancelado), "P|06513226000000000000000000000000194002");
}

TEST_F(ConsoleAverbacao, WithoutAnInsurerClientTheRunSaysSoAndWritesNothing) {
    // SetUp has already registered the scripted client, so it is taken out before the console
    // runs.
    registraClienteAverbacao(nullptr);
    averba([&](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.RichProgresso->Lines().filter(semClienteAverbacao()).isEmpty());
    });
    EXPECT_EQ(seguro(kAutorizado), "P|");
    EXPECT_EQ(seguro(kCancelado), "P|06513226000000000000000000000000194002");
}

}  // namespace
