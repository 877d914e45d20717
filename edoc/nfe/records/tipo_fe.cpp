// Kind "FE": the entry note of a cattle purchase, the producer invoice of the
// settlement it is linked to.
#include "edoc/nfe/records/consulta_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::fe {
namespace {

using consulta::initcap;
using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


// 0 when the lines add up to 0 days, 2 without lines, 1 otherwise.
QString indicador(const QVariantMap& r) {
    // The line count has to be tested first, because the queries turn an empty sum into 0 days.
    // Without this test, a payment with no lines would look the same as one whose lines are all
    // due at 0 days.
    if (r.value(QStringLiteral("LINHAS")).toInt() == 0) return QStringLiteral("2");
    return r.value(QStringLiteral("DIAS")).toDouble() == 0 ? QStringLiteral("0") : QStringLiteral("1");
}


// The settlement linked to the note by the posting.
std::optional<QVariantMap> acertoDaNota(hostdb::Session& s, const QVariant& seq) {
    // MIN picks one settlement when several are linked to the note. With no link of type 'F' the
    // subquery yields null, the equality matches nothing and the result is empty. cabecalhos and
    // itens both come through here, so they work on the same settlement.
    return linha(
        s,
        QStringLiteral("SELECT A.* FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = (SELECT MIN(L.ID_ACERTO) FROM "
                       "KARVO_PEC.ACERTO_NOTA_FISCAL L WHERE L.SEQUENCIAL_NOTA_ENTRADA = :n AND L.TIPO_NOTA = 'F')"),
        nota(seq));
}

// Collects candidate pairs of payment indicator and carrier in two parallel lists, then accepts
// them if they all agree. A settlement gives one pair for each distinct carrier of the order's
// cattle receipts; a note without settlement gives exactly one pair from its own columns. The two
// lists must grow together, since the comparison uses the same index for both.
void pagamentoETransporte(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n,
                          const std::optional<QVariantMap>& acerto) {
    QStringList indicadores;
    QList<QVariant> transportadoras;
    if (acerto) {
        // An aggregate without GROUP BY returns one row even when there are no payments, which is
        // why the result is dereferenced without a test. The same holds for the instalment query
        // in the other branch.
        const auto linhasPgto = linha(
            s,
            QStringLiteral("SELECT COUNT(*) LINHAS, NVL(SUM(F.DIAS), 0) DIAS FROM "
                           "KARVO_PEC.ACERTO_FORMA_PAGAMENTO A JOIN KARVO_MAT.FORMA_PAGAMENTO F ON "
                           "F.CODIGO_FORMA_PAGAMENTO = A.CODIGO_FORMA_PAGAMENTO WHERE A.ID_ACERTO = :a"),
            {{QStringLiteral("a"), v(*acerto, "ID_ACERTO")}});
        // The indicator is the same on every pass, so in this branch a disagreement can come from
        // the carriers alone. An order without receipts leaves both lists empty.
        for (const QVariantMap& r :
             linhas(s,
                    QStringLiteral("SELECT DISTINCT SEQUENCIAL_TRANSPORTADORA FROM KARVO_PEC.RECEBIMENTO_GADO "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :o"),
                    {{QStringLiteral("o"), v(*acerto, "ID_ORDEM_COMPRA_GADO")}})) {
            indicadores << indicador(*linhasPgto);
            transportadoras << r.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        }
    } else {
        const auto parcelas = linha(
            s,
            QStringLiteral("SELECT COUNT(*) LINHAS, NVL(SUM(QUANTIDADE_DIAS), 0) DIAS FROM "
                           "KARVO_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :c"),
            {{QStringLiteral("c"), v(n, "SEQUENCIAL_CONDICAO_PAGAMENTO")}});
        indicadores << indicador(*parcelas);
        transportadoras << v(n, "SEQUENCIAL_TRANSPORTADORA");
    }
    // Empty lists must start as "not agreed", because the lines below read element 0 once this is
    // true. With carriers 7 and 9 the pairs disagree, so indPag becomes "2" and no carrier is
    // written; with carrier 7 alone, the computed indicator and that carrier are used.
    bool concordam = !indicadores.isEmpty();
    for (qsizetype i = 1; i < indicadores.size() && concordam; ++i)
        concordam = indicadores[i] == indicadores[0] && transportadoras[i].toString() == transportadoras[0].toString();
    h.set(QStringLiteral("indPag"), concordam ? indicadores[0] : QStringLiteral("2"));
    // A single null carrier counts as agreement for indPag but still has to go to the branch
    // without carrier.
    if (concordam && !transportadoras[0].isNull())
        consulta::transportadora(s, h, transportadoras[0], true);
    else
        consulta::semTransportadora(h);
    // Anything other than "C", a blank included, becomes "1".
    h.set(QStringLiteral("modFrete"), t(n, "TIPO_FRETE") == u"C" ? QStringLiteral("0") : QStringLiteral("1"));
}

// Writes the seller as recipient of the entry note. Name and phone come first from the entity, the
// tax number first from the rancher row, and the address from the rural property, or from the
// entity for a foreign note. Both prop and pec may be empty, so each use needs its test or a
// fallback.
void destinatario(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const std::optional<QVariantMap>& prop,
                  const std::optional<QVariantMap>& pec) {
    h.set(QStringLiteral("xNomedest"), fmt::branco(t(n, "ENT_NOME")));
    QVariant ie;
    // With a property, its producer registration is completed under the fixed type 'P', and the
    // state falls back to the entity's when the property has no known city. Without one, the
    // entity's own registration, state and type are used.
    if (!prop)
        ie = s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, :p) FROM DUAL"),
                      {{QStringLiteral("i"), v(n, "RG_INSCRICAO")},
                       {QStringLiteral("u"), v(n, "ENT_UF")},
                       {QStringLiteral("p"), v(n, "TIPO_ENTIDADE")}});
    else
        ie = s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, 'P') FROM DUAL"),
                      {{QStringLiteral("i"), v(*prop, "INSCRICAO_PRODUTOR")},
                       {QStringLiteral("u"), ou(t(*prop, "CID_UF"), t(n, "ENT_UF"))}});
    h.set(QStringLiteral("IEdest"), fmt::branco(ie));
    h.set(QStringLiteral("ISUF"), QStringLiteral(" "));
    // The flag is false when there is no rancher row. It steers three things below: the document
    // tag, which number is tried first and the length it is padded to.
    const bool possuiCnpj = pec && v(*pec, "POSSUI_CNPJ").toInt() == 1;
    h.set(QStringLiteral("TAG_E02_03"),
          possuiCnpj || t(n, "FORN_TIPO") == u"J" ? QStringLiteral("02") : QStringLiteral("03"));
    // Tries three sources in turn: the rancher's CNPJ if the flag is set, the rancher's CPF_CNPJ,
    // then the entity's. Emptiness is judged after reducing to digits, so a value holding nothing
    // but punctuation also gives way to the next source.
    QString numero;
    if (pec && possuiCnpj) numero = fmt::digitos(t(*pec, "CNPJ"));
    if (numero.isEmpty() && pec) numero = fmt::digitos(t(*pec, "CPF_CNPJ"));
    if (numero.isEmpty()) numero = fmt::digitos(t(n, "ENT_CPF_CNPJ"));
    // Padding restores leading zeros lost in storage: 9 digits become 11 with two zeros in front.
    // A longer number is not cut. With no digits at all a space is written, since padding would
    // produce a number made of zeros.
    const int tamanho = possuiCnpj || t(n, "TIPO_ENTIDADE") == u"J" ? 14 : 11;
    h.set(QStringLiteral("CNPJdest"),
          numero.isEmpty() ? QStringLiteral(" ") : numero.rightJustified(tamanho, QLatin1Char('0')));
    h.set(QStringLiteral("xCpldest"), QStringLiteral(" "));
    // The state on the note itself, not the entity's, decides whether the address is foreign.
    if (t(n, "NOTA_UF") == u"EX") {
        const auto pais = linha(s, QStringLiteral("SELECT CODIGO_BACEN, NOME FROM KARVO_FIS.PAIS WHERE ID_PAIS = :p"),
                                {{QStringLiteral("p"), v(n, "ID_PAIS")}});
        h.set(QStringLiteral("xLgrdest"), fmt::branco(t(n, "ENT_ENDERECO")));
        h.set(QStringLiteral("nrodest"), ou(t(n, "ENT_NUMERO"), QStringLiteral("SN")));
        h.set(QStringLiteral("xBairrodest"), fmt::branco(t(n, "ENT_BAIRRO")));
        h.set(QStringLiteral("cMundest"), QStringLiteral("9999999"));
        h.set(QStringLiteral("xMundest"), QStringLiteral("EXTERIOR"));
        h.set(QStringLiteral("UFdest"), fmt::branco(t(n, "ENT_UF")));
        h.set(QStringLiteral("CEPdest"), fmt::cep(v(n, "ENT_CEP")));
        // An unknown country leaves code and name blank instead of stopping the note.
        h.set(QStringLiteral("cPaisdest"), pais ? fmt::branco(v(*pais, "CODIGO_BACEN")) : QStringLiteral(" "));
        h.set(QStringLiteral("xPaisdest"), pais ? fmt::branco(t(*pais, "NOME").toUpper()) : QStringLiteral(" "));
    } else {
        // An empty map stands in for a missing property, so the lookups below simply find nothing.
        // District, city name, state and postal code then fall back to the entity; street and
        // municipality code have no fallback and stay blank, and the number becomes "SN".
        const QVariantMap p = prop ? *prop : QVariantMap();
        h.set(QStringLiteral("xLgrdest"), fmt::branco(t(p, "ENDERECO")));
        h.set(QStringLiteral("nrodest"), ou(t(p, "NUMERO"), QStringLiteral("SN")));
        h.set(QStringLiteral("xBairrodest"), fmt::branco(ou(t(p, "BAIRRO"), t(n, "ENT_BAIRRO"))));
        h.set(QStringLiteral("cMundest"), fmt::branco(t(p, "CID_IBGE")));
        h.set(QStringLiteral("xMundest"), fmt::branco(initcap(ou(t(p, "CID_NOME"), t(n, "ENT_CIDADE")))));
        h.set(QStringLiteral("UFdest"), fmt::branco(ou(t(p, "CID_UF"), t(n, "ENT_UF"))));
        h.set(QStringLiteral("CEPdest"), fmt::cep(ou(t(p, "CEP"), t(n, "ENT_CEP"))));
        h.set(QStringLiteral("cPaisdest"), QStringLiteral("1058"));
        h.set(QStringLiteral("xPaisdest"), QStringLiteral("BRASIL"));
    }
    // The order is the reverse of the domestic address: the entity's phone wins and the property's
    // is the fallback.
    h.set(QStringLiteral("fonedest"), fmt::telefone(ou(t(n, "ENT_FONE"), prop ? t(*prop, "FONE") : QString())));
}

