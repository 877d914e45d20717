/*
 * Fills the record columns for totals, carrier, weights, recipient, item taxes and referenced
 * notes from query rows, and builds the extra texts about taxes. The functions rely on upper-case
 * column aliases in the row they are given and write formatted text into a LinhaNFe, where a later
 * set replaces an earlier one. Some read back what an earlier step left there: transporteEVolumes
 * uses the recipient's columns, and the base reduction depends on the item's CST. titulosSaida, in
 * the outer namespace, supplies the instalments for DadosNFe::Titulos.
 */
#include "edoc/nfe/records/saida_nfe.h"

#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::saida {
namespace {

using hostdb::Params;

QString t(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)).toString().trimmed(); }
QVariant v(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)); }

// Joins tag and number with the bar on which RegistrosNotaNFe later splits them. Type "J" is
// padded to 14 digits; any other type is padded to 11 and keeps only the last 11, so "123" becomes
// "X05|00000000123".
QString numeroParte(const QString& tipo, const QString& numero) {
    const QString d = fmt::digitos(numero);
    return tipo == u"J" ? QStringLiteral("X04|") + d.rightJustified(14, QLatin1Char('0'))
                        : QStringLiteral("X05|") + d.rightJustified(11, QLatin1Char('0')).right(11);
}

}  // namespace

void totais(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
            const QVariant& desconto) {
    // Selecting plain expressions from DUAL yields exactly one row, which is why r is read without
    // a test. The NVL around the sums makes a note without PIS or COFINS rows print "0.00" instead
    // of a blank.
    const auto r = consulta::linha(
        s,
        QStringLiteral(
            "SELECT KARVO_FIS.BASE_ICMS(:n) B, KARVO_FIS.VALOR_ICMS(:n) V, KARVO_FIS.BASE_ICMS_SUBSTITUICAO(:n) BST, "
            "KARVO_FIS.VALOR_ICMS_SUBSTITUICAO(:n) VST, (SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM "
            "KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n AND CODIGO_TIPO_IMPOSTO = 3) PIS, "
            "(SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n "
            "AND CODIGO_TIPO_IMPOSTO = 4) COFINS FROM DUAL"),
        {{QStringLiteral("n"), v(n, "SEQ")}});
    h.set(QStringLiteral("vBC_ICMS"), fmt::valor(v(*r, "B")));
    h.set(QStringLiteral("vICMS"), fmt::valor(v(*r, "V")));
    h.set(QStringLiteral("vBCST_ICMS"), fmt::valor(v(*r, "BST")));
    h.set(QStringLiteral("vST"), fmt::valor(v(*r, "VST")));
    h.set(QStringLiteral("vProd"), fmt::valor(v(n, "TOTAL_PRODUTOS")));
    // The one amount here that is taken neither from n nor from the query: the caller decides what
    // counts as the note's discount.
    h.set(QStringLiteral("vDesc"), fmt::valor(desconto));
    h.set(QStringLiteral("vOutro"), fmt::valor(v(n, "DESPESAS_ACESSORIAS")));
    h.set(QStringLiteral("vNF"), fmt::valor(v(n, "VALOR_TOTAL")));
    h.set(QStringLiteral("vIPI"), fmt::valor(v(n, "VALOR_IPI")));
    h.set(QStringLiteral("vPIS"), fmt::valor(v(*r, "PIS")));
    h.set(QStringLiteral("vCOFINS"), fmt::valor(v(*r, "COFINS")));
    // A value of 0 hides the freight as a blank; when the parameters have no such column, the
    // default 1 shows it.
    const bool exibeFrete = e.parametros.value(QStringLiteral("EXIBE_VALOR_FRETE_NFE"), 1).toInt() != 0;
    h.set(QStringLiteral("vFrete"), exibeFrete ? fmt::valor(v(n, "FRETE")) : QStringLiteral(" "));
    h.set(QStringLiteral("vSeg"), QStringLiteral(" "));
    h.set(QStringLiteral("vII"), QStringLiteral(" "));
}

