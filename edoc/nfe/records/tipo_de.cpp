// Kind "DE": the outgoing note that returns goods to a supplier, with its
// return record, the entry notes it returns and their cattle and material
// items.
#include "edoc/nfe/records/saida_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::de {
namespace {

using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


// The rural property of the note, looked up under one id in the livestock (pec) and agricultural
// (agri) schemas. Either, both or neither may be found, and where both hold a value the livestock
// one wins.
struct Propriedades {
    std::optional<QVariantMap> pec, agri;
    // When true, the recipient is treated as a producer: destinatario then passes "P" to
    // COMPLETAR_IE and takes the number and city name from other sources.
    bool alguma() const { return pec || agri; }
    // The recipient's postal code: the livestock property's, else the
    // agricultural one's, else the supplier's.
    QVariant cep(const QVariantMap& n) const {
        // A property found with an empty postal code counts as having none. If the livestock row
        // has no CEP and the agricultural one has 79000000, the result is 79000000.
        if (pec && !t(*pec, "CEP").isEmpty()) return v(*pec, "CEP");
        if (agri && !t(*agri, "CEP").isEmpty()) return v(*agri, "CEP");
        return v(n, "ENT_CEP");
    }
};

// A null id runs no query and leaves both members empty, so the recipient is described by the
// supplier's entity alone.
Propriedades propriedades(hostdb::Session& s, const QVariant& id) {
    if (id.isNull()) return {};
    const Params p{{QStringLiteral("p"), id}};
    return {linha(s, QStringLiteral("SELECT * FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :p"), p),
            linha(s, QStringLiteral("SELECT * FROM KARVO_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :p"), p)};
}

// Fills the recipient fields from the property, the supplier's entity and the city. The caller
// must pass the city found through p.cep(n) with this same p; otherwise CEPdest would not match
// the municipality and state written here.
void destinatario(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const Propriedades& p,
                  const QVariantMap& cidade) {
    const QString tipo = t(n, "TIPO_ENTIDADE");
    const bool juridica = tipo == u"J";
    // A property not found becomes an empty map, so its lookups give nothing and the ou chains
    // below move on to the next source without testing for it.
    const QVariantMap pec = p.pec ? *p.pec : QVariantMap(), agri = p.agri ? *p.agri : QVariantMap();
    h.set(QStringLiteral("xNomedest"), fmt::branco(t(n, "ENT_NOME")));
    const QString inscricao = ou(ou(t(pec, "INSCRICAO_PRODUTOR"), t(agri, "INSCRICAO_ESTADUAL")), t(n, "RG_INSCRICAO"));
    // The database function gets the city's state, not the one stored on the supplier. The person
    // type is "P" as soon as one property exists, whatever the supplier's own type.
    h.set(QStringLiteral("IEdest"),
          fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, :p) FROM DUAL"),
                               {{QStringLiteral("i"), inscricao},
                                {QStringLiteral("u"), v(cidade, "UF")},
                                {QStringLiteral("p"), p.alguma() ? QStringLiteral("P") : tipo}})));
    h.set(QStringLiteral("ISUF"), QStringLiteral(" "));
    // Only type J gets "02". Every other type gets "03", E included, although CNPJdest is blank
    // for E.
    h.set(QStringLiteral("TAG_E02_03"), juridica ? QStringLiteral("02") : QStringLiteral("03"));
    // Keeps digits only and restores leading zeros, to 14 places for J and 11 for the others: a
    // person's number stored with nine digits gains two zeros. A longer number is not cut. Type E
    // and numbers without digits give a blank.
    const QString numero = fmt::digitos(t(n, "ENT_CPF_CNPJ"));
    h.set(QStringLiteral("CNPJdest"), tipo == u"E" || numero.isEmpty()
                                          ? QStringLiteral(" ")
                                          : numero.rightJustified(juridica ? 14 : 11, QLatin1Char('0')));
    h.set(QStringLiteral("xLgrdest"),
          fmt::branco(ou(ou(t(pec, "ENDERECO"), t(agri, "ENDERECO")), t(n, "ENT_ENDERECO"))));
    // Once a property exists, the number comes from the livestock row or is "SN". The supplier's
    // number is used only when there is no property.
    h.set(QStringLiteral("nrodest"), ou(p.alguma() ? t(pec, "NUMERO") : t(n, "ENT_NUMERO"), QStringLiteral("SN")));
    h.set(QStringLiteral("xCpldest"), QStringLiteral(" "));
    // For the agricultural property the district is taken from its COMPLEMENTO column. The "-"
    // keeps the field filled when all three sources are empty.
    h.set(QStringLiteral("xBairrodest"),
          ou(ou(ou(t(pec, "BAIRRO"), t(agri, "COMPLEMENTO")), t(n, "ENT_BAIRRO")), QStringLiteral("-")));
    h.set(QStringLiteral("cMundest"), fmt::branco(v(cidade, "CODIGO_MUNICIPIO_IBGE")));
    // With a property, the name is that of the city found by postal code, since the supplier's
    // city may be a different place. Without one, the supplier's own city name comes first. The
    // municipality code and the state come from the postal code in both cases.
    h.set(QStringLiteral("xMundest"),
          fmt::branco(consulta::initcap(p.alguma() ? t(cidade, "NOME") : ou(t(n, "ENT_CIDADE"), t(cidade, "NOME")))));
    h.set(QStringLiteral("UFdest"), fmt::branco(t(cidade, "UF")));
    h.set(QStringLiteral("CEPdest"), fmt::cep(p.cep(n)));
    // The country is fixed whatever the entity type, E included.
    h.set(QStringLiteral("cPaisdest"), QStringLiteral("1058"));
    h.set(QStringLiteral("xPaisdest"), QStringLiteral("BRASIL"));
    h.set(QStringLiteral("fonedest"), fmt::telefone(v(n, "ENT_FONE")));
}

