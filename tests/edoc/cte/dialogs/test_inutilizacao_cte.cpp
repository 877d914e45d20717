// "Inutilização CTe" against the loopback document manager: the checks
// before anything is sent, an approved voiding recorded with its protocol,
// and every refused, empty, failed or stalled reply writing nothing.
#include "edoc/cte/dialogs/inutilizacao_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/host_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QSettings>
#include <QTcpServer>
#include <QUrlQuery>

namespace {

// The reply reads protocol|status|text. Approval needs the status 102 and a text that does not
// report a rejection: 135|101|x fails on the status, 1|102|REJEICAO x on the text, in upper or
// mixed case. An empty reply is not an approval.
TEST(RetornoInutilizacao, ApprovalProtocolAndRefusalText) {
    EXPECT_TRUE(edoc::inutilizacaoAprovada("135250000012345|102|Inutilizacao de numero homologado"));
    for (const char* recusada : {"135|101|x", "EXCEPTION,EspdManCTeException,Falha no servidor",
                                 "1|102|Rejeicao: faixa ja inutilizada", "1|102|REJEICAO x", ""})
        EXPECT_FALSE(edoc::inutilizacaoAprovada(recusada)) << recusada;
    // The reason is all that follows the second comma, so commas inside the message itself are
    // kept.
    EXPECT_EQ(edoc::motivoRecusa("EXCEPTION,EspdManCTeException,Falha no servidor, tente mais tarde"),
              "Falha no servidor, tente mais tarde");
    // Leading blanks and the closing semicolon and line break belong to neither the protocol nor
    // the text.
    const edoc::RetornoInutilizacao r =
        edoc::leRetornoInutilizacao("  135250000012345|102|Inutilizacao de numero homologado;\r\n");
    EXPECT_EQ(r.protocolo, "135250000012345");
    EXPECT_EQ(r.texto, "Inutilizacao de numero homologado");
}

// Two companies, their possible carriers and a loopback manager, set up anew for each test. The
// helpers fill the row, answer the prompts and close the dialog, so that a test holds only what
// differs.
class InutilizacaoCTeTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the session and the database are used from the next
        // line on.
        HostTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // Far below the delay of 2000 given to the late answer in the refused replies test, so
        // that answer comes after the client has given up.
        s.setValue(edoc::manager::kTimeoutSetting, 400);
        // The manager's password is stored encrypted with this key. The Cookie check below expects
        // it in clear, so the dialog has to decrypt it with the same key.
        const QByteArray key = edoc::secretKey(session->path());
        // The CGC is punctuated here and plain digits in entity 501. The dialog must still pair
        // them, since the preset emitter is found through this match.
        exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Frigorifico Teste', "
             "'11.222.333/0001-81')");
        // No entity has this CGC, so company 2 has no carrier of its own.
        exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'Filial', '99888777000100')");
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES "
             "(501, 5010, 'Transportes do Frigorifico', '11222333000181')");
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES "
             "(502, 5020, 'Outra Transportadora', '55666777000199')");
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES "
             "(503, 5030, 'Sem CT-e', '44555666000177')");
        exec("INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
             "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 'T1', 501, 1)");
        exec("INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
             "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (2, 'T2', 502, 1)");
        exec("INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
             "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (3, 'T3', 503, 0)");
        // Both companies point to the loopback manager's port. Only company 1 has the messenger M,
        // with which a voiding is sent.
        for (int empresa : {1, 2})
            exec("INSERT INTO KARVO_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                 "EDOC_SENHA, EDOC_DELIMITADOR, MENSAGEIRO) VALUES (:e, '127.0.0.1', :p, 'GRUPO1', 'edoc', :s, '|', :m)",
                 {{"e", empresa},
                  {"p", manager.baseUrl().port()},
                  {"s", edoc::encryptSecret(key, "s3nha")},
                  {"m", empresa == 1 ? "M" : "N"}});
        // Makes company 1 the current one, which the dialog then opens with.
        exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    }
    int linhas() { return scalar("SELECT COUNT(*) FROM KARVO_FIS.CTE_INUTILIZACAO").toInt(); }
    int logs() { return scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG").toInt(); }
    // Fills the four fields the clerk types. All four are set on each call, so nothing remains
    // from an earlier case, and an empty QVariant leaves its field null.
    static void poe(TF_Inutilizacao_CTe& d, const QVariant& serie, const QVariant& ini, const QVariant& fim,
                    const QString& motivo) {
        TDataSet* q = d.Q_inutilizacaoCTe;
        // A row being inserted can already be written; one that is only browsed has to be put in
        // edit state first.
        if (q->State() == dsBrowse) q->Edit();
        q->FieldByName("SERIE")->setValue(serie);
        q->FieldByName("NUMERO_INICIAL")->setValue(ini);
        q->FieldByName("NUMERO_FINAL")->setValue(fim);
        q->FieldByName("MOTIVO")->setValue(motivo);
    }
    // Shows the dialog, runs `passos` in it, and closes it.
    void abre(const std::function<void(TF_Inutilizacao_CTe&)>& passos, double emitente = 0) {
        // ShowModal returns only once the dialog is closed, so the steps are registered before it
        // and run while it is open. With the default emitente of 0 the dialog keeps the emitter it
        // presets itself.
        auto* f = TForm::Create<TF_Inutilizacao_CTe>(nullptr);
        if (emitente > 0) f->fncSetEmitente(emitente);
        expect().expectModal<TF_Inutilizacao_CTe>([&](TF_Inutilizacao_CTe& d) {
            passos(d);
            // Drops the row still being typed, so that leaving the dialog does not depend on what
            // a test left in it.
            d.Q_inutilizacaoCTe->Cancel();
            d.B_Sair->click();
        });
        // The dialog is freed only after ShowModal has returned; the script is verified last, when
        // no more prompts can come.
        f->ShowModal();
        f->Free();
        script->verify();
    }
    // Yes to the question, then what `depois` expects.
    void inutiliza(TF_Inutilizacao_CTe& d, const std::function<void()>& depois = {}) {
        // The prompts appear during the click, so they are all queued before it, in the order they
        // are shown: the question first, then the outcome.
        expect().expect(ui::Prompt::Question, QString::fromUtf8("Deseja realmente Inutilizar essa faixa de numeração?"),
                        mrYes);
        if (depois) depois();
        d.B_Grava->click();
    }
    // The shortest reason that is accepted: with 14 characters it is refused.
    const QString motivo15 = "Falha numeracao";  // 15 characters
    // Constructed with the fixture, so it is already listening when SetUp stores its port, and its
    // list of requests holds those of one test only.
    fakes::DocumentManager manager;
};

