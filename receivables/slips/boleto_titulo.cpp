/*
 * Supports issuing a title's bank slip: it builds user messages, splits title numbers, proposes
 * the next free number and tells which remittance types go through the API.
 * NumeroTituloComplementar reads the title, then alternates between PartesNumero and database
 * lookups until a number is free. The registered BoletoApi pointer is the only state kept between
 * calls.
 */
#include "receivables/slips/boleto_titulo.h"

#include <hostdb/hostdb.h>

#include <stdexcept>

namespace receivables::slips {

QString PerguntaLoteBoletos(int n) {
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    return QString::fromUtf8("Confirma a geração do") + s + " boleto" + s + " do" + s + QString::fromUtf8(" Título") + s +
           " selecionado" + s + "?";
}

// The species is padded to five digits: 42 shows as 00042, and Null as 00000.
QString TextoContaNaoHomologada(const QString& numeroConta, const QVariant& idCobranca) {
    return QString::fromUtf8("ATENÇÃO: Não está homologada a impressão de boleto para a conta") + " \" " + numeroConta +
           " \"" + QString::fromUtf8(", espécie de cobrança ") +
           QString::number(idCobranca.toLongLong()).rightJustified(5, '0') +
           QString::fromUtf8(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
}

// Goes through text, so "12.5", an empty value or a number beyond int gives 0 and not an error.
int InteiroOuZero(const QVariant& v) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool MostraBotaoInconsistencia(const QVariant& gerado, const QVariant& qtde) {
    return gerado.toString() == QString::fromUtf8("Não") && InteiroOuZero(qtde) > 0;
}

namespace {
// Oracle's INSTR: the 1-based position of the n-th occurrence, 0 when none.
int instr(const QString& texto, const QString& busca, int n) {
    // An empty search text would match at any position, so it counts as not found; PartesNumero
    // relies on this when the separator is empty.
    if (busca.isEmpty()) return 0;
    int de = 0;
    for (int i = 0; i < n; ++i) {
        const int p = int(texto.indexOf(busca, de));
        if (p < 0) return 0;
        if (i == n - 1) return p + 1;
        de = p + 1;
    }
    return 0;
}
// Oracle's SUBSTR(texto, inicio, tamanho) with a 1-based start; empty when tamanho < 1.
QString substr(const QString& texto, int inicio, int tamanho) {
    if (tamanho < 1 || inicio < 1 || inicio > texto.size()) return {};
    return texto.mid(inicio - 1, tamanho);
}
QString digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}
}  // namespace

// With separator "/", "1234-2" is read as "1234/2": prefix 1234, instalment 2, no suffix. Prefix
// and suffix are cut from the original `numero` at positions found in `normal`, which line up
// while the separator is one character long. Without a separator the prefix is empty and the
// digits become the instalment; without digits it is 1.
PartesNumeroTitulo PartesNumero(const QString& numero, const QString& separador) {
    QString normal = numero;
    if (!separador.isEmpty()) normal.replace('/', separador).replace('-', separador);
    const int inicio = instr(normal, separador, 1) + 1;
    const int terceiro = instr(normal, separador, 3);
    const int fim = terceiro > 0 ? terceiro - 1 : -1;
    PartesNumeroTitulo p;
    // The text before the first separator (the stored rule counted the digits
    // of FIM_PARCELA and kept the separator once a third one existed).
    p.prefixo = substr(numero, 1, inicio - 2);
    // `fim` is the position just before the third separator, so fim + 2 is the first character
    // after it: "1234/2/5/X" has the suffix X.
    if (fim > 0) p.sufixo = substr(numero, fim + 2, 100);
    const QString parte = fim < inicio ? normal.mid(inicio - 1) : substr(normal, inicio, fim - inicio + 1);
    const QString d = digitos(parte);
    p.parcela = d.isEmpty() ? 1 : d.toLongLong();
    return p;
}

QString NumeroTituloComplementar(hostdb::Session& s, const QVariant& titulo) {
    auto q = s.prepare(
        "SELECT /*PRG #6085*/ T.NUMERO_TITULO, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO, "
        "       NVL(P.SEPARADOR_SUFIXO_PARCELA, '/') "
        "  FROM KARVO_FIN.TITULO_RECEBER T LEFT JOIN KARVO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T");
    q->bind("T", titulo);
    q->execute();
    if (!q->next()) return {};
    QString numero = q->value(0).toString();
    const QVariant empresa = q->value(1), cliente = q->value(2), tipoTitulo = q->value(3);
    const QString separador = q->value(4).toString();
    // Releases the title query before the loop runs its own statements.
    q.reset();
    QString proposta;
    // Each turn moves to a higher instalment; the cap only guards the loop.
    for (int volta = 0; volta < 1000; ++volta) {
        const PartesNumeroTitulo p = PartesNumero(numero, separador);
        // A number without a prefix uses its instalment as the base, so the formatter is not given
        // a blank one.
        const QString base = p.prefixo.trimmed().isEmpty() ? QString::number(p.parcela) : p.prefixo;
        proposta = s.scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(:E, :N, :P, '', '') FROM DUAL",
                            {{"E", empresa}, {"N", base}, {"P", p.parcela + 1}})
                       .toString();
        if (!p.sufixo.isEmpty()) proposta += "/" + p.sufixo;
        // A number is taken only within the same company, client and title kind. From "1234/2"
        // instalment 3 is proposed; if that exists, the number found becomes the next start and 4
        // is tried.
        const QVariant achado = s.scalar(
            "SELECT MIN(NUMERO_TITULO) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :N AND CODIGO_EMPRESA = :E "
            "   AND CODIGO_CLIENTE = :C AND SEQUENCIAL_ESPECIE_TITULO = :S",
            {{"N", proposta}, {"E", empresa}, {"C", cliente}, {"S", tipoTitulo}});
        if (achado.isNull()) return proposta;
        numero = achado.toString();
    }
    return proposta;
}

