// What both consoles carry: the EPEC watch and the FS-DA guard, the
// certificate-expiry warning, the creation state and the bank-slip hooks.
#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/shared/criacao_console.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/consoles/shared/vencimento_certificado.h"

#include "framework/routines/clausula_in.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>

#include <QTextEdit>
#include <QUrlQuery>

#include <stdexcept>

namespace {

// Shared console routines are called directly, without opening a console. The clock is fixed at 28
// December 2026, 10:00, so the results that depend on today's date stay the same on every run. The
// query and clausula helpers build datasets and read clause keys back for the tests.
// BoletosConsole extends this fixture with tabs, grids and a recording slip service, and follows
// the path from the visible tab to the clause keys, the title query and the service.
class ConsoleCompartilhado : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        relogio = std::make_unique<hostdb::clock::Fixed>(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    }
    void TearDown() override {
        // The fixed clock is released before the base fixture is taken down, the reverse of the
        // order in SetUp.
        relogio.reset();
        DemoTest::TearDown();
    }
    std::unique_ptr<TQuery> query(const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(sql);
        return q;
    }
    // Returns a key's values as text, taking CARACTER where NUMERO is null. The sort is on that
    // text, so "10" would come before "9"; the expected lists must follow the same order.
    QStringList clausula(int chave) {
        QStringList out;
        auto q = query(QStringLiteral("SELECT NVL(TO_CHAR(NUMERO), CARACTER) V FROM KARVO.CLAUSULA_IN WHERE CHAVE = %1 "
                                      "ORDER BY 1")
                           .arg(chave));
        for (q->Open(); !q->Eof(); q->Next()) out << q->FieldByName("V")->AsString();
        return out;
    }
    std::unique_ptr<hostdb::clock::Fixed> relogio;
};

// ---------------------------------------------------------------- EPEC watch

TEST_F(ConsoleCompartilhado, TheEpecWatchFollowsTheCompanyParametersAndStopsTheCallerWithoutAnInterval) {
    // Each row gives the two parameters and the requested state, then the timer state, interval
    // and warning expected. An interval of 5 becomes 5 x 60 x 1000 = 300000 ms, and it is set even
    // when the caller asks for the watch to be off. With the watch inactive or null the interval
    // stays at its design value. An active watch with a zero or null interval warns and aborts the
    // caller.
    const struct {
        QVariant ativa, intervalo;
        bool habilitar;
        bool ligado;
        int intervaloMs;
        bool aviso;
    } casos[] = {
        {1, 5, true, true, 300000, false},
        {1, 5, false, false, 300000, false},
        {0, 5, true, false, edoc::kIntervaloStandByDesign, false},
        {QVariant(), QVariant(), true, false, edoc::kIntervaloStandByDesign, false},
        {1, 0, true, false, edoc::kIntervaloStandByDesign, true},
        {1, QVariant(), true, false, edoc::kIntervaloStandByDesign, true},
    };
    // Plays the current document: its codigo_empresa chooses the company whose parameters are
    // read.
    auto atual = query("SELECT 1 codigo_empresa FROM DUAL");
    atual->Open();
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ativa.toString().toStdString() << "/" << c.intervalo.toString().toStdString()
                                        << " " << c.habilitar);
        exec("UPDATE KARVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = :a, CONTROLE_EPEC_INTERVALO = :i "
             "WHERE CODIGO_EMPRESA = 1",
             {{"a", c.ativa}, {"i", c.intervalo}});
        // Built anew for each case because an open parameter query is not read again; a shared one
        // would keep the values of the first case.
        auto parametros = query("SELECT nvl(p.ativa_controle_epec,    0)  ativa_controle_epec, "
                                "nvl(p.controle_epec_intervalo,0)  controle_epec_intervalo "
                                "FROM KARVO_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = :codigo_empresa");
        // The timer starts in the opposite of the requested state, so a routine that did nothing
        // would fail the first two cases.
        TTimer timer(nullptr, edoc::kIntervaloStandByDesign, !c.habilitar);
        if (c.aviso) {
            expect().expect(ui::Prompt::Warning,
                            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                            "Por favor Verique!");
            EXPECT_THROW(edoc::HabilitarControleContingenciaEPEC(*parametros, atual.get(), timer, c.habilitar), EAbort);
        } else {
            edoc::HabilitarControleContingenciaEPEC(*parametros, atual.get(), timer, c.habilitar);
        }
        // The first four cases queue no prompt, so the script may not exist yet and is checked for
        // null before it is verified.
        script ? script->verify() : void();
        EXPECT_EQ(timer.Enabled(), c.ligado);
        EXPECT_EQ(timer.Interval(), c.intervaloMs);
    }
}