// Decides who is named as carrier. A carrier with a registration number is written by
// consulta::transportadora; without one, the recipient stands in for freight type "F" and the
// company for "C". Every path sets the carrier fields first and overrides single columns
// afterwards, so the order of the calls matters.
void transporte(hostdb::Session& s, LinhaNFe& h, const QVariant& transportadora, const QString& tipoFrete,
                const Parte& parte, const consulta::Empresa& e) {
    h.set(QStringLiteral("modFrete"), tipoFrete == u"C" ? QStringLiteral("0") : QStringLiteral("1"));
    // A null key settles the matter without a query; otherwise a null result also counts as no
    // carrier.
    const bool existe =
        !transportadora.isNull() &&
        !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :t"),
                  {{QStringLiteral("t"), transportadora}})
             .isNull();
    if (!existe) {
        consulta::semTransportadora(h);
        // Set after semTransportadora so that this value stands whatever that call wrote. It makes
        // RegistrosNotaNFe emit X05 with an empty field.
        h.set(QStringLiteral("CPF_CNPJ_TRANS"), QStringLiteral("X05|"));
        return;
    }
    // Only digits count, so a number column holding nothing but punctuation is treated as having
    // no number.
    const QString cnpj = fmt::digitos(
        s.scalar(QStringLiteral("SELECT CNPJ FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :t"),
                 {{QStringLiteral("t"), transportadora}})
            .toString());
    if (!cnpj.isEmpty()) {
        consulta::transportadora(s, h, transportadora, false);
        return;
    }
    // A carrier without a registration number: the freight's payer carries.
    consulta::semTransportadora(h);
    // Stays in force for a freight type other than "F" or "C"; the two branches below replace it.
    h.set(QStringLiteral("CPF_CNPJ_TRANS"), QStringLiteral("X05|"));
    if (tipoFrete == u"F") {
        h.set(QStringLiteral("xNome_TRANS"), fmt::branco(parte.nome));
        // Only a "J" recipient shows a state registration; for any other type the field is blank.
        h.set(QStringLiteral("IE_TRANS"), parte.tipo == u"J" ? fmt::branco(parte.ie) : QStringLiteral(" "));
        h.set(QStringLiteral("xEnder_TRANS"),
              fmt::branco((parte.endereco + QLatin1Char(' ') + parte.numero).trimmed()));
        h.set(QStringLiteral("xMun_TRANS"), fmt::branco(parte.cidade));
        h.set(QStringLiteral("UF_TRANS"), fmt::branco(parte.uf));
        h.set(QStringLiteral("CPF_CNPJ_TRANS"), numeroParte(parte.tipo, parte.cpfCnpj));
    } else if (tipoFrete == u"C") {
        // Only the number is replaced; name, address and city stay as semTransportadora left them.
        // The fixed "J" selects tag X04 and 14 digits for the company's own number.
        h.set(QStringLiteral("CPF_CNPJ_TRANS"),
              numeroParte(QStringLiteral("J"), e.empresa.value(QStringLiteral("CGC")).toString()));
    }
}

void pesos(LinhaNFe& h, const consulta::Empresa& e, const QVariant& liquido, const QVariant& bruto, bool saida) {
    // `saida` selects which of two parameters governs the display, so outgoing and entry notes can
    // differ. A value of 0 blanks both weights.
    const bool exibe =
        e.parametros.value(QLatin1String(saida ? "EXIBE_PESO_NFE_SAIDA" : "EXIBE_PESO_NFE_ENTRADA"), 1).toInt() != 0;
    const QVariant casas = e.parametros.value(QStringLiteral("CASA_DECIMAL_PESO_NFE"));
    auto peso = [&](const QVariant& x) {
        if (!exibe) return QStringLiteral(" ");
        // Rounds twice: first to the company's number of decimals, or 3 when that parameter is
        // null, then to the three the record prints. With one decimal, 12.3456 becomes "12.3" and
        // then "12.300"; a null weight becomes "0.000".
        return fmt::casas(fmt::casas(x.isNull() ? QVariant(0) : x, casas.isNull() ? 3 : casas.toInt()), 3);
    };
    h.set(QStringLiteral("pesoL"), peso(liquido));
    h.set(QStringLiteral("pesoB"), peso(bruto));
}

