// The order header on the demo plant: rancher codes that are unknown,
// inactive or not a rancher, a property of another rancher and a blocked
// one, and the signature card the destination demands, opened only from a
// private folder and only as an image or PDF.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/header/cabecalho_ordem_compra.h"
#include "purchase/orders/header/cartao_assinatura.h"

#include "framework/routines/files.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Checks the order header by putting values in the order's dataset, calling the exit handler that
// belongs to the edit, and reading back fields, labels and buttons. Refusals show as scripted
// prompts, some followed by EAbort. A shell service that only logs paths takes the place of the
// real one, so a signature card is written to disk but no viewer starts. The fixture installs it
// after the demo is set up and puts the former one back before the demo is torn down. The last
// test needs no database and calls the card functions directly.
class Abertos : public routines::ShellService {
public:
    explicit Abertos(QStringList& log) : log_(log) {}
    // Returning true makes the caller take the file as opened.
    bool open(const QString& path) override {
        log_ << path;
        return true;
    }
    // Not logged, so the size of the list counts openings only.
    bool print(const QString&) override { return true; }

private:
    // Refers to the fixture's list, which must outlive the service; the tests read the paths
    // there.
    QStringList& log_;
};

class Cabecalho : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        // The call hands back the service in use until now, which is kept for TearDown.
        anterior = routines::setShellService(std::make_unique<Abertos>(abertos));
    }
    void TearDown() override {
        // Discards the logging service while the list it refers to still exists.
        routines::setShellService(std::move(anterior));
        OrdemDemo::TearDown();
    }
    purchase::CabecalhoOrdemCompra& cab(TF_OrdemCompraDetalhe& d) { return *purchase::CabecalhoOrdemCompra::de(d); }
    // Turns an entity's code, the number a user types, into the internal id that the order's
    // columns store.
    QVariant entidade(int codigo) {
        return session->scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                               {{"C", codigo}});
    }
    QStringList abertos;
    std::unique_ptr<routines::ShellService> anterior;
};

TEST_F(Cabecalho, RancherCodesUnknownInactiveOrNotARancher) {
    // 1002 exists and is switched off, while 99999 in the loop below does not exist at all.
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 1002");
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    TField* codigo = d.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"));
    // An unknown code reads as an inactive entity: the same error.
    for (int c : {99999, 1002}) {
        codigo->setValue(c);
        script->expect(ui::Prompt::Error, QString::fromUtf8("Esse Pecuarista encontra-se inativado no Sistema"));
        // EAbort is the silent exception: the user has already seen the prompt, and the exception
        // only stops what would follow the exit.
        EXPECT_THROW(cab(d).DBEdit2Exit(d.DBEditPecuarista), EAbort) << c;
        script->verify();
    }
    // An agent is no rancher: the name is emptied, the code stays.
    codigo->setValue(2001);
    script->expect(ui::Prompt::Information, QString::fromUtf8("não é um pecuarista válido"));
    // No exception is expected here, unlike for the two codes above: the user is told and the exit
    // goes through.
    cab(d).DBEdit2Exit(d.DBEditPecuarista);
    script->verify();
    EXPECT_TRUE(d.MainTable->FieldByName("Pecuarista")->IsNull());
    EXPECT_EQ(codigo->AsInteger(), 2001);
    d.MainTable->Cancel();
}

TEST_F(Cabecalho, APropertyOfAnotherRancherOrBlockedIsRefusedWithItsReason) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    TQuery* m = d.MainTable;
    // Any property with another owner will do; MIN merely picks one.
    const QVariant alheia = session->scalar(
        "SELECT MIN(ID_PROPRIEDADE_RURAL) FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE <> :E",
        {{"E", m->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value()}});
    m->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(alheia);
    script->expect(ui::Prompt::Warning,
                   QString::fromUtf8("ATENÇÃO! A proriedade rural informada não pertence a este produtor."));
    cab(d).DBEdit3Exit(d.DBEditPropriedade);
    script->verify();
    // The demo's blocked property, on its own rancher.
    const QVariant bloqueada = session->scalar(
        "SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE");
    // The owner is set to match before the exit runs. Otherwise the property would be refused as
    // another rancher's and the block with its reason would never be reached.
    m->FieldByName("ID_ENTIDADE_PROPRIETARIO")
        ->setValue(session->scalar(
            "SELECT ID_ENTIDADE FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P", {{"P", bloqueada}}));
    m->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(bloqueada);
    script->expect(ui::Prompt::Warning,
                   QString::fromUtf8("Propriedade Rural Bloqueada!") + QChar(13) + "Motivo: Embargo ambiental");
    cab(d).DBEdit3Exit(d.DBEditPropriedade);
    script->verify();
    m->Cancel();
}

