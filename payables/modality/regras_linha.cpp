/*
 * Decides whether a payment row may be stored, working on a map of field values and on figures
 * supplied by the caller. VerificaLinha runs the rules in order on a copy and returns the first
 * refusal, with its text, its severity and sometimes the field to focus. Some rules also complete
 * or clear fields, and those changes reach the caller's map only when every rule has passed. The
 * helpers above it cover PIX data, bar-code data and the favoured party's document.
 */
#include "payables/modality/regras_linha.h"

#include "payables/modality/carteira.h"

#include "framework/routines/cpf_cnpj.h"
#include "framework/routines/utilities.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <initializer_list>

namespace payables::modalidade {

namespace {

// A key missing from the map and a null value both read as empty text, so the rules need no
// separate test for either.
QString texto(const QVariantMap& l, const char* c) { return l.value(QLatin1String(c)).toString(); }
bool vazio(const QVariantMap& l, const char* c) { return texto(l, c).trimmed().isEmpty(); }
// Gives 0 for empty or non-numeric text: "01" becomes 1, and a blank bank becomes 0.
int numero(const QVariantMap& l, const char* c) { return texto(l, c).trimmed().toInt(); }

bool em(int m, std::initializer_list<int> valores) {
    for (int v : valores)
        if (m == v) return true;
    return false;
}

const QString kCrLf = QStringLiteral("\r\n");

Recusa aviso(const QString& t, const QString& foco = {}) { return {Recusa::Aviso, t, foco}; }
Recusa erro(const QString& t, const QString& foco = {}) { return {Recusa::Erro, t, foco}; }

// Widens "1" to "01" and "2" to "02". Other values stay, so a second call on the same row changes
// nothing.
void contaComDoisDigitos(QVariantMap& l) {
    const QString t = texto(l, "TIPO_CONTA");
    if (t == "1" || t == "2") l["TIPO_CONTA"] = "0" + t;
}

// PIX transfer by key (45) and by QR code (47) on Bradesco (237) and Itaú (341).
std::optional<Recusa> verificaPix(QVariantMap& l, int banco, int m) {
    // Payment forms other than 45 and 47 pass through unchanged.
    if (m == 45) {
        // A key type chosen without a key gets its own message, ahead of the general one about
        // required fields.
        if (!vazio(l, "TIPO_CHAVE") && vazio(l, "CHAVE_PIX"))
            return aviso(QString::fromUtf8("O tipo de chave está marcado, necessário informar a chave pix."));
        if (banco == 341) contaComDoisDigitos(l);
        const QString tipo = texto(l, "TIPO_CHAVE");
        if (tipo == "02" && !texto(l, "CHAVE_PIX").contains('@'))
            return erro(QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto") + kCrLf + "Favor verificar.");
        // For a CPF or CNPJ key only the trimmed length is tested here, 11 or 14.
        const int tamanho = int(texto(l, "CHAVE_PIX").trimmed().size());
        if (tipo == "03" && tamanho != 11 && tamanho != 14)
            return erro("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!" + kCrLf + "Favor verificar.");
        contaComDoisDigitos(l);
        // Bradesco also requires the account type; the Itaú test below leaves it out.
        if (banco == 237 && (vazio(l, "TIPO_CHAVE") || vazio(l, "CHAVE_PIX") || vazio(l, "TIPO_CONTA") ||
                             vazio(l, "FINALIDADE_DOC")))
            return aviso(QString::fromUtf8("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                           "obrigatórios para a modalidade 45.") +
                         kCrLf + "Favor Verificar!");
        if (banco == 341 && (vazio(l, "TIPO_CHAVE") || vazio(l, "CHAVE_PIX") || vazio(l, "FINALIDADE_DOC")))
            return aviso(QString::fromUtf8("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para "
                                           "a modalidade 45.") +
                         kCrLf + "Favor Verificar!");
    } else if (m == 47) {
        contaComDoisDigitos(l);
        if (banco == 237 && (vazio(l, "PIX_QRCODE") || vazio(l, "TIPO_CONTA") || vazio(l, "FINALIDADE_DOC")))
            return aviso(QString::fromUtf8("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                                           "para a modalidade 47.") +
                         kCrLf + "Favor Verificar!");
        if (banco == 341 && (vazio(l, "PIX_QRCODE") || vazio(l, "FINALIDADE_DOC")))
            return aviso(QString::fromUtf8("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                                           "modalidade 47.") +
                         kCrLf + "Favor Verificar!");
    }
    return std::nullopt;
}

// The bar-code data of a bill ("11") on the CNAB 240 pages.
std::optional<Recusa> dadosCodigoBarras(const QVariantMap& l) {
    auto semData = [&](const char* c) {
        const QVariant v = l.value(QLatin1String(c));
        if (v.isNull() || v.toString().trimmed().isEmpty()) return true;
        return v.canConvert<double>() && v.toString().toDouble() == 0 && !v.canConvert<QDateTime>();
    };
    if (vazio(l, "CODIGO_BARRA_BOLETO"))
        return erro(QString::fromUtf8("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (semData("DATA_VENCIMENTO_BOLETO"))
        return erro(QString::fromUtf8("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (semData("DATA_PAGAMENTO_BOLETO"))
        return erro(QString::fromUtf8("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}

// Both sides of an amount comparison go through this, so that they are equal when they agree to
// the cent.
double arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

std::optional<Recusa> ValidaDocumentoFavorecido(const QVariantMap& l, bool validar) {
    if (!validar) return std::nullopt;
    // A row with neither name nor document has no favoured party to check. A name without a
    // document goes on and is refused.
    if (vazio(l, "RAZAO_SOCIAL_FAVORECIDO") && vazio(l, "CNPJ_CPF_FAVORECIDO")) return std::nullopt;
    const QString doc = texto(l, "CNPJ_CPF_FAVORECIDO").trimmed();
    // Person type "J" is checked as a CNPJ; every other value, an empty one included, is checked
    // as a CPF.
    if (texto(l, "TIPO_PESSOA_FAVORECIDO") == "J") {
        if (doc.isEmpty() || !CNPJValido(doc)) return erro(QString::fromUtf8("CNPJ do Favorecido inválido !"));
    } else if (doc.isEmpty() || !CPFValido(doc)) {
        return erro(QString::fromUtf8("CPF do Favorecido inválido !"));
    }
    return std::nullopt;
}

std::optional<Recusa> VerificaLinha(QVariantMap& linha, const ContextoLinha& c) {
    // The rules change this copy, so a refusal halfway leaves the caller's row as it was.
    QVariantMap l = linha;
    const int m = numero(l, "MODALIDADE_PAGAMENTO");
    // The form is kept as number and as text: m is 1 for both "1" and "01", while the text
    // comparisons need the exact code.
    const QString modalidade = texto(l, "MODALIDADE_PAGAMENTO");
    const int banco = numero(l, "CODIGO_BANCO_MODALIDADE");
    const int favorecido = numero(l, "CODIGO_BANCO_FORNECEDOR");
    const bool semFavorecido = vazio(l, "CODIGO_BANCO_FORNECEDOR");

    // 1. The paying bank's document and PIX rules.
    std::optional<Recusa> r;
    // Since the first refusal wins, the order inside a case decides which message the user sees:
    // Bradesco tests PIX before the document, Itaú the document before PIX.
    switch (banco) {
    case 237:
        if ((r = verificaPix(l, banco, m))) return r;
        if ((r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        break;
    case 341:
        // The listed payment forms skip the document check at this bank; the other cases keep
        // lists of their own.
        if (!em(m, {16, 17, 18, 19, 22, 25, 27, 28}) && (r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        if ((r = verificaPix(l, banco, m))) return r;
        break;
    case 399:
        // This bank's exception depends on the purpose code and not on the payment form.
        if (numero(l, "FINALIDADE_DOC") != 22 && (r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        break;
    case 1:
        if (!em(m, {11, 16, 17, 18, 21, 22, 23, 24}) && (r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        break;
    case 275:
        if (!em(m, {16, 17, 18, 22, 23, 24, 25, 26, 27}) && (r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf)))
            return r;
        break;
    case 409:
        if (!em(m, {5, 6, 7}) && (r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        break;
    // Other banks have no rule at this point. A missing bank also lands here and is refused in
    // step 6.
    default:
        break;
    }

    // 3. The amount: the rows not rejected may not pass the wallet.
    const double valor = l.value("VALOR").toDouble();
    // With a wallet of 1000.00 and other rows of 600.00, an amount of 400.00 passes and 400.01 is
    // refused with the focus on VALOR.
    if (Centavos(c.carteira) < Centavos(c.outrasLinhas + valor))
        return aviso(QString::fromUtf8("O valor a pagar não pode ser maior que o valor do título!"), "VALOR");

    // 4. The slip's value against the title's.
    if (favorecido != 33) {
        const double documento = arredonda2(l.value("VALOR_DOCUMENTO").toDouble());
        // One match is enough. For a title of 500.00 with 450.00 open and 462.30 updated, a slip
        // of 462.30 passes and one of 460.00 is refused. A slip without a value is not compared.
        if (documento > 0 && documento != arredonda2(c.valorTitulo) && documento != arredonda2(c.valorAberto) &&
            documento != arredonda2(c.valorAtualizado))
            return aviso(QString::fromUtf8("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                           "digitável do Boleto. Verifique!"),
                         "MODALIDADE_PAGAMENTO");
    }

    // 5. Bradesco slips of third parties: the digits of agency and account.
    if (favorecido == 237 && modalidade == "31") {
        const QString conta = texto(l, "CONTA_CORRENTE_FORNECEDOR");
        if (conta.contains('.') || conta.contains('-'))
            return aviso(QString::fromUtf8("Atenção! A Conta Corrente informada(") + conta +
                         ") possui caracteres especiais. Verifique o cadastro de Entidades!");
        const QString agencia = texto(l, "CODIGO_AGENCIA_FORNECEDOR").trimmed();
        if (agencia.size() > 7)
            return aviso(QString::fromUtf8("Atenção! A Agência informada(") + agencia +
                         QString::fromUtf8(") tem mais de 7 dígitos. Verifique o cadastro de Entidades!"));
        if (conta.trimmed().size() > 7)
            return aviso(QString::fromUtf8("Atenção! A Conta Corrente informada(") + conta.trimmed() +
                         QString::fromUtf8(") tem mais de 7 dígitos. Verifique o cadastro de Entidades!"));
        // The length tests come first so that the check-digit routine gets at most seven
        // characters. Its results replace whatever digits the row held.
        l["DIGITO_AGENCIA_FORNECEDOR"] = DigitoVerificadorSeteDigitos(agencia);
        l["DIGITO_CONTA_FORNECEDOR"] = DigitoVerificadorSeteDigitos(conta.trimmed());
    }

    // 6. The paying bank.
    if (vazio(l, "CODIGO_BANCO_MODALIDADE") || banco == 0)
        return erro(QString::fromUtf8("É necessário informar o Banco! "));

    // 7. Transfers within one bank or between banks.
    if (banco == 399 && em(m, {1, 2, 5, 7, 34, 30}) && modalidade.size() == 2 && (semFavorecido || favorecido != banco))
        return aviso(QString::fromUtf8("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
    // The reverse rule: here a missing favoured bank passes, because nothing shows it to be the
    // same one.
    if (banco == 399 && (modalidade == "03" || modalidade == "31") && !semFavorecido && favorecido == banco)
        return aviso(QString::fromUtf8("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos "
                                       "diferentes"));
    if (banco == 409 && (modalidade == "02" || modalidade == "03" || modalidade == "04") &&
        (semFavorecido || favorecido != 409))
        return aviso(QString::fromUtf8("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                                       "409-Unibanco!."));

    // 8. Santander keeps a bar code for bills and slips only.
    if (banco == 33 && modalidade != "11" && modalidade != "30" && modalidade != "31")
        l["CODIGO_BARRA_BOLETO"] = QVariant();

    // 9. Bradesco CNAB 240.
    if (banco == 237 && c.leiautePagfor == QLatin1String("CNAB 240")) {
        // Fills the bank only when it is blank, so a value already in the row is kept.
        if (vazio(l, "CODIGO_BANCO")) l["CODIGO_BANCO"] = banco;
        if (modalidade == "11" && (r = dadosCodigoBarras(l))) return r;
    }

    // 10. Sicoob.
    if (banco == 756) {
        // Sicoob's document check comes here and not in step 1, so the amount and the missing bank
        // are reported before it.
        if ((r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf))) return r;
        if (vazio(l, "CODIGO_BANCO")) l["CODIGO_BANCO"] = banco;
        if (modalidade == "11" && (r = dadosCodigoBarras(l))) return r;
        // The INSS reference and parameters belong to form 16. For any other form they are
        // emptied, so values left from an earlier choice are not stored.
        if (modalidade != "16")
            for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                      "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                l[campo] = QVariant();
    }

    // The single point where the changed fields reach the caller; a new rule must come before it.
    linha = l;
    return std::nullopt;
}

}  // namespace payables::modalidade