void transporteEVolumes(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e, bool saida) {
    // Reads IEdest, UFdest and xMundest back from the header, so the recipient must be filled in
    // before this runs; otherwise they come back as blanks and a recipient standing in as carrier
    // would lack them. The values are matched to the fields of Parte by position, so their order
    // must follow its declaration.
    const Parte destinatario{t(n, "ENT_NOME"),
                             t(n, "TIPO_ENTIDADE"),
                             h[QStringLiteral("IEdest")].trimmed(),
                             h[QStringLiteral("UFdest")].trimmed(),
                             t(n, "ENT_ENDERECO"),
                             t(n, "ENT_NUMERO"),
                             h[QStringLiteral("xMundest")].trimmed(),
                             t(n, "CLI_CNPJ")};
    transporte(s, h, v(n, "SEQUENCIAL_TRANSPORTADORA"), t(n, "TIPO_FRETE"), destinatario, e);
    h.set(QStringLiteral("placa"), fmt::placa(v(n, "PLACA")));
    h.set(QStringLiteral("UF_placa"), fmt::branco(t(n, "UFPLACA")));
    h.set(QStringLiteral("RNTC"), QStringLiteral(" "));
    h.set(QStringLiteral("qVol"), fmt::inteiro(v(n, "VOLUMES")));
    h.set(QStringLiteral("esp"), fmt::branco(t(n, "ESPECIE")));
    h.set(QStringLiteral("marca"), fmt::branco(t(n, "MARCA")));
    h.set(QStringLiteral("nVol"), QStringLiteral(" "));
    pesos(h, e, v(n, "PESO_LIQUIDO"), v(n, "PESO_BRUTO"), saida);
    // Line breaks go before the cut, so they do not use up any of the 255 characters. The trim
    // after it drops a blank left at the cut, and branco turns an empty result into one blank.
    h.set(QStringLiteral("infAdFisco"), fmt::branco(fmt::semQuebras(t(n, "OBSERVACOES")).left(255).trimmed()));
}

void contribuicoes(LinhaNFe& item, const QVariantMap& r) {
    using consulta::Formato;
    // The situation codes are not consulted here: the columns are filled regardless, and the
    // record writer later picks those that the item's code calls for. The row must therefore carry
    // all the source columns under these aliases.
    consulta::campos(item, r,
                     {{"vIPI", "VIPI", Formato::Valor},
                      {"vBCIPI", "VBCIPI", Formato::Valor},
                      {"pIPI", "PIPI", Formato::Taxa},
                      {"vBC_PIS", "VBCPIS", Formato::Valor},
                      {"pPIS", "PPIS", Formato::Taxa},
                      {"vPIS", "VPIS", Formato::Valor},
                      {"vAliqProd", "VPIS", Formato::Quantidade},
                      {"vBC_COFINS", "VBCCOFINS", Formato::Valor},
                      {"pCOFINS", "PCOFINS", Formato::Taxa},
                      {"vCOFINS", "VCOFINS", Formato::Valor},
                      {"vAliqProd_COFINS", "VCOFINS", Formato::Quantidade}});
}

// For use in a SELECT whose FROM names the customer's table L and the entity E. Where both hold a
// value, L wins and E fills its nulls. The aliases are the names that clienteEstrangeiro,
// destinatarioCliente and transporteEVolumes look up, so renaming one here silently empties a
// field there.
const QString kColunasCliente = QStringLiteral(
    "NVL(L.CGC, E.CPF_CNPJ) CLI_CNPJ, NVL(L.INSCRICAO_ESTADUAL, E.RG_INSCRICAO) CLI_IE, NVL(L.UF, E.UF) CLI_UF, L.SUFRAMA, "
    "E.NOME ENT_NOME, E.TIPO_ENTIDADE, E.UF ENT_UF, E.ENDERECO ENT_ENDERECO, E.NUMERO ENT_NUMERO, E.BAIRRO ENT_BAIRRO, "
    "E.CIDADE ENT_CIDADE, E.CEP ENT_CEP, E.FONE ENT_FONE, E.ID_PAIS");