// Reads the notes listed in KARVO.CLAUSULA_IN under CHAVE = 1 that have a return record, a
// supplier with an entity and at least one outgoing tax row. EXISTS tests the tax rows without
// repeating the note for each of them. Freight type, carrier, volumes and weights come from the
// return record. CPF_CNPJ is selected a second time as CLI_CNPJ because transporteEVolumes reads
// it under that name.
QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_SAIDA SEQ, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA, "
            "N.TOTAL_PRODUTOS, N.DESCONTO_VALOR, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, N.OBSERVACOES, "
            "N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.ID_PROPRIEDADE_RURAL, N.SEQUENCIAL_CATEGORIA_PEDIDO, "
            "D.TIPO_FRETE, D.SEQUENCIAL_TRANSPORTADORA, D.PLACA_VEICULO PLACA, D.UF_PLACA UFPLACA, D.QUANTIDADE_VOLUME VOLUMES, "
            "D.ESPECIE_VOLUME ESPECIE, E.CPF_CNPJ CLI_CNPJ, "
            "D.PESO_LIQUIDO, D.PESO_BRUTO, E.NOME ENT_NOME, E.TIPO_ENTIDADE, E.CPF_CNPJ ENT_CPF_CNPJ, E.RG_INSCRICAO, "
            "E.UF ENT_UF, E.ENDERECO ENT_ENDERECO, E.NUMERO ENT_NUMERO, E.BAIRRO ENT_BAIRRO, E.CIDADE ENT_CIDADE, "
            "E.CEP ENT_CEP, E.FONE ENT_FONE FROM KARVO.CLAUSULA_IN C "
            "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = C.NUMERO "
            "JOIN KARVO_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
            "JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = D.CODIGO_FORNECEDOR "
            "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
            "WHERE C.CHAVE = 1 AND EXISTS (SELECT 1 FROM KARVO_FIS.TRIBUTACAO_SAIDA T WHERE "
            "T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            // The properties come first because they decide which postal code finds the city.
            // Without a city the note yields no record.
            const Propriedades p = propriedades(s, v(n, "ID_PROPRIEDADE_RURAL"));
            const auto cidade = consulta::cidadeDoCep(s, p.cep(n));
            if (!cidade) return std::nullopt;
            const QVariant seq = v(n, "SEQ");
            LinhaNFe h;
            consulta::identificacao(s, h, e, seq, QStringLiteral("S"), v(n, "NOTA_SAIDA"), v(n, "SERIE"),
                                    v(n, "DATA_EMISSAO"), v(n, "DATA_SAIDA"), QStringLiteral("1"));
            // Kept for extras, which gets the header and not this row.
            h.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), t(n, "SEQUENCIAL_CATEGORIA_PEDIDO"));
            consulta::naturezaOperacao(s, h, seq, true);
            h.set(QStringLiteral("indPag"), QStringLiteral("0"));
            consulta::emitente(s, h, e, true);
            // Must come before the copy of UFdest below and before transporteEVolumes, which uses
            // the recipient in h for a carrier without registration number.
            destinatario(s, h, n, p, *cidade);
            // Keeps the recipient's state under the key extras reads for the ICMS group rules.
            h.set(QStringLiteral("DESTINATARIO_UF"), h[QStringLiteral("UFdest")]);
            saida::totais(s, h, n, e, v(n, "DESCONTO_VALOR"));
            saida::transporteEVolumes(s, h, n, e);
            h.set(QStringLiteral("infCpl"),
                  fmt::branco(fmt::semQuebras(t(n, "OBSERVACOES_CORPO") + QStringLiteral(". ") +
                                              t(n, "OBSERVACOES_ADICIONAIS") + QLatin1Char('.'))
                                  .trimmed()));
            return h;
        });
}