TEST_F(ConsoleCompartilhado, TheEpecWatchReadsTheParametersOnceUntilTheyAreReopened) {
    auto parametros = query("SELECT nvl(p.ativa_controle_epec, 0) ativa_controle_epec, "
                            "nvl(p.controle_epec_intervalo,0) controle_epec_intervalo "
                            "FROM KARVO_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = :codigo_empresa");
    auto atual = query("SELECT 1 codigo_empresa FROM DUAL");
    atual->Open();
    TTimer timer(nullptr, edoc::kIntervaloStandByDesign, false);
    edoc::HabilitarControleContingenciaEPEC(*parametros, atual.get(), timer, true);
    EXPECT_EQ(timer.Interval(), 300000) << "the demo's company 1 watches every 5 minutes";
    // The table now says 2 minutes, but the query opened by the first call is still open, so the
    // second call keeps 300000.
    exec("UPDATE KARVO_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 2 WHERE CODIGO_EMPRESA = 1");
    edoc::HabilitarControleContingenciaEPEC(*parametros, atual.get(), timer, true);
    EXPECT_EQ(timer.Interval(), 300000);
    // Closing makes the next call open the query again, this time without a current document to
    // name a company.
    parametros->Close();
    edoc::HabilitarControleContingenciaEPEC(*parametros, nullptr, timer, true);
    EXPECT_FALSE(timer.Enabled()) << "no current document: no company, no watch";
    int ticks = 0;
    timer.OnTimer = [&](QObject*) { ++ticks; };
    // Fires the handler by hand. The timer is off at this point and the count still reaches 1, so
    // tests need no real waiting.
    timer.disparar();
    EXPECT_EQ(ticks, 1);
}

TEST_F(ConsoleCompartilhado, FsdaIsPermittedByNullOrOneAndACompanyWithoutSalesParametersHasItNot) {
    // Null counts as permission, and of the numbers tried just 1 does: 2 is refused like 0.
    const struct {
        QVariant valor;
        bool permite;
    } casos[] = {{QVariant(), true}, {1, true}, {0, false}, {2, false}};
    for (const auto& c : casos) {
        exec("UPDATE KARVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = :v WHERE CODIGO_EMPRESA = 1", {{"v", c.valor}});
        EXPECT_EQ(edoc::permiteContingenciaFSDA(1), c.permite) << c.valor.toString().toStdString();
    }
    // Company 9 stands for one without a parameter row, and there the answer is no, unlike the
    // null in an existing row.
    EXPECT_FALSE(edoc::permiteContingenciaFSDA(9));
}