// Either sign is enough: an entity of type "E", or the state "EX".
bool clienteEstrangeiro(const QVariantMap& n) { return t(n, "TIPO_ENTIDADE") == u"E" || t(n, "CLI_UF") == u"EX"; }

// Works in a fixed order: the address from one of three sources, city and state from its postal
// code, the state registration, which needs that state, and then the columns. With `manual` the
// recipient is never handled as foreign and the country is fixed.
void destinatarioCliente(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
                         bool manual) {
    const QString tipo = t(n, "TIPO_ENTIDADE");
    const bool juridica = tipo == u"J";
    const bool estrangeiro = !manual && clienteEstrangeiro(n);
    const Params prop{{QStringLiteral("p"), v(n, "ID_PROPRIEDADE_RURAL")}};
    std::optional<QVariantMap> agri;
    // The agricultural property is looked up only when the company's activity is "AGRI" and the
    // note names a property; otherwise `agri` stays empty.
    if (t(e.empresa, "RAMO_ATIVIDADE") == u"AGRI" && !v(n, "ID_PROPRIEDADE_RURAL").isNull())
        agri = consulta::linha(
            s, QStringLiteral("SELECT * FROM KARVO_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :p"), prop);
    std::optional<QVariantMap> pec;
    // The second property table is tried only for manual notes, and only when the first gave no
    // row, so at most one of the two is set.
    if (manual && !agri && !v(n, "ID_PROPRIEDADE_RURAL").isNull())
        pec = consulta::linha(
            s, QStringLiteral("SELECT * FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :p"), prop);

    QVariantMap endereco;  // ENDERECO, NUMERO, BAIRRO, CEP, FONE of the recipient
    QString ie;
    // The property's address takes precedence over the customer's own. This source supplies no
    // number or district, so fixed texts fill them.
    if (agri) {
        endereco = {{"ENDERECO", v(*agri, "ENDERECO")},
                    {"NUMERO", QStringLiteral("SN")},
                    {"BAIRRO", QStringLiteral("Sem bairro")},
                    {"CEP", v(*agri, "CEP")},
                    {"FONE", v(*agri, "FONE")}};
    } else if (pec) {
        // Here the number and district come from the property, but the telephone is still the
        // entity's.
        endereco = {{"ENDERECO", v(*pec, "ENDERECO")},
                    {"NUMERO", consulta::ou(t(*pec, "NUMERO"), QStringLiteral("SN"))},
                    {"BAIRRO", v(*pec, "BAIRRO")},
                    {"CEP", v(*pec, "CEP")},
                    {"FONE", v(n, "ENT_FONE")}};
    } else {
        endereco = {{"ENDERECO", v(n, "ENT_ENDERECO")},
                    {"NUMERO", consulta::ou(t(n, "ENT_NUMERO"), QStringLiteral("SN"))},
                    {"BAIRRO", v(n, "ENT_BAIRRO")},
                    {"CEP", v(n, "ENT_CEP")},
                    {"FONE", v(n, "ENT_FONE")}};
    }
    // The postal code decides the city and state. When it finds no city, the state falls back to
    // the customer's and then the entity's, the name to the entity's city, and the IBGE code is
    // left blank.
    const auto cidade = consulta::cidadeDoCep(s, endereco.value(QStringLiteral("CEP")));
    const QString uf = cidade ? t(*cidade, "UF") : consulta::ou(t(n, "CLI_UF"), t(n, "ENT_UF"));
    auto completar = [&](const QVariant& numero, const QString& estado, const QString& pessoa) {
        return fmt::branco(
            s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, :p) FROM DUAL"),
                     {{QStringLiteral("i"), numero}, {QStringLiteral("u"), estado}, {QStringLiteral("p"), pessoa}}));
    };
    // The person type passed along follows the source of the number: "J" for the agricultural
    // property, "P" for the producer's registration, and otherwise the entity's own type.
    if (agri)
        ie = completar(v(*agri, "INSCRICAO_ESTADUAL"), uf, QStringLiteral("J"));
    else if (pec)
        ie = completar(v(*pec, "INSCRICAO_PRODUTOR"), uf, QStringLiteral("P"));
    else
        ie = completar(v(n, "CLI_IE"), uf, tipo);

    h.set(QStringLiteral("xNomedest"), fmt::branco(t(n, "ENT_NOME")));
    // The registration is worked out even for a foreign recipient but then replaced by a blank.
    h.set(QStringLiteral("IEdest"), estrangeiro ? QStringLiteral(" ") : ie);
    h.set(QStringLiteral("ISUF"), fmt::branco(t(n, "SUFRAMA").left(9)));
    // Completes the tag of the recipient's number record: "02" makes E02 for a company, "03" makes
    // E03 for anyone else.
    h.set(QStringLiteral("TAG_E02_03"), juridica ? QStringLiteral("02") : QStringLiteral("03"));
    const QString numero = fmt::digitos(t(n, "CLI_CNPJ"));
    // Padding restores leading zeros lost in storage: the digits "123" of a person become
    // "00000000123". An absent number must stay blank, since padding it would produce a row of
    // zeros.
    h.set(QStringLiteral("CNPJdest"), (tipo == u"E" && !manual) || numero.isEmpty()
                                          ? QStringLiteral(" ")
                                          : numero.rightJustified(juridica ? 14 : 11, QLatin1Char('0')));
    h.set(QStringLiteral("xLgrdest"), fmt::branco(t(endereco, "ENDERECO")));
    h.set(QStringLiteral("nrodest"), fmt::branco(t(endereco, "NUMERO")));
    h.set(QStringLiteral("xCpldest"), QStringLiteral(" "));
    h.set(QStringLiteral("xBairrodest"), fmt::branco(t(endereco, "BAIRRO")));
    // City code, city name and state switch together for a foreign recipient, to 9999999,
    // "Exterior" and "EX"; street, district and postal code are written as they are.
    h.set(QStringLiteral("cMundest"), estrangeiro
                                          ? QStringLiteral("9999999")
                                          : fmt::branco(cidade ? v(*cidade, "CODIGO_MUNICIPIO_IBGE") : QVariant()));
    h.set(QStringLiteral("xMundest"),
          estrangeiro ? QStringLiteral("Exterior")
                      : fmt::branco(consulta::initcap(cidade ? t(*cidade, "NOME") : t(n, "ENT_CIDADE"))));
    h.set(QStringLiteral("UFdest"), estrangeiro ? QStringLiteral("EX") : fmt::branco(uf));
    h.set(QStringLiteral("CEPdest"), fmt::cep(endereco.value(QStringLiteral("CEP"))));
    if (manual) {
        h.set(QStringLiteral("cPaisdest"), QStringLiteral("1058"));
        h.set(QStringLiteral("xPaisdest"), QStringLiteral("BRASIL"));
    } else {
        const auto pais = consulta::linha(
            s, QStringLiteral("SELECT CODIGO_BACEN, NOME FROM KARVO_FIS.PAIS WHERE ID_PAIS = :p"),
            {{QStringLiteral("p"), v(n, "ID_PAIS")}});
        const QVariant bacen = pais ? v(*pais, "CODIGO_BACEN") : QVariant();
        // No country row, a null code and -1 all leave the country code blank. The name is handled
        // on its own, so it can appear without a code.
        h.set(QStringLiteral("cPaisdest"),
              bacen.isNull() || bacen.toInt() == -1 ? QStringLiteral(" ") : bacen.toString());
        h.set(QStringLiteral("xPaisdest"), fmt::branco(pais ? t(*pais, "NOME").toUpper() : QString()));
    }
    h.set(QStringLiteral("fonedest"), fmt::telefone(endereco.value(QStringLiteral("FONE"))));
}

