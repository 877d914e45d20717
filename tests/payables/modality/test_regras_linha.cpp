// The checks of a modality row before it is stored, as a table of cases.
#include "payables/modality/regras_linha.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

using payables::modalidade::ContextoLinha;
using payables::modalidade::Recusa;
using payables::modalidade::VerificaLinha;

// Banco do Brasil credit of 100.00 to an account of its own, a company as favoured party.
QVariantMap linhaBase() {
    // Each case changes only the fields it is about, so this row has to be acceptable as it
    // stands; otherwise a refusal could come from something the case never touched.
    return {{"CODIGO_BANCO_MODALIDADE", 1},
            {"MODALIDADE_PAGAMENTO", "01"},
            {"VALOR", 100.0},
            {"CODIGO_BANCO_FORNECEDOR", 1},
            {"CODIGO_AGENCIA_FORNECEDOR", "3344"},
            {"CONTA_CORRENTE_FORNECEDOR", "556677"},
            {"RAZAO_SOCIAL_FAVORECIDO", "Comercial Ltda"},
            {"TIPO_PESSOA_FAVORECIDO", "J"},
            {"CNPJ_CPF_FAVORECIDO", "11.222.333/0001-81"},
            {"TIPO_CONTA", "1"}};
}

// The document check and the sum of the other rows are left at the defaults of the type; cases
// that need them set them.
ContextoLinha contextoBase() {
    ContextoLinha c;
    c.leiautePagfor = "CNAB 240";
    // The wallet is the limit for the row's amount. With 900 in other rows, 100.00 reaches it
    // exactly and passes, while 100.01 is refused.
    c.carteira = 1000;
    c.valorTitulo = 1000;
    // A slip may match the open amount instead of the title's full value: with 640 open, a slip of
    // 640.00 passes although valorTitulo is still 1000.
    c.valorAberto = 1000;
    c.valorAtualizado = 1000;
    return c;
}

// The cases are written as brace lists, so the order of these fields matters. The first three are
// always given, and the last two can be left out.
struct Caso {
    const char* nome;
    // Receives the row and the context by reference and alters them in place, before the check
    // runs.
    std::function<void(QVariantMap&, ContextoLinha&)> prepara;
    const char* recusa;  // part of the message, nullptr: the row passes
    // Compared only when a refusal is expected. Passing cases that fill depois still have to write
    // a value here, because depois comes after it.
    Recusa::Tipo tipo = Recusa::Aviso;
    // Values are compared as text, so an empty QVariant matches an empty field as well as a key
    // the row does not have.
    QVariantMap depois = {};  // values the row holds afterwards
};

