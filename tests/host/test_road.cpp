// The road through the screens on a new demo database, walked by scripts as
// a user would: a slaughtered lot released for billing on the order detail,
// the order then in the billing list, and a new settlement taking that lot
// with its payment lines in the item dialog. Every prompt on the way must be
// the one the script answers, and the figures shown are the demo's.
#include "tests/support/temp_db.h"
#include "tests/ui/helpers.h"

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "host/screen_script.h"
#include "shell/common/shell.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <gtest/gtest.h>

#include <QTextStream>

namespace {

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        host::registraTelas();
        options.db = dir.file("demo.db");
        session = host::openSession(options);
        shell::DBSync(host::screenStartUp(), session.get());
    }
    void TearDown() override {
        shell::LibExit();
        session.reset();
    }

    // Runs a script on a registered screen; the transcript, the failure in `err`.
    QString walk(const QString& className, const QString& text) {
        const ui::Screen* screen = ui::findScreen(className);
        EXPECT_NE(screen, nullptr) << className.toStdString();
        if (!screen) return {};
        host::ScriptRun run;
        run.className = className;
        run.open = [screen] { screen->open(shell::application()); };
        run.clerk = [this] {
            auto clerk = session->openSibling();
            host::logIn(*clerk, options);
            return clerk;
        };
        QString out, err;
        QTextStream o(&out), e(&err);
        const int status = host::runScript(host::parseScript(text), run, o, e);
        EXPECT_EQ(status, 0) << err.toStdString() << "\n" << out.toStdString();
        return out;
    }
    // Each line in turn, in that order, somewhere in the transcript.
    static void inOrder(const QString& out, const QStringList& lines) {
        qsizetype at = 0;
        for (const QString& line : lines) {
            const qsizetype found = out.indexOf(line, at);
            EXPECT_GE(found, 0) << "missing, in order: " << line.toStdString() << "\n" << out.toStdString();
            if (found >= 0) at = found + line.size();
        }
    }
    QVariant scalar(const QString& sql) { return session->scalar(sql); }

    hostdb::clock::Fixed clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    karvo_test::TempFolder dir;
    host::SessionOptions options;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(Road, AReleasedLotReachesTheBillingListAndANewSettlementTakesIt) {
    // The demo's order of "Faturamento ainda não liberado.": slaughtered, not yet billable.
    const int ordem = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                             "WHERE OBSERVACAO = 'Faturamento ainda não liberado.'")
                          .toInt();
    ASSERT_GT(ordem, 0);
    const QString oc = QString::number(ordem);

    // The slaughter floor closes the lot (the scale's program, another clerk),
    // then the buyer releases it on the order detail's lots page.
    const QString liberacao = walk("TF_OrdemCompra",
                                   "sql \"UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE, "
                                   "USUARIO_ENCERRAMENTO = 'ABATE' WHERE ID_ORDEM_COMPRA_GADO = " +
                                       oc +
                                       "\"\n"
                                       "locate DBGrid1 \"Número Ordem Compra\" " +
                                       oc +
                                       "\n"
                                       "click B_Altera\n"
                                       "modal TF_OrdemCompraDetalhe\n"
                                       "  tab PageControl2 \"Lotes Abate\"\n"
                                       "  select DBGridLotes 1\n"
                                       "  show b_LiberaFaturamento\n"
                                       "  answer question \"Deseja liberar a ordem de compra para o faturamento?\" Yes\n"
                                       "  click b_LiberaFaturamento\n"
                                       "  show DBGridLotes\n"
                                       "close\n"
                                       "close\n");
    inOrder(liberacao, {"(1 row(s))\n", "modal TF_OrdemCompraDetalhe", "Liberação\n",
                        "question \"Deseja liberar a ordem de compra para o faturamento?\" -> Yes\n",
                        "\tFazenda Água Limpa\t19\t19\tABATIDO\t16/12/2026 10:00:00\t"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE DATA_LIBERACAO_FAT IS NOT NULL "
                     "AND ID_ORDEM_COMPRA_GADO = " +
                     oc)
                  .toInt(),
              1)
        << "the order is released with its lot";

    // Billing: the order in the list of today, a new settlement on its lot
    // (valued from the lot's price rows: 5,350.1 kg at 21.15), the order's
    // two payment forms.
    const QString acerto = walk("TF_FaturamentoEntrada",
                                "locate DBGrid1 \"Número Ordem Compra\" " + oc +
                                    "\n"
                                    "click B_Altera\n"
                                    "modal TF_FaturamentoDetalhe\n"
                                    "  click SpeedButton4\n"
                                    "  modal TF_ItemFaturamentoDetalhe\n"
                                    "    click SpeedButton4\n"
                                    "    modal TF_PesquisaGlobal5\n"
                                    "      show Grid\n"
                                    "      select Grid 1\n"
                                    "      click B_OK\n"
                                    "    close\n"
                                    "    show DBGrid_Lotes\n"
                                    "    show DBEdit_TotalPrecoOc\n"
                                    "    show DBEdit_CustoTotal\n"
                                    "    click B_IncluiPagamento\n"
                                    "    modal TF_DetalheAcertoFormaPagamento\n"
                                    "      type DBEdit1 30\n"
                                    "      type DBEdit3 50\n"
                                    "      click B_Grava\n"
                                    "    close\n"
                                    "    click B_IncluiPagamento\n"
                                    "    modal TF_DetalheAcertoFormaPagamento\n"
                                    "      type DBEdit1 60\n"
                                    "      type DBEdit3 50\n"
                                    "      click B_Grava\n"
                                    "    close\n"
                                    "    show DBGrid_Pagamento\n"
                                    "  close\n"
                                    "close\n"
                                    "close\n");
    inOrder(acerto, {"modal TF_FaturamentoDetalhe", "modal TF_ItemFaturamentoDetalhe", "modal TF_PesquisaGlobal5",
                     "Lote\tData Abate\tEspecie\tQuantidade\tLiberado Fat.\n", "\tBoi\t19\tSIM\n",
                     "Lote\tData Abate\tEspécie(s)\tQuantidade\n", "\tBoi\t19\n", "R$ 113.154,62\n",
                     "R$ 113.154,62\n", "30 dias\tBoleto Bancário\t50,00\t15/01/2027\t",
                     "60 dias\tBoleto Bancário\t50,00\t15/02/2027\t"});
}

}  // namespace