QString extrasTributos(hostdb::Session& s, const QVariant& nota, const QVariant& categoria) {
    const auto k = consulta::linha(
        s,
        QStringLiteral("SELECT NVL(CALCULA_ICMS_SOBRE_FRETE, 0) FRETE, NVL(CATEGORIA_SEROSA, 0) SEROSA "
                       "FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :k"),
        {{QStringLiteral("k"), categoria}});
    // An unknown category gives no text, and neither does one with either flag set; a null flag
    // counts as 0.
    if (!k || v(*k, "FRETE").toInt() != 0 || v(*k, "SEROSA").toInt() != 0) return {};
    QString out;
    // Rows alike in every selected column are mentioned once, and a null taxation type counts as
    // 1. The order groups the taxes of one operation code together.
    for (const QVariantMap& r : consulta::linhas(
             s,
             QStringLiteral("SELECT DISTINCT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                            "IMPOSTO_DEBITADO, ALIQUOTA, OBSERVACOES FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE "
                            "SEQUENCIAL_NOTA_SAIDA = :n AND CODIGO_TIPO_IMPOSTO IN (1, 3, 4) AND "
                            "NVL(CODIGO_TIPO_TRIBUTACAO, 1) = 1 ORDER BY CODIGO_NATUREZA_OPERACAO, "
                            "CODIGO_TIPO_IMPOSTO"),
             {{QStringLiteral("n"), nota}})) {
        // Whole operation codes print without decimals and others with one: 5102 gives "5102" and
        // 5.1 gives "5.1".
        const double natureza = v(r, "CODIGO_NATUREZA_OPERACAO").toDouble();
        const QString codigo = natureza == std::trunc(natureza) ? QString::number(qlonglong(natureza))
                                                                : QString::number(natureza, 'f', 1);
        // The query returns only types 1, 3 and 4, so whatever is neither 1 nor 3 here is COFINS.
        const int tipo = v(r, "CODIGO_TIPO_IMPOSTO").toInt();
        const QString imposto = tipo == 1   ? QStringLiteral("ICMS")
                                : tipo == 3 ? QStringLiteral("PIS")
                                            : QStringLiteral("COFINS");
        // A row with base 1234.5, tax 148.14 and rate 12 reads "Nat. Op.: 5102 Base Calc. Prod.:
        // 1.234,50 Valor ICMS Prod.: 148,14 Aliq.: 12,00 ", followed by up to 20 characters of its
        // observations and a semicolon.
        out += QStringLiteral("Nat. Op.: ") + codigo + QStringLiteral(" Base Calc. Prod.: ") +
               fmt::moeda(v(r, "BASE_CALCULO")) + QStringLiteral(" Valor ") + imposto + QStringLiteral(" Prod.: ") +
               fmt::moeda(v(r, "IMPOSTO_DEBITADO")) + QStringLiteral(" Aliq.: ") + fmt::moeda(v(r, "ALIQUOTA")) +
               QLatin1Char(' ') + fmt::semQuebras(t(r, "OBSERVACOES")).left(20) + QStringLiteral("; ") +
               QLatin1Char(' ');
    }
    return out;
}

