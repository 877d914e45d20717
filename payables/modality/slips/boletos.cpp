/*
 * Checks what was typed for a bank slip, cuts it into column values, and names the controls each
 * paying bank's slip page uses. TestaCodigoBoleto judges the text on its own; MapaBoleto reads the
 * pieces of one bar-code type, and CortaCodigoBoleto cuts the text by them. The cut hands back
 * values or a message and touches no row, so the caller does the writing. No state is kept between
 * calls: the session comes in as a parameter and the control table is constant.
 */
#include "payables/modality/slips/boletos.h"

#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <algorithm>

namespace payables::modalidade {

namespace {

// One entry per paying bank, except 237, whose two entries differ by cnab240. Pointers to these
// entries are handed out and kept by event handlers, so the list must stay constant. The names
// must match the form's object names exactly, because the controls are found by them.
const QList<ControlesBoleto> kBoletos = {
    {1, false, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "dbtTipoCodBarBB", "lblTipoCodBarBB",
     "psqTipoCodBarBB", "dbtCodBancoFornBB", "btnApagaCodBarBB", "30, 31", false, "dbeCampoBoletoBB", "DBGridBoletoBB"},
    {33, false, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
     "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "psqTipoCodBarSantander", "dbtCodBancoFornSantander",
     "SpeedButton23", "11, 30, 31", false, "dbeCampoBoletoSantander", "DBGridBoletoSantander"},
    {41, false, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
     "edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra",
     "edtBanrisulBancoFornecedorTT", "btnBanrisulCodBarraLimpa", "30, 31", true, "edtBanrisulCampoCodBarraTT",
     "DBGridBoletoBanrisul"},
    {237, false, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "dbtTipoCodBar",
     "lblTipoCodBar", "psqTipoCodBar", "edBanco", "SpeedButton1", "31", false, "dbeCampoBoletoBrd", "DBGridBoletoPagFor"},
    {237, true, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230",
     "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqTipoCodBarbradesco", "dbtCodBancoFornBradesco",
     "SpeedButton26", "19, 30, 31", false, "DBEdit157", "DBGridBoletoBradesco"},
    {341, false, "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "dbtTipoCodBarItau",
     "lblTipoCodBarItau", "psqTipoCodBarItau", "dbtCodBancoFornItau", "SpeedButton22", "13, 19, 28, 30, 31", false,
     "dbeCampoBoletoItau", "DBGridBoletoItau"},
    {356, false, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "dbtTipoCodBarReal",
     "lblTipoCodBarReal", "psqTipoCodBarReal", "dbtCodBancoFornReal", "SpeedButton16", "30, 31", false,
     "dbeCampoBoletoReal", "DBGridBoletoReal"},
    {399, false, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC",
     "psqTipoCodBarHSBC", "DBEdit13", "SpeedButton12", "31", false, "dbeCampoBoletoHSBC", "DBGridBoletoHSBC"},
    {409, false, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "dbtTipoCodBarUnb",
     "lblTipoCodBarUnb", "psqTipoCodBarUnb", "dbtCodBancoFornUnb", "SpeedButton18", "30, 31", false,
     "dbeCampoBoletoUnb", "DBGridBoletoUnb"},
    {422, false, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras",
     "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "btnSafraTipoCodigoBarra", "edtSafraBancoFornecedorTT",
     "btnSafraCodBarraLimpa", "CAB, COB", true, "edtSafraCampoCodBarraTT", "DBGridBoletoSafra"},
    {637, false, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras",
     "edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra", "edtSofisaBancoFornecedorTT",
     "btnSofisaCodBarraLimpa", "30, 31", true, "edtSofisaCampoCodBarraTT", "DBGridBoletoSofisa"},
    {745, false, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "dbtTipoCodBarCtb",
     "lblTipoCodBarCtb", "psqTipoCodBarCtb", "dbtCodBancoFornCtb", "SpeedButton20", "081", false, "dbeCampoBoletouCtb",
     "DBGridBoletoCtb"},
    {756, false, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296",
     "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "SpBTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob",
     "SpBCodigoBarraSicoob", "30, 31", true, "DBEdit184", "DBGridBoletoSicoob"},
};

// Gives the index of the first character outside 0 to 9, counted from 0: "12A4" gives 2. An empty
// text gives -1, just as an all-digit one does, so length has to be tested apart.
int primeiroNaoDigito(const QString& s) {
    for (int i = 0; i < s.size(); ++i)
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) return i;
    return -1;
}

// Blanks count as content here: a piece made of spaces fills its column, and the next piece is
// joined to it.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

}  // namespace

