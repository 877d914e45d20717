/*
 * Looks up bank data and decides what the form should write, working on the sessions and values
 * passed in and keeping no state besides constant tables. Two of those tables pair supplier
 * columns with payment row columns; reading the supplier, building its new values and composing
 * the audit text go through them by one helper, which keeps columns and order in step. A slip
 * page's exit asks first for the bank's name, then for the rule on the bar-code type. The supplier
 * update reads the stored values, writes the audit row on one session and only then updates on the
 * other.
 */
#include "payables/modality/favoured/bancos_favorecido.h"

#include "payables/modality/launch_forms/formas_lancamento.h"
#include "payables/modality/slips/boletos.h"

#include <hostdb/hostdb.h>

#include <QStringList>

#include <stdexcept>

namespace payables::modalidade {

namespace {

// Null, empty and blanks-only all count as no value, so a cleared field behaves like one never
// filled.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Codes that both parse as numbers compare by value, so "001" equals "1"; otherwise the trimmed
// texts must match. Two empty values are equal, an empty and a filled one are not.
bool mesmoNumero(const QVariant& a, const QVariant& b) {
    if (vazio(a) || vazio(b)) return vazio(a) && vazio(b);
    bool oa = false, ob = false;
    const double x = texto(a).toDouble(&oa), y = texto(b).toDouble(&ob);
    return oa && ob ? x == y : texto(a) == texto(b);
}

struct Par {
    const char* fornecedor;
    const char* linha;
};
// Only the account number has the same name on both sides, so a supplier map must be read by
// `fornecedor` and a payment row by `linha`.
const Par kConta[] = {{"CODIGO_BANCO", "CODIGO_BANCO_FORNECEDOR"},
                      {"CODIGO_AGENCIA", "CODIGO_AGENCIA_FORNECEDOR"},
                      {"DIGITO_AGENCIA", "DIGITO_AGENCIA_FORNECEDOR"},
                      {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                      {"DIGITO_CONTA_CORRENTE", "DIGITO_CONTA_FORNECEDOR"}};
const Par kPix[] = {{"TIPO_CHAVE", "TIPO_CHAVE"}, {"CHAVE_PIX", "CHAVE_PIX"}};

// Bank 237 has two entries told apart by cnab240; for the others that flag is not consulted. The
// strings are object names that the form creates and finds controls by, so both uses must keep the
// same spelling.
const QList<BotoesBancoBoleto> kBotoesBoleto = {
    {237, false, "B_Banco_Pagfor", "lbbanco", nullptr, false, false},
    {1, false, "psqBancoBB", "lblBancoForn", "cadBanco", true, false},
    {33, false, "psqBancoSantander", "lblBancoFornSantander", "SpeedButton14", true, false},
    {237, true, "psqBancoBradesco1", "lblBancoFornBradesco", "SpeedButton25", true, false},
    {341, false, "psqBancoItau", "lblBancoFornItau", "SpeedButton21", true, false},
    {356, false, "psqBancoReal", "lblBancoFornReal", "SpeedButton15", true, false},
    {399, false, "SpeedButton10", "Label21", nullptr, false, false},
    {409, false, "psqBancoUnb", "lblBancoFornUnb", "SpeedButton17", true, false},
    {745, false, "psqBancoCtb", "lblBancoFornCtb", "SpeedButton19", true, false},
    {41, false, "btnBanrisulBancoTT", "LblBancoFornBanrisul", nullptr, false, true},
    {422, false, "btnSafraBancoTT", "LblBancoFornSafra", nullptr, false, true},
    {637, false, "btnSofisaBancoTT", "LblBancoFornSofisa", nullptr, false, true},
    {756, false, "SpBBancoFornSicoob", "LblBancoFornSicoob", nullptr, false, true},
};

// Visits the pairs in table order, which DadosAtuaisFornecedor needs to match result columns to
// names by position.
template <typename F>
void cadaColuna(bool pix, F f) {
    if (pix) {
        for (const Par& p : kPix) f(p);
    } else {
        for (const Par& p : kConta) f(p);
    }
}

}  // namespace

// The code is parsed before the query, so a text such as "12A" gives Null without reaching the
// database.
QVariant NomeBancoFavorecido(hostdb::Session& s, const QVariant& codigo) {
    if (vazio(codigo)) return {};
    bool ok = false;
    const qlonglong n = texto(codigo).toLongLong(&ok);
    if (!ok) return {};
    return s.scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :banco", {{"banco", n}});
}

// An empty field text counts as an unchanged bank, but a row without a type still goes on to the
// look-up. Example: last seen 1, row's bank 341, type 5: the bank differs, so 341 becomes the last
// seen; a default of 9 replaces the 5, while a default of 0 leaves it.
BancoBoleto RegraBancoBoleto(hostdb::Session& s, const QString& campo, const QVariant& banco,
                             const QVariant& novoCodBanco, const QVariant& idTipoCodBar) {
    BancoBoleto r{false, novoCodBanco, idTipoCodBar};
    const bool mesmoBanco = campo.trimmed().isEmpty() || mesmoNumero(banco, novoCodBanco);
    if (mesmoBanco && !vazio(idTipoCodBar)) {
        r.inalterado = true;
        return r;
    }
    bool ok = false;
    const int codigo = texto(banco).toInt(&ok);
    const qint64 padrao = ok ? TipoCodBarPadraoBanco(s, codigo) : 0;
    r.novoCodBanco = banco;
    if (padrao > 0) r.idTipoCodBar = padrao;
    return r;
}

// The result points into the constant table, so callers may use it without owning or freeing it.
const BotoesBancoBoleto* BotoesBancoBoletoDe(int banco, bool cnab240) {
    for (const BotoesBancoBoleto& b : kBotoesBoleto)
        if (b.banco == banco && (banco != 237 || b.cnab240 == cnab240)) return &b;
    return nullptr;
}

const QList<BotoesBancoBoleto>& TodosBotoesBancoBoleto() { return kBotoesBoleto; }

// The list query is wrapped as a subquery, so it must be able to stand in parentheses and expose
// both quoted column names with this exact case and accent.
QString FilialCitibank(hostdb::Session& s, const QString& sqlLista, const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return {};
    return texto(s.scalar(QStringLiteral("SELECT \"Filial\" FROM (%1) WHERE \"Código\" = :codigo").arg(sqlLista),
                          {{"codigo", codigo.trimmed()}}));
}

// Both conditions must hold: bank 341 with "45" gives true, bank 1 with "45" and bank 341 with
// "41" give false.
bool AtualizaChavePix(int bancoModalidade, const QString& modalidade) {
    const bool banco = bancoModalidade == 341 || bancoModalidade == 237 || bancoModalidade == 41 || bancoModalidade == 637;
    return banco && (modalidade == QLatin1String("45") || modalidade == QLatin1String("47"));
}

// Keys are the supplier's column names, so the map lines up with DadosAtuaisFornecedor:
// CODIGO_BANCO takes the row's CODIGO_BANCO_FORNECEDOR. A column absent from the row comes out
// null.
QVariantMap DadosNovosFornecedor(const QVariantMap& linha, bool pix) {
    QVariantMap r;
    cadaColuna(pix, [&](const Par& p) { r[QLatin1String(p.fornecedor)] = linha.value(QLatin1String(p.linha)); });
    return r;
}

// An empty map means no such supplier. A supplier found with null columns still gets every key, so
// callers can test with isEmpty().
QVariantMap DadosAtuaisFornecedor(hostdb::Session& s, const QVariant& fornecedor, bool pix) {
    QStringList colunas;
    cadaColuna(pix, [&](const Par& p) { colunas << QLatin1String(p.fornecedor); });
    auto q = s.prepare(QStringLiteral("SELECT %1 FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :fornecedor")
                           .arg(colunas.join(", ")));
    q->bind("fornecedor", fornecedor);
    q->execute();
    QVariantMap r;
    if (!q->next()) return r;
    for (int i = 0; i < colunas.size(); ++i) r[colunas[i]] = q->value(i);
    return r;
}

// A missing supplier counts as a change, so the caller goes on to AtualizaFornecedorAuditado,
// which reports it. Null equals blank here, but "01" and "1" differ, unlike in mesmoNumero.
bool DadosFornecedorMudam(const QVariantMap& atuais, const QVariantMap& novos) {
    if (atuais.isEmpty()) return true;
    for (auto it = novos.begin(); it != novos.end(); ++it)
        if (texto(atuais.value(it.key())) != texto(it.value())) return true;
    return false;
}

void AtualizaFornecedorAuditado(hostdb::Session& s, hostdb::Session& auditoria, const QString& usuario,
                                const QString& form, const QVariant& fornecedor, const QVariantMap& linha, bool pix) {
    // Read before anything is written: these values form the "antes" half of the audit text, and
    // an empty map stops the work before the audit row.
    const QVariantMap atuais = DadosAtuaisFornecedor(s, fornecedor, pix);
    if (atuais.isEmpty()) throw std::runtime_error("supplier not found");
    const QVariantMap novos = DadosNovosFornecedor(linha, pix);
    QStringList antes, depois;
    cadaColuna(pix, [&](const Par& p) {
        antes << QStringLiteral("%1=%2").arg(QLatin1String(p.fornecedor), texto(atuais.value(QLatin1String(p.fornecedor))));
        depois << QStringLiteral("%1=%2").arg(QLatin1String(p.fornecedor), texto(novos.value(QLatin1String(p.fornecedor))));
    });
    // One arg() call with all three texts substitutes in a single pass, so a "%1" inside the
    // stored data is not taken for a placeholder.
    const QString observacao = QStringLiteral("Fornecedor %1; antes: %2; depois: %3")
                                   .arg(texto(fornecedor), antes.join(", "), depois.join(", "));
    // No audit row, no update.
    auditoria.execute("INSERT INTO KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                      "VALUES (:usuario, SYSDATE, :form, :acao, :observacao)",
                      {{"usuario", usuario}, {"form", form}, {"acao", pix ? "ATUALIZA CHAVE PIX" : "ATUALIZA CONTA"},
                       {"observacao", observacao}});
    if (pix) {
        const int n = s.execute("UPDATE KARVO_MAT.FORNECEDOR SET TIPO_CHAVE = :tipo, CHAVE_PIX = :chave "
                                " WHERE CODIGO_FORNECEDOR = :fornecedor",
                                {{"tipo", linha.value("TIPO_CHAVE")},
                                 {"chave", linha.value("CHAVE_PIX")},
                                 {"fornecedor", fornecedor}});
        // No row changed, as when the supplier vanished after the read above, must not pass for
        // success.
        if (n != 1) throw std::runtime_error("supplier not updated");
        return;
    }
    // Takes the payment row itself, under its own column names, rather than the map keyed by
    // supplier columns.
    AtualizaDadosBancariosFornecedor(s, fornecedor, linha);
}

}  // namespace payables::modalidade