// Writes the vehicle, the volumes and the weights. It returns early when the company hides
// weights, so any field that must appear on every note has to be set before that point.
void volumes(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
             const std::optional<QVariantMap>& acerto) {
    const QVariant seq = v(n, "SEQ");
    // Takes the first weighing of the order, by id, that has a plate. Plate and state then come
    // from the same row: if the weighing has no state the field stays blank and is not filled from
    // the note, which could describe another vehicle.
    std::optional<QVariantMap> pesagem;
    if (acerto)
        pesagem = linha(
            s,
            QStringLiteral("SELECT PLACA_CAMINHAO, UF_PLACA FROM KARVO_PEC.PESAGEM_GADO WHERE ID_PESAGEM_GADO = "
                           "(SELECT MIN(ID_PESAGEM_GADO) FROM KARVO_PEC.PESAGEM_GADO WHERE ID_ORDEM_COMPRA_GADO = :o "
                           "AND PLACA_CAMINHAO IS NOT NULL)"),
            {{QStringLiteral("o"), v(*acerto, "ID_ORDEM_COMPRA_GADO")}});
    h.set(QStringLiteral("placa"), fmt::placa(pesagem ? v(*pesagem, "PLACA_CAMINHAO") : v(n, "PLACA_VEICULO")));
    h.set(QStringLiteral("UF_placa"), fmt::branco(pesagem ? v(*pesagem, "UF_PLACA") : v(n, "UF_PLACA")));
    h.set(QStringLiteral("RNTC"), QStringLiteral(" "));
    // Selecting the three subqueries from DUAL guarantees one row, so the dereference below holds
    // even for a note without items.
    const auto q = linha(
        s,
        QStringLiteral("SELECT (SELECT SUM(QUANTIDADE) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = :n) ESPECIES, (SELECT SUM(QUANTIDADE) FROM "
                       "KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n) DESCRITOS, "
                       "(SELECT MAX(G.DESCRICAO) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I JOIN KARVO_PEC.ESPECIE_GADO "
                       "E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO JOIN KARVO_PEC.GRUPO_ESPECIE G ON "
                       "G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n) GRUPO FROM DUAL"),
        nota(seq));
    // The described items count only when there is no species quantity at all; the two are never
    // added. With 40 head in species lines and 5 in described lines, qVol is 40.
    const QVariant qVol = v(*q, "ESPECIES").isNull() ? v(*q, "DESCRITOS") : v(*q, "ESPECIES");
    h.set(QStringLiteral("qVol"), fmt::inteiro(qVol));
    h.set(QStringLiteral("esp"), fmt::branco(v(*q, "GRUPO")));
    h.set(QStringLiteral("marca"), QStringLiteral(" "));
    h.set(QStringLiteral("nVol"), QStringLiteral(" "));
    // A company without this parameter shows the weights, because the default is 1. Hidden weights
    // are written as spaces, not left unset.
    if (e.parametros.value(QStringLiteral("EXIBE_PESO_NFE_ENTRADA"), 1).toInt() == 0) {
        h.set(QStringLiteral("pesoL"), QStringLiteral(" "));
        h.set(QStringLiteral("pesoB"), QStringLiteral(" "));
        return;
    }
    // The weights on the note are the starting point and are replaced when the settlement's order
    // has weighings.
    QVariant liquido = v(n, "PESO_LIQUIDO"), bruto = v(n, "PESO_BRUTO");
    if (acerto) {
        // Net weight is entry minus exit, with a missing exit taken as 0. Entries of 30000 and
        // 28000 with a single exit of 12000 give a gross of 58000 and a net of 46000.
        const auto p = linha(
            s,
            QStringLiteral("SELECT COUNT(*) PESAGENS, SUM(PESO_ENTRADA - NVL(PESO_SAIDA, 0)) LIQUIDO, "
                           "SUM(PESO_ENTRADA) BRUTO FROM KARVO_PEC.PESAGEM_GADO WHERE ID_ORDEM_COMPRA_GADO = :o"),
            {{QStringLiteral("o"), v(*acerto, "ID_ORDEM_COMPRA_GADO")}});
        // The count is needed because the sums over no weighings are null; without this test they
        // would wipe out the weights typed on the note.
        if (p->value(QStringLiteral("PESAGENS")).toInt() > 0) {
            liquido = v(*p, "LIQUIDO");
            bruto = v(*p, "BRUTO");
        }
    }
    const QVariant casasPeso = e.parametros.value(QStringLiteral("CASA_DECIMAL_PESO_NFE"));
    // Null is tested explicitly because it would convert to 0 decimals; an unset parameter means
    // 3.
    const int c = casasPeso.isNull() ? 3 : casasPeso.toInt();
    auto peso = [c](const QVariant& x) {
        if (x.isNull()) return QStringLiteral(" ");
        // Formats to the configured places first and to 3 afterwards, so the parameter limits the
        // precision while the field keeps its three places.
        return fmt::casas(fmt::casas(x, c), 3);
    };
    h.set(QStringLiteral("pesoL"), peso(liquido));
    h.set(QStringLiteral("pesoB"), peso(bruto));
}