// The tax columns of a cattle or material item of a return.
void tributos(LinhaNFe& item, const QVariantMap& r, bool icmsNota, bool recupera) {
    // Serves both item queries, which therefore alias their PIS and COFINS columns to the names
    // contribuicoes reads. A further item query needs the same aliases.
    consulta::situacoes(item, v(r, "SITUACAO_TRIBUTARIA_ICMS"), v(r, "SITUACAO_TRIBUTARIA_IPI"),
                        v(r, "SITUACAO_TRIBUTARIA_PIS"), v(r, "SITUACAO_TRIBUTARIA_COFINS"), recupera);
    saida::icmsDevolucao(item, r, icmsNota);
    saida::contribuicoes(item, r);
    // The PIS and COFINS quantities are always QUANTIDADE; returns do not switch to weight for
    // items in KG as kind A does.
    item.set(QStringLiteral("qBCProd"), fmt::quantidade(v(r, "QUANTIDADE")));
    item.set(QStringLiteral("qBCProd_COFINS"), fmt::quantidade(v(r, "QUANTIDADE")));
}

// Builds one list with the cattle items first and the material items after them, each group in key
// order. Values that hold for the whole note are read once, before the loops.
QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    // Null or 0 gives false, and the ICMS base of each item is then written as 0.
    const bool icmsNota = s.scalar(QStringLiteral("SELECT KARVO_FIS.VALOR_ICMS(:n) FROM DUAL"), nota(seq)).toDouble() !=
                          0;
    // MAX reduces the note's tax rows to a single CFOP, which all cattle items share: rows with
    // 5201 and 5202 give 5202. Material items use their own.
    const QString cfopNota = fmt::inteiro(
        s.scalar(QStringLiteral("SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM "
                                "KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                 nota(seq)));
    QList<LinhaNFe> out;
    // Items reach the note through the entry notes linked to its return record, so those of
    // several returned entry notes come out in one list.
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, I.BASE_CALCULO_PIS VBCPIS, I.ALIQUOTA_PIS PPIS, I.VALOR_PIS VPIS, I.BASE_CALCULO_COFINS VBCCOFINS, "
                 "I.ALIQUOTA_COFINS PCOFINS, I.VALOR_COFINS VCOFINS, D.CODIGO_NATUREZA_OPERACAO NATUREZA_DEVOLUCAO FROM KARVO_PEC.ITEM_NOTA_DEVOLUCAO I "
                 "JOIN KARVO_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = "
                 "I.ID_ENTRADA_NOTA_DEVOLUCAO JOIN KARVO_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_DEVOLUCAO = "
                 "E.SEQUENCIAL_NOTA_DEVOLUCAO WHERE D.SEQUENCIAL_NOTA_SAIDA = :n ORDER BY I.ID_ITEM_NOTA_DEVOLUCAO"),
             nota(seq))) {
        LinhaNFe& item = consulta::novoItem(out);
        // The product code is built from the return record's nature, padded to four digits, so 202
        // gives "CFOP0202". The item's CFOP is cfopNota, a separate value. The total is the stored
        // VALOR_TOTAL and is not recomputed.
        consulta::produto(item,
                          QStringLiteral("CFOP") +
                              fmt::inteiro(v(r, "NATUREZA_DEVOLUCAO")).trimmed().rightJustified(4, QLatin1Char('0')),
                          fmt::semQuebras(t(r, "DESCRICAO")), QString(), cfopNota, t(r, "CODIGO_UNIDADE_MEDIDA"),
                          v(r, "QUANTIDADE"), v(r, "QUANTIDADE"), v(r, "VALOR_UNITARIO"), v(r, "VALOR_TOTAL"));
        tributos(item, r, icmsNota, recupera);
    }
    // Material is an inner join because the name printed on the item comes from it; an item whose
    // material is not registered is left out.
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, I.BASE_CALCULO_PIS VBCPIS, I.ALIQUOTA_PIS PPIS, I.VALOR_PIS VPIS, I.BASE_CALCULO_COFINS VBCCOFINS, "
                 "I.ALIQUOTA_COFINS PCOFINS, I.VALOR_COFINS VCOFINS, M.NOME FROM KARVO_MAT.ITEM_NOTA_DEVOLUCAO I JOIN KARVO_MAT.MATERIAL M ON "
                 "M.CODIGO_MATERIAL = I.CODIGO_MATERIAL JOIN KARVO_MAT.ENTRADA_NOTA_DEVOLUCAO E ON "
                 "E.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO JOIN KARVO_MAT.NOTA_DEVOLUCAO D ON "
                 "D.SEQUENCIAL_NOTA_DEVOLUCAO = E.SEQUENCIAL_NOTA_DEVOLUCAO WHERE D.SEQUENCIAL_NOTA_SAIDA = :n "
                 "ORDER BY I.ID_ITEM_NOTA_DEVOLUCAO"),
             nota(seq))) {
        LinhaNFe& item = consulta::novoItem(out);
        // Unlike the cattle items, the total is computed here and rounded to cents: 3 at 0.335 is
        // 1.005 and gives 1.01. The 1e-7 keeps such half cents from rounding down when the binary
        // product falls slightly below them.
        const double total =
            std::round(v(r, "QUANTIDADE").toDouble() * v(r, "VALOR_UNITARIO").toDouble() * 100.0 + 1e-7) / 100.0;
        consulta::produto(item, fmt::inteiro(v(r, "CODIGO_MATERIAL")), fmt::semQuebras(t(r, "NOME")).left(120),
                          QString(), fmt::inteiro(v(r, "CODIGO_NATUREZA_OPERACAO")), t(r, "CODIGO_UNIDADE_DIGITADA"),
                          v(r, "QUANTIDADE"), v(r, "QUANTIDADE"), v(r, "VALOR_UNITARIO"), total);
        tributos(item, r, icmsNota, recupera);
    }
    return out;
}