// Goes through the ways to stop before the request: a missing or wrong field, a No to the
// question, and a missing emitter.
TEST_F(InutilizacaoCTeTest, TheCompanysOwnCarrierIsPresetAndTheChecksRefuseBeforeSending) {
    abre([&](TF_Inutilizacao_CTe& d) {
        EXPECT_EQ(d.B_Grava->Caption(), "&Inutilizar");
        EXPECT_EQ(d.cbEmpresa->Items().value(d.cbEmpresa->ItemIndex()), "(01) Frigorifico Teste");
        EXPECT_EQ(d.edtEmitente->Value().toInt(), 5010);
        EXPECT_EQ(d.lblNomeEmitente->text(), "Transportes do Frigorifico");
        EXPECT_EQ(d.Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->AsInteger(), 501);
        // The new row has its id as soon as the dialog opens, before anything is saved.
        EXPECT_GT(d.Q_inutilizacaoCTe->FieldByName("ID_CTE_INUTILIZACAO")->AsInteger(), 0);
        struct Caso {
            QVariant serie, ini, fim;
            QString motivo;
            ui::Prompt tipo;
            const char* texto;
        };
        // Each row breaks one rule and keeps the rest valid, so the message can be tied to its
        // field: 10 to 9 is a reversed range, and "Falha numeraca" has 14 characters.
        const Caso casos[] = {
            {1, {}, 12, motivo15, ui::Prompt::Error, "O Campo faixa inicial deve ser preenchido!"},
            {1, 10, {}, motivo15, ui::Prompt::Error, "O Campo faixa final deve ser preenchido!"},
            {{}, 10, 12, motivo15, ui::Prompt::Error, "O Campo Série deve ser preenchido!"},
            {1, 10, 9, motivo15, ui::Prompt::Error, "O campo faixa inicial não pode ser maior que o campo faixa final!"},
            {1, 10, 12, "Falha numeraca", ui::Prompt::Error,
             "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
        };
        for (const Caso& c : casos) {
            poe(d, c.serie, c.ini, c.fim, c.motivo);
            // The question comes before the checks, so even an incomplete row is first confirmed
            // with Yes and then refused.
            expect().expect(ui::Prompt::Question,
                            QString::fromUtf8("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
            expect().expect(c.tipo, QString::fromUtf8(c.texto));
            d.B_Grava->click();
        }
        // No: nothing at all.
        poe(d, 1, 10, 10, motivo15);
        expect().expect(ui::Prompt::Question, QString::fromUtf8("Deseja realmente Inutilizar essa faixa de numeração?"),
                        mrNo);
        d.B_Grava->click();
        // Another company without a carrier of its own: no emitter.
        d.Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->Clear();
        d.cbEmpresa->setItemIndex(1);
        EXPECT_TRUE(d.Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->IsNull());
        inutiliza(d, [&] { expect().expect(ui::Prompt::Warning, "O Emitente deve ser preenchido!"); });
    });
    // Counted once after all the cases: none of them reached the manager or left a row.
    EXPECT_EQ(manager.requests().size(), 0);
    EXPECT_EQ(linhas(), 0);
}

// Follows one approved voiding from the form to the request, the saved row, the list and the
// integration log.
TEST_F(InutilizacaoCTeTest, AnApprovedVoidingRecordsItsProtocolAndListsIt) {
    manager.answer("POST", "cte/inutiliza", {200, {}, "135250000012345|102|Inutilizacao de numero homologado"});
    // An older voiding of the same emitter, already listed when the dialog opens. The new one must
    // be added to it and become the current record of the list.
    exec("INSERT INTO KARVO_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
         "DATA_CRIACAO, MOTIVO, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES (900, 1, 1, 2, SYSDATE - 3, 'antiga', "
         "'135000', 501)");
    abre([&](TF_Inutilizacao_CTe& d) {
        EXPECT_EQ(d.Q_Inutilizacoes->RecordCount(), 1);
        poe(d, 1, 10, 10, motivo15);  // a range of one number
        inutiliza(d, [&] { expect().expect(ui::Prompt::Information, "Inutilizacao de numero homologado"); });
        EXPECT_EQ(d.Q_Inutilizacoes->RecordCount(), 2);
        EXPECT_EQ(d.Q_Inutilizacoes->FieldByName("NUMERO_PROTOCOLO")->AsString(), "135250000012345");
        // A fresh row for the next range.
        EXPECT_TRUE(d.Q_inutilizacaoCTe->FieldByName("SERIE")->IsNull());
        EXPECT_TRUE(d.Q_inutilizacaoCTe->FieldByName("MOTIVO")->IsNull());
        // The highest id below 900 is the row just saved, as the older one has 900 itself. The
        // fresh row must have another id, or the next voiding would collide with it.
        EXPECT_NE(d.Q_inutilizacaoCTe->FieldByName("ID_CTE_INUTILIZACAO")->AsInteger(),
                  scalar("SELECT MAX(ID_CTE_INUTILIZACAO) FROM KARVO_FIS.CTE_INUTILIZACAO WHERE ID_CTE_INUTILIZACAO < 900")
                      .toInt());
        EXPECT_EQ(d.ServerURL, manager.baseUrl().toString());
    });
    // The columns are joined into one text, so a single comparison covers what was typed and what
    // the dialog added: company, protocol, emitter and user.
    EXPECT_EQ(scalar("SELECT SERIE || '|' || NUMERO_INICIAL || '|' || NUMERO_FINAL || '|' || MOTIVO || '|' || "
                     "CODIGO_EMPRESA || '|' || NUMERO_PROTOCOLO || '|' || ID_ENTIDADE_EMIT || '|' || USUARIO_CRIACAO "
                     "FROM KARVO_FIS.CTE_INUTILIZACAO WHERE ID_CTE_INUTILIZACAO <> 900")
                  .toString(),
              "1|10|10|Falha numeracao|1|135250000012345|501|KARVO");
    EXPECT_EQ(scalar("SELECT CHAVE FROM KARVO_MAT.INTEGRACAO_LOG").toString(), "135250000012345");
    // An ASSERT, because first() must not be called on an empty list.
    ASSERT_EQ(manager.requests().size(), 1);
    const fakes::RecordedRequest& r = manager.requests().first();
    EXPECT_EQ(r.path, "/ManagerAPIWeb/cte/inutiliza");
    EXPECT_EQ(r.header("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=GRUPO1&usuario=edoc&senha=s3nha;");
    const QUrlQuery form(QString::fromLatin1(r.body));
    // The year goes as two digits, padded on the left: 2031 gives 31, and a remainder of 5 would
    // give 05.
    const QString ano = QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0');
    EXPECT_EQ(form.queryItemValue("Ano", QUrl::FullyDecoded), ano);
    EXPECT_EQ(form.queryItemValue("cnpj", QUrl::FullyDecoded), "11222333000181");
    EXPECT_EQ(form.queryItemValue("CTIni", QUrl::FullyDecoded), "10");
    // The reason contains a blank. QUrlQuery does not turn a plus sign into a blank, so this
    // matches only if the blank was sent percent-encoded.
    EXPECT_EQ(form.queryItemValue("Justificativa", QUrl::FullyDecoded), motivo15);
    // The field arquivo repeats the whole request as key=value lines and is percent-encoded twice:
    // the query removes one layer, fromPercentEncoding the other. The lines are parted by CRLF,
    // with none after the last.
    EXPECT_EQ(QUrl::fromPercentEncoding(form.queryItemValue("arquivo", QUrl::FullyDecoded).toLatin1()),
              "Ano=" + ano + "\r\ncnpj=11222333000181\r\nSerie=1\r\nCTIni=10\r\nCTFin=10\r\nJustificativa=" + motivo15);
}

// The range is voided at the authority; a row that cannot be written then
// leaves the reply in the integration log and an error that names the protocol.
TEST_F(InutilizacaoCTeTest, AnApprovedVoidingWhoseRowFailsKeepsItsProtocol) {
    manager.answer("POST", "cte/inutiliza", {200, {}, "135250000099999|102|Inutilizacao de numero homologado"});
    abre([&](TF_Inutilizacao_CTe& d) {
        // Another clerk's row took the id of this one.
        exec("INSERT INTO KARVO_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE) VALUES (:i, 9)",
             {{"i", d.Q_inutilizacaoCTe->FieldByName("ID_CTE_INUTILIZACAO")->Value()}});
        poe(d, 1, 30, 31, motivo15);
        inutiliza(d, [&] {
            // The protocol has to be in the message, since the table will not show it.
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\rA faixa "
                                                                 "foi inutilizada na SEFAZ (protocolo 135250000099999)"));
        });
    });
    // The other clerk's row has no protocol, so a count of zero means that the approved voiding
    // did not get into the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_FIS.CTE_INUTILIZACAO WHERE NUMERO_PROTOCOLO IS NOT NULL").toInt(), 0);
    // The log entry outlives the failed row and holds what is needed to enter it again: series,
    // range, emitter, company and the protocol as its key.
    EXPECT_EQ(scalar("SELECT CHAVE || ' ' || JSON_ENVIO FROM KARVO_MAT.INTEGRACAO_LOG").toString(),
              "135250000099999 serie=1 inicial=30 final=31 emitente=501 empresa=1");
    // The failed save must not leave a transaction open on the shared connection.
    EXPECT_FALSE(module->Database1->InTransaction());
}

// In each case the clerk sees the general error, the typed row stays in the form, and neither the
// table nor the log gets a row.
TEST_F(InutilizacaoCTeTest, ARefusedEmptyFailedOrStalledReplyWritesNothing) {
    QTcpServer fechada;
    // Listens for a moment to obtain a free port and closes it again, so that a connection to that
    // port finds nobody there.
    fechada.listen(QHostAddress::LocalHost);
    const quint16 portaFechada = fechada.serverPort();
    fechada.close();
    struct Caso {
        fakes::Answer resposta;
        bool portaFechada;
        const char* motivo;  // what the general message carries
    };
    // The second reply has the status 102, but its text is a rejection. The sixth would be an
    // approval if it came in time, and must not count as one when late. Where the reason is "",
    // only the general message is checked, since each text contains the empty one.
    const Caso casos[] = {
        {{200, {}, "EXCEPTION,EspdManCTeException,Faixa ja inutilizada"}, false, "Faixa ja inutilizada"},
        {{200, {}, "135|102|Rejeicao: Duplicidade"}, false, ""},
        {{200, {}, "135|101|Cancelamento"}, false, "135|101|Cancelamento"},
        {{200, {}, ""}, false, "resposta vazia do Manager eDoc"},
        {{500, {}, "erro"}, false, "HTTP 500"},
        {{200, {}, "135|102|tarde", 2000}, false, ""},
        {{}, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.body.toStdString() + " " + std::to_string(c.resposta.status));
        manager.answer("POST", "cte/inutiliza", c.resposta);
        // Changes the port for both companies, and it is not put back, so this case has to stay
        // the last.
        if (c.portaFechada) exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p", {{"p", portaFechada}});
        abre([&](TF_Inutilizacao_CTe& d) {
            poe(d, 1, 20, 25, motivo15);
            inutiliza(d, [&] {
                // Expects the part common to all the cases; the reason that follows it is looked
                // up below in the last prompt seen.
                expect().expect(ui::Prompt::Error, QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\r"));
            });
            EXPECT_TRUE(script->seen().last().text.contains(QString::fromUtf8(c.motivo))) << script->seen().last().text.toStdString();
            EXPECT_FALSE(d.Q_inutilizacaoCTe->FieldByName("MOTIVO")->IsNull());  // kept for another try
        });
        // Counted after each case, so a row written by one of them is reported under its own
        // trace.
        EXPECT_EQ(linhas(), 0);
        EXPECT_EQ(logs(), 0);
    }
}

// With the messenger N the voiding ends in the dialog itself: the technical note is shown alone,
// then once more as the reason in the general error.
TEST_F(InutilizacaoCTeTest, AnotherMessengerSeesTheTechnicalNote) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
    const QString nota = QString::fromUtf8(
        "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
        "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
    abre([&](TF_Inutilizacao_CTe& d) {
        poe(d, 1, 20, 25, motivo15);
        inutiliza(d, [&] {
            expect().expect(ui::Prompt::Error, nota);
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\r") + nota);
        });
    });
    // The loopback manager is reachable here, so an empty list of requests shows that the dialog
    // did not try to send.
    EXPECT_EQ(manager.requests().size(), 0);
    EXPECT_EQ(linhas(), 0);
}

}  // namespace