// "NFP n. ..." of the producer notes of the order, property and rancher, each
// taken with each settlement link of the order's lots.
QString textoNfp(hostdb::Session& s, const QVariantMap& n, const QVariantMap& acerto) {
    // COMBINACOES counts joined rows, not notes: one producer note whose order has two settlement
    // links counts as 2. The wording chosen below depends on this count.
    const auto r = linha(
        s,
        QStringLiteral("SELECT COUNT(*) COMBINACOES, MIN(P.NUMERO_NOTA) MENOR, MAX(P.NUMERO_NOTA) MAIOR, "
                       "MAX(P.DATA_EMISSAO) EMISSAO, MIN(L.INTEGRAL) INTEGRAL FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR P "
                       "JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = P.ID_ORDEM_COMPRA_GADO "
                       "JOIN KARVO_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
                       "WHERE P.ID_ORDEM_COMPRA_GADO = :o AND P.ID_PROPRIEDADE_RURAL = :p AND P.ID_ENTIDADE = :e"),
        {{QStringLiteral("o"), v(acerto, "ID_ORDEM_COMPRA_GADO")},
         {QStringLiteral("p"), v(n, "ID_PROPRIEDADE_RURAL")},
         {QStringLiteral("e"), v(n, "ID_ENTIDADE")}});
    const int combinacoes = r->value(QStringLiteral("COMBINACOES")).toInt();
    // No combinations means no text at all. The row itself exists in any case, since the query is
    // a plain aggregate.
    if (combinacoes == 0) return {};
    const QString menor = fmt::inteiro(v(*r, "MENOR")), maior = fmt::inteiro(v(*r, "MAIOR"));
    QString out = QStringLiteral("NFP n. ") + menor;
    // Shows the lowest and the highest number, joined by " e " for exactly two combinations and by
    // " a " as a range otherwise. Notes 101 and 102 in two rows read "101 e 102"; 101 to 105 in
    // three rows read "101 a 105". When both ends are equal the number appears once.
    if (maior != menor) out += (combinacoes == 2 ? QStringLiteral(" e ") : QStringLiteral(" a ")) + maior;
    // The date is the latest issue date among the notes, not necessarily that of the number
    // printed before it.
    out += QStringLiteral(" de ") + v(*r, "EMISSAO").toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Applies to a single combination alone. A null INTEGRAL converts to 0 and so also counts as
    // partial.
    if (combinacoes == 1 && r->value(QStringLiteral("INTEGRAL")).toInt() == 0)
        out += QStringLiteral(" ENTRADA PARCIAL");
    return out + QStringLiteral("; ");
}

