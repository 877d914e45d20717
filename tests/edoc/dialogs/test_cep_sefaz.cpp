// "Pesquisa CEP" and "Consulta Cadastro" as the user drives them, on the
// loopback postal-code service and document manager.
#include "edoc/dialogs/cep.h"
#include "edoc/dialogs/sefaz.h"
#include "integrations/postal_codes/servico_cep.h"
#include "secrets/secret.h"

#include "tests/fakes/cep_service.h"
#include "tests/fakes/document_manager.h"
#include "tests/support/host_fixture.h"

#include <ui/controls.h>

#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

namespace {

// Drives the address search dialog and the registry consultation dialog through their own fields
// and buttons, while loopback fakes play both network services. SetUp writes the fakes' addresses
// into the settings file and the company's parameter row, which is how the dialogs come to call
// them. registro builds the registry answer that the fake manager returns, and the second dialog
// looks its postal code up among the addresses SetUp loaded. Each modal script has to be queued
// before the call that shows the dialog, because that call returns only once the script has closed
// it.
QByteArray registro(const char* cep) {
    return QByteArray("<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
                      "<infCad><IE>283456789</IE><CNPJ>12345678000195</CNPJ><UF>MT</UF><cSit>1</cSit>"
                      "<xNome>Fazendas Reunidas &amp; Filhos</xNome><ender><xLgr>Rod MT 100</xLgr><nro>KM 4</nro>"
                      "<xBairro>Zona Rural</xBairro><xMun>Alto Araguaia</xMun><CEP>") +
           cep + "</CEP></ender></infCad></infCons></retConsCad>";
}

class CepSefazTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(edoc::cep::kEnderecoSetting, cep.address());
        // The last test stalls the postal-code service and waits for this limit to run out, so a
        // low value keeps that test short.
        s.setValue(edoc::cep::kTimeoutSetting, 300);
        // The same key goes into the settings, as Base64, and into encryptSecret for edoc_senha
        // below. If the two differed, the stored password could not be read back.
        const QByteArray key(32, 'k');
        s.setValue(edoc::kSecretKeySetting, key.toBase64());
        exec("insert into KARVO_FIS.EMPRESA (codigo_empresa, razao_social, cgc) values (1, 'F', '11222333000181')");
        exec("insert into KARVO_NFE.PARAMETROS (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario,"
             " mensageiro, edoc_senha) values (1, '127.0.0.1', :p, 'G', 'edoc', 'S', :s)",
             {{"p", manager.baseUrl().port()}, {"s", edoc::encryptSecret(key, "x")}});
        exec("begin KARVO.PKG_KARVO.SET_EMPRESA(1); end;");
        // The first two entries share a municipality code and both match "Rua" in MT, so a search
        // yields two rows but one city. The third, in SP, has to stay out of that result.
        cep.add({"5100508", "78780000", "Rua Bahia", "MT", "Alto Araguaia", "Centro"});
        cep.add({"5100508", "78780100", "Rua Goiás & Cia", "MT", "Alto Araguaia", "Vila"});
        cep.add({"3550308", "01001000", "Praça da Sé", "SP", "São Paulo", "Sé"});
    }
    // The table name is concatenated because SQL cannot bind an identifier, so pass literals only.
    int count(const char* table) { return scalar(QString("select count(*) from ") + table).toInt(); }

    fakes::CepService cep;
    fakes::DocumentManager manager;
};

TEST_F(CepSefazTest, SearchListsCodesAndOkLearnsTheChosenOneOnce) {
    auto* f = TForm::Create<TF_CEP>(nullptr);
    // Runs one complete search and confirms a result. row counts from zero while setRecNo counts
    // from one, so pesquisa(1) moves to record 2, the code 78780-100.
    const auto pesquisa = [&](int row) {
        expect().expectModal<TF_CEP>([&](TF_CEP& d) {
            d.edtEnd->setText("Rua");
            d.edtUf->setText("MT");
            d.B_Localizar->Click();
            ASSERT_EQ(d.mdResultados->RecordCount(), 2);
            d.mdResultados->First();
            EXPECT_EQ(d.mdResultados->FieldByName("Cep")->AsString(), "78780-000");
            d.mdResultados->Next();
            EXPECT_EQ(d.mdResultados->FieldByName("Endereco")->AsString(), QString::fromUtf8("Rua Goiás & Cia"));
            EXPECT_EQ(d.mdResultados->FieldByName("Uf")->AsString(), "MT");
            d.mdResultados->setRecNo(row + 1);
            d.B_OK->Click();
        });
        return f->Pesquisa();
    };
    // Counts taken before the first search make the checks relative, so they hold whatever rows
    // the test database starts with.
    const int cidades = count("KARVO_FIN.CIDADE"), ceps = count("KARVO_FIN.CEP");
    EXPECT_EQ(pesquisa(1), 0);
    EXPECT_EQ(f->Dados.CEP, "78780-100");
    EXPECT_EQ(count("KARVO_FIN.CEP"), ceps + 1);
    EXPECT_EQ(count("KARVO_FIN.CIDADE"), cidades + 1);
    // Confirming the same address again still returns 0 but adds neither a code nor a city, so
    // what was learnt the first time is recognised.
    EXPECT_EQ(pesquisa(1), 0);
    EXPECT_EQ(count("KARVO_FIN.CEP"), ceps + 1);
    EXPECT_EQ(count("KARVO_FIN.CIDADE"), cidades + 1);
    EXPECT_EQ(f->spnLimite->maximum(), TF_CEP::kLimiteMaximo);
    EXPECT_EQ(f->spnLimite->minimum(), 1);

    // Cancelling sends nothing.
    const auto sent = cep.received().size();
    expect().expectModal<TF_CEP>([](TF_CEP& d) { d.B_Cancela->Click(); });
    EXPECT_EQ(f->Pesquisa(), -2);
    EXPECT_EQ(cep.received().size(), sent);

    // A failed search reaches the error form with its reason.
    cep.setMode(fakes::CepService::Mode::Fault);
    expect().expectModal<TF_CEP>([&](TF_CEP& d) {
        // Queued inside the script because the error appears during the click on the next line,
        // while the dialog is still open.
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Serviço indisponível"));
        d.B_Localizar->click();  // as the user clicks: inside the handlers' guard
        d.B_Cancela->Click();
    });
    // The failed search leaves the dialog open, so it is the Cancel click that ends it, with the
    // same -2 as a plain cancel.
    EXPECT_EQ(f->Pesquisa(), -2);
    f->Free();
}

