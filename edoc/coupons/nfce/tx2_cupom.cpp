// The TX2 of a coupon: frame, header, totals, items, payments with their
// intermediary, e-mail lines, and its storage in the coupon.
#include "edoc/coupons/nfce/tx2_cupom.h"

#include "edoc/coupons/nfce/cupons_pdv.h"
#include "edoc/coupons/nfce/leitores_pdv.h"
#include "packages/karvo_pdv/valores_nfce.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace edoc::pdv {

namespace {

// Splits on single spaces, so a table needs exactly one blank between codes; a doubled blank would
// add an empty entry. cstEm rejects empty codes before it looks here, so such an entry could not
// match anyway.
QStringList codigos(const char* lista) { return QString::fromLatin1(lista).split(u' '); }

// Which fields a CST writes is decided by membership in these tables. They are function-local
// statics, built once on the first call in the order they stand, and the returned reference stays
// valid for the life of the program.
const QStringList& lista(ListaICMS l) {
    static const QStringList orig = codigos(
        "000 010 020 030 040 041 050 051 060 070 090 100 101 102 110 120 130 140 141 150 151 160 170 190 200 201 202 "
        "210 220 230 240 241 250 251 260 270 290 500 900");
    // Taken from orig, which must therefore be declared first. The six codes removed are exactly
    // those of sn, so a code of orig goes either to CST_N12 or to CSOSN_N12A and never to both:
    // "060" is a CST, "102" a CSOSN. A change to one of the two tables needs the same change in
    // the other.
    static const QStringList cst = [] {
        QStringList c = orig;
        for (const char* fora : {"101", "102", "201", "202", "500", "900"}) c.removeAll(QLatin1String(fora));
        return c;
    }();
    static const QStringList bc =
        codigos("000 010 020 051 070 090 100 110 120 151 170 190 200 210 220 251 270 290 900");
    static const QStringList sti = codigos("010 030 070 110 130 170 190 201 202 210 230 270 290 900");
    static const QStringList st = codigos("010 030 070 090 110 130 170 190 201 202 210 230 270 290 900");
    static const QStringList des =
        codigos("020 030 040 041 050 070 090 120 130 140 141 150 170 190 220 230 240 241 250 270 290");
    // Built by prefix: each base gets the digits 0 to 8 in front, so "30" gives "030", "130" up to
    // "830", 36 codes in all. Some of them, such as "330", do not occur in orig.
    static const QStringList mot = [] {
        QStringList m;
        for (const char* base : {"30", "40", "41", "51"}) {
            m << QLatin1Char('0') + QLatin1String(base);
            for (int d = 1; d <= 8; ++d) m << QString::number(d) + QLatin1String(base);
        }
        return m;
    }();
    static const QStringList red = codigos("020 051 070 090 120 151 170 190 220 251 270 290 900");
    static const QStringList sn = codigos("101 102 201 202 500 900");
    static const QStringList snc = codigos("101 201 900");
    switch (l) {
    case ListaICMS::ORIG: return orig;
    case ListaICMS::CST: return cst;
    case ListaICMS::BC: return bc;
    case ListaICMS::STI: return sti;
    case ListaICMS::ST: return st;
    case ListaICMS::DES: return des;
    case ListaICMS::MOT: return mot;
    case ListaICMS::RED: return red;
    case ListaICMS::SN: return sn;
    case ListaICMS::SNC: return snc;
    }
    // Reached only by a value that matches none of the cases above.
    return orig;
}

const QString kHomologacaoItem = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString kHomologacaoDestinatario = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// A CPF equal to this text marks a buyer who is not identified: montarTX2NFCe then leaves out the
// name, the address and the CPF. An empty CPF is a different case and does not suppress the name
// or the address.
const QString kSemCpf = QStringLiteral("00000000000");

// Ids travel through this code as double. Binding them as whole numbers drops any fraction and
// keeps the query from comparing a floating value with a key. A double holds whole numbers exactly
// up to 2^53.
QVariant chave(double v) { return QVariant(qlonglong(v)); }

// The test that decides whether a field is written at all. Empty text counts as null, as it does
// in Oracle, but zero does not, nor does a text of blanks; callers that want those left out use
// aparado, semZero or a condition of their own.
bool nulo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3" and 5102.0 reads "5102".
// From 1e15 upwards the 'g' format changes to exponent notation, so longer codes must come as text
// or integers.
QString txt(const QVariant& v) {
    if (nulo(v)) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

double num(const QVariant& v) { return nulo(v) ? 0.0 : v.toDouble(); }

// A money value with `casas` decimals, as KARVO_PDV.FORMAT_VALOR_NFCE writes it.
QVariant valor(const QVariant& v, int casas = 2) { return karvo_pdv::FORMAT_VALOR_NFCE(v, casas); }
// For amounts added up here as double: the sum is formatted once at the end, not item by item.
QVariant soma(double v) { return karvo_pdv::formatValorNfce(v, 2); }

// Keeps the digits and drops everything else, letters included: "12.345.678/0001-95" gives
// "12345678000195", and "ISENTO" gives an empty text, which the choice of the state registration
// relies on.
QString digitos(const QString& t) {
    QString d;
    for (const QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

// Null for a text that trims to nothing.
QVariant aparado(const QVariant& v) {
    const QString t = txt(v).trimmed();
    // The null matters to escreverCamposTX2: a text of blanks is not null there and would be
    // written as a name with nothing after the equals sign, while a null drops the line.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The digits of a phone, left-padded with zeros to 12, characters 2 to 12.
QVariant fone(const QVariant& v) {
    if (nulo(v)) return {};
    // The result has 11 characters whatever the input length. "(11) 3456-7890" has 10 digits, is
    // padded to "001134567890" and gives "01134567890"; "5511987654321" has 13, is cut to its last
    // 12 and gives "11987654321". Text without a digit gives eleven zeros.
    return digitos(txt(v)).rightJustified(12, u'0').right(12).mid(1);
}

QVariant cep(const QVariant& v) {
    if (nulo(v)) return {};
    // Removes hyphens only: "01310-100" gives "01310100". Nothing is padded, so a code stored
    // without its leading zero stays short.
    return txt(v).remove(u'-');
}

// Lowers the text, then raises the first letter after each character that is neither letter nor
// digit: "SANTA BARBARA D'OESTE" becomes "Santa Barbara D'Oeste". Small words are raised too
// ("Dos"), and a digit counts as the start of a word, so "3X" becomes "3x".
QString iniciais(const QString& t) {
    QString r = t.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (c.isLetterOrNumber()) {
            if (inicio) c = c.toUpper();
            inicio = false;
        } else {
            inicio = true;
        }
    }
    return r;
}

// Keys are upper-cased, so lookups must use upper-case names. Two columns of one name share a key
// and the later one wins, which is why queries that join several tables give repeated names an
// alias.
QVariantMap linha(hostdb::Statement& st) {
    QVariantMap m;
    for (int i = 0; i < st.columnCount(); ++i) m.insert(st.column(i).name.toUpper(), st.value(i));
    return m;
}

// Reads the whole result before it returns, so callers can run further queries while they loop
// over the rows, as the payments do. No row gives an empty vector, not an error.
std::vector<QVariantMap> linhas(hostdb::Session& s, const QString& sql, const hostdb::Params& params) {
    auto st = s.prepare(sql);
    for (const auto& [n, v] : params) st->bind(n, v);
    st->execute();
    std::vector<QVariantMap> r;
    while (st->next()) r.push_back(linha(*st));
    return r;
}

// Outer joins keep the header row when the client, rural property, postcode or city is missing;
// the columns concerned come back null and their lines are left out. The IBGE codes are reached
// through the postcode, so an address whose postcode is not in the CEP table has no municipality
// code. CLI_UF is the client's own state, CLI_CEP_UF that of the postcode's city.
const char* const kCabecalho =
    "SELECT C.ID_CUPOM, C.CHAVE_ACESSO, C.SENHA_CHAVE_ACESSO, C.CODIGO_MODELO_DOCUMENTO, C.SERIE, C.SERIE_NFE,"
    "       C.NUMERO_CUPOM, C.NUMERO_DOCUMENTO, C.DATA_EMISSAO, C.TIPO_EMISSAO_NFCE, C.CPF,"
    "       C.INSCRICAO_ESTADUAL IE_CUPOM, C.OBSERVACOES, C.ID_PROPRIEDADE_RURAL, C.VALOR_TROCO,"
    "       CP.UTILIZA_INTERMEDIADOR, P.IDENTIFICACAO_AMBIENTE_NFCE, P.CNPJ_RESP_TECNICO, P.NOME_RESP_TECNICO,"
    "       P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO, E.CGC, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.ENDERECO, E.NUMERO,"
    "       E.BAIRRO, E.CEP, E.CIDADE, E.UF, E.FONE, E.INSCRICAO_ESTADUAL, E.REGIME_TRIBUTARIO,"
    "       CE.CODIGO_MUNICIPIO_IBGE EMP_IBGE, CL.RAZAO_SOCIAL CLI_RAZAO, CL.ENDERECO CLI_ENDERECO,"
    "       CL.NUMERO CLI_NUMERO, CL.BAIRRO CLI_BAIRRO, CL.CEP CLI_CEP, CL.CIDADE CLI_CIDADE, CL.UF CLI_UF,"
    "       CL.FONE CLI_FONE, CL.INSCRICAO_ESTADUAL CLI_IE, CL.TIPO_PESSOA CLI_TIPO, CL.SUFRAMA,"
    "       EN.NAO_CONTRIBUINTE_ICMS, CCL.CODIGO_MUNICIPIO_IBGE CLI_IBGE, CCL.UF CLI_CEP_UF,"
    "       PR.CNPJ_PROPRIEDADE, PR.ENDERECO PR_ENDERECO, PR.NUMERO PR_NUMERO, PR.BAIRRO PR_BAIRRO, PR.CEP PR_CEP,"
    "       PR.TELEFONE PR_FONE, CPR.CODIGO_MUNICIPIO_IBGE PR_IBGE, CPR.UF PR_UF, CPR.DESCRICAO PR_CIDADE"
    "  FROM KARVO_PDV.CUPOM C"
    "  LEFT JOIN KARVO_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  LEFT JOIN KARVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    "  LEFT JOIN KARVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    "  LEFT JOIN KARVO_PDV.CEP CEPE ON CEPE.CEP = E.CEP"
    "  LEFT JOIN KARVO_PDV.CIDADE CE ON CE.ID_CIDADE = CEPE.CODIGO_CIDADE"
    "  LEFT JOIN KARVO_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
    "  LEFT JOIN KARVO_PDV.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE"
    "  LEFT JOIN KARVO_PDV.CEP CEPC ON CEPC.CEP = CL.CEP"
    "  LEFT JOIN KARVO_PDV.CIDADE CCL ON CCL.ID_CIDADE = CEPC.CODIGO_CIDADE"
    "  LEFT JOIN KARVO_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL"
    "  LEFT JOIN KARVO_PDV.CEP CEPP ON CEPP.CEP = PR.CEP"
    "  LEFT JOIN KARVO_PDV.CIDADE CPR ON CPR.ID_CIDADE = CEPP.CODIGO_CIDADE"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The items in the order the database keeps them, with their product and classification.
const char* const kItens =
    "SELECT I.*, PR.CODIGO_PRODUTO PROD_CODIGO, PR.DESCRICAO PROD_DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA,"
    "       CF.CODIGO_NCM, CF.CODIGO_CEST, C.TIPO_NOTA"
    "  FROM KARVO_PDV.CUPOM_ITEM I"
    "  JOIN KARVO_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM"
    "  LEFT JOIN KARVO_PDV.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN KARVO_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
    " WHERE I.ID_CUPOM = :P_ID_CUPOM"
    " ORDER BY I.ID_CUPOM_ITEM";

// The receipts: card ones with a terminal sale not undone, then the typed ones.
const char* const kRecebimentos =
    "SELECT R.ID_CUPOM_RECEBIMENTO, R.VALOR, R.ORIGEM, R.REDE_CARTAO, R.NOME_ADM_CARTAO, R.PROTOCOLO_AUTORIZACAO,"
    "       R.ID_CARTAO_OPERADORA, F.CODIGO_FORMA_PGTO_SEFAZ, F.DESCRICAO FORMA_DESCRICAO,"
    "       O.DESCRICAO OPERADORA_DESCRICAO, O.ID_ENTIDADE OPERADORA_ENTIDADE, EN.CPF_CNPJ ENTIDADE_CPF_CNPJ,"
    "       EN.UF ENTIDADE_UF, C.VALOR_TROCO, C.DESC_MEIO_PAGAMENTO_SEFAZ, EF.TIPO_PESSOA EMPRESA_TIPO_PESSOA,"
    "       EF.CGC EMPRESA_CGC,"
    "       CASE WHEN NVL(R.ORIGEM, 'M') = 'T' THEN 0 ELSE 1 END CONJUNTO"
    "  FROM KARVO_PDV.CUPOM_RECEBIMENTO R"
    "  JOIN KARVO_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM"
    "  LEFT JOIN KARVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
    "  LEFT JOIN KARVO_PDV.CARTAO_OPERADORA O ON O.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA"
    "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE"
    "  LEFT JOIN KARVO_FIS.EMPRESA EF ON EF.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM"
    "   AND ((R.ORIGEM = 'T'"
    "         AND EXISTS (SELECT 1 FROM KARVO_PDV.TEF_OPERACAO T"
    "                      WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO = 'CRT')"
    "         AND NOT EXISTS (SELECT 1 FROM KARVO_PDV.TEF_OPERACAO T"
    "                          WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO = 'CNC'))"
    "        OR NVL(R.ORIGEM, 'M') = 'M')"
    " ORDER BY CONJUNTO, R.ID_CUPOM_RECEBIMENTO";

}  // namespace

// Compares the complete three-character code, so "00" does not match "000". An empty code belongs
// to no list, and an item without a CST thus writes none of the fields that depend on one.
bool cstEm(ListaICMS l, const QString& cst) { return !cst.isEmpty() && lista(l).contains(cst); }

// The first pattern found anywhere in the name wins, so the order of the table is part of the
// rule. HIPERCARD must stand before HIPER: otherwise "HIPERCARD" would give 17 instead of 07.
QString bandeiraCartao(const QString& nome) {
    static const struct {
        const char* padrao;
        const char* codigo;
    } kBandeiras[] = {{"VISA", "01"},      {"MASTERCARD", "02"},  {"AMERICAN%EXPRESS", "03"},
                      {"SOROCRED", "04"},  {"DINERS%CLUB", "05"}, {"ELO", "06"},
                      {"HIPERCARD", "07"}, {"AURA", "08"},        {"CABAL", "09"},
                      {"ALELO", "10"},     {"BANES CARD", "11"},  {"CALCARD", "12"},
                      {"CREDZ", "13"},     {"DISCOVER", "14"},    {"GOODCARD", "15"},
                      {"GREENCARD", "16"}, {"HIPER", "17"},       {"JCB", "18"},
                      {"MAIS", "19"},      {"MAXVAN", "20"},      {"POLICARD", "21"},
                      {"REDECOMPRAS", "22"}, {"SODEXO", "23"},    {"VALECARD", "24"},
                      {"VEROCHEQUE", "25"}, {"VR", "26"},         {"TICKET", "27"}};
    const QString n = nome.toUpper();
    for (const auto& b : kBandeiras) {
        // "%A%B%": A, then B further on.
        qsizetype pos = 0;
        bool casa = true;
        // Each part is searched from the end of the one before. In "AMERICAN EXPRESS" the first
        // part ends at 8 and EXPRESS is found at 9, so the pattern matches; in "EXPRESS AMERICAN"
        // nothing is left after AMERICAN and it fails.
        for (const QString& parte : QString::fromLatin1(b.padrao).split(u'%')) {
            pos = n.indexOf(parte, pos);
            if (pos < 0) {
                casa = false;
                break;
            }
            pos += parte.size();
        }
        if (casa) return QString::fromLatin1(b.codigo);
    }
    // The code for a name that fits no pattern, an empty name included.
    return QStringLiteral("99");
}

// The common writer of NAME=value lines. A null or empty value writes no line, which is how the
// tables of fields below express their conditions. Names are upper-cased, so the mixed case used
// in those tables does not reach the record.
void escreverCamposTX2(QStringList& lista, const CamposTX2& campos) {
    // The pair \r\n comes first so that it counts as one break; matched as two, it would leave an
    // extra blank in the joined text.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    for (const auto& [nome, v] : campos) {
        if (nulo(v)) continue;
        QStringList partes;
        // A value must stay on one line, since each list entry is a line of the record. "Entrega
        // \r\n  amanha" becomes "Entrega amanha".
        for (const QString& l : txt(v).split(quebra)) partes << l.trimmed();
        lista << nome.toUpper() + u'=' + partes.join(u' ').trimmed();
    }
}

// ---- Look-ups ----------------------------------------------------------------

double CuponsPDV::categoriaPedidoCupom(double idCupom) {
    // A coupon without a category, or no coupon at all, gives 0. The two look-ups below then
    // search for category 0 and return empty text when there is none.
    return pdv_
        .scalar(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
                {{"ID_CUPOM", chave(idCupom)}})
        .toDouble();
}

// Empty text when the category has no such value; the YB part then lacks its CNPJ_YB02 line,
// because the writer skips empty values.
QString CuponsPDV::cnpjIntermediadorCategoriaPDV(double categoria) {
    return pdv_
        .scalar(QStringLiteral("SELECT CNPJ_INTERMEDIADOR FROM KARVO_PDV.CATEGORIA_PEDIDO"
                               " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                {{"CATEGORIA", chave(categoria)}})
        .toString();
}

QString CuponsPDV::perfilCategoriaPDV(double categoria) {
    return pdv_
        .scalar(QStringLiteral("SELECT IDENTIFICACAO_PERFIL FROM KARVO_PDV.CATEGORIA_PEDIDO"
                               " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                {{"CATEGORIA", chave(categoria)}})
        .toString();
}

QString CuponsPDV::ambienteManager(TTipoEnvioNFCe) {
    // The console's label comes first and spares a request; the manager is asked only when that
    // label is empty. The result can still be empty if the status reply lacks the field, so
    // callers have to cope with that.
    const QString rotulo = console_->ambiente();
    if (!rotulo.isEmpty()) return rotulo;
    return ValidarStatusNFCe(manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/status"))).Ambiente;
}

// ---- The whole record --------------------------------------------------------

namespace {

// The technical-note test of the coupon records: in force from the date the
// database gives for the note, company, model and environment.
struct NotasTecnicas {
    // A reference, so the object must not outlive the session. The fields are filled by position
    // where the struct is created, so their order must match those initialisers.
    hostdb::Session& s;
    int empresa;
    QString modelo;
    QString ambiente;
    // Taken once when the object is made, so all the tests of one build compare with the same
    // moment.
    QDateTime hoje;
    // Asks the database for the start of one version of a note, with model 65 standing in when the
    // coupon has none. When the function returns null the result is an invalid QDateTime, which
    // callers must test before comparing.
    QDateTime inicio(const QString& nota, double versao) const {
        return s
            .scalar(QStringLiteral("SELECT KARVO_PDV.DATAVIGENCIANOTATECNICA(:NOTA, :EMPRESA, :MODELO, :VERSAO, :AMBIENTE)"
                                   " FROM DUAL"),
                    {{"NOTA", nota},
                     {"EMPRESA", empresa},
                     {"MODELO", modelo.isEmpty() ? QStringLiteral("65") : modelo},
                     {"VERSAO", versao},
                     {"AMBIENTE", ambiente}})
            .toDateTime();
    }
    bool vigente(const QString& nota, double versao) const {
        const QDateTime d = inicio(nota, versao);
        // Compares dates without the time: a note that starts today at 10:00 is already in force
        // at 08:00. No start date means not in force.
        return d.isValid() && hoje.date() >= d.date();
    }
};

}  // namespace

// Builds the record from INCLUIR to SALVAR in the coupon's own list; storing it is left to
// gravarTX2Cupom. The header has to come before the payments, because adicionarPagamentosTX2NFCe
// looks for the intermediary line in the list and may remove it.
void CuponsPDV::montarTX2NFCe(TNFCe& cupom) {
    const double id = cupom.id_NFCe;
    const TTipoEnvioNFCe tipo = cupom.TipoEnvio;
    const QString K = tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCE") : QStringLiteral("NFE");
    const QString V = parametrosNFCe_.value("VERSAO_XML").toString().trimmed();
    const QString VC = parametrosNFCe_.value("VERSAO_XML_NFCE").toString().trimmed();
    // True for an NFC-e whatever its version and for an NF-e on 3.10 or 4.00. It picks the
    // emission date field, DHEMI_B09 when true and DEMI_B09 otherwise, and turns on IDDEST,
    // INDFINAL and INDPRES.
    const bool M = K == u"NFCE" || V == u"3.10" || V == u"4.00";
    const bool nfe3 = V == u"3.10" || V == u"4.00";

    // The environment: the label, else the manager's status.
    const QString textoAmbiente = ambienteManager(tipo);
    // Only the first letter is passed to the database function; an empty label gives an empty
    // letter.
    const QString E = textoAmbiente.left(1);

    // The record starts, with the company, model and the technical notes in force.
    cupom.NFCe.clear();
    // An alias of the coupon's list, so lines land in the coupon as they are added. If a later
    // step throws, the coupon is left holding a record cut short, without its SALVAR.
    QStringList& L = cupom.NFCe;
    L << QStringLiteral("INCLUIR");
    const int empresa = int(empresaDoCupom(id));
    const QString modelo = modeloDocumentoCupom(id);
    // MAX without GROUP BY returns one row even when no item matches, so a null value is what
    // tells that there is no item with code 900. The answer is used only for the ICMS base total.
    const bool cst900 =
        !pdv_.scalar(QStringLiteral("SELECT MAX(T.ID_CUPOM) EXISTE FROM KARVO_PDV.CUPOM_ITEM T"
                                    " WHERE T.ID_CUPOM = :P_ID_CUPOM AND T.ICMS_CST = '900'"),
                     {{"P_ID_CUPOM", chave(id)}})
             .isNull();
    const NotasTecnicas notas{pdv_, empresa, modelo, E, fDataServidor()};

    // The header.
    const auto cab = linhas(pdv_, QString::fromUtf8(kCabecalho), {{"P_ID_CUPOM", chave(id)}});
    // Read here for the totals and the exempted tax; adicionarItensTX2NFCe runs the same query
    // again for the item lines.
    const std::vector<QVariantMap> itens = linhas(pdv_, QString::fromUtf8(kItens), {{"P_ID_CUPOM", chave(id)}});
    if (!cab.empty()) {
        // The map is const, so h["X"] returns a null variant for a key that is not there and adds
        // nothing. A misspelt column therefore raises no error: its field just disappears from the
        // record.
        const QVariantMap& h = cab.front();
        const QString chaveAcesso = txt(h["CHAVE_ACESSO"]);
        const QString cpf = txt(h["CPF"]);
        const bool semCpf = cpf == kSemCpf;
        const bool comPropriedade = !nulo(h["ID_PROPRIEDADE_RURAL"]);
        const bool cnpjPropriedade = !txt(h["CNPJ_PROPRIEDADE"]).isEmpty();
        // A client abroad gets neither CPF nor CNPJ from the coupon; the CNPJ of a rural property
        // is still written.
        const bool exterior = txt(h["CLI_UF"]) == u"EX";
        const bool homologacao = h["IDENTIFICACAO_AMBIENTE_NFCE"].toInt() == 2;

        // The nature of the items with the largest amount.
        QString natureza;
        {
            // Sorted by the third column, the amount, so the first row is the nature that weighs
            // most in the coupon. Code and name are joined and cut to 60 characters. Without items
            // the text stays empty and NATOP_B04 is left out.
            const auto nat = linhas(pdv_,
                                    QStringLiteral("SELECT I.CODIGO_NATUREZA_OPERACAO, N.NOME, SUM(I.VALOR_TOTAL) TOTAL"
                                                   "  FROM KARVO_PDV.CUPOM_ITEM I"
                                                   "  LEFT JOIN KARVO_PDV.NATUREZA_OPERACAO N"
                                                   "    ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO"
                                                   " WHERE I.ID_CUPOM = :P_ID_CUPOM"
                                                   " GROUP BY I.CODIGO_NATUREZA_OPERACAO, N.NOME ORDER BY 3 DESC"),
                                    {{"P_ID_CUPOM", chave(id)}});
            if (!nat.empty())
                natureza = (txt(nat.front().value("CODIGO_NATUREZA_OPERACAO")) + u' ' + txt(nat.front().value("NOME")))
                               .left(60);
        }
        QVariant indPag;
        if (V == u"3.10")
            indPag = pdv_.scalar(QStringLiteral("SELECT KARVO_PDV.RETORNA_FORMA_PGTO_NFCE(:P_ID_CUPOM) FROM DUAL"),
                                 {{"P_ID_CUPOM", chave(id)}});
        QVariant intermediador;
        // Once the note is in force an unset flag is written as 0 instead of being dropped. Before
        // that the value stays null, there is no line, and the payments start from the flag "0".
        if (M && notas.vigente(QStringLiteral("2020.006"), 1.10))
            intermediador = nulo(h["UTILIZA_INTERMEDIADOR"]) ? QVariant(0) : h["UTILIZA_INTERMEDIADOR"];

        // The recipient's address: the rural property's when there is one, else the client's.
        QVariant lgr, nro, bairro, cmun, xmun, uf, cepDest, foneDest;
        // For the unidentified buyer all eight values stay null, which removes the whole address
        // from the record.
        if (!semCpf) {
            if (comPropriedade) {
                lgr = aparado(h["PR_ENDERECO"]);
                nro = nulo(aparado(h["PR_NUMERO"])) ? QVariant(QStringLiteral("S/N")) : aparado(h["PR_NUMERO"]);
                bairro = h["PR_BAIRRO"];
                cmun = h["PR_IBGE"];
                xmun = nulo(h["PR_CIDADE"]) ? QVariant() : QVariant(iniciais(txt(h["PR_CIDADE"]).trimmed()));
                uf = h["PR_UF"];
                cepDest = cep(h["PR_CEP"]);
                foneDest = fone(h["PR_FONE"]);
            } else {
                lgr = aparado(h["CLI_ENDERECO"]);
                nro = nulo(aparado(h["CLI_NUMERO"])) ? QVariant(QStringLiteral("S/N")) : aparado(h["CLI_NUMERO"]);
                bairro = aparado(h["CLI_BAIRRO"]);
                cmun = h["CLI_IBGE"];
                xmun = nulo(h["CLI_CIDADE"]) ? QVariant() : QVariant(iniciais(txt(h["CLI_CIDADE"]).trimmed()));
                uf = h["CLI_CEP_UF"];
                cepDest = cep(h["CLI_CEP"]);
                foneDest = fone(h["CLI_FONE"]);
            }
        }
        // The registration typed in the coupon comes first and the client's is the fallback. Only
        // digits count, so "ISENTO" in the coupon is treated as missing and the client's is tried.
        QString ieDest = digitos(txt(h["IE_CUPOM"]));
        if (ieDest.isEmpty()) ieDest = digitos(txt(h["CLI_IE"]));
        // An NFC-e takes "9" except on version 3.00. An NF-e on 3.10 or 4.00 takes "9" for a
        // client of type E or F or one flagged as not liable to ICMS; otherwise "1" with a
        // registration and "2" without. An NF-e of another version leaves the field out.
        QVariant indIEDest;
        if (K == u"NFCE") {
            if (VC != u"3.00") indIEDest = QStringLiteral("9");
        } else if (nfe3) {
            const QString tp = txt(h["CLI_TIPO"]);
            if (tp == u"E" || tp == u"F" || h["NAO_CONTRIBUINTE_ICMS"].toInt() == 1) indIEDest = QStringLiteral("9");
            else indIEDest = ieDest.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
        }
        double desoneracao = 0;
        for (const QVariantMap& i : itens) desoneracao += num(i.value("VALOR_DESONERACAO_BENEFICIO"));

        const QString dataEmissao = h["DATA_EMISSAO"].toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
        // Rows whose value is null vanish, so each condition here yields either a value or a null
        // variant. CUF_B02 is the first two digits of the municipality code (3550308 gives 35),
        // and CDV_B23 is the 44th character of the access key, its check digit, left out while
        // there is no key. The document field follows the length of the CPF column as stored: 14
        // characters go to CNPJ_E02, fewer to CPF_E03. A rural property's CNPJ takes precedence
        // over both, provided the coupon's CPF column is not empty.
        escreverCamposTX2(
            L,
            {{"ID_A03", K + chaveAcesso},
             {"VERSAO_A02", K == u"NFE" ? V : VC},
             {"CUF_B02", txt(h["EMP_IBGE"]).left(2)},
             {"CNF_B03", nulo(h["SENHA_CHAVE_ACESSO"]) ? QVariant(txt(chave(id))) : h["SENHA_CHAVE_ACESSO"]},
             {"NATOP_B04", natureza},
             {"INDPAG_B05", indPag},
             {"MOD_B06", h["CODIGO_MODELO_DOCUMENTO"]},
             {"SERIE_B07", K == u"NFCE" ? h["SERIE"] : h["SERIE_NFE"]},
             {"NNF_B08", K == u"NFCE" ? h["NUMERO_CUPOM"] : h["NUMERO_DOCUMENTO"]},
             {"DHEMI_B09", M ? karvo_pdv::FORMAT_DATE_NFCE(h["DATA_EMISSAO"]) : QVariant()},
             {"DEMI_B09", M || nulo(h["DATA_EMISSAO"]) ? QVariant() : QVariant(dataEmissao)},
             {"TPNF_B11", 1},
             {"IDDEST_B11A", M ? QVariant(1) : QVariant()},
             {"CMUNFG_B12", h["EMP_IBGE"]},
             {"TPIMP_B21", K == u"NFCE" ? 4 : 1},
             {"TPEMIS_B22", h["TIPO_EMISSAO_NFCE"]},
             {"CDV_B23", chaveAcesso.mid(43, 1)},
             {"TPAMB_B24", h["IDENTIFICACAO_AMBIENTE_NFCE"]},
             {"FINNFE_B25", QStringLiteral("1")},
             {"INDFINAL_B25A", M ? QVariant(QStringLiteral("1")) : QVariant()},
             {"INDPRES_B25B", M ? QVariant(QStringLiteral("1")) : QVariant()},
             {"indIntermed_b25c", intermediador},
             {"PROCEMI_B26", 0},
             {"VERPROC_B27", 0},
             {"CNPJ_C02", digitos(txt(h["CGC"])).rightJustified(14, u'0')},
             {"XNOME_C03", h["RAZAO_SOCIAL"]},
             {"XFANT_C04", h["NOME_FANTASIA"]},
             {"XLGR_C06", aparado(h["ENDERECO"])},
             {"NRO_C07", nulo(aparado(h["NUMERO"])) ? QVariant(QStringLiteral("SN")) : aparado(h["NUMERO"])},
             {"XBAIRRO_C09", aparado(h["BAIRRO"])},
             {"CMUN_C10", h["EMP_IBGE"]},
             {"XMUN_C11", aparado(h["CIDADE"])},
             {"UF_C12", h["UF"]},
             {"CEP_C13", cep(h["CEP"])},
             {"CPAIS_C14", QStringLiteral("1058")},
             {"XPAIS_C15", QStringLiteral("BRASIL")},
             {"FONE_C16", fone(h["FONE"])},
             {"IE_C17", digitos(txt(h["INSCRICAO_ESTADUAL"]))},
             {"CRT_C21", h["REGIME_TRIBUTARIO"]},
             {"CNPJ_E02", cnpjPropriedade && !cpf.isEmpty()
                              ? QVariant(digitos(txt(h["CNPJ_PROPRIEDADE"])))
                              : (cpf.size() == 14 && !exterior ? QVariant(cpf) : QVariant())},
             {"CPF_E03", !cnpjPropriedade && !cpf.isEmpty() && cpf.size() < 14 && !semCpf && !exterior ? QVariant(cpf)
                                                                                                      : QVariant()},
             {"XNOME_E04", semCpf ? QVariant()
                                  : (homologacao ? QVariant(kHomologacaoDestinatario) : h["CLI_RAZAO"])},
             {"XLGR_E06", lgr},
             {"NRO_E07", nro},
             {"XBAIRRO_E09", bairro},
             {"CMUN_E10", cmun},
             {"XMUN_E11", xmun},
             {"UF_E12", uf},
             {"CEP_E13", cepDest},
             {"FONE_E16", foneDest},
             {"CPAIS_E14", semCpf ? QVariant() : QVariant(QStringLiteral("1058"))},
             {"XPAIS_E15", semCpf ? QVariant() : QVariant(QStringLiteral("BRASIL"))},
             {"IE_E17", K == u"NFCE" || ieDest.isEmpty() ? QVariant() : QVariant(ieDest)},
             {"INDIEDEST_E16A", indIEDest},
             {"ISUF_E18", semCpf ? QVariant() : aparado(h["SUFRAMA"])},
             {"INFCPL_Z03", h["OBSERVACOES"]},
             {"VICMSDESON_W04A", K == u"NFCE" && VC != u"3.10" ? soma(desoneracao) : QVariant()},
             {"VFCP_W04H", VC == u"3.10" ? QVariant() : QVariant(QStringLiteral("0.00"))},
             {"CNPJ_ZD02", h["CNPJ_RESP_TECNICO"]},
             {"XCONTATO_ZD04", h["NOME_RESP_TECNICO"]},
             {"EMAIL_ZD05", h["EMAIL_RESP_TECNICO"]},
             {"FONE_ZD06", h["FONE_RESP_TECNICO"]}});

        // The totals, when the coupon has items.
        if (!itens.empty()) {
            // Summed unrounded and formatted only when written. baseTodos covers all items, while
            // base covers those whose CST reports a base.
            double baseTodos = 0, base = 0, icms = 0, baseSt = 0, st = 0, bruto = 0, ipi = 0, pis = 0, cofins = 0,
                   outros = 0, descontos = 0, total = 0, tributos = 0;
            bool temBase = false;
            for (const QVariantMap& i : itens) {
                const QString cst = txt(i.value("ICMS_CST"));
                baseTodos += num(i.value("ICMS_BASE_CALCULO"));
                // Base and ICMS value enter the totals only for the codes that also write VBC_N15
                // and VICMS_N17 in their item, so header and items draw on the same rows.
                if (cstEm(ListaICMS::BC, cst)) {
                    temBase = true;
                    base += num(i.value("ICMS_BASE_CALCULO"));
                    icms += num(i.value("ICMS_VALOR"));
                }
                if (cstEm(ListaICMS::ST, cst)) baseSt += num(i.value("ICMS_ST_BASE_CALCULO"));
                st += num(i.value("ICMS_ST_VALOR"));
                bruto += num(i.value("VALOR_BRUTO"));
                ipi += num(i.value("IPI_VALOR"));
                pis += num(i.value("PIS_VALOR"));
                cofins += num(i.value("COFINS_VALOR"));
                // Item and sale adjustments are stored in separate columns and are added together,
                // here as in the item lines VDESC_I17 and VOUTRO_I17A.
                const double acrescimo = num(i.value("VALOR_ACRESCIMO")) + num(i.value("VALOR_ACRESCIMO_VENDA"));
                const double desconto = num(i.value("VALOR_DESCONTO")) + num(i.value("VALOR_DESCONTO_VENDA"));
                outros += acrescimo;
                descontos += desconto;
                // Gross less discount, plus ST, surcharge and IPI. An item of 100.00 with 10.00
                // discount, 8.00 ST, 2.00 surcharge and 5.00 IPI adds 105.00 to VNF_W16.
                total += num(i.value("VALOR_BRUTO")) - desconto + num(i.value("ICMS_ST_VALOR")) + acrescimo +
                         num(i.value("IPI_VALOR"));
                // The approximate tax is preferred and the other column is the fallback when it is
                // zero or null. vTotTrib_M02 makes the same choice for each item, so both must
                // change together or the header stops matching the sum of the items.
                tributos += num(i.value("VALOR_APROXIMADO_TRIBUTOS")) > 0 ? num(i.value("VALOR_APROXIMADO_TRIBUTOS"))
                                                                          : num(i.value("VALOR_TOTAL_TRIBUTOS"));
            }
            // VBC_W03 is written as 0.00 when no item has a base, and also for a company of tax
            // regime 1 unless some item has code 900.
            const bool semBase = baseTodos == 0 || (h["REGIME_TRIBUTARIO"].toInt() == 1 && !cst900);
            const QVariant zero = QStringLiteral("0.00");
            // Null on layout 3.10, so the fields that use it are left out there; the other
            // versions get "0.00".
            const QVariant sem310 = V == u"3.10" ? QVariant() : zero;
            escreverCamposTX2(L, {{"VBC_W03", semBase || !temBase ? zero : soma(base)},
                                  {"VICMS_W04", soma(icms)},
                                  {"VBCST_W05", soma(baseSt)},
                                  {"VST_W06", soma(st)},
                                  {"VFCPST_W06A", sem310},
                                  {"VFCPSTRET_W06B", sem310},
                                  {"VPROD_W07", soma(bruto)},
                                  {"VII_W11", soma(ipi)},
                                  {"VIPI_W12", soma(ipi)},
                                  {"VIPIDEVOL_W12A", sem310},
                                  {"VPIS_W13", soma(pis)},
                                  {"VCOFINS_W14", soma(cofins)},
                                  {"VOUTRO_W15", soma(outros)},
                                  {"VDESC_W10", soma(descontos)},
                                  {"VNF_W16", soma(total)},
                                  {"vTotTrib_W16a", soma(tributos)},
                                  {"vICMSDeson_W04a", soma(desoneracao)},
                                  {"VFCP_W04H", sem310},
                                  {"VFRETE_W08", zero},
                                  {"VSEG_W09", zero},
                                  {"MODFRETE_X02", 9}});
        }
    }

    // Items, payments, the printer and the e-mail lines, then the record is saved.
    adicionarItensTX2NFCe(L, nullptr, id);
    // An NFC-e carries payment parts whatever its version, an NF-e only on 4.00. The intermediary
    // check and the stop on payment codes live in that method, so they do not run for other NF-e
    // versions.
    if (tipo == TTipoEnvioNFCe::teNFCE || (tipo == TTipoEnvioNFCe::TeNFE && V == u"4.00"))
        adicionarPagamentosTX2NFCe(L, id);
    // The printer line needs all three: an NFC-e, print form "E" and a printer name in the
    // parameters.
    if (tipo == TTipoEnvioNFCe::teNFCE && parametrosNFCe_.value("FORMA_IMPRESSAO").toString() == u"E" &&
        !parametrosNFCe_.value("NFCE_IMPRESSORA").toString().isEmpty())
        L << QStringLiteral("Impressora=") + parametrosNFCe_.value("NFCE_IMPRESSORA").toString();
    adicionarEmailTX2NFCe(L, nullptr, tipo, id);
    // Closes the record opened by INCLUIR; header, items, payments and e-mail lines must all be in
    // the list by now.
    L << QStringLiteral("SALVAR");
    // The change, after the record, on layout 3.10.
    if (V == u"3.10" && !cab.empty()) escreverCamposTX2(L, {{"ValorTroco", valor(cab.front().value("VALOR_TROCO"))}});
}

// Joins the lines with CR LF, one after the last line too, and stores them in the coupon's row. A
// failure derived from std::exception is dropped without a message, so the stored text may be
// missing or older than the record in memory.
void CuponsPDV::gravarTX2Cupom(const TNFCe& cupom) {
    try {
        // The text as it stands: the database holds Unicode.
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET TXT2 = :PTXT2 WHERE ID_CUPOM = :PID_CUPOM"),
                     {{"PTXT2", cupom.NFCe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")},
                      {"PID_CUPOM", chave(cupom.id_NFCe)}});
    } catch (const std::exception&) {
        // Storing the text never stops a send.
    }
}

// ---- Items, payments, e-mail ---------------------------------------------------

void CuponsPDV::adicionarItensTX2NFCe(QStringList& L, FitaCupom*, double idCupom) {
    // Reads the items itself, so it depends on nothing already in the list. Without items the list
    // is left as it was.
    const std::vector<QVariantMap> itens = linhas(pdv_, QString::fromUtf8(kItens), {{"P_ID_CUPOM", chave(idCupom)}});
    if (itens.empty()) return;
    const bool homologacao =
        pdv_.scalar(QStringLiteral("SELECT P.IDENTIFICACAO_AMBIENTE_NFCE FROM KARVO_PDV.PARAMETROS P, KARVO_PDV.CUPOM C"
                                   " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.ID_CUPOM = :P_ID_CUPOM"),
                    {{"P_ID_CUPOM", chave(idCupom)}})
            .toInt() == 2;
    // The first item typed (lowest SEQUENCIAL_INS) carries the homologation text.
    int primeiro = -1;
    // Items without a SEQUENCIAL_INS are passed over, and on a tie the earlier row stays. With 7,
    // 3 and 5 the second item is chosen. If none has a value the index stays -1 and no item
    // receives the text.
    for (int k = 0; k < int(itens.size()); ++k) {
        const QVariant ins = itens[k].value("SEQUENCIAL_INS");
        if (nulo(ins)) continue;
        if (primeiro < 0 || ins.toDouble() < itens[primeiro].value("SEQUENCIAL_INS").toDouble()) primeiro = k;
    }
    // The kind comes from the coupon's own row, not from the send type used for the header. The
    // first row is enough, since all the items belong to one coupon.
    const QString tipoNota = txt(itens.front().value("TIPO_NOTA")).trimmed().toUpper();
    const QString versao = (tipoNota == u"NFE" ? parametrosNFCe_.value("VERSAO_XML")
                                               : parametrosNFCe_.value("VERSAO_XML_NFCE"))
                               .toString()
                               .trimmed();
    // Covers both 3.00 and 3.10. On these layouts the benefit code, the exempted ICMS with its
    // reason and cEANTrib_I12 are left out.
    const bool layout3 = versao.startsWith(u'3');
    const bool nfce = tipoNota == u"NFCE";
    int n = 0;
    for (int k = 0; k < int(itens.size()); ++k) {
        const QVariantMap& i = itens[k];
        const QString cst = txt(i.value("ICMS_CST"));
        auto em = [&](ListaICMS l) { return cstEm(l, cst); };
        // Both arguments are evaluated before the call, so the value expression also runs when the
        // condition is false and must tolerate null columns.
        auto se = [](bool c, const QVariant& v) { return c ? v : QVariant(); };
        const QVariant deson = i.value("VALOR_DESONERACAO_BENEFICIO");
        QVariant ncm = i.value("CODIGO_NCM");
        // Eight digits without dots, padded on the left: "0101.21.00" gives "01012100" and
        // "1012100" gives the same. The code 99 is left as it is, not padded.
        if (!nulo(ncm) && txt(ncm).trimmed() != u"99") ncm = txt(ncm).remove(u'.').trimmed().rightJustified(8, u'0');
        // The same treatment as the NCM but with seven digits; null stays null, so the field is
        // left out instead of becoming zeros.
        const QVariant cest = nulo(i.value("CODIGO_CEST"))
                                  ? QVariant()
                                  : QVariant(txt(i.value("CODIGO_CEST")).remove(u'.').trimmed().rightJustified(7, u'0'));
        QVariant origem = i.value("ORIGEM");
        // Origin 9 is written as 0. A null origin must not reach toInt, which would turn it into 0
        // as well and write a line.
        if (!nulo(origem) && origem.toInt() == 9) origem = 0;
        // The reason is written for a code of the MOT table with an exempted amount, or for any
        // code when benefit, amount and ICMS_MODALIDADE are all filled. An amount of 0 counts as
        // filled here, whereas vICMSDeson_N28a needs more than 0.
        const bool motivo = !layout3 && ((em(ListaICMS::MOT) && !nulo(deson)) ||
                                         (!nulo(i.value("CODIGO_BENEFICIO_ICMS")) && !nulo(deson) &&
                                          !nulo(i.value("ICMS_MODALIDADE"))));
        const QVariant reducao = i.value("ICMS_ALIQUOTA_REDUCAO");
        auto semZero = [](const QVariant& v) { return nulo(v) || v.toDouble() == 0 ? QVariant() : v; };
        // PIS and COFINS: which of their lines a CST writes.
        struct Linhas {
            bool base, valor, quantidade;
        };
        // Codes 01 and 02 write base, rate and value; 03 writes quantity and value without a base;
        // 04 and 06 to 09 write only the CST. Any other code, such as 49 or 99 and also an empty
        // one, is treated like 01.
        auto tributo = [&](const char* cstColuna) {
            static const QStringList conhecidos = codigos("01 02 03 04 06 07 08 09");
            const QString c = txt(i.value(QLatin1String(cstColuna)));
            const bool outro = !conhecidos.contains(c);
            return Linhas{c == u"01" || c == u"02" || outro, c == u"01" || c == u"02" || c == u"03" || outro, c == u"03"};
        };
        const Linhas p = tributo("PIS_CST");
        const Linhas c = tributo("COFINS_CST");
        const double desc = num(i.value("VALOR_DESCONTO")) + num(i.value("VALOR_DESCONTO_VENDA"));
        const double acr = num(i.value("VALOR_ACRESCIMO")) + num(i.value("VALOR_ACRESCIMO_VENDA"));
        const double aprox = num(i.value("VALOR_APROXIMADO_TRIBUTOS"));
        L << QStringLiteral("INCLUIRITEM");
        // CST_N12 takes the last two characters of the code ("060" gives "60"), while CSOSN_N12A
        // takes all three. The single blank in CEAN_I03 is deliberate to the result: it is not
        // null, so the line is kept and trimmed to "CEAN_I03=", where an empty text would have
        // dropped it. Discount and surcharge are left out when their sum is zero.
        escreverCamposTX2(
            L, {{"NITEM_H02", ++n},
                {"CEAN_I03", layout3 ? QVariant(QStringLiteral(" ")) : i.value("CODIGO_BARRA")},
                {"CPROD_I02", i.value("PROD_CODIGO")},
                {"XPROD_I04", homologacao && k == primeiro ? QVariant(kHomologacaoItem) : i.value("PROD_DESCRICAO")},
                {"NCM_I05", ncm},
                {"CEST_I05c", cest},
                {"cBenef_I05f", se(!layout3, i.value("CODIGO_BENEFICIO_ICMS"))},
                {"CFOP_I08", i.value("CODIGO_NATUREZA_OPERACAO")},
                {"UCOM_I09", i.value("CODIGO_UNIDADE_MEDIDA")},
                {"QCOM_I10", valor(i.value("QUANTIDADE"), 4)},
                {"VUNCOM_I10A", valor(i.value("VALOR_UNITARIO"))},
                {"VPROD_I11", valor(i.value("VALOR_BRUTO"))},
                {"cEANTrib_I12", se(!layout3, i.value("CODIGO_BARRA"))},
                {"UTRIB_I13", i.value("CODIGO_UNIDADE_MEDIDA")},
                {"QTRIB_I14", valor(i.value("QUANTIDADE"), 4)},
                {"VUNTRIB_I14A", valor(i.value("VALOR_UNITARIO"))},
                {"ORIG_N11", se(em(ListaICMS::ORIG), origem)},
                {"CST_N12", se(em(ListaICMS::CST), cst.mid(1, 2))},
                {"MODBC_N13", se(em(ListaICMS::BC), i.value("ORIGEM"))},
                {"VBC_N15", se(em(ListaICMS::BC), valor(i.value("ICMS_BASE_CALCULO")))},
                {"PICMS_N16", se(em(ListaICMS::BC), valor(i.value("ICMS_ALIQUOTA")))},
                {"VICMS_N17", se(em(ListaICMS::BC), valor(i.value("ICMS_VALOR")))},
                {"vICMSDeson_N28a", se(!layout3 && em(ListaICMS::DES) && num(deson) > 0, valor(deson))},
                {"MOTDESICMS_N28", se(motivo, i.value("ICMS_MODALIDADE"))},
                {"MODBCST_N18", se(em(ListaICMS::STI), i.value("ICMS_MODALIDADE"))},
                {"PMVAST_N19", se(cst == u"201" || cst == u"202", valor(i.value("ICMS_ST_MARGEM_LUCRO")))},
                {"VBCST_N21", se(em(ListaICMS::STI), valor(i.value("ICMS_ST_BASE_CALCULO")))},
                {"PICMSST_N22", se(em(ListaICMS::STI), valor(i.value("ICMS_ALIQUOTA")))},
                {"VICMSST_N23", se(em(ListaICMS::STI), valor(i.value("ICMS_ST_VALOR")))},
                {"PREDBC_N14", se(em(ListaICMS::RED), valor(semZero(reducao)))},
                {"CSOSN_N12A", se(em(ListaICMS::SN), cst)},
                {"PCREDSN_N29", se(em(ListaICMS::SNC), semZero(i.value("ICMS_ALIQUOTA")))},
                {"VCREDICMSSN_N30", se(em(ListaICMS::SNC), semZero(i.value("ICMS_VALOR")))},
                {"CENQ_O06", se(!nfce, QStringLiteral("999"))},
                {"CST_O09", se(!nfce && num(i.value("IPI_VALOR")) > 0, txt(i.value("IPI_CST")).mid(1, 2))},
                {"vBC_O10", se(!nfce, valor(i.value("IPI_BASE_CALCULO")))},
                {"pIPI_O13", se(!nfce, i.value("IPI_ALIQUOTA"))},
                {"vIPI_O14", se(!nfce, valor(i.value("IPI_VALOR")))},
                {"CST_Q06", i.value("PIS_CST")},
                {"VBC_Q07", se(p.base, valor(i.value("PIS_BASE_CALCULO")))},
                {"PPIS_Q08", se(p.base, valor(i.value("PIS_ALIQUOTA")))},
                {"VPIS_Q09", se(p.valor, valor(i.value("PIS_VALOR")))},
                {"QBCPROD_Q10", se(p.quantidade, i.value("QUANTIDADE"))},
                {"VALIQPROD_Q11", se(p.quantidade, valor(i.value("PIS_VALOR")))},
                {"CST_S06", i.value("COFINS_CST")},
                {"VBC_S07", se(c.base, valor(i.value("COFINS_BASE_CALCULO")))},
                {"PCOFINS_S08", se(c.base, valor(i.value("COFINS_ALIQUOTA")))},
                {"VCOFINS_S11", se(c.valor, valor(i.value("COFINS_VALOR")))},
                {"QBCPROD_S09", se(c.quantidade, valor(i.value("QUANTIDADE")))},
                {"VALIQPROD_S10", se(c.quantidade, valor(i.value("COFINS_VALOR")))},
                {"VDESC_I17", desc == 0 ? QVariant() : soma(desc)},
                {"VOUTRO_I17A", acr == 0 ? QVariant() : soma(acr)},
                {"INDTOT_I17B", 1},
                {"vTotTrib_M02", aprox > 0 ? soma(aprox) : valor(i.value("VALOR_TOTAL_TRIBUTOS"))}});
        L << QStringLiteral("SALVARITEM");
    }
}

// Adds one YA part per receipt and, for a sale through an intermediary, one YB part. The list must
// already hold the header, whose intermediary line is both read and possibly removed here; without
// that line the sale counts as having no intermediary.
void CuponsPDV::adicionarPagamentosTX2NFCe(QStringList& L, double idCupom) {
    // The intermediary flag of the header's line.
    QString F = QStringLiteral("0");
    qsizetype linhaIntermediador = -1;
    for (qsizetype k = 0; k < L.size(); ++k) {
        const qsizetype igual = L[k].indexOf(u'=');
        // Compared without regard to case because escreverCamposTX2 has upper-cased the name. An
        // entry without an equals sign, such as INCLUIR, is passed over.
        if (igual > 0 && L[k].left(igual).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive) == 0) {
            linhaIntermediador = k;
            const QString v = L[k].mid(igual + 1).trimmed();
            if (!v.isEmpty()) {
                bool ok = false;
                // Only 1 turns the flag on; any other number counts as "0". Text that is not a
                // whole number stops the build with an exception, while an empty value leaves "0"
                // and keeps the line.
                const int n = v.toInt(&ok);
                if (!ok) throw std::runtime_error(("'" + v + "' is not a valid integer value").toStdString());
                F = n == 1 ? QStringLiteral("1") : QStringLiteral("0");
            }
            break;
        }
    }
    // The sale's category, environment and technical notes in force.
    const double categoria = categoriaPedidoCupom(idCupom);
    QString textoAmbiente = ambienteManager(TTipoEnvioNFCe::teNFCE);
    // An unknown environment is taken as "P", so the note dates looked up below are those of that
    // letter.
    if (textoAmbiente.isEmpty()) textoAmbiente = QStringLiteral("P");
    const QString E = textoAmbiente.left(1);
    const int empresa = int(empresaDoCupom(idCupom));
    const QString modelo = modeloDocumentoCupom(idCupom);
    const NotasTecnicas notas{pdv_, empresa, modelo, E, fDataServidor()};
    // The intermediary's start.
    const QDateTime D = notas.inicio(QStringLiteral("2020.006"), 1.00);
    // Unlike vigente, this compares the time as well, and it also requires a start later than
    // midnight of 1 January 2021. A missing or earlier start date therefore switches the
    // intermediary off.
    const bool intermediadorVigente = D.isValid() && D > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && notas.hoje >= D;
    if (!intermediadorVigente && linhaIntermediador >= 0) {
        // The index found above is still good because nothing has changed the list since. The flag
        // goes back to "0" with the line, so that no YB part or intermediary CNPJ follows a header
        // that no longer announces one.
        L.removeAt(linhaIntermediador);
        F = QStringLiteral("0");
    }
    const QString cnpjIntermediador = cnpjIntermediadorCategoriaPDV(categoria);
    const QString perfil = perfilCategoriaPDV(categoria);
    // The coupon's receipts.
    const std::vector<QVariantMap> pagamentos =
        linhas(pdv_, QString::fromUtf8(kRecebimentos), {{"P_ID_CUPOM", chave(idCupom)}});
    // New payment codes before the note applies stop the build.
    if (!pagamentos.empty()) {
        bool ok = false;
        // A missing or non-numeric code fails the conversion and skips the test. The comparison
        // uses the clock's date against the start date, without the time.
        const int codigo = txt(pagamentos.front().value("CODIGO_FORMA_PGTO_SEFAZ")).toInt(&ok);
        if (ok && codigo >= 16 && codigo <= 19 && D.isValid() && hostdb::clock::now().date() < D.date()) {
            // The time is shown only when the start is not at midnight.
            const QString quando = D.time() == QTime(0, 0) ? D.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : D.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            console_->exibirLog(
                QString::fromUtf8("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir "
                                  "do dia ") +
                    quando + QStringLiteral(" para o ambiente de ") + textoAmbiente + QStringLiteral("."),
                CorFita::Vermelho);
            // The reason is already on the console's tape, so the exception carries no message.
            // The list keeps the lines added so far, and the caller must not use it as a finished
            // record.
            throw AbortoSilencioso();
        }
    }
    // Each note opens its own fields: version 1.10 the CNPJ_YA05 line, version 1.20 the
    // description xPag_YA02a, and note 2023.004 the payer and receiver fields CNPJPag, UFPag and
    // CNPJReceb.
    const bool v110 = notas.vigente(QStringLiteral("2020.006"), 1.10);
    const bool v120 = notas.vigente(QStringLiteral("2020.006"), 1.20);
    const bool nt2023 = notas.vigente(QStringLiteral("2023.004"), 1.11);
    const QString VC = parametrosNFCe_.value("VERSAO_XML_NFCE").toString().trimmed();
    const bool vc3 = VC.startsWith(u'3');
    const QVariant intermediador = F == u"1" ? QVariant(cnpjIntermediador) : QVariant();
    // One block a receipt.
    for (const QVariantMap& p : pagamentos) {
        // Origin "T" marks a terminal sale. A null origin is accepted by the query as "M" and is
        // handled here as typed.
        const bool cartao = p.value("ORIGEM").toString() == u"T";
        const QString codigo = txt(p.value("CODIGO_FORMA_PGTO_SEFAZ"));
        const double troco = num(p.value("VALOR_TROCO"));
        // Outside layout 3, cash (code 01) is reported as the amount handed over: a receipt of
        // 50.00 with 10.00 change gives vPag_YA03 60.00 and vTroco_YA09 10.00. On layout 3 neither
        // the addition nor the change line is made.
        const double pago = num(p.value("VALOR")) + (!vc3 && codigo == u"01" ? troco : 0);
        QVariant xPag;
        // Code 99 needs a description: the one typed in the coupon, or else the name of the
        // payment form.
        if (v120 && codigo == u"99")
            xPag = nulo(p.value("DESC_MEIO_PAGAMENTO_SEFAZ")) ? p.value("FORMA_DESCRICAO") : p.value("DESC_MEIO_PAGAMENTO_SEFAZ");
        QVariant cnpjPagamento;
        if (v110) {
            // With an intermediary, its CNPJ goes into all the receipts, typed ones included.
            // Otherwise only terminal sales look for one, and the rest leave the field out.
            if (F == u"1") {
                cnpjPagamento = cnpjIntermediador;
            } else if (cartao) {
                // The operator's entity, or one of the receipt's network named like its card.
                QVariant entidade = p.value("OPERADORA_ENTIDADE");
                const QString rede = txt(p.value("REDE_CARTAO"));
                const QString adm = txt(p.value("NOME_ADM_CARTAO"));
                // Tried only when the receipt's operator gives no entity. It looks within the
                // receipt's network for an operator whose description contains the card name; MAX
                // reduces several matches to one and gives null when there is none.
                if (nulo(entidade) && !rede.isEmpty() && !adm.isEmpty())
                    entidade = pdv_.scalar(QStringLiteral("SELECT MAX(ID_ENTIDADE) FROM KARVO_PDV.CARTAO_OPERADORA"
                                                          " WHERE REDE = :REDE AND INSTR(DESCRICAO, :ADM) > 0"),
                                           {{"REDE", rede}, {"ADM", adm}});
                if (nulo(entidade) && !rede.isEmpty())
                    entidade = pdv_.scalar(QStringLiteral("SELECT MAX(ID_CARTAO_OPERADORA) FROM KARVO_PDV.CARTAO_OPERADORA"
                                                          " WHERE REDE = :REDE"),
                                           {{"REDE", rede}});
                if (!nulo(entidade))
                    cnpjPagamento = pdv_.scalar(
                        QStringLiteral("SELECT CPF_CNPJ FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                        {{"ID_ENTIDADE", entidade}});
            }
        }
        const bool entidadeOperadora = nt2023 && !nulo(p.value("OPERADORA_ENTIDADE"));
        QVariant recebedor;
        // The company's own CNPJ, padded to 14 digits, unless the company is a person of type "F"
        // or has no CGC. An unset type counts as a company.
        if (nt2023 && txt(p.value("EMPRESA_TIPO_PESSOA")) != u"F" && !nulo(p.value("EMPRESA_CGC")))
            recebedor = digitos(txt(p.value("EMPRESA_CGC"))).rightJustified(14, u'0');
        // The description of the linked operator is preferred to the name the terminal returned.
        // For terminal sales bandeiraCartao turns it into the brand code, so an unfamiliar name
        // ends as 99.
        const QString nomeCartao =
            nulo(p.value("ID_CARTAO_OPERADORA")) ? txt(p.value("NOME_ADM_CARTAO")) : txt(p.value("OPERADORA_DESCRICAO"));
        L << QStringLiteral("INCLUIRPARTE=YA");
        // tpIntegra_YA04a is 1 for a terminal sale, 2 for a typed receipt of code 03 or 04, and
        // absent for the rest. Brand and authorisation are written for terminal sales only.
        escreverCamposTX2(
            L, {{"tPag_YA02", codigo},
                {"xPag_YA02a", xPag},
                {"vPag_YA03", soma(pago)},
                {"tpIntegra_YA04a", cartao ? QVariant(1)
                                           : (codigo == u"03" || codigo == u"04" ? QVariant(2) : QVariant())},
                {"CNPJ_YA05", cnpjPagamento},
                {"tBand_YA06", cartao ? QVariant(bandeiraCartao(nomeCartao)) : QVariant()},
                {"cAut_YA07", cartao ? p.value("PROTOCOLO_AUTORIZACAO") : QVariant()},
                {"vTroco_YA09", !vc3 && codigo == u"01" ? soma(troco) : QVariant()},
                {"CNPJPag_YA03c", entidadeOperadora ? p.value("ENTIDADE_CPF_CNPJ") : QVariant()},
                {"UFPag_YA03d", entidadeOperadora ? p.value("ENTIDADE_UF") : QVariant()},
                {"CNPJReceb_YA07a", recebedor}});
        L << QStringLiteral("SALVARPARTE=YA");
    }
    // The intermediary of the sale.
    if (F == u"1") {
        // Uses the flag as it stands after the check of the start date. The profile comes from the
        // sale's category, and an empty one leaves its line out.
        L << QStringLiteral("INCLUIRPARTE=YB");
        escreverCamposTX2(L, {{"CNPJ_YB02", intermediador}, {"idCadIntTran_YB03", perfil}});
        L << QStringLiteral("SALVARPARTE=YB");
    }
}

void CuponsPDV::adicionarEmailTX2NFCe(QStringList& L, FitaCupom*, TTipoEnvioNFCe TipoEnvio, double idCupom) {
    const QString email =
        pdv_.scalar(QStringLiteral("SELECT EMAIL FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                    {{"P_ID_CUPOM", chave(idCupom)}})
            .toString();
    // Without an address none of the mail lines are written, the PDF request included.
    if (email.trimmed().isEmpty()) return;
    L << QStringLiteral("EmailDestinatario=") + email;
    // These lines go straight into the list, so their names keep their mixed case and their values
    // are not trimmed. Any send type other than teNFCE gets the NF-e wording.
    if (TipoEnvio == TTipoEnvioNFCe::teNFCE)
        L << QString::fromUtf8("Assunto= Você recebeu uma NFC-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    else
        L << QString::fromUtf8("Assunto= Você recebeu uma NF-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    L << QStringLiteral("AnexaPDF=1");
}

}  // namespace edoc::pdv