TEST_F(Cabecalho, ClearingThePropertySetsTheItemsListPricesToZero) {
    const int id = ordem(1, "PE");
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    // An order without items would pass the count of zero below with nothing done.
    ASSERT_GT(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 0);
    // The edit is entered while it holds the stored property and left with the field null, so the
    // exit meets a property that was cleared and not one that was empty from the start.
    d.DBEditPropriedade->setText(d.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->AsString());
    cab(d).DBEdit3Enter(d.DBEditPropriedade);
    d.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(QVariant());
    cab(d).DBEdit3Exit(d.DBEditPropriedade);
    // Looks in the table and not in a dataset: the exit itself writes the zeros, without a save of
    // the order.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                    "AND VALOR_PAUTA <> 0",
                    {{"O", id}}),
              0);
    d.MainTable->Cancel();
}

TEST_F(Cabecalho, TheSignatureCardOpensOnlyFromAPrivateFolderAndOnlyAsImageOrPdf) {
    const int id = ordem(1, "PE");
    // Changed before the order is shown, so that the header finds a destination that demands the
    // card and a rancher who has one as it loads.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_DESTINO_ABATE = 2, ID_ENTIDADE_PROPRIETARIO = :E "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"E", entidade(1001)}, {"ID", id}});
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    purchase::CabecalhoOrdemCompra& c = cab(d);
    EXPECT_EQ(c.lblCartaoAssinatura->text(), QString::fromUtf8("Cartão de Assinatura Anexado"));
    // isHidden tells the button's own state; isVisible would also be false whenever its window is
    // not on screen.
    EXPECT_FALSE(c.bVisualizarCartaoAssinatura->isHidden());
    c.ExibeCartaoAssinatura();
    ASSERT_EQ(abertos.size(), 1);
    const QFileInfo arquivo(abertos[0]);
    EXPECT_EQ(arquivo.fileName(), "cartao_assinatura_1001.pdf");
    // The mask keeps three permission bits and the result must be the empty set: others on the
    // machine can neither read nor write the file, and the group cannot read it.
    EXPECT_EQ(arquivo.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    EXPECT_TRUE(QFileInfo(arquivo.path()).fileName().startsWith("VALDRANE-"));
    QFile f(arquivo.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first bytes show that the stored card was really written, which the file name alone
    // would not.
    EXPECT_TRUE(f.readAll().startsWith("%PDF-1.4"));
    // Each opening takes a new folder: nothing is written over.
    c.ExibeCartaoAssinatura();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_NE(QFileInfo(abertos[1]).path(), arquivo.path());
    // A name that climbs out of the folder is cut to its base and not opened.
    session->execute("UPDATE KARVO_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = '../../x.desktop'");
    // Caught by hand and not with EXPECT_THROW, because the message is checked too.
    try {
        c.ExibeCartaoAssinatura();
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Erro ao Carregar o Cartão de Assinatura!")))
            << e.what();
    }
    // Still the two earlier openings: the refusal comes before the shell is asked.
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("x.desktop")));
    // Seen from a folder directly inside temp, "../../x.desktop" lands one level above temp; the
    // line before covers temp itself.
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("../x.desktop")));
    // The expired card of another rancher.
    d.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"))->setValue(1002);
    // The exit looks up the card again for the new rancher, so label and button change without the
    // order being reopened.
    c.DBEdit2Exit(d.DBEditPecuarista);
    EXPECT_TRUE(c.lblCartaoAssinatura->text().startsWith(QString::fromUtf8("Cartão de Assinatura Expirado em ")));
    EXPECT_TRUE(c.bVisualizarCartaoAssinatura->isHidden());
    d.MainTable->Cancel();
    // An opened card stays on disk, so the test removes the folder of each logged path.
    for (const QString& p : abertos) QDir(QFileInfo(p).path()).removeRecursively();
}