TEST_F(ConsoleCompartilhado, TheFsdaItemIsMarkedOnceAndOnlyWhileNotPermitted) {
    TComboBox lista;
    lista.setItems({"Normal", "FS-DA", "SVC-AN", "EPEC"});
    lista.setItemIndex(1);
    edoc::defineTagLista(&lista, 1);
    edoc::desabilitarItemModo(&lista, 1, true, true);
    EXPECT_EQ(lista.itemText(1), "FS-DA") << "permitted: left alone";
    // Repeated three times to show that the suffix is added once and does not pile up.
    for (int vez = 0; vez < 3; ++vez) edoc::desabilitarItemModo(&lista, 1, true, false);
    EXPECT_EQ(lista.itemText(1), "FS-DA (Desabilitado)");
    EXPECT_TRUE(edoc::itemModoDesabilitado(&lista, 1));
    EXPECT_FALSE(edoc::itemModoDesabilitado(&lista, 0));
    // The disabled item was also the one remembered as fallback, so the tag drops to -1 and the
    // list cannot return to it.
    EXPECT_EQ(edoc::tagLista(&lista), -1) << "the selected item leaves no fallback";
    // None of these three calls may change the list: index 9 is outside its four items, the next
    // passes false as its third argument, and the last has no list.
    edoc::desabilitarItemModo(&lista, 9, true, false);
    edoc::desabilitarItemModo(&lista, 2, false, false);
    edoc::desabilitarItemModo(nullptr, 1, true, false);
    EXPECT_EQ(lista.Items(), (QStringList{"Normal", "FS-DA (Desabilitado)", "SVC-AN", "EPEC"}));
}

// ---------------------------------------------------------------- certificate

TEST_F(ConsoleCompartilhado, TheCertificateWarningJudgesTheDaysLeftAgainstTheNoticePeriod) {
    const QDate hoje(2026, 12, 28);
    // The warning starts when the days left are fewer than the notice period: 49 against 50 warns,
    // 50 against 50 does not. Zero days and a past date have their own texts. The last row has 10
    // days against a period of 5, so it stays quiet.
    const struct {
        int dias;
        int notificacao;
        const char* texto;
        bool vermelho;
    } casos[] = {
        {49, 50, "Faltam 49 Dia(s) para vencer o Certificado Digital!", true},
        {50, 50, "", false},
        {1, 50, "Faltam 1 Dia(s) para vencer o Certificado Digital!", true},
        {0, 50, "O Certificado Digital Vence Hoje!", true},
        {-1, 50, "O Certificado Digital expirou!", true},
        {10, 5, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias);
        TLabel data, aviso;
        // The normal colour is read before the first check, because the routine changes the
        // label's palette and the quiet cases must still match it.
        const QColor antes = data.palette().color(QPalette::WindowText);
        // The manager sends the time; the components the date alone.
        for (const QString& formato : {QStringLiteral("dd/MM/yyyy 23:59:59"), QStringLiteral("dd/MM/yyyy")}) {
            // For 49 days the date is 15/02/2027, with or without the time behind it. The label
            // shows the text as received, while the days are judged by the date alone.
            const QString texto = hoje.addDays(c.dias).toString(formato);
            edoc::verificarVencimentoCertificado({&data, &aviso}, c.notificacao, [&] { return texto; },
                                                 edoc::kFalhaCertificadoManager);
            EXPECT_EQ(data.text(), texto);
            EXPECT_EQ(aviso.text(), QString::fromUtf8(c.texto));
            EXPECT_EQ(data.palette().color(QPalette::WindowText), c.vermelho ? clRed : antes);
        }
    }
}

TEST_F(ConsoleCompartilhado, TheCertificateCheckReportsAMissingDateAndFailuresAndKeepsTheRed) {
    TLabel data, aviso;
    // The date equals the fixed clock's day, so the first call turns the label red. The next one
    // is years away and clears the warning text, but not the colour.
    edoc::verificarVencimentoCertificado({&data, &aviso}, 50, [] { return QString("28/12/2026"); },
                                         edoc::kFalhaCertificadoComponentes);
    EXPECT_EQ(data.palette().color(QPalette::WindowText), clRed);
    edoc::verificarVencimentoCertificado({&data, &aviso}, 50, [] { return QString("28/12/2030"); },
                                         edoc::kFalhaCertificadoComponentes);
    EXPECT_EQ(aviso.text(), "");
    EXPECT_EQ(data.palette().color(QPalette::WindowText), clRed) << "the red stays for later calls";

    // An empty answer gives its own message and leaves the date of the previous call on the label.
    edoc::verificarVencimentoCertificado({&data, &aviso}, 50, [] { return QString(); }, edoc::kFalhaCertificadoManager);
    EXPECT_EQ(aviso.text(), "Data de Validade do Certificado não encontrada!");
    EXPECT_EQ(data.text(), "28/12/2030");

    // Both failures end in an error prompt: a fixed text that depends on the constant passed, a
    // carriage return, then the cause. The first cause is the exception thrown by the date source,
    // the second a database error for 31/31/2026, which is no calendar date.
    expect()
        .expect(ui::Prompt::Error,
                "Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do "
                "certificado\"!\rCertificado digital não configurado")
        .expect(ui::Prompt::Error,
                "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\rORA-");
    edoc::verificarVencimentoCertificado({&data, &aviso}, 50,
                                         []() -> QString { throw std::runtime_error("Certificado digital não configurado"); },
                                         edoc::kFalhaCertificadoComponentes);
    edoc::verificarVencimentoCertificado({&data, &aviso}, 50, [] { return QString("31/31/2026"); },
                                         edoc::kFalhaCertificadoManager);
    script->verify();
    // The missing-date message from the earlier call is gone: a failed check leaves the warning
    // label empty.
    EXPECT_EQ(aviso.text(), "");
}

