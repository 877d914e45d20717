/*
 * Runs the cancellation and the voiding of NFC-e coupons against the fake manager, first through
 * CuponsPDV and at the end through the karvoPdv command. A cancellation sends its request,
 * consults the coupon to confirm it and then records the state together with date, reason, user
 * and protocol, or leaves the coupon as it was. The tests look at that from several sides: the
 * row, the form sent, the coloured tape, the console messages and the open transaction. Separate
 * tests check that no lock is held during the wait and that injected database faults leave no
 * half-cancelled coupon.
 */
#include "shell/pdv/karvo_pdv.h"

#include "tests/edoc/coupons/nfce/cupons_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QSettings>
#include <QTimer>

using namespace edoc::pdv;
using karvo_test::CuponsPdv;
using karvo_test::u8;
using Falha = fakes::DocumentManager::FalhaCancelaCupom;

namespace {

// A tape that keeps each line's colour.
struct FitaCores : FitaTexto {
    // Stores the colour in force when the line arrives, so the style has to be set before the line
    // is added. Both lists grow together, which lets vermelhas() use one index for the two.
    void adicionarLinha(const QString& linha) override {
        FitaTexto::adicionarLinha(linha);
        cores << cor;
    }
    void definirEstilo(CorFita c, bool) override { cor = c; }
    QStringList vermelhas() const {
        QStringList v;
        for (int i = 0; i < linhas.size(); ++i)
            if (cores[i] == CorFita::Vermelho) v << linhas[i];
        return v;
    }
    CorFita cor = CorFita::Preto;
    QList<CorFita> cores;
};

// Adds the coupon and cancellation replies to the fake manager on top of the ready point of sale.
class CancelamentoCupom : public CuponsPdv {
protected:
    void SetUp() override {
        CuponsPdv::SetUp();
        manager.cancelamentosCupom();
        manager.cupons();
    }
    // A column name cannot be a bound parameter, so it is put into the statement text, while the
    // coupon id is bound.
    QVariant coluna(int cupom, const char* nome) {
        return scalar(QString("SELECT %1 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c").arg(nome), {{"c", cupom}});
    }
    // 'A' with no cancellation data, or 'C' with all of it.
    QString estado(int cupom) {
        // The four cancellation columns must be all filled or all null and must match the state. A
        // 'C' without a protocol gives "partial C" and an 'A' with a date gives "partial A", so a
        // half-written row can never pass for a good one.
        const bool dados = !coluna(cupom, "CANCELAMENTO_DATA").isNull() && !coluna(cupom, "CANCELAMENTO_MOTIVO").isNull() &&
                           !coluna(cupom, "CANCELAMENTO_USER").isNull() && !coluna(cupom, "CANCELAMENTO_PROTOCOLO").isNull();
        const bool nenhum = coluna(cupom, "CANCELAMENTO_DATA").isNull() && coluna(cupom, "CANCELAMENTO_MOTIVO").isNull() &&
                            coluna(cupom, "CANCELAMENTO_USER").isNull() && coluna(cupom, "CANCELAMENTO_PROTOCOLO").isNull();
        const QString s = coluna(cupom, "SITUACAO").toString();
        if (s == "A" && nenhum) return "A";
        if (s == "C" && dados) return "C";
        return "partial " + s;
    }
    // Compares the end of the path because the requests carry the /ManagerAPIWeb prefix. The
    // leading slash keeps "/nfe/cancela" and "/nfce/cancela" apart.
    int pedidos(const QString& fim) {
        int n = 0;
        for (const auto& r : manager.requests()) n += r.path.endsWith(fim);
        return n;
    }
    // Runs the cancellation; "abort" when it ended in the silent abort.
    QString cancela(int cupom, const QString& justificativa, TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE) {
        try {
            // The access key is read from the coupon's own row. Exceptions other than the silent
            // abort are not caught here and reach the test.
            pdv->CancelarNFCe(cupom, chave(cupom), justificativa, &fita, "DEMO", tipo);
        } catch (const AbortoSilencioso&) {
            return "abort";
        }
        return "end";
    }
    // Hides the plain tape of the same name in CuponsPdv, so the tests in this class write to the
    // one that keeps colours.
    FitaCores fita;
};

TEST_F(CancelamentoCupom, AConfirmedCancellationRecordsItAllAndSendsTheReasonWhole) {
    hostdb::clock::Fixed agora(QDateTime(QDate(2026, 12, 29), QTime(9, 40, 5)));
    configura();
    // The reason contains text shaped like further form fields. Unless it is encoded as a whole,
    // the form would carry a second CNPJ and Grupo.
    const QString motivo = u8("Cliente desistiu & devolveu&CNPJ=99999999000199&Grupo=OUTRO");
    EXPECT_EQ(cancela(204002, motivo), "end");
    EXPECT_EQ(estado(204002), "C");
    // The fake makes the protocol from "135" and the last twelve digits of the key, so the right
    // value also shows that the right key was sent.
    EXPECT_EQ(coluna(204002, "CANCELAMENTO_PROTOCOLO"), "135" + chave(204002).right(12));
    EXPECT_EQ(coluna(204002, "CANCELAMENTO_MOTIVO"), motivo);
    EXPECT_EQ(coluna(204002, "CANCELAMENTO_USER"), "DEMO");
    EXPECT_EQ(coluna(204002, "CANCELAMENTO_DATA").toDateTime(), QDateTime(QDate(2026, 12, 29), QTime(9, 40, 5)));
    EXPECT_FALSE(session->inTransaction());

    // Four fields, the reason decoded as typed; the row's key, the terminal's company.
    ASSERT_EQ(manager.cancelamentosCupomPedidos.size(), 1);
    // The form is a list of pairs, so the comparison covers the order of the fields as well as
    // their values.
    const fakes::DocumentManager::Formulario esperado = {{"ChaveNota", chave(204002)},
                                                         {"Justificativa", motivo},
                                                         {"CNPJ", "11222333000181"},
                                                         {"Grupo", "VALEVERDE"}};
    EXPECT_EQ(manager.cancelamentosCupomPedidos[0], esperado);
    EXPECT_EQ(pedidos("/nfce/cancela"), 1);
    // One consultation follows the request, and the coupon is recorded as cancelled on its
    // strength. The "consult still authorised" case below shows that a registered event alone does
    // not do it.
    EXPECT_EQ(manager.consultasCupom.size(), 1);

    EXPECT_EQ(fita.linhas.first(), "   ----------------------------------------");
    EXPECT_EQ(fita.linhas[1], "   Cancelando NFCe...");
    EXPECT_TRUE(fita.linhas.contains("      Evento Registrado e Vinculado a NFCe!"));
    EXPECT_TRUE(fita.vermelhas().isEmpty());
    EXPECT_EQ(fita.cores.last(), CorFita::Preto);
    // The point of sale keeps its tape in the coupon.
    EXPECT_TRUE(coluna(204002, "LOG_OPERACAO_VENDA").toString().contains("Evento Registrado e Vinculado a NFCe!"));
    EXPECT_TRUE(console.mensagens.isEmpty()) << console.mensagens.join('\n').toStdString();

    // A coupon sent as an NF-e takes the NF-e paths and says so.
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 11607");
    // A fresh tape, so that linhas[1] is again the second line of this run and not of the previous
    // one.
    fita = FitaCores();
    EXPECT_EQ(cancela(11607, "Cliente desistiu", TTipoEnvioNFCe::TeNFE), "end");
    EXPECT_EQ(estado(11607), "C");
    EXPECT_EQ(pedidos("/nfe/cancela"), 1);
    EXPECT_EQ(fita.linhas[1], "   Cancelando NFe...");
    EXPECT_TRUE(fita.linhas.contains("      Evento Registrado e Vinculado a NFe!"));
}

TEST_F(CancelamentoCupom, RefusalsAndFailuresLeaveTheCouponAuthorised) {
    // Two cases stop before the manager, the closed cash register with an abort and the
    // unauthorised coupon with a warning, so they send nothing. The others send one request. A
    // refusal the manager puts in its reply ends normally with a red tape line, while an exception
    // reply or a refused request ends in the silent abort after an error message.
    const struct {
        const char* caso;
        int cupom;
        Falha falha;
        TTipoEnvioNFCe tipo;
        const char* fim;  // "end" or "abort"
        // There is a third value: nullptr means that a message must appear but that its exact
        // wording is not fixed. The same goes for the red line.
        const char* mensagem;  // what the console shows, "" for nothing
        const char* vermelha;  // the red tape line, "" for none
        int cancelas;  // requests that went out
    } casos[] = {
        {"closed cash register", 204001, Falha::Nenhuma, TTipoEnvioNFCe::teNFCE, "abort",
         "erro:Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.",
         "      Fechamento de caixa já realizado.", 0},
        {"not authorised", 11601, Falha::Nenhuma, TTipoEnvioNFCe::teNFCE, "end",
         "aviso:Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
         "\"Autorizada\"!",
         "", 0},
        {"manager refuses", 204002, Falha::Rejeita, TTipoEnvioNFCe::teNFCE, "end", "",
         "      Rejeicao: Duplicidade de evento", 1},
        {"consult still authorised", 204002, Falha::ContinuaAutorizado, TTipoEnvioNFCe::teNFCE, "end", "",
         "      Evento registrado", 1},
        {"exception", 204002, Falha::Excecao, TTipoEnvioNFCe::teNFCE, "abort",
         "erro:Ocorreu um erro durante o cancelamento do Cupom! EspdManNFCeCancelamentoException Rejeição: Prazo de "
         "cancelamento superior ao previsto na legislação",
         "      EspdManNFCeCancelamentoException Rejeição: Prazo de cancelamento superior ao previsto na legislação", 1},
        {"garbage", 204002, Falha::Lixo, TTipoEnvioNFCe::teNFCE, "end", "",
         "      O Manager eDoc devolveu ao cancelamento da NFC-e (/ManagerAPIWeb/nfce/cancela) uma resposta ilegível: "
         "\"?ÿ?garbage???\". Nada foi registrado como cancelado.",
         1},
        {"refused request", 204002, Falha::Recusa, TTipoEnvioNFCe::teNFCE, "abort", nullptr, nullptr, 1},
        // A CF-e kind consults nothing: even a cancel the manager made is rolled back.
        {"CF-e kind", 204002, Falha::Nenhuma, TTipoEnvioNFCe::TeCFE, "end", "", "      Cancelamento de NFC-e homologado",
         1},
    };
    configura();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The fake, the console and the tape serve all the cases, so each is set or emptied before
        // the run and the counts below belong to one case.
        manager.falhaCancelaCupom = c.falha;
        manager.cancelamentosCupomPedidos.clear();
        manager.consultasCupom.clear();
        console.mensagens.clear();
        fita = FitaCores();
        // Coupon 11601 is not authorised to begin with, so the rule tested is that the state does
        // not change. The stricter check with estado() applies only to those that started as 'A'.
        const QString situacaoAntes = coluna(c.cupom, "SITUACAO").toString();
        EXPECT_EQ(cancela(c.cupom, "Cliente desistiu", c.tipo), c.fim);
        EXPECT_EQ(coluna(c.cupom, "SITUACAO"), situacaoAntes);
        if (situacaoAntes == "A") {
            EXPECT_EQ(estado(c.cupom), "A");
        }
        EXPECT_FALSE(session->inTransaction());
        EXPECT_EQ(manager.cancelamentosCupomPedidos.size(), c.cancelas);
        if (c.mensagem) {
            if (*c.mensagem) {
                EXPECT_EQ(console.mensagens, QStringList{u8(c.mensagem)});
            } else {
                EXPECT_TRUE(console.mensagens.isEmpty()) << console.mensagens.join('\n').toStdString();
            }
        } else {
            ASSERT_EQ(console.mensagens.size(), 1);
            EXPECT_TRUE(console.mensagens[0].startsWith("erro:Ocorreu um erro durante o cancelamento do Cupom! "));
        }
        if (c.vermelha) {
            if (*c.vermelha) {
                EXPECT_EQ(fita.vermelhas(), QStringList{u8(c.vermelha)});
            } else {
                EXPECT_TRUE(fita.vermelhas().isEmpty());
            }
        } else {
            EXPECT_EQ(fita.vermelhas().size(), 1);
        }
        if (c.tipo == TTipoEnvioNFCe::TeCFE) {
            // The CF-e kind uses the NF-e path. The request list is not emptied between cases, but
            // the earlier ones all went to the NFC-e path, so the count is still one.
            EXPECT_EQ(pedidos("/nfe/cancela"), 1);
            EXPECT_TRUE(manager.consultasCupom.isEmpty());
        }
        // Holds for every case, aborts included: the tape is closed with the rule and the colour
        // is set back to black.
        EXPECT_EQ(fita.linhas.last(), "   ----------------------------------------");
        EXPECT_EQ(fita.cores.last(), CorFita::Preto);
    }
}