// The column names come back trimmed and in upper case. The cut groups pieces by this name and
// compares it with "VALOR_DOCUMENTO", so another spelling would split one column into two.
QList<CampoBoleto> MapaBoleto(hostdb::Session& s, const QVariant& idTipoCodBar, int tipo) {
    auto q = s.prepare("SELECT NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, ORDEM, SEQUENCIAL_CONFIG_BOLETO "
                       "  FROM KARVO_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO "
                       " ORDER BY ORDEM, SEQUENCIAL_CONFIG_BOLETO");
    q->bind("ID_TIPO_CODBAR", idTipoCodBar);
    q->bind("TIPO", tipo);
    q->execute();
    QList<CampoBoleto> mapa;
    while (q->next())
        mapa.append({q->value(0).toString().trimmed().toUpper(), q->value(1).toInt(), q->value(2).toInt(),
                     q->value(3).toString(), q->value(4).toLongLong(), q->value(5).toLongLong()});
    return mapa;
}

QString FormataReal(double v) {
    // Two decimals are always printed, so chopping zeros stops at the point at the latest: 1234.50
    // becomes "1234.5", and 100.00 becomes "100." and then "100", not "1".
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
    return t;
}

// Length and column names are checked for the whole map before anything is cut, and the values are
// gathered in a local map. A refusal at any step therefore returns a message with no values beside
// it.
Corte CortaCodigoBoleto(const QString& codigo, const QList<CampoBoleto>& pecas,
                        const std::function<bool(const QString&)>& existe,
                        const std::function<bool(const QString&)>& real) {
    Corte r;
    // Pieces of one column join by ORDEM, then by key: equal orders never swap.
    QList<CampoBoleto> mapa = pecas;
    std::stable_sort(mapa.begin(), mapa.end(), [](const CampoBoleto& a, const CampoBoleto& b) {
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.chave < b.chave;
    });
    // An empty map is no error: the result has neither values nor a message, and the caller writes
    // nothing.
    if (mapa.isEmpty()) return r;
    int fim = 0;
    // The code must reach the furthest end of all pieces, which need not belong to the last one in
    // order. A piece at position 34 with length 14 ends at 47, so a 44-digit code is refused.
    for (const CampoBoleto& c : mapa) fim = std::max(fim, c.fim());
    if (codigo.size() < fim) {
        r.erro = QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                   "parametrização desse banco!\rExistem campos parametrizados que vão até a posição %1 "
                                   "e o código de barras informado possui apenas %2 posições.")
                     .arg(fim)
                     .arg(codigo.size());
        return r;
    }
    for (const CampoBoleto& c : mapa)
        if (c.nome.isEmpty() || !existe(c.nome)) {
            r.erro = QString::fromUtf8("Atenção! O campo \"%1\" da parametrização do boleto (ordem %2, posição %3) não "
                                       "existe na modalidade de pagamento!")
                         .arg(c.nome)
                         .arg(c.ordem)
                         .arg(c.posicao);
            return r;
        }
    QVariantMap v;
    // Each mapped column starts as null instead of the row's present value. The first piece thus
    // replaces what the row held, and only pieces of this same code are joined.
    for (const CampoBoleto& c : mapa) v[c.nome] = QVariant();
    for (const CampoBoleto& c : mapa) {
        const QString peca = codigo.mid(c.posicao - 1, c.tamanho);
        const QVariant atual = v.value(c.nome);
        if (vazio(atual)) {
            // The amount comes as digits without a decimal mark, the last two being cents:
            // "0000012345" becomes 123.45. Only the column's first piece is read this way.
            if (c.nome == "VALOR_DOCUMENTO") {
                bool ok = false;
                const qint64 centavos = peca.toLongLong(&ok);
                // The conversion alone would accept a sign, as in "+123", so the characters are
                // tested too. An empty piece fails the conversion.
                if (!ok || primeiroNaoDigito(peca) >= 0) {
                    r.erro = QString::fromUtf8("Atenção! O campo VALOR_DOCUMENTO (posições %1 a %2) do código "
                                               "informado não é um número: \"%3\".")
                                 .arg(c.posicao)
                                 .arg(c.fim())
                                 .arg(peca);
                    return r;
                }
                v[c.nome] = double(centavos) / 100.0;
            } else {
                v[c.nome] = peca;
            }
        } else if (real(c.nome)) {
            // Further pieces join as text even on a floating-point column, after the earlier part
            // has passed through a number: "007" followed by "12" gives "712", while a text column
            // would get "00712". The result is still text, which the caller turns into a number.
            v[c.nome] = FormataReal(atual.toDouble()) + peca;
        } else {
            v[c.nome] = atual.toString() + peca;
        }
    }
    r.valores = v;
    return r;
}