// Writes two fields: infAdFisco from the note's observations, and infCpl from amounts that are
// mentioned when positive, the producer notes and the additional observations.
void informacoes(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const std::optional<QVariantMap>& acerto,
                 const std::optional<QVariantMap>& pec, const std::optional<QVariantMap>& pecParams) {
    // The order matters: the breaks are dealt with before the cut to 255 characters, so the limit
    // applies to the final text, and trimming comes last to remove a space left at the cut.
    const QString obs = fmt::semQuebras(t(n, "OBSERVACOES")).left(255).trimmed();
    h.set(QStringLiteral("infAdFisco"), fmt::branco(obs));
    QString inf;
    if (fmt::positivo(v(n, "DESCONTOS")))
        inf += QStringLiteral("Desconto: ") + fmt::moeda(v(n, "DESCONTOS")) + QStringLiteral(". ");
    // Needs a settlement, a rancher marked for it and a positive amount. The label and the rate
    // come from the company's cattle parameters; without that row they are left empty and the
    // amount is still printed.
    if (acerto && pec && v(*pec, "DESTACA_FUNRURAL").toInt() == 1 && fmt::positivo(v(*acerto, "VALOR_FUNRURAL")))
        inf += (pecParams ? t(*pecParams, "DESCRICAO_FUNRURAL") : QString()) + QLatin1Char(' ') +
               (pecParams ? fmt::moeda(v(*pecParams, "FUNRURAL_PESSOA_FISICA")) : QString()) + QStringLiteral("% : ") +
               fmt::moeda(v(*acerto, "VALOR_FUNRURAL")) + QStringLiteral(". ");
    if (fmt::positivo(v(n, "ICMS_REC_ORIGEM")))
        inf += QStringLiteral("ICMS rec. na origem: ") + fmt::moeda(v(n, "ICMS_REC_ORIGEM")) + QStringLiteral(". ");
    if (acerto && fmt::positivo(v(*acerto, "VALOR_ADIANTAMENTO")))
        inf += QStringLiteral("Adiantamento: ") + fmt::moeda(v(*acerto, "VALOR_ADIANTAMENTO")) + QStringLiteral(". ");
    // Pairs a label with the tax type code it sums. Only the first entry spells out std::pair; the
    // element type of the list is deduced from it and the short braces rely on that, so the first
    // entry must stay typed.
    for (const auto& [rotulo, tipo] : {std::pair{"IRRF: ", 5}, {"INSS: ", 6}, {"CSLL: ", 11}}) {
        // The sum is null when the note has no row of this tax type, and such a tax is left out of
        // the text.
        const QVariant soma = s.scalar(
            QStringLiteral("SELECT SUM(IMPOSTO_CREDITADO) FROM KARVO_MAT.TRIBUTACAO_ENTRADA "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = :t"),
            {{QStringLiteral("n"), v(n, "SEQ")}, {QStringLiteral("t"), tipo}});
        if (fmt::positivo(soma)) inf += QLatin1String(rotulo) + fmt::moeda(soma) + QStringLiteral(". ");
    }
    if (acerto) inf += textoNfp(s, n, *acerto);
    if (!t(n, "OBSERVACOES_ADICIONAIS").isEmpty()) inf += t(n, "OBSERVACOES_ADICIONAIS") + QStringLiteral(". ");
    h.set(QStringLiteral("infCpl"), fmt::branco(fmt::semQuebras(inf)));
}

// Builds one header for each note listed in CLAUSULA_IN with CHAVE = 1. Supplier and entity are
// inner joins, so a note lacking either does not appear. Unlike the joins, the lookups inside the
// callback are optional and leave the note in place when they find nothing. The callback never
// returns an empty result, so no note is skipped there.
QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA SEQ, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO, "
            "N.DATA_ENTRADA, N.UF NOTA_UF, N.TOTAL_PRODUTOS, N.DESCONTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, "
            "N.VALOR_IPI, N.FRETE, N.TIPO_FRETE, N.OBSERVACOES, N.OBSERVACOES_ADICIONAIS, N.ICMS_REC_ORIGEM, "
            "N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO, N.UF_PLACA, N.PESO_LIQUIDO, N.PESO_BRUTO, "
            "N.SEQUENCIAL_CONDICAO_PAGAMENTO, N.ID_PROPRIEDADE_RURAL, F.TIPO_PESSOA FORN_TIPO, E.ID_ENTIDADE, "
            "E.NOME ENT_NOME, E.TIPO_ENTIDADE, E.CPF_CNPJ ENT_CPF_CNPJ, E.RG_INSCRICAO, E.UF ENT_UF, "
            "E.ENDERECO ENT_ENDERECO, E.NUMERO ENT_NUMERO, E.BAIRRO ENT_BAIRRO, E.CIDADE ENT_CIDADE, "
            "E.CEP ENT_CEP, E.FONE ENT_FONE, E.ID_PAIS FROM KARVO.CLAUSULA_IN C "
            "JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = C.NUMERO "
            "JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
            "WHERE C.CHAVE = 1 ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            const QVariant seq = v(n, "SEQ");
            // The settlement, rancher, parameters and property are read once here and handed to
            // the steps below, so that these agree on the same rows.
            const auto acerto = acertoDaNota(s, seq);
            const auto pec = linha(s, QStringLiteral("SELECT * FROM KARVO_PEC.PECUARISTA WHERE ID_ENTIDADE = :e"),
                                   {{QStringLiteral("e"), v(n, "ID_ENTIDADE")}});
            const auto pecParams = linha(s,
                                         QStringLiteral("SELECT * FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                                         {{QStringLiteral("e"), v(n, "CODIGO_EMPRESA")}});
            // The city is reached through the property's postal code. A code missing from the CEP
            // table still gives the property row, with null CID_ columns, and destinatario then
            // falls back to the entity where it can.
            const auto prop = linha(
                s,
                QStringLiteral("SELECT P.*, C.NOME CID_NOME, C.UF CID_UF, C.CODIGO_MUNICIPIO_IBGE CID_IBGE "
                               "FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KARVO_FIN.CEP Z ON Z.CEP = P.CEP "
                               "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = Z.CODIGO_CIDADE "
                               "WHERE P.ID_PROPRIEDADE_RURAL = :p"),
                {{QStringLiteral("p"), v(n, "ID_PROPRIEDADE_RURAL")}});
            LinhaNFe h;
            consulta::identificacao(s, h, e, seq, QStringLiteral("EG"), v(n, "NOTA_ENTRADA"), v(n, "SERIE"),
                                    v(n, "DATA_EMISSAO"), v(n, "DATA_ENTRADA"), QStringLiteral("0"));
            h.set(QStringLiteral("CODIGO_EMPRESA"), t(n, "CODIGO_EMPRESA"));
            // These keys are set only when there is a settlement, never as blanks: extras asks
            // whether ID_ACERTO is present to decide if the settlement texts apply.
            if (acerto) {
                h.set(QStringLiteral("ID_ACERTO"), t(*acerto, "ID_ACERTO"));
                h.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), t(*acerto, "ID_ORDEM_COMPRA_GADO"));
            }
            // Stored so that itens and extras can restrict the producer notes to this property
            // without reading the note again.
            h.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), t(n, "ID_PROPRIEDADE_RURAL"));
            // MAX over the joined text picks one operation when the note has several, by text
            // order. When the code has no name, Oracle joins the null as empty text, leaving the
            // code and a trailing space, hence the trim.
            h.set(QStringLiteral("natOp"),
                  fmt::branco(
                      s.scalar(QStringLiteral(
                                   "SELECT MAX(TRUNC(T.CODIGO_NATUREZA_OPERACAO) || ' ' || O.NOME) FROM "
                                   "KARVO_MAT.TRIBUTACAO_ENTRADA T LEFT JOIN KARVO_MAT.NATUREZA_OPERACAO O ON "
                                   "O.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO AND O.OPERACAO = 'E' "
                                   "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :n AND T.CODIGO_NATUREZA_OPERACAO IS NOT NULL"),
                               nota(seq))
                          .toString()
                          .trimmed()));
            consulta::emitente(s, h, e, false);
            destinatario(s, h, n, prop, pec);
            consulta::totaisEntrada(s, h, n, e, false);
            pagamentoETransporte(s, h, n, acerto);
            volumes(s, h, n, e, acerto);
            informacoes(s, h, n, acerto, pec, pecParams);
            return h;
        });
}