QString extrasGrupoIcms(hostdb::Session& s, const QVariant& nota, const QVariant& categoria, const QVariant& ufCliente,
                        const QString& itens) {
    QString out;
    // `itens` becomes part of the statement itself, inside IN (...), so it must be SQL that the
    // calling code writes, a list or a subquery of product keys, and not a value. The fixed text
    // never mentions :n; it is bound so that `itens` can refer to the note. Blank observations are
    // filtered out by the query.
    for (const QVariantMap& r : consulta::linhas(
             s,
             QStringLiteral("SELECT DISTINCT G.OBSERVACAO FROM KARVO_VEN.ITEM_GRUPO_ICMS G JOIN KARVO_VEN.PRODUTO P ON "
                            "P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS JOIN KARVO_MAT.ESTADO U ON "
                            "U.CODIGO_REGIAO_UF = G.DESTINO WHERE G.SEQUENCIAL_CATEGORIA_PEDIDO = :k AND U.UF = :u AND "
                            "P.SEQUENCIAL_PRODUTO IN (%1) AND TRIM(G.OBSERVACAO) IS NOT NULL ORDER BY G.OBSERVACAO")
                 .arg(itens),
             {{QStringLiteral("n"), nota}, {QStringLiteral("k"), categoria}, {QStringLiteral("u"), ufCliente}}))
        out += t(r, "OBSERVACAO") + QLatin1Char(' ');
    return out;
}