// The entry notes the return record returns.
QList<LinhaNFe> referenciadas(hostdb::Session& s, const LinhaNFe& h) {
    // Gives one reference per entry note linked to the return, in link order. CHAVE is null when
    // the entry note has no NOTA_FISCAL row; date, series and number come from the entry note
    // itself. UF and CNPJ belong to the company issuing the return, not to the supplier.
    QList<LinhaNFe> out;
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT (SELECT MAX(F.CHAVE_ACESSO_NFE) FROM KARVO_NFE.NOTA_FISCAL F WHERE F.SEQUENCIAL_NOTA = "
                 "R.SEQUENCIAL_NOTA_ENTRADA) CHAVE, M.UF, R.DATA_EMISSAO, R.SERIE, R.NOTA_ENTRADA NUMERO, M.CGC CNPJ "
                 "FROM KARVO_MAT.NOTA_DEVOLUCAO D JOIN KARVO_MAT.ENTRADA_NOTA_DEVOLUCAO E ON "
                 "E.SEQUENCIAL_NOTA_DEVOLUCAO = D.SEQUENCIAL_NOTA_DEVOLUCAO JOIN KARVO_MAT.NOTA_ENTRADA R ON "
                 "R.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA JOIN KARVO_MAT.NOTA_SAIDA N ON "
                 "N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA JOIN KARVO_FIS.EMPRESA M ON "
                 "M.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE D.SEQUENCIAL_NOTA_SAIDA = :n "
                 "ORDER BY E.ID_ENTRADA_NOTA_DEVOLUCAO"),
             nota(h[QStringLiteral("SEQUENCIAL")])))
        out << saida::referencia(s, r, QStringLiteral("D"), false);
    return out;
}

// Adds the group rule observations only, without the tax rows kind A lists. It relies on the
// category and DESTINATARIO_UF set by cabecalhos, and the subquery must return product keys and
// keep the bind name :n.
QString extras(hostdb::Session& s, const LinhaNFe& h) {
    return saida::extrasGrupoIcms(
        s, h[QStringLiteral("SEQUENCIAL")], h[QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")],
        h[QStringLiteral("DESTINATARIO_UF")],
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :n"));
}

}  // namespace

// The order of the four functions must match ConsultasTipo, since they are bound by position.
const ConsultasTipo consultas{cabecalhos, itens, referenciadas, extras};

}  // namespace nfe::de