// The tax columns an FE species or described item takes from its row.
void tributos(LinhaNFe& item, const QVariantMap& r, bool baseNota, bool recupera, bool descrito) {
    // Both item queries feed this function, so their aliases are a contract: CST_ICMS, BASE_ICMS,
    // REDUCAO, QTDE and the rest must exist in each under the same name, even where one of them
    // has just a NULL to offer.
    consulta::situacoes(item, v(r, "CST_ICMS"), v(r, "CST_IPI"), v(r, "CST_PIS"), v(r, "CST_COFINS"), recupera);
    item.set(QStringLiteral("modBC"), QStringLiteral("3"));
    // The base is dropped when the note as a whole has none, and a null base is written as 0. The
    // tax below uses this same value, so base and tax go to zero together.
    const QVariant base = baseNota ? v(r, "BASE_ICMS") : QVariant(0);
    item.set(QStringLiteral("vBC"), fmt::valor(base.isNull() ? QVariant(0) : base));
    item.set(QStringLiteral("pICMS"), fmt::taxa(v(r, "ALIQUOTA_ICMS")));
    // Base times percentage is already the tax in cents, so it is rounded there and divided by
    // 100: 1000.50 at 7% gives 7003.5, rounded to 7004, which is 70.04.
    const double vIcms = std::round(base.toDouble() * v(r, "ALIQUOTA_ICMS").toDouble()) / 100.0;
    // A missing rate passes on a null amount, which keeps "no rate" distinct from a computed zero.
    item.set(QStringLiteral("vICMS"), fmt::valor(v(r, "ALIQUOTA_ICMS").isNull() ? QVariant() : QVariant(vIcms)));
    // The substitution fields are blanked for all entry items; the rows carry no source for them.
    for (const char* c : {"modBCST", "pMVast", "vBCST", "pICMSST", "vICMSST", "pRedBCST"})
        item.set(QLatin1String(c), QStringLiteral(" "));
    (void)descrito;
    const double reducao = v(r, "REDUCAO").toDouble();
    // A null reduction converts to 0, so both cases leave the field blank.
    item.set(QStringLiteral("pRedBC"), reducao == 0 ? QStringLiteral(" ") : fmt::taxa(reducao));
    item.set(QStringLiteral("vIPI"), fmt::valor(v(r, "VALOR_IPI")));
    item.set(QStringLiteral("vBCIPI"), fmt::valor(v(r, "BASE_IPI")));
    item.set(QStringLiteral("pIPI"), fmt::taxa(v(r, "ALIQUOTA_IPI")));
    item.set(QStringLiteral("vBC_PIS"), fmt::valor(v(r, "BASE_PIS")));
    item.set(QStringLiteral("pPIS"), fmt::taxa(v(r, "ALIQUOTA_PIS")));
    item.set(QStringLiteral("vPIS"), fmt::valor(v(r, "VALOR_PIS")));
    item.set(QStringLiteral("qBCProd"), fmt::quantidade(v(r, "QTDE")));
    item.set(QStringLiteral("vAliqProd"), fmt::quantidade(v(r, "VALOR_PIS")));
    item.set(QStringLiteral("vBC_COFINS"), fmt::valor(v(r, "BASE_COFINS")));
    item.set(QStringLiteral("pCOFINS"), fmt::taxa(v(r, "ALIQUOTA_COFINS")));
    item.set(QStringLiteral("vCOFINS"), fmt::valor(v(r, "VALOR_COFINS")));
    item.set(QStringLiteral("qBCProd_COFINS"), fmt::quantidade(v(r, "QTDE")));
    item.set(QStringLiteral("vAliqProd_COFINS"), fmt::quantidade(v(r, "VALOR_COFINS")));
}

