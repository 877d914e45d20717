// The order header on the demo plant: rancher codes that are unknown,
// inactive or not a rancher, a property of another rancher and a blocked
// one, and the signature card the destination demands, opened only from a
// private folder and only as an image or PDF.

#include "tests/purchase/ordem_demo.h"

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

class Abertos : public routines::ShellService {
public:
    explicit Abertos(QStringList& log) : log_(log) {}
    bool open(const QString& path) override {
        log_ << path;
        return true;
    }
    bool print(const QString&) override { return true; }

private:
    QStringList& log_;
};

class Cabecalho : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        anterior = routines::setShellService(std::make_unique<Abertos>(abertos));
    }
    void TearDown() override {
        routines::setShellService(std::move(anterior));
        OrdemDemo::TearDown();
    }
    purchase::CabecalhoOrdemCompra& cab(TF_OrdemCompraDetalhe& d) { return *purchase::CabecalhoOrdemCompra::de(d); }
    QVariant entidade(int codigo) {
        return session->scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                               {{"C", codigo}});
    }
    QStringList abertos;
    std::unique_ptr<routines::ShellService> anterior;
};

TEST_F(Cabecalho, RancherCodesUnknownInactiveOrNotARancher) {
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 1002");
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    TField* codigo = d.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"));
    // An unknown code reads as an inactive entity: the same error.
    for (int c : {99999, 1002}) {
        codigo->setValue(c);
        script->expect(ui::Prompt::Error, QString::fromUtf8("Esse Pecuarista encontra-se inativado no Sistema"));
        EXPECT_THROW(cab(d).DBEdit2Exit(d.DBEditPecuarista), EAbort) << c;
        script->verify();
    }
    // An agent is no rancher: the name is emptied, the code stays.
    codigo->setValue(2001);
    script->expect(ui::Prompt::Information, QString::fromUtf8("não é um pecuarista válido"));
    cab(d).DBEdit2Exit(d.DBEditPecuarista);
    script->verify();
    EXPECT_TRUE(d.MainTable->FieldByName("Pecuarista")->IsNull());
    EXPECT_EQ(codigo->AsInteger(), 2001);
    d.MainTable->Cancel();
}

TEST_F(Cabecalho, APropertyOfAnotherRancherOrBlockedIsRefusedWithItsReason) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    TQuery* m = d.MainTable;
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
    ASSERT_GT(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 0);
    d.DBEditPropriedade->setText(d.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->AsString());
    cab(d).DBEdit3Enter(d.DBEditPropriedade);
    d.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(QVariant());
    cab(d).DBEdit3Exit(d.DBEditPropriedade);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                    "AND VALOR_PAUTA <> 0",
                    {{"O", id}}),
              0);
    d.MainTable->Cancel();
}

TEST_F(Cabecalho, TheSignatureCardOpensOnlyFromAPrivateFolderAndOnlyAsImageOrPdf) {
    const int id = ordem(1, "PE");
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_DESTINO_ABATE = 2, ID_ENTIDADE_PROPRIETARIO = :E "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"E", entidade(1001)}, {"ID", id}});
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    purchase::CabecalhoOrdemCompra& c = cab(d);
    EXPECT_EQ(c.lblCartaoAssinatura->text(), QString::fromUtf8("Cartão de Assinatura Anexado"));
    EXPECT_FALSE(c.bVisualizarCartaoAssinatura->isHidden());
    c.ExibeCartaoAssinatura();
    ASSERT_EQ(abertos.size(), 1);
    const QFileInfo arquivo(abertos[0]);
    EXPECT_EQ(arquivo.fileName(), "cartao_assinatura_1001.pdf");
    EXPECT_EQ(arquivo.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    EXPECT_TRUE(QFileInfo(arquivo.path()).fileName().startsWith("VALDRANE-"));
    QFile f(arquivo.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-1.4"));
    // Each opening takes a new folder: nothing is written over.
    c.ExibeCartaoAssinatura();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_NE(QFileInfo(abertos[1]).path(), arquivo.path());
    // A name that climbs out of the folder is cut to its base and not opened.
    session->execute("UPDATE KARVO_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = '../../x.desktop'");
    try {
        c.ExibeCartaoAssinatura();
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Erro ao Carregar o Cartão de Assinatura!")))
            << e.what();
    }
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("x.desktop")));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("../x.desktop")));
    // The expired card of another rancher.
    d.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"))->setValue(1002);
    c.DBEdit2Exit(d.DBEditPecuarista);
    EXPECT_TRUE(c.lblCartaoAssinatura->text().startsWith(QString::fromUtf8("Cartão de Assinatura Expirado em ")));
    EXPECT_TRUE(c.bVisualizarCartaoAssinatura->isHidden());
    d.MainTable->Cancel();
    for (const QString& p : abertos) QDir(QFileInfo(p).path()).removeRecursively();
}

TEST(CartaoAssinatura, NamesKeepTheirBaseAndOnlyImagesAndPdfPass) {
    EXPECT_EQ(purchase::nomeCartaoAssinatura("../../x.desktop"), "x.desktop");
    EXPECT_EQ(purchase::nomeCartaoAssinatura("C:\\pasta\\..\\cartao.PDF"), "cartao.PDF");
    EXPECT_EQ(purchase::nomeCartaoAssinatura("...oculto.png"), "oculto.png");
    EXPECT_EQ(purchase::nomeCartaoAssinatura(QString("a\nb\x01.jpg")), "ab.jpg");
    EXPECT_TRUE(purchase::nomeCartaoAssinatura("../..").isEmpty());
    EXPECT_TRUE(purchase::tipoCartaoPermitido("cartao.PDF"));
    EXPECT_TRUE(purchase::tipoCartaoPermitido("foto.jpeg"));
    for (const char* n : {"x.desktop", "script.sh", "cartao.pdf.exe", "semtipo"})
        EXPECT_FALSE(purchase::tipoCartaoPermitido(n)) << n;
    EXPECT_THROW(purchase::gravaCartaoAssinatura("x.desktop", "[Desktop Entry]"), std::runtime_error);
}

}  // namespace