TEST_F(Cabecalho, TheSlaughterResponsibleOfAThirdPartySlaughter) {
    // The demo's third-party order shows its responsible.
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_ABATE = 'T'");
    TF_OrdemCompraDetalhe& d = mostra(2, id);
    purchase::CabecalhoOrdemCompra& c = cab(d);
    TQuery* m = d.MainTable;
    // Reads the field at each call, so it follows what the handlers have just written.
    auto valor = [m](const QString& f) { return m->FieldByName(f)->Value(); };
    EXPECT_FALSE(c.PNL_ResponsavelAbate->isHidden());
    EXPECT_EQ(valor("CODIGO_RESPONSAVEL_ABATE").toInt(), 1004);
    EXPECT_EQ(valor("RESPONSAVEL_ABATE").toString(), "Fazendas Reunidas Pedra Branca Ltda");
    // Another code takes that entity's id and name.
    m->FieldByName("CODIGO_RESPONSAVEL_ABATE")->setValue(1005);
    // The typed code is only the way in: the exit fills the id and the name from it.
    c.DBEDT_ResponsavelAbateExit(d.DBEditResponsavel);
    EXPECT_EQ(valor("ID_ENTIDADE_RESPONSAVEL_ABATE").toInt(), entidade(1005).toInt());
    EXPECT_EQ(valor("RESPONSAVEL_ABATE").toString(), QString::fromUtf8("Sebastião Ferreira Campos"));
    // An unknown code is refused and cleared.
    m->FieldByName("CODIGO_RESPONSAVEL_ABATE")->setValue(99999);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("Responsável não encontrado, ou não cadastrado"));
    // Here the exit clears code and name as well as raising EAbort, so the refused code cannot
    // stay in the row.
    EXPECT_THROW(c.DBEDT_ResponsavelAbateExit(d.DBEditResponsavel), EAbort);
    script->verify();
    EXPECT_TRUE(valor("CODIGO_RESPONSAVEL_ABATE").isNull());
    EXPECT_TRUE(valor("RESPONSAVEL_ABATE").isNull());
    // Left empty, there is none; the rancher becomes the default one.
    c.DBEDT_ResponsavelAbateExit(d.DBEditResponsavel);
    EXPECT_TRUE(valor("ID_ENTIDADE_RESPONSAVEL_ABATE").isNull());
    // With type "T" and no responsible, the three fields are filled from the order's rancher.
    c.AjustaResponsavelAbate("T");
    EXPECT_EQ(valor("ID_ENTIDADE_RESPONSAVEL_ABATE").toInt(), valor("ID_PECUARISTA").toInt());
    EXPECT_EQ(valor("CODIGO_RESPONSAVEL_ABATE").toInt(), valor(QString::fromUtf8("Código Pecuarista")).toInt());
    EXPECT_EQ(valor("RESPONSAVEL_ABATE").toString(), valor("Pecuarista").toString());
    // A slaughter of its own has none, and hides the panel.
    c.AjustaResponsavelAbate("P");
    EXPECT_TRUE(c.PNL_ResponsavelAbate->isHidden());
    // Type "P" must empty all three fields, or an id would be saved for a panel no longer shown.
    for (const char* f : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
        EXPECT_TRUE(valor(f).isNull()) << f;
    m->Cancel();
}

TEST_F(Cabecalho, ResponsibleOfAnInactiveRancherIsRefused) {
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_ABATE = 'T'");
    TF_OrdemCompraDetalhe& d = mostra(2, id);
    // Switched off after the order was shown, and it is the order's rancher, not the responsible
    // typed below. The exit must therefore check the rancher's present state.
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = :E",
                     {{"E", d.MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value()}});
    d.MainTable->FieldByName("CODIGO_RESPONSAVEL_ABATE")->setValue(1005);
    script->expect(ui::Prompt::Error, QString::fromUtf8("Esse Pecuarista encontra-se inativado no Sistema"));
    EXPECT_THROW(cab(d).DBEDT_ResponsavelAbateExit(d.DBEditResponsavel), EAbort);
    script->verify();
    d.MainTable->Cancel();
}