void substituicaoEReducao(LinhaNFe& item, const QVariant& modalidade, const QVariant& base, const QVariant& aliquota,
                          const QVariant& valor, const QVariant& reducaoSt, double reducao, bool homologacao) {
    // A null modality means the item has no tax substitution, and then all five of its columns are
    // blank. With one, a missing base, rate or value is written as zero.
    const bool st = !modalidade.isNull();
    auto ouZero = [](const QVariant& x) { return x.isNull() ? QVariant(0) : x; };
    item.set(QStringLiteral("modBCST"), st ? fmt::inteiro(modalidade) : QStringLiteral(" "));
    item.set(QStringLiteral("vBCST"), st ? fmt::valor(ouZero(base)) : QStringLiteral(" "));
    item.set(QStringLiteral("pICMSST"), st ? fmt::taxa(ouZero(aliquota)) : QStringLiteral(" "));
    item.set(QStringLiteral("vICMSST"), st ? fmt::valor(ouZero(valor)) : QStringLiteral(" "));
    // Unlike the base and rate, a missing reduction stays blank even when there is substitution.
    item.set(QStringLiteral("pRedBCST"), st && !reducaoSt.isNull() ? fmt::taxa(reducaoSt) : QStringLiteral(" "));
    // Reads the item's CST, so the situation codes must be set before this call. A zero reduction
    // is blank for code 90 or when `homologacao` is set, and "0.00" otherwise.
    item.set(QStringLiteral("pRedBC"), reducao == 0 && (homologacao || item[QStringLiteral("CST")] == u"90")
                                           ? QStringLiteral(" ")
                                           : fmt::taxa(reducao));
}

void icmsDevolucao(LinhaNFe& item, const QVariantMap& r, bool baseNota) {
    // inteiro gives a blank for a null modality; trimming empties it so that "3" can take its
    // place.
    item.set(QStringLiteral("modBC"),
             consulta::ou(fmt::inteiro(v(r, "MODALIDADE_BC_ICMS")).trimmed(), QStringLiteral("3")));
    // Without `baseNota` the base is written as "0.00", whatever the row holds, while rate and
    // value still come from the row.
    item.set(QStringLiteral("vBC"), fmt::valor(baseNota ? v(r, "BASE_CALCULO_ICMS") : QVariant(0)));
    item.set(QStringLiteral("pICMS"), fmt::taxa(v(r, "ALIQUOTA_ICMS")));
    item.set(QStringLiteral("vICMS"), fmt::valor(v(r, "VALOR_ICMS")));
    // Substitution columns are set to blanks explicitly, which also clears values an earlier step
    // may have left in the item.
    for (const char* c : {"modBCST", "vBCST", "pICMSST", "vICMSST", "pRedBCST"})
        item.set(QLatin1String(c), QStringLiteral(" "));
    // A null reduction reads as 0. As the CST is compared here, it must already be in the item.
    const double reducao = v(r, "REDUCAO_BASE_ICMS").toDouble();
    item.set(QStringLiteral("pRedBC"),
             reducao == 0 && item[QStringLiteral("CST")] == u"90" ? QStringLiteral(" ") : fmt::taxa(reducao));
}