TEST_F(CepSefazTest, RegistryOffersThePostalCodesAddress) {
    manager.answer("GET", "nfe/conscad", {200, {}, registro("78780-000")});
    auto* f = TForm::Create<TF_SEFAZ>(nullptr);
    expect().expectModal<TF_SEFAZ>([&](TF_SEFAZ& d) {
        EXPECT_EQ(d.LTipoDocumento->Caption(), "CNPJ");
        EXPECT_EQ(d.edDocumento->Text(), "12345678000195");
        EXPECT_FALSE(d.pnlResultado->isVisible());
        d.cmbUF->setItemIndex(d.cmbUF->Items().indexOf("MT"));
        d.B_Prosseguir->Click();
        EXPECT_TRUE(d.pnlResultado->isVisible());
        EXPECT_EQ(d.LNome->text(), "Fazendas Reunidas & Filhos");
        // Joined from the registry's street, number, district, city and state. The postal-code
        // line below has no number, as that service supplies none.
        EXPECT_EQ(d.R_endereco1->text(), "Rod MT 100 KM 4 Zona Rural Alto Araguaia - MT");
        EXPECT_EQ(d.R_endereco2->text(), "Rua Bahia Centro Alto Araguaia - MT");
        EXPECT_TRUE(d.R_endereco2->isEnabled());
        EXPECT_EQ(d.LProgresso->Caption(), QString::fromUtf8("Escolha o endereço e clique em \"Confirmar\"."));
        d.R_endereco2->setChecked(true);
        d.B_Confirmar->Click();
    });
    // The script above runs inside this call, and 0 comes back after the postal-code address was
    // confirmed.
    EXPECT_EQ(f->ConsultaNovoCNPJ(1, "12345678000195"), 0);
    // The registry sent 78780-000, but the service is asked with digits only, so the punctuation
    // is removed before the lookup.
    EXPECT_EQ(cep.received().last().params.value("cep"), "78780000");
    EXPECT_EQ(f->XMLCadastro.Endereco, "Rua Bahia");
    EXPECT_EQ(f->XMLCadastro.Bairro, "Centro");
    EXPECT_EQ(f->XMLCadastro.Cidade, "Alto Araguaia");
    EXPECT_EQ(f->XMLCadastro.UF, "MT");
    // The registry's "KM 4" belongs to Rod MT 100. Carrying it over to Rua Bahia would make up an
    // address, so choosing the second option empties the number.
    EXPECT_EQ(f->XMLCadastro.Numero, "");
    f->Free();
}

TEST_F(CepSefazTest, UnknownCodeAndUnreachableService) {
    manager.answer("GET", "nfe/conscad", {200, {}, registro("78.999-000")});
    auto* f = TForm::Create<TF_SEFAZ>(nullptr);
    expect().expectModal<TF_SEFAZ>([&](TF_SEFAZ& d) {
        d.cmbUF->setItemIndex(d.cmbUF->Items().indexOf("MT"));
        d.B_Prosseguir->Click();
        EXPECT_EQ(d.LProgresso->Caption(), QString::fromUtf8("CEP não encontrado!"));
        EXPECT_EQ(d.R_endereco2->text(), QString::fromUtf8("CEP não encontrado!"));
        EXPECT_FALSE(d.R_endereco2->isEnabled());
        // An unknown code disables only the second option. The registry's own address can still be
        // confirmed, which the next click does.
        EXPECT_TRUE(d.B_Confirmar->isEnabled());
        d.B_Confirmar->Click();
    });
    // The result is 3 here, against 0 when the postal-code address was taken, and XMLCadastro
    // keeps the registry's street.
    EXPECT_EQ(f->ConsultaNovoCNPJ(1, "12345678000195"), 3);
    EXPECT_EQ(f->XMLCadastro.Endereco, "Rod MT 100");

    // Unreachable: the communication message, then the question; Yes stays, No closes.
    cep.setMode(fakes::CepService::Mode::Stall);
    expect().expectModal<TF_SEFAZ>([&](TF_SEFAZ& d) {
        d.cmbUF->setItemIndex(d.cmbUF->Items().indexOf("MT"));
        // The question comes up during the click, so its answer is queued first. After Yes the
        // dialog must still accept a second attempt.
        expect().expect(ui::Prompt::Question, "Deseja efetuar nova consulta?", mrYes);
        d.B_Prosseguir->Click();
        EXPECT_TRUE(d.LProgresso->Caption().startsWith(QString::fromUtf8("Problema de comunicação com WebService CEP")));
        EXPECT_FALSE(d.pnlResultado->isVisible());
        // Answering No closes the dialog from within the click, so this script ends without
        // pressing a closing button.
        expect().expect(ui::Prompt::Question, "Deseja efetuar nova consulta?", mrNo);
        d.B_Prosseguir->Click();
    });
    EXPECT_EQ(f->ConsultaNovoCNPJ(1, "12345678000195"), 9);
    f->Free();
}

}  // namespace