// Adds lines from three sources in a fixed order: the species items, the described items, and one
// expense line for the ICMS paid at the origin. All of them share the same CFOP and go through
// produto and situacoes.
QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    const bool baseNota =
        s.scalar(QStringLiteral("SELECT KARVO_MAT.F_BASE_ICMS(:n) FROM DUAL"), nota(seq)).toDouble() != 0;
    // A single code serves the whole note: the highest one among its tax rows, even if the note
    // has several.
    const QString cfop = fmt::inteiro(
        s.scalar(QStringLiteral("SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM "
                                "KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                 nota(seq)));
    QList<LinhaNFe> out;
    // Each returned reference is valid until the next call, since adding to out may move the
    // earlier items.
    auto novo = [&out]() -> LinhaNFe& { return consulta::novoItem(out); };
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.ID_ESPECIE_GADO, E.DESCRICAO, C.CODIGO_CLASSIFICACAO, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE QTDE, "
                 "I.VALOR_UNITARIO, I.VALOR_TOTAL, NVL(I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS) CST_ICMS, "
                 "I.SITUACAO_TRIBUTARIA_IPI CST_IPI, I.SITUACAO_TRIBUTARIA_PIS CST_PIS, I.SITUACAO_TRIBUTARIA_COFINS CST_COFINS, "
                 "I.BASE_CALCULO_ICMS BASE_ICMS, I.ALIQUOTA_ICMS, I.REDUCAO_BASE_ICMS REDUCAO, I.VALOR_IPI_NFE VALOR_IPI, "
                 "I.BASE_CALCULO_IPI BASE_IPI, I.ALIQUOTA_IPI_NFE ALIQUOTA_IPI, I.BASE_CALCULO_PIS BASE_PIS, "
                 "I.ALIQUOTA_PERCENTUAL_PIS ALIQUOTA_PIS, I.VALOR_PIS_NFE VALOR_PIS, I.BASE_CALCULO_COFINS BASE_COFINS, "
                 "I.ALIQUOTA_PERCENTUAL_COFINS ALIQUOTA_COFINS, I.VALOR_COFINS_NFE VALOR_COFINS "
                 "FROM KARVO_PEC.ITEM_ESPECIE_NOTA I JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                 "LEFT JOIN KARVO_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE "
                 "LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = G.ID_CLASSIFICACAO_FISCAL "
                 "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY I.ID_ITEM_ESPECIE_NOTA"),
             nota(seq))) {
        LinhaNFe& item = novo();
        // The quantity is passed as both commercial and taxable quantity, and a species item
        // without a unit gets "CB".
        consulta::produto(item, fmt::inteiro(v(r, "ID_ESPECIE_GADO")), t(r, "DESCRICAO"),
                          consulta::ncm(v(r, "CODIGO_CLASSIFICACAO")), cfop,
                          ou(t(r, "CODIGO_UNIDADE_MEDIDA"), QStringLiteral("CB")), v(r, "QTDE"), v(r, "QTDE"),
                          v(r, "VALOR_UNITARIO"), v(r, "VALOR_TOTAL"));
        tributos(item, r, baseNota, recupera, false);
    }
    // A null or zero quantity is replaced by the weight: QUANTIDADE 0 with PESO 850 gives a QTDE
    // of 850. The ICMS base here is the line total, so the reduction is reported but not taken off
    // the base.
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.ID_ITEM_DESCRICAO_NOTA, I.DESCRICAO, C.CODIGO_CLASSIFICACAO, I.CODIGO_UNIDADE_MEDIDA, "
                 "DECODE(NVL(I.QUANTIDADE, 0), 0, I.PESO, I.QUANTIDADE) QTDE, I.VALOR_UNITARIO, I.VALOR_TOTAL_ITEM, "
                 "I.CODIGO_SITUACAO_TRIBUTARIA CST_ICMS, I.SITUACAO_TRIBUTARIA_IPI CST_IPI, I.SITUACAO_TRIBUTARIA_PIS CST_PIS, "
                 "I.SITUACAO_TRIBUTARIA_COFINS CST_COFINS, I.VALOR_TOTAL_ITEM BASE_ICMS, I.ALIQUOTA_ICMS, I.REDUCAO_ICMS REDUCAO, "
                 "I.VALOR_IPI, NULL BASE_IPI, NVL(I.ALIQUOTA_IPI_NFE, I.ALIQUOTA_IPI) ALIQUOTA_IPI, I.BASE_CALCULO_PIS BASE_PIS, "
                 "I.ALIQUOTA_PERCENTUAL_PIS ALIQUOTA_PIS, I.VALOR_PIS_NFE VALOR_PIS, I.BASE_CALCULO_COFINS BASE_COFINS, "
                 "I.ALIQUOTA_PERCENTUAL_COFINS ALIQUOTA_COFINS, I.VALOR_COFINS_NFE VALOR_COFINS "
                 "FROM KARVO_PEC.ITEM_DESCRICAO_NOTA I LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON "
                 "C.ID_CLASSIFICACAO_FISCAL = I.ID_CLASSIFICACAO_FISCAL WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n "
                 "ORDER BY I.ID_ITEM_DESCRICAO_NOTA"),
             nota(seq))) {
        LinhaNFe& item = novo();
        // The line's own id serves as product code, as these items have no species. The
        // description is cut to 120 characters.
        consulta::produto(item, fmt::inteiro(v(r, "ID_ITEM_DESCRICAO_NOTA")), t(r, "DESCRICAO").left(120),
                          consulta::ncm(v(r, "CODIGO_CLASSIFICACAO")), cfop, t(r, "CODIGO_UNIDADE_MEDIDA"),
                          v(r, "QTDE"), v(r, "QTDE"), v(r, "VALOR_UNITARIO"), v(r, "VALOR_TOTAL_ITEM"));
        tributos(item, r, baseNota, recupera, true);
    }
    // The ICMS paid at the origin, as an accessory expense of the note.
    const auto acerto = acertoDaNota(s, seq);
    // The settlement is looked up again because the header carries its ids but not its amounts. A
    // null or zero amount adds no line.
    if (acerto && fmt::positivo(v(*acerto, "ICMS_ORIGEM"))) {
        const QVariant icms = v(*acerto, "ICMS_ORIGEM");
        // Takes the highest rate among the producer notes of this order and property. With no such
        // notes it is null and the tax below comes out as 0.
        const QVariant aliquota = s.scalar(
            QStringLiteral("SELECT MAX(ALIQUOTA_ICMS) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE "
                           "ID_ORDEM_COMPRA_GADO = :o AND ID_PROPRIEDADE_RURAL = :p"),
            {{QStringLiteral("o"), v(*acerto, "ID_ORDEM_COMPRA_GADO")},
             {QStringLiteral("p"), h[QStringLiteral("ID_PROPRIEDADE_RURAL")]}});
        LinhaNFe& item = novo();
        // A quantity of 1 with the amount as both unit price and total makes the line worth
        // exactly the ICMS paid.
        consulta::produto(
            item,
            QStringLiteral("CFOP") +
                s.scalar(QStringLiteral("SELECT KARVO_MAT.F_NATUREZA_OPERACAO(:n) FROM DUAL"), nota(seq)).toString(),
            QStringLiteral("DESPESAS ACESSORIAS-ADICIONAL DE CUSTO"), QString(), cfop, QStringLiteral("UN"), 1, 1, icms,
            icms);
        consulta::situacoes(item, QStringLiteral("000"), QStringLiteral("002"), QStringLiteral("007"),
                            QStringLiteral("007"), recupera);
        item.set(QStringLiteral("TAG_N"), QStringLiteral("02"));
        item.set(QStringLiteral("modBC"), QStringLiteral("3"));
        item.set(QStringLiteral("vBC"), fmt::valor(icms));
        item.set(QStringLiteral("pICMS"), fmt::taxa(aliquota));
        // Same cent rounding as in tributos: an amount of 840 at 12% gives 10080 cents, or 100.80.
        item.set(QStringLiteral("vICMS"), fmt::valor(std::round(icms.toDouble() * aliquota.toDouble()) / 100.0));
        item.set(QStringLiteral("TAG_O07_O08"), QStringLiteral("08"));
        // This line does not pass through tributos, so the remaining fields that tributos sets are
        // blanked by hand. A field added there needs an entry here too, or this line will lack it.
        for (const char* c : {"modBCST",    "pMVast",  "pRedBCST", "vBCST",          "pICMSST",
                              "vICMSST",    "pRedBC",  "vIPI",     "vBCIPI",         "pIPI",
                              "vBC_PIS",    "pPIS",    "vPIS",     "qBCProd",        "vAliqProd",
                              "vBC_COFINS", "pCOFINS", "vCOFINS",  "qBCProd_COFINS", "vAliqProd_COFINS"})
            item.set(QLatin1String(c), QStringLiteral(" "));
    }
    return out;
}

