// The modality form of the demo plant: a slip page's bank bringing its default
// bar-code type, the Citibank branch, the supplier update refused by its
// login or by the key, and the bar-code reader on a pseudo-terminal.
#include "tests/payables/modality/modalidade_fixture.h"
#include "tests/support/pty_pair.h"

#include "purchase/login/login_ordem_compra.h"

#include <serial/porta_serial.h>
#include <ui/dbcontrols.h>

#include <QTest>

namespace titulos_test {
namespace {

const QString kBB = "00192987600001234560000001234567890123456718";

using karvo_test::Pty;

class Favorecido : public Escolhas {};

TEST_F(Favorecido, SlipBankBringsItsDefaultTypeOnlyWhenChanged) {
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        auto* banco = f.findChild<TDBEdit*>("dbtCodBancoFornBB");
        ASSERT_NE(banco, nullptr);
        f.NovoCodBanco = 237;
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(1);
        banco->OnExit(banco);
        EXPECT_EQ(campo(f, "ID_TIPO_CODBAR"), "11");
        EXPECT_EQ(f.NovoCodBanco.toInt(), 1);
        EXPECT_FALSE(f.findChild<TLabel*>("lblTipoCodBarBB")->Caption().isEmpty());
        EXPECT_FALSE(campo(f, "BANCO_CREDITO").isEmpty());
        // A type set by hand stays when the bank is left unchanged.
        f.MainTable->FieldByName("ID_TIPO_CODBAR")->setValue(99);
        banco->OnExit(banco);
        EXPECT_EQ(campo(f, "ID_TIPO_CODBAR"), "99");
    });
}

TEST_F(Favorecido, CitibankBranchShowsItsName) {
    novaLinha([&](Forma& f) {
        auto* filial = f.findChild<TDBEdit*>("dbeFilialCitiBank");
        ASSERT_NE(filial, nullptr);
        f.MainTable->FieldByName("CODIGO_FILIAL")->setValue("010");
        filial->OnExit(filial);
        EXPECT_EQ(f.findChild<TLabel*>("lblFilialCitiBank")->Caption(), "CURITUBA");
        f.MainTable->FieldByName("CODIGO_FILIAL")->setValue("099");
        filial->OnExit(filial);
        EXPECT_EQ(f.findChild<TLabel*>("lblFilialCitiBank")->Caption(), "");
    });
}

TEST_F(Favorecido, SupplierUpdateRefusedChangesNothing) {
    const auto dados = [&] {
        return scalar("SELECT CODIGO_BANCO || '|' || CONTA_CORRENTE_FORNECEDOR || '|' || TIPO_CHAVE || '|' || CHAVE_PIX "
                      "FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 93101")
            .toString();
    };
    const QString antes = dados();
    const int logs = scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ACTION LIKE 'ATUALIZA %'").toInt();
    const QString pergunta = QString::fromUtf8("Confirma a atualização dos dados referente \r a banco, agência e "
                                               "conta-corrente no cadastro do fornecedor?");
    novaLinha([&](Forma& f) {
        EXPECT_TRUE(f.B_AtualizaCadForn->isEnabled());
        EXPECT_TRUE(f.B_Leitor->isEnabled());
        // A changed account and a cancelled login.
        f.MainTable->FieldByName("CONTA_CORRENTE_FORNECEDOR")->setValue("55555");
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        expect().expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { l.B_Cancel->Click(); });
        f.B_AtualizaCadForn->Click();
        expect().verify();
        // Itaú PIX with a 12-digit CPF key: the key message, then the warning.
        pagador(f, 341);
        f.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->setValue("45");
        f.MainTable->FieldByName("TIPO_CHAVE")->setValue("03");
        f.MainTable->FieldByName("CHAVE_PIX")->setValue("123456789012");
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        expect().expect(ui::Prompt::Error,
                        QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não foi possível atualizar os dados no cad. do forncedor!"));
        EXPECT_THROW(f.B_AtualizaCadForn->Click(), EAbort);
        expect().verify();
    });
    EXPECT_EQ(dados(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ACTION LIKE 'ATUALIZA %'").toInt(), logs);
}

TEST_F(Favorecido, ReaderFillsTheSlipFieldOfTheRowsBank) {
    Pty pty;
    ASSERT_FALSE(pty.nome().isEmpty());
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        f.ConfiguraPorta = [&](QWidget*, serial::Configuracao& c) {
            c.porta = pty.nome();
            c.fluxo = serial::Fluxo::Nenhum;
            return true;
        };
        f.B_Leitor->Click();
        ASSERT_TRUE(f.ComPortLeitor->Conectada());
        EXPECT_EQ(f.findChild<TLabel*>("lblCodBarBrasil")->Caption(), "Leitor CodBar ativado");
        auto* entrada = f.findChild<TEdit*>("edtCodBarBB");
        pty.envia(("  " + kBB + " \r").toLatin1());
        pty.envia("\n");
        QTRY_COMPARE_WITH_TIMEOUT(entrada->Text(), kBB, 3000);
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->IsNull()) << "the row waits for Enter";
        // A bank with no reader target.
        f.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(104);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
        pty.envia("123\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(expect().done(), 3000);
        EXPECT_EQ(entrada->Text(), kBB);
        // A port that does not exist: nothing said, the lamps go out.
        f.ConfiguraPorta = [](QWidget*, serial::Configuracao& c) {
            c.porta = "/dev/nao-existe";
            return true;
        };
        f.B_Leitor->Click();
        EXPECT_FALSE(f.ComPortLeitor->Conectada());
        EXPECT_EQ(f.findChild<TLabel*>("lblCodBarBrasil")->Caption(), "Leitor CodBar desativado");
    });
}

}  // namespace
}  // namespace titulos_test