// Positions count from 1 and both ends are included. The pieces add up to 3 + 1 + 1 + 14 + 5 + 10
// + 10 = 44 digits. Positions 10, 21 and 32 are left out: they are the check digits of the line's
// first three fields and have no place in the bar code.
QString LinhaDigitavelParaCodigoBarras(const QString& linha) {
    auto p = [&](int de, int ate) { return linha.mid(de - 1, ate - de + 1); };
    return p(1, 3) + p(4, 4) + p(33, 33) + p(34, 47) + p(5, 9) + p(11, 20) + p(22, 31);
}

qint64 TipoCodBarPadraoBanco(hostdb::Session& s, int banco) {
    auto q = s.prepare("SELECT ID_TIPO_CODBAR FROM KARVO_FIN.TIPO_CODBAR "
                       " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR");
    q->bind("CODIGO_BANCO", banco);
    q->execute();
    // With several defaults for one bank the lowest ID_TIPO_CODBAR wins, by the ORDER BY. A null
    // key counts as no default.
    return q->next() && !q->value(0).isNull() ? q->value(0).toLongLong() : 0;
}

// Any layout other than 1 is treated as a bar code, including a radio group with nothing chosen.
// Length refuses only a text that is too long; a shorter one goes on to the digit and check-digit
// tests.
QString TestaCodigoBoleto(const QString& texto, int leiaute) {
    const bool linha = leiaute == 1;
    if (texto.size() > (linha ? 47 : 44))
        return linha ? QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")
                     : QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // The check-digit routines read digits only: any other character is named here.
    if (const int i = primeiroNaoDigito(texto); i >= 0)
        return QString::fromUtf8("Atenção! O caractere \"%1\" (posição %2) não é um dígito!").arg(texto[i]).arg(i + 1);
    if (linha)
        return ValidaLinhaDigitavel(texto)
                   ? QString()
                   : QString::fromUtf8("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
    return ValidaCodigoBarras(texto)
               ? QString()
               : QString::fromUtf8("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
}

// The cnab240 flag matters for bank 237 alone; for the others it is ignored. The pointer leads
// into the constant table, so callers may keep it and must not free it.
const ControlesBoleto* ControlesBoletoDoBanco(int banco, bool cnab240) {
    for (const ControlesBoleto& c : kBoletos)
        if (c.banco == banco && (banco != 237 || c.cnab240 == cnab240)) return &c;
    return nullptr;
}

const QList<ControlesBoleto>& TodosControlesBoleto() { return kBoletos; }

// With `contem` any stretch of the list's text matches, otherwise only a whole code between the
// separators. The empty test is needed because every string contains the empty one.
bool ModalidadeTestada(const ControlesBoleto& c, const QString& modalidade) {
    const QString lista = QLatin1String(c.codigos);
    if (c.contem) return !modalidade.isEmpty() && lista.contains(modalidade);
    return lista.split(", ").contains(modalidade);
}

// Block 1 is needed for every block, since its third digit decides the modulus for all four. The
// two length refusals are warnings, the other two errors. Block lengths are settled first, so the
// positions read below exist.
TesteBloco TestaBlocoArrecadacao(const QString& bloco, const QString& bloco1) {
    if (bloco.size() != 12)
        return {QString::fromUtf8("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
                true};
    if (bloco1.size() < 12)
        return {QString::fromUtf8("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por "
                                  "favor verifique."),
                true};
    if (primeiroNaoDigito(bloco) >= 0)
        return {QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), false};
    const QString identificador = bloco1.mid(2, 1);
    // A third digit of 6 or 7 means modulo 10, anything else modulo 11. For a block 1 of
    // "846700000017" that digit is 6, so the modulo 10 digit of "84670000001" is compared with the
    // final 7.
    const int modulo = identificador == "6" || identificador == "7" ? 10 : 11;
    if (QString::number(DigitoModulo(bloco.left(11), modulo)) != bloco.mid(11, 1))
        return {QString::fromUtf8("Atenção! Dígito Verificardo não confere!"), false};
    return {};
}

}  // namespace payables::modalidade
