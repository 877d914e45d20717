// Kind "EC": the cooperative's entry note of the milk a member delivered,
// from the member's property and the receptions of the note.
#include "edoc/nfe/records/consulta_nfe.h"
#include "edoc/nfe/records/saida_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::ec {
namespace {

using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


// The member on the cooperative property: a company when the property has a
// CNPJ, whose number is then used.
void destinatario(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const QVariantMap& p,
                  const QVariantMap& cidade) {
    const bool juridica = !fmt::digitos(t(p, "CNPJ")).isEmpty() || t(n, "TIPO_ENTIDADE") == u"J";
    const QString numero = fmt::digitos(ou(t(p, "CNPJ"), t(n, "ENT_CPF_CNPJ")));
    const QString uf = ou(t(cidade, "UF"), t(n, "ENT_UF"));
    h.set(QStringLiteral("xNomedest"), fmt::branco(t(n, "ENT_NOME").left(60)));
    h.set(QStringLiteral("IEdest"),
          fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, :p) FROM DUAL"),
                               {{QStringLiteral("i"), ou(t(p, "INSCRICAO_ESTADUAL"), t(n, "RG_INSCRICAO"))},
                                {QStringLiteral("u"), uf},
                                {QStringLiteral("p"), juridica ? QStringLiteral("J") : QStringLiteral("P")}})));
    h.set(QStringLiteral("ISUF"), QStringLiteral(" "));
    h.set(QStringLiteral("TAG_E02_03"), juridica ? QStringLiteral("02") : QStringLiteral("03"));
    h.set(QStringLiteral("CNPJdest"),
          numero.isEmpty() ? QStringLiteral(" ") : numero.rightJustified(juridica ? 14 : 11, QLatin1Char('0')));
    const bool comEndereco = !t(p, "ENDERECO").isEmpty();
    h.set(QStringLiteral("xLgrdest"), fmt::branco(ou(t(p, "ENDERECO"), t(n, "ENT_ENDERECO"))));
    h.set(QStringLiteral("nrodest"), comEndereco ? QStringLiteral("SN") : ou(t(n, "ENT_NUMERO"), QStringLiteral("SN")));
    h.set(QStringLiteral("xCpldest"), QStringLiteral(" "));
    h.set(QStringLiteral("xBairrodest"), fmt::branco(ou(t(p, "BAIRRO"), t(n, "ENT_BAIRRO"))));
    h.set(QStringLiteral("cMundest"), fmt::branco(v(cidade, "CODIGO_MUNICIPIO_IBGE")));
    h.set(QStringLiteral("xMundest"), fmt::branco(consulta::initcap(ou(t(cidade, "NOME"), t(n, "ENT_CIDADE")))));
    h.set(QStringLiteral("UFdest"), fmt::branco(uf));
    h.set(QStringLiteral("CEPdest"), fmt::cep(ou(t(p, "CEP"), t(n, "ENT_CEP"))));
    h.set(QStringLiteral("cPaisdest"), QStringLiteral("1058"));
    h.set(QStringLiteral("xPaisdest"), QStringLiteral("BRASIL"));
    h.set(QStringLiteral("fonedest"), fmt::telefone(ou(t(p, "FONE"), t(n, "ENT_FONE"))));
}

QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA SEQ, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO, N.DATA_ENTRADA, "
            "N.TOTAL_PRODUTOS, N.DESCONTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, N.TIPO_FRETE, "
            "N.OBSERVACOES, N.OBSERVACOES_ADICIONAIS, N.SEQUENCIAL_TRANSPORTADORA, N.PESO_LIQUIDO, N.PESO_BRUTO, "
            "N.ESPECIE_VOLUMES, N.ID_PROPRIEDADE_RURAL, M.CODIGO MODELO, E.NOME ENT_NOME, E.TIPO_ENTIDADE, "
            "E.CPF_CNPJ ENT_CPF_CNPJ, E.RG_INSCRICAO, E.UF ENT_UF, E.ENDERECO ENT_ENDERECO, E.NUMERO ENT_NUMERO, "
            "E.BAIRRO ENT_BAIRRO, E.CIDADE ENT_CIDADE, E.CEP ENT_CEP, E.FONE ENT_FONE FROM KARVO.CLAUSULA_IN C "
            "JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = C.NUMERO "
            "JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA K ON K.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
            "LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = K.CODIGO_MODELO "
            "LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "LEFT JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
            "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(F.ID_ENTIDADE, L.ID_ENTIDADE) "
            "WHERE C.CHAVE = 1 ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            const auto prop = linha(
                s, QStringLiteral("SELECT * FROM KARVO_COOP.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :p"),
                {{QStringLiteral("p"), v(n, "ID_PROPRIEDADE_RURAL")}});
            const QVariantMap p = prop ? *prop : QVariantMap();
            auto cidade = consulta::cidadeDoCep(s, v(p, "CEP"));
            if (!cidade) cidade = consulta::cidadeDoCep(s, v(n, "ENT_CEP"));
            if (!cidade) return std::nullopt;
            const QVariant seq = v(n, "SEQ");
            LinhaNFe h;
            consulta::identificacaoEntrada(s, h, e, n);
            h.set(QStringLiteral("mod"), ou(t(n, "MODELO"), QStringLiteral("55")));
            destinatario(s, h, n, p, *cidade);
            consulta::totaisEntrada(s, h, n, e, true);
            h.set(QStringLiteral("modFrete"), t(n, "TIPO_FRETE") == u"C" ? QStringLiteral("0") : QStringLiteral("1"));
            if (v(n, "SEQUENCIAL_TRANSPORTADORA").isNull())
                consulta::semTransportadora(h);
            else
                consulta::transportadora(s, h, v(n, "SEQUENCIAL_TRANSPORTADORA"), false);
            for (const char* c : {"placa", "UF_placa", "RNTC", "marca", "nVol", "infAdFisco"})
                h.set(QLatin1String(c), QStringLiteral(" "));
            h.set(QStringLiteral("qVol"),
                  fmt::inteiro(s.scalar(QStringLiteral("SELECT SUM(QUANTIDADE_UND) FROM KARVO_MAT.ITEM_ENTRADA WHERE "
                                                       "SEQUENCIAL_NOTA_ENTRADA = :n"),
                                        nota(seq))));
            h.set(QStringLiteral("esp"), fmt::branco(t(n, "ESPECIE_VOLUMES")));
            saida::pesos(h, e, v(n, "PESO_LIQUIDO"), v(n, "PESO_BRUTO"), false);
            consulta::observacoesEntrada(h, n);
            return h;
        });
}