LinhaNFe referencia(hostdb::Session& s, const QVariantMap& r, const QString& tipo, bool observacao) {
    LinhaNFe ref;
    // Both forms of reference are filled in: when the key is present the record writer uses it
    // alone, and otherwise it takes the columns below.
    ref.set(QStringLiteral("refNFe"), fmt::branco(t(r, "CHAVE")));
    ref.set(QStringLiteral("cUF"), fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.CODIGO_UF_IBGE(:u) FROM DUAL"),
                                                        {{QStringLiteral("u"), v(r, "UF")}})));
    const QDate emissao = v(r, "DATA_EMISSAO").toDate();
    // Two digits of the year, then the month: 5 March 2011 gives "1103". An invalid date gives a
    // blank.
    ref.set(QStringLiteral("AAMM"), emissao.isValid() ? emissao.toString(QStringLiteral("yyMM")) : QStringLiteral(" "));
    ref.set(QStringLiteral("CNPJ"), fmt::digitos(t(r, "CNPJ")).rightJustified(14, QLatin1Char('0')));
    ref.set(QStringLiteral("mod"), QStringLiteral("01"));
    const QString serie = fmt::digitos(t(r, "SERIE"));
    // Going through a number drops leading zeros, so "001" becomes "1". A series without any digit
    // is written as "1" too.
    ref.set(QStringLiteral("serie"), serie.isEmpty() ? QStringLiteral("1") : QString::number(serie.toLongLong()));
    ref.set(QStringLiteral("nNF"), fmt::inteiro(v(r, "NUMERO")));
    ref.set(QStringLiteral("TIPO"), tipo);
    // The text begins with a blank because TextoReferencia appends these one after another
    // straight behind its opening. Without `observacao` the column is not created at all, and
    // TextoReferencia passes over the row.
    if (observacao)
        ref.set(QStringLiteral("OBSERVACAO"), QStringLiteral(" Nota fiscal Nro. ") + fmt::inteiro(v(r, "NUMERO")) +
                                                  QStringLiteral(" emitida em: ") +
                                                  emissao.toString(QStringLiteral("dd/MM/yyyy")));
    return ref;
}

}  // namespace nfe::saida

namespace nfe {

QList<LinhaNFe> titulosSaida(hostdb::Session& s, const LinhaNFe& h, const QString& numero) {
    // A title belongs to the note through a relation that names the note, or through its order
    // when the relation names no note. Values are converted by the index at the note's issue date.
    // The NVL on COMPOSICAO keeps titles without a commission type, since comparing a null with
    // 'R' would drop them.
    const QList<QVariantMap> titulos = consulta::linhas(
        s,
        QStringLiteral(
            "SELECT T.NUMERO_TITULO, DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, "
            "T.DATA_VENCIMENTO) VENCIMENTO, T.VALOR * KARVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO) VALOR, "
            "NVL(T.DESCONTO, 0) DESCONTO FROM KARVO_MAT.NOTA_SAIDA N JOIN KARVO_FIN.TITULO_RECEBER T ON "
            "T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
            "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR "
            "(R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL)) "
            "JOIN KARVO_FIN.REPRESENTANTE P ON P.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
            "LEFT JOIN KARVO_FIN.TIPO_COMISSAO K ON K.ID_TIPO_COMISSAO = P.ID_TIPO_COMISSAO "
            "LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA C ON C.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
            "WHERE N.SEQUENCIAL_NOTA_SAIDA = :n AND NVL(K.COMPOSICAO, ' ') <> 'R' "
            "ORDER BY VENCIMENTO, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER"),
        {{QStringLiteral("n"), h[QStringLiteral("SEQUENCIAL")]}});
    double original = 0, descontos = 0;
    // A first pass over all titles is needed because every row built below carries the totals of
    // the whole note.
    for (const QVariantMap& t : titulos) {
        original += t.value(QStringLiteral("VALOR")).toDouble();
        descontos += t.value(QStringLiteral("DESCONTO")).toDouble();
    }
    const double desconto = original * descontos / 100.0;
    QList<LinhaNFe> out;
    // One row per title, in the query's order by due date; without titles the list is empty and no
    // Y02 or Y07 is written.
    for (const QVariantMap& t : titulos) {
        LinhaNFe r;
        r.set(QStringLiteral("NFAT"), numero);
        r.set(QStringLiteral("VOrig"), fmt::valor(original));
        // No discount is shown as a blank, not as "0.00".
        r.set(QStringLiteral("VDesc"), desconto == 0 ? QStringLiteral(" ") : fmt::valor(desconto));
        r.set(QStringLiteral("VLiq"), fmt::valor(original - desconto));
        r.set(QStringLiteral("NDup"), fmt::branco(t.value(QStringLiteral("NUMERO_TITULO")).toString().trimmed()));
        r.set(QStringLiteral("DVenc"), fmt::data(t.value(QStringLiteral("VENCIMENTO"))));
        r.set(QStringLiteral("VDup"), fmt::valor(t.value(QStringLiteral("VALOR"))));
        out << r;
    }
    return out;
}

}  // namespace nfe