TEST_F(ConsoleCompartilhado, TheManagersExpiryPathEncodesItsValues) {
    // The ampersand in the group name is the hard case: sent unencoded it would end the value and
    // start a fifth query item. The four items are the flag, the city, the group and the CNPJ.
    const QString nfse = edoc::caminhoVencimentoCertificado("nfse", "São José & Cia", "11222333000181", "Rondonópolis");
    EXPECT_TRUE(nfse.startsWith("/ManagerAPIWeb/nfse/modo?GETVENCIMENTOCERTIFICADO&nomecidade=Rondon%C3%B3polis&Grupo="));
    const QUrlQuery q(nfse.section('?', 1));
    EXPECT_EQ(q.queryItemValue("Grupo", QUrl::FullyDecoded), "São José & Cia") << "arrives whole";
    EXPECT_EQ(q.queryItemValue("CNPJ"), "11222333000181");
    EXPECT_EQ(q.queryItems().size(), 4);
    // For "cte" the city is passed as well but left out of the path.
    EXPECT_EQ(edoc::caminhoVencimentoCertificado("cte", "G1", "1", "Cidade"),
              "/ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO&Grupo=G1&CNPJ=1");
}

// ---------------------------------------------------------------- creation and slips

// Records what the consoles ask of the slip service; can refuse.
class ServicoPlugBoletoGravador : public edoc::ServicoPlugBoleto {
public:
    // A refusal is thrown before anything is recorded. Otherwise each title is kept as "title/bank
    // number", so an entry that ends in "/" shows a title registered without its number.
    void IncluiBoletosPlugBoleto(TQuery& parametros, TQuery&, QTextEdit*) override {
        if (recusa) throw std::runtime_error("PlugBoleto: conexão recusada");
        for (parametros.First(); !parametros.Eof(); parametros.Next())
            incluidos << parametros.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString() + "/" +
                             parametros.FieldByName("NUMERO_TITULO_BANCO")->AsString();
    }
    // Keeps the titles in the order they were passed and joins system and origin, so one
    // comparison covers both arguments.
    void BaixaBoletosPlugBoleto(TQuery& titulos, const QString& sistema, const QString&, const QString& origem) override {
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            baixados << titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString();
        origemBaixa = sistema + "/" + origem;
    }
    void ImprimeBoletosPlugBoleto(TQuery&, const QString&, const QString&, QTextEdit*) override {}
    void DescartaBoletoPlugBoleto(TQuery&, const QString&) override {}
    bool recusa = false;
    QStringList incluidos, baixados;
    QString origemBaixa;
};