// Per operation code of the note's tax rows: the received milk per type
// printed on notes and price, then its composition per type and price.
QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    const QString grupos = QStringLiteral(
        "SELECT L.ID_LEITE, L.DESCRICAO_FATURAMENTO, X.PRECO, SUM(X.QUANTIDADE) QUANTIDADE, MIN(X.ORDEM) ORDEM FROM ("
        "SELECT I.ID_LEITE, I.PRECO, I.QUANTIDADE_CONVERTIDA QUANTIDADE, 1 ORDEM FROM KARVO_COOP.RECEBIMENTO_LEITE R JOIN "
        "KARVO_COOP.ITEM_RECEBIMENTO I ON I.ID_RECEBIMENTO_LEITE = R.ID_RECEBIMENTO_LEITE WHERE R.SEQUENCIAL_NOTA_ENTRADA = :n "
        "AND I.QUANTIDADE_CONVERTIDA > 0 UNION ALL SELECT C.ID_LEITE, C.PRECO, C.QUANTIDADE, 2 ORDEM FROM "
        "KARVO_COOP.RECEBIMENTO_LEITE R JOIN KARVO_COOP.ITEM_RECEBIMENTO I ON I.ID_RECEBIMENTO_LEITE = R.ID_RECEBIMENTO_LEITE "
        "JOIN KARVO_COOP.ITEM_RECEBIMENTO_COMPOSICAO C ON C.ID_ITEM_RECEBIMENTO = I.ID_ITEM_RECEBIMENTO WHERE "
        "R.SEQUENCIAL_NOTA_ENTRADA = :n AND C.QUANTIDADE > 0) X JOIN KARVO_COOP.LEITE L ON L.ID_LEITE = X.ID_LEITE "
        "WHERE L.IMPRIME_NOTA = 1 GROUP BY X.ORDEM, L.ID_LEITE, L.DESCRICAO_FATURAMENTO, X.PRECO "
        "ORDER BY X.ORDEM, L.ID_LEITE, X.PRECO");
    QList<LinhaNFe> out;
    for (const QVariantMap& natureza :
         linhas(s,
                QStringLiteral("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE "
                               "SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 1"),
                nota(seq))) {
        const QString cfop =
            fmt::inteiro(v(natureza, "CODIGO_NATUREZA_OPERACAO")).trimmed().rightJustified(4, QLatin1Char('0'));
        for (const QVariantMap& r : linhas(s, grupos, nota(seq))) {
            LinhaNFe& item = consulta::novoItem(out);
            const double quantidade = v(r, "QUANTIDADE").toDouble();
            const double total = std::round(std::round(quantidade) * v(r, "PRECO").toDouble() * 100.0 + 1e-7) / 100.0;
            consulta::produto(item, fmt::inteiro(v(r, "ID_LEITE")), t(r, "DESCRICAO_FATURAMENTO").left(120), QString(),
                              cfop, QStringLiteral("LT"), quantidade, quantidade, v(r, "PRECO"), total);
            consulta::situacoes(item, QVariant(), QVariant(), QVariant(), QVariant(), recupera);
            item.set(QStringLiteral("modBC"), QStringLiteral("3"));
            for (const char* c : {"vBC",
                                  "pICMS",
                                  "vICMS",
                                  "modBCST",
                                  "vBCST",
                                  "pICMSST",
                                  "vICMSST",
                                  "pRedBCST",
                                  "pRedBC",
                                  "vIPI",
                                  "vBCIPI",
                                  "pIPI",
                                  "vBC_PIS",
                                  "pPIS",
                                  "vPIS",
                                  "qBCProd",
                                  "vAliqProd",
                                  "vBC_COFINS",
                                  "pCOFINS",
                                  "vCOFINS",
                                  "qBCProd_COFINS",
                                  "vAliqProd_COFINS"})
                item.set(QLatin1String(c), QStringLiteral(" "));
        }
    }
    return out;
}

}  // namespace

const ConsultasTipo consultas{cabecalhos, itens, nullptr, nullptr};

}  // namespace nfe::ec
