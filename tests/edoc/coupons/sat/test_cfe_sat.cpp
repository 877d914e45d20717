/*
 * Runs a coupon's CF-e through sending, re-sending and cancelling against a fake SAT, and checks
 * three places afterwards: the coupon row, the coloured lines on the tape and the requests the SAT
 * received. The fixture points terminal 5 at its own fake manager before setting up pdv, and tests
 * steer the SAT's answers through the fake's status and failure fields. Row, tape and fake keep
 * their state between calls in one test, so tests put the situation back or replace the tape
 * before a new step. The last tests repeat the cancellation under injected database faults and
 * drive the same operations through the command line.
 */
#include "shell/pdv/karvo_pdv.h"

#include "tests/edoc/coupons/nfce/cupons_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QTimer>

using namespace edoc::pdv;
using karvo_test::CuponsPdv;
using karvo_test::u8;

namespace {

TFormaEmissao normal() { return {1, "NORMAL", ""}; }
TFormaEmissao contingencia() { return {9, "OFFLINE", u8("SAT indisponível")}; }

// A tape that keeps each line's colour.
struct FitaCores : FitaTexto {
    // The base class adds the text and this override adds the colour in force, so linhas and cores
    // keep equal length and share their indexes. A line added by another route would shift the
    // pairs.
    void adicionarLinha(const QString& linha) override {
        FitaTexto::adicionarLinha(linha);
        cores << cor;
    }
    void definirEstilo(CorFita c, bool) override { cor = c; }
    // Looks up the first line with exactly this text. A missing line gives Preto, so expecting
    // Verde or Vermelho also proves that the line was written, while expecting Preto would not.
    CorFita corDe(const QString& linha) const {
        const qsizetype i = linhas.indexOf(linha);
        return i < 0 ? CorFita::Preto : cores[i];
    }
    CorFita cor = CorFita::Preto;
    QList<CorFita> cores;
};

// Caixa 2's SAT answers on a manager of its own.
class CFeSat : public CuponsPdv {
protected:
    void SetUp() override {
        CuponsPdv::SetUp();
        sat.sat();
        // The SAT's manager prints the CF-e itself.
        exec("UPDATE KARVO_PDV.PDV SET SAT_PORTA = :p, FORMA_IMPRESSAO = 'E' WHERE SEQUENCIAL_PDV = 5",
             {{"p", sat.baseUrl().port()}});
        // Comes last so that the set-up for terminal 5 finds the port and print mode already
        // written.
        configura(TOrigemEnvio_Log::oePDV, 5);
    }
    // A column name cannot be a bind variable, so it is spliced into the statement. It must be a
    // literal from the tests, while the coupon number is bound.
    QVariant coluna(int cupom, const char* nome) {
        return scalar(QString("SELECT %1 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c").arg(nome), {{"c", cupom}});
    }
    // The SAT knows the coupon with this status.
    void conhecido(int cupom, const QString& stat) {
        fakes::DocumentManager::CupomSat c;
        c.stat = stat;
        c.chave = coluna(cupom, "CHAVE_ACESSO").toString();
        // A coupon without a key gets a made-up one of 44 digits: a prefix of 22 and the coupon
        // number padded to 22, so 198001 ends in 0000000000198001.
        if (c.chave.isEmpty()) c.chave = "3526121122233300018159" + QString::number(cupom).rightJustified(22, u'0');
        sat.cuponsSat[QString::number(cupom)] = c;
    }
    // Turns the silent abort into the text "abort" so that tests can tell it from a normal end.
    // Other exceptions pass through. The key is read from the row at the moment of the call, and
    // new lines are added to the same tape unless the test replaces it.
    QString cancela(int cupom, const QString& motivo) {
        try {
            pdv->CancelarCFe(cupom, coluna(cupom, "CHAVE_ACESSO").toString(), motivo, &fita, "DEMO", TTipoEnvioNFCe::TeCFE);
        } catch (const AbortoSilencioso&) {
            return "abort";
        }
        return "end";
    }
    fakes::DocumentManager sat;
    FitaCores fita;
};

TEST_F(CFeSat, TheSendMarksTheCouponAndJudgesTheSatsAnswerByTheEmissionMode) {
    const TRetornoManager r = pdv->EnviarCFeSAT(198002, &fita, normal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, "A") << fita.conteudo().toStdString();
    EXPECT_EQ(coluna(198002, "SITUACAO"), "A");
    EXPECT_EQ(sat.enviosSat.size(), 1);
    EXPECT_EQ(fita.linhas.mid(0, 4), QStringList({"   ", "   ----------------------------------------",
                                                  u8("   Início do Envio da CFe ao SAT"), "    "}));
    EXPECT_EQ(fita.corDe("      Autorizado o uso da CFe"), CorFita::Verde);
    EXPECT_EQ(fita.linhas.mid(fita.linhas.size() - 3),
              QStringList({"    ", u8("   Término do Envio da CFe ao SAT"), "   ----------------------------------------"}));
    EXPECT_EQ(fita.cores.last(), CorFita::Preto);

    // A CF-e the SAT holds cancelled: red in normal emission, green in a contingency.
    for (const auto& [forma, cor] : {std::pair{normal(), CorFita::Vermelho}, std::pair{contingencia(), CorFita::Verde}}) {
        // The earlier round left another situation, so the coupon returns to 'D' before it is sent
        // again. The tape is replaced as well, since corDe would otherwise find the line of the
        // previous round.
        exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 198002");
        sat.statConsultaSat = "07000";
        fita = FitaCores();
        EXPECT_EQ(pdv->EnviarCFeSAT(198002, &fita, forma, TTipoEnvioNFCe::TeCFE).situacao, "C");
        EXPECT_EQ(fita.corDe("      Cancelamento Homologado pelo SAT."), cor);
    }

    // A refusal never raises: red, and handed back in the description.
    sat.statConsultaSat.clear();
    sat.statEnvioSat = "06001";
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 198001");
    fita = FitaCores();
    const TRetornoManager recusa = pdv->EnviarCFeSAT(198001, &fita, contingencia(), TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(recusa.descricaoRetorno.startsWith(u8("Ocorreu um erro ao enviar o CF-e ao SAT."))) << recusa.descricaoRetorno.toStdString();
    EXPECT_EQ(fita.corDe("      " + recusa.descricaoRetorno), CorFita::Vermelho);
    // The coupon is marked 'P' for the send and a refusal does not take that back. This is the
    // state from which the re-send starts in the next test.
    EXPECT_EQ(coluna(198001, "SITUACAO"), "P");
}

TEST_F(CFeSat, TheReSendAsksTheSatFirst) {
    // Authorised there, in processing here: updated, True.
    conhecido(198002, "06000");
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198002");
    EXPECT_TRUE(pdv->ReenviarCFe(198002, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(coluna(198002, "SITUACAO"), "A");
    EXPECT_TRUE(fita.linhas.contains(u8("   Atualização realizada!")));
    // An empty list of sends shows that the row was corrected from the SAT's answer to the query
    // alone.
    EXPECT_TRUE(sat.enviosSat.isEmpty());

    // Cancelled there while the row shows 'A': True, nothing sent.
    conhecido(204003, "07000");
    EXPECT_TRUE(pdv->ReenviarCFe(204003, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE));
    EXPECT_TRUE(fita.linhas.contains("   Cancelamento Homologado pelo SAT."));
    EXPECT_TRUE(sat.enviosSat.isEmpty());

    // Unknown there and left in processing: back to typing and sent; True only when the send authorises.
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198001");
    EXPECT_TRUE(pdv->ReenviarCFe(198001, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(sat.enviosSat.size(), 1);
    EXPECT_EQ(coluna(198001, "SITUACAO"), "A");
    sat.statEnvioSat = "06001";
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198003");
    EXPECT_FALSE(pdv->ReenviarCFe(198003, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE));
    // The count rises from 1 to 2 although the result is False, so the coupon did go out and was
    // refused, rather than being stopped earlier.
    EXPECT_EQ(sat.enviosSat.size(), 2);

    // Any other failure of the SAT's answer is raised; not found is not.
    sat.falhaConsultaSat = fakes::DocumentManager::FalhaSat::Vazia;
    EXPECT_EQ(falha([&] { pdv->ReenviarCFe(198003, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE); }),
              u8("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));

    // A console without a CF-e send of its own: the coupon goes back to typing and nothing is sent.
    sat.falhaConsultaSat = fakes::DocumentManager::FalhaSat::Nenhuma;
    int chamadas = 0;
    // This callback stands in for the send and leaves the returned structure as it got it, so no
    // authorisation comes back and the re-send yields False. The counter shows it was called once,
    // and the SAT's own count stays at 2.
    pdv->envioCFeConsole = [&](double, FitaCupom*, const TFormaEmissao&, TTipoEnvioNFCe, TRetornoManager&) { ++chamadas; };
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198003");
    EXPECT_FALSE(pdv->ReenviarCFe(198003, &fita, normal(), "DEMO", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(coluna(198003, "SITUACAO"), "D");
    EXPECT_EQ(sat.enviosSat.size(), 2);
}

TEST_F(CFeSat, TheCancellationRecordsOnlyWhatTheSatConfirms) {
    // Holds the clock for the whole test, so that the cancellation date can be compared to the
    // minute further down.
    hostdb::clock::Fixed agora(QDateTime(QDate(2026, 12, 29), QTime(11, 5)));
    conhecido(204003, "06000");
    // Another status than 07000: the row as it was, the SAT's description in red.
    sat.statCancelamentoSat = "07001";
    // A refusal by the SAT ends normally and is told on the tape. The abort is kept for the
    // closing check at the end of this test.
    EXPECT_EQ(cancela(204003, "Cliente desistiu"), "end");
    EXPECT_EQ(coluna(204003, "SITUACAO"), "A");
    EXPECT_TRUE(coluna(204003, "CANCELAMENTO_DATA").isNull());
    QStringList vermelhas;
    for (int i = 0; i < fita.linhas.size(); ++i)
        if (fita.cores[i] == CorFita::Vermelho) vermelhas << fita.linhas[i];
    ASSERT_EQ(vermelhas.size(), 1);
    EXPECT_TRUE(vermelhas[0].contains("Problema ao Cancelar CFe pelo SAT.")) << vermelhas[0].toStdString();

    // 07000: cancelled with its date, reason and user.
    sat.statCancelamentoSat = "07000";
    fita = FitaCores();
    EXPECT_EQ(cancela(204003, "Cliente desistiu & devolveu"), "end");
    EXPECT_EQ(coluna(204003, "SITUACAO"), "C");
    EXPECT_EQ(coluna(204003, "CANCELAMENTO_DATA").toDateTime(), QDateTime(QDate(2026, 12, 29), QTime(11, 5)));
    EXPECT_EQ(coluna(204003, "CANCELAMENTO_MOTIVO"), "Cliente desistiu & devolveu");
    EXPECT_EQ(coluna(204003, "CANCELAMENTO_USER"), "DEMO");
    EXPECT_EQ(fita.corDe("      Evento Registrado e Vinculado a CFe!"), CorFita::Verde);
    // The reason stays in the database. What the SAT receives is the access key alone, so the
    // ampersand in the reason cannot disturb the request.
    EXPECT_EQ(sat.cancelamentosSat.last(), "chavenota=" + coluna(204003, "CHAVE_ACESSO").toString());

    // Now no longer authorised: the warning, nothing asked.
    const int pedidos = sat.cancelamentosSat.size();
    EXPECT_EQ(cancela(204003, "de novo"), "end");
    EXPECT_EQ(console.mensagens.last(),
              u8("aviso:Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
    EXPECT_EQ(sat.cancelamentosSat.size(), pedidos);

    // Sold before the terminal's last closing: the error box, the silent abort, nothing asked.
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_DATA = NULL, CANCELAMENTO_MOTIVO = NULL,"
         " CANCELAMENTO_USER = NULL WHERE ID_CUPOM = 204003");
    // The closing an hour after the sale: the demo's sale is dated by the real
    // day's clock, not by this test's fixed one.
    exec("INSERT INTO KARVO_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO)"
         " SELECT 1, 5, CRIACAO_DATA + 1 / 24 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 204003");
    EXPECT_EQ(cancela(204003, "Cliente desistiu"), "abort");
    EXPECT_EQ(console.mensagens.last(), u8("erro:Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
                                           "realizado."));
    EXPECT_EQ(coluna(204003, "SITUACAO"), "A");
    EXPECT_EQ(sat.cancelamentosSat.size(), pedidos);
}

TEST_F(CFeSat, TheCancellationHoldsNoLockWhileTheSatIsAwaited) {
    conhecido(204003, "06000");
    // A second session is needed because a session does not block on its own row locks.
    auto outro = session->openSibling();
    const int espera = hostdb::lockWait();
    hostdb::setLockWait(20);
    // The SAT's answer takes 200 ms and the timer fires after 50, so the other session writes to
    // the coupon while the cancellation is still waiting. If the row were locked during that wait,
    // the update would fail and its error text would land in gravou.
    sat.falhaCancelamentoSat = fakes::DocumentManager::FalhaSat::Demora;
    sat.demoraMs = 200;
    QString gravou = "the timer never fired";
    QTimer::singleShot(50, [&] {
        // The exception is caught here because it must not escape from a timer callback into Qt's
        // event loop.
        try {
            outro->execute("UPDATE KARVO_PDV.CUPOM SET OBSERVACOES = 'outro caixa' WHERE ID_CUPOM = 204003");
            gravou = "ok";
        } catch (const std::exception& e) {
            gravou = QString::fromUtf8(e.what());
        }
    });
    EXPECT_EQ(cancela(204003, "Cliente desistiu"), "end");
    hostdb::setLockWait(espera);
    EXPECT_EQ(gravou, "ok");
    EXPECT_EQ(coluna(204003, "SITUACAO"), "C");
    // Both changes survive: the cancellation written after the wait must not put back an old value
    // of OBSERVACOES.
    EXPECT_EQ(coluna(204003, "OBSERVACOES"), "outro caixa");
}

TEST_F(CFeSat, UnderFaultsTheCancellationIsWholeOrNothing) {
    conhecido(204003, "06000");
    configura(TOrigemEnvio_Log::oeGerenciadoreDOC, 5);
    karvo_test::FaultHarness h(*session, {"KARVO_PDV.CUPOM", "KARVO_PDV.CUPOM_RECEBIMENTO"});
    h.reset = [&] { fita = FitaCores(); };
    // Every other point: each run builds the SAT's connection anew.
    h.sample = [](int n) { return n % 2 == 1; };
    h.check = [&](const karvo_test::FaultRun& r) {
        const QString s = coluna(204003, "SITUACAO").toString();
        const bool dados = !coluna(204003, "CANCELAMENTO_DATA").isNull();
        // The situation and the cancellation date have to agree after each checked run: 'A'
        // without a date or 'C' with one. A mix would mean that a fault split the write.
        EXPECT_TRUE((s == "A" && !dados) || (s == "C" && dados)) << s.toStdString();
        if (r.n == 0) {
            EXPECT_EQ(s, "C");
        }
    };
    hostdb::clock::Fixed agora;
    h.run([&] {
        // The harness learns of a failed run through an exception, but cancela turns the abort
        // into text and a refusal ends normally. Both are therefore raised again here, or a failed
        // run would pass for a good one.
        if (cancela(204003, "Cliente desistiu") == "abort") throw AbortoSilencioso();
        if (coluna(204003, "SITUACAO") != "C") throw std::runtime_error("not cancelled");
    });
    // Guards against an empty proof: if no fault had struck, the checks above would have seen
    // undisturbed runs alone.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(CFeSat, KarvoPdvSendsReSendsAndCancels) {
    global.reset();
    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "sat-send", "198002"}, out, err), 0)
        << erros.toStdString();
    EXPECT_TRUE(saida.contains("situacao=A")) << saida.toStdString();
    // The previous command left the coupon authorised at the SAT, so putting just the row back to
    // 'P' gives the re-send a difference to settle.
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198002");
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "sat-resend", "198002"}, out, err), 0)
        << erros.toStdString();
    EXPECT_EQ(coluna(198002, "SITUACAO"), "A");
    sat.statCancelamentoSat = "07001";
    // Clears the output of the earlier commands, which already contains "situacao=A" and would
    // satisfy the check below.
    saida.clear();
    // A refused cancellation ends with exit code 1, although the SAT was reached and the coupon is
    // still reported as authorised.
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "sat-cancel", "204003", "Cliente desistiu"}, out, err),
              1);
    EXPECT_TRUE(saida.contains("[Vermelho]")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("situacao=A")) << saida.toStdString();
}

}  // namespace