// A collection species with a convention gives PB whatever the account says. The outer joins keep
// titles without account or species; with neither, the result is an empty text.
QString TipoRemessaTitulo(hostdb::Session& s, const QVariant& titulo) {
    return s.scalar("SELECT CASE WHEN EC.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB' ELSE CR.TIPO_REMESSA END TIPO_REMESSA "
                    "  FROM KARVO_FIN.TITULO_RECEBER TR "
                    "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CR ON TR.SEQUENCIAL_CONTA_CORRENTE = CR.SEQUENCIAL_CONTA_CORRENTE "
                    "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA "
                    " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"T", titulo}})
        .toString();
}

// PB goes through the API only for viewing, PM and PA in both cases.
bool RemessaPorApi(const QString& tipo, bool visualizar) {
    return tipo == "PM" || tipo == "PA" || (visualizar && tipo == "PB");
}

// Joining from DUAL yields a row even when the account is missing, and the bank's text is then
// used. An account flagged 1 keeps its own text, even an empty one.
const char* const kSqlObservacaoBoleto =
    "SELECT CASE WHEN C.UTILIZA_OBSERVACAO_BOLETO = 1 THEN C.OBSERVACAO_BOLETO "
    "            ELSE (SELECT B.OBSERVACAO_BOLETO FROM KARVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO) "
    "       END OBSERVACAO_BOLETO "
    "  FROM DUAL LEFT JOIN KARVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE";

QString ApiIndisponivel() { return QString::fromUtf8("Boleto por API ainda não disponível nesta instalação."); }

namespace {
// The static starts as null on first use, and the returned reference lets setBoletoApi replace it.
BoletoApi*& api() {
    static BoletoApi* a = nullptr;
    return a;
}
}  // namespace

BoletoApi* boletoApi() { return api(); }
// Returns the former pointer so that the caller can put it back. Nothing here deletes either
// object, so the one set must outlive its use.
BoletoApi* setBoletoApi(BoletoApi* novo) {
    BoletoApi* antigo = api();
    api() = novo;
    return antigo;
}

}  // namespace receivables::slips
