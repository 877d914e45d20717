// Matrix printing: the slip-number checks, the routine of the bank in the
// edit, the failure box of a routine that is not there, and the plug-in's
// own routine laid out to a text file.
#include "tests/receivables/slips_print/impressao_boletos_fixture.h"

#include "framework/routines/print_routines.h"
#include "receivables/slips_print/rotina_boleto_matricial.h"

#include <data/data.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/guard.h>

namespace impressao_boletos_test {
namespace {

using receivables::slips_print::ArgumentosRotinaBoleto;

// What the test routine was handed.
struct Chamada {
    int vezes = 0;
    QVariant banco;
    QString sql;
    int linhas = 0;
};
// Kept at namespace scope because the registered routine captures nothing and has no other way to
// reach the test. SetUp clears it for each test.
Chamada chamada;

// Built during static initialisation, so the name is registered before a test runs. It has to
// match the name that SetUp writes to the banks.
const RegistroImpressao registro{{"TESTE_BOLETO_105", [](void* v) {
                                      // The cast is unchecked: the caller must pass exactly this
                                      // argument type.
                                      auto* a = static_cast<ArgumentosRotinaBoleto*>(v);
                                      // The arguments hold a pointer to the caller's query
                                      // pointer, so the routine opens the form's own query and
                                      // closes it again after counting the rows.
                                      TQuery& q = **a->query;
                                      ++chamada.vezes;
                                      chamada.banco = q.ParamByName("banco")->Value();
                                      chamada.sql = q.SQL().Text();
                                      q.Open();
                                      chamada.linhas = q.RecordCount();
                                      q.Close();
                                  }}};

class MatricialTest : public ImpressaoTest {
protected:
    // The base goes first, since the statements below need what it sets up. They in turn run
    // before romaneio(), so the form opens in matrix mode.
    void SetUp() override {
        ImpressaoTest::SetUp();
        chamada = {};
        exec("UPDATE KARVO_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 1");
        // There is no WHERE, so each bank gets the test routine; single tests then change it for
        // the banks they need.
        exec("UPDATE KARVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'TESTE_BOLETO_105'");
    }
    void numeros(const QVariant& primeiro, const QVariant& confirmacao) {
        form->boleto_1->setValue(primeiro);
        form->boleto_2->setValue(confirmacao);
    }
};

TEST_F(MatricialTest, TheFormProposesTheNextSlipNumberAndOffersTheMatrixButton) {
    // The stored number is text with leading zeros, and the form proposes it as a number plus one:
    // 00000004711 gives 4712.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000004711' WHERE SEQUENCIAL_TITULO_RECEBER = 1720004");
    romaneio();
    EXPECT_FALSE(form->B_ImpressaoLaser->isVisibleTo(form.get()));
    EXPECT_TRUE(form->b_imprime->isEnabled());
    EXPECT_EQ(form->boleto_1->Value().toInt(), 4712);
    EXPECT_TRUE(form->boleto_2->isEnabled());
    EXPECT_EQ(form->Label5->text(), "Banco do Brasil S.A.");
    // The notes are already selected when the form opens, so the other tests can print without
    // choosing any.
    EXPECT_EQ(form->DBGrid1->SelectedRows.Count(), 5);
    EXPECT_FALSE(form->AdrockDateTimeEdit1->isEnabled()) << "no index other than 1";
}

TEST_F(MatricialTest, SlipNumberChecks) {
    struct Caso {
        int laser;
        // An invalid value leaves both edits as the form opened them.
        QVariant primeiro, confirmacao;
        ui::Prompt tipo;
        const char* texto;
    };
    // The checks follow one another: 0 is refused before the comparison, 10 and 11 differ, and
    // 123456789012 matches its confirmation but has twelve digits where a slip number has eleven.
    const Caso casos[] = {
        {0, 0, 0, ui::Prompt::Error, "Digite o número do primeiro boleto!"},
        {0, 10, 11, ui::Prompt::Warning, "Número do boleto não confere! Digite novamente!"},
        {0, 123456789012LL, 123456789012LL, ui::Prompt::Error, "Número de Boleto inválido!"},
        // Another value than 0 and 1: the matrix button with both numbers 0.
        {2, {}, {}, ui::Prompt::Error, "Digite o número do primeiro boleto!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        exec("UPDATE KARVO_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = :L WHERE CODIGO_EMPRESA = 1", {{"L", c.laser}});
        romaneio();
        EXPECT_TRUE(form->b_imprime->isEnabled());
        if (c.primeiro.isValid()) numeros(c.primeiro, c.confirmacao);
        expect().expect(c.tipo, QString::fromUtf8(c.texto));
        EXPECT_THROW(form->b_imprimeClick(form->b_imprime), EAbort);
        expect().verify();
        // No refusal may let the bank's routine run, not even once.
        EXPECT_EQ(chamada.vezes, 0);
    }
    // Looks at the form of the last case, with setting 2: it proposes no number, which is why the
    // message about the first slip appears there.
    EXPECT_TRUE(form->boleto_1->Value().isNull() || form->boleto_1->Value().toInt() == 0);
}

TEST_F(MatricialTest, TheRoutineOfTheEditsBankIsCalledWithTheQueryOfTheSelectedNotes) {
    // Leaves 237 as the only bank with a working routine, so taking the name from another bank
    // would show at once.
    exec("UPDATE KARVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'NAO_EXISTE' WHERE CODIGO_BANCO <> 237");
    romaneio();
    numeros(4712, 4712);
    banco(237);
    form->b_imprimeClick(form->b_imprime);
    EXPECT_EQ(chamada.vezes, 1);
    EXPECT_EQ(chamada.banco.toInt(), 237);
    EXPECT_EQ(chamada.linhas, 1);
    EXPECT_TRUE(chamada.sql.contains("KARVO.CLAUSULA_IN WHERE CHAVE = 0")) << "a FRIG company's notes go through the table";
    // The note query has to be open again, or still open, after the routine, because the form goes
    // on using it.
    EXPECT_TRUE(form->Q_Nota->Active());

    // All banks over notes of several banks: refused before any routine runs.
    form->CheckBox1Click(form->CheckBox1);
    // Bank 0 stands for all banks, which works only while the selected notes share one.
    banco(0);
    expect().expect(ui::Prompt::Error, QString::fromUtf8("têm títulos em mais de um banco"));
    EXPECT_THROW(form->b_imprimeClick(form->b_imprime), EAbort);
    expect().verify();
    EXPECT_EQ(chamada.vezes, 1);

    // All banks over the notes of one bank: that bank's routine, here one that is missing.
    seleciona({17201});
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não foi possível executar a impressão de boletos do banco"));
    // A missing routine is reported in a box and does not abort, so the click returns normally and
    // the note query stays active.
    form->b_imprimeClick(form->b_imprime);
    expect().verify();
    EXPECT_EQ(chamada.vezes, 1);
    EXPECT_TRUE(form->Q_Nota->Active());
}

TEST_F(MatricialTest, AnOtherCompanyPassesItsNotesInline) {
    exec("UPDATE KARVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    romaneio();
    numeros(123456789012LL, 123456789012LL);  // only FRIG and SOAP check the width
    banco(1);
    form->b_imprimeClick(form->b_imprime);
    // The list in the SQL names all five notes, yet one row comes back, because the bank parameter
    // narrows it to bank 1.
    EXPECT_EQ(chamada.linhas, 1);
    EXPECT_TRUE(chamada.sql.contains("nota_saida.sequencial_nota_saida in (17201,17202,17203,17204,17205)"))
        << chamada.sql.toStdString();
}

TEST_F(MatricialTest, ThePluginsRoutineLaysOneSlipAPageNumberedFromTheFirst) {
    exec("UPDATE KARVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = :R WHERE CODIGO_BANCO = 1",
         {{"R", receivables::slips_print::kRotinaBoletoPadrao}});
    // A second title at bank 1 is needed to see the numbering go on from one slip to the next.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, ID_ESPECIE_COBRANCA = 1720 "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 1720002");
    // The species is stored on the order as well, so both rows are set to the same one.
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1720 WHERE SEQUENCIAL_PEDIDO = 17202");
    romaneio();
    numeros(4712, 4712);
    banco(1);
    const QString arquivo = dir.file("boletos.txt");
    // The dialog opens inside the click below, so its answers are prepared first: the text file as
    // destination, then the path, then OK.
    expect().expectModal<TF_RDprintSetup>([arquivo](TF_RDprintSetup& s) {
        s.rgDestino->setItemIndex(int(textprint::Destino::ArquivoTexto));
        s.edtArquivo->setText(arquivo);
        s.B_OK->Click();
    });
    form->b_imprimeClick(form->b_imprime);
    expect().verify();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_EQ(texto.count("Boleto: "), 2);
    // The first slip takes the number typed in, padded to eleven digits, and the second takes the
    // next one.
    EXPECT_TRUE(texto.contains("Boleto: 00000004712")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Boleto: 00000004713"));
    EXPECT_TRUE(texto.contains("RB-17201/01") && texto.contains("RB-17202/01"));
    EXPECT_TRUE(texto.contains("300,00") && texto.contains("1.280,40"));
}

}  // namespace
}  // namespace impressao_boletos_test