// Another clerk's write while the manager is awaited: it goes through at once.
QString escreveDuranteOPedido(hostdb::Session& outro, int cupom, const std::function<void()>& cancela) {
    // The wait for a lock is cut to 20 for the length of the call, so a lock held by the
    // cancellation would show up as an error instead of a long pause. The former value is put back
    // at the end.
    const int espera = hostdb::lockWait();
    hostdb::setLockWait(20);
    // This text survives if the cancellation waits without running the event loop, because the
    // timer needs that loop to fire.
    QString gravou = "the timer never fired";
    // At 100 ms the request is still in flight in both uses: one ends at the 400 ms limit, the
    // other gets its reply after 250 ms.
    QTimer::singleShot(100, [&] {
        try {
            outro.execute("UPDATE KARVO_PDV.CUPOM SET OBSERVACOES = 'outro caixa' WHERE ID_CUPOM = :c", {{"c", cupom}});
            gravou = "ok";
        } catch (const std::exception& e) {
            gravou = QString::fromUtf8(e.what());
        }
    });
    cancela();
    hostdb::setLockWait(espera);
    return gravou;
}

TEST_F(CancelamentoCupom, NoLockIsHeldWhileTheManagerIsAwaited) {
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("edoc/manager_timeout_ms", 400);
    // Built again after the shorter limit has been written to the settings. A new CuponsPDV has no
    // parameters yet, hence the repeated configura().
    pdv = std::make_unique<CuponsPDV>(*session, *global->sessao(), session->path(), &console);
    configura();
    auto outro = session->openSibling();

    // A manager that never answers: the time-out ends it, the coupon stays 'A', no lock is left.
    manager.falhaCancelaCupom = Falha::Demora;
    // 1500 ms lies well past the limit of 400 ms, so the time-out ends the wait.
    manager.demoraMs = 1500;
    EXPECT_EQ(escreveDuranteOPedido(*outro, 204002, [&] { EXPECT_EQ(cancela(204002, "Cliente desistiu"), "abort"); }),
              "ok");
    EXPECT_EQ(estado(204002), "A");
    EXPECT_FALSE(session->inTransaction());
    ASSERT_EQ(console.mensagens.size(), 1);
    EXPECT_TRUE(console.mensagens[0].startsWith("erro:Ocorreu um erro durante o cancelamento do Cupom! "));
    // Shows that the other session can write once the abort is over. It also clears the remark, so
    // finding "outro caixa" further down can be due only to the second round.
    EXPECT_EQ(outro->execute("UPDATE KARVO_PDV.CUPOM SET OBSERVACOES = NULL WHERE ID_CUPOM = 204002"), 1);

    // A slow confirmation: the other clerk's write is kept beside the cancellation.
    manager.falhaCancelaCupom = Falha::Nenhuma;
    manager.atrasoCancelaCupomMs = 250;
    EXPECT_EQ(escreveDuranteOPedido(*outro, 204002, [&] { EXPECT_EQ(cancela(204002, "Cliente desistiu"), "end"); }),
              "ok");
    EXPECT_EQ(estado(204002), "C");
    // The cancellation must update its own columns alone. Writing back a whole row read before the
    // wait would wipe out the other clerk's remark.
    EXPECT_EQ(coluna(204002, "OBSERVACOES"), "outro caixa");
    EXPECT_FALSE(session->inTransaction());
}

