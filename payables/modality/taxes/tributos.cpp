/*
 * Cuts a collection bar code into its typeable blocks, value and due date, and tells the screen
 * code which controls belong to which bank. The cut works on a local record that reaches the
 * caller after the last check, so a refused code leaves the caller's record empty. Two constant
 * tables link bank numbers to widget names; look-ups return pointers into them, which stay valid
 * for the whole run and must not be freed. The INSS query is the one place here that touches the
 * database.
 */
#include "payables/modality/taxes/tributos.h"

#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

namespace payables::modalidade {

namespace {

// Compares against ASCII '0' to '9', so digits of other scripts are refused too. An empty string
// passes, which is why the due-date code tests the length separately.
bool soDigitos(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Values follow the field order of ControlesContas. The names are looked up with findChild, which
// is case sensitive, so the mix of "Edt" and "edt" must stay as it is.
const ControlesContas kContas[] = {
    {33,
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     "edtValorSantanderCtaTriComCodigoBarra",
     "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "SpeedButton24",
     "SpeedButton28"},
    {41,
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
     "edtValorBanrisulCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosBanrisul",
     "SpeedButton39",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
    {237,
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra",
     "edtValorCtaTriComCodigoBarra",
     "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "SpeedButton27",
     "SpeedButton13"},
    {637,
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSofisa",
     "btnCodBarraSofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel"},
    {756,
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicoob",
     "SpeedButton30",
     "SpeedButton32"},
};

// The HSBC names (399) are written out again where the form builds that page, so a rename has to
// be made in both places.
const ControlesInss kInss[] = {
    {41, "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
    {637, "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
    {756, "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25"},
    {341, "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "lblCodigoPagamentoItau"},
    {237, "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", "DBText22"},
    {399, "DBEdit11", "SpeedButton9", "DBText4"},
};

}  // namespace

QDate VencimentoDoCodigoBarras(const QString& codigo, const QDate& emissao) {
    // The second character is the segment. Both cuts end at character 44: 23 + 21 and 19 + 25.
    const QString livre = codigo.mid(1, 1) == "6" ? codigo.mid(23, 21) : codigo.mid(19, 25);
    const QString data = livre.left(8);
    if (data.size() != 8 || !soDigitos(data)) return {};
    const QDate d(data.left(4).toInt(), data.mid(4, 2).toInt(), data.mid(6, 2).toInt());
    // "20241301" has month 13, so it gives no date. Without a valid issue date the comparison is
    // skipped; a due date equal to the issue date is accepted.
    if (!d.isValid() || (emissao.isValid() && emissao > d)) return {};
    return d;
}

bool VencimentoNoCodigoBarras(const QString& codigo, const QDate& emissao) {
    return codigo.size() == 44 && VencimentoDoCodigoBarras(codigo, emissao).isValid();
}

QString DecompoeCodigoBarrasArrecadacao(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& r) {
    r = {};
    // A code with letters would pass the check digit (which skips them) into the row.
    if (codigo.size() > 44 || !soDigitos(codigo))
        return QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    TCodBarFEBRABAN c;
    c.codigoBarra = codigo;
    c.linhaDigitavelBloco1 = codigo.mid(0, 11);
    c.linhaDigitavelBloco2 = codigo.mid(11, 11);
    c.linhaDigitavelBloco3 = codigo.mid(22, 11);
    c.linhaDigitavelBloco4 = codigo.mid(33, 11);
    bool ok = false;
    // Eleven digits fit a qint64 with room to spare: "00000012345" becomes 12345 centavos, then
    // 123.45.
    const qint64 centavos = codigo.mid(4, 11).toLongLong(&ok);
    c.Valor = ok ? double(centavos) / 100.0 : 0;
    c.DataVencimento = VencimentoDoCodigoBarras(codigo, emissao);
    const QString identificador = codigo.mid(2, 1);
    // The third character picks the modulus, and the same one serves the whole code and the four
    // blocks.
    const int modulo = identificador == "6" || identificador == "7" ? 10 : 11;
    // The check digit sits at index 3 and is left out of its own calculation.
    const int digito = DigitoModulo(codigo.left(3) + codigo.mid(4), modulo);
    if (QString::number(digito) != codigo.mid(3, 1)) return QString::fromUtf8("Atenção! Dígito Verificador não confere!");
    // Each block grows from 11 to 12 characters. This must follow the cut, because the digit is
    // computed from the bare block.
    for (QString* b : {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2, &c.linhaDigitavelBloco3, &c.linhaDigitavelBloco4})
        *b += QString::number(DigitoModulo(*b, modulo));
    r = c;
    return {};
}

const ControlesContas* ControlesContasDoBanco(int banco) {
    for (const ControlesContas& c : kContas)
        if (c.banco == banco) return &c;
    return nullptr;
}

// Mode "B" opens the bar code and locks the four blocks; another mode does the reverse. The value
// stays locked in both, and the due date is locked when the code supplies it.
Exibicao AjustaLeiauteContasTributos(int banco, const QString& modo, bool vencimentoNoCodigo) {
    Exibicao x;
    const ControlesContas* c = ControlesContasDoBanco(banco);
    if (!c) return x;
    const bool barras = modo == QLatin1String("B");
    x.somenteLeitura[QLatin1String(c->codigoBarra)] = !barras;
    for (const char* l : c->linha) x.somenteLeitura[QLatin1String(l)] = barras;
    x.somenteLeitura[QLatin1String(c->vencimento)] = vencimentoNoCodigo;
    x.somenteLeitura[QLatin1String(c->valor)] = true;
    return x;
}

const ControlesInss* ControlesInssDoBanco(int banco) {
    for (const ControlesInss& c : kInss)
        if (c.banco == banco) return &c;
    return nullptr;
}

// Lets an exit handler learn the bank from the name of the edit that was left.
const ControlesInss* ControlesInssDoEdit(const QString& edit) {
    for (const ControlesInss& c : kInss)
        if (edit == QLatin1String(c.edit)) return &c;
    return nullptr;
}

// Database errors are not caught here; CodigoPagamentoInssExit catches them.
std::optional<ParametroInss> BuscaParametroInss(hostdb::Session& s, qint64 codigo) {
    auto q = s.prepare("SELECT ID_PARAMETRO_PAGAMENTO_INSS, SUBSTR(DESCRICAO, 1, 250) FROM KARVO_RH.PARAMETRO_PAGAMENTO_INSS "
                       " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS");
    q->bind("CODIGO_PARAMETRO_PAG_INSS", codigo);
    q->execute();
    if (!q->next()) return std::nullopt;
    return ParametroInss{q->value(0), q->value(1)};
}

}  // namespace payables::modalidade