// Some cases break more than one rule and so fix which check speaks first; others make sure that a
// passing row is adjusted as expected.
TEST(RegrasLinha, ChecksInOrder) {
    // The table holds fragments of messages; this full text is for the exact comparison after the
    // loop.
    const QString acima = QString::fromUtf8("O valor a pagar não pode ser maior que o valor do título!");
    // The case of float sums needs rounding: as doubles, 0.1 + 0.2 comes out slightly above 0.3
    // and a plain comparison would refuse it. In cents it is 10 + 20 against 30, which passes.
    const Caso casos[] = {
        {"equal to the wallet", [](auto& l, auto& c) { c.outrasLinhas = 900; l["VALOR"] = 100.0; }, nullptr},
        {"one cent over the wallet", [](auto& l, auto& c) { c.outrasLinhas = 900; l["VALOR"] = 100.01; },
         "não pode ser maior"},
        {"a partly paid title: what is left only",
         [](auto& l, auto& c) {
             // valorTitulo stays at 1000, so 600.01 is well within the title's value. The refusal
             // can only come from the wallet.
             c.carteira = 600;  // 1,000.00 less 400.00 paid without a modality
             l["VALOR"] = 600.01;
         },
         "não pode ser maior"},
        {"float sums compared in cents", [](auto& l, auto& c) { c.carteira = 0.3; c.outrasLinhas = 0.1; l["VALOR"] = 0.2; },
         nullptr},
        {"HSBC 01 to another bank", [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 399; l["CODIGO_BANCO_FORNECEDOR"] = 237; },
         "contas do mesmo banco"},
        {"HSBC 01 to HSBC", [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 399; l["CODIGO_BANCO_FORNECEDOR"] = 399; },
         nullptr},
        {"HSBC 03 to HSBC",
         [](auto& l, auto&) {
             // Modality 03 is the reverse of 01: the pair 399 and 399, which passes as 01 in the
             // case before, is refused here because the banks must differ.
             l["CODIGO_BANCO_MODALIDADE"] = 399;
             l["CODIGO_BANCO_FORNECEDOR"] = 399;
             l["MODALIDADE_PAGAMENTO"] = "03";
         },
         "bancos diferentes"},
        {"Unibanco 02 to another bank",
         [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 409; l["MODALIDADE_PAGAMENTO"] = "02"; }, "409-Unibanco"},
        {"no paying bank", [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = QVariant(); }, "informar o Banco",
         Recusa::Erro},
        {"CNPJ with a wrong digit, checked",
         [](auto& l, auto& c) { c.validarCnpjCpf = true; l["CNPJ_CPF_FAVORECIDO"] = "11.222.333/0001-82"; },
         "CNPJ do Favorecido inválido !", Recusa::Erro},
        {"CNPJ with a wrong digit, not configured", [](auto& l, auto&) { l["CNPJ_CPF_FAVORECIDO"] = "11222333000182"; },
         nullptr},
        {"Banco do Brasil taxes skip the document",
         [](auto& l, auto& c) {
             // The check is switched on and "1" is no valid document, so the row passes only
             // because modality 16 from paying bank 1 skips it.
             c.validarCnpjCpf = true;
             l["MODALIDADE_PAGAMENTO"] = "16";
             l["CNPJ_CPF_FAVORECIDO"] = "1";
         },
         nullptr},
        {"a person's CPF", [](auto& l, auto& c) {
             // The digits 25 are right: the first sum is 295, remainder 9 by 11, giving 2; the
             // second is 347, remainder 6, giving 5.
             c.validarCnpjCpf = true;
             l["TIPO_PESSOA_FAVORECIDO"] = "F";
             l["CNPJ_CPF_FAVORECIDO"] = "529.982.247-25";
         }, nullptr},
        {"a person with a company's number", [](auto& l, auto& c) {
             // The base row's CNPJ is valid as such. Changing only the type of person makes the
             // same number fail as a CPF.
             c.validarCnpjCpf = true;
             l["TIPO_PESSOA_FAVORECIDO"] = "F";
         }, "CPF do Favorecido inválido !", Recusa::Erro},
        {"blank favoured party is not checked", [](auto& l, auto& c) {
             // The name is one space rather than empty, so a name of blanks also counts as no
             // favoured party, and the missing document is then accepted.
             c.validarCnpjCpf = true;
             l["RAZAO_SOCIAL_FAVORECIDO"] = " ";
             l["CNPJ_CPF_FAVORECIDO"] = QVariant();
         }, nullptr},
        {"slip value differs from the title's",
         [](auto& l, auto&) { l["MODALIDADE_PAGAMENTO"] = "31"; l["VALOR_DOCUMENTO"] = 999.99; },
         "linha digitável do Boleto"},
        {"slip value of the open amount", [](auto& l, auto& c) { c.valorAberto = 640; l["VALOR_DOCUMENTO"] = 640.0; }, nullptr},
        {"Santander slips are not compared",
         [](auto& l, auto&) { l["CODIGO_BANCO_FORNECEDOR"] = 33; l["VALOR_DOCUMENTO"] = 5.0; }, nullptr},
        {"Bradesco third-party slip, account with a hyphen",
         [](auto& l, auto&) {
             // Only the supplier's bank becomes 237; the paying bank is still 1. The message
             // quotes the account exactly as typed.
             l["CODIGO_BANCO_FORNECEDOR"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "31";
             l["CONTA_CORRENTE_FORNECEDOR"] = "0077.123-4";
         },
         "Conta Corrente informada(0077.123-4) possui caracteres especiais"},
        {"Bradesco third-party slip, digits computed",
         [](auto& l, auto&) {
             // The expected digits agree with modulo 11 and weights rising from 2 at the right.
             // Branch 1520 sums to 31, remainder 9, digit 2; account 88120 sums to 98, remainder
             // 10, digit 1. The row starts without either digit, so the check itself must write
             // them.
             l["CODIGO_BANCO_FORNECEDOR"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "31";
             l["CODIGO_AGENCIA_FORNECEDOR"] = "1520";
             l["CONTA_CORRENTE_FORNECEDOR"] = "88120";
         },
         nullptr, Recusa::Aviso, {{"DIGITO_AGENCIA_FORNECEDOR", "2"}, {"DIGITO_CONTA_FORNECEDOR", "1"}}},
        {"Bradesco third-party slip, account of eight digits",
         [](auto& l, auto&) {
             // The account consists of digits only, so it is refused for its length and not for
             // its characters.
             l["CODIGO_BANCO_FORNECEDOR"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "31";
             l["CONTA_CORRENTE_FORNECEDOR"] = "12345678";
         },
         "Conta Corrente informada(12345678) tem mais de 7 dígitos"},
        {"Santander credit drops the bar code",
         [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 33; l["CODIGO_BARRA_BOLETO"] = "2379"; }, nullptr,
         Recusa::Aviso, {{"CODIGO_BARRA_BOLETO", QVariant()}}},
        {"Santander bills keep it",
         [](auto& l, auto&) {
             // The counterpart of the case before: modality 01 clears the bar code for this bank,
             // whereas 11 must leave it in the row.
             l["CODIGO_BANCO_MODALIDADE"] = 33;
             l["MODALIDADE_PAGAMENTO"] = "11";
             l["CODIGO_BARRA_BOLETO"] = "2379";
         },
         nullptr, Recusa::Aviso, {{"CODIGO_BARRA_BOLETO", "2379"}}},
        {"Bradesco CNAB 240 bill without a bar code",
         [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 237; l["MODALIDADE_PAGAMENTO"] = "11"; },
         "preenchimento do código de barras", Recusa::Erro},
        {"Bradesco CNAB 240 bill without a payment date",
         [](auto& l, auto&) {
             // The bar code is filled in so that the check of the previous case is met and the one
             // for the payment date is reached.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "11";
             l["CODIGO_BARRA_BOLETO"] = "8467000000123";
             // A due date does not stand in for the payment date. Qt turns the invalid QTime into
             // midnight, so this is a valid date and time.
             l["DATA_VENCIMENTO_BOLETO"] = QDateTime(QDate(2026, 12, 30), QTime());
         },
         "data pagamento", Recusa::Erro},
        {"Bradesco CNAB 240 takes its code as the slip's bank",
         [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 237; l["CODIGO_BANCO_FORNECEDOR"] = 237; }, nullptr,
         Recusa::Aviso, {{"CODIGO_BANCO", 237}}},
        {"Bradesco Pag-For does not", [](auto& l, auto& c) {
             // In this layout CODIGO_BANCO must remain without a value after the check.
             c.leiautePagfor = "PAGFOR";
             l["CODIGO_BANCO_MODALIDADE"] = 237;
         }, nullptr, Recusa::Aviso, {{"CODIGO_BANCO", QVariant()}}},
        {"Sicoob credit clears the tax reference",
         [](auto& l, auto&) { l["CODIGO_BANCO_MODALIDADE"] = 756; l["NUMERO_REFERENCIA_TRIBUTO"] = "77"; }, nullptr,
         Recusa::Aviso, {{"NUMERO_REFERENCIA_TRIBUTO", QVariant()}, {"CODIGO_BANCO", 756}}},
        {"PIX e-mail key without @",
         [](auto& l, auto&) {
             // The service type is missing too, yet the message is about the e-mail, so the form
             // of the key is checked before the required fields.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "02";
             l["CHAVE_PIX"] = "financeiro.posto.com";
         },
         "Tipo Chave E-mail está incorreto", Recusa::Erro},
        {"PIX CPF/CNPJ key of 12 characters",
         [](auto& l, auto&) {
             // Twelve characters lie between the two accepted lengths, 11 and 14, so a check for a
             // mere range would let this key through.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "03";
             l["CHAVE_PIX"] = "123456789012";
         },
         "11 ou 14 caracteres", Recusa::Erro},
        {"PIX key type without a key comes first",
         [](auto& l, auto&) {
             // Both the key and the service type are missing. The message about the marked key
             // type must win over the one that lists the required fields.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "02";
         },
         "tipo de chave está marcado"},
        {"Bradesco PIX account type 1 stored as 01",
         [](auto& l, auto&) {
             // Key, key type, account type and service type are all present here, so the row
             // passes and the account type "1" of the base row is rewritten as "01".
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "02";
             l["CHAVE_PIX"] = "a@b.com";
             l["FINALIDADE_DOC"] = "01";
         },
         nullptr, Recusa::Aviso, {{"TIPO_CONTA", "01"}}},
        {"Bradesco PIX without an account type",
         [](auto& l, auto&) {
             // The account type is cleared explicitly because the base row brings one; the other
             // required fields are present.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "02";
             l["CHAVE_PIX"] = "a@b.com";
             l["FINALIDADE_DOC"] = "01";
             l["TIPO_CONTA"] = QVariant();
         },
         "Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço"},
        {"Bradesco PIX refused keeps the account type as typed",
         [](auto& l, auto&) {
             // Without a service type the row is refused, so the account type must still read "1".
             // The rewriting to "01" may only take effect once the checks have passed.
             l["CODIGO_BANCO_MODALIDADE"] = 237;
             l["MODALIDADE_PAGAMENTO"] = "45";
             l["TIPO_CHAVE"] = "02";
             l["CHAVE_PIX"] = "a@b.com";
         },
         "Tipo de serviço são obrigatórios", Recusa::Aviso, {{"TIPO_CONTA", "1"}}},
        {"Itaú QR code without a service type",
         [](auto& l, auto&) {
             // With modality 47 the QR code is given and the service type is not; the expected
             // message names the two together.
             l["CODIGO_BANCO_MODALIDADE"] = 341;
             l["MODALIDADE_PAGAMENTO"] = "47";
             l["PIX_QRCODE"] = "000201";
         },
         "Pix QR-CODE e Tipo de serviço"},
    };
    // Row and context are built anew for each case, so nothing carries over from one to the next.
    for (const Caso& k : casos) {
        QVariantMap l = linhaBase();
        ContextoLinha c = contextoBase();
        k.prepara(l, c);
        // Copied after prepara and before the check: antes is the row as the case typed it, not
        // the base row.
        const QVariantMap antes = l;
        const auto r = VerificaLinha(l, c);
        if (!k.recusa) {
            EXPECT_FALSE(r) << k.nome << ": " << (r ? r->texto.toStdString() : "");
        } else {
            // Fatal because r is dereferenced right after. A missing refusal therefore ends the
            // test, and later cases do not run.
            ASSERT_TRUE(r) << k.nome;
            EXPECT_TRUE(r->texto.contains(QString::fromUtf8(k.recusa))) << k.nome << ": " << r->texto.toStdString();
            EXPECT_EQ(r->tipo, k.tipo) << k.nome;
            EXPECT_EQ(l, antes) << k.nome << ": a refused row is kept as typed";
        }
        // Runs for passing and refused cases alike; a case with an empty depois compares nothing
        // here.
        for (auto it = k.depois.begin(); it != k.depois.end(); ++it)
            EXPECT_EQ(l.value(it.key()).toString(), it.value().toString()) << k.nome << ": " << it.key().toStdString();
    }
    // The amount's message names the amount field.
    QVariantMap l = linhaBase();
    ContextoLinha c = contextoBase();
    // One cent over the wallet of 1000, with no other rows set.
    l["VALOR"] = 1000.01;
    const auto r = VerificaLinha(l, c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, acima);
    // foco carries the column name of the refused value, a part of the result that the table does
    // not check.
    EXPECT_EQ(r->foco, "VALOR");
}

}  // namespace