TEST_F(Cabecalho, ASavedResponsibleIsStoredWholeOrNotAtAll) {
    // Of its own slaughter, the order saves without a warehouse for others.
    const int id = ordem(2, "PE");
    TF_OrdemCompraDetalhe& d = mostra(2, id);
    TQuery* m = d.MainTable;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO"});
    // Pending changes are dropped and the stored row is read again, so each run starts from the
    // saved order. The exit call is part of the setup because it turns code 1004 into the id that
    // the save writes.
    h.reset = [&] {
        m->CancelUpdates();
        m->Close();
        m->Open();
        m->Edit();
        m->FieldByName("CODIGO_RESPONSAVEL_ABATE")->setValue(1004);
        cab(d).DBEDT_ResponsavelAbateExit(d.DBEditResponsavel);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(m->Database()->InTransaction());
        // NVL turns a missing responsible into 0, the value expected after a failed save; this
        // relies on the order having none beforehand.
        const int gravado = conta(
            "SELECT NVL(ID_ENTIDADE_RESPONSAVEL_ABATE, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"ID", id}});
        EXPECT_EQ(gravado, r.failed ? 0 : entidade(1004).toInt());
    };
    h.run([&] { d.Grava(); });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Cabecalho, LookUpsFollowTheirEditsButTheCarrierFollowsTheFreight) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    purchase::CabecalhoOrdemCompra& c = cab(d);
    // Each edit is paired with its search button and switched off, then on, so the button has to
    // follow in both directions whatever its first state.
    for (auto [edit, botao] : {std::pair<QWidget*, QWidget*>{d.DBEditPecuarista, c.SpeedButton9},
                               {d.DBEditResponsavel, c.BTN_ResponsavelAbate},
                               {d.DBEditMoeda, c.b_moeda}}) {
        edit->setEnabled(false);
        EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
        edit->setEnabled(true);
        EXPECT_TRUE(botao->isEnabled()) << botao->objectName().toStdString();
    }
    d.MainTable->FieldByName("Tipo Frete")->setValue("P");
    // Setting the field does not click the radio group, so its handler is called to apply the
    // freight type.
    c.AdrockDBRadioGroup1Click(d.RadioGroupFrete);
    d.DBEditTransportadora->setEnabled(false);
    // For the other pairs this would enable the button; with freight "P" the carrier's button must
    // stay off.
    d.DBEditTransportadora->setEnabled(true);
    EXPECT_FALSE(c.b_transportadora->isEnabled());
    d.MainTable->Cancel();
}

TEST(CartaoAssinatura, NamesKeepTheirBaseAndOnlyImagesAndPdfPass) {
    EXPECT_EQ(purchase::nomeCartaoAssinatura("../../x.desktop"), "x.desktop");
    // Backslashes split the path as well, whatever the platform, and the case of the extension is
    // kept.
    EXPECT_EQ(purchase::nomeCartaoAssinatura("C:\\pasta\\..\\cartao.PDF"), "cartao.PDF");
    // Leading dots are cut, since on Unix they would make a hidden file.
    EXPECT_EQ(purchase::nomeCartaoAssinatura("...oculto.png"), "oculto.png");
    // The line break and the 0x01 character are dropped: "a", "b" and ".jpg" remain.
    EXPECT_EQ(purchase::nomeCartaoAssinatura(QString("a\nb\x01.jpg")), "ab.jpg");
    // The last part is only dots, so nothing is left and the name comes back empty.
    EXPECT_TRUE(purchase::nomeCartaoAssinatura("../..").isEmpty());
    EXPECT_TRUE(purchase::tipoCartaoPermitido("cartao.PDF"));
    EXPECT_TRUE(purchase::tipoCartaoPermitido("foto.jpeg"));
    // Only the last extension counts, so "cartao.pdf.exe" is an exe, and a name without one is
    // refused.
    for (const char* n : {"x.desktop", "script.sh", "cartao.pdf.exe", "semtipo"})
        EXPECT_FALSE(purchase::tipoCartaoPermitido(n)) << n;
    // The write checks the type itself, so a caller that skips tipoCartaoPermitido still gets no
    // file.
    EXPECT_THROW(purchase::gravaCartaoAssinatura("x.desktop", "[Desktop Entry]"), std::runtime_error);
}

}  // namespace
