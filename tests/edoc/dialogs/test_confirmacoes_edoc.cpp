// The number confirmation before printing on forms, and the NFS-e key typed
// by hand into the RPS store.
#include "edoc/nfse/dialogs/seta_chave_nfse.h"
#include "edoc/dialogs/valida_numero_nota.h"

#include "tests/support/host_fixture.h"

#include <hostdb/clock.h>
#include <ui/controls.h>

#include <QSettings>

namespace {

class ConfirmacoesEdocTest : public karvo_test::HostTest {
protected:
    // Types `texto` and presses OK; the dialog is still open afterwards unless it accepted.
    TModalResult confirma(double esperado, const QStringList& textos, const std::function<void()>& prompts) {
        auto* f = TForm::Create<TF_eDocValidaNumeroNota>(nullptr);
        f->v_numero_nota = esperado;
        expect().expectModal<TF_eDocValidaNumeroNota>([&](TF_eDocValidaNumeroNota& d) {
            prompts();
            for (const QString& t : textos) {
                d.Edit1->setText(t);
                d.SpeedButton2->click();
            }
            if (d.ModalResult.value() == mrNone) d.SpeedButton1->click();
        });
        const TModalResult r = f->ShowModal();
        f->Free();
        script->verify();
        return r;
    }
};

TEST_F(ConfirmacoesEdocTest, TheTypedNumberIsComparedAsANumber) {
    EXPECT_EQ(confirma(123, {"000123"}, [] {}), mrOk);
    EXPECT_EQ(confirma(123, {" 123 "}, [] {}), mrOk);
    EXPECT_EQ(confirma(123, {"124"},
                       [&] {
                           expect().expect(ui::Prompt::Error,
                                           QString::fromUtf8("O Número de Documento informado (124) não corresponde com "
                                                             "a Sequencia correta de Numeração das Notas (123). Por "
                                                             "favor, verifique!"));
                       }),
              mrCancel);
    // Empty, then not a number, then the right one: the dialog stays open until it matches.
    EXPECT_EQ(confirma(4567, {"", "12a", "4567"},
                       [&] {
                           expect().expect(ui::Prompt::Error, QString::fromUtf8("É necessário informar o número da Nota!"));
                           expect().expect(ui::Prompt::Error, QString::fromUtf8("'12a' não é um número válido."));
                       }),
              mrOk);
}

class ChaveNFSeTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::kMunicipioNFSeSetting, "5103403");
        exec("INSERT INTO TspdNFSe (nrps, nnota, nprotocolo, codverificacao, situacao) VALUES "
             "('77', NULL, 'x', 'abc', 'REJEITADA')");
        exec("INSERT INTO TspdNFSe (nrps, nnota, nprotocolo, codverificacao, situacao) VALUES "
             "('78', '78', 'p78', 'v78', 'ENVIADA')");
    }
    // The dialog as the console opens it; `aviso` is what OK shows ("Ok, chave aplicada!" closes it).
    void digita(const QString& chave, const QString& nfse, ui::Prompt tipo, const QString& aviso,
                const std::function<void(TF_eDocSetaChaveNFSe&)>& depois) {
        auto* f = TForm::Create<TF_eDocSetaChaveNFSe>(nullptr);
        f->edNFSe->setText(nfse);
        expect().expectModal<TF_eDocSetaChaveNFSe>([&](TF_eDocSetaChaveNFSe& d) {
            expect().expect(tipo, aviso);
            d.edChave->setText(chave);
            d.B_OK->click();
            depois(d);
        });
        f->ShowModal();
        f->Free();
        script->verify();
    }
    QString linha(const char* rps) {
        return scalar(QString("SELECT nnota || '|' || nprotocolo || '|' || TO_CHAR(dtautorizacao, 'DD/MM/YYYY') || '|' "
                              "|| codverificacao || '|' || situacao FROM TspdNFSe WHERE nrps = '") +
                      rps + "'")
            .toString();
    }
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(15, 40))};
};

TEST_F(ChaveNFSeTest, AKeyMarksTheRejectedRpsAsSent) {
    digita("ABCDWXYZ", "77", ui::Prompt::Message, "Ok, chave aplicada!", [](TF_eDocSetaChaveNFSe&) {});  // eight characters without the hyphen pass
    EXPECT_EQ(linha("77"), "77|ABCDWXYZ_28/12/2026 00:00:00_1_5103403|28/12/2026||ENVIADA");
    EXPECT_EQ(linha("78"), "78|p78||v78|ENVIADA");
}

TEST_F(ChaveNFSeTest, AShortKeyNoNumberOrNoRejectedRpsKeepTheDialogOpenAndWriteNothing) {
    for (const auto& [chave, nfse] : {std::pair{"ABC-XYZ", "77"}, std::pair{"ABCD-XYZW", ""}}) {
        digita(chave, nfse, ui::Prompt::Message, "Informe a chave!", [](TF_eDocSetaChaveNFSe& d) {
            EXPECT_EQ(d.ModalResult.value(), mrNone);
            d.B_Cancela->click();
        });
    }
    // An RPS that was not rejected: the update changes nothing, and says so.
    digita("ABCD-XYZW", "78", ui::Prompt::Warning,
           QString::fromUtf8("Nenhum RPS rejeitado de número 78 foi encontrado: a chave não foi aplicada."), [](TF_eDocSetaChaveNFSe& d) {
        EXPECT_EQ(d.ModalResult.value(), mrNone);
        d.B_Cancela->click();
    });
    EXPECT_EQ(linha("77"), "|x||abc|REJEITADA");
    EXPECT_EQ(linha("78"), "78|p78||v78|ENVIADA");
}

// The typed key is a bound value: quotes and SQL are stored as text.
TEST_F(ChaveNFSeTest, TheKeyIsStoredAsTyped) {
    digita("AB'; DELETE FROM TspdNFSe; --", "77", ui::Prompt::Message, "Ok, chave aplicada!",
           [](TF_eDocSetaChaveNFSe&) {});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TspdNFSe").toInt(), 2);
    EXPECT_TRUE(linha("77").startsWith("77|AB'; DELETE FROM TspdNFSe; --_28/12/2026"));
}

}  // namespace