// The group observations apply to every entry note; the producer note total and the instalments
// need a settlement and are appended after the early return.
QString extras(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    QString out;
    // The ICMS group rule of the company's cattle group for the note's return operation.
    for (const QVariantMap& r :
         linhas(s,
                QStringLiteral(
                    "SELECT DISTINCT G.OBSERVACAO FROM KARVO_VEN.ITEM_GRUPO_ICMS G JOIN KARVO_PEC.PARAMETROS P ON "
                    "P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS WHERE P.CODIGO_EMPRESA = :e AND "
                    "G.CODIGO_NATUREZA_OPERACAO = KARVO_MAT.NATUREZA_DEVOLUCAO(:n) AND G.OBSERVACAO IS NOT NULL"),
                {{QStringLiteral("e"), h[QStringLiteral("CODIGO_EMPRESA")]}, {QStringLiteral("n"), seq}}))
        out += t(r, "OBSERVACAO") + QStringLiteral("; ") + QLatin1Char(' ');
    // Tests for the key itself, not its value, matching the way cabecalhos sets it.
    if (!h.contem(QStringLiteral("ID_ACERTO"))) return out;
    const QVariant ordem = h[QStringLiteral("ID_ORDEM_COMPRA_GADO")];
    // EXISTS keeps a producer note from being summed more than once when several of its species
    // also appear on the entry note; a join would repeat its total for each match.
    const QVariant totalNfp = s.scalar(
        QStringLiteral(
            "SELECT SUM(P.VALOR_TOTAL) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR P WHERE P.ID_ORDEM_COMPRA_GADO = :o AND "
            "P.ID_PROPRIEDADE_RURAL = :p AND EXISTS (SELECT 1 FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I JOIN "
            "KARVO_PEC.ITEM_ESPECIE_NOTA E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO WHERE "
            "I.ID_NOTA_FISCAL_PRODUTOR = P.ID_NOTA_FISCAL_PRODUTOR AND E.SEQUENCIAL_NOTA_ENTRADA = :n)"),
        {{QStringLiteral("o"), ordem},
         {QStringLiteral("p"), h[QStringLiteral("ID_PROPRIEDADE_RURAL")]},
         {QStringLiteral("n"), seq}});
    // A null sum means that no producer note matched, and the text is omitted; a sum of zero is
    // still printed.
    if (!totalNfp.isNull()) out += QStringLiteral("Total NFP.: ") + fmt::moeda(totalNfp) + QLatin1Char(';');
    // Sorted by due date, with the id as tie-breaker so that instalments due on the same day keep
    // a stable order from one run to the next.
    const QList<QVariantMap> npr = linhas(
        s,
        QStringLiteral("SELECT VALOR, DATA FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a "
                       "ORDER BY DATA, ID_ACERTO_FORMA_PAGAMENTO"),
        {{QStringLiteral("a"), h[QStringLiteral("ID_ACERTO")]}});
    if (!npr.isEmpty()) {
        out += QStringLiteral(" Desdobramento da(s) NPR(s).:");
        for (const QVariantMap& r : npr)
            out += QStringLiteral(" Vlr.: ") + fmt::moeda(v(r, "VALOR")) + QStringLiteral(" Venc.: ") +
                   v(r, "DATA").toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';');
    }
    return out;
}

}  // namespace

// Positional, like the table of the other kind: headers, items, an empty slot that this kind does
// not supply, and the extra texts.
const ConsultasTipo consultas{cabecalhos, itens, nullptr, extras};

}  // namespace nfe::fe