class BoletosConsole : public ConsoleCompartilhado {
protected:
    void SetUp() override {
        // The base SetUp comes first because it opens the demo database that the updates below
        // write to.
        ConsoleCompartilhado::SetUp();
        // Note 2601 is the outgoing note 6601 with two open 'CO' titles of bank 237.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 2601, SEQUENCIAL_ROMANEIO = NULL "
             "WHERE SEQUENCIAL_NOTA_SAIDA = 6601");
        // The bank numbers are cleared so that the run has to assign them itself. Titles 2 and 3
        // are the pair the tests expect in the clause keys and in the recorder.
        exec("UPDATE KARVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2, SEQUENCIAL_NOTA_SAIDA = 6601, "
             "NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER IN (2, 3)");
        paginas = std::make_unique<TPageControl>();
        TabSheetNFe = new TTabSheet(paginas.get(), "NFe");
        TabSheetRomaneio = new TTabSheet(paginas.get(), "Romaneio");
        TabSheetDFe = new TTabSheet(paginas.get(), " DFe ");
        Q_NFe = query("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2601");
        Q_NFe->Open();
        // Left closed here; the shipment test opens it when it needs shipment 7.
        Q_Romaneio = query("SELECT 7 SEQUENCIAL_ROMANEIO FROM DUAL");
        // The console is passed as plain pointers to the fixture's tabs, queries and log, so these
        // have to outlive the hooks.
        edoc::ConsoleBoletos c;
        c.TabSheetNFe = TabSheetNFe;
        c.TabSheetRomaneio = TabSheetRomaneio;
        c.Q_NFe = Q_NFe.get();
        c.Q_Romaneio = Q_Romaneio.get();
        c.log = &log;
        c.adicionaLinha = [this](const QString& l) { linhas << l; };
        hooks = std::make_unique<edoc::HooksPlugBoleto>(&dono, c, estado);
        // Must run before the hooks are used: it keeps the design SQL in the state, and the tests
        // restore the query from that copy.
        edoc::FormCreateConsole(estado, *hooks, TabSheetDFe);
        // Replaces the pause with an empty function, so the tests do not wait.
        edoc::HooksPlugBoleto::defineEspera([](int) {});
        servico = std::make_shared<ServicoPlugBoletoGravador>();
        edoc::defineServicoPlugBoleto(servico);
        // Records preview flag and title as text: a preview of title 2 becomes "1:2".
        edoc::defineImpressaoBoletoGerado([this](bool preview, double titulo) {
            mostrados << QString("%1:%2").arg(preview).arg(titulo);
        });
    }
    void TearDown() override {
        // Service, print callback and pause are registered outside the fixture, so they are
        // cleared first. The print callback captures this and would otherwise be left pointing at
        // a destroyed object. The hooks go next, ahead of the queries and pages they point to.
        edoc::defineServicoPlugBoleto(nullptr);
        edoc::defineImpressaoBoletoGerado({});
        edoc::HooksPlugBoleto::defineEspera({});
        hooks.reset();
        Q_NFe.reset();
        Q_Romaneio.reset();
        paginas.reset();
        ConsoleCompartilhado::TearDown();
    }
    QObject dono;
    QTextEdit log;
    std::unique_ptr<TPageControl> paginas;
    // Plain pointers to sheets created on the page control; the fixture does not delete them
    // itself.
    TTabSheet *TabSheetNFe = nullptr, *TabSheetRomaneio = nullptr, *TabSheetDFe = nullptr;
    std::unique_ptr<TQuery> Q_NFe, Q_Romaneio;
    edoc::EstadoConsole estado;
    std::unique_ptr<edoc::HooksPlugBoleto> hooks;
    std::shared_ptr<ServicoPlugBoletoGravador> servico;
    QStringList linhas, mostrados;
};