// Repeats the cancellation with faults injected on the coupon tables and accepts two outcomes,
// untouched or wholly cancelled. Any "partial" answer from estado() fails the check.
TEST_F(CancelamentoCupom, UnderFaultsTheCouponEndsAuthorisedOrWhollyCancelled) {
    hostdb::clock::Fixed agora;
    configura(TOrigemEnvio_Log::oeGerenciadoreDOC);
    karvo_test::FaultHarness h(*session, {"KARVO_PDV.CUPOM", "KARVO_PDV.CUPOM_RECEBIMENTO"});
    h.reset = [&] { fita = FitaCores(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        const QString e = estado(204002);
        EXPECT_TRUE(e == "A" || e == "C") << e.toStdString();
        // Run number 0 has to succeed, otherwise the faulty runs would prove nothing.
        if (r.n == 0) {
            EXPECT_EQ(e, "C");
        }
        // A failure must either be the silent abort or carry the injected fault's text, so an
        // unrelated error cannot hide among the expected ones.
        if (r.failed && r.error != "Operation aborted") {
            EXPECT_TRUE(r.error.contains("falha injetada")) << r.error.toStdString();
        }
    };
    h.run([&] {
        // cancela() turns the abort into a return value, so it is thrown again here for the
        // harness to count as a failure. A normal end without 'C' is raised too, under a text that
        // the check above does not accept.
        if (cancela(204002, "Cliente desistiu") == "abort") throw AbortoSilencioso();
        if (coluna(204002, "SITUACAO") != "C") throw std::runtime_error("not cancelled");
    });
    // Guards against a harness that injected nothing, in which case the checks would pass without
    // testing a fault.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(CancelamentoCupom, VoidingSendsTwoDigitYearAndDigitsOnly) {
    hostdb::clock::Fixed em2024(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    configura();
    using R = fakes::DocumentManager::RespostaInutiliza;
    const QString motivo = u8("Quebra de sequência & CNPJ=1");
    // The fifth argument decides how a refusal is reported: true raises its text, false hands it
    // back in the result. The reply "1512410|102|..." is split into protocol, code and
    // description, and is also kept whole.
    TRetornoManager r = pdv->InutilizarNFCe("1", "10", "12", motivo, true, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.codigoRetorno, "102");
    EXPECT_EQ(r.protocolo, "1512410");
    EXPECT_EQ(r.descricaoRetorno, "Inutilizacao de numero homologado");
    EXPECT_EQ(r.retorno_completo, "1512410|102|Inutilizacao de numero homologado");
    ASSERT_EQ(manager.inutilizacoesCupom.size(), 1);
    // The year 2024 of the fixed clock goes out as "24". Justificativa comes last, which is why
    // CNPJ is the last field in the call with an empty reason.
    const fakes::DocumentManager::Formulario esperado = {{"Ano", "24"},   {"Serie", "1"},
                                                         {"NFIni", "10"}, {"NFFin", "12"},
                                                         {"CNPJ", "11222333000181"}, {"Justificativa", motivo}};
    EXPECT_EQ(manager.inutilizacoesCupom[0], esperado);
    EXPECT_EQ(pedidos("/nfce/inutiliza"), 1);

    // An empty reason leaves its name out; the NF-e kind takes its path.
    pdv->InutilizarNFCe("2", "7", "7", "", true, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(manager.inutilizacoesCupom.last().last().first, "CNPJ");
    EXPECT_EQ(pedidos("/nfe/inutiliza"), 1);

    // A rejection in lower case and an exception: raised when asked, else only returned.
    manager.respostaInutilizaCupom = R::Rejeicao;
    EXPECT_EQ(falha([&] { pdv->InutilizarNFCe("1", "10", "12", motivo, true, TTipoEnvioNFCe::teNFCE); }),
              "rejeicao: um numero da faixa ja foi utilizado");
    // The same refusal with the flag off. The protocol before the first '|' is empty, and the code
    // 241 is all the caller has to tell it from a success.
    r = pdv->InutilizarNFCe("1", "10", "12", motivo, false, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.codigoRetorno, "241");
    EXPECT_EQ(r.retorno_completo, "|241|rejeicao: um numero da faixa ja foi utilizado");
    manager.respostaInutilizaCupom = R::Excecao;
    EXPECT_EQ(falha([&] { pdv->InutilizarNFCe("1", "10", "12", motivo, true, TTipoEnvioNFCe::teNFCE); }),
              u8("Faixa de numeração inválida"));

    // Series and numbers other than digits send nothing.
    const int antes = manager.inutilizacoesCupom.size();
    // An added field, a space between digits, an empty end and an empty series are all refused
    // before sending. The message is raised although the flag is false, since that flag covers
    // only the manager's answers.
    for (const auto& [serie, ini, fin] : {std::tuple{"1&Ano=99", "10", "12"}, std::tuple{"1", "1 0", "12"},
                                          std::tuple{"1", "10", ""}, std::tuple{"", "10", "12"}})
        EXPECT_EQ(falha([&] { pdv->InutilizarNFCe(serie, ini, fin, motivo, false, TTipoEnvioNFCe::teNFCE); }),
                  u8("Atenção! Série e números da inutilização devem conter somente dígitos!"));
    EXPECT_EQ(manager.inutilizacoesCupom.size(), antes);
}

TEST_F(CancelamentoCupom, KarvoPdvCancelsAndVoids) {
    // The fixture's own library is released before the command works on the same database path.
    global.reset();
    // The streams append to these strings, so a string has to be cleared between runs for a check
    // to see only the latest output.
    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    // Here pdv:: means the namespace, although the fixture has a member of that name: before "::"
    // the lookup ignores variables. The command returns its exit code and takes its output streams
    // as arguments, so it can run inside the test.
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "cancel", "204002", u8("Cliente desistiu & devolveu")},
                            out, err),
              0)
        << erros.toStdString();
    EXPECT_TRUE(saida.contains("situacao=C protocolo=135" + chave(204002).right(12))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u8("[Verde]       Evento Registrado e Vinculado a NFCe!"))) << saida.toStdString();
    // Index 1 is the reason, the second field of the form after the key.
    EXPECT_EQ(manager.cancelamentosCupomPedidos.last()[1].second, u8("Cliente desistiu & devolveu"));

    // Before the cash closing: the message, nothing sent, exit 1.
    saida.clear();
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "cancel", "204001", "Cliente desistiu"}, out, err), 1);
    EXPECT_TRUE(saida.contains(u8("[Erro] Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
                                  "realizado.")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("situacao=A protocolo=\n")) << saida.toStdString();
    // Still the single request of the first cancellation, so the closed cash register stopped this
    // one before sending.
    EXPECT_EQ(manager.cancelamentosCupomPedidos.size(), 1);

    saida.clear();
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "void", "1", "10", "12", u8("Numeração pulada")}, out, err), 0)
        << erros.toStdString();
    EXPECT_TRUE(saida.contains("codigo=102")) << saida.toStdString();
    // No clock is fixed in this test, so the expected year comes from the same clock the command
    // uses.
    EXPECT_EQ(manager.inutilizacoesCupom.last()[0],
              (QPair<QString, QString>{"Ano", hostdb::clock::today().toString("yy")}));
    manager.respostaInutilizaCupom = fakes::DocumentManager::RespostaInutiliza::Rejeicao;
    erros.clear();
    // The optional last argument selects the NF-e kind. A refused voiding writes its text to the
    // error stream and gives exit code 1.
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "void", "1", "10", "12", "x", "nfe"}, out, err), 1);
    EXPECT_TRUE(erros.contains("rejeicao: um numero da faixa ja foi utilizado")) << erros.toStdString();
}

}  // namespace