TEST_F(BoletosConsole, CreationKeepsTheDesignSqlResetsTheFlagsAndHidesTheDfeTab) {
    // SetUp has already run the creation once. The fields are filled with other values and the
    // creation is run again, so the checks see a real reset and not the initial defaults.
    estado.FSemControle = true;
    estado.vParametroDataFaturamento = 2;
    estado.vDataFaturamento = "01/12/2026";
    estado.V_ExistGuiaRecolhimento = estado.V_ValidaSigSifApuracaoFechamentoAbate = true;
    edoc::FormCreateConsole(estado, *hooks, TabSheetDFe);
    EXPECT_TRUE(estado.FSQLPlugBoleto.startsWith("/*PRG# 9070*/"));
    EXPECT_TRUE(estado.FSQLPlugBoleto.contains("/*CRITERIO-00(R)"));
    EXPECT_FALSE(estado.FSemControle || estado.V_ExistGuiaRecolhimento || estado.V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_EQ(estado.vParametroDataFaturamento, 0);
    EXPECT_TRUE(estado.vDataFaturamento.isEmpty());
    EXPECT_FALSE(TabSheetDFe->TabVisible());
    EXPECT_TRUE(TabSheetNFe->TabVisible());
}

TEST_F(BoletosConsole, TheSlipParametersFollowTheVisibleTab) {
    // Neither tab shown: the blocks stay as they are and no key is refilled.
    TabSheetNFe->setTabVisible(false);
    TabSheetRomaneio->setTabVisible(false);
    LimpaClausulaIn(9);
    // The value 123 is a marker: still finding it alone after the open proves that the hook left
    // key 9 untouched.
    InsereClausulaIn(9, 123);
    hooks->Q_ParametrosPlugBoleto->Open();
    EXPECT_TRUE(hooks->Q_ParametrosPlugBoleto->SQL().Text().contains("/*CRITERIO-00(R)"));
    EXPECT_TRUE(hooks->Q_ParametrosPlugBoleto->SQL().Text().contains("/*CRITERIO-01(R)"));
    EXPECT_EQ(clausula(9), QStringList{"123"});
    EXPECT_GT(hooks->Q_ParametrosPlugBoleto->RecordCount(), 2) << "every open 'CO' title";
    hooks->Q_ParametrosPlugBoleto->Close();

    // The NF-e tab: the note's titles in key 10.
    TabSheetNFe->setTabVisible(true);
    // Opening rewrites the criterion markers in the SQL, from (R) to (I) for the block in use, so
    // the design text is put back before each new open. Without this a block switched on earlier
    // would stay on.
    hooks->Q_ParametrosPlugBoleto->SQL().setText(estado.FSQLPlugBoleto);
    hooks->Q_ParametrosPlugBoleto->Open();
    EXPECT_EQ(clausula(10), (QStringList{"2", "3"}));
    EXPECT_TRUE(hooks->Q_ParametrosPlugBoleto->SQL().Text().contains("/*CRITERIO-00(I)*/"));
    EXPECT_EQ(hooks->Q_ParametrosPlugBoleto->RecordCount(), 2);
    EXPECT_EQ(hooks->Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO")->AsString(), "237");
    EXPECT_EQ(hooks->Q_ParametrosPlugBoleto->FieldByName("hibrido")->AsString(), "true");
    hooks->Q_ParametrosPlugBoleto->Close();

    // The shipment tab: the notes of the grid's shipments in key 9.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 6601");
    Q_Romaneio->Open();
    // The NF-e tab is still visible as well. The block for the shipments is switched on and the
    // one for the titles stays (R), so the shipment tab takes precedence.
    TabSheetRomaneio->setTabVisible(true);
    hooks->Q_ParametrosPlugBoleto->SQL().setText(estado.FSQLPlugBoleto);
    hooks->Q_ParametrosPlugBoleto->Open();
    EXPECT_EQ(clausula(13), QStringList{"7"});
    EXPECT_EQ(clausula(9), QStringList{"6601"});
    EXPECT_TRUE(hooks->Q_ParametrosPlugBoleto->SQL().Text().contains("/*CRITERIO-01(I)*/"));
    EXPECT_TRUE(hooks->Q_ParametrosPlugBoleto->SQL().Text().contains("/*CRITERIO-00(R)"));
    EXPECT_EQ(hooks->Q_ParametrosPlugBoleto->RecordCount(), 2);
}

TEST_F(BoletosConsole, TheRemittanceTypeOfTheDefaultAccount) {
    TabSheetRomaneio->setTabVisible(false);
    // A PlugBoleto id on the account gives "PG" whatever the stored type says. Without an id the
    // stored type is used, "PM" in the second row, and with neither the answer is "SM".
    const struct {
        QVariant id, tipo;
        const char* esperado;
    } casos[] = {{"acc-1", "SM", "PG"}, {QVariant(), "PM", "PM"}, {QVariant(), QVariant(), "SM"}};
    for (const auto& c : casos) {
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = :i, TIPO_REMESSA = :t "
             "WHERE SEQUENCIAL_CONTA_CORRENTE = 5",
             {{"i", c.id}, {"t", c.tipo}});
        EXPECT_EQ(hooks->tipoRemessaContaPadrao(), c.esperado);
    }
}

TEST_F(BoletosConsole, TheRunNumbersRegistersDownloadsShowsTheFirstSlipAndEmptiesTheKeys) {
    TabSheetRomaneio->setTabVisible(false);
    // Traces a whole run for titles 2 and 3: key 10 is filled, both get a bank number, the service
    // registers and then downloads them, and the first is shown.
    hooks->incluirBoletosPlugBoleto();
    EXPECT_EQ(linhas, QStringList{"Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."});
    ASSERT_EQ(servico->incluidos.size(), 2);
    EXPECT_FALSE(servico->incluidos[0].endsWith("/")) << "the bank's numbers come first: " << servico->incluidos[0].toStdString();
    // The numbers are stored in the table too, not just in the rows passed to the service.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (2, 3) "
                     "AND NUMERO_TITULO_BANCO IS NOT NULL").toInt(), 2);
    EXPECT_EQ(servico->baixados, (QStringList{"2", "3"}));
    EXPECT_EQ(servico->origemBaixa, "GESTAO_VENDAS/E-DOC");
    // Two slips were downloaded but one is shown: title 2, as a preview.
    EXPECT_EQ(mostrados, QStringList{"1:2"});
    // The keys the run works with must be empty afterwards, or old values could enter the next
    // selection.
    for (int chave : {9, 10, 12, 13}) EXPECT_TRUE(clausula(chave).isEmpty()) << chave;
    EXPECT_FALSE(hooks->Q_ParametrosPlugBoleto->Active());
}

TEST_F(BoletosConsole, NothingToRequestNoServiceOrARefusal) {
    TabSheetRomaneio->setTabVisible(false);
    // A note without titles: nothing is downloaded or shown.
    Q_NFe->Close();
    // The note is swapped by changing the SQL between Close and Open, while the hooks keep their
    // pointer to the same query object.
    Q_NFe->SQL().setText("SELECT 2602 ID_NOTA_FISCAL FROM DUAL");
    Q_NFe->Open();
    hooks->incluirBoletosPlugBoleto();
    EXPECT_TRUE(servico->baixados.isEmpty());
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(clausula(10).isEmpty());

    // No service registered: one line says so.
    Q_NFe->Close();
    Q_NFe->SQL().setText("SELECT 2601 ID_NOTA_FISCAL FROM DUAL");
    Q_NFe->Open();
    // Takes the service away with titles present, so the notice comes from the missing service and
    // not from an empty selection. The run still ends normally and empties key 10.
    edoc::defineServicoPlugBoleto(nullptr);
    linhas.clear();
    hooks->incluirBoletosPlugBoleto();
    EXPECT_EQ(linhas.last(), QString::fromUtf8(edoc::kServicoPlugBoletoIndisponivel));
    EXPECT_TRUE(clausula(10).isEmpty());

    // A refusal reaches the caller; the keys stay until the next run.
    edoc::defineServicoPlugBoleto(servico);
    servico->recusa = true;
    // The exception leaves the run before its cleanup, which is why key 10 still holds both
    // titles, unlike in the two runs above.
    EXPECT_THROW(hooks->incluirBoletosPlugBoleto(), std::runtime_error);
    EXPECT_EQ(clausula(10), (QStringList{"2", "3"}));
}

}  // namespace
